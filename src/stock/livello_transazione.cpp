#include "livello_transazione.h"

#include "DMARC.h"
#include "query_vx.h"

TMyConnection* connessione_posting(TMyConnection* connessione) { return connessione ? connessione : ARC->arcdit; }

livello_transazione::livello_transazione(TMyConnection* connessione)
    : connessione_(connessione_posting(connessione)), del_modulo_(connessione_ == ARC->arcdit)
{
    if (del_modulo_) {
        ARC->inizia_transazione(QStringLiteral("no"));
        return;
    }
    if (connessione_->InTransaction())
        return;
    connessione_->StartTransaction();
    propria_ = true;
}

livello_transazione::~livello_transazione()
{
    if (confermata_)
        return;
    try {
        if (del_modulo_)
            ARC->annulla_transazione();
        else if (propria_)
            connessione_->Rollback();
    } catch (...) {
        // A lost connection has ended the transaction already; the error
        // that brought us here is the one the caller must see.
    }
}

void livello_transazione::conferma(const QString& testo)
{
    if (del_modulo_)
        ARC->conferma_transazione(testo);
    else if (propria_)
        connessione_->Commit();
    confermata_ = true;
}
