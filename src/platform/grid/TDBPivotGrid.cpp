/*
 * Shows a dataset as a pivot table, with four strips of draggable field headers above it and a
 * prefilter bar below. Changes to fields, areas, prefilter or data go through invalidate(), which
 * marks the table dirty and queues one rebuild; methods that read the table call ensure() to get
 * it at once. rebuild() has count() turn the fields of each area into a request for build_pivot(),
 * then lays out strips and table. The records are cached apart from the result, so moving a field
 * recounts without reading the dataset again.
 */
#include "TDBPivotGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBrush>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <utility>

#include "GridLocalizer.h"
#include "PivotCube.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TFilterBuilder.h"

namespace vcl {
namespace {

// The constructor makes a strip, a hint and a field list for each area named here. Other methods
// look these up with at(), which throws for an area that has none.
constexpr pivot_area TDBPivotGrid_areas[] = {pivot_area::filter, pivot_area::data, pivot_area::column, pivot_area::row};

// The strip's name, also the id of its hint's text.
QString TDBPivotGrid_strip_name(pivot_area a)
{
    switch (a) {
    case pivot_area::row: return QStringLiteral("area_righe");
    case pivot_area::column: return QStringLiteral("area_colonne");
    case pivot_area::data: return QStringLiteral("area_dati");
    case pivot_area::filter: break;
    }
    return QStringLiteral("area_filtro");
}

// The table as counted; group cells show whether they are open.
class TDBPivotGrid_model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void show(const pivot_table* t)
    {
        // The table is read in place, not copied. After its content changes, show() must run again
        // even with the same pointer, because the reset is what makes the view ask for the new
        // size.
        beginResetModel();
        table_ = t;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !table_ ? 0 : table_->rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !table_ ? 0 : table_->columns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !table_)
            return {};
        const pivot_cell& c = table_->at(index.row(), index.column());
        switch (role) {
        case Qt::DisplayRole:
            // A closed group "A" reads "+ A" and an open one "- A". Totals get no sign, even when
            // they can toggle.
            if (c.can_toggle && c.type != pivot_cell::kind::total)
                return (c.open ? QStringLiteral("- ") : QStringLiteral("+ ")) + c.text;
            return c.text;
        case Qt::TextAlignmentRole:
            return c.type == pivot_cell::kind::data ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                    : int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // Group and total cells are shaded; data cells keep the view's own background.
            return c.type == pivot_cell::kind::data ? QVariant() : QVariant(QBrush(QColor(235, 235, 235)));
        case Qt::FontRole:
            if (c.type == pivot_cell::kind::total) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        default: return {};
        }
    }

private:
    const pivot_table* table_ = nullptr;
};

} // namespace

// The state behind the widget: owned fields, their arrangement, the record cache, the last counted
// table, and the widgets, which belong to Qt's parent chain.
struct TDBPivotGrid::Private {
    TDataSource* source = nullptr;
    // Owns the fields; the other containers hold plain pointers into it, which remove_field() must
    // clear first.
    std::vector<std::unique_ptr<TPivotField>> fields;
    // A field stands in one list at a time, and its place there gives its level or order. Hidden
    // fields keep their place.
    std::map<pivot_area, std::vector<TPivotField*>> areas;
    // Column values read from the dataset, valid while data_dirty is false.
    pivot_source data;
    filtro_layout prefilter;
    pivot_table shown;
    // The fields of the shown table's row and column levels.
    std::vector<TPivotField*> shown_rows, shown_columns;
    // The shown table no longer matches the fields, the prefilter or the data.
    bool dirty = true;
    // The cache must be read again. Set together with dirty, but dirty is often set alone.
    bool data_dirty = true;
    // A rebuild is already waiting in the event loop.
    bool scheduled = false;
    // Depth of nested begin_update() calls; no rebuild starts while it is above 0.
    int updates = 0;
    std::map<pivot_area, QWidget*> strips;
    std::map<pivot_area, QLabel*> hints;
    std::map<const TPivotField*, QLabel*> headers;
    QTableView* table = nullptr;
    TDBPivotGrid_model* model = nullptr;
    QWidget* bar = nullptr;
    QLabel* bar_text = nullptr;
    QToolButton* bar_button = nullptr;
    // The field whose header holds the left button, or nullptr.
    TPivotField* pressed = nullptr;
    QPoint press_at;
    bool dragging = false;
};

