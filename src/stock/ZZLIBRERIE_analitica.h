#pragma once
// The procedure library's postings of a document row's analytic side: its
// split over cost centres (cem) by the article's or the account's rules, a
// given centre or the cost-centre screen, and its job movement (cmm) or the
// job screen. They open no transaction: a caller's transaction covers every
// row written, the screens' rows included (same company connection).
#include <QDate>
#include <QString>
#include <QVariant>

#include "registrazione_analitica.h"

class TMyConnection;

struct dati_movimento_commessa {
    // [documento_origine, doc_progressivo_origine, doc_riga_origine, ...].
    QVariant origine;
    QString cfg_tipo, cfg_codice;
    // 1 or -1, applied to amount and quantity.
    int segno = 1;
    // Always the job screen.
    bool mostra_form = false;
    double quantita = 0;
    // The sub-job and the job.
    QString tipologia, cms_codice;
    double numero_documento = 0;
    double importo = 0;
    QDate data_documento, data_registrazione;
    // "costo" or "ricavo".
    QString costo_ricavo;
    QString descrizione_passata, descrizione;
    QString serie_documento;
    QString art_codice;
    // Where the movement is written; nullptr: the company connection.
    TMyConnection* connessione = nullptr;
};

// The kind and sign of a causal's job movement: "ricavo" for a causal that
// unloads, "costo" otherwise, with sign 1; a kind of the causal's own that
// differs is posted with sign -1. The amount by the company's settings: the
// expenses only, the goods only, or both.
void tipo_segno_commessa(const QString& esistenza, const QString& tipo_movimento_commesse, dati_movimento_commessa& d);
double importo_commessa(double importo, double importo_spese);

void crea_movimenti_analitica(const dati_registrazione_analitica& dati);
void crea_movimento_commessa(const dati_movimento_commessa& dati);
void inserisci_movimento_commessa(const dati_movimento_commessa& dati, int doc_riga_dettaglio_origine);
// The warning of an article that no order linked to the job foresees (a
// sales-order row, a production order or its material rows), when the
// company checks it.
void avvisa_articolo_fuori_ordini(const QString& art_codice, const QString& cms_codice);

// Installs crea_movimenti_analitica as the totals engines' analytic posting.
void inizializza_ZZLIBRERIE_analitica();
void finalizza_ZZLIBRERIE_analitica();
