#pragma once
// A read-only table view of a dataset: one column per visible field, a find
// panel over every column, a filter row with one text per column, footer
// sums of the numeric columns, a navigator line naming the current record
// and the count, a text when there are no rows and one while the data is
// being fetched. Titles sort on click: a plain click sorts by that column
// alone (again: the other direction), Shift adds it to the sort, Ctrl takes
// it out. With multi-select the chosen records come back in the order the
// user chose them. What it shows comes from the dataset model; the view
// moves the dataset's current record and never writes a field.
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void model_reset();
    void layout_strips();
    void refresh_texts();
    void track_selection();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vcl
