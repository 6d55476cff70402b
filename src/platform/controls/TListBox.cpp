/*
 * Shows the lines of a TStrings as rows and lets a row be dragged onto a list box of the same
 * window. A change to the lines runs rebuild through the owner_changed hook, so rows are edited
 * through Items, not directly. The mouse handlers share drag_pending_, dragging_ and drag_start_:
 * a press arms the drag, a long enough move starts it, and the release ends it in drop, which asks
 * the target's handlers.
 */
#include "TListBox.h"

#include <QApplication>
#include <algorithm>
#include <QMouseEvent>

namespace vcl {

TListBox::TListBox(QWidget* parent) : TRzControl<QListWidget>(parent)
{
    items_.owner_changed = [this] { rebuild(); };
}

TListBox::~TListBox() { items_.owner_changed = nullptr; }

void TListBox::rebuild()
{
    // Read before clear, which resets the current row. The choice is kept by number, not text: row
    // 4 becomes -1 when only 3 lines remain.
    const int index = currentRow();
    clear();
    addItems(items_.Lines());
    setCurrentRow(index < count() ? index : -1);
    rows_rebuilt();
}

void TListBox::set_MultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void TListBox::set_Selected(int index, bool selected)
{
    if (QListWidgetItem* it = item(index))
        it->setSelected(selected);
}

int TListBox::ItemAtPos(const QPoint& pos, bool existing) const
{
    const QModelIndex index = indexAt(pos);
    if (index.isValid())
        return index.row();
    return existing ? -1 : count();
}

int TListBox::ItemHeight() const
{
    // The first row stands for all; the result is at least 1, so callers can divide by it.
    if (count() > 0)
        return std::max(1, visualItemRect(item(0)).height());
    return std::max(1, fontMetrics().height());
}

void TListBox::mousePressEvent(QMouseEvent* e)
{
    TRzControl<QListWidget>::mousePressEvent(e);
    drag_pending_ = drag_mode_ == dmAutomatic && e->button() == Qt::LeftButton &&
        indexAt(e->position().toPoint()).isValid();
    dragging_ = false;
    drag_start_ = e->position().toPoint();
}

void TListBox::mouseMoveEvent(QMouseEvent* e)
{
    // Both axes add up: with a start distance of 10, a move by (6, 4) begins the drag.
    if (drag_pending_ && (e->buttons() & Qt::LeftButton) &&
        (e->position().toPoint() - drag_start_).manhattanLength() >= QApplication::startDragDistance())
        dragging_ = true;
    // While a line is dragged the selection stays on it.
    if (!dragging_)
        TRzControl<QListWidget>::mouseMoveEvent(e);
}

void TListBox::mouseReleaseEvent(QMouseEvent* e)
{
    const bool dropped = dragging_ && e->button() == Qt::LeftButton;
    // Cleared before drop, so the handlers run with the drag already over.
    drag_pending_ = dragging_ = false;
    if (dropped) {
        e->accept();
        drop(viewport()->mapToGlobal(e->position().toPoint()));
        return;
    }
    TRzControl<QListWidget>::mouseReleaseEvent(e);
}

TListBox* TListBox::list_box_at(const QPoint& global, QPoint& local) const
{
    for (TListBox* l : window()->findChildren<TListBox*>()) {
        if (!l->isVisible())
            continue;
        const QPoint p = l->viewport()->mapFromGlobal(global);
        if (l->viewport()->rect().contains(p)) {
            local = p;
            return l;
        }
    }
    return nullptr;
}

void TListBox::drop(const QPoint& global)
{
    QPoint local;
    TListBox* target = list_box_at(global, local);
    // Both handlers are needed; accept starts false, so an OnDragOver that leaves it alone
    // refuses.
    if (!target || !target->OnDragOver || !target->OnDragDrop)
        return;
    bool accept = false;
    target->OnDragOver(target, this, local.x(), local.y(), accept);
    if (accept)
        target->OnDragDrop(target, this, local.x(), local.y());
}

} // namespace vcl
