#pragma once
// The pivot grid of a dataset: its fields (TPivotField) stand in four areas,
// each shown as a strip of headers above the table. Row and column fields
// group the records, data fields sum or count them per pair of groups, with
// the totals of every open group and the grand totals; filter fields leave
// values out. A header dragged to another strip or place moves its field; a
// click on a row or column header turns its order, on a filter header it
// drops down the values to take in or leave out; a click on a group opens or
// closes it. The prefilter, LIKE conditions on the source fields joined by
// all or any, is always shown in a bar with its text and the button that
// edits it in the filter builder. The dataset is read once per change of
// its data; a change of layout counts again from what was read.
#include <QWidget>
#include <memory>
#include <vector>

#include "TPivotField.h"
#include "layout_griglia.h"

class QMenu;
class QTableView;
class TDataSet;
class TDataSource;

namespace vcl {

struct pivot_table;

class TDBPivotGrid : public QWidget {
    Q_OBJECT
public:
    explicit TDBPivotGrid(QWidget* parent = nullptr);
    ~TDBPivotGrid() override;

    void set_DataSource(TDataSource* source);
    TDataSource* DataSource() const;
    TDataSet* DataSet() const;

    // Fields, made at run time: in the filter area, bound to no field.
    TPivotField* create_field(const QString& name);
    void remove_field(TPivotField* field);
    int field_count() const;
    TPivotField* field(int index) const;
    // By name, case ignored; nullptr when missing.
    TPivotField* field_by_name(const QString& name) const;
    // The fields of an area in their order, hidden ones too.
    std::vector<TPivotField*> area_fields(pivot_area area) const;

    // The prefilter: LIKE conditions on source fields ("%" any run of
    // characters, "_" one, case ignored); conditions on fields the data
    // lacks are passed over.
    void set_prefilter(const filtro_layout& prefilter);
    const filtro_layout& prefilter() const;
    // The bar's text: "campo like 'modello'" joined by "and" or "or".
    QString prefilter_text() const;
    // The filter builder over the source fields; true when confirmed.
    bool edit_prefilter();

    // Nothing is counted nor shown until the last end_update. Nests.
    void begin_update();
    void end_update();

    // What the table shows, header rows and columns included.
    int row_count() const;
    int column_count() const;
    QString cell_text(int row, int column) const;
    int header_rows() const;
    int header_columns() const;
    // The table as shown, or with every group open (for exports).
    const pivot_table& shown() const;
    pivot_table with_every_group_open() const;
    // A click on a cell: a group there opens or closes.
    void click_cell(int row, int column);

    // The strip of an area and the header of a visible field on it.
    QWidget* strip(pivot_area area) const;
    QWidget* header(const TPivotField* field) const;
    QWidget* prefilter_bar() const;
    QTableView* table() const;
    // The values of a field to take in or leave out, checked when taken in.
    // Made on each request; it frees itself.
    QMenu* filter_menu(TPivotField* field);

    // From the fields.
    void field_changed();
    pivot_area area_of(const TPivotField* field) const;
    int place_of(const TPivotField* field) const;
    // To `index` among the area's fields (-1 or past the end: last).
    void move_field(TPivotField* field, pivot_area area, int index);

signals:
    // After the table was counted again and shown.
    void layout_changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void data_changed();
    void invalidate();
    void ensure() const;
    void rebuild();
    void show_strips();
    void show_table();
    void retext();
    pivot_table count(bool all_open) const;
    bool header_event(TPivotField* field, QWidget* header, QEvent* event);
    void dropped(TPivotField* field, const QPoint& global);
    void header_clicked(TPivotField* field);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vcl
