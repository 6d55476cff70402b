#include "TDBTableView.h"

#include <QAbstractProxyModel>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "FormatFloat.h"
#include "TDataSet.h"
#include "TDataSetModel.h"
#include "TField.h"

namespace vcl {
namespace {

bool TDBTableView_numeric(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftLargeint || t == ftFloat; }

// Null first, then numbers, dates and texts by their own order.
int TDBTableView_compare(const QVariant& a, const QVariant& b)
{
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
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// A LIKE pattern read once: the common shapes compare directly.
struct TDBTableView_pattern {
    enum kind { equal, starts, ends, contains, general };
    int column = -1;
    kind shape = general;
    QString needle;
    QString pattern;
};

TDBTableView_pattern TDBTableView_compile(int column, const QString& pattern)
{
    TDBTableView_pattern p;
    p.column = column;
    p.pattern = pattern;
    const auto plain = [](QStringView v) { return !v.contains(u'%') && !v.contains(u'_'); };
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

class TDBTableView_proxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    std::vector<TDBTableView::sort_key> keys;
    std::vector<int> groups;
    QString find;
    std::vector<QString> filters;
    std::vector<TDBTableView::filter_condition> conditions;
    bool any = false;
    bool case_sensitive = false;
    bool centered = false;

    void apply()
    {
        compiled.clear();
        for (const TDBTableView::filter_condition& c : conditions)
            compiled.push_back(TDBTableView_compile(c.column, c.pattern));
        invalidate();
        if (keys.empty() && groups.empty())
            sort(-1);
        else
            sort(0, Qt::AscendingOrder);
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::TextAlignmentRole && centered)
            return int(Qt::AlignCenter);
        return QSortFilterProxyModel::headerData(section, o, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QSortFilterProxyModel::flags(index) & ~Qt::ItemIsEditable;
    }

protected:
    QString text(int row, int column) const
    {
        return sourceModel()->index(row, column).data(Qt::DisplayRole).toString();
    }
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        const int columns = sourceModel()->columnCount();
        for (int c = 0; c < columns && c < int(filters.size()); ++c)
            if (!filters[size_t(c)].isEmpty() && !text(row, c).contains(filters[size_t(c)], Qt::CaseInsensitive))
                return false;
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
            const bool hit = p.column < columns && TDBTableView_matches(p, text(row, p.column), cs);
            if (hit && any)
                return true;
            if (!hit && !any)
                return false;
        }
        return !any;
    }
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        for (int g : groups) {
            const int c = TDBTableView_compare(sourceModel()->index(a.row(), g).data(Qt::EditRole),
                                               sourceModel()->index(b.row(), g).data(Qt::EditRole));
            if (c != 0)
                return c < 0;
        }
        for (const TDBTableView::sort_key& k : keys) {
            const int c = TDBTableView_compare(sourceModel()->index(a.row(), k.column).data(Qt::EditRole),
                                               sourceModel()->index(b.row(), k.column).data(Qt::EditRole));
            if (c != 0)
                return k.ascending ? c < 0 : c > 0;
        }
        return a.row() < b.row();
    }

private:
    std::vector<TDBTableView_pattern> compiled;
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
        const auto again = [this] { rebuild(); };
        connect(m, &QAbstractItemModel::modelReset, this, again);
        connect(m, &QAbstractItemModel::layoutChanged, this, again);
        connect(m, &QAbstractItemModel::rowsInserted, this, again);
        connect(m, &QAbstractItemModel::rowsRemoved, this, again);
        connect(m, &QAbstractItemModel::dataChanged, this, again);
        rebuild();
    }
    void rebuild()
    {
        beginResetModel();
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
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        if (i.isValid() && footer_of[size_t(i.row())] >= 0)
            return Qt::ItemIsEnabled;
        return QAbstractProxyModel::flags(i) & ~Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        return o == Qt::Horizontal ? sourceModel()->headerData(section, o, role) : QVariant();
    }

private:
    const TDBTableView* view_;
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
    std::vector<QLineEdit*> filter_edits;
    std::vector<QLabel*> footer_labels;
    QLabel* navigator = nullptr;
    QLabel* overlay = nullptr;
    QString navigator_template = QStringLiteral("[RecordIndex] di [RecordCount]");
    QString filter_info;
    QString empty_text;
    QString busy_text;
    bool busy = false;
    bool patterns = false;
    int filter_updates = 0;
    bool filter_pending = false;
    std::vector<int> chosen; // records, in the order chosen
    // The field of each condition, so new rows with the same fields keep it.
    std::vector<QString> condition_fields;
};

