#pragma once
// The table a data grid shows: one row per record of the dataset, one
// column per grid column, with the columns' look. Row bookkeeping comes from
// the dataset model it wraps.
#include <QAbstractTableModel>

class TDataSetModel;

namespace vcl {

class TColumn;
class TRzDBGrid;

class TDBGridModel : public QAbstractTableModel {
public:
    explicit TDBGridModel(TRzDBGrid* grid);
    ~TDBGridModel() override;

    TDataSetModel* source() const { return source_; }
    TColumn* column(int index) const;

    // The columns changed: the view starts over.
    void relayout();
    void title_changed(int column);
    void look_changed(int column);
    void indicator_changed(int old_row, int new_row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QVariant title_data(TColumn* column, int role) const;
    QVariant indicator(int row, int role) const;

    TRzDBGrid* grid_;
    TDataSetModel* source_;
};

} // namespace vcl
