/*
 * Runs a picker's choose or leave step from a key or a button, and closes its form with the
 * matching modal result.
 */
#include "scelta_griglia.h"

#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TForm.h"
#include "TRzBitBtn.h"

bool tasto_scelta(int& key, Qt::KeyboardModifiers shift, const std::function<void()>& scegli,
                  const std::function<void()>& esci)
{
    // Keypad Enter arrives with KeypadModifier set, so that one is masked out; with Shift or Ctrl
    // the key is left unhandled.
    if ((shift & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool invio = vcl::tasto_invio(key);
    if (!invio && key != Qt::Key_Escape)
        return false;
    key = 0;
    if (invio)
        scegli();
    else
        esci();
    return true;
}

void bottoni_scelta(vcl::TForm* form, int y, vcl::TRzBitBtn*& conferma, vcl::TRzBitBtn*& esci,
                    const std::function<void()>& scegli, const std::function<void()>& lascia)
{
    conferma = vcl::componente<vcl::TRzBitBtn>(form, QStringLiteral("v_conferma"), {8, y, 120, 28},
                                               QStringLiteral("conferma"));
    // The step is captured by copy, because the click comes after this function has returned.
    conferma->OnClick = [scegli](QObject*) { scegli(); };
    esci = vcl::componente<vcl::TRzBitBtn>(form, QStringLiteral("v_esci"), {136, y, 120, 28}, QStringLiteral("esci"));
    esci->OnClick = [lascia](QObject*) { lascia(); };
}

void chiudi_scelta(vcl::TForm* form, bool scelto)
{
    form->set_ModalResult(scelto ? vcl::mrOk : vcl::mrCancel);
    form->Close();
}
