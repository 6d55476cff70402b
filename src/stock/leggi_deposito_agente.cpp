/*
 * Resolves the logged-in user's deposit through two lookups, user setting to agent and agent to
 * `tag` row; the result is cleared first, so a failed step leaves it empty.
 */
#include "leggi_deposito_agente.h"

#include "DMARC.h"
#include "TField.h"
#include "campo_sessione.h"
#include "query_vx.h"

void leggi_deposito_agente(QString& tma_codice)
{
    tma_codice.clear();
    const QString agente = impostazione_utente(QStringLiteral("tag_codice"));
    if (agente.isEmpty())
        return;
    const auto tag = db::query(ARC->arcdit, QStringLiteral("select tma_codice from tag where codice = :codice"));
    if (tag->apri({{"codice", agente}}))
        tma_codice = tag->Fields(0)->AsString();
}
