/*
 * Computes a pivot table from a data set's records. pivot_source turns fields into per-record ids
 * and amounts and caches them; a pivot_request then refers to these tables. build_pivot filters
 * the records, gathers them into one tree of groups for the rows and one for the columns, and adds
 * up every pair of groups that has records. The trees are then sorted, laid out as lines according
 * to which groups are open, and written as header and data cells. Sums are kept as whole
 * billionths where possible, so adding decimals brings in no binary rounding.
 */
#include "PivotCube.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "FormatFloat.h"
#include "GridLocalizer.h"
#include "TDBTableView.h"
#include "TDataSet.h"
#include "TField.h"

namespace vcl {
namespace {

// __extension__ lets GCC and Clang take this non-standard type without a pedantic warning.
__extension__ typedef __int128 PivotCube_int128;

// The number of decimals a sum keeps exactly: 1.5 is held as 1500000000 units.
constexpr int PivotCube_decimals = 9;

// Zero or a negative n gives 1. The result must fit 128 bits, which ends a little above 10^38.
PivotCube_int128 PivotCube_power(int n)
{
    PivotCube_int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The shortest decimal text of a double, read as digits times a power of ten;
// false when it does not fit as billionths.
bool PivotCube_billionths(double v, PivotCube_int128& units)
{
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double, so
    // 0.1 arrives as "1e-01" and not with its binary tail.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    if (r.ec != std::errc())
        return false;
    const std::string_view text(buf, size_t(r.ptr - buf));
    const size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a minus but no plus, so the sign in "1.25e+02" has to be skipped.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    PivotCube_int128 digits = 0;
    int count = 0;
    // Only digits are taken, which passes over the minus and the decimal point; "1.25" gives
    // digits 125 and count 3.
    for (size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') {
            digits = digits * 10 + (text[i] - '0');
            ++count;
        }
    // digits = d.ddd (count digits) x 10^exponent
    const int scale = exponent - (count - 1) + PivotCube_decimals;
    // For 12.5, written 1.25e+01, the scale is 1 - 2 + 9 = 8 and the units are 125 x 10^8. A
    // negative scale means decimals beyond the ninth: 1e-10 gives -1. The limit of 36 digits stays
    // below what 128 bits hold and leaves headroom for adding.
    if (scale < 0 || scale + count > 36)
        return false;
    units = digits * PivotCube_power(scale);
    if (text[0] == '-')
        units = -units;
    return true;
}

} // namespace

// Makes the sum of a single value, ready to be added to others. Null, non-numeric and infinite
// values give zero, so they do not disturb a total.
pivot_sum pivot_sum::of(const QVariant& value)
{
    pivot_sum s;
    if (value.isNull() || !value.isValid())
        return s;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        // Integers are scaled directly, without passing through a double, which would round those
        // above 2^53.
        s.units_ = PivotCube_int128(value.toLongLong()) * PivotCube_power(PivotCube_decimals);
        return s;
    default: break;
    }
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return s;
    // units_ is set only on success, so a value counts either in units_ or in rest_, not in both.
    if (!PivotCube_billionths(v, s.units_))
        s.rest_ = v;
    return s;
}

long double pivot_sum::value() const
{
    static const PivotCube_int128 scale = PivotCube_power(PivotCube_decimals);
    // Whole part and billionths apart, so large sums keep their decimals.
    const PivotCube_int128 whole = units_ / scale, part = units_ % scale;
    // Integer division truncates toward zero, so both parts carry the same sign: -1.5 gives -1 and
    // -500000000 billionths, which add up to -1.5.
    return (long double)whole + (long double)part / (long double)scale + rest_;
}

// ---- the source ----------------------------------------------------------

void pivot_source::reset(const TDataSet* data)
{
    // The record count is fixed here and the cached tables are sized by it, so reset must be
    // called again when the records change. It also releases the tables handed out by values() and
    // amounts(); pointers taken earlier must not be used afterwards.
    data_ = data;
    records_ = data && data->Active() ? data->RecordCount() : 0;
    values_.clear();
    amounts_.clear();
}

int pivot_source::field_index(const QString& field) const
{
    if (!data_ || !data_->Active() || field.isEmpty())
        return -1;
    const TField* f = data_->FindField(field);
    return f ? f->Index() : -1;
}

// Replaces a field's texts by small ids, numbered as first met, and gives each id a rank in sorted
// order. Grouping and filtering can then work on integers. The result is cached under the
// lower-case name; an unknown field gives nullptr and is not cached.
const pivot_values* pivot_source::values(const QString& field)
{
    const QString key = field.toLower();
    if (const auto it = values_.constFind(key); it != values_.constEnd())
        return it.value().get();
    const int index = field_index(field);
    if (index < 0)
        return nullptr;
    auto v = std::make_shared<pivot_values>();
    v->id_of_record.resize(size_t(records_));
    QHash<QString, int> ids;
    std::vector<QVariant> sort_values;
    for (int r = 0; r < records_; ++r) {
        const QString text = data_->text_at(r, index);
        auto it = ids.constFind(text);
        if (it == ids.constEnd()) {
            it = ids.insert(text, int(v->texts.size()));
            v->texts << text;
            // The first record with a text supplies the value it is sorted by. An empty text is
            // sorted as a null value.
            sort_values.push_back(text.isEmpty() ? QVariant() : data_->value_at(r, index));
        }
        v->id_of_record[size_t(r)] = it.value();
    }
    std::vector<int> order(size_t(v->texts.size()));
    std::iota(order.begin(), order.end(), 0);
    // Stable, so different texts whose values compare equal keep the order in which they were met.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return TDBTableView::compare_values(sort_values[size_t(a)], sort_values[size_t(b)]) < 0;
    });
    v->rank.resize(order.size());
    // `order` lists ids by position and `rank` is its inverse. Texts met as C, A, B have the order
    // 1, 2, 0 and so the ranks 2, 0, 1.
    for (size_t i = 0; i < order.size(); ++i)
        v->rank[size_t(order[i])] = int(i);
    values_.insert(key, v);
    return v.get();
}

