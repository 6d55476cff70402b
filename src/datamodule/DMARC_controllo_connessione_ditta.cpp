// The company database connection check of the data module.
#include "DMARC.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "Exception.h"
#include "SysUtils.h"
#include "TMyConnection.h"
#include "TParams.h"
#include "campo_sessione.h"
#include "impostazioni_installazione.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"

namespace {

const QString kDomandaTrigger = QStringLiteral(
    "non sono presenti i trigger del database\r\n"
    "la loro mancanza può causare errori nei programmi\r\n"
    "per crearli eseguire il programma di aggiornamento database TORVALEN\r\n\r\n"
    "conferma per proseguire comunque");

// The running program's name as the installation setting lists it.
bool programma_senza_controllo_trigger()
{
    // The name is compared in lower case and without its extension: Vendite.EXE is looked up as
    // vendite, so the setting has to list it that way.
    QString nome = QFileInfo(paths::native(QCoreApplication::applicationFilePath())).fileName().toLower();
    if (nome.endsWith(QStringLiteral(".exe")))
        nome.chop(4);
    return programmi_senza_controllo_trigger().contains(nome);
}

void collega_database_ditta(TMyConnection* connessione, const QString& database)
{
    // EAbort is the silent cancel of the class library, so it passes through without a message and
    // has to be caught before the general handler. Other errors are shown and then dropped, and
    // the caller carries on with its checks.
    try {
        connessione->Connect();
    } catch (const vcl::EAbort&) {
        throw;
    } catch (const vcl::Exception& e) {
        mostra_messaggio(0,
                         QStringLiteral("non è stata eseguita la connessione al database della ditta: \r\n") +
                             database +
                             QStringLiteral("\r\nannotare il messaggio seguente e comunicarlo all'assistenza "
                                            "tecnica\r\n") +
                             e.Message());
    }
}

} // namespace

// Moves the connection to another company database, then checks the company's codes and the
// triggers. The connection is closed before its settings change, so they apply to the new Connect.
void TARC::controlla_connessione_ditta(TMyConnection* connessione, const QString& database, const QString& utente,
                                       const QString& server)
{
    // Work not yet committed on the previous database is discarded here.
    if (connessione->Connected() && connessione->InTransaction())
        connessione->Rollback();
    connessione->Disconnect();
    connessione->set_Database(database.toLower());
    // An empty server or port keeps the value the connection already has.
    if (!server.isEmpty())
        connessione->set_Server(server);
    if (!programma.porta_database.isEmpty())
        connessione->set_Port(vcl::StrToInt(programma.porta_database));
    connessione->set_Username(utente);
    connessione->set_Password(programma.password_database_sessione);
    collega_database_ditta(connessione, database);

    // Each pair holds a company field and the word shown for it. A missing code only brings up a
    // message; the check goes on.
    for (const auto& [campo, cosa] : {std::pair{"tva_codice", "valuta"}, std::pair{"tna_codice", "nazione"}})
        if (campo_ditta(QLatin1String(campo)).isEmpty())
            mostra_messaggio(200,
                             QStringLiteral("non è stato assegnato il codice ") + QLatin1String(cosa) +
                                 QStringLiteral(" alla ditta [") + sessione.ditta_attiva + u']');
    formati.decimali_standard = 2;

    if (programma_senza_controllo_trigger())
        return;
    // The query is closed so that it runs again with the new schema, which is built from the
    // active company and not from the database argument: company AB1 is looked up as arc_ab1.
    esiste_trigger_mysql->Close();
    esiste_trigger_mysql->ParamByName(QStringLiteral("trigger_schema"))
        ->set_AsString(QStringLiteral("arc_") + sessione.ditta_attiva.toLower());
    esiste_trigger_mysql->Open();
    // One row is enough to count the triggers as present; the query is closed before the user is
    // asked anything.
    const bool presenti = !esiste_trigger_mysql->Eof();
    esiste_trigger_mysql->Close();
    // The order of the tests matters: the question appears only when triggers are missing, and the
    // program ends only when the answer is not 1 and a termination function is set.
    if (!presenti && mostra_messaggio(304, kDomandaTrigger) != 1 && termina_programma)
        termina_programma();
}
