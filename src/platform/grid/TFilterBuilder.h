#pragma once
// The filter builder of a table view: one line per condition (a column and
// a LIKE pattern, "%" any run of characters, "_" one) and whether all or any
// must hold. Confirmed, the lines become the view's filter in one change;
// Esc or Annulla leave the old filter as it was. Over a plain list of
// columns (a pivot's source fields) it hands the lines back instead.
#include <QDialog>
#include <QStringList>
#include <vector>

#include "TDBTableView.h"

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace vcl {

class TFilterBuilder : public QDialog {
    Q_OBJECT
public:
    explicit TFilterBuilder(TDBTableView* view, QWidget* parent = nullptr);
    // The columns by caption; a condition's column is its place in the list.
    TFilterBuilder(const QStringList& columns, TDBTableView::filter_join join,
                   const std::vector<TDBTableView::filter_condition>& conditions, QWidget* parent);

    // The view's conditions first, then empty lines (at least one).
    int condition_lines() const;
    // Column -1 leaves the line empty.
    void set_condition(int line, int column, const QString& pattern);
    void add_line();
    void set_join(TDBTableView::filter_join join);
    // What the lines say: lines without a column or a pattern are passed over.
    TDBTableView::filter_join join() const;
    std::vector<TDBTableView::filter_condition> conditions() const;
    // The view's filter becomes what the lines say.
    void apply();

    // Shown modally over the view; true when confirmed (the filter applied).
    static bool Execute(TDBTableView& view);
    // Shown modally over the columns; when confirmed, true and the lines in
    // `join` and `conditions`.
    static bool Execute(const QStringList& columns, TDBTableView::filter_join& join,
                        std::vector<TDBTableView::filter_condition>& conditions, QWidget* parent);

private:
    struct line {
        QComboBox* column;
        QLineEdit* pattern;
    };
    void build(TDBTableView::filter_join join, const std::vector<TDBTableView::filter_condition>& conditions);

    TDBTableView* view_ = nullptr;
    QStringList columns_;
    QComboBox* join_;
    QVBoxLayout* lines_box_;
    std::vector<line> lines_;
};

} // namespace vcl
