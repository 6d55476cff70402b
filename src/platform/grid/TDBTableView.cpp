/*
 * Shows a dataset as a table with search, filters, sorting, grouping, sums and cell editing.
 * Records pass from the TDataSetModel through TDBTableView_proxy, which filters and sorts them,
 * and while columns are grouped also through TDBTableView_groups, which adds a footer row after
 * each group. Three row numbers are in use: the record in the source, the row of the proxy, which
 * the public methods take, and the row of the table; record_of_row, data_row and shown_row convert
 * between them. Filters, sort keys and groups are stored in the proxy and take effect when its
 * apply() runs, after which refresh_texts brings footers, navigator and overlay up to date. Column
 * settings are kept by field name and copied per column, so they outlive a change of query.
 */
#include "TDBTableView.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QColor>
#include <algorithm>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <map>

#include "FormatFloat.h"
#include "GridCellDelegate.h"
#include "GridGroupBar.h"
#include "GridLocalizer.h"
#include "MessageBox.h"
#include "tasto_invio.h"
#include "TDataSet.h"
#include "TDataSetModel.h"
#include "TField.h"

namespace vcl {
namespace {

// Decides, through TDBTableView_automatic, which columns get a sum without being asked; a type not
// listed here shows none until a summary is chosen.
bool TDBTableView_numeric(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftLargeint || t == ftFloat; }

// Null first, then numbers, dates and texts by their own order.
int TDBTableView_compare(const QVariant& a, const QVariant& b)
{
    // Null and invalid count alike. Two of them are equal, which leaves the decision to the next
    // sort key.
    const bool na = a.isNull() || !a.isValid(), nb = b.isNull() || !b.isValid();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    if (o == QPartialOrdering::Equivalent)
        return 0;
    // Reached when the two values have no order between them, such as types that cannot be
    // compared; their texts decide, so the sort still gets an answer.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// A LIKE pattern read once: the common shapes compare directly.
struct TDBTableView_pattern {
    // The first four shapes compare with the plain text in needle; general covers a pattern with
    // "_" or with a "%" elsewhere than at its ends, and goes through like_match.
    enum kind { equal, starts, ends, contains, general };
    int column = -1;
    kind shape = general;
    QString needle;
    QString pattern;
};

// Picks the cheapest comparison for a pattern: "abc" gives equal, "%abc%" contains, "abc%" starts
// and "%abc" ends, each with the needle "abc". "a%c" and "ab_" stay general. The work is done once
// per apply() and not once per row.
TDBTableView_pattern TDBTableView_compile(int column, const QString& pattern)
{
    TDBTableView_pattern p;
    p.column = column;
    p.pattern = pattern;
    const auto plain = [](QStringView v) { return !v.contains(u'%') && !v.contains(u'_'); };
    // The test n >= 2 below keeps a lone "%" from serving as both first and last character, which
    // would give mid a length of -1; it falls to starts with an empty needle instead.
    const qsizetype n = pattern.size();
    if (plain(pattern)) {
        p.shape = TDBTableView_pattern::equal;
        p.needle = pattern;
    } else if (n >= 2 && pattern.startsWith(u'%') && pattern.endsWith(u'%') &&
               plain(QStringView(pattern).mid(1, n - 2))) {
        p.shape = TDBTableView_pattern::contains;
        p.needle = pattern.mid(1, n - 2);
    } else if (pattern.endsWith(u'%') && plain(QStringView(pattern).left(n - 1))) {
        p.shape = TDBTableView_pattern::starts;
        p.needle = pattern.left(n - 1);
    } else if (pattern.startsWith(u'%') && plain(QStringView(pattern).mid(1))) {
        p.shape = TDBTableView_pattern::ends;
        p.needle = pattern.mid(1);
    }
    return p;
}

// Case applies to the needle shapes and to like_match alike, so a pattern gives the same answer
// whichever shape it was compiled to.
bool TDBTableView_matches(const TDBTableView_pattern& p, const QString& text, Qt::CaseSensitivity cs)
{
    switch (p.shape) {
    case TDBTableView_pattern::equal: return text.compare(p.needle, cs) == 0;
    case TDBTableView_pattern::starts: return text.startsWith(p.needle, cs);
    case TDBTableView_pattern::ends: return text.endsWith(p.needle, cs);
    case TDBTableView_pattern::contains: return text.contains(p.needle, cs);
    case TDBTableView_pattern::general: break;
    }
    return TDBTableView::like_match(text, p.pattern, cs == Qt::CaseSensitive);
}

// Filters and sorts the source rows by the lists below. They are filled from outside and take
// effect when apply() runs. A row must pass filters, conditions and find together; groups sort
// ahead of keys.
class TDBTableView_proxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    std::vector<TDBTableView::sort_key> keys;
    std::vector<int> groups;
    QString find;
    // One text per column, by position. The list may be shorter than the number of columns; the
    // columns past its end are not filtered.
    std::vector<QString> filters;
    std::vector<TDBTableView::filter_condition> conditions;
    // True joins the conditions by or, false by and. The column filters and the search text are
    // not affected by it.
    bool any = false;
    bool case_sensitive = false;
    bool centered = false;
    // Must be set before the table reads a cell, since data() and flags() use it without a test.
    const TDBTableView* view = nullptr;

    // The patterns are compiled and the sort values read first, because invalidate() and sort()
    // run filterAcceptsRow and lessThan, which work from them.
    void apply()
    {
        compiled.clear();
        for (const TDBTableView::filter_condition& c : conditions)
            compiled.push_back(TDBTableView_compile(c.column, c.pattern));
        read_sort_values();
        invalidate();
        // Column -1 brings back the order of the source. Column 0 and ascending serve only to
        // start a sort: lessThan ignores the column it is given and takes columns and directions
        // from groups and keys.
        if (keys.empty() && groups.empty())
            sort(-1);
        else
            sort(0, Qt::AscendingOrder);
        // A later sort (the data changed) reads the records again.
        sort_values.clear();
        // Both lists are emptied together, since sort_value uses the position found in one as the
        // index into the other.
        sort_columns.clear();
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::TextAlignmentRole && centered)
            return int(Qt::AlignCenter);
        return QSortFilterProxyModel::headerData(section, o, role);
    }
    // Currency cells show their amount in the column's format.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::TextAlignmentRole) &&
            view->column_kind_of(index.column()) == TDBTableView::column_kind::currency) {
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            const QString format = view->column_format(index.column());
            // The edit value is the raw amount. With an empty format or a null amount the source's
            // own text is shown instead.
            const QVariant v = QSortFilterProxyModel::data(index, Qt::EditRole);
            if (!format.isEmpty() && v.isValid() && !v.isNull())
                return FormatFloat(format, v.toDouble());
        }
        return QSortFilterProxyModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags f = QSortFilterProxyModel::flags(index);
        const TDBTableView::column_kind k = view->column_kind_of(index.column());
        // Three things must agree: editing is on, the column is not read-only, and its kind is
        // text or currency. Other kinds, such as memo and link, never open an editor.
        const bool editable = view->editing() && !view->column_read_only(index.column()) &&
            (k == TDBTableView::column_kind::text || k == TDBTableView::column_kind::currency);
        return editable ? f : f & ~Qt::ItemIsEditable;
    }

