/*
 * Builds a call link from the Skype name and hands it to the system opener, after refusing an
 * empty name.
 */
#include "chiama_skype.h"

#include "SystemUtils.h"
#include "mostra_messaggio.h"

void chiama_skype(const QString& utente_skype)
{
    if (utente_skype.isEmpty()) {
        mostra_messaggio(0, QStringLiteral("manca il nome dell'utente skype"));
        return;
    }
    constexpr int finestra_nascosta = 0;
    shellExecuteFile(QStringLiteral("skype:") + utente_skype + QStringLiteral("?call"), QString(), finestra_nascosta);
}
