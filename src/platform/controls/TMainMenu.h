#pragma once
// The main menu of a form: a menu bar at the top of the form holding the
// root item's sub-items. A form with a layout gets it as the layout's menu
// bar; a form without one gets it aligned to the top, before every other
// top-aligned control.
#include <QObject>

class QMenuBar;
class QWidget;

namespace vcl {

class TMenuItem;

class TMainMenu : public QObject {
    Q_OBJECT
public:
    explicit TMainMenu(QWidget* form);
    ~TMainMenu() override;

    TMenuItem* Items() const { return items_; }
    QMenuBar* menu_bar() const { return bar_; }

private:
    QMenuBar* bar_;
    TMenuItem* items_;
};

} // namespace vcl
