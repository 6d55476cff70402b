/*
 * Holds the text with Qt's plain line feeds inside and converts line ends on the way in and out.
 */
#include "TRzMemo.h"

namespace vcl {

TRzMemo::TRzMemo(QWidget* parent) : TRzControl<QPlainTextEdit>(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Change(); });
    apply_look();
}

TRzMemo::~TRzMemo() = default;

void TRzMemo::set_ReadOnly(bool v)
{
    read_only_ = v;
    refresh_read_only();
}

void TRzMemo::refresh_read_only()
{
    setReadOnly(effective_read_only());
    apply_look();
}

QString TRzMemo::Text() const { return toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

void TRzMemo::set_Text(const QString& v)
{
    QString plain = v;
    // CR LF goes first; otherwise "a\r\nb" would get two breaks.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Setting an equal text would reset the cursor and undo history.
    if (plain != toPlainText())
        setPlainText(plain);
}

QStringList TRzMemo::Lines() const { return toPlainText().split(u'\n'); }

} // namespace vcl
