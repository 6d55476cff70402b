/*
 * Presents the records of a dataset as a Qt table whose columns are those of a TDBGridColumns.
 * Rows and change signals come from an inner TDataSetModel, while values are looked up through
 * each column's field. data() and setData() hand their work to the cell rules, which can also be
 * called directly. The collection must outlive this model, since both the destructor and the
 * lookups use it.
 */
#include "TDBGridModel.h"

#include <QBrush>

#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TDataSetModel.h"
#include "TField.h"
#include "FormatFloat.h"
#include "Variants.h"

namespace vcl {
namespace {

// Types whose cells show a fixed word instead of their content.
bool is_placeholder_type(TFieldType t) { return t == ftMemo || t == ftWideMemo || t == ftBlob || t == ftBytes; }

bool is_numeric_type(TFieldType t) { return db::is_integer_type(t) || t == ftFloat; }

QString placeholder(TFieldType t, bool empty)
{
    // An empty ftMemo gives "(memo)", and a filled ftBytes gives "(BLOB)".
    const QString word = t == ftMemo || t == ftWideMemo ? QStringLiteral("MEMO") : QStringLiteral("BLOB");
    return QLatin1Char('(') + (empty ? word.toLower() : word) + QLatin1Char(')');
}

} // namespace

TDBGridModel::TDBGridModel(TDBGridColumns* columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), source_(new TDataSetModel(this))
{
    // The collection finds its dataset through the attached model, so this comes before anything
    // that asks for DataSet().
    columns_->attach_model(this);
    // Default columns are built anew from the fields of the reopened dataset.
    connect(source_, &QAbstractItemModel::modelReset, this, [this] {
        // Both branches end in a reset of this model: the rebuild reaches column_changed() through
        // the collection.
        if (columns_->State() == csDefault)
            columns_->RebuildColumns();
        else
            column_changed(nullptr, TColumn::Change::Layout);
    });
    connect(source_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        // Source columns are fields and need not match the grid's columns, so the whole row span
        // is reported. With no columns there is no valid index to report.
        if (columnCount() > 0)
            emit dataChanged(index(from.row(), 0), index(to.row(), columnCount() - 1));
        // The mark in the row header follows the dataset's state, which can change along with the
        // record.
        indicator_changed(from.row(), from.row());
    });
}

// Cuts the collection's pointer, so that later column changes do not reach a destroyed model.
TDBGridModel::~TDBGridModel() { columns_->attach_model(nullptr); }

TColumn* TDBGridModel::column(int index) const
{
    // Gives nullptr where Items() would raise, as Qt may ask with an invalid index, whose column
    // is -1.
    return index >= 0 && index < columns_->Count() ? columns_->Items(index) : nullptr;
}

TDataSet* TDBGridModel::dataset() const { return columns_->DataSet(); }

// --- cell rules -------------------------------------------------------------

QVariant TDBGridModel::cell_value(int row, const TColumn* column) const
{
    const TDataSet* ds = dataset();
    const TField* f = column ? column->Field() : nullptr;
    if (!ds || !f)
        return QVariant();
    // The field's own index selects the value, not the position of the grid column. Null becomes
    // an invalid QVariant, so callers can test isValid().
    const QVariant v = ds->value_at(row, f->Index());
    return VarIsNull(v) ? QVariant() : v;
}

QString TDBGridModel::cell_text(int row, const TColumn* column) const
{
    const TDataSet* ds = dataset();
    const TField* f = column ? column->Field() : nullptr;
    return ds && f ? ds->text_at(row, f->Index()) : QString();
}

QString TDBGridModel::display_text(int row, const TColumn* column) const
{
    const TField* f = column ? column->Field() : nullptr;
    // Placeholder types come first, so a display format has no effect on them.
    if (f && is_placeholder_type(f->DataType()))
        return placeholder(f->DataType(), cell_text(row, column).isEmpty());
    if (f && !column->DisplayFormat().isEmpty() && is_numeric_type(f->DataType())) {
        const QVariant v = cell_value(row, column);
        // A null would convert to 0 and be shown as a number; it gives an empty text instead.
        return v.isValid() ? FormatFloat(column->DisplayFormat(), v.toDouble()) : QString();
    }
    return cell_text(row, column);
}