const pivot_amounts* pivot_source::amounts(const QString& field)
{
    const QString key = field.toLower();
    if (const auto it = amounts_.constFind(key); it != amounts_.constEnd())
        return it.value().get();
    const int index = field_index(field);
    if (index < 0)
        return nullptr;
    auto a = std::make_shared<pivot_amounts>();
    a->amount.resize(size_t(records_));
    a->present.resize(size_t(records_));
    for (int r = 0; r < records_; ++r) {
        const QVariant v = data_->value_at(r, index);
        // Kept beside the amount because a null also yields a zero sum, and add_record must not
        // count it.
        a->present[size_t(r)] = !(v.isNull() || !v.isValid());
        a->amount[size_t(r)] = pivot_sum::of(v);
    }
    amounts_.insert(key, a);
    return a.get();
}

// ---- the counting --------------------------------------------------------

namespace {

// The count tells a sum of zero from a group without values, which fill() leaves blank.
struct PivotCube_accumulator {
    pivot_sum sum;
    qint64 count = 0;
};

// The groups of one axis: node 0 is the grand total, a node's level is
// the number of fields above and including its own.
struct PivotCube_tree {
    struct node {
        // -1 marks the root and ends the upward walks in count().
        int parent = -1;
        int level = 0;
        int id = -1;
        std::vector<int> children;
    };
    std::vector<node> nodes{node{}};
    std::unordered_map<quint64, int> index;

