#pragma once
// The login controller of the installer's cloud login: checks a user code
// and a password on the installer's system connection `arc` and leaves the
// accepted credentials on that connection.
#include "accesso_comune.h"

class TACCAGG : public accesso_comune {
public:
    // Creates the queries on `arc`, which outlives the controller.
    explicit TACCAGG(TMyConnection_vx* arc);
    // Unless the login was handed over, `arc` is closed and left without
    // user name and password.
    ~TACCAGG() override;

    // Sets the password of the connected MySQL account (:pwd).
    std::unique_ptr<TMyQuery_vx> password_mysql;

    // Proposes the user code from the system user; always false.
    bool assegna_parametri_programma();
    bool verifica_accesso(const QString& utente_interfaccia, const QString& password_interfaccia,
                          const QString& codice_cliente_cloud);
    // Connects as the user and checks the password; a failure to connect is
    // only recorded in f_risposta. A non-empty customer code becomes the
    // connection's cloud suffix.
    bool prova_connessione_arc(const QString& utente_interfaccia, const QString& password_interfaccia,
                               const QString& codice_cliente_cloud);
    void mostra_risposta();
    void chiama_programma_successivo() { prosegui_torvalen = true; }
    // As intended for the installer's login: never connected elsewhere.
    bool gia_loggato() const { return false; }
    // Closes `arc`.
    void disconnessione();
    // As intended: no MySQL account is made at this login.
    void crea_user_mysql() {}
    // Without utente_vx: the connected MySQL account gets the new password.
    // With it: the user's stored password (codice_accesso) becomes it.
    // Errors reach the caller.
    void cambio_password(const QString& nuova_password);

protected:
    void memorizza_credenziali(const QString& utente, const QString& password) override;

private:
    void cambia_password_mysql(const QString& nuova_password);
    void cambia_password_utente(const QString& nuova_password);
};

// The statement that sets the connected account's password from the
// parameter :pwd, for the server of that version text: MariaDB and MySQL
// before 5.7 hash it with PASSWORD(), which MySQL 8 no longer has; MySQL 5.7
// and later take the plain text.
QString istruzione_nuova_password(const QString& versione_server);
