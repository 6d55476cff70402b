/*
 * Keeps value_ as the number and treats the text as a view of it. Typing updates value_ through
 * Change(), while texts the control writes itself go through show_text(), which stops them from
 * being read back. Gaining focus swaps the formatted text for the plain number; losing it applies
 * the range and formats again.
 */
#include "TRzNumericEdit.h"

#include <QScopedValueRollback>

#include "FormatFloat.h"
#include "NumberEditFormat.h"
#include "TRzCalculator.h"

namespace vcl {

TRzNumericEdit::TRzNumericEdit(QWidget* parent) : TRzEdit(parent) { show_value(); }

TRzNumericEdit::~TRzNumericEdit() = default;

void TRzNumericEdit::set_Value(double v)
{
    value_ = v;
    show_value();
}

void TRzNumericEdit::set_DisplayFormat(const QString& v)
{
    display_format_ = v;
    // While focused the plain number stays; the new format appears on exit.
    if (!hasFocus())
        show_value();
}

QString TRzNumericEdit::FormatValue(double v) const
{
    if (display_format_.isEmpty())
        return EditFloatToStr(v);
    return FormatFloat(display_format_, v);
}

void TRzNumericEdit::show_text(const QString& text)
{
    // setText runs Change() before it returns. Without the flag, 1.234 shown as "1.23" would be
    // read back as 1.23.
    const QScopedValueRollback mostra(showing_, true);
    setText(text);
}

void TRzNumericEdit::show_value()
{
    if (hasFocus())
        show_text(EditFloatToStr(value_));
    else
        show_text(FormatValue(value_));
}

bool TRzNumericEdit::text_value(const QString& text, double& value) const
{
    QString plain = text.trimmed();
    plain.remove(EditThousandSeparator());
    if (plain.isEmpty()) {
        value = blank_value_;
        return true;
    }
    return EditTryStrToFloat(plain, value);
}

double TRzNumericEdit::in_range(double v) const
{
    // With Min 1 and Max 10, 12 becomes 10 and 0 becomes 1.
    if (min_ == max_)
        return v;
    return v < min_ ? min_ : v > max_ ? max_ : v;
}

void TRzNumericEdit::Change()
{
    double v = 0;
    // A text that is no number yet leaves the last good value in place.
    if (!showing_ && text_value(text(), v))
        value_ = v;
    TRzEdit::Change();
}

void TRzNumericEdit::focusInEvent(QFocusEvent* e)
{
    // An empty text stays empty, so entering a Null field does not put a number in it.
    if (focus_reason_moves_focus(e->reason()) && !text().isEmpty())
        show_text(EditFloatToStr(value_));
    TRzEdit::focusInEvent(e);
}

void TRzNumericEdit::focusOutEvent(QFocusEvent* e)
{
    if (focus_reason_moves_focus(e->reason())) {
        // A blank the user did not make (a Null field) stays blank.
        const bool blank = text().trimmed().isEmpty();
        value_ = in_range(value_);
        // Only a blank made by the user with AllowBlank off is replaced by the formatted value.
        if (!(blank && (allow_blank_ || !isModified())))
            show_text(FormatValue(value_));
    }
    TRzEdit::focusOutEvent(e);
}

void TRzNumericEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TRzEdit::KeyDown(key, shift);
    if (key == Qt::Key_Down && (shift & Qt::AltModifier)) {
        key = 0;
        DropDown();
    }
}

void TRzNumericEdit::KeyPress(QChar& key)
{
    TRzEdit::KeyPress(key);
    if (key.isNull() || key.unicode() < 32 || key.isDigit() || key == u'-' || key == u'+')
        return;
    if (key == EditDecimalSeparator() && !integers_only_)
        return;
    if ((key == u'E' || key == u'e') && allow_scientific_)
        return;
    // A null character tells the caller that the key is refused. Signs pass at any position, as
    // only single characters are checked here.
    key = QChar();
}

void TRzNumericEdit::DropDown()
{
    if (effective_read_only())
        return;
    if (calculator_ == nullptr) {
        calculator_ = new TRzCalculator(this);
        calculator_->OnResult = [this](double v) { calculator_result(v); };
    }
    calculator_->set_Value(value_);
    calculator_->move(mapToGlobal(QPoint(0, height())));
    calculator_->show();
}

void TRzNumericEdit::calculator_result(double value)
{
    // A user's change: it runs the change steps like typing does.
    setText(hasFocus() ? EditFloatToStr(value) : FormatValue(value));
    // Set after setText, whose Change() may have stored a value rounded by the display format.
    value_ = value;
    setModified(true);
}

} // namespace vcl
