/*
 * Collects a database account in two line edits that stay readable after closing:
 * trelease::credenziali shows the form modally, then copies the texts out of v_utente and
 * v_password. Both the confirm button and Ctrl+F12 end with mrOk, but only the button checks that
 * the fields are filled.
 */
#include "QVPASSWD.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "MessageBox.h"
#include "impostazioni_installazione.h"

TPASSWD::TPASSWD(QWidget* owner) : vcl::TForm(owner)
{
    // CustomizeWindowHint switches off the default title-bar buttons and only the title is asked
    // back, so the bar offers no close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TPASSWD::CreateComponents()
{
    set_Caption(QStringLiteral("Accesso database"));
    resize(395, 174);
    set_KeyPreview(true);

    auto* campi = new QGridLayout;
    auto* lbl_utente = new QLabel(QStringLiteral("utente database"), this);
    auto* lbl_password = new QLabel(QStringLiteral("password database"), this);
    v_utente = new QLineEdit(this);
    v_utente->setObjectName(QStringLiteral("v_utente"));
    v_password = new QLineEdit(this);
    v_password->setObjectName(QStringLiteral("v_password"));
    v_password->setEchoMode(QLineEdit::Password);
    campi->addWidget(lbl_utente, 0, 0);
    campi->addWidget(v_utente, 0, 1);
    campi->addWidget(lbl_password, 1, 0);
    campi->addWidget(v_password, 1, 1);

    auto* suggerimento = new QLabel(
        QStringLiteral("Ctrl+F12 = assegna valori consigliati per l'installazione di MySQL"), this);
    suggerimento->setWordWrap(true);

    auto* pannello = new QFrame(this);
    pannello->setObjectName(QStringLiteral("Panel1"));
    auto* bottoni = new QHBoxLayout(pannello);
    v_conferma = new QPushButton(QStringLiteral("Conferma"), pannello);
    v_conferma->setObjectName(QStringLiteral("v_conferma"));
    v_conferma->setDefault(true);
    bottoni->addStretch();
    bottoni->addWidget(v_conferma);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campi);
    layout->addWidget(suggerimento);
    layout->addWidget(pannello);
    connect(v_conferma, &QPushButton::clicked, this, &TPASSWD::v_confermaClick);
}

void TPASSWD::v_confermaClick()
{
    // Nothing is trimmed, so a lone blank counts as filled. On refusal the form stays open without
    // a modal result, and the focus goes to the user field even when only the password is missing.
    if (v_utente->text().isEmpty() || v_password->text().isEmpty()) {
        vcl::message_box(QStringLiteral("valori obbligatori"));
        v_utente->setFocus();
        return;
    }
    set_ModalResult(vcl::mrOk);
    Close();
}

void TPASSWD::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The modifiers must equal Ctrl exactly: Ctrl+Shift+F12 does nothing.
    if (key == Qt::Key_F12 && shift == Qt::ControlModifier) {
        key = 0;
        v_utente->setText(QStringLiteral("root"));
        v_password->setText(password_amministratore_locale());
        set_ModalResult(vcl::mrOk);
        Close();
    }
}
