#pragma once
// Suite users for the login tests: a MySQL account named like the user code
// with the users' shared password (a test value of the setting), and the
// user's row in `utn` with the stored form of his own password.
#include <QString>
#include <QStringList>

namespace vx_test {
class AdminSession;
struct ServerAddress;
} // namespace vx_test
class TMyConnection;

// Sets the shared password of the users' accounts to a test value (with a
// quote and a percent sign, which must travel safely) while it lives.
class password_utenti_di_prova {
public:
    password_utenti_di_prova();
    ~password_utenti_di_prova();
    password_utenti_di_prova(const password_utenti_di_prova&) = delete;
    password_utenti_di_prova& operator=(const password_utenti_di_prova&) = delete;
    static QString valore();
};

// The MySQL account of user `codice`, with every right on `database`s;
// dropped when it goes.
class account_utente {
public:
    account_utente(vx_test::AdminSession& admin, const QString& codice, const QStringList& database);
    ~account_utente();
    account_utente(const account_utente&) = delete;
    account_utente& operator=(const account_utente&) = delete;

private:
    vx_test::AdminSession& admin_;
    QString codice_;
};

// A row of `database`.utn; `codice_accesso` as stored.
void inserisci_utente(vx_test::AdminSession& admin, const QString& database, const QString& codice,
                      const QString& codice_accesso);

// Points the connection at the test server (no credentials).
void punta_al_server_di_prova(TMyConnection& connessione);
