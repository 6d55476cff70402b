/*
 * Builds the group box and keeps its colour in the widget's palette, under the Window role.
 */
#include "TRzGroupBox.h"

#include "WidgetLook.h"

namespace vcl {

TRzGroupBox::TRzGroupBox(QWidget* parent) : QGroupBox(parent), TWinControl(this) {}

TRzGroupBox::~TRzGroupBox() = default;

QColor TRzGroupBox::Color() const { return palette_color(this, QPalette::Window); }

void TRzGroupBox::set_Color(const QColor& color) { set_palette_color(this, QPalette::Window, color); }

} // namespace vcl