TDBPivotGrid::TDBPivotGrid(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    for (pivot_area a : TDBPivotGrid_areas) {
        auto* strip = new QFrame(this);
        strip->setObjectName(TDBPivotGrid_strip_name(a));
        strip->setFrameShape(QFrame::StyledPanel);
        auto* line = new QHBoxLayout(strip);
        line->setContentsMargins(4, 2, 4, 2);
        auto* hint = new QLabel(strip);
        hint->setEnabled(false);
        line->addWidget(hint);
        line->addStretch();
        d->strips[a] = strip;
        d->hints[a] = hint;
        // Naming the entry creates an empty list, which the const methods need for at().
        d->areas[a];
    }
    // Data and column strips share a line, and the column strip takes the spare width.
    auto* middle = new QHBoxLayout;
    middle->addWidget(d->strips[pivot_area::data]);
    middle->addWidget(d->strips[pivot_area::column], 1);
    box->addWidget(d->strips[pivot_area::filter]);
    box->addLayout(middle);
    box->addWidget(d->strips[pivot_area::row]);
    d->table = new QTableView(this);
    d->table->setObjectName(QStringLiteral("tabella_pivot"));
    d->model = new TDBPivotGrid_model(this);
    d->table->setModel(d->model);
    d->table->horizontalHeader()->hide();
    d->table->verticalHeader()->hide();
    d->table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->table->setSelectionMode(QAbstractItemView::SingleSelection);
    box->addWidget(d->table, 1);
    connect(d->table, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { click_cell(i.row(), i.column()); });
    d->bar = new QFrame(this);
    d->bar->setObjectName(QStringLiteral("barra_prefiltro"));
    auto* bar_line = new QHBoxLayout(d->bar);
    bar_line->setContentsMargins(4, 2, 4, 2);
    d->bar_text = new QLabel(d->bar);
    d->bar_text->setObjectName(QStringLiteral("testo_prefiltro"));
    d->bar_button = new QToolButton(d->bar);
    d->bar_button->setObjectName(QStringLiteral("v_prefiltro"));
    bar_line->addWidget(d->bar_button);
    bar_line->addWidget(d->bar_text, 1);
    box->addWidget(d->bar);
    connect(d->bar_button, &QToolButton::clicked, this, [this] { edit_prefilter(); });
    connect(&GridLocalizer::instance(), &GridLocalizer::texts_changed, this, [this] { retext(); });
    // Comes last because it needs the hints and the bar's widgets. Through set_prefilter() it also
    // queues the first count.
    retext();
}

// Defined here, where Private is complete, as the unique_ptr needs that to delete it.
TDBPivotGrid::~TDBPivotGrid() = default;

// ---- data ------------------------------------------------------------------

void TDBPivotGrid::set_DataSource(TDataSource* source)
{
    // Drops every connection from the old source to this grid; otherwise it would still trigger
    // recounts, and setting the same source twice would double them.
    if (d->source)
        disconnect(d->source, nullptr, this, nullptr);
    d->source = source;
    if (source) {
        connect(source, &TDataSource::activeChanged, this, [this] { data_changed(); });
        connect(source, &TDataSource::dataSetChanged, this, [this] { data_changed(); });
        // Only a change without a particular field causes a recount; a change to a single field
        // does not.
        connect(source, &TDataSource::recordChanged, this, [this](TField* f) {
            if (!f)
                data_changed();
        });
        connect(source, &QObject::destroyed, this, [this] {
            // Cleared before data_changed(), so that the next count finds no dataset instead of a
            // dead source.
            d->source = nullptr;
            data_changed();
        });
    }
    data_changed();
}

