#include "TDBGridModel.h"

#include <QBrush>

#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TDataSetModel.h"
#include "TRzDBGrid.h"

namespace vcl {

TDBGridModel::TDBGridModel(TRzDBGrid* grid) : QAbstractTableModel(grid), grid_(grid), source_(new TDataSetModel(this))
{
    connect(source_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (columnCount() > 0)
                    emit dataChanged(index(from.row(), 0), index(to.row(), columnCount() - 1));
            });
}

TDBGridModel::~TDBGridModel() = default;

TColumn* TDBGridModel::column(int index) const
{
    const TDBGridColumns* columns = grid_->Columns();
    return index >= 0 && index < columns->Count() ? columns->Items(index) : nullptr;
}

void TDBGridModel::relayout()
{
    beginResetModel();
    endResetModel();
}

void TDBGridModel::title_changed(int column) { emit headerDataChanged(Qt::Horizontal, column, column); }

void TDBGridModel::look_changed(int column)
{
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void TDBGridModel::indicator_changed(int old_row, int new_row)
{
    for (int row : {old_row, new_row})
        if (row >= 0 && row < rowCount())
            emit headerDataChanged(Qt::Vertical, row, row);
}

int TDBGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_->rowCount(); }

int TDBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->Columns()->Count();
}

QVariant TDBGridModel::data(const QModelIndex& index, int role) const
{
    TColumn* c = column(index.column());
    if (!c || !index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return grid_->DisplayText(index.row(), c);
    case Qt::EditRole:
        return grid_->CellValue(index.row(), c);
    case Qt::FontRole:
        return c->Font();
    case Qt::TextAlignmentRole:
        return int(c->Alignment());
    case Qt::BackgroundRole:
        return QBrush(c->Color());
    default:
        return QVariant();
    }
}

QVariant TDBGridModel::title_data(TColumn* c, int role) const
{
    const TColumnTitle* t = c->Title();
    switch (role) {
    case Qt::DisplayRole:
        return t->Caption();
    case Qt::FontRole:
        return t->Font();
    case Qt::TextAlignmentRole:
        return int(t->Alignment());
    case Qt::BackgroundRole:
        return t->Color().isValid() ? QVariant(QBrush(t->Color())) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TDBGridModel::indicator(int row, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    const TDataSet* ds = source_->DataSet();
    if (!ds || ds->RecNo() - 1 != row)
        return QString();
    switch (ds->State()) {
    case dsEdit:
        return QStringLiteral("I");
    case dsInsert:
        return QStringLiteral("*");
    default:
        return QStringLiteral("\u25B6");
    }
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return indicator(section, role);
    TColumn* c = column(section);
    return c ? title_data(c, role) : QVariant();
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (grid_->CanEditColumn(column(index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TColumn* c = column(index.column());
    if (role != Qt::EditRole || !grid_->CanEditColumn(c))
        return false;
    grid_->WriteCell(index.row(), c, value);
    return true;
}

} // namespace vcl
