#pragma once
// "Accesso database": asks the MySQL user and password when a server's
// credentials are not configured. Ctrl+F12 fills in the local server's
// administrator account.
#include "TForm.h"

class QLineEdit;
class QPushButton;

class TPASSWD : public vcl::TForm {
    Q_OBJECT
public:
    explicit TPASSWD(QWidget* owner = nullptr);

    QLineEdit* v_utente = nullptr;
    QLineEdit* v_password = nullptr;
    QPushButton* v_conferma = nullptr;

    void CreateComponents() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_confermaClick();
};
