/*
 * Collects a note, a delivery date and a price flag in a modal window and leaves them in public
 * fields for the caller to read once it closes. FormShow loads the date the caller set and marks
 * the window as cancelled; only v_confermaClick copies the editors back and clears that mark. The
 * caller must test premuto_escape first, because after a cancel the fields keep their earlier
 * values.
 */
#include "QVNTVENACQ.h"

#include "FormKit.h"
#include "ModalResult.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "campo_sessione.h"
#include "raizeedit_vx.h"

TNTVENACQ::TNTVENACQ(QWidget* owner) : TBASE(owner) {}

void TNTVENACQ::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("NTVENACQ  Note ordine per ufficio acquisti"));
    resize(520, 260);
    using vcl::componente;
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_descrizione"), {10, 8, 400, 17},
                              QStringLiteral("messaggio da comunicare all'ufficio acquisti"));
    v_descrizione = componente<trzmemo_vx>(this, QStringLiteral("v_descrizione"), {10, 28, 500, 110});
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_data_consegna"), {10, 152, 120, 17},
                              QStringLiteral("data consegna"));
    v_data_consegna = componente<trzdatetimeedit_vx>(this, QStringLiteral("v_data_consegna"), {140, 148, 100, 21});
    v_listino_diverso = componente<vcl::TRzCheckBox>(this, QStringLiteral("v_listino_diverso"), {140, 176, 300, 19},
                                                     QStringLiteral("notifica prezzo diverso da listino"));
    v_conferma = componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {310, 215, 95, 28},
                                            QStringLiteral("Conferma"));
    v_annulla = componente<vcl::TRzButton>(this, QStringLiteral("v_annulla"), {415, 215, 95, 28},
                                           QStringLiteral("Annulla"));
    // Needs no click handler: the modal result is enough, as premuto_escape is already true.
    v_annulla->set_ModalResult(vcl::mrCancel);
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void TNTVENACQ::FormShow()
{
    TBASE::FormShow();
    // Set again at each showing, so a form reused after a confirmation does not start out as
    // confirmed.
    premuto_escape = true;
    v_data_consegna->set_Date(data_consegna);
    v_listino_diverso->set_Checked(impostazione_ditta(QStringLiteral("notifica_prezzo_diverso")) ==
                                   QLatin1String("si"));
    v_descrizione->setFocus(Qt::OtherFocusReason);
}

void TNTVENACQ::v_confermaClick(QObject*)
{
    descrizione = v_descrizione->Text();
    data_consegna = v_data_consegna->Date();
    listino_diverso = v_listino_diverso->Checked();
    premuto_escape = false;
    set_ModalResult(vcl::mrOk);
    close();
}

void TNTVENACQ::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Masks out other modifiers, such as the keypad one, so only Shift, Ctrl or Alt make Escape
    // something other than a plain cancel.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        premuto_escape = true;
        set_ModalResult(vcl::mrCancel);
        close();
        return;
    }
    TBASE::FormKeyDown(key, shift);
}

void inizializza_QVNTVENACQ() { vcl::register_form<TNTVENACQ>(QStringLiteral("TNTVENACQ")); }
