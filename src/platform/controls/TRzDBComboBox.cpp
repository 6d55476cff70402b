/*
 * Puts begin_change() ahead of the popup, the selection keys and the wheel; typed characters are
 * already held back by TRzDBControl::KeyPress().
 */
#include "TRzDBComboBox.h"

#include <QWheelEvent>

#include "TField.h"

namespace vcl {

TRzDBComboBox::TRzDBComboBox(QWidget* parent) : TRzDBControl<TRzComboBox>(parent) {}

TRzDBComboBox::~TRzDBComboBox() = default;

void TRzDBComboBox::showPopup()
{
    if (begin_change())
        TRzComboBox::showPopup();
}

void TRzDBComboBox::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TRzDBControl<TRzComboBox>::KeyDown(key, shift);
    // The inherited step may have set the key to 0, which moves no selection and so starts no
    // edit.
    if (key_moves_selection(key, shift) && !begin_change())
        key = 0;
}

void TRzDBComboBox::wheelEvent(QWheelEvent* e)
{
    if (begin_change())
        TRzComboBox::wheelEvent(e);
    else
        e->ignore();
}

void TRzDBComboBox::load_from_field()
{
    const TField* f = Field();
    set_Text(f == nullptr ? QString() : f->AsString());
}

void TRzDBComboBox::store_into_field() { store_text_into_field(Field(), Text()); }

} // namespace vcl
