#pragma once
// The class library's Align of a control inside its parent: top and bottom
// controls take the parent's full width, left and right ones the height that
// is left, a client control fills the rest. The parent re-arranges them when
// it is resized and when an aligned control is shown or hidden.
class QWidget;

namespace vcl {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

TAlign align_of(const QWidget* control);
void set_align(QWidget* control, TAlign align);
// A control arranged before every other of its side (a form's main menu).
void set_align_first(QWidget* control);
void realign(QWidget* parent);

} // namespace vcl