protected:
    // Reads the source and not this proxy, so filters and search on a currency column compare with
    // the source's text, not with the amount in the column's format.
    QString text(int row, int column) const
    {
        return sourceModel()->index(row, column).data(Qt::DisplayRole).toString();
    }
    // Cheap refusals come first: each filled column filter must be contained in its cell, then the
    // conditions must hold, and last the search text must appear in at least one column. Column
    // filters and search ignore case whatever case_sensitive says.
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        const int columns = sourceModel()->columnCount();
        for (int c = 0; c < columns && c < int(filters.size()); ++c)
            if (!filters[size_t(c)].isEmpty() && !text(row, c).contains(filters[size_t(c)], Qt::CaseInsensitive))
                return false;
        // The empty test is needed: with the join set to any and no condition, conditions_hold
        // would return false and hide each row.
        if (!compiled.empty() && !conditions_hold(row, columns))
            return false;
        if (find.isEmpty())
            return true;
        for (int c = 0; c < columns; ++c)
            if (text(row, c).contains(find, Qt::CaseInsensitive))
                return true;
        return false;
    }
    bool conditions_hold(int row, int columns) const
    {
        const Qt::CaseSensitivity cs = case_sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (const TDBTableView_pattern& p : compiled) {
            // A condition on a column the data does not have counts as not met: joined by all it
            // refuses the row, joined by any it is passed over.
            const bool hit = p.column < columns && TDBTableView_matches(p, text(row, p.column), cs);
            if (hit && any)
                return true;
            if (!hit && !any)
                return false;
        }
        // No condition settled the matter in the loop: under all this means none failed, under any
        // that none held.
        return !any;
    }
    // The group columns come first and in ascending order, so rows with equal group values stand
    // next to each other, which group_footers relies on. A descending key reverses the whole
    // comparison, so its nulls come last.
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        for (int g : groups) {
            const int c = TDBTableView_compare(sort_value(a.row(), g), sort_value(b.row(), g));
            if (c != 0)
                return c < 0;
        }
        for (const TDBTableView::sort_key& k : keys) {
            const int c = TDBTableView_compare(sort_value(a.row(), k.column), sort_value(b.row(), k.column));
            if (c != 0)
                return k.ascending ? c < 0 : c > 0;
        }
        // A full tie falls back on the order of the records, which keeps equal rows in the same
        // sequence from one sort to the next.
        return a.row() < b.row();
    }

private:
    std::vector<TDBTableView_pattern> compiled;
    // The sorted columns' values, read once for the sort apply() runs: a
    // comparison would otherwise read both records again each time.
    std::vector<int> sort_columns;
    // sort_values[i] belongs to column sort_columns[i] and is indexed by source row.
    std::vector<std::vector<QVariant>> sort_values;

    void read_sort_values()
    {
        sort_columns.clear();
        sort_values.clear();
        const QAbstractItemModel* m = sourceModel();
        if (!m)
            return;
        std::vector<int> columns = groups;
        for (const TDBTableView::sort_key& k : keys)
            columns.push_back(k.column);
        const int rows = m->rowCount();
        for (int c : columns) {
            // A column that is both grouped and sorted is read once, and a column out of range is
            // not read at all.
            if (c < 0 || c >= m->columnCount() ||
                std::find(sort_columns.begin(), sort_columns.end(), c) != sort_columns.end())
                continue;
            std::vector<QVariant> values;
            values.reserve(size_t(rows));
            for (int r = 0; r < rows; ++r)
                values.push_back(m->index(r, c).data(Qt::EditRole));
            sort_columns.push_back(c);
            sort_values.push_back(std::move(values));
        }
    }
    // Looks in the values read by apply() and, when they are gone or do not cover the row, asks
    // the source directly.
    QVariant sort_value(int row, int column) const
    {
        for (size_t i = 0; i < sort_columns.size(); ++i)
            if (sort_columns[i] == column && row < int(sort_values[i].size()))
                return sort_values[i][size_t(row)];
        return sourceModel()->index(row, column).data(Qt::EditRole);
    }
};

// The rows as shown with groups: each group of the first group column
// followed by its footer row of sums. Rebuilt whole on any change below.
class TDBTableView_groups : public QAbstractProxyModel {
public:
    TDBTableView_groups(const TDBTableView* view, QObject* parent) : QAbstractProxyModel(parent), view_(view) {}

    // Per shown row: the row below, or -1 for a footer (its group in `footer_of`).
    std::vector<int> rows;
    std::vector<int> footer_of;
    std::vector<int> shown_of; // per row below: its shown row
    std::vector<TDBTableView::group_footer> footers;

    void setSourceModel(QAbstractItemModel* m) override
    {
        QAbstractProxyModel::setSourceModel(m);
        // Even one edited cell can change a sum or move the edge of a group, so each of these
        // signals leads to a full rebuild.
        const auto again = [this] { rebuild(); };
        connect(m, &QAbstractItemModel::modelReset, this, again);
        connect(m, &QAbstractItemModel::layoutChanged, this, again);
        connect(m, &QAbstractItemModel::rowsInserted, this, again);
        connect(m, &QAbstractItemModel::rowsRemoved, this, again);
        connect(m, &QAbstractItemModel::dataChanged, this, again);
        rebuild();
    }
    // Lays the groups out one after the other and records the way in both directions. With a group
    // of two rows and one of a single row, rows becomes 0, 1, -1, 2, -1, footer_of becomes -1, -1,
    // 0, -1, 1, and shown_of becomes 0, 1, 3.
    void rebuild()
    {
        beginResetModel();
        // The view computes the groups from the proxy's rows, so the proxy must already be sorted
        // by the group columns at this point.
        footers = view_->group_footers();
        rows.clear();
        footer_of.clear();
        shown_of.assign(size_t(sourceModel() ? sourceModel()->rowCount() : 0), -1);
        for (size_t g = 0; g < footers.size(); ++g) {
            for (int r = footers[g].first_row; r < footers[g].first_row + footers[g].rows; ++r) {
                shown_of[size_t(r)] = int(rows.size());
                rows.push_back(r);
                footer_of.push_back(-1);
            }
            rows.push_back(-1);
            footer_of.push_back(int(g));
        }
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
    }
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()
            ? QModelIndex()
            : createIndex(row, column);
    }
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    // A footer row has no row below it and maps to an invalid index, which callers have to expect.
    QModelIndex mapToSource(const QModelIndex& i) const override
    {
        if (!i.isValid() || rows[size_t(i.row())] < 0)
            return {};
        return sourceModel()->index(rows[size_t(i.row())], i.column());
    }
    QModelIndex mapFromSource(const QModelIndex& i) const override
    {
        if (!i.isValid() || size_t(i.row()) >= shown_of.size() || shown_of[size_t(i.row())] < 0)
            return {};
        return index(shown_of[size_t(i.row())], i.column());
    }
    // Footer rows answer from their group's sums, right-aligned on grey; the remaining roles give
    // nothing for them. Other rows are passed to the proxy.
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid())
            return {};
        const int g = footer_of[size_t(i.row())];
        if (g < 0)
            return QAbstractProxyModel::data(i, role);
        if (role == Qt::DisplayRole)
            return footers[size_t(g)].sums.value(i.column());
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole)
            return QColor(235, 235, 235);
        return {};
    }
    // A footer is enabled but cannot be selected, so it does not turn up among the selected rows.
    // It can still become the current row, which is why current_row may give -1.
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        if (i.isValid() && footer_of[size_t(i.row())] >= 0)
            return Qt::ItemIsEnabled;
        return QAbstractProxyModel::flags(i);
    }
    // Columns are the same on both sides, so the section number goes down unchanged. Row headers
    // get no text here.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        return o == Qt::Horizontal ? sourceModel()->headerData(section, o, role) : QVariant();
    }

