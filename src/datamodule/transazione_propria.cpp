/*
 * Starts a transaction only when the connection has none open, and rolls it back in the destructor
 * unless conferma was called.
 */
#include "transazione_propria.h"

#include "TMyConnection.h"

#include <exception>

transazione_propria::transazione_propria(TMyConnection* connessione)
    : connessione_(connessione), propria_(!connessione->InTransaction())
{
    if (propria_)
        connessione_->StartTransaction();
}

transazione_propria::~transazione_propria()
{
    if (!propria_ || !connessione_->Connected())
        return;
    try {
        connessione_->Rollback();
    } catch (const std::exception&) {
        // The connection is gone: the caller already has the error.
    }
}

void transazione_propria::conferma()
{
    if (!propria_)
        return;
    // Cleared before Commit, so the destructor attempts no rollback after a commit that throws.
    propria_ = false;
    connessione_->Commit();
}
