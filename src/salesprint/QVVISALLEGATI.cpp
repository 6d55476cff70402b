/*
 * Shows the attachments of a document as a ticked list and lets the user choose which to keep. The
 * caller fills the customer and document fields and points lista at its own list before showing
 * the form; FormShow copies them into the controls. The answer comes back in that same list:
 * confirming leaves the ticked entries, ignoring empties it, and the modal result tells the two
 * apart. The list must therefore outlive the dialog.
 */
#include "QVVISALLEGATI.h"

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "AlignControls.h"
#include "tasto_invio.h"
#include "TCheckListBox.h"
#include "TRzButton.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "raizeedit_vx.h"

TVISALLEGATI::TVISALLEGATI(QWidget* owner) : TBASE(owner) {}

void TVISALLEGATI::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISALLEGATI  Selezione allegati a documenti"));
    resize(700, 420);
    pannello_intestazione = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_intestazione"),
                                                           {0, 0, 700, 64});
    pannello_intestazione->set_Align(vcl::alTop);
    QWidget* p = pannello_intestazione;
    vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_cliente"), QRect(10, 11, 70, 13), QStringLiteral("cliente"));
    vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_documento"), QRect(10, 37, 70, 13),
                                   QStringLiteral("documento"));
    v_cli_codice = vcl::componente<trzedit_vx>(p, QStringLiteral("v_cli_codice"), {90, 8, 90, 21});
    v_cli_descrizione = vcl::componente<trzedit_vx>(p, QStringLiteral("v_cli_descrizione"), {185, 8, 400, 21});
    v_data_documento = vcl::componente<trzdatetimeedit_vx>(p, QStringLiteral("v_data_documento"), {90, 34, 90, 21});
    v_numero_documento = vcl::componente<trznumericedit_vx>(p, QStringLiteral("v_numero_documento"), {185, 34, 90, 21});
    v_numero_documento->set_decimalplaces(0);
    v_numero_documento->set_DisplayFormat(QStringLiteral("#"));
    v_serie_documento = vcl::componente<trzedit_vx>(p, QStringLiteral("v_serie_documento"), {280, 34, 60, 21});
    // These fields just identify the document. Taking them out of the tab order keeps keyboard
    // movement on the list and the buttons.
    for (vcl::TRzEdit* e : std::initializer_list<vcl::TRzEdit*>{v_cli_codice, v_cli_descrizione, v_data_documento,
                                                                v_numero_documento, v_serie_documento}) {
        e->set_ReadOnly(true);
        e->set_TabStop(false);
    }

    auto* piede = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_bottoni"), {0, 376, 700, 44});
    piede->set_Align(vcl::alBottom);
    v_conferma = vcl::componente<vcl::TRzButton>(piede, QStringLiteral("v_conferma"), {490, 8, 95, 28},
                                                 QStringLiteral("Conferma"));
    v_esci = vcl::componente<vcl::TRzButton>(piede, QStringLiteral("v_esci"), {595, 8, 95, 28},
                                             QStringLiteral("Ignora tutti"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };

    // Aligned to the client area, the list takes what the two panels leave: 420 less 64 above and
    // 44 below gives its 312 pixels.
    v_lista = vcl::componente<vcl::TCheckListBox>(this, QStringLiteral("v_lista"), {0, 64, 700, 312});
    vcl::set_align(v_lista, vcl::alClient);
    QFont grassetto = v_lista->font();
    grassetto.setBold(true);
    v_lista->setFont(grassetto);
}

// Clears before filling, so showing the same form again does not double the entries. With a null
// lista the document data still appear, over an empty list.
void TVISALLEGATI::FormShow()
{
    TBASE::FormShow();
    v_cli_codice->set_Text(cli_codice);
    v_cli_descrizione->set_Text(cli_descrizione);
    v_data_documento->set_Date(data_documento);
    v_numero_documento->set_Value(numero_documento);
    v_serie_documento->set_Text(serie_documento);
    v_lista->Clear();
    if (!lista)
        return;
    v_lista->Items()->AddStrings(*lista);
    // Everything starts ticked, so confirming at once keeps the full list.
    for (int i = 0; i < v_lista->Count(); ++i)
        v_lista->set_Checked(i, true);
}

// The caller's list can be emptied first because the texts are read back from v_lista, which holds
// its own copy. With three entries and the second unticked, the first and third remain, in order.
// Unticking everything gives an empty list but still mrOk.
void TVISALLEGATI::v_confermaClick(QObject*)
{
    if (lista) {
        lista->clear();
        for (int i = 0; i < v_lista->Count(); ++i)
            if (v_lista->Checked(i))
                lista->append(v_lista->Items()->Strings(i));
    }
    set_ModalResult(vcl::mrOk);
    close();
}

void TVISALLEGATI::v_esciClick(QObject*)
{
    if (lista)
        lista->clear();
    set_ModalResult(vcl::mrCancel);
    close();
}

// Ctrl+Enter moves the focus to the confirm button without pressing it. The mask drops other
// modifiers, such as the keypad's, while Shift or Alt held as well prevents the match.
void TVISALLEGATI::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier) {
        // Zeroing the key marks it as handled, even when the button cannot take the focus.
        key = 0;
        if (v_conferma->isVisible() && v_conferma->isEnabled())
            assegna_fuoco_controllo(v_conferma);
    }
}

// The name must match the one passed to UnRegisterClass below, or the form would stay registered.
void inizializza_QVVISALLEGATI() { vcl::register_form<TVISALLEGATI>(QStringLiteral("TVISALLEGATI")); }
void finalizza_QVVISALLEGATI() { vcl::UnRegisterClass(QStringLiteral("TVISALLEGATI")); }
