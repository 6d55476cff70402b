/*
 * Applies a stored look in two ways: handed to a column as background and font, or painted
 * straight onto one cell.
 */
#include "TcxStyle.h"

#include <QPainter>
#include <QRect>

#include "TColumn.h"

namespace vcl {

TcxStyle::TcxStyle(QObject* owner, const QString& name, const QColor& color, const QColor& text_color,
                   const QFont& font)
    : QObject(owner), color_(color), text_color_(text_color), font_(font)
{
    setObjectName(name);
}

void TcxStyle::apply_to(TColumn* column) const
{
    column->set_Color(color_);
    column->set_Font(font_);
}

void TcxStyle::draw(QPainter& canvas, const QRect& rect, const QString& text, Qt::Alignment alignment) const
{
    canvas.save();
    canvas.fillRect(rect, color_);
    canvas.setFont(font_);
    canvas.setPen(text_color_);
    // The inset of 2 on both sides leaves 96 of a 100 wide cell for the text.
    canvas.drawText(rect.adjusted(2, 0, -2, 0), int(alignment | Qt::AlignVCenter), text);
    canvas.restore();
}

} // namespace vcl
