#pragma once
// Scaling of a designed form, as the class library's ScaleBy does: the form's
// client size and, for every control inside it, position, size and own font
// are multiplied by m/d with rounding. Controls that take their font from
// their parent follow it. Grids scale as plain controls (their column widths
// stay). Child windows (dialogs, popups) keep their size.
class QWidget;

namespace vcl {

// a * m / d rounded half away from zero, in 64-bit arithmetic.
int MulDiv(int a, int m, int d);

void scale_by(QWidget* form, int m, int d);
// One control alone, as a plain control: position, size and its own font.
void scale_control(QWidget* control, int m, int d);

} // namespace vcl
