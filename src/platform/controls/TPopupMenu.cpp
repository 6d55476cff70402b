/*
 * Opens a QMenu filled by the root item's sub-items. A context menu request on an attached control
 * records that control, then goes through Popup, which runs OnPopup before showing, so the handler
 * can still change the entries.
 */
#include "TPopupMenu.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "TMenuItem.h"

namespace vcl {

TPopupMenu::TPopupMenu(QObject* owner) : QObject(owner), menu_(new QMenu()), items_(new TMenuItem(this))
{
    items_->set_container(menu_);
}

TPopupMenu::~TPopupMenu()
{
    delete items_;
    delete menu_;
}

void TPopupMenu::Popup(int x, int y)
{
    if (OnPopup)
        OnPopup(this);
    menu_->popup(QPoint(x, y));
}

void TPopupMenu::attach_to(QWidget* control)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drops earlier connections to this signal, so only the last attached menu opens.
    disconnect(control, &QWidget::customContextMenuRequested, nullptr, nullptr);
    QPointer<QWidget> target(control);
    connect(control, &QWidget::customContextMenuRequested, this, [this, target](const QPoint& pos) {
        if (!target)
            return;
        popup_component_ = target;
        const QPoint global = target->mapToGlobal(pos);
        Popup(global.x(), global.y());
    });
}

} // namespace vcl
