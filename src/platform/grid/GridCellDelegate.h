#pragma once
// The delegate of a table view's cells: the background the view's paint
// hook gives, links drawn as links, and the button a memo cell always shows.
// The one place a cell's colour is asked; the model never is.
#include <QStyledItemDelegate>

namespace vcl {

class TDBTableView;

class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(TDBTableView* view);

    // The memo button inside a cell's rectangle.
    static QRect memo_button(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TDBTableView* view_;
};

} // namespace vcl
