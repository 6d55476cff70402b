#pragma once
// The installer's window: works out where the suite is installed and which
// release is there, reaches the suite's system database (cloud customer,
// local server started here, or a server whose credentials the user types),
// refuses a server that is too old, and its button installs or updates the
// packaged program.
#include <QString>

#include "TForm.h"

class QLabel;
class QPushButton;
class QStatusBar;
class TMyConnection_vx;
class TMySQLProcessManager;
class tconfigurazione;

class TMAIN : public vcl::TForm {
    Q_OBJECT
public:
    explicit TMAIN(QWidget* owner = nullptr);
    ~TMAIN() override;

    tconfigurazione* configurazione = nullptr;
    QString cartella_installazione_vx;
    QString versione_installata;
    bool installato = false;
    // Never freed: the local server keeps running after the window closes.
    TMySQLProcessManager* mysqlProcessManager = nullptr;

    TMyConnection_vx* arc = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* v_installa = nullptr;
    QPushButton* v_esci = nullptr;
    QStatusBar* StatusBar = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormDestroy() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_esciClick();
    void v_installaClick();

private:
    bool layout_embedded();
    void entra_nella_cartella_exe();
    bool controllo_release();
    void carica_immagine();
    void prepara_arc();
    void didascalia_installazione();
    void login_cloud();
    bool avvia_server_portabile();
    void credenziali_database();
    bool controllo_versione_server();
};
