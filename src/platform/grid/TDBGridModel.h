#pragma once
// The table a data grid shows: one row per record of the dataset, one column
// per grid column, each column mapped to its field by name. Rows, resets and
// record changes come from the dataset model it stands over. The cell rules
// live here: the text a cell shows, the value it edits, whether it may be
// edited and what writing it does, and the colours a cell's rule gives it
// (background and text roles). The rest of a cell's look is the delegate's;
// this model knows nothing of the view that shows it.
#include <QAbstractTableModel>
#include <QColor>
#include <functional>

#include "TColumn.h"

class TDataSet;
class TDataSetModel;

namespace vcl {

class TDBGridColumns;

// The colours a rule gives a data cell; an invalid one keeps the column's.
struct TCellColors {
    QColor background;
    QColor foreground;
};

class TDBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TDBGridModel(TDBGridColumns* columns, QObject* parent);
    ~TDBGridModel() override;

    TDataSetModel* source() const { return source_; }
    TDBGridColumns* columns() const { return columns_; }
    TColumn* column(int index) const;
    // The open dataset; nullptr while it is closed.
    TDataSet* dataset() const;

    // The grid allows editing (its options and its own read-only flag).
    void set_editing(bool on) { editing_ = on; }
    bool editing() const { return editing_; }

    // The colour rule, by record position (0-based) and column; the roles
    // Qt::BackgroundRole and Qt::ForegroundRole answer what it gives.
    using CellColorsRule = std::function<TCellColors(int row, int column)>;
    void set_cell_colors(CellColorsRule rule) { cell_colors_ = std::move(rule); }

    // The cell rules, by record position (0-based) and column.
    QVariant cell_value(int row, const TColumn* column) const;
    QString cell_text(int row, const TColumn* column) const;
    // The field's text; memos and blobs show "(MEMO)" / "(BLOB)" ("(memo)" /
    // "(blob)" when empty), as the class library does.
    QString display_text(int row, const TColumn* column) const;
    bool can_edit(const TColumn* column) const;
    // Moves to the record, puts the dataset into edit and sets the field.
    void write_cell(int row, const TColumn* column, const QVariant& value);

    // The columns changed (from the collection).
    void column_changed(TColumn* column, TColumn::Change what);
    void indicator_changed(int old_row, int new_row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QVariant title_data(const TColumn* column, int role) const;
    QVariant indicator(int row, int role) const;

    TDBGridColumns* columns_;
    TDataSetModel* source_;
    bool editing_ = true;
    CellColorsRule cell_colors_;
};

} // namespace vcl
