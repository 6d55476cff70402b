#pragma once
// The procedure library's location posting of a document row: its one
// location movement (ubm) written directly when one location is enough, its
// movements removed when its quantity is 0, else the location screen, where
// the user splits the quantity over several locations.
#include <QDate>
#include <QString>
#include <QVariant>

class TMyConnection;

struct dati_movimenti_ubicazioni {
    // [documento_origine, doc_progressivo_origine, doc_riga_origine, ...].
    QVariant origine;
    QString art_codice;
    // The row's location.
    QString tub_codice;
    // "carico", "scarico" or "impegnato"; empty: the row has none.
    QString tipo_movimento;
    QString tmo_codice, tma_codice;
    QDate data_registrazione;
    double quantita = 0;
    // Posted directly while the origin has no movement of its causal, even
    // on a location that is not single.
    bool inserimento_diretto = false;
    // Where the movements are read and written; nullptr: the company
    // connection. The location screen, when it opens, works on the company's.
    TMyConnection* connessione = nullptr;
};

// Codes are bound, never written into the statements.
void crea_movimenti_ubicazioni(const dati_movimenti_ubicazioni& dati);
