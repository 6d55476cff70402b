/*
 * Reads and writes a widget's colour through its palette and its tab stop through its focus
 * policy, so neither needs a field of its own.
 */
#include "WidgetLook.h"

#include <QWidget>

namespace vcl {

QColor palette_color(const QWidget* widget, QPalette::ColorRole role) { return widget->palette().color(role); }

void set_palette_color(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette p = widget->palette();
    // All three groups are set, so the colour stays when the window is inactive or the widget
    // disabled.
    p.setColor(QPalette::Active, role, color);
    p.setColor(QPalette::Inactive, role, color);
    p.setColor(QPalette::Disabled, role, color);
    widget->setPalette(p);
    if (role == QPalette::Window)
        widget->setAutoFillBackground(true);
}

bool tab_stop(const QWidget* widget) { return (widget->focusPolicy() & Qt::TabFocus) != 0; }

void set_tab_stop(QWidget* widget, bool on)
{
    // A widget that takes no focus must not become clickable into focus by switching its tab stop
    // off.
    if (widget->focusPolicy() == Qt::NoFocus && !on)
        return;
    widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace vcl
