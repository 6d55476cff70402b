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
// dataset model; the view moves the dataset's current record and writes a
// field only when editing was asked (through the model, which posts).
// Columns may be currency, memo, link or plain text; a program chooses the
// footer and group summaries, paints cells through a hook, and locks the
// view while it sets many columns up.
#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QVariant;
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
    // The order of sorting: Null first, then numbers, dates and texts by
    // their own order; below 0, 0 or above 0.
    static int compare_values(const QVariant& a, const QVariant& b);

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

    // Summaries: per column a footer item and a group item, each none, a sum
    // or a count, shown in its format (a number mask; empty: "#,##0.######"
    // for sums, the plain number for counts). A view given no footer item
    // sums every numeric column in its footer, and one given no group item
    // in its group footers, as before. Items follow their field over a new query.
    enum class summary_kind { none, sum, count };
    struct summary_item {
        summary_kind kind = summary_kind::none;
        QString format;
    };
    void set_footer_summary(int column, const summary_item& item);
    void set_group_summary(int column, const summary_item& item);
    summary_item footer_summary(int column) const;
    summary_item group_summary(int column) const;
    bool footer_summaries_chosen() const;
    bool group_summaries_chosen() const;
    // Every item removed: the automatic sums again.
    void clear_summaries();

    // What a column edits and shows: text; a currency amount in its display
    // format, right-aligned; a memo whose text opens read-only in a small
    // window from the button the cell always shows; a link, drawn as one,
    // that tells `link_clicked` its text on one click and opens nothing.
    enum class column_kind { text, currency, memo, link };
    void set_column_kind(int column, column_kind kind, const QString& display_format = QString());
    column_kind column_kind_of(int column) const;
    QString column_format(int column) const;
    // The memo window of a shown cell (the view owns it; one at a time).
    QWidget* show_memo(int row, int column);
    // The paint hook: (record, column) to the cell's background; an invalid
    // colour keeps the default. The delegate asks it, nothing else does.
    using cell_colour_hook = std::function<QColor(int record, int column)>;
    void set_cell_colour(cell_colour_hook hook);
    QColor cell_colour(int row, int column) const;

    // Columns shown or hidden, one at a time or all at once.
    void set_column_visible(int column, bool on);
    bool column_visible(int column) const;
    void set_all_columns_visible(bool on);
    QString column_caption(int column) const;

    // Editing, off unless asked: cells edit through the model into the
    // dataset, read-only columns (or fields) excepted; Ctrl+Del deletes the
    // current record once the confirmation hook says yes (without a hook,
    // a question box asks).
    void set_editing(bool on);
    bool editing() const;
    void set_column_read_only(int column, bool on);
    bool column_read_only(int column) const;
    std::function<bool()> confirm_delete;
    void delete_current_record();

    // The update lock: nothing repaints and no sum is counted until the
    // last end_update, which shows everything once. Nests.
    void begin_update();
    void end_update();
    bool updating() const;

    // The bar above the titles: a title dragged up and dropped on it groups
    // by that column.
    QWidget* group_bar() const;
    // The shown data row of one of the table's own rows; -1 for a group footer.
    int row_of_table_row(int table_row) const;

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
    // The group columns changed; the group footers are counted after it,
    // so a program may choose their items here.
    void grouping_changed();
    // One click on a link cell: its row and column and the text it shows.
    void link_clicked(int row, int column, const QString& text);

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
    void settings_changed(int column);
    void rebuild_settings();
    bool title_event(QEvent* event);
    bool table_key(QKeyEvent* event);
    bool viewport_mouse(QEvent* event);
    void set_summary(int column, const summary_item& item, bool footer);
    QString summary_value(const summary_item& item, long double sum, int count) const;
    summary_item footer_item(int column) const;
    summary_item group_item(int column) const;

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vcl