private:
    const TDBTableView* view_;
};

// What a program chose for one field's column.
struct TDBTableView_setting {
    TDBTableView::column_kind kind = TDBTableView::column_kind::text;
    QString format;
    bool read_only = false;
    // The two flags tell a chosen summary from a default one, so that choosing no summary for a
    // column still counts as a choice.
    bool footer_set = false;
    bool group_set = false;
    TDBTableView::summary_item footer;
    TDBTableView::summary_item group;
};

} // namespace

struct TDBTableView::Private {
    TDataSetModel* source = nullptr;
    TDBTableView_proxy* proxy = nullptr;
    TDBTableView_groups* groups = nullptr; // the table's model while columns are grouped
    QTableView* table = nullptr;
    QLineEdit* find = nullptr;
    QWidget* filter_strip = nullptr;
    QWidget* footer_strip = nullptr;
    // filter_edits and footer_labels hold one widget per column at the same index; layout_strips
    // walks both with a single counter, so they must be made and deleted together.
    std::vector<QLineEdit*> filter_edits;
    std::vector<QLabel*> footer_labels;
    QLabel* navigator = nullptr;
    QLabel* overlay = nullptr;
    QString navigator_template = QStringLiteral("[RecordIndex] di [RecordCount]");
    QString filter_info;
    QString empty_text;
    QString busy_text;
    bool busy = false;
    // When set, the filter row edits LIKE conditions and applies them once editing finishes;
    // otherwise its text is a plain column filter applied at each change.
    bool patterns = false;
    // Depth of nested begin_filter_update calls; filter_pending remembers that something changed
    // meanwhile, so the outermost end knows whether to apply.
    int filter_updates = 0;
    bool filter_pending = false;
    std::vector<int> chosen; // records, in the order chosen
    // The field of each condition, so new rows with the same fields keep it.
    std::vector<QString> condition_fields;
    // The columns' settings by lower-case field name, so a new query with
    // the same fields keeps them; `by_column` is the same per shown column.
    std::map<QString, TDBTableView_setting> settings;
    std::vector<TDBTableView_setting> by_column;
    bool editing = false;
    // Depth of nested begin_update calls. While it is above zero, refresh_texts does nothing and
    // settings_changed stops short of repainting.
    int updates = 0;
    cell_colour_hook colour;
    GridGroupBar* group_bar = nullptr;
    QDialog* memo = nullptr;
    int pressed_title = -1; // the title the left button went down on
    QPoint press_at;
    bool dragging_title = false;
};

// Builds the chain of models and the column of widgets from top to bottom: group bar, search,
// filter row, table, footer row, navigator. The event filters and the closing model_reset come
// last because they use the widgets made before.
TDBTableView::TDBTableView(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->source = new TDataSetModel(this);
    d->proxy = new TDBTableView_proxy(this);
    d->proxy->setSourceModel(d->source);
    // A changed value in the source does not move or drop its row by itself; sorting and filtering
    // are driven by apply().
    d->proxy->setDynamicSortFilter(false);

    d->proxy->view = this;

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    d->group_bar = new GridGroupBar(this);
    d->find = new QLineEdit(this);
    d->find->setObjectName(QStringLiteral("pannello_ricerca"));
    d->filter_strip = new QWidget(this);
    d->table = new QTableView(this);
    d->table->setModel(d->proxy);
    d->table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->table->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->table->setSelectionMode(QAbstractItemView::SingleSelection);
    d->table->horizontalHeader()->setSectionsClickable(true);
    d->table->horizontalHeader()->setSortIndicatorShown(true);
    d->table->setItemDelegate(new GridCellDelegate(this));
    // Without tracking, the viewport would report mouse moves only while a button is down, and the
    // hand cursor over links would not appear.
    d->table->viewport()->setMouseTracking(true);
    d->footer_strip = new QWidget(this);
    d->navigator = new QLabel(this);
    d->navigator->setObjectName(QStringLiteral("navigatore"));
    // Made a child of the viewport, so it lies over the cells. No layout holds it: eventFilter and
    // refresh_texts set its size by hand.
    d->overlay = new QLabel(d->table->viewport());
    d->overlay->setAlignment(Qt::AlignCenter);
    d->overlay->hide();
    const int h = d->find->sizeHint().height();
    d->filter_strip->setFixedHeight(h);
    d->footer_strip->setFixedHeight(h);
    box->addWidget(d->group_bar);
    box->addWidget(d->find);
    box->addWidget(d->filter_strip);
    box->addWidget(d->table, 1);
    box->addWidget(d->footer_strip);
    box->addWidget(d->navigator);

    // The search runs on the return key, not on each character. Setting the edit's text from code
    // therefore starts no search by itself.
    connect(d->find, &QLineEdit::returnPressed, this, [this] { set_find_text(d->find->text()); });
    connect(d->proxy, &QAbstractItemModel::modelReset, this, [this] { model_reset(); });
    connect(d->proxy, &QAbstractItemModel::layoutChanged, this, [this] { refresh_texts(); });
    connect(d->table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { layout_strips(); });
    connect(d->table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { layout_strips(); });
    follow_selection();
    connect(d->table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = data_row(index.row());
        if (row >= 0)
            emit activated_row(row);
    });
    d->table->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(d->table->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QHeaderView* h = d->table->horizontalHeader();
        const int column = h->logicalIndexAt(p);
        if (column >= 0)
            header_menu(column)->popup(h->viewport()->mapToGlobal(p));
    });
    // Mouse events reach the header's viewport and not the header itself, so the filter has to sit
    // there; the same goes for the table's cells.
    d->table->horizontalHeader()->viewport()->installEventFilter(this);
    d->table->viewport()->installEventFilter(this);
    d->table->installEventFilter(this);
    model_reset();
}

TDBTableView::~TDBTableView() = default;

// These connections belong to the current selection model. Giving the table another model replaces
// it, so show_groups has to call this again after each swap.
void TDBTableView::follow_selection()
{
    connect(d->table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { track_selection(); });
    connect(d->table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                TDataSet* ds = DataSet();
                // Records count from 0 and RecNo from 1, so record 4 is RecNo 5. On a footer row
                // the record is -1 and the dataset stays where it is; the comparison avoids moving
                // to a record that is already current.
                const int record = record_of_row(data_row(current.row()));
                if (ds && ds->Active() && record >= 0 && ds->RecNo() != record + 1)
                    ds->set_RecNo(record + 1);
                refresh_texts();
            });
}

// From a row of the table to a row of the proxy. Without groups the two are the same; with groups
// a footer row or a row out of range gives -1.
int TDBTableView::data_row(int shown) const
{
    if (!d->groups)
        return shown;
    return shown >= 0 && size_t(shown) < d->groups->rows.size() ? d->groups->rows[size_t(shown)] : -1;
}

// The reverse of data_row: with the rows 0, 1, footer, 2 in the table, row 2 of the proxy is row 3
// of the table.
int TDBTableView::shown_row(int row) const
{
    if (!d->groups)
        return row;
    return row >= 0 && size_t(row) < d->groups->shown_of.size() ? d->groups->shown_of[size_t(row)] : -1;
}