TDataSource* TDBPivotGrid::DataSource() const { return d->source; }

TDataSet* TDBPivotGrid::DataSet() const { return d->source ? d->source->DataSet() : nullptr; }

void TDBPivotGrid::data_changed()
{
    // Also marks the cache, unlike a plain invalidate(), which reuses the records already read.
    d->data_dirty = true;
    invalidate();
}

// ---- fields ----------------------------------------------------------------

TPivotField* TDBPivotGrid::create_field(const QString& name)
{
    d->fields.push_back(std::make_unique<TPivotField>(this, name));
    TPivotField* f = d->fields.back().get();
    // A new field starts at the end of the filter area until move_field() puts it elsewhere.
    d->areas[pivot_area::filter].push_back(f);
    auto* h = new QLabel(this);
    h->setObjectName(name);
    h->setFrameShape(QFrame::Panel);
    h->setFrameShadow(QFrame::Raised);
    h->setMargin(2);
    // Mouse events of the header arrive in eventFilter(), which handles clicks and drags.
    h->installEventFilter(this);
    // Shown by show_strips(), once it has a caption and a strip.
    h->hide();
    d->headers[f] = h;
    invalidate();
    return f;
}

void TDBPivotGrid::remove_field(TPivotField* field)
{
    // All plain pointers to the field go first; the field itself is destroyed further down, and
    // the caller's pointer is dead after that.
    for (auto& [a, list] : d->areas)
        list.erase(std::remove(list.begin(), list.end(), field), list.end());
    if (d->pressed == field)
        d->pressed = nullptr;
    if (const auto h = d->headers.find(field); h != d->headers.end()) {
        h->second->removeEventFilter(this);
        h->second->hide();
        // Deferred, since the removal may start from an event this label is still handling.
        h->second->deleteLater();
        d->headers.erase(h);
    }
    // These lists may name the field. They stay empty until the next count, and click_cell()
    // checks the level against their size.
    d->shown_rows.clear();
    d->shown_columns.clear();
    std::erase_if(d->fields, [field](const auto& f) { return f.get() == field; });
    invalidate();
}

int TDBPivotGrid::field_count() const { return int(d->fields.size()); }

TPivotField* TDBPivotGrid::field(int index) const
{
    return index >= 0 && index < field_count() ? d->fields[size_t(index)].get() : nullptr;
}

