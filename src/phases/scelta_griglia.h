#pragma once
// What the phases' pickers share: the keys (Enter of either keyboard
// chooses, Esc leaves) and the "conferma" and "esci" buttons under the grid.
#include <QtGlobal>
#include <functional>

class QWidget;
namespace vcl {
class TForm;
class TRzBitBtn;
} // namespace vcl

// True when `key` was Enter or Esc without modifiers and its step ran;
// `key` is then 0.
bool tasto_scelta(int& key, Qt::KeyboardModifiers shift, const std::function<void()>& scegli,
                  const std::function<void()>& esci);

// The two buttons at height `y` of `form`, each running its step.
void bottoni_scelta(vcl::TForm* form, int y, vcl::TRzBitBtn*& conferma, vcl::TRzBitBtn*& esci,
                    const std::function<void()>& scegli, const std::function<void()>& lascia);

// The picker closed with its modal result.
void chiudi_scelta(vcl::TForm* form, bool scelto);