    // Returns the group for a value under a parent, creating it on first use, so nodes exist only
    // for combinations that occur in accepted records.
    int child(int parent, int id)
    {
        // Parent in the upper half, value id in the lower; the casts through quint32 keep a sign
        // from spreading into the other half.
        const quint64 key = (quint64(quint32(parent)) << 32) | quint32(id);
        const auto [it, added] = index.try_emplace(key, int(nodes.size()));
        if (added) {
            // The new node, with its parent's level read, is complete before push_back can move
            // the vector. The parent is then looked up again by index, as a reference would not
            // survive the push.
            nodes.push_back(node{parent, nodes[size_t(parent)].level + 1, id, {}});
            nodes[size_t(parent)].children.push_back(it->second);
        }
        return it->second;
    }
    // Goes down one level per field and returns the deepest group of the record. With no fields on
    // the axis that is node 0, the grand total.
    int leaf(const std::vector<pivot_dimension>& dims, int record)
    {
        int n = 0;
        for (const pivot_dimension& d : dims)
            n = child(n, d.values->id_of_record[size_t(record)]);
        return n;
    }
    void sort(const std::vector<pivot_dimension>& dims)
    {
        for (node& n : nodes) {
            if (n.children.empty())
                continue;
            // A node of level n has children split by field n: the root's children belong to
            // dims[0]. Siblings have different ids and so different ranks, which leaves no ties
            // for the sort to settle.
            const pivot_dimension& d = dims[size_t(n.level)];
            std::sort(n.children.begin(), n.children.end(), [&](int a, int b) {
                const int ra = d.values->rank[size_t(nodes[size_t(a)].id)];
                const int rb = d.values->rank[size_t(nodes[size_t(b)].id)];
                return d.ascending ? ra < rb : ra > rb;
            });
        }
    }
    // Not for node 0, whose level 0 has no field to take a text from.
    QString text(const std::vector<pivot_dimension>& dims, int n) const
    {
        const node& x = nodes[size_t(n)];
        return dims[size_t(x.level - 1)].values->texts[x.id];
    }
};

// One line of an axis: a group shown (alone or closed), a group's total
// after its open groups, or the grand total.
struct PivotCube_line {
    int node = 0;
    bool total = false;
};

// A group's block of lines: where its groups begin and how many lines they take.
struct PivotCube_block {
    int node = 0;
    int first = 0;
    int lines = 0;
};

struct PivotCube_axis {
    std::vector<PivotCube_line> lines;
    std::vector<PivotCube_block> blocks;
};

// Closed groups are known by their text within a field, so closing "2023" on a second level closes
// it under every parent.
bool PivotCube_open(const pivot_request& r, const pivot_dimension& d, const QString& text)
{
    return r.all_open || !d.collapsed.contains(text);
}

// Goes through the sorted groups depth first. A deepest or closed group gives one line; an open
// one gives the lines of its children, then its total.
void PivotCube_walk(const PivotCube_tree& t, const std::vector<pivot_dimension>& dims, const pivot_request& r, int node,
                    PivotCube_axis& axis)
{
    for (int c : t.nodes[size_t(node)].children) {
        const int level = t.nodes[size_t(c)].level;
        const bool last = level == int(dims.size());
        if (last || !PivotCube_open(r, dims[size_t(level - 1)], t.text(dims, c))) {
            axis.lines.push_back({c, false});
            continue;
        }
        const int first = int(axis.lines.size());
        PivotCube_walk(t, dims, r, c, axis);
        axis.blocks.push_back({c, first, int(axis.lines.size()) - first});
        axis.lines.push_back({c, true});
    }
}

PivotCube_axis PivotCube_lay_out(const PivotCube_tree& t, const std::vector<pivot_dimension>& dims,
                                 const pivot_request& r)
{
    PivotCube_axis axis;
    PivotCube_walk(t, dims, r, 0, axis);
    // The grand total closes the axis; without fields it is the only line.
    axis.lines.push_back({0, true});
    return axis;
}

// Which records count: the conditions and the values left out.
std::vector<char> PivotCube_accepted(const pivot_request& r)
{
    std::vector<char> ok(size_t(r.records), 1);
    for (const auto& [values, excluded] : r.exclusions) {
        if (!values || excluded.isEmpty())
            continue;
        std::vector<char> allowed(size_t(values->texts.size()));
        // Texts are compared once per distinct value, and the verdict reaches the records through
        // their ids.
        for (int id = 0; id < int(values->texts.size()); ++id)
            allowed[size_t(id)] = !excluded.contains(values->texts[id]);
        for (int rec = 0; rec < r.records; ++rec)
            ok[size_t(rec)] = ok[size_t(rec)] && allowed[size_t(values->id_of_record[size_t(rec)])];
    }
    if (r.conditions.empty())
        return ok;
    std::vector<std::vector<char>> hits;
    for (const auto& [values, pattern] : r.conditions) {
        std::vector<char> h(size_t(values->texts.size()));
        for (int id = 0; id < int(values->texts.size()); ++id)
            h[size_t(id)] = TDBTableView::like_match(values->texts[id], pattern, false);
        hits.push_back(std::move(h));
    }
    for (int rec = 0; rec < r.records; ++rec) {
        if (!ok[size_t(rec)])
            continue;
        // The start values suit the two ways of joining: `any` needs one hit to turn true, `all`
        // one miss to turn false. Excluded records were skipped above, so a matching condition
        // cannot bring them back.
        bool any = false, all = true;
        for (size_t c = 0; c < hits.size(); ++c) {
            const bool hit = hits[c][size_t(r.conditions[c].first->id_of_record[size_t(rec)])];
            any = any || hit;
            all = all && hit;
        }
        ok[size_t(rec)] = r.any_condition ? any : all;
    }
    return ok;
}

// Builds one table and is then done. It keeps a reference to the request, which must outlive it.
// measures_ is at least 1, so a request without data fields still gets a column for every column
// group.
class PivotCube_builder {
public:
    explicit PivotCube_builder(const pivot_request& r) : r_(r), measures_(std::max<size_t>(1, r.data.size())) {}

