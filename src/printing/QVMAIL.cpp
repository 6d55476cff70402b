/*
 * Builds the mail dialog, copies the opener's values into its controls at show and copies the
 * user's answers back at Conferma. FormShow loads pec, conoscenza and conoscenza_ccn;
 * v_confermaClick writes the same three fields, sets confermato and closes with mrOk. Address,
 * subject and text have no such field: they stay in their controls, so the opener must read them
 * before the form is destroyed. In between, leaving the address checks it, ticking the PEC box
 * looks up the certified address, and the two "..." buttons fill the copy fields through
 * scegli_riferimenti.
 */
#include "QVMAIL.h"

#include <QScopedValueRollback>

#include "DMARC.h"
#include "FormKit.h"
#include "QVVISRIF.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "TField.h"
#include "raizeedit_vx.h"

TMAIL::TMAIL(QWidget* owner) : TBASE(owner) {}

void TMAIL::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Spedizione documenti per posta elettronica"));
    resize(640, 420);
    using vcl::componente;
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_intestatario"), {10, 12, 110, 16},
                              QStringLiteral("intestatario"));
    v_intestatario = componente<trzedit_vx>(this, QStringLiteral("v_intestatario"), {130, 10, 490, 21});
    v_intestatario->set_ReadOnly(true);
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_indirizzo"), {10, 42, 110, 16}, QStringLiteral("indirizzo"));
    v_indirizzo = componente<trzcombobox_vx>(this, QStringLiteral("v_indirizzo"), {130, 40, 490, 21});
    // An editable drop-down: an address can be typed as well as picked, hence the check in
    // v_indirizzoExit.
    v_indirizzo->set_Style(vcl::csDropDown);
    v_pec = componente<vcl::TRzCheckBox>(this, QStringLiteral("v_pec"), {130, 68, 300, 17},
                                         QStringLiteral("invio con posta elettronica certificata"));
    v_pec->set_Hint(QStringLiteral("invio mail utilizzando la casella PEC"));
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_conoscenza"), {10, 94, 110, 16},
                              QStringLiteral("conoscenza (CC)"));
    v_conoscenza = componente<trzedit_vx>(this, QStringLiteral("v_conoscenza"), {130, 92, 460, 21});
    v_riferimenti = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_riferimenti"), {595, 92, 25, 21},
                                               QStringLiteral("..."));
    v_riferimenti->setToolTip(QStringLiteral("aggiungi riferimenti"));
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_conoscenza_ccn"), {10, 122, 110, 16},
                              QStringLiteral("conoscenza (CCN)"));
    v_conoscenza_ccn = componente<trzedit_vx>(this, QStringLiteral("v_conoscenza_ccn"), {130, 120, 460, 21});
    v_riferimenti_ccn = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_riferimenti_ccn"), {595, 120, 25, 21},
                                                   QStringLiteral("..."));
    v_riferimenti_ccn->setToolTip(QStringLiteral("aggiungi riferimenti"));
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_oggetto"), {10, 152, 110, 16}, QStringLiteral("oggetto"));
    v_oggetto = componente<trzedit_vx>(this, QStringLiteral("v_oggetto"), {130, 150, 490, 21});
    v_testo = componente<trzmemo_vx>(this, QStringLiteral("v_testo"), {130, 180, 490, 190});
    v_testo->set_Hint(QStringLiteral("testo della mail"));
    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {520, 380, 100, 26},
                                            QStringLiteral("Conferma"));

    v_indirizzo->OnExit = [this](QObject* s) { v_indirizzoExit(s); };
    v_pec->OnClick = [this](QObject* s) { v_pecClick(s); };
    v_riferimenti->OnClick = [this](QObject* s) { v_riferimentiClick(s); };
    v_riferimenti_ccn->OnClick = [this](QObject* s) { v_riferimenti_ccnClick(s); };
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void TMAIL::FormShow()
{
    TBASE::FormShow();
    // Without a certified host in the user's settings the box is disabled and stays clear, even if
    // the opener asked for pec.
    const bool con_pec = !campo_utente(QStringLiteral("user_host_pec")).isEmpty();
    v_pec->setEnabled(con_pec);
    {
        // The opener's choice is a change like a click: it locks the box.
        const QScopedValueRollback da_programma(pec_da_programma, true);
        v_pec->set_Checked(con_pec && pec);
    }
    v_conoscenza->set_Text(conoscenza);
    v_conoscenza_ccn->set_Text(conoscenza_ccn);
    // With an address already supplied, the text is the next thing to write; otherwise the focus
    // stays where it is.
    if (!v_indirizzo->Text().isEmpty())
        assegna_fuoco_controllo(v_testo);
}

void TMAIL::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape && !(shift & Qt::ShiftModifier)) {
        key = 0;
        Close();
    }
}

// A comma is the sign of a second address, so "one,two" is refused while a single or empty entry
// passes. The focus goes back to the box and Abort leaves the event with a silent exception, so
// the code that raised the exit does not go on.
void TMAIL::v_indirizzoExit(QObject*)
{
    if (!v_indirizzo->Text().contains(u','))
        return;
    mostra_messaggio(0,
                     QStringLiteral("non è consentito indicare più indirizzi principali\rutilizzare i riferimenti "
                                    "\"per conoscenza\""));
    assegna_fuoco_controllo(v_indirizzo);
    vcl::Abort();
}

void TMAIL::v_pecClick(QObject*)
{
    // The conditions are tested left to right, so the record search runs only for a tick made by
    // the user. If it finds a certified address for nom_codice, that address is added as "PEC
    // [...]" and selected; otherwise the list stays as it is.
    if (!pec_da_programma && v_pec->Checked() &&
        ARC->cerca_record(ARC->arcdit, QStringLiteral("nom"), QStringLiteral("codice"), QStringLiteral("e_mail_pec"),
                          nom_codice)) {
        const QString indirizzo = ARC->dataset_ricerca->FieldByName(QStringLiteral("e_mail_pec"))->AsString();
        if (!indirizzo.isEmpty()) {
            v_indirizzo->addItem(QStringLiteral("PEC [") + indirizzo + u']');
            v_indirizzo->set_ItemIndex(v_indirizzo->count() - 1);
        }
    }
    // The choice is made once.
    ARC->disabilita_campo(v_pec);
}

void TMAIL::scegli_riferimenti(trzedit_vx* campo)
{
    // The picker gets a pointer to this local list, so the list is declared first and outlives the
    // form.
    QStringList scelti;
    auto riferimenti = vcl::create_scoped_form<TVISRIF>(this);
    riferimenti->nom_codice = nom_codice;
    riferimenti->selezione_email = true;
    riferimenti->selezione_email_pec = v_pec->Checked();
    riferimenti->lista_multiselezione = &scelti;
    riferimenti->ShowModal();
    campo->set_Text(scelti.join(u','));
}

void TMAIL::v_riferimentiClick(QObject*) { scegli_riferimenti(v_conoscenza); }

void TMAIL::v_riferimenti_ccnClick(QObject*) { scegli_riferimenti(v_conoscenza_ccn); }

void TMAIL::v_confermaClick(QObject*)
{
    // The fields are filled before Close, since the opener reads them once the modal loop has
    // ended.
    confermato = true;
    pec = v_pec->Checked();
    conoscenza = v_conoscenza->Text();
    conoscenza_ccn = v_conoscenza_ccn->Text();
    set_ModalResult(vcl::mrOk);
    Close();
}

void inizializza_QVMAIL() { vcl::register_form<TMAIL>(QStringLiteral("TMAIL")); }