TDBTableView::TDBTableView(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->source = new TDataSetModel(this);
    d->proxy = new TDBTableView_proxy(this);
    d->proxy->setSourceModel(d->source);
    d->proxy->setDynamicSortFilter(false);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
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
    d->footer_strip = new QWidget(this);
    d->navigator = new QLabel(this);
    d->navigator->setObjectName(QStringLiteral("navigatore"));
    d->overlay = new QLabel(d->table->viewport());
    d->overlay->setAlignment(Qt::AlignCenter);
    d->overlay->hide();
    const int h = d->find->sizeHint().height();
    d->filter_strip->setFixedHeight(h);
    d->footer_strip->setFixedHeight(h);
    box->addWidget(d->find);
    box->addWidget(d->filter_strip);
    box->addWidget(d->table, 1);
    box->addWidget(d->footer_strip);
    box->addWidget(d->navigator);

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
    d->table->horizontalHeader()->viewport()->installEventFilter(this);
    d->table->viewport()->installEventFilter(this);
    d->table->installEventFilter(this);
    model_reset();
}

TDBTableView::~TDBTableView() = default;

void TDBTableView::follow_selection()
{
    connect(d->table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { track_selection(); });
    connect(d->table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                TDataSet* ds = DataSet();
                const int record = record_of_row(data_row(current.row()));
                if (ds && ds->Active() && record >= 0 && ds->RecNo() != record + 1)
                    ds->set_RecNo(record + 1);
                refresh_texts();
            });
}

int TDBTableView::data_row(int shown) const
{
    if (!d->groups)
        return shown;
    return shown >= 0 && size_t(shown) < d->groups->rows.size() ? d->groups->rows[size_t(shown)] : -1;
}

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
    if (grouped == (d->groups != nullptr)) {
        if (d->groups)
            d->groups->rebuild();
        return;
    }
    const int current = current_row();
    QItemSelectionModel* old = d->table->selectionModel();
    if (grouped) {
        d->groups = new TDBTableView_groups(this, this);
        d->groups->setSourceModel(d->proxy);
        d->table->setModel(d->groups);
    } else {
        d->table->setModel(d->proxy);
        delete d->groups;
        d->groups = nullptr;
    }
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
    if (QLineEdit* e = filter_edit(column); e && e->text() != text)
        e->setText(text);
    d->proxy->apply();
    refresh_texts();
}

QString TDBTableView::footer_text(int column) const
{
    const TField* f = d->source->field_of_column(column);
    if (!f || !TDBTableView_numeric(f->DataType()))
        return QString();
    long double sum = 0;
    for (int r = 0; r < d->proxy->rowCount(); ++r)
        sum += d->proxy->index(r, column).data(Qt::EditRole).toDouble();
    return FormatFloat(QStringLiteral("#,##0.######"), sum);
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
        const bool ascending = keys.size() == 1 && it != keys.end() ? !it->ascending : true;
        keys = {{column, ascending}};
    }
    QHeaderView* header = d->table->horizontalHeader();
    if (keys.empty())
        header->setSortIndicator(-1, Qt::AscendingOrder);
    else
        header->setSortIndicator(keys.front().column,
                                 keys.front().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    d->proxy->apply();
    refresh_texts();
}

std::vector<TDBTableView::sort_key> TDBTableView::sort_keys() const { return d->proxy->keys; }

void TDBTableView::set_multi_select(bool on)
{
    d->table->setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    d->table->clearSelection();
    d->chosen.clear();
}

bool TDBTableView::multi_select() const { return d->table->selectionMode() == QAbstractItemView::MultiSelection; }

std::vector<int> TDBTableView::selected_records() const { return d->chosen; }