bool TDBGridModel::can_edit(const TColumn* column) const
{
    const TDataSet* ds = dataset();
    const TField* f = column ? column->Field() : nullptr;
    // The grid, the column, the field and the dataset must all permit it, and the dataset must be
    // open.
    return editing_ && column && !column->ReadOnly() && f && !f->ReadOnly() && ds && !ds->ReadOnly();
}

void TDBGridModel::write_cell(int row, const TColumn* column, const QVariant& value)
{
    TDataSet* ds = dataset();
    TField* f = column ? column->Field() : nullptr;
    if (!ds || !f)
        return;
    // RecNo counts from 1 and rows from 0, so row 4 is record 5. A record that is already current
    // is not moved to again.
    if (ds->RecNo() - 1 != row)
        ds->set_RecNo(row + 1);
    // The dataset enters edit before the field is set. Nothing is posted here, so the record
    // remains in edit.
    ds->Edit();
    f->set_Value(value);
}

// --- changes ----------------------------------------------------------------

void TDBGridModel::column_changed(TColumn* column, TColumn::Change what)
{
    // No column, or one no longer in the collection, gives -1 and leads to a full reset.
    const int i = column ? column->Index() : -1;
    if (i < 0 || what == TColumn::Change::Layout) {
        // Nothing stands between the two calls because the collection has already changed; the
        // reset makes views ask for everything again.
        beginResetModel();
        endResetModel();
    } else if (what == TColumn::Change::Title) {
        // A title change touches the header alone, so selection and scroll position survive.
        emit headerDataChanged(Qt::Horizontal, i, i);
    } else if (what == TColumn::Change::Look && rowCount() > 0) {
        emit dataChanged(index(0, i), index(rowCount() - 1, i));
    }
}

void TDBGridModel::indicator_changed(int old_row, int new_row)
{
    // Either row may lie outside the table, such as -1 for no row, and is then skipped.
    for (int row : {old_row, new_row})
        if (row >= 0 && row < rowCount())
            emit headerDataChanged(Qt::Vertical, row, row);
}

// --- Qt model ---------------------------------------------------------------

int TDBGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_->rowCount(); }

int TDBGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_->Count(); }

QVariant TDBGridModel::data(const QModelIndex& index, int role) const
{
    const TColumn* c = column(index.column());
    if (!c || !index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return display_text(index.row(), c);
    case Qt::EditRole: return cell_value(index.row(), c);
    case Qt::TextAlignmentRole: return int(c->Alignment());
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (!cell_colors_)
            return QVariant();
        // The rule runs once for each of the two roles, so it may be called twice for a cell and
        // should be quick.
        const TCellColors colors = cell_colors_(index.row(), index.column());
        const QColor& color = role == Qt::BackgroundRole ? colors.background : colors.foreground;
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    default: return QVariant();
    }
}

QVariant TDBGridModel::title_data(const TColumn* c, int role) const
{
    const TColumnTitle* t = c->Title();
    switch (role) {
    case Qt::DisplayRole: return t->Caption();
    // Only the title's own font and colour are answered; without them the header view keeps its
    // default look.
    case Qt::FontRole: return t->own_font() ? QVariant(*t->own_font()) : QVariant();
    case Qt::TextAlignmentRole: return int(t->Alignment());
    case Qt::BackgroundRole: return t->own_color() ? QVariant(QBrush(*t->own_color())) : QVariant();
    default: return QVariant();
    }
}

QVariant TDBGridModel::indicator(int row, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    const TDataSet* ds = dataset();
    // Only the current record carries a mark.
    if (!ds || ds->RecNo() - 1 != row)
        return QString();
    switch (ds->State()) {
    case dsEdit: return QStringLiteral("I");
    case dsInsert: return QStringLiteral("*");
    default: return QStringLiteral("\u25B6");
    }
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return indicator(section, role);
    const TColumn* c = column(section);
    return c ? title_data(c, role) : QVariant();
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // can_edit() accepts the null column that an invalid index gives.
    if (can_edit(column(index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const TColumn* c = column(index.column());
    // Checked again here because setData() can be called without going through flags().
    if (role != Qt::EditRole || !can_edit(c))
        return false;
    // No dataChanged is emitted here; this model passes on the signal of its source.
    write_cell(index.row(), c, value);
    return true;
}

} // namespace vcl
