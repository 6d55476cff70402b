#pragma once
// A read-only table view of a dataset: one column per visible field, a find
// panel over every column, a filter row with one text per column, footer
// sums of the numeric columns, a navigator line naming the current record
// and the count, a text when there are no rows and one while the data is
// being fetched. Titles sort on click: a plain click sorts by that column
// alone (again: the other direction), Shift adds it to the sort, Ctrl takes
// it out. With multi-select the chosen records come back in the order the
// user chose them. A filter of LIKE conditions, one per column, joined by
// "and" or "or", stands beside the find panel; with patterns on, the filter
// row edits those conditions. Columns may be grouped: the groups lead the
// sort, and each group has its footer of sums. What it shows comes from the
// dataset model; the view moves the dataset's current record and never
// writes a field.
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class TDataSet;
class TDataSource;

namespace vcl {

class TDBTableView : public QWidget {
    Q_OBJECT
public:
    explicit TDBTableView(QWidget* parent = nullptr);
    ~TDBTableView() override;

    void set_DataSource(TDataSource* source);
    TDataSource* DataSource() const;
    TDataSet* DataSet() const;

    // Rows and columns as shown (after find, filter row and sorting).
    int row_count() const;
    int column_count() const;
    QString column_field(int column) const;
    QString cell_text(int row, int column) const;
    // The record (0-based position in the dataset) a shown row stands for.
    int record_of_row(int row) const;

    int column_width(int column) const;
    void set_column_width(int column, int width);
    void set_titles_centered(bool on);

    // Find panel: rows holding the text in any column (case ignored).
    QLineEdit* find_edit() const;
    void set_find_info(const QString& text);
    void set_find_text(const QString& text);
    // Filter row: rows whose column holds the text (case ignored).
    QLineEdit* filter_edit(int column) const;
    void set_filter_info(const QString& text);
    void set_column_filter(int column, const QString& text);

    // The filter of conditions: each a column and a LIKE pattern ("%" any
    // run of characters, "_" one), all joined by one operator. Each change
    // emits filter_changed once; a batch of changes between
    // begin_filter_update and end_filter_update emits it at the end.
    enum class filter_join { all, any };
    struct filter_condition {
        int column = -1;
        QString pattern;
    };
    void begin_filter_update();
    void end_filter_update();
    // Replaces the column's condition; an empty pattern removes it.
    void set_filter_condition(int column, const QString& pattern);
    QString filter_condition_of(int column) const;
    std::vector<filter_condition> filter_conditions() const;
    void set_filter_operator(filter_join join);
    filter_join filter_operator() const;
    // Removes every condition; the operator stays.
    void clear_filter();
    void set_filter_case_sensitive(bool on);
    bool filter_case_sensitive() const;
    // With patterns on, a filter-row edit holds its column's condition and
    // applies it when the edit is left or Enter is pressed.
    void set_filter_row_patterns(bool on);
    // The column whose filter-row edit is (or holds) `w`; -1 for any other widget.
    int filter_row_column(const QWidget* w) const;
    void focus_filter_row(int column);
    // Whether a shown value matches a LIKE pattern.
    static bool like_match(const QString& text, const QString& pattern, bool case_sensitive);

    // Footer sum of a numeric column as shown; empty for other columns.
    QString footer_text(int column) const;
    // The navigator line: "[RecordIndex]" and "[RecordCount]" in the
    // template become the current row (from 1) and the rows shown.
    void set_navigator_info(const QString& template_text);
    QString navigator_text() const;
    void set_empty_text(const QString& text);
    void set_busy_text(const QString& text);
    void set_busy(bool on);
    // The overlay shown over the rows: the busy text, the empty text or nothing.
    QString overlay_text() const;

    // Sorting by titles; the keys in order, each a column and its direction.
    struct sort_key {
        int column = -1;
        bool ascending = true;
    };
    void title_click(int column, Qt::KeyboardModifiers modifiers);
    std::vector<sort_key> sort_keys() const;

    // Grouping: the columns lead the sort in this order, each ascending.
    void set_group_columns(const std::vector<int>& columns);
    std::vector<int> group_columns() const;
    // The sort keys without the groups; clearing them keeps the groups.
    void set_sort_keys(const std::vector<sort_key>& keys);
    void clear_sorting();
    // One group of the first group column as shown: its value, its rows
    // (first shown row and count) and the sums of the numeric columns.
    struct group_footer {
        QString value;
        int first_row = 0;
        int rows = 0;
        QStringList sums; // one per column, empty for the others
    };
    std::vector<group_footer> group_footers() const;
    // The table shows a footer row after each group: its text in a column
    // (by the table's own row), empty for a data row.
    QString group_footer_text(int table_row, int column) const;
    // The titles' context menu: group by the column, take it out of the
    // groups, no groups at all. Made on each request; it frees itself.
    QMenu* header_menu(int column);

    void set_multi_select(bool on);
    bool multi_select() const;
    // Records chosen, in the order they were chosen.
    std::vector<int> selected_records() const;
    void select_row(int row, bool add);

    QTableView* table() const;
    int current_row() const;
    void set_current_row(int row);

signals:
    // Enter or a double click on a row.
    void activated_row(int row);
    // A printable character typed on the rows without Ctrl or Alt.
    void typed_character(QChar key);
    // The filter of conditions or its operator changed.
    void filter_changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void model_reset();
    void layout_strips();
    void refresh_texts();
    void track_selection();
    void filter_touched();
    void follow_selection();
    void show_groups();
    // A row of the table to a shown data row (-1 for a group footer), and back.
    int data_row(int table_row) const;
    int shown_row(int row) const;
    void remap_conditions();
    void show_conditions();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vcl
