#pragma once
// "CONFEMAIL", "Configurazione email utente": one user's SMTP settings in
// the system table utn (address, password, login, server, port, TLS choice,
// signature), a provider's server in one click, and a test e-mail sent with
// the settings as they stand in the form before anything is saved. Conferma
// checks every field and writes the row; Esci and Esc leave it unchanged.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzcombobox_vx;
class trzedit_vx;
class trzmemo_vx;
class trznumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzGroupBox;
class TRzLabel;
} // namespace vcl

// The TLS choices of the drop-down: the text shown and the value stored in
// utn.protocollo_tls, in the list's order.
struct tscelta_tls {
    const char* mostrato;
    const char* valore;
};
extern const tscelta_tls scelte_tls[7];

// The settings of a test e-mail, read from the form on the main thread
// before the worker starts.
struct timpostazioni_prova_email {
    QString utente, email, password, username, server, protocollo_tls;
    int porta = 0;
    // The program's name, for the subject, and the trusted certificates.
    QString procedura, file_certificati;
};

class TCONFEMAIL : public TBASE {
    Q_OBJECT
public:
    explicit TCONFEMAIL(QWidget* owner = nullptr);

    // Set by an opener before the show: the user is fixed.
    QString utente_passato;

    trzedit_vx* v_utn_codice = nullptr;
    vcl::TRzBitBtn* v_lookup = nullptr;
    trzedit_vx* v_utn_descrizione = nullptr;
    trzedit_vx* v_email = nullptr;
    trzedit_vx* v_password = nullptr;
    vcl::TRzGroupBox* gruppo_provider = nullptr;
    vcl::TRzBitBtn* button_google = nullptr;
    vcl::TRzBitBtn* button_microsoft = nullptr;
    vcl::TRzBitBtn* button_icloud = nullptr;
    vcl::TRzBitBtn* button_yahoo = nullptr;
    vcl::TRzBitBtn* button_zoho = nullptr;
    vcl::TRzGroupBox* gruppo_avanzate = nullptr;
    trzedit_vx* v_username_SMTP = nullptr;
    trzedit_vx* v_server_SMTP = nullptr;
    trznumericedit_vx* v_porta_SMTP = nullptr;
    trzcombobox_vx* v_protocollo_tls = nullptr;
    trzmemo_vx* v_firma_email = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    vcl::TRzLabel* lbl_verificaEmail = nullptr;
    TMyQuery_vx* query_utente = nullptr;
    TMyQuery_vx* query_updateUserEmail = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // The user check, then the five field checks in the form's order; a
    // failure is said, the focus goes back to its field and the step stops
    // silently.
    void controllo_campi_email();
    // The bound update of the user's row from the controls.
    void salva_impostazioni_email();
    // Connects and logs in with the settings, then disconnects; false (after
    // its messages) when the account does not work. Runs on the worker.
    bool verifica_connessione_smtp(const timpostazioni_prova_email& impostazioni);
    // The login check, then the test message to the address itself.
    void invio_mail_prova(const timpostazioni_prova_email& impostazioni);
    // The settings of a test as the controls hold them.
    timpostazioni_prova_email impostazioni_prova() const;
    // The stored value of the drop-down's choice.
    QString protocollo_scelto() const;

    void v_utn_codiceExit(QObject* sender);
    void v_lookupClick(QObject* sender);
    void v_emailEnter(QObject* sender);
    void v_emailExit(QObject* sender);
    void v_passwordExit(QObject* sender);
    void v_username_SMTPExit(QObject* sender);
    void v_server_SMTPExit(QObject* sender);
    void v_porta_SMTPExit(QObject* sender);
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);
    void lbl_verificaEmailClick(QObject* sender);

private:
    // User, address and password.
    void crea_campi_utente();
    void crea_gruppo_provider();
    // SMTP account, TLS and signature.
    void crea_gruppo_avanzate();
    // Confirm, exit and the test e-mail link.
    void crea_bottoni();
    void collega_eventi();
    // The address when the field was entered.
    QString _oldEmail;
    // The stored TLS value as read, kept when the drop-down shows none of
    // its choices.
    QString protocollo_caricato;

    void controllo_utente();
    void carica_impostazioni();
    void scegli_utente();
    void assegna_provider(const QString& server);
    void controlla_email();
    void controlla_password();
    void controlla_username();
    void controlla_server();
    void controlla_porta();
    // From the worker: the message is shown on the main thread, which the
    // worker waits for.
    void messaggio_prova(int tipo, const QString& testo);
};

// The unit's initialisation: the screen registered by name for the launcher.
void inizializza_QVCONFEMAIL();