void TDBTableView::select_row(int row, bool add)
{
    if (row < 0 || row >= row_count())
        return;
    auto flags = QItemSelectionModel::Rows | (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    d->table->selectionModel()->select(d->table->model()->index(shown_row(row), 0), flags);
}

QTableView* TDBTableView::table() const { return d->table; }

int TDBTableView::current_row() const { return data_row(d->table->currentIndex().row()); }

void TDBTableView::set_current_row(int row)
{
    if (row >= 0 && row < row_count())
        d->table->selectionModel()->setCurrentIndex(
            d->table->model()->index(shown_row(row), qMax(0, d->table->currentIndex().column())),
            QItemSelectionModel::NoUpdate);
}

bool TDBTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->table->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton) {
            const int column = d->table->horizontalHeader()->logicalIndexAt(m->position().toPoint());
            if (column >= 0) {
                title_click(column, m->modifiers());
                return true;
            }
        }
    } else if (watched == d->table && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // A group's footer row chooses nothing.
            const int shown = d->table->currentIndex().row();
            if (!(d->groups && shown >= 0 && data_row(shown) < 0))
                emit activated_row(current_row());
            return true;
        }
        if (k->key() == Qt::Key_F && k->modifiers() == Qt::ControlModifier) {
            d->find->setFocus();
            return true;
        }
        const QString text = k->text();
        if (text.size() == 1 && text[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            emit typed_character(text[0]);
            return true;
        }
    } else if (watched == d->table->viewport() && event->type() == QEvent::Resize) {
        d->overlay->setGeometry(d->table->viewport()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void TDBTableView::model_reset()
{
    const int columns = d->proxy->columnCount();
    if (int(d->filter_edits.size()) != columns) {
        for (QLineEdit* e : d->filter_edits)
            delete e;
        for (QLabel* l : d->footer_labels)
            delete l;
        d->filter_edits.clear();
        d->footer_labels.clear();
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
    show_groups();
    d->chosen.clear();
    show_conditions();
    layout_strips();
    refresh_texts();
}

void TDBTableView::layout_strips()
{
    QHeaderView* header = d->table->horizontalHeader();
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
    for (size_t c = 0; c < d->footer_labels.size(); ++c)
        d->footer_labels[c]->setText(footer_text(int(c)));
    QString nav = d->navigator_template;
    nav.replace(QStringLiteral("[RecordIndex]"), QString::number(current_row() + 1));
    nav.replace(QStringLiteral("[RecordCount]"), QString::number(row_count()));
    d->navigator->setText(nav);
    const QString over = d->busy ? d->busy_text : (row_count() == 0 ? d->empty_text : QString());
    d->overlay->setText(over);
    d->overlay->setGeometry(d->table->viewport()->rect());
    d->overlay->setVisible(!over.isEmpty());
}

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
            p = star + 1;
            t = ++resume;
        } else
            return false;
    }
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

void TDBTableView::begin_filter_update() { ++d->filter_updates; }

void TDBTableView::end_filter_update()
{
    if (d->filter_updates > 0 && --d->filter_updates == 0 && d->filter_pending)
        filter_touched();
}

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
    for (size_t i = c.size(); i-- > 0;)
        if (c[i].column == column) {
            c.erase(c.begin() + std::ptrdiff_t(i));
            d->condition_fields.erase(d->condition_fields.begin() + std::ptrdiff_t(i));
        }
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
            const QSignalBlocker quiet(d->filter_edits[c]);
            d->filter_edits[c]->setText(t);
        }
    }
}

// ---- grouping ----------------------------------------------------------------------

void TDBTableView::set_group_columns(const std::vector<int>& columns)
{
    d->proxy->groups.clear();
    for (int c : columns)
        if (c >= 0 && c < column_count())
            d->proxy->groups.push_back(c);
    d->proxy->apply();
    show_groups();
    refresh_texts();
}

std::vector<int> TDBTableView::group_columns() const { return d->proxy->groups; }

QMenu* TDBTableView::header_menu(int column)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    std::vector<int> groups = d->proxy->groups;
    const auto it = std::find(groups.begin(), groups.end(), column);
    if (it == groups.end())
        menu->addAction(QStringLiteral("raggruppa per questa colonna"), this, [this, column] {
            std::vector<int> g = d->proxy->groups;
            g.push_back(column);
            set_group_columns(g);
        });
    else
        menu->addAction(QStringLiteral("togli dal raggruppamento"), this, [this, column] {
            std::vector<int> g = d->proxy->groups;
            std::erase(g, column);
            set_group_columns(g);
        });
    menu->addAction(QStringLiteral("annulla raggruppamento"), this, [this] { set_group_columns({}); })
        ->setEnabled(!groups.empty());
    return menu;
}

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

std::vector<TDBTableView::group_footer> TDBTableView::group_footers() const
{
    std::vector<group_footer> r;
    if (d->proxy->groups.empty())
        return r;
    const int g = d->proxy->groups.front();
    const int columns = column_count();
    std::vector<long double> sums;
    const auto close_group = [&] {
        group_footer& f = r.back();
        for (int c = 0; c < columns; ++c) {
            const TField* field = d->source->field_of_column(c);
            f.sums << (field && TDBTableView_numeric(field->DataType())
                           ? FormatFloat(QStringLiteral("#,##0.######"), sums[size_t(c)])
                           : QString());
        }
    };
    for (int row = 0; row < row_count(); ++row) {
        const QString value = cell_text(row, g);
        if (r.empty() || r.back().value != value) {
            if (!r.empty())
                close_group();
            r.push_back({value, row, 0, {}});
            sums.assign(size_t(columns), 0);
        }
        ++r.back().rows;
        for (int c = 0; c < columns; ++c)
            sums[size_t(c)] += d->proxy->index(row, c).data(Qt::EditRole).toDouble();
    }
    if (!r.empty())
        close_group();
    return r;
}

} // namespace vcl
