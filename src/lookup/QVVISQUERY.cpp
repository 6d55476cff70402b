/*
 * Edits a text in a memo that fills the window above a button bar. FormShow copies testo into the
 * memo, and "Conferma" copies it back, so in between the user works on a copy. The caller sets
 * titolo and testo before the show and reads testo after mrOk.
 */
#include "QVVISQUERY.h"

#include "FormKit.h"
#include "TRzButton.h"
#include "TRzMemo.h"
#include "TRzPanel.h"
#include "componenti_lookup.h"

TVISQUERY::TVISQUERY(QWidget* owner) : TBASE(owner) {}

TVISQUERY::~TVISQUERY() = default;

void TVISQUERY::CreateComponents()
{
    TBASE::CreateComponents();
    caption_form = QStringLiteral("VISQUERY  Modifica query VIS");
    set_Caption(caption_form);
    resize(760, 520);
    set_KeyPreview(true);
    v_pannello_bottoni = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("v_pannello_bottoni"), {0, 0, 760, 40});
    v_pannello_bottoni->set_Align(vcl::alBottom);
    v_conferma = vcl::componente<vcl::TRzButton>(v_pannello_bottoni, QStringLiteral("v_conferma"), {8, 7, 90, 26},
                                                 QStringLiteral("Conferma"));
    v_esci = vcl::componente<vcl::TRzButton>(v_pannello_bottoni, QStringLiteral("v_esci"), {106, 7, 90, 26},
                                             QStringLiteral("Esci"));
    v_testo_query = vcl::componente<vcl::TRzMemo>(this, QStringLiteral("v_testo_query"));
    vcl::set_align(v_testo_query, vcl::alClient);
    // The memo is read before Close, and testo is written nowhere else in the class; that is why
    // the other ways out leave it unchanged.
    v_conferma->OnClick = [this](QObject*) {
        testo = v_testo_query->Text();
        set_ModalResult(vcl::mrOk);
        Close();
    };
    v_esci->OnClick = [this](QObject*) {
        set_ModalResult(vcl::mrCancel);
        Close();
    };
}

void TVISQUERY::FormShow()
{
    TBASE::FormShow();
    // Built from caption_form each time, so an earlier titolo doesn't remain in the caption.
    set_Caption(caption_form + QStringLiteral("  ") + titolo);
    v_testo_query->set_Text(testo);
}

void TVISQUERY::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The base sees the key only when esc_chiude_lookup returns false.
    if (!esc_chiude_lookup(this, key, shift))
        TBASE::FormKeyDown(key, shift);
}

void inizializza_QVVISQUERY() { vcl::register_form<TVISQUERY>(QStringLiteral("TVISQUERY")); }