TPivotField* TDBPivotGrid::field_by_name(const QString& name) const
{
    // Names are compared without regard to case, and the first match in creation order wins.
    for (const auto& f : d->fields)
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

std::vector<TPivotField*> TDBPivotGrid::area_fields(pivot_area area) const { return d->areas.at(area); }

pivot_area TDBPivotGrid::area_of(const TPivotField* field) const
{
    for (const auto& [a, list] : d->areas)
        if (std::find(list.begin(), list.end(), field) != list.end())
            return a;
    // A field in no list is also reported as filter.
    return pivot_area::filter;
}

int TDBPivotGrid::place_of(const TPivotField* field) const
{
    const std::vector<TPivotField*>& list = d->areas.at(area_of(field));
    // Hidden fields count too. For a field in no list this is the size of the filter list.
    return int(std::find(list.begin(), list.end(), field) - list.begin());
}

void TDBPivotGrid::move_field(TPivotField* field, pivot_area area, int index)
{
    // The field leaves its old list first, so index refers to the list without it. In A B C,
    // moving A to 2 leaves B C and then gives B C A.
    for (auto& [a, list] : d->areas)
        list.erase(std::remove(list.begin(), list.end(), field), list.end());
    std::vector<TPivotField*>& to = d->areas[area];
    // A negative or too large index appends.
    to.insert(to.begin() + (index < 0 || index > int(to.size()) ? int(to.size()) : index), field);
    invalidate();
}

void TDBPivotGrid::field_changed() { invalidate(); }

// ---- prefilter -------------------------------------------------------------

void TDBPivotGrid::set_prefilter(const filtro_layout& prefilter)
{
    // Stored before the bar is written, because prefilter_text() reads it from here.
    d->prefilter = prefilter;
    d->bar_text->setText(prefilter.condizioni.empty() ? grid_text(QStringLiteral("prefiltro_vuoto"))
                                                      : prefilter_text());
    invalidate();
}

const filtro_layout& TDBPivotGrid::prefilter() const { return d->prefilter; }

QString TDBPivotGrid::prefilter_text() const
{
    QStringList parts;
    // Conditions on CITTA with Ro% and CAP with 00% read: CITTA like 'Ro%' and CAP like '00%', or
    // with "or" between them when almeno_una is set.
    for (const auto& [campo, modello] : d->prefilter.condizioni)
        parts << campo + QStringLiteral(" like '") + modello + QLatin1Char('\'');
    return parts.join(d->prefilter.almeno_una ? QStringLiteral(" or ") : QStringLiteral(" and "));
}

bool TDBPivotGrid::edit_prefilter()
{
    QStringList columns;
    // An open dataset offers all its fields; otherwise the choice is the distinct field names of
    // the pivot fields.
    if (const TDataSet* data = DataSet(); data && data->Active())
        columns = data->FieldNames();
    else
        for (const auto& f : d->fields)
            if (!f->FieldName().isEmpty() && !columns.contains(f->FieldName(), Qt::CaseInsensitive))
                columns << f->FieldName();
    auto join = d->prefilter.almeno_una ? TDBTableView::filter_join::any : TDBTableView::filter_join::all;
    std::vector<TDBTableView::filter_condition> conditions;
    // The builder works with column positions, the prefilter with names. A condition whose name is
    // not among the columns is not passed on, so it is gone once the dialog is accepted.
    for (const auto& [campo, modello] : d->prefilter.condizioni)
        for (int c = 0; c < int(columns.size()); ++c)
            if (columns[c].compare(campo, Qt::CaseInsensitive) == 0) {
                conditions.push_back({c, modello});
                break;
            }
    // On cancel the prefilter stays as it was, since only local copies were handed over.
    if (!TFilterBuilder::Execute(columns, join, conditions, this))
        return false;
    filtro_layout f;
    f.almeno_una = join == TDBTableView::filter_join::any;
    for (const TDBTableView::filter_condition& c : conditions)
        f.condizioni.push_back({columns[c.column], c.pattern});
    set_prefilter(f);
    return true;
}

// ---- counting and showing --------------------------------------------------

void TDBPivotGrid::begin_update() { ++d->updates; }

void TDBPivotGrid::end_update()
{
    // Only the outermost call rebuilds, and at once: of two nested calls the first takes 2 to 1,
    // the second 1 to 0. A surplus call does nothing.
    if (d->updates > 0 && --d->updates == 0 && d->dirty)
        rebuild();
}

void TDBPivotGrid::invalidate()
{
    // Set before the early return, so that end_update() or the waiting timer finds the work to do.
    d->dirty = true;
    if (d->updates > 0 || d->scheduled)
        return;
    d->scheduled = true;
    // Runs when control returns to the event loop, so a series of changes costs one count. With
    // this as context the call is dropped if the grid is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so that a change made by a layout_changed listener can queue
        // another.
        d->scheduled = false;
        // ensure() may have rebuilt in the meantime, or an update may have begun.
        if (d->dirty && d->updates == 0)
            rebuild();
    });
}

void TDBPivotGrid::ensure() const
{
    // Lets const readers see a current table; the rebuild also emits layout_changed. Inside an
    // update the last counted table is kept.
    if (d->dirty && d->updates == 0)
        const_cast<TDBPivotGrid*>(this)->rebuild();
}

