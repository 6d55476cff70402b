/*
 * Turns Esc without modifiers into a cancelled close, zeroing the key and setting the modal result
 * before Close.
 */
#include "componenti_lookup.h"

#include "TForm.h"

bool esc_chiude_lookup(vcl::TForm* finestra, int& key, Qt::KeyboardModifiers shift)
{
    if (key != Qt::Key_Escape || (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    key = 0;
    finestra->set_ModalResult(vcl::mrCancel);
    finestra->Close();
    return true;
}
