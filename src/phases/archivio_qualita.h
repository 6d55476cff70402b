#pragma once
// What the non-conformity and return engines share about their documents:
// a header table and a rows table keyed by `progressivo` (rows also by
// `riga`), whose rows point back at a document row by the origin triple.
// The next row number, whether a header exists, the document that holds a
// row of an origin with how many rows it has in all, its deletion as a
// whole, and a document opened in its screen. The queries are built at
// creation; every value travels as a parameter.
#include <QString>
#include <QVariant>
#include <memory>

class TMyConnection;
class TMyQuery_vx;

// The origin triple bound to a query's :origine, :doc_progressivo and
// :doc_riga.
void lega_origine_qualita(TMyQuery_vx& q, const QString& origine, int doc_progressivo, int doc_riga);

class archivio_qualita {
public:
    // `testata` and `righe` are the tables' names ("nct", "ncr").
    archivio_qualita(TMyConnection* connessione, const QString& testata, const QString& righe);
    ~archivio_qualita();
    archivio_qualita(const archivio_qualita&) = delete;
    archivio_qualita& operator=(const archivio_qualita&) = delete;

    // The highest row of the document plus 1; 1 for the first.
    int prossima_riga(int progressivo);
    bool esiste_testata(int progressivo);

    // The documents with a row of the origin: the first of them (0 when
    // none), the rows of them all counted together, and its lowest row.
    struct documento_origine {
        int progressivo = 0;
        int righe = 0;
        int prima_riga = 0;
    };
    documento_origine cerca_per_origine(const QString& origine, int doc_progressivo, int doc_riga);

    // Rows, then header, in one transaction level: a failure leaves the
    // document whole. False when it failed on the company connection and
    // the user kept the error.
    bool cancella(int progressivo);

    // The program run modally on the document, `riga` in slot 29.
    static void apri(const QString& programma, int progressivo, const QVariant& riga);

private:
    TMyConnection* connessione_;
    std::unique_ptr<TMyQuery_vx> q_prossima_riga_;
    std::unique_ptr<TMyQuery_vx> q_testata_;
    std::unique_ptr<TMyQuery_vx> q_origine_;
    std::unique_ptr<TMyQuery_vx> q_prima_riga_;
    std::unique_ptr<TMyQuery_vx> q_cancella_righe_;
    std::unique_ptr<TMyQuery_vx> q_cancella_testata_;
};
