/*
 * Paints the frames of edits and combo boxes through a proxy style. Each drawing call looks for a
 * TControlLook on the widget and asks it for the frame colour at that moment; a widget without one
 * goes to the base style. The style stores no colours, so one instance serves the whole
 * application once install_look_style has set it.
 */
#include "LookStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include "TControlLook.h"

namespace vcl {
namespace {

// A cross cast from QWidget to an unrelated base class; it gives null for a null widget and for
// one that carries no look.
const TControlLook* look_of(const QWidget* w) { return dynamic_cast<const TControlLook*>(w); }

void draw_frame(QPainter* p, const QRect& r, const QColor& color)
{
    p->save();
    p->setPen(QPen(color, 1));
    p->setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel past the rectangle's size, so a 100 by 20 control is given
    // 99 by 19 to keep the frame inside it.
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

class TLookStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* p,
                       const QWidget* w) const override
    {
        const TControlLook* look = look_of(w);
        const QColor frame = look ? look->painted_frame() : QColor();
        if (!frame.isValid()) {
            QProxyStyle::drawPrimitive(element, option, p, w);
            return;
        }
        switch (element) {
        // This element stands for background and frame together, so the fill has to be done here
        // as well; the frame elements below draw the line alone.
        case PE_PanelLineEdit:
            p->fillRect(option->rect, option->palette.brush(QPalette::Base));
            draw_frame(p, option->rect, frame);
            return;
        case PE_FrameLineEdit:
        case PE_Frame: draw_frame(p, option->rect, frame); return;
        default: QProxyStyle::drawPrimitive(element, option, p, w);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* p,
                            const QWidget* w) const override
    {
        const TControlLook* look = look_of(w);
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || !look || !combo) {
            QProxyStyle::drawComplexControl(control, option, p, w);
            return;
        }
        const QColor frame = look->painted_frame();
        // An editable combo keeps its native drawing, and its own frame, if any, goes over it at
        // the end.
        if (combo->editable) {
            QProxyStyle::drawComplexControl(control, option, p, w);
        } else {
            // The class library fills a drop-down list with the control's colour.
            p->fillRect(option->rect, option->palette.brush(QPalette::Base));
            // The copy keeps the state and palette but narrows the rectangle to the arrow's part
            // of the combo.
            QStyleOption arrow(*option);
            arrow.rect = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, w);
            drawPrimitive(PE_IndicatorArrowDown, &arrow, p, w);
            // The native frame was not drawn in this branch, so a combo that wants one without
            // having its own gets a plain line.
            if (!frame.isValid() && combo->frame)
                draw_frame(p, option->rect, option->palette.color(QPalette::Mid));
        }
        if (frame.isValid())
            draw_frame(p, option->rect, frame);
    }
};

} // namespace

void install_look_style()
{
    // Made anew when another style took its place (and deleted it).
    static QPointer<QStyle> installed;
    // Before a QApplication exists nothing is installed and nothing remembered, so a later call
    // tries again.
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    installed = new TLookStyle;
    // The application takes ownership of the style, which is why only a QPointer is kept here.
    QApplication::setStyle(installed);
}

} // namespace vcl
