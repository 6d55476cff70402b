/*
 * Draws a table view's cells by asking the view which row, colour and column kind belong to an
 * index. initStyleOption changes the style the base class draws with; paint adds the button for
 * memo columns.
 */
#include "GridCellDelegate.h"

#include <QApplication>
#include <QPainter>

#include "TDBTableView.h"

namespace vcl {

GridCellDelegate::GridCellDelegate(TDBTableView* view) : QStyledItemDelegate(view), view_(view) {}

QRect GridCellDelegate::memo_button(const QRect& cell)
{
    // As wide as the cell is high, but at least 16 and no wider than the cell: 100 by 20 gives 20,
    // 10 by 20 gives 10.
    const int w = qMin(cell.width(), qMax(16, cell.height()));
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int row = view_->row_of_table_row(index.row());
    // A table row with no view row behind it keeps the base style, since the colour is asked by
    // view row.
    if (row < 0)
        return;
    if (const QColor c = view_->cell_colour(row, index.column()); c.isValid())
        option->backgroundBrush = c;
    if (view_->column_kind_of(index.column()) == TDBTableView::column_kind::link) {
        option->font.setUnderline(true);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
    }
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (view_->row_of_table_row(index.row()) < 0 ||
        view_->column_kind_of(index.column()) != TDBTableView::column_kind::memo) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect button = memo_button(option.rect);
    QStyleOptionViewItem text = option;
    // The text ends one pixel left of the button, so long texts are cut there and not painted
    // under it.
    text.rect.setRight(button.left() - 1);
    QStyledItemDelegate::paint(painter, text, index);
    QStyleOptionButton b;
    b.rect = button;
    b.text = QStringLiteral("...");
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* w = option.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, painter, w);
}

} // namespace vcl
