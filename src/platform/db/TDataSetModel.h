#pragma once
// Any dataset as a Qt table model for grids and report pipelines: rows are
// the records in the dataset's order, columns its visible fields. Display
// role: the field's text; edit role: its value. setData edits the record
// and posts it at once. The model follows the dataset through a data source.
#include <QAbstractTableModel>
#include <vector>

class TDataSet;
class TDataSource;
class TField;

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr);
    ~TDataSetModel() override;

    void set_DataSource(TDataSource* source);
    TDataSource* DataSource() const { return source_; }
    TDataSet* DataSet() const;
    TField* field_of_column(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The dataset's current record moved (0-based row, -1 when none).
    void currentRowChanged(int row);

private:
    void reset();
    void record_changed();
    void columns_from_dataset();

    TDataSource* source_ = nullptr;
    std::vector<int> columns_; // field index of each column
    int rows_ = 0;
};