// The table shows the rows alone, or with a footer after each group.
void TDBTableView::show_groups()
{
    const bool grouped = !d->proxy->groups.empty();
    // The kind of model already fits, so the table keeps it and its selection model; only the
    // footers are worked out again.
    if (grouped == (d->groups != nullptr)) {
        if (d->groups)
            d->groups->rebuild();
        return;
    }
    // Read before d->groups changes, because data_row uses it to interpret the table's current
    // row. It is a proxy row, so it still holds after the swap.
    const int current = current_row();
    QItemSelectionModel* old = d->table->selectionModel();
    if (grouped) {
        d->groups = new TDBTableView_groups(this, this);
        d->groups->setSourceModel(d->proxy);
        d->table->setModel(d->groups);
    } else {
        // The table must let go of the grouped model before that model is deleted.
        d->table->setModel(d->proxy);
        delete d->groups;
        d->groups = nullptr;
    }
    // QTableView does not delete the selection model it replaces, so this is done here. The new
    // one starts empty, hence chosen is cleared and the current row set again below.
    delete old;
    follow_selection();
    d->chosen.clear();
    set_current_row(current);
}

QString TDBTableView::group_footer_text(int shown, int column) const
{
    if (!d->groups || shown < 0 || size_t(shown) >= d->groups->rows.size() || d->groups->footer_of[size_t(shown)] < 0)
        return QString();
    return d->groups->footers[size_t(d->groups->footer_of[size_t(shown)])].sums.value(column);
}

void TDBTableView::set_DataSource(TDataSource* source) { d->source->set_DataSource(source); }
TDataSource* TDBTableView::DataSource() const { return d->source->DataSource(); }
TDataSet* TDBTableView::DataSet() const { return d->source->DataSet(); }

int TDBTableView::row_count() const { return d->proxy->rowCount(); }
int TDBTableView::column_count() const { return d->proxy->columnCount(); }

QString TDBTableView::column_field(int column) const
{
    const TField* f = d->source->field_of_column(column);
    return f ? f->FieldName() : QString();
}

QString TDBTableView::cell_text(int row, int column) const
{
    return d->proxy->index(row, column).data(Qt::DisplayRole).toString();
}

// Gives the row of the source, counted from 0, or -1 for a row out of range. The result stays
// meaningful after a new sort or filter, which the proxy row does not.
int TDBTableView::record_of_row(int row) const
{
    if (row < 0 || row >= d->proxy->rowCount())
        return -1;
    return d->proxy->mapToSource(d->proxy->index(row, 0)).row();
}

int TDBTableView::column_width(int column) const { return d->table->columnWidth(column); }
void TDBTableView::set_column_width(int column, int width) { d->table->setColumnWidth(column, width); }
void TDBTableView::set_titles_centered(bool on) { d->proxy->centered = on; }

QLineEdit* TDBTableView::find_edit() const { return d->find; }
void TDBTableView::set_find_info(const QString& text) { d->find->setPlaceholderText(text); }

void TDBTableView::set_find_text(const QString& text)
{
    if (d->find->text() != text)
        d->find->setText(text);
    d->proxy->find = text;
    d->proxy->apply();
    refresh_texts();
}

QLineEdit* TDBTableView::filter_edit(int column) const
{
    return column >= 0 && column < int(d->filter_edits.size()) ? d->filter_edits[size_t(column)] : nullptr;
}

void TDBTableView::set_filter_info(const QString& text)
{
    d->filter_info = text;
    for (QLineEdit* e : d->filter_edits)
        e->setPlaceholderText(text);
}

void TDBTableView::set_column_filter(int column, const QString& text)
{
    if (column < 0 || column >= column_count())
        return;
    d->proxy->filters.resize(size_t(column_count()));
    d->proxy->filters[size_t(column)] = text;
    // setText fires textChanged, which calls this method again; the comparison ends that second
    // call's round, since the edit then already holds the text.
    if (QLineEdit* e = filter_edit(column); e && e->text() != text)
        e->setText(text);
    d->proxy->apply();
    refresh_texts();
}

// Goes over the rows that pass the filter only. A null adds nothing to the sum and is left out of
// the count, so the values 5, null and 7 give a sum of 12 and a count of 2.
QString TDBTableView::footer_text(int column) const
{
    const summary_item item = footer_item(column);
    if (item.kind == summary_kind::none)
        return QString();
    long double sum = 0;
    int count = 0;
    for (int r = 0; r < d->proxy->rowCount(); ++r) {
        const QVariant v = d->proxy->index(r, column).data(Qt::EditRole);
        sum += v.toDouble();
        count += v.isNull() ? 0 : 1;
    }
    return summary_value(item, sum, count);
}

void TDBTableView::set_navigator_info(const QString& template_text)
{
    d->navigator_template = template_text;
    refresh_texts();
}

QString TDBTableView::navigator_text() const { return d->navigator->text(); }

void TDBTableView::set_empty_text(const QString& text)
{
    d->empty_text = text;
    refresh_texts();
}

void TDBTableView::set_busy_text(const QString& text)
{
    d->busy_text = text;
    refresh_texts();
}

void TDBTableView::set_busy(bool on)
{
    d->busy = on;
    refresh_texts();
}

QString TDBTableView::overlay_text() const { return d->overlay->isHidden() ? QString() : d->overlay->text(); }