pivot_table TDBPivotGrid::count(bool all_open) const
{
    // The dataset is read only when its data changed, not for each rearrangement of fields.
    if (d->data_dirty) {
        d->data.reset(DataSet());
        d->data_dirty = false;
    }
    pivot_request r;
    r.records = d->data.records();
    r.all_open = all_open;
    // Refilled in step with the request's rows and columns, so that a cell's level is an index
    // into these lists. With a hidden A followed by B and C in the row area, level 0 is B.
    d->shown_rows.clear();
    d->shown_columns.clear();
    // Hidden fields, and those whose column the data does not have, take no level.
    for (TPivotField* f : d->areas.at(pivot_area::row))
        if (const pivot_values* v = f->Visible() ? d->data.values(f->FieldName()) : nullptr) {
            r.rows.push_back({v, f->Caption(), f->Ascending(), f->collapsed_values()});
            d->shown_rows.push_back(f);
        }
    for (TPivotField* f : d->areas.at(pivot_area::column))
        if (const pivot_values* v = f->Visible() ? d->data.values(f->FieldName()) : nullptr) {
            r.columns.push_back({v, f->Caption(), f->Ascending(), f->collapsed_values()});
            d->shown_columns.push_back(f);
        }
    for (TPivotField* f : d->areas.at(pivot_area::data)) {
        if (!f->Visible())
            continue;
        pivot_measure m{nullptr, f->SummaryType() == pivot_summary::count, f->Caption(), f->DisplayFormat()};
        // A measure without a field name stays, with null amounts. One with a name is dropped when
        // the data has no amounts for it.
        if (!f->FieldName().isEmpty() && !(m.amounts = d->data.amounts(f->FieldName())))
            continue;
        r.data.push_back(m);
    }
    // Fields in the filter area take part in the count only here. Excluded values of data fields
    // and of hidden fields have no effect.
    for (pivot_area a : {pivot_area::row, pivot_area::column, pivot_area::filter})
        for (TPivotField* f : d->areas.at(a))
            if (f->Visible() && !f->excluded_values().isEmpty())
                if (const pivot_values* v = d->data.values(f->FieldName()))
                    r.exclusions.push_back({v, f->excluded_values()});
    // A condition on a column the data lacks is passed over instead of rejecting all records.
    for (const auto& [campo, modello] : d->prefilter.condizioni)
        if (const pivot_values* v = d->data.values(campo))
            r.conditions.push_back({v, modello});
    r.any_condition = d->prefilter.almeno_una;
    return build_pivot(r);
}

void TDBPivotGrid::rebuild()
{
    // Cleared first: a layout_changed listener that reads the table does not start a second
    // rebuild, and one that changes a field marks it dirty again.
    d->dirty = false;
    d->shown = count(false);
    show_strips();
    show_table();
    emit layout_changed();
}

void TDBPivotGrid::show_strips()
{
    for (auto& [a, strip] : d->strips) {
        auto* line = static_cast<QHBoxLayout*>(strip->layout());
        // Counts visible headers only, so with a hidden B between A and C, A goes to 0 and C to 1.
        int place = 0;
        for (TPivotField* f : d->areas.at(a)) {
            QLabel* h = d->headers.at(f);
            h->setText(f->Caption());
            if (!f->Visible()) {
                h->hide();
                continue;
            }
            // setParent() hides a widget, hence the show() below.
            if (h->parentWidget() != strip)
                h->setParent(strip);
            // Taken out and inserted again, which puts the headers in list order before the hint
            // and the stretch.
            line->removeWidget(h);
            line->insertWidget(place++, h);
            h->show();
        }
        // The hint fills a strip only while no header is visible in it.
        d->hints.at(a)->setVisible(place == 0);
    }
}

void TDBPivotGrid::show_table()
{
    // The model resets first, so the spans are set on a table of the new size.
    d->model->show(&d->shown);
    // Spans belong to the view and would otherwise stay at the places of the previous table.
    d->table->clearSpans();
    // Cells of span 1 by 1 are skipped, as QTableView accepts no single-cell span.
    for (int r = 0; r < d->shown.rows; ++r)
        for (int c = 0; c < d->shown.columns; ++c)
            if (const pivot_cell& cell = d->shown.at(r, c); cell.row_span > 1 || cell.column_span > 1)
                d->table->setSpan(r, c, cell.row_span, cell.column_span);
}

