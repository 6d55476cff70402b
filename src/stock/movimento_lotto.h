#pragma once
// One lot movement (ltm) of a document row, as the lot posting and the lot
// screens write it: numbered by the company's counter, every value a bound
// parameter, loads and unloads also as entered and issued quantities.
#include <QDate>
#include <QString>

class TMyConnection;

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

class TMyQuery;

// The insert of one movement, and its parameters bound for `m` with the
// next key of the company's counter (given back), for a caller that keeps
// the statement prepared.
QString inserimento_movimento_lotto();
int lega_movimento_lotto(TMyQuery& q, const movimento_lotto& m);

// Its `progressivo`; nullptr writes on the company connection.
int scrivi_movimento_lotto(const movimento_lotto& m, TMyConnection* connessione = nullptr);
// One more of the movement `progressivo`.
void aggiungi_quantita_lotto(int progressivo, double quantita);