// A plain click sorts by this column alone, with Shift the column is added as a further key or its
// direction turned, and with Ctrl it is taken out of the keys.
void TDBTableView::title_click(int column, Qt::KeyboardModifiers modifiers)
{
    if (column < 0 || column >= column_count())
        return;
    auto& keys = d->proxy->keys;
    auto it = std::find_if(keys.begin(), keys.end(), [column](const sort_key& k) { return k.column == column; });
    if (modifiers & Qt::ControlModifier) {
        if (it != keys.end())
            keys.erase(it);
    } else if (modifiers & Qt::ShiftModifier) {
        if (it != keys.end())
            it->ascending = !it->ascending;
        else
            keys.push_back({column, true});
    } else {
        // The direction turns only if this column was already the single key. From keys on columns
        // 2 and 5, a click on 2 leaves 2 ascending, and a second click makes it descending.
        const bool ascending = keys.size() == 1 && it != keys.end() ? !it->ascending : true;
        keys = {{column, ascending}};
    }
    QHeaderView* header = d->table->horizontalHeader();
    // The header can mark one column only, so the first key is shown; -1 removes the mark.
    if (keys.empty())
        header->setSortIndicator(-1, Qt::AscendingOrder);
    else
        header->setSortIndicator(keys.front().column,
                                 keys.front().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    d->proxy->apply();
    refresh_texts();
}

std::vector<TDBTableView::sort_key> TDBTableView::sort_keys() const { return d->proxy->keys; }

// A selection made in one mode is not carried into the other: the table's selection and the list
// of chosen records are both emptied.
void TDBTableView::set_multi_select(bool on)
{
    d->table->setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    d->table->clearSelection();
    d->chosen.clear();
}

bool TDBTableView::multi_select() const { return d->table->selectionMode() == QAbstractItemView::MultiSelection; }

std::vector<int> TDBTableView::selected_records() const { return d->chosen; }

// Takes a proxy row and converts it, since footers shift the table's rows. With add the earlier
// selection stays, otherwise it is replaced.
void TDBTableView::select_row(int row, bool add)
{
    if (row < 0 || row >= row_count())
        return;
    auto flags = QItemSelectionModel::Rows | (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    d->table->selectionModel()->select(d->table->model()->index(shown_row(row), 0), flags);
}

QTableView* TDBTableView::table() const { return d->table; }

int TDBTableView::current_row() const { return data_row(d->table->currentIndex().row()); }

// NoUpdate moves the current row without touching the selection. The column is kept, or 0 when
// there was no current cell.
void TDBTableView::set_current_row(int row)
{
    if (row >= 0 && row < row_count())
        d->table->selectionModel()->setCurrentIndex(
            d->table->model()->index(shown_row(row), qMax(0, d->table->currentIndex().column())),
            QItemSelectionModel::NoUpdate);
}

// Returning true keeps an event from the header or the table. Events on the cells are only
// observed, so clicks there still select and open editors as usual.
bool TDBTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->table->horizontalHeader()->viewport() && title_event(event))
        return true;
    if (watched == d->table && event->type() == QEvent::KeyPress && table_key(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == d->table->viewport()) {
        if (event->type() == QEvent::Resize)
            d->overlay->setGeometry(d->table->viewport()->rect());
        else
            viewport_mouse(event);
    }
    return QWidget::eventFilter(watched, event);
}

// A title sorts when the button comes up on it; a title dragged up out of
// the titles and let go on the group bar groups by its column instead.
bool TDBTableView::title_event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* m = static_cast<QMouseEvent*>(event);
    const QPoint at = m->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
        if (m->button() != Qt::LeftButton)
            return false;
        d->pressed_title = d->table->horizontalHeader()->logicalIndexAt(at);
        d->press_at = at;
        d->dragging_title = false;
        // A press on a title is consumed, so the header does not act on it as well; a press past
        // the last title is left to the header.
        return d->pressed_title >= 0;
    }
    if (d->pressed_title < 0)
        return false;
    if (type == QEvent::MouseMove) {
        // The pointer must be above the titles and far enough from the press. The flag then stays
        // until release, so coming back down onto a title no longer sorts.
        if (at.y() < 0 && (at - d->press_at).manhattanLength() >= QApplication::startDragDistance())
            d->dragging_title = true;
        return true;
    }
    // Taking the title and resetting it in one step ends the gesture whatever follows. A drag
    // released outside the group bar changes nothing.
    const int column = std::exchange(d->pressed_title, -1);
    if (!d->dragging_title)
        title_click(column, m->modifiers());
    else if (d->group_bar->holds(m->globalPosition().toPoint())) {
        std::vector<int> g = d->proxy->groups;
        // set_group_columns does not remove duplicates, so a column that is already grouped is not
        // added twice here.
        if (std::find(g.begin(), g.end(), column) == g.end())
            g.push_back(column);
        set_group_columns(g);
    }
    d->dragging_title = false;
    return true;
}

bool TDBTableView::table_key(QKeyEvent* k)
{
    // Keys an open cell editor lets through are the editor's.
    if (const QWidget* f = QApplication::focusWidget(); f && f != d->table && d->table->isAncestorOf(f))
        return false;
    if (vcl::tasto_invio(k->key()) && k->modifiers() == Qt::NoModifier) {
        // A group's footer row chooses nothing.
        const int shown = d->table->currentIndex().row();
        // With no current row at all the signal still goes out and carries -1.
        if (!(d->groups && shown >= 0 && data_row(shown) < 0))
            emit activated_row(current_row());
        return true;
    }
    if (k->key() == Qt::Key_F && k->modifiers() == Qt::ControlModifier) {
        d->find->setFocus();
        return true;
    }
    if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier && d->editing) {
        delete_current_record();
        return true;
    }
    const QString text = k->text();
    // A single printable character, a space included, is handed on as a signal and consumed, so
    // the table's own search by typing does not start. Ctrl and Alt combinations pass through.
    if (text.size() == 1 && text[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        emit typed_character(text[0]);
        return true;
    }
    return false;
}

// Over a link the cursor is a hand and one click gives its text; a click on
// a memo cell's button opens its text.
bool TDBTableView::viewport_mouse(QEvent* event)
{
    // Moves and releases are all that matters here. Each path returns false, so the table goes on
    // to handle the event in its own way.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* m = static_cast<QMouseEvent*>(event);
    const QPoint at = m->position().toPoint();
    const QModelIndex i = d->table->indexAt(at);
    const int row = i.isValid() ? data_row(i.row()) : -1;
    // Empty space and footer rows count as plain text, so neither the hand cursor nor a click
    // applies to them.
    const column_kind kind = row >= 0 ? column_kind_of(i.column()) : column_kind::text;
    if (type == QEvent::MouseMove) {
        if (kind == column_kind::link)
            d->table->viewport()->setCursor(Qt::PointingHandCursor);
        else
            d->table->viewport()->unsetCursor();
        return false;
    }
    if (m->button() != Qt::LeftButton || row < 0)
        return false;
    if (kind == column_kind::link)
        emit link_clicked(row, i.column(), cell_text(row, i.column()));
    else if (kind == column_kind::memo && GridCellDelegate::memo_button(d->table->visualRect(i)).contains(at))
        show_memo(row, i.column());
    return false;
}

void TDBTableView::model_reset()
{
    // Comes first because the group footers and cell kinds worked out below read by_column, which
    // must match the new columns.
    rebuild_settings();
    const int columns = d->proxy->columnCount();
    if (int(d->filter_edits.size()) != columns) {
        for (QLineEdit* e : d->filter_edits)
            delete e;
        for (QLabel* l : d->footer_labels)
            delete l;
        d->filter_edits.clear();
        d->footer_labels.clear();
        // Sort keys, groups and column filters are held by position and mean nothing under a
        // different number of columns, so they are dropped. The conditions know their field and
        // are carried over by remap_conditions.
        d->proxy->keys.clear();
        d->proxy->groups.clear();
        d->proxy->filters.assign(size_t(columns), QString());
        remap_conditions();
        for (int c = 0; c < columns; ++c) {
            auto* e = new QLineEdit(d->filter_strip);
            e->setPlaceholderText(d->filter_info);
            connect(e, &QLineEdit::textChanged, this, [this, c](const QString& t) {
                if (!d->patterns)
                    set_column_filter(c, t);
            });
            connect(e, &QLineEdit::editingFinished, this, [this, c, e] {
                // editingFinished also comes when the edit merely loses focus; the comparison
                // avoids filtering again for an unchanged pattern.
                if (d->patterns && e->text() != filter_condition_of(c))
                    set_filter_condition(c, e->text());
            });
            e->show();
            d->filter_edits.push_back(e);
            auto* l = new QLabel(d->footer_strip);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->show();
            d->footer_labels.push_back(l);
        }
    }
    // The same columns keep their filter, groups and sorting over new rows.
    d->proxy->apply();
    // Follows apply(), since the footers are taken from the sorted rows, and also switches the
    // table back to the plain proxy if the groups were just dropped.
    show_groups();
    // The chosen records are source rows, and after a reset the same number may stand for another
    // record.
    d->chosen.clear();
    show_conditions();
    layout_strips();
    refresh_texts();
}

