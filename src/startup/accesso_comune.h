#pragma once
// What the two login controllers share: the suite login's TACCESSO and the
// installer's cloud login TACCAGG offer the same operations on their own
// system connection and keep the accepted credentials in different places.
// This base holds the operations that read alike; each twin adds its own.
//
// Authentication: every suite user reaches MySQL under an account named like
// its user code with the one password password_database_utenti(); the
// user's own password is checked here against utn.codice_accesso, the MD5 of
// its UTF-8 bytes in 32 lower-case hexadecimal characters.
#include <QString>
#include <memory>

class TMyConnection_vx;
class TMyQuery_vx;

// The stored form of a password: MD5 of the UTF-8 bytes, lower-case hex.
QString testo_md5(const QString& password);

// The refusal of a server's version text, "" when it is supported. The
// numbers are compared, not the characters: MariaDB 10 and 11 pass.
QString rifiuto_versione_database(const QString& versione);

class accesso_comune {
public:
    virtual ~accesso_comune();
    accesso_comune(const accesso_comune&) = delete;
    accesso_comune& operator=(const accesso_comune&) = delete;

    // Queries on the system connection.
    std::unique_ptr<TMyQuery_vx> versione_database; // "select @@version versione"
    std::unique_ptr<TMyQuery_vx> query_utn;         // the user's row by :codice
    std::unique_ptr<TMyQuery_vx> qvx;               // the general settings row "G"
    std::unique_ptr<TMyQuery_vx> user;              // kept as the suite has it; never opened

    QString f_utente_vx;
    QString f_versione;
    QString f_utente_interfaccia;
    QString utente_sistema;
    QString f_risposta;
    QString f_bitmap_login;
    QString f_sito_web;
    QString f_abilita_screen_saver;
    bool f_conferma = false;
    // The login was handed to the next program: the credentials stay.
    bool prosegui_torvalen = false;

    const QString& utente_vx() const { return f_utente_vx; }
    void set_utente_vx(const QString& valore) { f_utente_vx = valore; }
    const QString& versione() const { return f_versione; }
    const QString& utente_interfaccia() const { return f_utente_interfaccia; }
    const QString& bitmap_login_vx() const { return f_bitmap_login; }
    const QString& sito_web_vx() const { return f_sito_web; }
    const QString& abilita_screen_saver_vx() const { return f_abilita_screen_saver; }
    bool conferma() const { return f_conferma; }
    // Columns of the row of utente_vx; "no" without a user code or a row.
    QString salta_password();
    QString codice_accesso_utente();

    // The constant answers and the steps without effect below are the
    // controller's own, as intended: no login is skipped, the screen saver,
    // the version step and the password-change steps do nothing here.
    bool salta_login() const { return false; }
    // False, after "utente non consentito", for "VELM" and "root".
    bool controlla_utenti_vietati(const QString& utente_login);
    void assegna_var_utente(const QString& utente_interfaccia) {}
    // Opens query_utn for utente_vx unless it is open for it already.
    void accesso_utente();
    // ultimo_utente_login "si"/"no" in vx.cfg of the current folder.
    void ricorda_ultimo_utente(bool ricorda);
    bool attiva_screen_saver(bool attiva) { return false; }

    // The server's version text.
    QString versione_db();
    // "" when the server is supported, else the refusal, also shown.
    QString controllo_versione_database();
    // False, with the message, while another user holds the maintenance lock.
    bool controllo_manutenzione();
    // The password check without connecting.
    bool password_controllo(const QString& utente_interfaccia, const QString& password_interfaccia);
    // Puts the credentials where the twin keeps them; false.
    bool setta_utente(const QString& utente_interfaccia, const QString& password_interfaccia);
    bool controllo_versione() const { return false; }
    bool chiama_cambio_password(const QString& utente_interfaccia) { return false; }
    void controllo_date_accessi_e_password(const QString& utente_interfaccia) {}

protected:
    explicit accesso_comune(TMyConnection_vx* connessione);

    TMyConnection_vx* connessione_sistema() const { return connessione_; }
    // The user code the login proposes, from the system user or, when
    // `ultimo_utente` and the setting ask for it, from ".\ultimo_utente".
    // True when the setting ultimo_utente_login is "si" and it was asked.
    bool proponi_utente(bool ultimo_utente);
    // Connects as `utente` with the suite users' password and checks
    // `password` against the user's row. A refused check closes the
    // session it opened. `suffisso` (when given) becomes the connection's
    // cloud suffix. Errors reach the caller.
    bool connetti_e_controlla(const QString& utente, const QString& password, const QString* suffisso);
    // Where the twin keeps the credentials of an attempt.
    virtual void memorizza_credenziali(const QString& utente, const QString& password) = 0;
    std::unique_ptr<TMyQuery_vx> nuova_query(const QString& testo) const;
    // The refusal recorded when the server cannot be reached or refuses.
    static QString testo_connessione_fallita();

private:
    QString colonna_utente(const QString& colonna);
    TMyConnection_vx* connessione_;
};
