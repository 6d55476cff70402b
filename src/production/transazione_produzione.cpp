#include "transazione_produzione.h"

#include <exception>

#include "DMARC.h"

bool in_transazione_produzione(const std::function<void()>& lavoro, const QString& clessidra)
{
    ARC->inizia_transazione(clessidra);
    try {
        lavoro();
        ARC->conferma_transazione(QStringLiteral("transazione non eseguita"));
    } catch (const std::exception& e) {
        const bool passa = ARC->errore_transazione(QString::fromUtf8(e.what()));
        ARC->annulla_transazione();
        if (passa)
            throw;
        return false;
    }
    ARC->annulla_transazione();
    return true;
}
