/*
 * Runs the work through esegui_in_transazione with a fixed failure text.
 */
#include "transazione_produzione.h"

#include "transazione.h"

bool in_transazione_produzione(const std::function<void()>& lavoro, const QString& clessidra)
{
    return esegui_in_transazione(lavoro, QStringLiteral("transazione non eseguita"), clessidra);
}