void TDBTableView::layout_strips()
{
    QHeaderView* header = d->table->horizontalHeader();
    // Section positions are relative to the header's viewport, while the strips start at the edge
    // of the widget. With a frame of 1 and a row header of 20, a section at 100 puts its edit at
    // 121. The position already includes scrolling, so the strips follow the scroll bar.
    const int left = d->table->frameWidth() +
        (d->table->verticalHeader()->isVisible() ? d->table->verticalHeader()->width() : 0);
    for (size_t c = 0; c < d->filter_edits.size(); ++c) {
        const int x = left + header->sectionViewportPosition(int(c));
        const int w = header->sectionSize(int(c));
        d->filter_edits[c]->setGeometry(x, 0, w, d->filter_strip->height());
        d->footer_labels[c]->setGeometry(x, 0, w, d->footer_strip->height());
    }
}

void TDBTableView::refresh_texts()
{
    if (d->updates > 0)
        return;
    for (size_t c = 0; c < d->footer_labels.size(); ++c)
        d->footer_labels[c]->setText(footer_text(int(c)));
    QString nav = d->navigator_template;
    // Counts the rows as shown, not the records: on the fourth row of twelve that pass the filter
    // the default template gives "4 di 12". With no current row, or on a footer, the index is 0.
    nav.replace(QStringLiteral("[RecordIndex]"), QString::number(current_row() + 1));
    nav.replace(QStringLiteral("[RecordCount]"), QString::number(row_count()));
    d->navigator->setText(nav);
    // The busy text wins over the empty text, and while busy an empty busy_text hides the overlay
    // even when there are no rows.
    const QString over = d->busy ? d->busy_text : (row_count() == 0 ? d->empty_text : QString());
    d->overlay->setText(over);
    d->overlay->setGeometry(d->table->viewport()->rect());
    d->overlay->setVisible(!over.isEmpty());
}

// Keeps chosen in the order of choosing, which the selection model does not report. With chosen 7,
// 3 and a selection now of records 3 and 9, 7 goes out, 3 keeps its place and 9 is added at the
// end.
void TDBTableView::track_selection()
{
    std::vector<int> now;
    for (const QModelIndex& i : d->table->selectionModel()->selectedRows())
        if (const int row = data_row(i.row()); row >= 0)
            now.push_back(record_of_row(row));
    std::erase_if(d->chosen, [&now](int r) { return std::find(now.begin(), now.end(), r) == now.end(); });
    // Newly chosen rows in the order the selection model reports them:
    // one at a time when the user clicks, which keeps the user's order.
    for (int r : now)
        if (std::find(d->chosen.begin(), d->chosen.end(), r) == d->chosen.end())
            d->chosen.push_back(r);
}

// ---- the filter of conditions ---------------------------------------------------------

int TDBTableView::compare_values(const QVariant& a, const QVariant& b) { return TDBTableView_compare(a, b); }

// Walks text and pattern together and, on a mismatch, returns to the last "%" and lets it take one
// character more. For "abcbd" and "a%bd" the first "b" fits but "c" is not "d", so the "%" grows
// to "bc" and the rest matches. Going back to the last "%" is enough, as an earlier one already
// took the shortest run that fits.
bool TDBTableView::like_match(const QString& text, const QString& pattern, bool case_sensitive)
{
    const auto same = [case_sensitive](QChar a, QChar b) {
        return case_sensitive ? a == b : a.toCaseFolded() == b.toCaseFolded();
    };
    qsizetype t = 0, p = 0, star = -1, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'%') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == u'_' || same(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (star >= 0) {
            // The pattern restarts just after the "%" and the text one character further than the
            // last attempt, so the loop always comes to an end.
            p = star + 1;
            t = ++resume;
        } else
            return false;
    }
    // The text is used up; what remains of the pattern may only be "%", which also stands for
    // nothing. So "ab" meets "ab%" but not "ab_".
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

void TDBTableView::begin_filter_update() { ++d->filter_updates; }

void TDBTableView::end_filter_update()
{
    // An end without a begin is ignored, and the filter runs only if something changed in between.
    if (d->filter_updates > 0 && --d->filter_updates == 0 && d->filter_pending)
        filter_touched();
}

// The single way by which a change of conditions or of their join takes effect. Inside an update
// it only leaves a mark, so several changes cost one filtering and one filter_changed signal.
void TDBTableView::filter_touched()
{
    if (d->filter_updates > 0) {
        d->filter_pending = true;
        return;
    }
    d->filter_pending = false;
    d->proxy->apply();
    show_conditions();
    refresh_texts();
    emit filter_changed();
}

void TDBTableView::set_filter_condition(int column, const QString& pattern)
{
    if (column < 0 || column >= column_count())
        return;
    auto& c = d->proxy->conditions;
    // Runs backwards so that an erase does not shift the entries still to be looked at. conditions
    // and condition_fields must lose and gain entries together, since they are matched by
    // position.
    for (size_t i = c.size(); i-- > 0;)
        if (c[i].column == column) {
            c.erase(c.begin() + std::ptrdiff_t(i));
            d->condition_fields.erase(d->condition_fields.begin() + std::ptrdiff_t(i));
        }
    // A column has at most one condition: the new one replaces the old and goes to the end of the
    // list, and an empty pattern only removes.
    if (!pattern.isEmpty()) {
        c.push_back({column, pattern});
        d->condition_fields.push_back(column_field(column));
    }
    filter_touched();
}

// New columns: each condition follows its field, or goes with it. A closed
// dataset (no columns) keeps them for the rows that come next.
void TDBTableView::remap_conditions()
{
    const int columns = column_count();
    if (columns == 0)
        return;
    std::vector<filter_condition> kept;
    std::vector<QString> fields;
    const auto& c = d->proxy->conditions;
    // With conditions on columns 0 and 3 and a new query that has only the second field, now in
    // column 1, the result is one condition on column 1. If two columns carry the same field name,
    // the first takes it.
    for (size_t i = 0; i < c.size(); ++i)
        for (int col = 0; col < columns; ++col)
            if (column_field(col).compare(d->condition_fields[i], Qt::CaseInsensitive) == 0) {
                kept.push_back({col, c[i].pattern});
                fields.push_back(d->condition_fields[i]);
                break;
            }
    d->proxy->conditions = kept;
    d->condition_fields = fields;
}

QString TDBTableView::filter_condition_of(int column) const
{
    for (const filter_condition& f : d->proxy->conditions)
        if (f.column == column)
            return f.pattern;
    return QString();
}

std::vector<TDBTableView::filter_condition> TDBTableView::filter_conditions() const { return d->proxy->conditions; }

void TDBTableView::set_filter_operator(filter_join join)
{
    if (d->proxy->any == (join == filter_join::any))
        return;
    d->proxy->any = join == filter_join::any;
    filter_touched();
}

TDBTableView::filter_join TDBTableView::filter_operator() const
{
    return d->proxy->any ? filter_join::any : filter_join::all;
}

// Removes the conditions only; the column filters, the search text and the way of joining stay as
// they are.
void TDBTableView::clear_filter()
{
    if (d->proxy->conditions.empty())
        return;
    d->proxy->conditions.clear();
    d->condition_fields.clear();
    filter_touched();
}

void TDBTableView::set_filter_case_sensitive(bool on)
{
    if (d->proxy->case_sensitive == on)
        return;
    d->proxy->case_sensitive = on;
    d->proxy->apply();
    refresh_texts();
}

bool TDBTableView::filter_case_sensitive() const { return d->proxy->case_sensitive; }

void TDBTableView::set_filter_row_patterns(bool on)
{
    d->patterns = on;
    show_conditions();
}

