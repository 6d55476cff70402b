#pragma once
// "Assegnazione nuova password": asks a new password twice and hands it back
// (program code "PASSWORD"). The unit also holds the launcher's
// program-interception hook.
#include <QVariant>

#include "QVBASE.h"

class QLabel;
class QPushButton;
class trzedit_vx;

class TPASSWORD : public TBASE {
    Q_OBJECT
public:
    explicit TPASSWORD(QWidget* owner = nullptr);

    // The new password after "Conferma", else the empty text.
    QVariant valore_passato;
    // True unless the dialog was confirmed.
    bool premuto_escape = true;

    QLabel* v_descrizione = nullptr;
    trzedit_vx* v_password = nullptr;
    trzedit_vx* v_controllo_password = nullptr;
    QPushButton* v_conferma = nullptr;
    QPushButton* v_annulla = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_confermaClick();
    void v_annullaClick();
};

// Asked by the launcher before it opens a screen whether the opening is
// handled elsewhere: never, so `gestito` is false and nothing else changes.
void intercetta_programma(const QString& codice, QVariant& parametro, bool& gestito);

// The unit's initialisation: registers TPASSWORD by name for the launcher
// and installs intercetta_programma as the launcher's question.
void inizializza_QVPASSWORD();
