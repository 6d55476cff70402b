#pragma once
// Enter of either keyboard: the main one (Return) and the number pad's.
#include <Qt>

namespace vcl {

constexpr bool tasto_invio(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace vcl
