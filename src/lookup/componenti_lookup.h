#pragma once
// What the lookup windows and their dialogs share: Esc closing a dialog.
#include <Qt>

namespace vcl {
class TForm;
}

// Esc without modifiers closes `finestra` with cancel; true when it did
// (the key is then consumed).
bool esc_chiude_lookup(vcl::TForm* finestra, int& key, Qt::KeyboardModifiers shift);
