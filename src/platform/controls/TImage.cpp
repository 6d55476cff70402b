/*
 * Draws a TPicture in a label. A picture change, a flag setter and, when scaling is on, a resize
 * all lead to show_picture, which starts again from the unscaled original, so repeated resizing
 * costs no sharpness.
 */
#include "TImage.h"

#include <QMouseEvent>

namespace vcl {

TImage::TImage(QWidget* parent) : QLabel(parent)
{
    picture_.owner_changed = [this] { show_picture(); };
    show_picture();
}

TImage::~TImage() { picture_.owner_changed = nullptr; }

void TImage::set_Stretch(bool on)
{
    stretch_ = on;
    show_picture();
}

void TImage::set_Proportional(bool on)
{
    proportional_ = on;
    show_picture();
}

void TImage::set_Center(bool on)
{
    center_ = on;
    show_picture();
}

void TImage::show_picture()
{
    setAlignment(center_ ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    QPixmap p = picture_.Graphic();
    // Stretch scales up and down, Proportional alone only shrinks: 200x100 in a 100x100 control
    // becomes 100x50, while 50x50 stays as it is.
    if (!p.isNull() && (stretch_ || (proportional_ && (p.width() > width() || p.height() > height()))))
        p = p.scaled(size(), proportional_ ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setPixmap(p);
}

void TImage::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (stretch_ || proportional_)
        show_picture();
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the control is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

} // namespace vcl