void TDBPivotGrid::retext()
{
    for (auto& [a, hint] : d->hints)
        hint->setText(grid_text(TDBPivotGrid_strip_name(a)));
    d->bar_button->setText(grid_text(QStringLiteral("prefiltro_modifica")));
    // Set again to itself, to write the bar's text anew in case it shows the translated text for
    // an empty prefilter.
    set_prefilter(d->prefilter);
}

int TDBPivotGrid::row_count() const
{
    ensure();
    return d->shown.rows;
}

int TDBPivotGrid::column_count() const
{
    ensure();
    return d->shown.columns;
}

QString TDBPivotGrid::cell_text(int row, int column) const
{
    ensure();
    // Positions outside the table give an empty text.
    if (row < 0 || row >= d->shown.rows || column < 0 || column >= d->shown.columns)
        return QString();
    return d->shown.at(row, column).text;
}

int TDBPivotGrid::header_rows() const
{
    ensure();
    return d->shown.header_rows;
}

int TDBPivotGrid::header_columns() const
{
    ensure();
    return d->shown.header_columns;
}

const pivot_table& TDBPivotGrid::shown() const
{
    // The reference is to the grid's own table, which the next rebuild overwrites; a caller that
    // keeps it needs a copy.
    ensure();
    return d->shown;
}

pivot_table TDBPivotGrid::with_every_group_open() const
{
    ensure();
    // count() rewrites both lists. They are saved and put back, so that they still describe the
    // table on screen, which this call leaves alone.
    const std::vector<TPivotField*> rows = d->shown_rows, columns = d->shown_columns;
    pivot_table t = count(true);
    d->shown_rows = rows;
    d->shown_columns = columns;
    return t;
}

void TDBPivotGrid::click_cell(int row, int column)
{
    ensure();
    if (row < 0 || row >= d->shown.rows || column < 0 || column >= d->shown.columns)
        return;
    const pivot_cell& c = d->shown.at(row, column);
    // Only group cells open and close; totals and data cells ignore the click.
    if (!c.can_toggle || (c.type != pivot_cell::kind::row_group && c.type != pivot_cell::kind::column_group))
        return;
    // The level picks the field: with two row fields, a row group of level 1 belongs to the
    // second.
    const std::vector<TPivotField*>& axis = c.type == pivot_cell::kind::row_group ? d->shown_rows : d->shown_columns;
    if (c.level >= 0 && c.level < int(axis.size()))
        axis[size_t(c.level)]->set_expanded(c.group, !c.open);
}

// ---- strips and headers ----------------------------------------------------

QWidget* TDBPivotGrid::strip(pivot_area area) const { return d->strips.at(area); }

QWidget* TDBPivotGrid::header(const TPivotField* field) const
{
    ensure();
    const auto h = d->headers.find(field);
    // The end test comes first, so a pointer the grid does not know is never dereferenced.
    return h == d->headers.end() || !field->Visible() ? nullptr : h->second;
}

QWidget* TDBPivotGrid::prefilter_bar() const { return d->bar; }

QTableView* TDBPivotGrid::table() const { return d->table; }

QMenu* TDBPivotGrid::filter_menu(TPivotField* field)
{
    // Brings the cached values up to date before they are listed, except during an update.
    ensure();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("valori_") + field->Name());
    // The menu is shown without waiting for it, so it deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An empty list of exclusions brings all values back.
    menu->addAction(grid_text(QStringLiteral("filtro_tutti")), this, [field] { field->set_excluded_values({}); });
    menu->addSeparator();
    if (const pivot_values* v = d->data.values(field->FieldName())) {
        // Inverts rank, which gives each value's sorted position. With texts B, A and ranks 1, 0
        // the ids become 1, 0, and the menu lists A before B. The ranks must be a permutation of 0
        // to n-1.
        std::vector<int> ids(size_t(v->texts.size()));
        for (int id = 0; id < int(ids.size()); ++id)
            ids[size_t(v->rank[size_t(id)])] = id;
        for (int id : ids) {
            const QString text = v->texts[id];
            QAction* a = menu->addAction(text);
            a->setCheckable(true);
            // Set before the connection, so that the initial mark does not count as a change by
            // the user.
            a->setChecked(field->value_included(text));
            // The text is captured by value, because the cache may be read again while the menu is
            // open.
            connect(a, &QAction::toggled, this, [field, text](bool on) { field->set_value_included(text, on); });
        }
    }
    return menu;
}

