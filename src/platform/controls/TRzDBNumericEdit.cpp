/*
 * Moves a number between a dataset field and the numeric edit, with Null and an empty text
 * standing for each other.
 */
#include "TRzDBNumericEdit.h"

#include "TField.h"

namespace vcl {

TRzDBNumericEdit::TRzDBNumericEdit(QWidget* parent) : TRzDBControl<TRzNumericEdit>(parent) {}

TRzDBNumericEdit::~TRzDBNumericEdit() = default;

void TRzDBNumericEdit::DropDown()
{
    if (begin_change())
        TRzNumericEdit::DropDown();
}

void TRzDBNumericEdit::load_from_field()
{
    const TField* f = Field();
    if (f == nullptr || f->IsNull()) {
        show_text(QString());
        set_Value(BlankValue());
        // set_Value has just written the formatted blank value into the edit, so the text is
        // emptied again.
        show_text(QString());
    } else {
        set_Value(f->AsFloat());
    }
}

void TRzDBNumericEdit::store_into_field()
{
    TField* f = Field();
    if (text().trimmed().isEmpty())
        f->Clear();
    else
        f->set_AsFloat(Value());
}

} // namespace vcl
