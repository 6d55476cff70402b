/*
 * Asks for a new password in two masked fields and hands it back through public members. FormShow
 * puts the result in its cancelled state, and v_confermaClick is the one place that changes it,
 * after the two entries match. The caller therefore reads premuto_escape first and valore_passato
 * second, once the dialog has closed. The end of the code connects the unit to the launcher, with
 * a form registration and an interception hook.
 */
#include "QVPASSWORD.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "FormKit.h"
#include "intercettazione_programmi.h"
#include "raizeedit_vx.h"
#include "mostra_messaggio.h"
#include "tasto_invio.h"

namespace {

// Builds both entry fields, so the limit of 20 characters and the masking stay the same for the
// password and its repetition; different limits could make a long password impossible to confirm.
trzedit_vx* campo_password(QWidget* genitore, const QString& nome, const QString& suggerimento)
{
    auto* c = vcl::componente<trzedit_vx>(genitore, nome);
    c->set_MaxLength(20);
    c->set_PasswordChar(u'*');
    c->set_Hint(suggerimento);
    return c;
}

QPushButton* pulsante(QWidget* genitore, const QString& nome, const QString& testo)
{
    auto* p = vcl::componente<QPushButton>(genitore, nome);
    p->setText(testo);
    // Enter moves between the fields; it presses no button.
    p->setAutoDefault(false);
    return p;
}

} // namespace

TPASSWORD::TPASSWORD(QWidget* owner) : TBASE(owner) {}

void TPASSWORD::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Assegnazione nuova password"));
    resize(382, 150);

    v_descrizione = vcl::componente<QLabel>(this, QStringLiteral("v_descrizione"));
    v_descrizione->setText(QStringLiteral("password"));
    v_password = campo_password(this, QStringLiteral("v_password"), QStringLiteral("nuova password"));
    v_controllo_password = campo_password(this, QStringLiteral("v_controllo_password"),
                                          QStringLiteral("valore di controllo password"));
    auto* campi = new QGridLayout;
    campi->addWidget(v_descrizione, 0, 0);
    campi->addWidget(v_password, 0, 1);
    campi->addWidget(new QLabel(QStringLiteral("controllo password"), this), 1, 0);
    campi->addWidget(v_controllo_password, 1, 1);

    v_conferma = pulsante(this, QStringLiteral("v_conferma"), QStringLiteral("Conferma"));
    v_annulla = pulsante(this, QStringLiteral("v_annulla"), QStringLiteral("Annulla"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(v_conferma);
    pulsanti->addWidget(v_annulla);

    // Constructed on the dialog, this layout becomes the window's own; addLayout then gives it
    // ownership of the two inner layouts, which were created without a parent.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campi);
    layout->addLayout(pulsanti);
    connect(v_conferma, &QPushButton::clicked, this, &TPASSWORD::v_confermaClick);
    connect(v_annulla, &QPushButton::clicked, this, &TPASSWORD::v_annullaClick);
}

void TPASSWORD::FormShow()
{
    TBASE::FormShow();
    // Reset at each show, so a dialog shown again does not carry over an earlier confirmation.
    valore_passato = QString();
    premuto_escape = true;
}

// A password of 7 characters brings up the reminder and then goes on to the comparison. The result
// is written after the two fields are found equal, so a mismatch leaves the dialog open and still
// marked as cancelled.
void TPASSWORD::v_confermaClick()
{
    const QString nuova = v_password->Text();
    // The length is a reminder, not a refusal.
    if (nuova.size() < 8)
        mostra_messaggio(200,
                         QStringLiteral("ricordiamo che per la legge sulla privacy la lunghezza\r"
                                        "della password deve essere di almeno otto caratteri"));
    if (nuova != v_controllo_password->Text()) {
        mostra_messaggio(0, QStringLiteral("password errata"));
        // Focus is given only to a field that can take it.
        if (v_password->isVisible() && v_password->isEnabled())
            v_password->setFocus();
        return;
    }
    valore_passato = nuova;
    premuto_escape = false;
    Close();
}

void TPASSWORD::v_annullaClick() { Close(); }

void TPASSWORD::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Enter is handled before the base class and zeroed, so the base handler does not see it as
    // Enter. Masking the keypad flag makes both Enter keys work alike; with Shift, Ctrl or Alt the
    // key reaches the base unchanged.
    if (vcl::tasto_invio(key) && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        key = 0;
        focusNextChild();
    }
    TBASE::FormKeyDown(key, shift);
}

void intercetta_programma(const QString& codice, QVariant& parametro, bool& gestito) { gestito = false; }

void inizializza_QVPASSWORD()
{
    imposta_intercetta_programma(intercetta_programma);
    vcl::register_form<TPASSWORD>(QStringLiteral("TPASSWORD"));
}
