/*
 * Builds a flat, report-style list on QTreeWidget, where each row is a top-level item and column 0
 * holds its caption.
 */
#include "TRzListView.h"

#include <QHeaderView>

namespace vcl {

TRzListView::TRzListView(QWidget* parent) : TRzControl<QTreeWidget>(parent)
{
    setRootIsDecorated(false);
    // A new QTreeWidget already has one column; without this the first AddColumn would land in
    // column 1.
    setColumnCount(0);
}

TRzListView::~TRzListView() = default;

void TRzListView::AddColumn(const QString& caption, int width)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    setColumnWidth(column, width);
}

TListItem* TRzListView::AddItem(const QString& caption, const QStringList& sub_items)
{
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, caption);
    // Sub-item 0 goes to column 1, next to the caption.
    for (int i = 0; i < sub_items.size(); ++i)
        item->setText(i + 1, sub_items.at(i));
    return item;
}

int TRzListView::ItemIndex() const
{
    const QTreeWidgetItem* item = currentItem();
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

// A negative index, or one past the end, leaves no current item.
void TRzListView::set_ItemIndex(int index) { setCurrentItem(index >= 0 ? topLevelItem(index) : nullptr); }

} // namespace vcl
