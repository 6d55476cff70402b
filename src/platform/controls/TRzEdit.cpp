/*
 * Carries the library's edit properties over to QLineEdit. A text change, typed or set by code,
 * ends in Change(), and the read-only state passes through effective_read_only(), so a subclass
 * can add its own condition.
 */
#include "TRzEdit.h"

#include <algorithm>

namespace vcl {

TRzEdit::TRzEdit(QWidget* parent) : TRzControl<QLineEdit>(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    apply_look();
    fit_height();
}

TRzEdit::~TRzEdit() = default;

void TRzEdit::set_ReadOnly(bool v)
{
    read_only_ = v;
    refresh_read_only();
}

void TRzEdit::refresh_read_only()
{
    setReadOnly(effective_read_only());
    apply_look();
}

void TRzEdit::set_AutoSize(bool v)
{
    auto_size_ = v;
    fit_height();
}

void TRzEdit::fit_height()
{
    if (auto_size_)
        resize(width(), sizeHint().height());
}

void TRzEdit::changeEvent(QEvent* e)
{
    TRzControl<QLineEdit>::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        fit_height();
}

void TRzEdit::set_MaxLength(int v)
{
    max_length_ = v < 0 ? 0 : v;
    // 32767 is QLineEdit's own default limit.
    setMaxLength(max_length_ == 0 ? 32767 : max_length_);
}

// Under a mask text() leaves out the blanks, so displayText() is used to keep every position.
QString TRzEdit::Text() const { return inputMask().isEmpty() ? text() : displayText(); }

void TRzEdit::set_Text(const QString& v)
{
    // The limit holds for typing: a longer text set by code stays whole, and
    // typing cannot make it longer still.
    if (max_length_ > 0)
        setMaxLength(std::max(max_length_, int(v.size())));
    // setText cuts at the limit, hence the raise before it: with MaxLength 5, an 8-character text
    // lifts it to 8.
    setText(v);
}

void TRzEdit::set_PasswordChar(QChar c)
{
    password_char_ = c;
    setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TRzEdit::set_Alignment(int v)
{
    alignment_ = v;
    const Qt::Alignment h = v == taRightJustify ? Qt::AlignRight : v == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

} // namespace vcl