    pivot_table build()
    {
        // The order matters: counting creates the groups, sorting needs the trees complete, and
        // the layout follows the sorted children.
        count();
        rows_.sort(r_.rows);
        columns_.sort(r_.columns);
        const PivotCube_axis lines = PivotCube_lay_out(rows_, r_.rows, r_);
        const PivotCube_axis entries = PivotCube_lay_out(columns_, r_.columns, r_);
        pivot_table t;
        levels_ = std::max<int>(1, int(r_.columns.size()));
        t.header_columns = std::max<int>(1, int(r_.rows.size()));
        t.header_rows = levels_ + (r_.data.empty() ? 0 : 1);
        t.rows = t.header_rows + int(lines.lines.size());
        // With one row field, two column fields, two measures and five column lines there are 1 +
        // 5 x 2 = 11 columns, under 2 + 1 = 3 header rows.
        t.columns = t.header_columns + int(entries.lines.size() * measures_);
        t.cells.resize(size_t(t.rows * t.columns));
        row_headers(t, lines);
        column_headers(t, entries);
        data_cells(t, lines, entries);
        return t;
    }

private:
    // Each record to its pair of deepest groups, then each pair to every
    // pair of groups above them.
    void count()
    {
        const std::vector<char> ok = PivotCube_accepted(r_);
        std::unordered_map<quint64, int> pairs;
        std::vector<PivotCube_accumulator> leaf;
        std::vector<quint64> keys;
        for (int rec = 0; rec < r_.records; ++rec) {
            if (!ok[size_t(rec)])
                continue;
            // Same packing as in the tree: row group above, column group below. Only pairs that
            // occur get a place.
            const quint64 key = (quint64(rows_.leaf(r_.rows, rec)) << 32) | quint32(columns_.leaf(r_.columns, rec));
            const auto [it, added] = pairs.try_emplace(key, int(keys.size()));
            if (added) {
                keys.push_back(key);
                leaf.resize(leaf.size() + measures_);
            }
            // A pair owns measures_ neighbouring accumulators. The pointer serves this call only,
            // since a later resize may move them.
            add_record(&leaf[size_t(it->second) * measures_], rec);
        }
        // Both walks start at the deepest group and end at the root, so a pair with two row levels
        // and one column level is added to 3 x 2 = 6 cells. Doing this per pair spares repeating
        // it for every record.
        for (size_t p = 0; p < keys.size(); ++p)
            for (int rn = int(keys[p] >> 32); rn >= 0; rn = rows_.nodes[size_t(rn)].parent)
                for (int cn = int(quint32(keys[p])); cn >= 0; cn = columns_.nodes[size_t(cn)].parent) {
                    PivotCube_accumulator* to = cell(rn, cn, true);
                    for (size_t m = 0; m < measures_; ++m) {
                        to[m].sum.add(leaf[p * measures_ + m].sum);
                        to[m].count += leaf[p * measures_ + m].count;
                    }
                }
    }
    void add_record(PivotCube_accumulator* acc, int rec) const
    {
        for (size_t m = 0; m < r_.data.size(); ++m) {
            const pivot_amounts* a = r_.data[m].amounts;
            // A measure without amounts counts records; with amounts, only records that have a
            // value count.
            if (!a) {
                ++acc[m].count;
            } else if (a->present[size_t(rec)]) {
                ++acc[m].count;
                acc[m].sum.add(a->amount[size_t(rec)]);
            }
        }
    }
    // Finds the accumulators of a pair of groups. With `make` false, a pair without records gives
    // nullptr and stays absent. The pointer holds until the next cell is made, which may move
    // sums_.
    PivotCube_accumulator* cell(int row_node, int column_node, bool make)
    {
        const quint64 key = (quint64(quint32(row_node)) << 32) | quint32(column_node);
        auto it = cells_.find(key);
        if (it == cells_.end()) {
            if (!make)
                return nullptr;
            // The size before the resize is the offset where the new run of measures_ accumulators
            // begins.
            it = cells_.emplace(key, sums_.size()).first;
            sums_.resize(sums_.size() + measures_);
        }
        return &sums_[it->second];
    }

