#pragma once
// One analytic movement (cem) of a document row, as the cost-centre posting
// and the cost-centre screen write it: every value a bound parameter, the
// description cut to its 40 characters, an invalid competence date NULL.
#include <QDate>
#include <QString>
#include <QVariant>

class TMyConnection;

struct movimento_analitico {
    int progressivo = 0;
    QString cen_codice, gen_codice;
    QDate data_registrazione;
    double numero_documento = 0;
    QString serie_documento;
    QDate data_documento;
    // Document currency, then account currency.
    double importo_dare = 0, importo_avere = 0, importo_dare_euro = 0, importo_avere_euro = 0;
    QString documento_origine;
    QString ese_codice;
    int doc_progressivo_origine = 0, doc_riga_origine = 0;
    QString cfg_tipo, cfg_codice;
    QString descrizione, tvc_codice, csp_codice;
    QDate data_competenza;

    // The first three elements of an origin array.
    void imposta_origine(const QVariant& origine);
};

// The first 40 characters: what cem and cmm keep of a description.
QString descrizione_movimento(const QString& descrizione);
// A date for a parameter: Null when invalid or the zero date.
QVariant data_o_null(const QDate& data);
void inserisci_movimento_analitico(TMyConnection* connessione, const movimento_analitico& m);
