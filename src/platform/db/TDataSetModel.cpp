/*
 * Serves a dataset's records to Qt views from a row count and a list of visible field indexes,
 * both taken at the last reset. The data source's signals drive it: an open, a close or a change
 * of the record set rebuilds both, while a field or state change only repaints the current row.
 * Reads address a record by number and leave the current record where it is; a write moves the
 * dataset to the edited row first.
 */
#include "TDataSetModel.h"

#include "TDataSet.h"
#include "TDataSource.h"
#include "Variants.h"

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

TDataSetModel::~TDataSetModel() = default;

void TDataSetModel::set_DataSource(TDataSource* source)
{
    // Drops the old source's connections, the lambdas included since they use this model as
    // context; otherwise both sources would drive the model.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &TDataSource::activeChanged, this, &TDataSetModel::reset);
        connect(source_, &TDataSource::dataSetChanged, this, &TDataSetModel::reset);
        connect(source_, &TDataSource::recordChanged, this, &TDataSetModel::record_changed);
        connect(source_, &TDataSource::stateChanged, this, &TDataSetModel::record_changed);
        // RecNo is 1-based with 0 for no record, so record 5 is sent as row 4 and an empty dataset
        // as -1.
        connect(source_, &TDataSource::scrolled, this, [this] {
            const TDataSet* ds = DataSet();
            emit currentRowChanged(ds ? ds->RecNo() - 1 : -1);
        });
        // By the time destroyed is emitted the TDataSource part is already gone, so the pointer
        // must be cleared before reset() asks for the dataset. The model then becomes empty.
        connect(source_, &QObject::destroyed, this, [this] {
            source_ = nullptr;
            reset();
        });
    }
    reset();
}

TDataSet* TDataSetModel::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

void TDataSetModel::columns_from_dataset()
{
    columns_.clear();
    const TDataSet* ds = DataSet();
    if (!ds || !ds->Active())
        return;
    // Hidden fields shift the numbering: with fields 0, 1, 2 and field 1 hidden, columns_ is {0,
    // 2} and column 1 shows field 2. A later change of Visible shows up at the next reset.
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Visible())
            columns_.push_back(i);
}

void TDataSetModel::reset()
{
    beginResetModel();
    columns_from_dataset();
    const TDataSet* ds = DataSet();
    rows_ = ds && ds->Active() ? ds->RecordCount() : 0;
    endResetModel();
}

void TDataSetModel::record_changed()
{
    const TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || ds->RecNo() == 0 || columns_.empty())
        return;
    const int row = ds->RecNo() - 1;
    // rows_ dates from the last reset, so a record past it has no model row to repaint yet.
    if (row < rows_)
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

TField* TDataSetModel::field_of_column(int column) const
{
    const TDataSet* ds = DataSet();
    if (!ds || column < 0 || column >= int(columns_.size()))
        return nullptr;
    return ds->Fields(columns_[size_t(column)]);
}

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TDataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    const TDataSet* ds = DataSet();
    if (!ds || !index.isValid() || index.column() >= int(columns_.size()))
        return QVariant();
    const int field = columns_[size_t(index.column())];
    if (role == Qt::DisplayRole)
        return ds->text_at(index.row(), field);
    if (role == Qt::EditRole) {
        const QVariant v = ds->value_at(index.row(), field);
        // A database Null becomes an invalid QVariant, Qt's own form of no value.
        return vcl::VarIsNull(v) ? QVariant() : v;
    }
    return QVariant();
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const TField* f = field_of_column(section);
    return f ? QVariant(f->DisplayLabel()) : QVariant();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const TField* field = field_of_column(index.column());
    const TDataSet* ds = DataSet();
    if (field && ds && !field->ReadOnly() && !ds->ReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TDataSet* ds = DataSet();
    TField* f = field_of_column(index.column());
    if (role != Qt::EditRole || !ds || !f || !ds->Active())
        return false;
    // A pending edit on another row is posted before the dataset moves. This stands outside the
    // try: if that post raises, the new value has not been applied anywhere.
    ds->CheckBrowseMode();
    ds->set_RecNo(index.row() + 1);
    ds->Edit();
    // A refused value or post is cancelled, so the dataset does not stay in edit state, and the
    // exception goes on to the caller instead of a false result.
    try {
        f->set_Value(value);
        ds->Post();
    } catch (...) {
        ds->Cancel();
        throw;
    }
    return true;
}
