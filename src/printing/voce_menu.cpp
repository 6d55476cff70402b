/*
 * Creates the entry with the menu as its owner, wraps the action in a handler that ignores the
 * sender, and appends it.
 */
#include "voce_menu.h"

#include "TMenuItem.h"
#include "TPopupMenu.h"

vcl::TMenuItem* voce_menu(vcl::TPopupMenu* menu, const char* nome, const QString& testo, std::function<void()> azione)
{
    auto* v = new vcl::TMenuItem(menu);
    v->setObjectName(QLatin1String(nome));
    v->set_Caption(testo);
    v->OnClick = [azione = std::move(azione)](QObject*) { azione(); };
    menu->Items()->Add(v);
    return v;
}
