#pragma once
// The procedure library's lot posting of a document row: its lot movements
// (ltm) allocated from the lot stock of the deposit, first-expiring or
// oldest first, or left to the reader entry and the lot grid when the
// allocation is incomplete or must be seen.
#include <QString>
#include <QVariant>

#include "QVCARLTM.h"

class TMyConnection;

// The row as the lot screens get it, with how the posting may allocate.
struct dati_movimenti_lotti : riga_documento_origine, campi_riga_lotti {
    // [documento_origine, doc_progressivo_origine, doc_riga_origine, ...];
    // it wins over the triple of the fields.
    QVariant origine;
    // A lot chosen by the caller, for the whole quantity.
    QString lotto;
    bool forza_automatico = false;
    bool chiedi_conferma = false;
    bool accetta_parziale = false;
    // The caller has just written the row: it holds no lot movement yet.
    bool riga_nuova = false;
    // The article's allocation rules as the caller read them (its
    // `scarico_lotti_automatico`, "si" in `conferma_lotto_automatico`);
    // unread, the posting reads them.
    bool regole_lette = false;
    QString scarico_lotti_automatico;
    bool conferma_lotto_automatico = false;
    // Where the movements are read and written; nullptr: the company
    // connection. The lot screens, when they open, work on the company's.
    TMyConnection* connessione = nullptr;
};

// The candidate lots are read locked, and the movements written, in a level
// of the connection's transaction (a caller's joins it), confirmed before any
// dialog opens: two workstations never take the same stock.
void crea_movimenti_lotti(const dati_movimenti_lotti& dati);
