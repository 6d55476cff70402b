/*
 * Lets the user edit a supplier's code and description for an article in a small dialog. The
 * opener fills the two strings before showing it, FormShow copies them into the fields, and they
 * are written back on confirmation alone. The opener tells the outcomes apart by the modal result
 * or by esc.
 */
#include "QVCODARTFR.h"

#include "FormKit.h"
#include "ModalResult.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "raizeedit_vx.h"

TCODARTFR::TCODARTFR(QWidget* owner) : TBASE(owner) {}

void TCODARTFR::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Assegnazione codice articolo fornitore"));
    resize(460, 220);
    using vcl::componente;
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_codice_articolo"), {10, 14, 180, 17},
                              QStringLiteral("codice articolo fornitore"));
    v_codice_articolo = componente<trzedit_vx>(this, QStringLiteral("v_codice_articolo"), {195, 10, 250, 21});
    // Typing stops at 30 characters; the description has no such limit here.
    v_codice_articolo->set_MaxLength(30);
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_descrizione_articolo"), {10, 44, 180, 17},
                              QStringLiteral("descrizione articolo fornitore"));
    v_descrizione_articolo = componente<trzmemo_vx>(this, QStringLiteral("v_descrizione_articolo"), {10, 64, 435, 100});
    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {10, 178, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_annulla = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_annulla"), {120, 178, 100, 26});
    v_annulla->set_Caption(QStringLiteral("Annulla"));
    v_annulla->OnClick = [this](QObject* s) { v_annullaClick(s); };
}

// The strings must be set before the form is shown, since this is where they reach the fields.
void TCODARTFR::FormShow()
{
    TBASE::FormShow();
    v_codice_articolo->set_Text(codice_articolo);
    v_descrizione_articolo->set_Text(descrizione_articolo);
}

void TCODARTFR::v_confermaClick(QObject*)
{
    // The result is set before Close, once both texts have been copied out.
    codice_articolo = v_codice_articolo->Text();
    descrizione_articolo = v_descrizione_articolo->Text();
    set_ModalResult(vcl::mrOk);
    Close();
}

void TCODARTFR::v_annullaClick(QObject*)
{
    // The strings are not touched, so the opener still finds its starting values.
    esc = true;
    set_ModalResult(vcl::mrCancel);
    Close();
}

void inizializza_QVCODARTFR() { vcl::register_form<TCODARTFR>(QStringLiteral("TCODARTFR")); }
