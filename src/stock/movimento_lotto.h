#pragma once
// One lot movement (ltm) of a document row, as the lot posting and the lot
// screens write it: numbered by the company's counter, every value a bound
// parameter, loads and unloads also as entered and issued quantities.
#include <QDate>
#include <QString>

struct movimento_lotto {
    QString art_codice, lotto, tma_codice;
    // "incrementa", "decrementa" or "approntato".
    QString esistenza;
    QDate data_registrazione, data_documento;
    QString documento_origine;
    int doc_progressivo_origine = 0, doc_riga_origine = 0;
    QString descrizione;
    double quantita = 0;
    QString cfg_tipo, cfg_codice, serie_documento;
    double numero_documento = 0;
};

// Its `progressivo`.
int scrivi_movimento_lotto(const movimento_lotto& m);
// One more of the movement `progressivo`.
void aggiungi_quantita_lotto(int progressivo, double quantita);
