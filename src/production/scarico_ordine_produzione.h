#pragma once
// The stock movement that unloads a production order's components, as the
// order screen and the shop floor's first phase write it: the header read
// from the order and its movement kind, a row per component, each row's
// job, batch and location postings, and the removal of one row with its
// job and location movements. Every statement runs on the connection
// given; none opens a transaction: the callers own one.
#include <QDate>
#include <QString>
#include <memory>

class TMyConnection;
class TMyQuery_vx;

// The header written and the movement kind read with it.
struct testata_scarico_ordine {
    int progressivo = 0;
    QString tmo_codice, tma_codice;
    QDate data_registrazione, data_documento;
    double numero_documento = 0;
    QString serie_documento, cfg_tipo, cfg_codice, cms_codice, tipologia;
    // The movement kind; "ignora" when it is not found.
    QString esistenza = QStringLiteral("ignora");
    QString descrizione, commesse, tipo_movimento_commesse, lotti;
};

// A movement row, with its article.
struct riga_scarico_ordine {
    int progressivo = 0, riga = 0;
    QString art_codice, tma_codice;
    double quantita = 0, importo = 0, importo_spese = 0;
    QString tipo_articolo, lotti, tub_codice;
};

// Order `ordine`'s component kind and deposit, its document, the customer
// of its sales order, its job, today, and the kind's columns; false
// without the order.
bool leggi_testata_scarico(TMyConnection* connessione, int ordine, testata_scarico_ordine& t);
// The header with the next "mmt_progressivo", left in `t.progressivo`;
// `con_ordine` also names the order in `opt_progressivo`.
void scrivi_testata_scarico(TMyConnection* connessione, int ordine, testata_scarico_ordine& t, bool con_ordine);
// Order `ordine`'s component rows by `riga`, open: `riga`, `art_codice`,
// `tma_codice`, `quantita`, `quantita_evasa` and the article's
// `tipo_articolo`, `lotti`, `tub_codice`.
std::unique_ptr<TMyQuery_vx> componenti_scarico(TMyConnection* connessione, int ordine);
// The row at `prezzo`, its amount rounded into `r.importo`, for component
// row `riga_ordine`, in or out by the kind.
void scrivi_riga_scarico(TMyConnection* connessione, const testata_scarico_ordine& t, riga_scarico_ordine& r,
                         double prezzo, int riga_ordine);

// The row's postings, each deciding by the kind and the article.
void movimento_commessa_scarico(TMyConnection* connessione, const testata_scarico_ordine& t,
                                const riga_scarico_ordine& r);
// `riga_nuova`: the row was just written and holds no batch movement yet.
void movimento_lotti_scarico(TMyConnection* connessione, const testata_scarico_ordine& t, const riga_scarico_ordine& r,
                             bool riga_nuova = false);
void movimento_ubicazioni_scarico(TMyConnection* connessione, const testata_scarico_ordine& t,
                                  const riga_scarico_ordine& r);

// Row `riga` of movement `movimento` deleted with its job and location
// movements; the component row `riga_ordine` of order `ordine` unloaded
// `quantita` less, never below 0. Its batches are the caller's.
void cancella_riga_scarico(TMyConnection* connessione, int ordine, int movimento, int riga, double quantita,
                           int riga_ordine);
