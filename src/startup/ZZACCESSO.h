#pragma once
// The login controller of the suite login window: checks a user code and a
// password on the system connection of the shared connection settings and
// keeps the accepted credentials there (utente_database, password_database).
#include "accesso_comune.h"

class TACCESSO : public accesso_comune {
public:
    // Creates the queries on parametri_connessione.connessione_arc.
    TACCESSO();
    // Unless the login was handed over, the shared credentials are emptied.
    ~TACCESSO() override;

    // Who else is connected as the user, outside the system and work databases.
    std::unique_ptr<TMyQuery_vx> utenti;

    QString f_risposta_vuota;
    QString f_utente_os;
    QString f_password;
    bool f_ricorda_utente = false;

    const QString& risposta() const { return f_risposta_vuota; }
    void set_risposta(const QString& valore) { f_risposta_vuota = valore; }
    const QString& utente_os() const { return f_utente_os; }
    const QString& password() const { return f_password; }
    void set_ricorda_utente(bool valore) { f_ricorda_utente = valore; }

    // Proposes the user code; true when ultimo_utente_login is "si".
    bool assegna_parametri_programma();
    bool verifica_accesso(const QString& utente_interfaccia, const QString& password_interfaccia);
    // Connects as the user and checks the password; a failure to connect
    // shows "impossibile collegarsi al database".
    bool prova_connessione_arc(const QString& utente_interfaccia, const QString& password_interfaccia);
    void mostra_risposta(bool risultato, const QString& utente_interfaccia);
    void chiama_programma_successivo(const QString& utente, const QString& password) { prosegui_torvalen = true; }
    // True, with the message, when the user is connected elsewhere.
    bool gia_loggato();
    // Closes the work connection, then the system connection.
    void disconnessione();
    // As intended for the suite's login: these two steps do nothing.
    void crea_user_mysql(const QString& utente_interfaccia) {}
    void cambio_password(const QString& nuova_password) {}

protected:
    void memorizza_credenziali(const QString& utente, const QString& password) override;
};
