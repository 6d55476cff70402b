#include "TControlLook.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "LookStyle.h"
#include "WidgetLook.h"

namespace vcl {

QColor clWindow() { return QColor(255, 255, 255); }
QColor clBtnFace() { return QColor(240, 240, 240); }
QColor clBtnShadow() { return QColor(160, 160, 160); }
QColor clInfoBk() { return QColor(255, 255, 225); }

TControlLook::TControlLook(QWidget* self)
    : widget_(self), color_(clWindow()), read_only_color_(clInfoBk()), disabled_color_(clBtnFace()),
      focus_color_(clWindow()), frame_hot_color_(clBtnShadow()), frame_color_(clBtnShadow())
{
    install_look_style();
}

TControlLook::~TControlLook() = default;

void TControlLook::set_Color(const QColor& c)
{
    if (focus_color_ == color_)
        focus_color_ = c;
    assign(color_, c);
}

QColor TControlLook::painted_background() const
{
    if (!widget_->isEnabled())
        return disabled_color_;
    const bool read_only = look_read_only();
    if (widget_->hasFocus())
        return read_only && read_only_color_on_focus_ ? read_only_color_ : focus_color_;
    return read_only ? read_only_color_ : color_;
}

QColor TControlLook::painted_frame() const
{
    if (!frame_visible_)
        return QColor();
    const bool hot = frame_hot_track_ && widget_->isEnabled() && (widget_->hasFocus() || hovered_);
    return hot ? frame_hot_color_ : frame_color_;
}

void TControlLook::set_StyleElements(int v)
{
    if (v == style_elements_)
        return;
    style_elements_ = v;
    widget_->setProperty("sfondo_proprio", (v & seClient) == 0);
    widget_->setProperty("testo_proprio", (v & seFont) == 0);
    // A style sheet chooses its rules when it polishes a widget; the style
    // elements are set once per screen, never on a focus move.
    if (widget_->testAttribute(Qt::WA_StyleSheet) && widget_->testAttribute(Qt::WA_WState_Polished)) {
        widget_->style()->unpolish(widget_);
        widget_->style()->polish(widget_);
        apply_look();
        widget_->update();
    }
}

void TControlLook::paint_own_background(const QRect& area) const
{
    if ((style_elements_ & seClient) || !widget_->testAttribute(Qt::WA_StyleSheet))
        return;
    // A scroll area (memo, list) paints its text on the viewport.
    const auto* area_widget = qobject_cast<const QAbstractScrollArea*>(widget_);
    QPainter p(area_widget ? area_widget->viewport() : widget_);
    p.fillRect(area, painted_background());
}

void TControlLook::set_hovered(bool hovered)
{
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    apply_look();
}

void TControlLook::apply_look()
{
    const QColor background = painted_background();
    if (palette_color(widget_, QPalette::Base) != background)
        set_palette_color(widget_, QPalette::Base, background);
    const QColor frame = painted_frame();
    if (frame != shown_frame_) {
        shown_frame_ = frame;
        widget_->update();
    }
}

} // namespace vcl
