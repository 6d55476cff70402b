/*
 * Builds a tree of menu entries, each backed by a QAction that holds its visible, enabled, checked
 * and hint state. Insert links a sub-item into items_ and places its action in the container: the
 * widget given by set_container, or else a submenu made with the first sub-item. A click on the
 * action reaches OnClick through Click. Deleting an item unlinks it from its parent, which Delete
 * and Clear rely on.
 */
#include "TMenuItem.h"

#include <QAction>
#include <QMenu>

#include "Exception.h"

namespace vcl {

TMenuItem::TMenuItem(QObject* owner) : QObject(owner), action_(new QAction(this))
{
    connect(action_, &QAction::triggered, this, [this] { Click(); });
}

TMenuItem::~TMenuItem()
{
    if (parent_item_)
        parent_item_->Remove(this);
    // Sub-items owned by this object are deleted later, by QObject's destructor; without this they
    // would call Remove on a destroyed list.
    for (TMenuItem* item : items_)
        item->parent_item_ = nullptr;
}

void TMenuItem::set_Caption(const QString& caption)
{
    caption_ = caption;
    action_->setSeparator(IsLine());
    action_->setText(caption);
}

bool TMenuItem::Visible() const { return action_->isVisible(); }

void TMenuItem::set_Visible(bool visible) { action_->setVisible(visible); }

bool TMenuItem::Enabled() const { return action_->isEnabled(); }

void TMenuItem::set_Enabled(bool enabled) { action_->setEnabled(enabled); }

bool TMenuItem::Checked() const { return action_->isChecked(); }

void TMenuItem::set_Checked(bool checked)
{
    // QAction ignores setChecked while it is not checkable, so this comes first; once checkable,
    // it stays so.
    action_->setCheckable(checked || action_->isCheckable());
    action_->setChecked(checked);
}

QString TMenuItem::Hint() const { return action_->statusTip(); }

void TMenuItem::set_Hint(const QString& hint)
{
    action_->setStatusTip(hint);
    action_->setToolTip(hint);
}

TMenuItem* TMenuItem::Items(int i) const
{
    if (i < 0 || i >= Count())
        throw Exception(QStringLiteral("Menu index out of range"));
    return items_[size_t(i)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item || item == this)
        return;
    if (item->parent_item_)
        throw Exception(QStringLiteral("Menu inserted twice"));
    // Clamped: index 10 in a menu of 3 appends.
    index = qBound(0, index, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_item_ = this;
    // Owned by whoever created it; without an owner the menu keeps it.
    if (!item->parent())
        item->setParent(this);
    place(item, index);
}

void TMenuItem::place(TMenuItem* item, int index)
{
    QWidget* menu = ensure_container();
    // The item is already in items_, so its successor sits at index + 1; nullptr appends the
    // action.
    QAction* before = index + 1 < Count() ? items_[size_t(index) + 1]->action() : nullptr;
    menu->insertAction(before, item->action());
}

QWidget* TMenuItem::ensure_container()
{
    if (container_)
        return container_;
    if (!submenu_) {
        submenu_ = std::make_unique<QMenu>();
        action_->setMenu(submenu_.get());
    }
    return submenu_.get();
}

QWidget* TMenuItem::container() const { return container_ ? container_ : submenu_.get(); }

void TMenuItem::set_container(QWidget* widget)
{
    container_ = widget;
    for (TMenuItem* item : items_)
        widget->addAction(item->action());
}

void TMenuItem::Remove(TMenuItem* item)
{
    const int i = IndexOf(item);
    if (i < 0)
        return;
    // Only unlinks: the QObject parent stays, so an item this menu adopted is still freed with it.
    items_.erase(items_.begin() + i);
    item->parent_item_ = nullptr;
    if (QWidget* menu = container())
        menu->removeAction(item->action());
}

void TMenuItem::Delete(int index) { delete Items(index); }

void TMenuItem::Clear()
{
    // Each destructor removes its item from items_, which ends the loop.
    while (!items_.empty())
        delete items_.back();
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == item)
            return int(i);
    return -1;
}

TMenuItem* TMenuItem::Find(const QString& caption) const
{
    // "&File" is found by "file"; deeper levels are not searched.
    const QString wanted = QString(caption).remove(QLatin1Char('&'));
    for (TMenuItem* item : items_)
        if (QString(item->caption_).remove(QLatin1Char('&')).compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

} // namespace vcl
