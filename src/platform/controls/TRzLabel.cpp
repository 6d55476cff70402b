/*
 * Paints the label's background from a remembered colour and turns mouse events into the click
 * handlers. Changes of colour or transparency both end in paint_color().
 */
#include "TRzLabel.h"

#include <QMouseEvent>

#include "WidgetLook.h"

namespace vcl {

TRzLabel::TRzLabel(QWidget* parent) : QLabel(parent), color_(palette().color(QPalette::Window)) {}

TRzLabel::~TRzLabel() = default;

void TRzLabel::set_Color(const QColor& color)
{
    color_ = color;
    paint_color();
}

void TRzLabel::set_Transparent(bool transparent)
{
    transparent_ = transparent;
    paint_color();
}

void TRzLabel::paint_color()
{
    if (transparent_) {
        setAutoFillBackground(false);
        // color_ is kept, so switching transparency off later paints the colour set in the
        // meantime.
        return;
    }
    set_palette_color(this, QPalette::Window, color_);
}

QColor TRzLabel::FontColor() const { return palette_color(this, QPalette::WindowText); }

void TRzLabel::set_FontColor(const QColor& color) { set_palette_color(this, QPalette::WindowText, color); }

void TRzLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press released outside the label is no click. An unset handler is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TRzLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

} // namespace vcl
