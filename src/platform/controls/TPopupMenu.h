#pragma once
// A popup menu: its root item's sub-items, popped up at a screen position or
// by a right click on the controls it is attached to.
#include <QObject>
#include <QPoint>

#include "TWinControl.h"

class QMenu;
class QWidget;

namespace vcl {

class TMenuItem;

class TPopupMenu : public QObject {
    Q_OBJECT
public:
    explicit TPopupMenu(QObject* owner = nullptr);
    ~TPopupMenu() override;

    TMenuItem* Items() const { return items_; }
    // Shows the menu at a screen position without waiting for the choice.
    void Popup(int x, int y);
    // The control the menu was last opened on (nullptr by Popup alone).
    QObject* PopupComponent() const { return popup_component_; }
    void set_PopupComponent(QObject* component) { popup_component_ = component; }
    TNotifyEvent OnPopup;

    // A right click on the control opens this menu.
    void attach_to(QWidget* control);
    QMenu* menu() const { return menu_; }

private:
    QMenu* menu_;
    TMenuItem* items_;
    QObject* popup_component_ = nullptr;
};

} // namespace vcl
