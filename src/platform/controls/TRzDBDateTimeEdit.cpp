/*
 * Carries a date or a time, as EditType() says, between the field and the edit; an invalid QDate
 * or QTime stands for Null.
 */
#include "TRzDBDateTimeEdit.h"

#include "TField.h"

namespace vcl {

TRzDBDateTimeEdit::TRzDBDateTimeEdit(QWidget* parent) : TRzDBControl<TRzDateTimeEdit>(parent) {}

TRzDBDateTimeEdit::~TRzDBDateTimeEdit() = default;

void TRzDBDateTimeEdit::DropDown()
{
    if (begin_change())
        TRzDateTimeEdit::DropDown();
}

void TRzDBDateTimeEdit::load_from_field()
{
    const TField* f = Field();
    if (EditType() == etTime)
        set_Time(f == nullptr || f->IsNull() ? QTime() : f->AsDateTime().time());
    else
        set_Date(f == nullptr || f->IsNull() ? QDate() : f->AsDate());
}

void TRzDBDateTimeEdit::store_into_field()
{
    TField* f = Field();
    const QString t = Text();
    if (text_is_blank(t)) {
        f->Clear();
        return;
    }
    if (EditType() == etTime) {
        // 30 December 1899 is day zero of the VCL's date-time, so only the time counts: 06:00 is
        // 0.25.
        if (Time().isValid())
            f->set_AsDateTime(QDateTime(QDate(1899, 12, 30), Time()));
        else
            f->Clear();
        return;
    }
    QDate d = Date();
    // d already holds the edit's date, the fallback for a text that is no date.
    TryTextToDate(t, d);
    if (d.isValid())
        f->set_AsDate(d);
    else
        f->Clear();
}

} // namespace vcl
