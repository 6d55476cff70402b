#pragma once
// A named entry of a window's pop-up menu that runs `azione`.
#include <QString>
#include <functional>

namespace vcl {
class TMenuItem;
class TPopupMenu;
} // namespace vcl

vcl::TMenuItem* voce_menu(vcl::TPopupMenu* menu, const char* nome, const QString& testo, std::function<void()> azione);
