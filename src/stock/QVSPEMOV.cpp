/*
 * Asks for an accessory cost, as a type and a value, and returns it in public fields. FormShow
 * assumes the dialog was abandoned and v_confermaClick alone reverses that, so the caller should
 * test premuto_escape before using the values.
 */
#include "QVSPEMOV.h"

#include "FormKit.h"
#include "ModalResult.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "raizeedit_vx.h"

TSPEMOV::TSPEMOV(QWidget* owner) : TBASE(owner) {}

void TSPEMOV::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Assegnazione costi accessori"));
    resize(330, 130);
    using vcl::componente;
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_tipo_spese"), {10, 14, 90, 17}, QStringLiteral("tipo costo"));
    v_tipo_spese = componente<trzcombobox_vx>(this, QStringLiteral("v_tipo_spese"), {105, 10, 120, 21});
    v_tipo_spese->set_Style(vcl::csDropDownList);
    // The order matters: v_confermaClick takes index 1 as "percentuale".
    v_tipo_spese->set_Items({QStringLiteral("importo"), QStringLiteral("percentuale")});
    v_tipo_spese->set_ItemIndex(0);
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_importo_spese"), {10, 44, 90, 17},
                              QStringLiteral("importo costo"));
    v_importo_spese = componente<trznumericedit_vx>(this, QStringLiteral("v_importo_spese"), {105, 40, 120, 21});
    v_importo_spese->set_DisplayFormat(QStringLiteral(",0.00;-,0.00;0.00"));
    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {105, 80, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void TSPEMOV::FormShow()
{
    TBASE::FormShow();
    // Set at each show, so closing the window in some other way counts as an escape, even after an
    // earlier confirmation.
    premuto_escape = true;
}

void TSPEMOV::v_confermaClick(QObject*)
{
    // Any index but 1, even no selection, gives "importo". Choosing the second item and typing 5
    // returns "percentuale" and 5.
    tipo_spese = v_tipo_spese->ItemIndex() == 1 ? QStringLiteral("percentuale") : QStringLiteral("importo");
    importo_spese = v_importo_spese->Value();
    premuto_escape = false;
    set_ModalResult(vcl::mrOk);
    Close();
}

void inizializza_QVSPEMOV() { vcl::register_form<TSPEMOV>(QStringLiteral("TSPEMOV")); }
