/*
 * Translates between a field's value and the box's state, through a Boolean or two lists of texts.
 * The link's callbacks run the load and store steps, and a user's toggle must first pass
 * begin_change().
 */
#include "TRzDBCheckBox.h"

#include "TField.h"

namespace vcl {

namespace {
// Entries are compared whole and untrimmed. An empty list splits into one empty entry, so it
// matches an empty text.
bool in_values(const QString& text, const QString& values)
{
    for (const QString& v : values.split(u';'))
        if (v.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void store_first_value(TField* field, const QString& values)
{
    // The list "S;Y" stores S; ";N" has an empty first entry and clears the field.
    const QString first = values.section(u';', 0, 0);
    if (first.isEmpty())
        field->Clear();
    else
        field->set_AsString(first);
}
} // namespace

TRzDBCheckBox::TRzDBCheckBox(QWidget* parent) : TRzDBControl<TRzCheckBox>(parent) {}

TRzDBCheckBox::~TRzDBCheckBox() = default;

void TRzDBCheckBox::set_ValueChecked(const QString& v)
{
    value_checked_ = v;
    // The shown state depends on this list, so the link is reset, as on Esc.
    link_.Reset();
}

void TRzDBCheckBox::set_ValueUnchecked(const QString& v)
{
    value_unchecked_ = v;
    link_.Reset();
}

void TRzDBCheckBox::nextCheckState()
{
    if (begin_change())
        TRzCheckBox::nextCheckState();
}

void TRzDBCheckBox::load_from_field()
{
    const TField* f = Field();
    const int unknown = AllowGrayed() ? cbGrayed : cbUnchecked;
    // Null is tested before the lists, and a text found in both lists counts as checked.
    if (f == nullptr || f->IsNull())
        set_State(unknown);
    else if (f->DataType() == ftBoolean)
        set_State(f->AsBoolean() ? cbChecked : cbUnchecked);
    else if (in_values(f->AsString(), value_checked_))
        set_State(cbChecked);
    else if (in_values(f->AsString(), value_unchecked_))
        set_State(cbUnchecked);
    else
        set_State(unknown);
}

void TRzDBCheckBox::store_into_field()
{
    TField* f = Field();
    if (State() == cbGrayed)
        f->Clear();
    else if (f->DataType() == ftBoolean)
        f->set_AsBoolean(Checked());
    else
        store_first_value(f, Checked() ? value_checked_ : value_unchecked_);
}

} // namespace vcl
