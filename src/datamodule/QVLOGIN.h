#pragma once
// The suite login window and its welcome form. The login starts the local
// portable server when the installation runs on one, checks the credentials
// through the login controller under the wait form, and on success keeps
// the user's password for the session, runs the numbered database updates
// (not in the upgrade tool) and hands over to the next program. It closes by
// itself after an idle minute.
#include <QString>
#include <functional>
#include <memory>

#include "TForm.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class TACCESSO;
class TMySQLProcessManager;

class TLOGIN01 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TLOGIN01(QWidget* owner = nullptr);

    QLabel* label_01 = nullptr;
    QLabel* label_02 = nullptr;
    QLabel* label_03 = nullptr;
    QLabel* label_04 = nullptr;
    QLabel* RzLabel1 = nullptr;
    QFrame* pnl_button_confirm = nullptr;
    QLabel* lbl_button_confirm = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void lbl_button_confirmClick();
    void v_confermaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TLOGIN : public vcl::TForm {
    Q_OBJECT
public:
    explicit TLOGIN(QWidget* owner = nullptr);
    ~TLOGIN() override;

    std::unique_ptr<TACCESSO> accesso;
    std::unique_ptr<TMySQLProcessManager> mysqlProcessManager;
    bool raggiunto_timeout = true;
    bool isMysqlPortableStart = false;
    bool isLoginValid = false;

    QFrame* pnl_header = nullptr;
    QLabel* image1 = nullptr;
    QFrame* pnl_credentials = nullptr;
    QLabel* img_utente = nullptr;
    QLineEdit* v_utente = nullptr;
    QLabel* img_password_lock = nullptr;
    QLineEdit* v_password = nullptr;
    QLabel* password_off = nullptr;
    QLabel* password_on = nullptr;
    QCheckBox* v_ricorda_utente = nullptr;
    QFrame* pnl_button_accedi = nullptr;
    QFrame* shp_button_accedi = nullptr;
    QLabel* v_conferma = nullptr;
    QFrame* v_pannello_esci = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;

    // The idle time before the window closes itself (tests shorten it).
    static int intervallo_chiusura_ms;
    // True in a remote desktop session (ssh or xrdp on this platform).
    static std::function<bool()> sessione_remota;
    // The file of the running program: the upgrade tool's login runs no
    // numbered update (tests stand in for the tool).
    static std::function<QString()> programma_in_esecuzione;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(vcl::CloseAction& action) override;
    void v_confermaClick();
    void Label1Click();
    void Image1Click();
    void password_offClick();
    void password_onClick();
    void Timer1Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool avvia_server_locale();
    void verifica_credenziali();
    void passo_fallimento();
    void consegna();
    void colora_pulsante(QFrame* forma, bool con_fuoco);
};

// True when ".\primoaccesso" was missing when the last login window was made.
extern bool primo_accesso;

// The running program is the upgrade tool: its file name, lower-cased and
// without ".exe", is "torvalen".
bool programma_e_torvalen(const QString& file_programma);

// Registers the two forms and installs the login as the bootstrap's
// mostra_login_suite.
void inizializza_QVLOGIN();
