/*
 * Keeps a date and a time beside a one-line text and converts between them. The setters write the
 * text from the stored value; leaving the edit parses the text back, so typing reaches date_ or
 * time_ only on exit. The edit type decides which of the two is shown and parsed. A date picked in
 * the calendar goes through the setter and is then marked as the user's change.
 */
#include "TRzDateTimeEdit.h"

#include <QAction>
#include <QApplication>
#include <QStyle>

#include "TRzCalendar.h"

namespace vcl {

// Qt gives the two digit marks the opposite meaning ("9" required, "0" optional), so they are
// swapped in a single pass. "!99/99/9999;1; " becomes "00/00/0000; ": the "!" goes, the middle
// part is ignored and the third part gives the blank, a space when it is missing.
QString qt_input_mask(const QString& edit_mask)
{
    const QStringList parts = edit_mask.split(u';');
    QString mask = parts.value(0);
    if (mask.startsWith(u'!'))
        mask.remove(0, 1);
    for (QChar& c : mask) {
        if (c == u'9')
            c = u'0';
        else if (c == u'0')
            c = u'9';
    }
    if (mask.isEmpty())
        return QString();
    const QString blank = parts.value(2);
    return blank.isEmpty() ? mask + QStringLiteral("; ") : mask + u';' + blank.at(0);
}

TRzDateTimeEdit::TRzDateTimeEdit(QWidget* parent) : TRzEdit(parent)
{
    drop_button_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop_button_->setObjectName(QStringLiteral("drop_button"));
    connect(drop_button_, &QAction::triggered, this, [this] { DropDown(); });
}

TRzDateTimeEdit::~TRzDateTimeEdit() = default;

void TRzDateTimeEdit::set_Date(const QDate& d)
{
    date_ = d;
    show_date();
}

void TRzDateTimeEdit::set_Time(const QTime& t)
{
    time_ = t;
    show_date();
}

void TRzDateTimeEdit::show_date()
{
    if (edit_type_ == etTime)
        set_Text(time_.isValid() ? time_.toString(QStringLiteral("hh:mm")) : QString());
    else
        set_Text(date_.isValid() ? DateToText(date_) : QString());
}

void TRzDateTimeEdit::set_EditType(int v)
{
    edit_type_ = v;
    show_date();
    edit_type_changed();
}

void TRzDateTimeEdit::set_EditMask(const QString& mask)
{
    edit_mask_ = mask;
    setInputMask(qt_input_mask(mask));
}

bool TRzDateTimeEdit::DropButtonVisible() const { return drop_button_->isVisible(); }

void TRzDateTimeEdit::set_DropButtonVisible(bool v) { drop_button_->setVisible(v); }

QString TRzDateTimeEdit::EmptyText() const
{
    if (inputMask().isEmpty())
        return QString();
    QString masked = qt_input_mask(edit_mask_);
    const QChar blank = masked.at(masked.size() - 1);
    // Drops the ";" and the blank from the end, so "00/00/0000; " leaves "00/00/0000" and the
    // result is "  /  /    ".
    masked.chop(2);
    QString out;
    for (const QChar c : masked)
        out += QStringLiteral("09AaNnXxHhBbDd#").contains(c) ? blank : c;
    return out;
}

bool TRzDateTimeEdit::text_is_blank(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Day comes before month: "5/3/2024" is 5 March 2024. On failure date keeps the caller's value.
bool TRzDateTimeEdit::TryTextToDate(const QString& text, QDate& date)
{
    const QString t = text.trimmed();
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            date = d;
            return true;
        }
    }
    return false;
}

QString TRzDateTimeEdit::DateToText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

void TRzDateTimeEdit::take_text()
{
    const QString t = Text();
    if (text_is_blank(t)) {
        // Both are cleared, whatever the edit type, and the text is left alone.
        date_ = QDate();
        time_ = QTime();
        return;
    }
    if (edit_type_ == etTime) {
        const QTime parsed = QTime::fromString(t.trimmed(), QStringLiteral("h:mm"));
        if (parsed.isValid())
            time_ = parsed;
    } else {
        QDate parsed;
        if (TryTextToDate(t, parsed))
            date_ = parsed;
    }
    // Runs after a failed parse too: "31/02/2024" typed over 05/03/2024 brings back "05/03/2024".
    show_date();
}

void TRzDateTimeEdit::focusOutEvent(QFocusEvent* e)
{
    if (focus_reason_moves_focus(e->reason()))
        take_text();
    TRzEdit::focusOutEvent(e);
}

void TRzDateTimeEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TRzEdit::KeyDown(key, shift);
    if (key == Qt::Key_Down && (shift & Qt::AltModifier)) {
        key = 0;
        DropDown();
    }
}

void TRzDateTimeEdit::DropDown()
{
    if (effective_read_only() || edit_type_ == etTime)
        return;
    // Made at the first opening and then reused; the settings below are passed again each time, so
    // changed properties show at the next opening.
    if (calendar_ == nullptr) {
        calendar_ = new TRzCalendar(this);
        calendar_->OnDate = [this](const QDate& d) { calendar_chose(d); };
    }
    calendar_->set_Captions(caption_today_, caption_clear_);
    calendar_->set_ButtonsVisible(show_today_, show_clear_);
    calendar_->set_Date(date_);
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
}

void TRzDateTimeEdit::calendar_chose(const QDate& d)
{
    set_Date(d);
    // Must follow set_Date, because QLineEdit's setText resets the modified flag.
    setModified(true);
}

} // namespace vcl
