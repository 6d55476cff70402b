/*
 * Opens a level of work in the constructor and closes it in conferma or, failing that, in the
 * destructor. The public constructor hands company connection levels to ARC; elsewhere only the
 * object that started the transaction commits it or rolls it back.
 */
#include "transazione.h"

#include "DMARC.h"
#include "Exception.h"
#include "TMyConnection.h"
#include "query_vx.h"

#include <QScopeGuard>

transazione::transazione(TMyConnection* connessione, const QString& clessidra)
    : connessione_(connessione ? connessione : ARC->arcdit), del_modulo_(connessione_ == ARC->arcdit)
{
    if (del_modulo_) {
        ARC->inizia_transazione(clessidra);
        return;
    }
    if (connessione_->InTransaction())
        return;
    connessione_->StartTransaction();
    propria_ = true;
}

// del_modulo_ stays false even on the company connection, so ARC's levels are bypassed. The
// connection must not be null.
transazione::transazione(TMyConnection* connessione, solo_propria)
    : connessione_(connessione), propria_(!connessione->InTransaction())
{
    if (propria_)
        connessione_->StartTransaction();
}

transazione transazione::propria(TMyConnection* connessione) { return transazione(connessione, solo_propria{}); }

transazione::~transazione()
{
    if (confermata_)
        return;
    try {
        if (del_modulo_)
            ARC->annulla_transazione();
        else if (propria_ && connessione_->Connected())
            connessione_->Rollback();
    } catch (...) {
        // A lost connection has ended the transaction already; the error
        // that brought us here is the one the caller must see.
    }
}

bool transazione::conferma(const QString& testo)
{
    if (del_modulo_) {
        // Set before the confirm: the guard below closes the level even if the confirm throws, and
        // the destructor must not close it again.
        confermata_ = true;
        // The level's closing call comes after its confirm, as it always did.
        const auto chiudi = qScopeGuard([] { ARC->annulla_transazione(); });
        return ARC->conferma_transazione(testo);
    }
    if (propria_)
        connessione_->Commit();
    // Not reached when Commit throws, so the destructor still tries the rollback.
    confermata_ = true;
    return true;
}

bool esegui_in_transazione(const std::function<void()>& lavoro, const QString& testo, const QString& clessidra)
{
    transazione livello(nullptr, clessidra);
    try {
        lavoro();
    } catch (const vcl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Asked while livello is still open; with either answer its destructor then cancels the
        // level.
        if (ARC->errore_transazione(QString::fromUtf8(e.what())))
            throw;
        return false;
    }
    return livello.conferma(testo);
}