bool TDBPivotGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Returns from inside the loop, so a handler that adds or removes headers does not disturb the
    // iteration.
    for (const auto& [f, h] : d->headers)
        if (h == watched)
            return header_event(const_cast<TPivotField*>(f), h, event);
    return QWidget::eventFilter(watched, event);
}

bool TDBPivotGrid::header_event(TPivotField* field, QWidget* header, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton)
            return false;
        // Click or drag is decided on release; until then only the field and the starting point
        // are kept.
        d->pressed = field;
        d->press_at = m->position().toPoint();
        d->dragging = false;
        return true;
    }
    case QEvent::MouseMove: {
        const auto* m = static_cast<QMouseEvent*>(event);
        // With a start distance of 10, a move of 6 across and 5 down makes 11 and starts a drag.
        // It stays a drag even if the pointer comes back.
        if (d->pressed == field &&
            (m->position().toPoint() - d->press_at).manhattanLength() >= QApplication::startDragDistance())
            d->dragging = true;
        return d->pressed == field;
    }
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (d->pressed != field || m->button() != Qt::LeftButton)
            return false;
        // Cleared before the action, which may open a menu or rearrange the headers.
        d->pressed = nullptr;
        // Reads the flag and resets it in one step. The position is relative to the header, so it
        // is made global before the strips are searched.
        if (std::exchange(d->dragging, false))
            dropped(field, header->mapToGlobal(m->position().toPoint()));
        else
            header_clicked(field);
        return true;
    }
    case QEvent::ContextMenu:
        // Data fields have no values to exclude, so they get no menu, but the event still ends
        // here.
        if (field->Area() != pivot_area::data)
            filter_menu(field)->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default: return false;
    }
}

void TDBPivotGrid::dropped(TPivotField* field, const QPoint& global)
{
    for (const auto& [a, strip] : d->strips) {
        const QPoint at = strip->mapFromGlobal(global);
        // A drop outside all visible strips matches none and leaves the field where it was.
        if (!strip->isVisible() || !strip->rect().contains(at))
            continue;
        // Before the first visible header whose middle lies right of the drop.
        std::vector<TPivotField*> others = d->areas.at(a);
        // Counted without the field itself, as move_field() takes it out before applying the
        // index.
        others.erase(std::remove(others.begin(), others.end(), field), others.end());
        int index = int(others.size());
        for (int i = 0; i < int(others.size()); ++i) {
            const QWidget* h = d->headers.at(others[size_t(i)]);
            // Both positions are in the strip's coordinates. With middles at 30, 90 and 150, a
            // drop at 100 gives index 2; beyond 150 the field goes last. Hidden fields have no
            // usable position but still count in the index.
            if (others[size_t(i)]->Visible() && h->isVisible() && h->geometry().center().x() > at.x()) {
                index = i;
                break;
            }
        }
        move_field(field, a, index);
        return;
    }
}

void TDBPivotGrid::header_clicked(TPivotField* field)
{
    switch (field->Area()) {
    case pivot_area::row:
    // On a row or column field a click reverses the sort direction.
    case pivot_area::column: field->set_Ascending(!field->Ascending()); return;
    case pivot_area::filter: {
        QWidget* h = d->headers.at(field);
        // Opens at the header's lower left corner.
        filter_menu(field)->popup(h->mapToGlobal(QPoint(0, h->height())));
        return;
    }
    case pivot_area::data: return;
    }
}

} // namespace vcl
