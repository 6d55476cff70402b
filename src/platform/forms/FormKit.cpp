#include "FormKit.h"

#include <QApplication>
#include <QPointer>

namespace vcl {

namespace {
QPointer<QWidget>& main_form_slot()
{
    static QPointer<QWidget> slot;
    return slot;
}
} // namespace

QWidget* main_form() { return main_form_slot().data(); }

void set_main_form(QWidget* form) { main_form_slot() = form; }

QWidget* modal_owner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // A hidden window would carry a dialog nobody sees.
    QWidget* main = main_form();
    return main && main->isVisible() ? main : nullptr;
}

} // namespace vcl