int TDBTableView::filter_row_column(const QWidget* w) const
{
    // Climbs through the parents of the widget, so a child inside a filter edit is also counted as
    // that edit's column.
    for (size_t c = 0; c < d->filter_edits.size(); ++c)
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (p == d->filter_edits[c])
                return int(c);
    return -1;
}

void TDBTableView::focus_filter_row(int column)
{
    if (QLineEdit* e = filter_edit(column))
        e->setFocus(Qt::TabFocusReason);
}

void TDBTableView::show_conditions()
{
    if (!d->patterns)
        return;
    for (size_t c = 0; c < d->filter_edits.size(); ++c) {
        const QString t = filter_condition_of(int(c));
        if (d->filter_edits[c]->text() != t) {
            // The signals are held back so that text written here does not pass for something the
            // user typed.
            const QSignalBlocker quiet(d->filter_edits[c]);
            d->filter_edits[c]->setText(t);
        }
    }
}

// ---- grouping ----------------------------------------------------------------------

void TDBTableView::set_group_columns(const std::vector<int>& columns)
{
    // Columns out of range are left out silently. The order given is the order of sorting, and the
    // first column is the one that gets footers.
    d->proxy->groups.clear();
    for (int c : columns)
        if (c >= 0 && c < column_count())
            d->proxy->groups.push_back(c);
    d->proxy->apply();
    QStringList captions;
    for (int c : d->proxy->groups)
        captions << column_caption(c);
    d->group_bar->set_groups(captions);
    // Listeners already get the new list from group_columns(), while the table changes its model
    // only in show_groups below.
    emit grouping_changed();
    show_groups();
    refresh_texts();
}

std::vector<int> TDBTableView::group_columns() const { return d->proxy->groups; }

// The menu frees itself when closed. Its actions read the groups again when chosen, as they may
// have changed while the menu was open; the copy taken here only decides which actions are
// offered.
QMenu* TDBTableView::header_menu(int column)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    std::vector<int> groups = d->proxy->groups;
    const auto it = std::find(groups.begin(), groups.end(), column);
    if (it == groups.end())
        menu->addAction(grid_text(QStringLiteral("raggruppa_colonna")), this, [this, column] {
            std::vector<int> g = d->proxy->groups;
            g.push_back(column);
            set_group_columns(g);
        });
    else
        menu->addAction(grid_text(QStringLiteral("togli_raggruppamento")), this, [this, column] {
            std::vector<int> g = d->proxy->groups;
            std::erase(g, column);
            set_group_columns(g);
        });
    menu->addAction(grid_text(QStringLiteral("annulla_raggruppamento")), this, [this] { set_group_columns({}); })
        ->setEnabled(!groups.empty());
    return menu;
}

