#pragma once
// The data grid: a table over a dataset through a data source, with columns
// (defined, or one per visible field), the class library's options, a row
// selection of bookmarks in multi-select mode, and the hooks subclasses use
// (painting, title click, cell drawing, mouse, keys). The grid's current row
// follows the dataset's current record and moves it.
#include <QColor>
#include <QFlags>
#include <QTableView>
#include <functional>
#include <memory>

#include "TColumn.h"
#include "TDBGridModel.h"
#include "TWinControl.h"

class TDataSet;
class TDataSource;
class TField;
class QMouseEvent;

namespace vcl {

class TBookmarkList;
class TDBGridColumns;
class TPopupMenu;

enum TDBGridOption : int {
    dgEditing = 1 << 0,
    dgAlwaysShowEditor = 1 << 1,
    dgTitles = 1 << 2,
    dgIndicator = 1 << 3,
    dgColumnResize = 1 << 4,
    dgColLines = 1 << 5,
    dgRowLines = 1 << 6,
    dgTabs = 1 << 7,
    dgRowSelect = 1 << 8,
    dgAlwaysShowSelection = 1 << 9,
    dgConfirmDelete = 1 << 10,
    dgCancelOnExit = 1 << 11,
    dgMultiSelect = 1 << 12,
    dgTitleClick = 1 << 13,
    dgTitleHotTrack = 1 << 14,
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridOptions)

enum TGridDrawingStyle { gdsClassic, gdsThemed, gdsGradient };

enum TGridDrawStateFlag : int { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

using TDBGridClickEvent = std::function<void(TColumn* column)>;
using TMovedEvent = std::function<void(QObject* sender, int from_index, int to_index)>;
// `row` is the record's position (0-based) in the dataset's order.
using TDrawColumnCellEvent = std::function<void(QObject* sender, QPainter& canvas, const QRect& rect, int row,
                                                int data_col, TColumn* column, TGridDrawState state)>;
// The colours of a data cell by the screen's rules; what it leaves invalid
// keeps the column's look.
using TCellColorsEvent = std::function<void(QObject* sender, int row, int data_col, TColumn* column,
                                            TGridDrawState state, TCellColors& colors)>;

class TRzDBGrid : public QTableView, public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE set_Color)
    Q_PROPERTY(QColor FixedColor READ FixedColor WRITE set_FixedColor)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE set_ReadOnly)
    Q_PROPERTY(bool TabStop READ TabStop WRITE set_TabStop)
    Q_PROPERTY(bool FrameVisible READ FrameVisible WRITE set_FrameVisible)
    Q_PROPERTY(int FramingPreference READ FramingPreference WRITE set_FramingPreference)
    Q_PROPERTY(int StyleElements READ StyleElements WRITE set_StyleElements)

public:
    // The class library's defaults: editing, titles, indicator, column
    // resize, lines, tabs, confirm delete, cancel on exit, title click.
    static TDBGridOptions default_options();

    explicit TRzDBGrid(QWidget* parent = nullptr);
    ~TRzDBGrid() override;

    TDataSource* DataSource() const;
    void set_DataSource(TDataSource* source);
    TDBGridColumns* Columns() const;

    TDBGridOptions Options() const;
    void set_Options(TDBGridOptions options);
    TBookmarkList* SelectedRows() const;
    // The selected (current) column; -1 when the grid has no columns.
    int SelectedIndex() const;
    void set_SelectedIndex(int index);
    TField* SelectedField() const;
    void set_SelectedField(TField* field);
    TGridDrawingStyle DrawingStyle() const;
    void set_DrawingStyle(TGridDrawingStyle style);
    int DefaultRowHeight() const;
    void set_DefaultRowHeight(int height);
    TPopupMenu* PopupMenu() const;
    void set_PopupMenu(TPopupMenu* menu);

    QColor Color() const;
    void set_Color(const QColor& color);
    QColor FixedColor() const;
    void set_FixedColor(const QColor& color);
    bool ReadOnly() const;
    void set_ReadOnly(bool read_only);
    bool TabStop() const;
    void set_TabStop(bool on);
    bool FrameVisible() const;
    void set_FrameVisible(bool visible);
    int FramingPreference() const;
    void set_FramingPreference(int preference);
    int StyleElements() const;
    void set_StyleElements(int elements);

    TDBGridClickEvent OnTitleClick;
    TDBGridClickEvent OnCellClick;
    TMovedEvent OnColumnMoved;
    TDrawColumnCellEvent OnDrawColumnCell;
    TCellColorsEvent OnCellColors;

    // The cell rules of the grid's model (TDBGridModel): the value and text
    // of a column's field in a record (0-based position), what the cell shows.
    QVariant CellValue(int row, TColumn* column) const;
    QString CellText(int row, TColumn* column) const;
    QString DisplayText(int row, TColumn* column) const;
    bool CanEditColumn(const TColumn* column) const;
    void WriteCell(int row, TColumn* column, const QVariant& value);

    // The zoom of a form: position, size and font, then column widths and
    // row height by m/d.
    virtual void ChangeScale(int m, int d);

    void DoExit() override;

    // For the columns, the selected rows and the cell delegate.
    void column_changed(TColumn* column, TColumn::Change what);
    void selected_rows_changed();
    void draw_cell(QPainter& canvas, const QRect& rect, int row, int data_col, TGridDrawState state);
    void watch_editor(QWidget* editor);

protected:
    // Runs after the grid has painted its cells.
    virtual void AfterPaint() {}
    virtual void TitleClick(TColumn* column);
    virtual void CellClick(TColumn* column);
    virtual void ColumnMoved(int from_index, int to_index);
    // After the default drawing of a data cell; the base fires OnDrawColumnCell.
    virtual void DrawColumnCell(QPainter& canvas, const QRect& rect, int row, int data_col, TColumn* column,
                                TGridDrawState state);
    // The colours the cell is painted in, asked through the model's roles;
    // the base fires OnCellColors. A colour given stands over the selection.
    virtual void CellColors(int row, int data_col, TColumn* column, TGridDrawState state, TCellColors& colors);
    // The mouse and key steps: the base does the grid's own handling and
    // fires the event; an override that does not call the base stops both.
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
    // A typed character; set it to QChar() to drop it.
    virtual void KeyPress(QChar& key);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TDataSet* dataset() const;
    void apply_options();
    void apply_selection_look();
    void model_reset();
    void apply_columns();
    void follow_dataset(int row);
    TCellColors cell_colors(int row, int data_col);
    void header_moved(int logical, int old_visual, int new_visual);
    void paint_lines();
    void multi_select_click(int row, Qt::KeyboardModifiers shift);
    void select_range(int from_row, int to_row);
    void delete_current_record();
    bool typed_key(QKeyEvent* event, QWidget* target);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vcl
