#pragma once
// The installer's cloud login: asks a suite user code and password and
// checks them with TACCAGG on the installer's `arc` connection, which the
// installer has pointed at the customer's system database. An accepted login
// leaves the user's credentials on `arc`; a refused or abandoned one leaves
// it without them.
#include <memory>

#include "TForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TACCAGG;
class TMyConnection_vx;

class TLOGAGG : public vcl::TForm {
    Q_OBJECT
public:
    TLOGAGG(QWidget* owner, TMyConnection_vx* arc);
    ~TLOGAGG() override;

    // Created with the window, freed when it closes.
    std::unique_ptr<TACCAGG> accesso;
    // Set by the installer before the show.
    QString codice_cliente_cloud;

    QLineEdit* v_utente = nullptr;
    QLineEdit* v_password = nullptr;
    QCheckBox* v_ricorda_utente = nullptr;
    QPushButton* v_conferma = nullptr;
    QPushButton* v_esci = nullptr;
    QLabel* Image1 = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(vcl::CloseAction& action) override;
    void v_confermaClick();
    void v_esciClick();
    void Image1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMyConnection_vx* arc_;
};
