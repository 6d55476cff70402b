/*
 * Prepares what a login test needs: the shared password in the environment, a MySQL account per
 * user, the user's row in utn and a connection aimed at the test server. The password and the
 * account are tied to the lifetime of their objects, and the account is created with the same
 * valore() that the environment variable carries.
 */
#include "utenti_di_prova.h"

#include "TMyConnection.h"
#include "TestDatabase.h"

namespace {

// A literal for the administrative session's SQL (test values only).
QString letterale(const QString& testo)
{
    QString t = testo;
    // Inside a MySQL literal a backslash and a quote are both doubled: ut'enti%prova becomes
    // 'ut''enti%prova'.
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

} // namespace

password_utenti_di_prova::password_utenti_di_prova() { qputenv("VX_PASSWORD_DATABASE_UTENTI", valore().toUtf8()); }

password_utenti_di_prova::~password_utenti_di_prova() { qunsetenv("VX_PASSWORD_DATABASE_UTENTI"); }

QString password_utenti_di_prova::valore() { return QStringLiteral("ut'enti%prova"); }

// The session is kept by reference and used again in the destructor, so it must outlive this
// object.
account_utente::account_utente(vx_test::AdminSession& admin, const QString& codice, const QStringList& database)
    : admin_(admin), codice_(codice)
{
    // An account left by an interrupted run would make CREATE USER fail, so it is dropped first.
    admin_.exec(QStringLiteral("DROP USER IF EXISTS %1@'%'").arg(letterale(codice_)));
    // Both values go in with one arg() call, so a percent sign inside the first is never taken for
    // a marker of the second.
    admin_.exec(QStringLiteral("CREATE USER %1@'%' IDENTIFIED BY %2")
                    .arg(letterale(codice_), letterale(password_utenti_di_prova::valore())));
    for (const QString& db : database)
        admin_.exec(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO %2@'%'").arg(db, letterale(codice_)));
}

account_utente::~account_utente()
{
    // An exception leaving a destructor would end the whole test program, so a failed drop is
    // reported as a test failure instead.
    try {
        admin_.exec(QStringLiteral("DROP USER IF EXISTS %1@'%'").arg(letterale(codice_)));
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

void inserisci_utente(vx_test::AdminSession& admin, const QString& database, const QString& codice,
                      const QString& codice_accesso)
{
    // The access code is written exactly as passed; the caller supplies its stored form.
    admin.exec(QStringLiteral("INSERT INTO `%1`.utn (codice, codice_accesso, salta_password) VALUES (%2, %3, 'si')")
                   .arg(database, letterale(codice), letterale(codice_accesso)));
}

void punta_al_server_di_prova(TMyConnection& connessione)
{
    const vx_test::ServerAddress s = vx_test::test_server();
    connessione.set_Server(s.host);
    connessione.set_Port(int(s.port));
}
