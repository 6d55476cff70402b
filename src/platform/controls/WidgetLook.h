#pragma once
// Look steps the plain controls share: a colour kept in one palette role and
// the tab stop as a focus policy.
#include <QColor>
#include <QPalette>

class QWidget;

namespace vcl {

QColor palette_color(const QWidget* widget, QPalette::ColorRole role);
// Sets the role in the widget's own palette; a Window colour also fills the
// background, as the class library paints a control's colour.
void set_palette_color(QWidget* widget, QPalette::ColorRole role, const QColor& color);

// TabStop false keeps the control out of the Tab chain but lets a click focus it.
bool tab_stop(const QWidget* widget);
void set_tab_stop(QWidget* widget, bool on);

} // namespace vcl