// Replaces the whole list, leaving out columns out of range. As with a click on a title, the
// header marks the first key and the others work unseen.
void TDBTableView::set_sort_keys(const std::vector<sort_key>& keys)
{
    d->proxy->keys.clear();
    for (const sort_key& k : keys)
        if (k.column >= 0 && k.column < column_count())
            d->proxy->keys.push_back(k);
    QHeaderView* header = d->table->horizontalHeader();
    if (d->proxy->keys.empty())
        header->setSortIndicator(-1, Qt::AscendingOrder);
    else
        header->setSortIndicator(d->proxy->keys.front().column,
                                 d->proxy->keys.front().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    d->proxy->apply();
    refresh_texts();
}

void TDBTableView::clear_sorting() { set_sort_keys({}); }

// Goes through the shown rows once and starts a new group whenever the text of the first group
// column changes. The texts A, A, B give A from row 0 with 2 rows and B from row 2 with 1 row. It
// depends on equal values standing together, which lessThan ensures.
std::vector<TDBTableView::group_footer> TDBTableView::group_footers() const
{
    std::vector<group_footer> r;
    if (d->proxy->groups.empty())
        return r;
    const int g = d->proxy->groups.front();
    const int columns = column_count();
    std::vector<summary_item> items;
    std::vector<int> summed; // the columns with an item
    for (int c = 0; c < columns; ++c) {
        items.push_back(group_item(c));
        if (items.back().kind != summary_kind::none)
            summed.push_back(c);
    }
    std::vector<long double> sums;
    std::vector<int> counts;
    // Adds one text per column, empty where there is no summary, so that a position in sums is
    // also the column number.
    const auto close_group = [&] {
        group_footer& f = r.back();
        for (int c = 0; c < columns; ++c)
            f.sums << summary_value(items[size_t(c)], sums[size_t(c)], counts[size_t(c)]);
    };
    for (int row = 0; row < row_count(); ++row) {
        const QString value = cell_text(row, g);
        // The comparison is by shown text, so neighbouring values that differ but look the same
        // fall into one group.
        if (r.empty() || r.back().value != value) {
            if (!r.empty())
                close_group();
            r.push_back({value, row, 0, {}});
            sums.assign(size_t(columns), 0);
            counts.assign(size_t(columns), 0);
        }
        ++r.back().rows;
        // Only the columns with a summary are read, which saves fetching the other cells of each
        // row.
        for (int c : summed) {
            const QVariant v = d->proxy->index(row, c).data(Qt::EditRole);
            sums[size_t(c)] += v.toDouble();
            counts[size_t(c)] += v.isNull() ? 0 : 1;
        }
    }
    // The loop closes a group when the next one begins, so the last is still open here.
    if (!r.empty())
        close_group();
    return r;
}

// ---- summaries ---------------------------------------------------------------------

QString TDBTableView::summary_value(const summary_item& item, long double sum, int count) const
{
    switch (item.kind) {
    case summary_kind::sum:
        // Without a chosen format a sum is shown with thousands separated and up to six decimals,
        // while a count is shown as bare digits.
        return FormatFloat(item.format.isEmpty() ? QStringLiteral("#,##0.######") : item.format, sum);
    case summary_kind::count: return item.format.isEmpty() ? QString::number(count) : FormatFloat(item.format, count);
    case summary_kind::none: break;
    }
    return QString();
}

namespace {

TDBTableView::summary_item TDBTableView_automatic(const TField* field)
{
    if (field && TDBTableView_numeric(field->DataType()))
        return {TDBTableView::summary_kind::sum, QString()};
    return {};
}

} // namespace

TDBTableView::summary_item TDBTableView::footer_item(int column) const
{
    // The choice holds for the whole grid: as soon as one column has a footer set, the automatic
    // sums stop for the others too and each shows just what was stored for it. Group summaries
    // follow the same rule separately.
    if (!footer_summaries_chosen())
        return TDBTableView_automatic(d->source->field_of_column(column));
    return column >= 0 && size_t(column) < d->by_column.size() ? d->by_column[size_t(column)].footer : summary_item{};
}

TDBTableView::summary_item TDBTableView::group_item(int column) const
{
    if (!group_summaries_chosen())
        return TDBTableView_automatic(d->source->field_of_column(column));
    return column >= 0 && size_t(column) < d->by_column.size() ? d->by_column[size_t(column)].group : summary_item{};
}

void TDBTableView::set_summary(int column, const summary_item& item, bool footer)
{
    if (column < 0 || column >= column_count())
        return;
    // Stored under the lower-case field name, so the choice comes back when a later query has the
    // same field, in whatever column.
    TDBTableView_setting& s = d->settings[column_field(column).toLower()];
    (footer ? s.footer : s.group) = item;
    (footer ? s.footer_set : s.group_set) = true;
    settings_changed(column);
}

void TDBTableView::set_footer_summary(int column, const summary_item& item) { set_summary(column, item, true); }
void TDBTableView::set_group_summary(int column, const summary_item& item) { set_summary(column, item, false); }

TDBTableView::summary_item TDBTableView::footer_summary(int column) const { return footer_item(column); }
TDBTableView::summary_item TDBTableView::group_summary(int column) const { return group_item(column); }

bool TDBTableView::footer_summaries_chosen() const
{
    return std::any_of(d->settings.begin(), d->settings.end(), [](const auto& s) { return s.second.footer_set; });
}

bool TDBTableView::group_summaries_chosen() const
{
    return std::any_of(d->settings.begin(), d->settings.end(), [](const auto& s) { return s.second.group_set; });
}

void TDBTableView::clear_summaries()
{
    // Only the summaries are reset; kind, format and read-only stay. With no flag left set, the
    // automatic sums return.
    for (auto& [field, s] : d->settings) {
        s.footer_set = s.group_set = false;
        s.footer = s.group = {};
    }
    settings_changed(-1);
}

// ---- column settings ---------------------------------------------------------------

void TDBTableView::rebuild_settings()
{
    // Each column starts from the defaults and takes its stored settings if there are any. Looking
    // them up with find avoids creating empty entries for the other fields.
    d->by_column.assign(size_t(column_count()), TDBTableView_setting{});
    for (int c = 0; c < column_count(); ++c)
        if (const auto it = d->settings.find(column_field(c).toLower()); it != d->settings.end())
            d->by_column[size_t(c)] = it->second;
}

void TDBTableView::settings_changed(int column)
{
    // The copy per column is refreshed even during an update, because the getters read it at once.
    // A negative column refreshes all of them.
    if (column >= 0 && size_t(column) < d->by_column.size())
        d->by_column[size_t(column)] = d->settings[column_field(column).toLower()];
    else
        rebuild_settings();
    if (d->updates > 0)
        return;
    // The group footers hold finished texts, so a new format or summary shows up only after they
    // are built again.
    if (d->groups)
        d->groups->rebuild();
    d->table->viewport()->update();
    refresh_texts();
}

void TDBTableView::set_column_kind(int column, column_kind kind, const QString& display_format)
{
    if (column < 0 || column >= column_count())
        return;
    TDBTableView_setting& s = d->settings[column_field(column).toLower()];
    s.kind = kind;
    s.format = display_format;
    settings_changed(column);
}

TDBTableView::column_kind TDBTableView::column_kind_of(int column) const
{
    return column >= 0 && size_t(column) < d->by_column.size() ? d->by_column[size_t(column)].kind : column_kind::text;
}

QString TDBTableView::column_format(int column) const
{
    return column >= 0 && size_t(column) < d->by_column.size() ? d->by_column[size_t(column)].format : QString();
}

QWidget* TDBTableView::show_memo(int row, int column)
{
    if (row < 0 || row >= row_count() || column < 0 || column >= column_count())
        return nullptr;
    // There is at most one memo window. Closing it only hides it, so the pointer stays valid until
    // the next memo or the end of the grid replaces or frees it.
    delete d->memo;
    d->memo = new QDialog(this, Qt::Tool);
    d->memo->setObjectName(QStringLiteral("memo_griglia"));
    d->memo->setWindowTitle(column_caption(column));
    auto* text = new QPlainTextEdit(d->memo);
    text->setReadOnly(true);
    // The edit value gives the text itself instead of what the cell displays.
    text->setPlainText(d->proxy->index(row, column).data(Qt::EditRole).toString());
    auto* box = new QVBoxLayout(d->memo);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(text);
    d->memo->resize(320, 200);
    d->memo->show();
    return d->memo;
}

void TDBTableView::set_cell_colour(cell_colour_hook hook)
{
    d->colour = std::move(hook);
    d->table->viewport()->update();
}

// The hook is given the record and not the row, so its colours follow the records through sorting
// and filtering. Without a hook, or for a row out of range, the colour is invalid.
QColor TDBTableView::cell_colour(int row, int column) const
{
    return d->colour && row >= 0 && row < row_count() ? d->colour(record_of_row(row), column) : QColor();
}

int TDBTableView::row_of_table_row(int table_row) const { return data_row(table_row); }

void TDBTableView::set_column_visible(int column, bool on)
{
    if (column >= 0 && column < column_count())
        d->table->horizontalHeader()->setSectionHidden(column, !on);
}

bool TDBTableView::column_visible(int column) const
{
    return column >= 0 && column < column_count() && !d->table->horizontalHeader()->isSectionHidden(column);
}

void TDBTableView::set_all_columns_visible(bool on)
{
    // The lock keeps the table from being painted once per column.
    begin_update();
    for (int c = 0; c < column_count(); ++c)
        set_column_visible(c, on);
    end_update();
}

QString TDBTableView::column_caption(int column) const
{
    return d->proxy->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// ---- editing -----------------------------------------------------------------------

void TDBTableView::set_editing(bool on)
{
    // The triggers decide what opens an editor, while the proxy's flags decide which cells allow
    // one; both depend on this switch.
    d->editing = on;
    d->table->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
}

bool TDBTableView::editing() const { return d->editing; }

void TDBTableView::set_column_read_only(int column, bool on)
{
    if (column < 0 || column >= column_count())
        return;
    d->settings[column_field(column).toLower()].read_only = on;
    settings_changed(column);
}

bool TDBTableView::column_read_only(int column) const
{
    const TField* f = d->source->field_of_column(column);
    // A column without a field counts as read-only, and a read-only field cannot be opened by a
    // column setting: either of the two is enough to close it.
    return !f || f->ReadOnly() ||
        (column >= 0 && size_t(column) < d->by_column.size() && d->by_column[size_t(column)].read_only);
}

// Does nothing unless editing is on, the dataset is open and the current row is a record; on a
// group's footer the record is -1.
void TDBTableView::delete_current_record()
{
    TDataSet* ds = DataSet();
    const int record = record_of_row(current_row());
    if (!d->editing || !ds || !ds->Active() || record < 0)
        return;
    // A confirm_delete supplied by the program replaces the message box, whose default answer is
    // No.
    const bool yes = confirm_delete
        ? confirm_delete()
        : message_dlg(grid_text(QStringLiteral("cancella_record")), mtConfirmation, mbYes | mbNo, mrNo, this) == mrYes;
    if (!yes)
        return;
    // Delete works on the dataset's current record, so the dataset is first brought to the one the
    // user sees as current.
    if (ds->RecNo() != record + 1)
        ds->set_RecNo(record + 1);
    ds->Delete();
}

// ---- the update lock -----------------------------------------------------------------

void TDBTableView::begin_update()
{
    // Only the outermost call stops painting; each call needs its own end_update.
    if (d->updates++ == 0)
        setUpdatesEnabled(false);
}

void TDBTableView::end_update()
{
    // A surplus end is ignored, and inner ends only lower the depth.
    if (d->updates == 0 || --d->updates > 0)
        return;
    // Catches up with what settings_changed and refresh_texts put off while the lock was held.
    if (d->groups)
        d->groups->rebuild();
    layout_strips();
    refresh_texts();
    // Comes last, so that the table is painted with the groups, strips and texts already in place.
    setUpdatesEnabled(true);
}

bool TDBTableView::updating() const { return d->updates > 0; }

QWidget* TDBTableView::group_bar() const { return d->group_bar; }

} // namespace vcl
