/*
 * Draws a line or box in two tones taken from the palette's dark and light colours. The setters
 * store the shape or style and ask for a repaint; paintEvent does all the drawing and does not
 * call QFrame's, so the base class's frame settings have no effect on screen.
 */
#include "TBevel.h"

#include <QPainter>

namespace vcl {

TBevel::TBevel(QWidget* parent) : QFrame(parent)
{
    // Clicks go to whatever lies beneath, so a box may be laid over other controls without
    // blocking them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

TBevel::~TBevel() = default;

void TBevel::set_Shape(TBevelShape shape)
{
    shape_ = shape;
    update();
}

void TBevel::set_Style(TBevelStyle style)
{
    style_ = style;
    update();
}

void TBevel::paintEvent(QPaintEvent*)
{
    if (shape_ == bsSpacer)
        return;
    QPainter p(this);
    const QColor ombra = palette().color(QPalette::Dark);
    const QColor luce = palette().color(QPalette::Light);
    // The first line of a lowered bevel is the shadow, of a raised one the light.
    const QColor prima = style_ == bsLowered ? ombra : luce;
    const QColor seconda = style_ == bsLowered ? luce : ombra;
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const auto linea = [&p](const QColor& c, QPoint a, QPoint b) {
        p.setPen(c);
        p.drawLine(a, b);
    };
    // A line shape is two adjacent one-pixel strokes: a lowered bsTopLine has dark in row 0 and
    // light in row 1.
    const QPoint giu(0, 1), destra(1, 0);
    switch (shape_) {
    case bsTopLine:
        linea(prima, r.topLeft(), r.topRight());
        linea(seconda, r.topLeft() + giu, r.topRight() + giu);
        break;
    // The offset is subtracted here so that the first colour stays the upper stroke, as in
    // bsTopLine.
    case bsBottomLine:
        linea(prima, r.bottomLeft() - giu, r.bottomRight() - giu);
        linea(seconda, r.bottomLeft(), r.bottomRight());
        break;
    case bsLeftLine:
        linea(prima, r.topLeft(), r.bottomLeft());
        linea(seconda, r.topLeft() + destra, r.bottomLeft() + destra);
        break;
    case bsRightLine:
        linea(prima, r.topRight() - destra, r.bottomRight() - destra);
        linea(seconda, r.topRight(), r.bottomRight());
        break;
    case bsBox:
    case bsFrame:
        // Both box shapes are drawn alike. The strokes in the second colour come last and so take
        // the top right and bottom left corners they share with the first.
        linea(prima, r.topLeft(), r.topRight());
        linea(prima, r.topLeft(), r.bottomLeft());
        linea(seconda, r.bottomLeft(), r.bottomRight());
        linea(seconda, r.topRight(), r.bottomRight());
        break;
    case bsSpacer: break;
    }
}

} // namespace vcl
