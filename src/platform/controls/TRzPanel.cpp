/*
 * Draws a framed panel with a centred caption and turns mouse input into the OnClick and
 * OnDblClick events. Caption and border style are kept in fields, while the colour lives in the
 * widget's palette and goes through the WidgetLook helpers. The event handlers run QFrame's own
 * handling first, then add the panel's part.
 */
#include "TRzPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include "WidgetLook.h"

namespace vcl {

TRzPanel::TRzPanel(QWidget* parent) : QFrame(parent), TWinControl(this) { set_BorderOuter(fsRaised); }

TRzPanel::~TRzPanel() = default;

void TRzPanel::set_Caption(const QString& caption)
{
    caption_ = caption;
    update();
}

QColor TRzPanel::Color() const { return palette_color(this, QPalette::Window); }

void TRzPanel::set_Color(const QColor& color) { set_palette_color(this, QPalette::Window, color); }

void TRzPanel::set_BorderOuter(TFrameStyleEx style)
{
    border_outer_ = style;
    switch (style) {
    case fsNone: setFrameStyle(QFrame::NoFrame); break;
    case fsFlat:
    case fsFlatBold:
    case fsFlatRounded: setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case fsLowered:
    case fsButtonDown:
    case fsStatus:
    case fsGroove: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    // fsRaised, fsBump, fsButtonUp and fsPopup all end up here with the same frame.
    default: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
}

void TRzPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

void TRzPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // Letting go outside the panel cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        fire(OnClick);
}

void TRzPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    fire(OnDblClick);
}

} // namespace vcl
