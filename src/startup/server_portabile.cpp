/*
 * Describes the local MySQL server and builds the process manager that works from that
 * description. The caller owns the manager.
 */
#include "server_portabile.h"

#include "TMySQLProcessManager.h"
#include "impostazioni_installazione.h"

TMySQLInfo descrizione_server_portabile(TMySQLVersion versione)
{
    TMySQLInfo info;
    TMySQLCredentials credenziali;
    credenziali.server = QStringLiteral("127.0.0.1");
    // This is the port the clients use and must stay equal to the one given to set_port() below,
    // or they would look for the server where it does not listen.
    credenziali.port = 3309;
    credenziali.credentials.username = QStringLiteral("root");
    credenziali.credentials.password = password_amministratore_locale();
    info.set_credentials(credenziali);
    info.set_path_bin(QStringLiteral("..\\..\\..\\MySQL80\\bin"));
    info.set_path_ini(QStringLiteral("..\\..\\..\\MySQL80\\my.ini"));
    info.set_path_datadir(QStringLiteral("..\\..\\data"));
    info.set_port(3309);
    info.version = versione;
    return info;
}

std::unique_ptr<TMySQLProcessManager> crea_gestore_server_portabile(const TMySQLInfo& info)
{
    return std::make_unique<TMySQLProcessManager>(
        info, 3, true, QStringLiteral("MySQL non si è avviato."),
        QStringLiteral("Altri programmi sono collegati al database, forzare la chiusura di quest'ultimo?."));
}
