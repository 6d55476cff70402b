#pragma once
// The counting behind a pivot grid, apart from any window. The dataset's
// fields are read once per change of the data (`pivot_source`): each value
// as its text, the same text being one group, and each amount as a
// `pivot_sum`. `build_pivot` then groups the records that pass the filters by
// the row and column fields, sums or counts each data field per pair of
// groups (every level and the grand totals), and lays the result out as the
// grid shows it: the column headers on top, the row headers on the left,
// open groups followed by their total, closed ones as one line.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TDataSet;

namespace vcl {

// A sum that does not drift: amounts of up to nine decimals add up exactly,
// as whole billionths; other amounts add up beside them in extended
// precision. Rounded only when shown.
class pivot_sum {
public:
    // Nothing for NULL or a value that is no number.
    static pivot_sum of(const QVariant& value);
    void add(const pivot_sum& other)
    {
        units_ += other.units_;
        rest_ += other.rest_;
    }
    long double value() const;

private:
    __extension__ typedef __int128 units;
    units units_ = 0;
    long double rest_ = 0;
};

// One dataset field's values: per record the id of its text, per id the
// text and its place in ascending order (NULL and "" are one group, first).
struct pivot_values {
    std::vector<int> id_of_record;
    QStringList texts;
    std::vector<int> rank;
};

// One dataset field's amounts: per record its sum and whether it has a value.
struct pivot_amounts {
    std::vector<pivot_sum> amount;
    std::vector<char> present;
};

// The fields of one dataset as read, each the first time it is asked for.
class pivot_source {
public:
    void reset(const TDataSet* data);
    int records() const { return records_; }
    // nullptr when the dataset has no such field.
    const pivot_values* values(const QString& field);
    const pivot_amounts* amounts(const QString& field);

private:
    int field_index(const QString& field) const;
    const TDataSet* data_ = nullptr;
    int records_ = 0;
    QHash<QString, std::shared_ptr<pivot_values>> values_;
    QHash<QString, std::shared_ptr<pivot_amounts>> amounts_;
};

struct pivot_dimension {
    const pivot_values* values = nullptr;
    QString caption;
    bool ascending = true;
    QSet<QString> collapsed;
};

struct pivot_measure {
    const pivot_amounts* amounts = nullptr; // nullptr: count the records
    bool count = false;
    QString caption;
    QString format;
};

struct pivot_request {
    int records = 0;
    std::vector<pivot_dimension> rows, columns;
    std::vector<pivot_measure> data;
    // Values left out, per field.
    std::vector<std::pair<const pivot_values*, QSet<QString>>> exclusions;
    // LIKE conditions on fields' texts (case ignored), all or any.
    std::vector<std::pair<const pivot_values*, QString>> conditions;
    bool any_condition = false;
    // Every group open, whatever the fields say.
    bool all_open = false;
};

struct pivot_cell {
    enum class kind { empty, caption, row_group, column_group, total, data };
    kind type = kind::empty;
    QString text;
    QVariant value; // data cells: the sum or the count; invalid when empty
    int row_span = 1, column_span = 1;
    // A group cell: the level of its field on its axis, its value's text,
    // whether it has groups below that open and close, and whether it is open.
    int level = -1;
    QString group;
    bool can_toggle = false;
    bool open = false;
};

struct pivot_table {
    int rows = 0, columns = 0;
    int header_rows = 0, header_columns = 0;
    std::vector<pivot_cell> cells; // row after row
    const pivot_cell& at(int row, int column) const { return cells[size_t(row * columns + column)]; }
    pivot_cell& at(int row, int column) { return cells[size_t(row * columns + column)]; }
};

pivot_table build_pivot(const pivot_request& request);

} // namespace vcl
