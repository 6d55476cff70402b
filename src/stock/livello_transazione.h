#pragma once
// A level of the transaction of one connection for the postings of the stock
// library: on the company connection the data module's levels; on another
// connection its open transaction joined (the caller commits or rolls back),
// else a transaction of its own, committed by `conferma` and rolled back on
// any other way out.
#include <QString>

class TMyConnection;

class livello_transazione {
public:
    // nullptr: the company connection of the data module.
    explicit livello_transazione(TMyConnection* connessione);
    ~livello_transazione();
    livello_transazione(const livello_transazione&) = delete;
    livello_transazione& operator=(const livello_transazione&) = delete;

    void conferma(const QString& testo);

private:
    TMyConnection* connessione_;
    bool del_modulo_ = false;
    bool propria_ = false;
    bool confermata_ = false;
};

// The connection a posting writes on: the given one, else the company's.
TMyConnection* connessione_posting(TMyConnection* connessione);