    static void put(pivot_table& t, int row, int column, pivot_cell c)
    {
        if (row < t.rows && column < t.columns)
            t.at(row, column) = std::move(c);
    }
    static pivot_cell caption_cell(const QString& text)
    {
        pivot_cell c;
        c.type = pivot_cell::kind::caption;
        c.text = text;
        return c;
    }
    static QString total_text(const QString& value)
    {
        // trimmed removes the space left at the end when the group's text is empty.
        return grid_text(QStringLiteral("totale_gruppo")).arg(value).trimmed();
    }
    pivot_cell group_cell(pivot_cell::kind kind, const PivotCube_tree& tree, const std::vector<pivot_dimension>& dims,
                          int node) const
    {
        pivot_cell c;
        c.type = kind;
        c.level = tree.nodes[size_t(node)].level - 1;
        c.group = tree.text(dims, node);
        c.text = c.group;
        // Only groups with a further field below them can open or close; the deepest level cannot.
        c.can_toggle = c.level + 1 < int(dims.size());
        c.open = c.can_toggle && PivotCube_open(r_, dims[size_t(c.level)], c.group);
        return c;
    }

    void row_headers(pivot_table& t, const PivotCube_axis& axis) const
    {
        // The captions of the row fields stand in the last header row, directly above their
        // groups.
        for (int i = 0; i < int(r_.rows.size()); ++i)
            put(t, t.header_rows - 1, i, caption_cell(r_.rows[size_t(i)].caption));
        for (int i = 0; i < int(axis.lines.size()); ++i) {
            const PivotCube_line& l = axis.lines[size_t(i)];
            const int row = t.header_rows + i;
            pivot_cell c;
            if (l.node == 0) {
                c.type = pivot_cell::kind::total;
                c.text = grid_text(QStringLiteral("totale_complessivo"));
                c.column_span = t.header_columns;
                put(t, row, 0, c);
                continue;
            }
            c = group_cell(l.total ? pivot_cell::kind::total : pivot_cell::kind::row_group, rows_, r_.rows, l.node);
            if (l.total)
                c.text = total_text(c.group);
            // Totals and closed groups stretch over the columns of the deeper levels: with three
            // header columns, a closed group of level 0 spans 3 and a total of level 1 spans 2.
            if (l.total || c.can_toggle)
                c.column_span = t.header_columns - c.level;
            put(t, row, c.level, c);
        }
        // An open group has no line of its own besides its total, so its header goes beside its
        // first inner line. It does not collide there, because the inner lines use the columns of
        // deeper levels.
        for (const PivotCube_block& b : axis.blocks) {
            pivot_cell c = group_cell(pivot_cell::kind::row_group, rows_, r_.rows, b.node);
            c.row_span = b.lines;
            put(t, t.header_rows + b.first, c.level, c);
        }
    }

    // Mirrors row_headers with rows and columns exchanged, except that a line is as wide as the
    // number of measures.
    void column_headers(pivot_table& t, const PivotCube_axis& axis) const
    {
        const int width = int(measures_);
        for (int j = 0; j < int(axis.lines.size()); ++j) {
            const PivotCube_line& l = axis.lines[size_t(j)];
            const int column = t.header_columns + j * width;
            pivot_cell c;
            if (l.node == 0) {
                c.type = pivot_cell::kind::total;
                c.text = grid_text(QStringLiteral("totale_complessivo"));
                c.row_span = levels_;
                c.column_span = width;
                put(t, 0, column, c);
            } else {
                c = group_cell(l.total ? pivot_cell::kind::total : pivot_cell::kind::column_group, columns_, r_.columns,
                               l.node);
                if (l.total)
                    c.text = total_text(c.group);
                if (l.total || c.can_toggle)
                    c.row_span = levels_ - c.level;
                c.column_span = width;
                put(t, c.level, column, c);
            }
            // The captions of the measures are repeated under every line, totals included.
            for (int m = 0; m < int(r_.data.size()); ++m)
                put(t, levels_, column + m, caption_cell(r_.data[size_t(m)].caption));
        }
        for (const PivotCube_block& b : axis.blocks) {
            pivot_cell c = group_cell(pivot_cell::kind::column_group, columns_, r_.columns, b.node);
            // A group of three lines with two measures spans 6 columns.
            c.column_span = b.lines * width;
            put(t, c.level, t.header_columns + b.first * width, c);
        }
    }

    void data_cells(pivot_table& t, const PivotCube_axis& lines, const PivotCube_axis& entries)
    {
        for (int i = 0; i < int(lines.lines.size()); ++i)
            for (int j = 0; j < int(entries.lines.size()); ++j) {
                // Null for a pair of groups without records in common; its cells are still marked
                // as data but stay empty.
                const PivotCube_accumulator* acc = cell(lines.lines[size_t(i)].node, entries.lines[size_t(j)].node,
                                                        false);
                for (int m = 0; m < int(r_.data.size()); ++m) {
                    pivot_cell& c = t.at(t.header_rows + i, t.header_columns + j * int(measures_) + m);
                    c.type = pivot_cell::kind::data;
                    if (acc)
                        fill(c, r_.data[size_t(m)], acc[m]);
                }
            }
    }
    // A count is shown even when it is 0, while a sum without a single value stays blank. The text
    // is formatted from the long double, before the value is narrowed to a double.
    static void fill(pivot_cell& c, const pivot_measure& m, const PivotCube_accumulator& acc)
    {
        if (m.count) {
            c.value = acc.count;
            c.text = m.format.isEmpty() ? QString::number(acc.count) : FormatFloat(m.format, acc.count);
        } else if (acc.count > 0) {
            const long double v = acc.sum.value();
            c.value = double(v);
            c.text = FormatFloat(m.format.isEmpty() ? QStringLiteral("#,##0.######") : m.format, v);
        }
    }

    const pivot_request& r_;
    const size_t measures_;
    int levels_ = 1;
    PivotCube_tree rows_, columns_;
    // Holds offsets into sums_ and not pointers, because sums_ moves as it grows.
    std::unordered_map<quint64, size_t> cells_;
    std::vector<PivotCube_accumulator> sums_;
};

} // namespace

pivot_table build_pivot(const pivot_request& request) { return PivotCube_builder(request).build(); }

} // namespace vcl
