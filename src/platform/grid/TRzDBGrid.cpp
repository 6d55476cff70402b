/*
 * Shows a dataset in a table view and keeps the current cell and the dataset's current record in
 * step, whichever of them moves first. Flags in Private mark which side started a change, so its
 * echo is not sent back. Columns live in a collection that is the authority on order, width and
 * visibility; the header only reflects it. Mouse, key and focus events pass through
 * overridable-style steps such as MouseDown, KeyDown and DoExit, which run the grid's behaviour
 * and the program's handlers. Marked rows are kept in a bookmark list and copied into the view's
 * selection.
 */
#include "TRzDBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include "FocusSteps.h"
#include "FormScaling.h"
#include "WidgetLook.h"
#include "MessageBox.h"
#include "TBookmarkList.h"
#include "TDBGridColumns.h"
#include "TDBGridModel.h"
#include "TDataSetModel.h"
#include "TDataSource.h"
#include "TField.h"
#include "TPopupMenu.h"
#include "Variants.h"

namespace vcl {

// Paints a cell in its column's look (colour and font, the grid's own when
// the column has none), then gives the grid its drawing step; its editors
// report their typed keys to the grid.
class TRzDBGridDelegate : public QStyledItemDelegate {
public:
    explicit TRzDBGridDelegate(TRzDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // Runs for each cell painted. The column's font applies in either case, while its colour is
    // used only when the model gives no background of its own. Dropping State_Selected keeps the
    // selection colour from covering that background.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const TDBGridColumns* columns = grid_->Columns();
        if (index.column() >= columns->Count())
            return;
        const TColumn* c = columns->Items(index.column());
        option->font = c->Font();
        // The base took the colour rule's background from the model, and its
        // text colour; painted once, over the selection's.
        if (index.data(Qt::BackgroundRole).isValid())
            option->state &= ~QStyle::State_Selected;
        else
            option->backgroundBrush = c->Color();
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base draws the finished cell first, so whatever the drawing handler paints lies on
        // top of it.
        QStyledItemDelegate::paint(painter, option, index);
        TGridDrawState state;
        if (option.state & QStyle::State_Selected)
            state |= gdSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= gdFocused;
        // Saving the painter keeps a pen, brush or clip set by a handler from leaking into the
        // next cell.
        painter->save();
        grid_->draw_cell(*painter, option.rect, index.row(), index.column(), state);
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The base may give no editor for a cell. One that exists is watched, so its keys reach
        // KeyPress through eventFilter.
        if (editor)
            grid_->watch_editor(editor);
        return editor;
    }

private:
    TRzDBGrid* grid_;
};

namespace {

// Left and Right are not in the list, so in multi-select mode they move between cells without
// clearing the marked rows.
bool is_navigation(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
        key == Qt::Key_Home || key == Qt::Key_End;
}

} // namespace

// Multi-select, row select, the always shown selection and the always open editor are not in this
// set, so a new grid starts with a single selected cell.
TDBGridOptions TRzDBGrid::default_options()
{
    return dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgConfirmDelete |
        dgCancelOnExit | dgTitleClick | dgTitleHotTrack;
}

// The order of the members matters: columns is built before model, whose constructor takes the
// pointer to it. The unique pointers own columns and selected_rows, while model is a raw pointer
// that the grid's destructor deletes.
struct TRzDBGrid::Private {
    explicit Private(TRzDBGrid* grid)
        : columns(std::make_unique<TDBGridColumns>(grid)), selected_rows(std::make_unique<TBookmarkList>(grid)),
          model(new TDBGridModel(columns.get(), grid)), options(default_options())
    {
    }

    std::unique_ptr<TDBGridColumns> columns;
    std::unique_ptr<TBookmarkList> selected_rows;
    TDBGridModel* model;
    TDBGridOptions options;
    TGridDrawingStyle drawing_style = gdsThemed;
    TPopupMenu* popup_menu = nullptr;
    QColor fixed_color;
    bool read_only = false;
    int framing_preference = 0;
    int style_elements = 7;
    // The last current column, remembered while there is no current cell. It may lie past the end
    // after columns are removed, so readers clamp it.
    int selected_index = 0;
    // The row where a Shift range starts; -1 until a plain or Ctrl click sets it.
    int anchor_row = -1;
    // Set only while a real press or release is being handled. It is null when a program calls
    // MouseDown or MouseUp itself, and the view's own handling is then skipped.
    QMouseEvent* mouse_event = nullptr;
    // True while the grid moves its current cell to match the dataset, so currentChanged does not
    // write the record back.
    bool following = false;
    // The opposite case: true while the grid moves the dataset, so follow_dataset ignores the
    // notice that comes back.
    bool moving = false;
    // True while widths are copied from the columns to the header. Without it sectionResized would
    // store them in the columns as if the user had dragged them.
    bool applying = false;
    // True while header_moved puts a dragged section back, which makes the header emit
    // sectionMoved again.
    bool undoing_move = false;
    // True while a replaced character is being delivered, so the editor's filter does not run
    // KeyPress on it a second time.
    bool resending_key = false;
    // True from DoEnter to DoExit, which pairs the two and keeps a return from the cell editor
    // from counting as a new entry.
    bool focus_inside = false;
    // selected_index as it was before a model reset; model_reset puts it back.
    int column_before_reset = 0;
};

TRzDBGrid::TRzDBGrid(QWidget* parent) : QTableView(parent), TWinControl(this), d(std::make_unique<Private>(this))
{
    setModel(d->model);
    // The model asks for a cell's colours through this callback, which ends in CellColors and the
    // program's handler.
    d->model->set_cell_colors([this](int row, int data_col) { return cell_colors(row, data_col); });
    setItemDelegate(new TRzDBGridDelegate(this));
    setShowGrid(false); // the lines follow dgColLines / dgRowLines
    setWordWrap(false);
    d->fixed_color = palette().color(QPalette::Button);
    QHeaderView* titles = horizontalHeader();
    titles->setHighlightSections(false);
    titles->setSectionsClickable(true);
    // A title click is the grid's own event, not a column selection.
    disconnect(titles, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(titles, &QHeaderView::sectionEntered, this, nullptr);
    // The option is read at each click, so switching dgTitleClick needs no reconnection. The
    // logical index serves as the collection index because header_moved keeps the two equal.
    connect(titles, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (d->options & dgTitleClick && logical < d->columns->Count())
            TitleClick(d->columns->Items(logical));
    });
    connect(titles, &QHeaderView::sectionMoved, this, &TRzDBGrid::header_moved);
    connect(titles, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!d->applying && logical < d->columns->Count())
            d->columns->Items(logical)->store_width(size);
    });
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setMinimumWidth(12);
    // After the view's own reset: the columns' widths and the current record.
    connect(d->model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { d->column_before_reset = d->selected_index; });
    connect(d->model, &QAbstractItemModel::modelReset, this, &TRzDBGrid::model_reset);
    connect(d->model->source(), &TDataSetModel::currentRowChanged, this, &TRzDBGrid::follow_dataset);
    // Comes last because it needs the model, its selection model and both headers in place.
    apply_options();
}

TRzDBGrid::~TRzDBGrid()
{
    // The model asks the columns while Qt takes the view down, and lets go of
    // them when it goes: it goes first.
    setModel(nullptr);
    delete d->model;
}

TDBGridColumns* TRzDBGrid::Columns() const { return d->columns.get(); }
TDBGridOptions TRzDBGrid::Options() const { return d->options; }
TBookmarkList* TRzDBGrid::SelectedRows() const { return d->selected_rows.get(); }
TGridDrawingStyle TRzDBGrid::DrawingStyle() const { return d->drawing_style; }
void TRzDBGrid::set_DrawingStyle(TGridDrawingStyle style) { d->drawing_style = style; }
TPopupMenu* TRzDBGrid::PopupMenu() const { return d->popup_menu; }
QColor TRzDBGrid::FixedColor() const { return d->fixed_color; }
bool TRzDBGrid::ReadOnly() const { return d->read_only; }
int TRzDBGrid::FramingPreference() const { return d->framing_preference; }
void TRzDBGrid::set_FramingPreference(int preference) { d->framing_preference = preference; }
int TRzDBGrid::StyleElements() const { return d->style_elements; }
void TRzDBGrid::set_StyleElements(int elements) { d->style_elements = elements; }

TDataSource* TRzDBGrid::DataSource() const { return d->model->source()->DataSource(); }

TDataSet* TRzDBGrid::dataset() const { return d->model->dataset(); }

// Bookmarks belong to one open dataset, so the marked rows are cleared here and again whenever the
// source's active state changes. The old source is disconnected first, so it can no longer clear
// the marks of the new one. A null source is accepted.
void TRzDBGrid::set_DataSource(TDataSource* source)
{
    if (TDataSource* old = DataSource())
        disconnect(old, nullptr, this, nullptr);
    if (source)
        connect(source, &TDataSource::activeChanged, this, [this] { d->selected_rows->Clear(); });
    d->selected_rows->Clear();
    d->model->source()->set_DataSource(source);
}

// --- options ----------------------------------------------------------------

void TRzDBGrid::set_Options(TDBGridOptions options)
{
    // Compared before the old options are overwritten. The marked rows are dropped only when
    // multi-select goes from on to off; other option changes keep them.
    const bool multi_left = (d->options & dgMultiSelect) && !(options & dgMultiSelect);
    d->options = options;
    if (multi_left)
        d->selected_rows->Clear();
    apply_options();
}

// Carries the options and the read-only flag over to the model, the headers and the selection
// mode. It sets each state from scratch, so it can be called again after any change.
void TRzDBGrid::apply_options()
{
    // Read-only wins over dgEditing. The model and the edit triggers get the same answer, so a
    // cell does not open for input the model refuses.
    const bool editing = d->options & dgEditing && !d->read_only;
    d->model->set_editing(editing);
    setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                            : QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setVisible(d->options & dgTitles);
    verticalHeader()->setVisible(d->options & dgIndicator);
    // One option governs both dragging a column's edge and dragging the column to a new place.
    const bool resize = d->options & dgColumnResize;
    horizontalHeader()->setSectionResizeMode(resize ? QHeaderView::Interactive : QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(resize);
    setTabKeyNavigation(d->options & dgTabs);
    if (d->options & dgMultiSelect) {
        // With NoSelection the view stops changing the selection on clicks and keys, but code
        // still can. selected_rows_changed fills it from the bookmark list.
        setSelectionMode(QAbstractItemView::NoSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
    } else {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(d->options & dgRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        // Selects the current cell again so that the selection takes the new shape, a whole row or
        // one cell. NoUpdate is zero here and adds nothing to ClearAndSelect.
        if (currentIndex().isValid())
            selectionModel()->select(
                currentIndex(),
                QItemSelectionModel::ClearAndSelect |
                    (d->options & dgRowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    }
    apply_selection_look();
    selected_rows_changed();
    viewport()->update();
}

void TRzDBGrid::apply_selection_look()
{
    // Without dgAlwaysShowSelection the selection is not shown while the grid
    // has no focus.
    QPalette p = palette();
    // The inactive colours are copies of active ones: the highlight when it must stay visible,
    // otherwise the base and text colours, which make a selected cell look like a plain one.
    const bool always = d->options & dgAlwaysShowSelection;
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               always ? p.color(QPalette::Active, QPalette::Highlight) : p.color(QPalette::Active, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               always ? p.color(QPalette::Active, QPalette::HighlightedText)
                      : p.color(QPalette::Active, QPalette::Text));
    setPalette(p);
}

// --- look -------------------------------------------------------------------

QColor TRzDBGrid::Color() const { return palette_color(this, QPalette::Base); }

// The selection look is worked out again because the hidden selection is painted in the base
// colour and would otherwise keep the old one.
void TRzDBGrid::set_Color(const QColor& color)
{
    set_palette_color(this, QPalette::Base, color);
    apply_selection_look();
    viewport()->update();
}

// The colour is stored apart from the headers' palettes, and FixedColor answers from the stored
// value.
void TRzDBGrid::set_FixedColor(const QColor& color)
{
    d->fixed_color = color;
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()})
        set_palette_color(h, QPalette::Button, color);
}

void TRzDBGrid::set_ReadOnly(bool read_only)
{
    d->read_only = read_only;
    apply_options();
}

bool TRzDBGrid::TabStop() const { return tab_stop(this); }

void TRzDBGrid::set_TabStop(bool on) { set_tab_stop(this, on); }

bool TRzDBGrid::FrameVisible() const { return frameShape() != QFrame::NoFrame; }

void TRzDBGrid::set_FrameVisible(bool visible) { setFrameShape(visible ? QFrame::StyledPanel : QFrame::NoFrame); }

int TRzDBGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TRzDBGrid::set_DefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

// The grid keeps only a pointer and does not delete the menu. Null brings back the default context
// menu policy.
void TRzDBGrid::set_PopupMenu(TPopupMenu* menu)
{
    d->popup_menu = menu;
    if (menu)
        menu->attach_to(this);
    else
        setContextMenuPolicy(Qt::DefaultContextMenu);
}

// Scales by m/div. A zero div, or an equal pair, changes nothing.
void TRzDBGrid::ChangeScale(int m, int div)
{
    if (div == 0 || m == div)
        return;
    // Widths first: a default width follows the font, which scales too.
    TDBGridColumns* columns = d->columns.get();
    // These are the widths before the font changes. Reading them after scale_control would scale a
    // font-based width twice.
    std::vector<int> widths;
    for (int i = 0; i < columns->Count(); ++i)
        widths.push_back(columns->Items(i)->Width());
    vcl::scale_control(this, m, div);
    // Integer arithmetic, multiplied before it is divided: at 120/96 a width of 64 becomes 80, and
    // 65 becomes 81 with the fraction dropped.
    for (int i = 0; i < columns->Count(); ++i)
        columns->Items(i)->set_Width(widths[size_t(i)] * m / div);
    set_DefaultRowHeight(DefaultRowHeight() * m / div);
}

// --- columns and rows -------------------------------------------------------

int TRzDBGrid::SelectedIndex() const
{
    if (d->columns->Count() == 0)
        return -1;
    const QModelIndex current = currentIndex();
    // With no current cell the remembered column is clamped: 5 remembered with three columns left
    // gives 2.
    return current.isValid() ? current.column() : qBound(0, d->selected_index, d->columns->Count() - 1);
}

// An index out of range is ignored. With no record to stand on, the column is still remembered,
// and follow_dataset uses it once a row arrives.
void TRzDBGrid::set_SelectedIndex(int index)
{
    if (index < 0 || index >= d->columns->Count())
        return;
    d->selected_index = index;
    const TDataSet* ds = dataset();
    // RecNo counts from 1 and rows from 0, so record 1 is row 0; without a dataset the row is -1.
    const int row = ds ? ds->RecNo() - 1 : -1;
    if (row >= 0 && row < d->model->rowCount()) {
        d->following = true;
        setCurrentIndex(d->model->index(row, index));
        d->following = false;
    }
}

TField* TRzDBGrid::SelectedField() const
{
    const int i = SelectedIndex();
    return i >= 0 ? d->columns->Items(i)->Field() : nullptr;
}

void TRzDBGrid::set_SelectedField(TField* field)
{
    // A null field ends the loop at once, leaving the selection alone. If several columns show the
    // same field, the first one is taken.
    for (int i = 0; field && i < d->columns->Count(); ++i)
        if (d->columns->Items(i)->Field() == field) {
            set_SelectedIndex(i);
            return;
        }
}

// Called with a column whose width or visibility changed. A null column, or one without a place in
// the collection, is ignored.
void TRzDBGrid::column_changed(TColumn* column, TColumn::Change what)
{
    const int i = column ? column->Index() : -1;
    if (i < 0)
        return;
    if (what == TColumn::Change::Width) {
        d->applying = true;
        setColumnWidth(i, column->Width());
        d->applying = false;
    } else if (what == TColumn::Change::Visible) {
        setColumnHidden(i, !column->Visible());
    }
}

// The reset took away the view's current cell, widths and selection. The remembered column goes
// back first because follow_dataset needs it to choose the cell, and the marked rows are selected
// again at the end.
void TRzDBGrid::model_reset()
{
    d->selected_index = d->column_before_reset;
    apply_columns();
    const TDataSet* ds = dataset();
    follow_dataset(ds ? ds->RecNo() - 1 : -1);
    selected_rows_changed();
}

void TRzDBGrid::apply_columns()
{
    d->applying = true;
    for (int i = 0; i < d->columns->Count(); ++i) {
        TColumn* c = d->columns->Items(i);
        setColumnWidth(i, c->Width());
        setColumnHidden(i, !c->Visible());
    }
    d->applying = false;
}

// Takes a 0-based row and makes it current in the remembered column. A row outside the model, such
// as -1, or a grid without columns leaves no current cell.
void TRzDBGrid::follow_dataset(int row)
{
    if (d->moving)
        return;
    // Read before the cell moves, so the indicator can be refreshed for both the row left and the
    // row reached.
    const int old = currentIndex().row();
    d->following = true;
    if (row >= 0 && row < d->model->rowCount() && d->columns->Count() > 0) {
        const int column = qBound(0, d->selected_index, d->columns->Count() - 1);
        setCurrentIndex(d->model->index(row, column));
    } else {
        setCurrentIndex(QModelIndex());
    }
    d->following = false;
    d->model->indicator_changed(old, row);
}

// Sends a move of the current cell on to the dataset. When following is set the dataset moved
// first, so only the column and the indicator are updated.
void TRzDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        d->selected_index = current.column();
    d->model->indicator_changed(previous.row(), current.row());
    if (d->following || !current.isValid())
        return;
    TDataSet* ds = dataset();
    // A move within the same row leaves the dataset alone, so changing column does not touch the
    // current record.
    if (ds && current.row() != ds->RecNo() - 1) {
        try {
            // Its scope ends before the catch block runs, so moving is already false there and
            // follow_dataset can act.
            const QScopedValueRollback spostamento(d->moving, true);
            ds->set_RecNo(current.row() + 1);
        } catch (...) {
            // The dataset refused the move: the cell goes back to the record the dataset is really
            // on, and the exception travels on to the caller.
            follow_dataset(ds->RecNo() - 1);
            throw;
        }
    }
    // Reached only once the dataset stands on the new row, so the editor opens on the right
    // record.
    if ((d->options & dgAlwaysShowEditor) && (d->options & dgEditing) &&
        CanEditColumn(d->columns->Items(current.column())))
        edit(current);
}

// Dragging the first title to the third place gives 0 and 2: the section is moved back from 2 to
// 0, then Move(0, 2) changes the collection. ColumnMoved comes last, so its handler finds the
// columns in their new order.
void TRzDBGrid::header_moved(int, int old_visual, int new_visual)
{
    if (d->undoing_move)
        return;
    // The view keeps the columns in collection order: the drag moves the
    // column in the collection and the header goes back to identity.
    d->undoing_move = true;
    horizontalHeader()->moveSection(new_visual, old_visual);
    d->undoing_move = false;
    d->columns->Move(old_visual, new_visual);
    ColumnMoved(old_visual, new_visual);
}

// --- cells ------------------------------------------------------------------

QVariant TRzDBGrid::CellValue(int row, TColumn* column) const { return d->model->cell_value(row, column); }

QString TRzDBGrid::CellText(int row, TColumn* column) const { return d->model->cell_text(row, column); }

QString TRzDBGrid::DisplayText(int row, TColumn* column) const { return d->model->display_text(row, column); }

bool TRzDBGrid::CanEditColumn(const TColumn* column) const { return d->model->can_edit(column); }

void TRzDBGrid::WriteCell(int row, TColumn* column, const QVariant& value) { d->model->write_cell(row, column, value); }

void TRzDBGrid::draw_cell(QPainter& canvas, const QRect& rect, int row, int data_col, TGridDrawState state)
{
    if (data_col < d->columns->Count())
        DrawColumnCell(canvas, rect, row, data_col, d->columns->Items(data_col), state);
}

void TRzDBGrid::DrawColumnCell(QPainter& canvas, const QRect& rect, int row, int data_col, TColumn* column,
                               TGridDrawState state)
{
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, canvas, rect, row, data_col, column, state);
}

void TRzDBGrid::CellColors(int row, int data_col, TColumn* column, TGridDrawState state, TCellColors& colors)
{
    if (OnCellColors)
        OnCellColors(this, row, data_col, column, state, colors);
}

// A column out of range gets the empty colours. The state tells the rule whether the cell is
// selected or focused, so it can choose by that.
TCellColors TRzDBGrid::cell_colors(int row, int data_col)
{
    TCellColors colors;
    if (data_col < 0 || data_col >= d->columns->Count())
        return colors;
    const QModelIndex index = d->model->index(row, data_col);
    TGridDrawState state;
    if (selectionModel() && selectionModel()->isSelected(index))
        state |= gdSelected;
    if (hasFocus() && currentIndex() == index)
        state |= gdFocused;
    // Asked while the cell is painted, again at every repaint: a rule that
    // cannot read its record leaves the column's look.
    try {
        CellColors(row, data_col, d->columns->Items(data_col), state, colors);
    } catch (...) {
        // A fresh value is returned, so colours the rule had set before it failed are dropped as
        // well.
        return {};
    }
    return colors;
}

// --- selected rows ----------------------------------------------------------

void TRzDBGrid::selected_rows_changed()
{
    // Outside multi-select the view manages its own selection, and this must not overwrite it.
    if (!(d->options & dgMultiSelect))
        return;
    QItemSelection selection;
    const int last = d->model->columnCount() - 1;
    // Rows the model no longer has are skipped. Each remaining one is selected from its first
    // column to its last.
    for (int row : d->selected_rows->rows())
        if (row >= 0 && row < d->model->rowCount() && last >= 0)
            selection.select(d->model->index(row, 0), d->model->index(row, last));
    // Replaces the whole selection, so an empty bookmark list clears it.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Runs after the view has handled the press, when the clicked row is already the dataset's current
// record; CurrentRowSelected therefore speaks of that row. Ctrl toggles it, and Shift adds the
// range from the anchor. Any other click, including Shift without an anchor, marks that row alone.
void TRzDBGrid::multi_select_click(int row, Qt::KeyboardModifiers shift)
{
    if (shift & Qt::ControlModifier) {
        d->selected_rows->set_CurrentRowSelected(!d->selected_rows->CurrentRowSelected());
        d->anchor_row = row;
    } else if (shift & Qt::ShiftModifier && d->anchor_row >= 0) {
        // The anchor stays where it was, so a second Shift click starts from the same row. Rows
        // marked earlier are kept.
        select_range(d->anchor_row, row);
    } else {
        d->selected_rows->Clear();
        d->selected_rows->set_CurrentRowSelected(true);
        d->anchor_row = row;
    }
}

// The list marks only the current record, so the dataset is walked through the range. From 5 to 3
// it visits 5, 4 and 3, both ends included, and it finishes on the clicked row.
void TRzDBGrid::select_range(int from_row, int to_row)
{
    TDataSet* ds = dataset();
    if (!ds)
        return;
    const int step = from_row <= to_row ? 1 : -1;
    for (int r = from_row;; r += step) {
        ds->set_RecNo(r + 1);
        d->selected_rows->set_CurrentRowSelected(true);
        if (r == to_row)
            break;
    }
}

// --- painting ---------------------------------------------------------------

void TRzDBGrid::paintEvent(QPaintEvent* event)
{
    // The lines go over the painted cells, and AfterPaint runs last so that it can draw over both.
    QTableView::paintEvent(event);
    paint_lines();
    AfterPaint();
}

void TRzDBGrid::paint_lines()
{
    const bool cols = d->options & dgColLines;
    const bool rows = d->options & dgRowLines;
    if (!cols && !rows)
        return;
    QPainter p(viewport());
    // Width 0 gives a cosmetic pen, one pixel wide at any scale.
    p.setPen(QPen(palette().color(QPalette::Mid), 0));
    const QRect area = viewport()->rect();
    const int last_row = d->model->rowCount() - 1;
    // The column lines stop at the last row: at position 40 with height 20 it ends at 59. With no
    // rows bottom is -1 and no column line is drawn.
    const int bottom = last_row >= 0 ? std::min(area.bottom(), rowViewportPosition(last_row) + rowHeight(last_row) - 1)
                                     : -1;
    if (cols && bottom >= 0)
        for (int c = 0; c < d->model->columnCount(); ++c)
            if (!isColumnHidden(c)) {
                // The last pixel inside the column: position 100 and width 50 give 149. Lines
                // scrolled out of sight are skipped.
                const int x = columnViewportPosition(c) + columnWidth(c) - 1;
                if (x >= 0 && x <= area.right())
                    p.drawLine(x, 0, x, bottom);
            }
    if (rows) {
        const int last_col = d->model->columnCount() - 1;
        const int right = last_col >= 0 ? columnViewportPosition(last_col) + columnWidth(last_col) - 1 : -1;
        // Starts at the first row in sight and breaks off below the viewport, so the cost follows
        // the visible rows and not the size of the dataset. rowAt gives -1 when no row is there,
        // which becomes 0; an empty model then ends the loop at once.
        for (int r = std::max(0, rowAt(0)); r >= 0 && r <= last_row; ++r) {
            const int y = rowViewportPosition(r) + rowHeight(r) - 1;
            if (y > area.bottom())
                break;
            p.drawLine(0, y, std::min(right, area.right()), y);
        }
    }
}

// --- mouse ------------------------------------------------------------------

void TRzDBGrid::mousePressEvent(QMouseEvent* event)
{
    // Kept for MouseDown, which takes only button, modifiers and position but must hand the real
    // event to the view.
    d->mouse_event = event;
    const QPoint pos = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
    d->mouse_event = nullptr;
}

void TRzDBGrid::mouseReleaseEvent(QMouseEvent* event)
{
    d->mouse_event = event;
    const QPoint pos = event->position().toPoint();
    MouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
    d->mouse_event = nullptr;
}

// The view handles the press first, which moves the current record, and only then are the marks
// changed. The program's handler comes last and sees the result. A call without a stored event
// just fires the handler.
void TRzDBGrid::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (d->mouse_event) {
        QTableView::mousePressEvent(d->mouse_event);
        const QModelIndex at = indexAt(QPoint(x, y));
        if (button == Qt::LeftButton && at.isValid() && d->options & dgMultiSelect)
            multi_select_click(at.row(), shift);
    }
    fire_mouse(OnMouseDown, button, shift, x, y);
}

void TRzDBGrid::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (d->mouse_event)
        QTableView::mouseReleaseEvent(d->mouse_event);
    // As the class library does: any left release over a data cell is a cell
    // click, wherever the press happened.
    const QModelIndex at = indexAt(QPoint(x, y));
    if (button == Qt::LeftButton && at.isValid() && at.column() < d->columns->Count()) {
        // The order is CellClick, OnClick, then OnMouseUp. A release on empty space or with
        // another button fires only the last.
        CellClick(d->columns->Items(at.column()));
        fire(OnClick);
    }
    fire_mouse(OnMouseUp, button, shift, x, y);
}

void TRzDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    fire(OnDblClick);
}

void TRzDBGrid::TitleClick(TColumn* column)
{
    if (OnTitleClick)
        OnTitleClick(column);
}

void TRzDBGrid::CellClick(TColumn* column)
{
    if (OnCellClick)
        OnCellClick(column);
}

void TRzDBGrid::ColumnMoved(int from_index, int to_index)
{
    if (OnColumnMoved)
        OnColumnMoved(this, from_index, to_index);
}

// --- keys -------------------------------------------------------------------

void TRzDBGrid::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The program's handler comes first and can stop the deletion by changing the key.
    fire_key(OnKeyDown, key, shift);
    // The modifiers must be exactly Ctrl; with Shift held as well the record is not deleted.
    if (key == Qt::Key_Delete && shift == Qt::ControlModifier) {
        // Zero marks the key as used, and keyPressEvent stops when it sees it.
        key = 0;
        delete_current_record();
    }
}

void TRzDBGrid::KeyPress(QChar& key) { fire_key_press(key); }

// Nothing happens without a dataset, on an empty one, or when the grid or the dataset is
// read-only. The question is asked only with dgConfirmDelete, and any answer but OK leaves the
// data alone.
void TRzDBGrid::delete_current_record()
{
    TDataSet* ds = dataset();
    if (!ds || ds->IsEmpty() || d->read_only || ds->ReadOnly())
        return;
    if (d->options & dgConfirmDelete &&
        message_box(QStringLiteral("Delete record?"), QString(), mbOK | mbCancel, mtConfirmation) != mrOk)
        return;
    // Marked rows take precedence over the current record, which is deleted only when none is
    // marked.
    if (d->options & dgMultiSelect && d->selected_rows->Count() > 0)
        d->selected_rows->Delete();
    else
        ds->Delete();
}

// Runs KeyPress on a typed character; false when it was dropped. A changed
// character is sent to the target in place of the original one.
bool TRzDBGrid::typed_key(QKeyEvent* event, QWidget* target)
{
    const QString text = event->text();
    // Arrows, function keys and the like carry no printable text; they go on without KeyPress.
    if (text.isEmpty() || !text.at(0).isPrint())
        return true;
    QChar ch = text.at(0);
    KeyPress(ch);
    if (ch.isNull())
        return false;
    if (ch != text.at(0)) {
        // Letter key codes are those of the capitals, so the code is taken from the upper case
        // while the text keeps the character as it is: "a" is sent with the code of "A" and the
        // text "a".
        QKeyEvent changed(QEvent::KeyPress, ch.toUpper().unicode(), event->modifiers(), QString(ch));
        d->resending_key = true;
        // The base handler is called directly, because the grid's own keyPressEvent would run
        // KeyDown and KeyPress again.
        if (target == this)
            QTableView::keyPressEvent(&changed);
        else
            QApplication::sendEvent(target, &changed);
        d->resending_key = false;
        // The replacement has been delivered, so the caller must not pass on the original too.
        return false;
    }
    return true;
}

// KeyDown comes first, then KeyPress, then the view's own handling; either of the first two can
// stop the key. In multi-select, a navigation key without Shift clears the marks before it moves.
void TRzDBGrid::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    const Qt::KeyboardModifiers shift = event->modifiers();
    KeyDown(key, shift);
    if (key == 0)
        return;
    if (!typed_key(event, this))
        return;
    const bool multi = d->options & dgMultiSelect;
    const bool extend = multi && is_navigation(key) && (shift & Qt::ShiftModifier);
    if (multi && is_navigation(key) && !extend)
        d->selected_rows->Clear();
    // Marked once before the move and once after it: Shift+Down on row 2 marks rows 2 and 3.
    if (extend)
        d->selected_rows->set_CurrentRowSelected(true);
    QTableView::keyPressEvent(event);
    if (extend)
        d->selected_rows->set_CurrentRowSelected(true);
}

void TRzDBGrid::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    // A handler that sets the key to 0 keeps the release from the view.
    fire_key(OnKeyUp, key, event->modifiers());
    if (key != 0)
        QTableView::keyReleaseEvent(event);
}

void TRzDBGrid::watch_editor(QWidget* editor) { editor->installEventFilter(this); }

bool TRzDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    // Limits the check to key presses in widgets placed directly on the viewport, where cell
    // editors live. The result is inverted because true from a filter swallows the event, while
    // typed_key says true to let it pass.
    if (event->type() == QEvent::KeyPress && editor && !d->resending_key && editor->parentWidget() == viewport())
        return !typed_key(static_cast<QKeyEvent*>(event), editor);
    return QTableView::eventFilter(watched, event);
}

// --- focus ------------------------------------------------------------------

void TRzDBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // DoEnter runs once per stay in the grid, and only for focus reasons that count as a real
    // move. The flag is set before the call, so a handler that shifts the focus already finds it
    // up to date.
    if (!d->focus_inside && controls_run_focus_steps() && focus_reason_moves_focus(event->reason())) {
        d->focus_inside = true;
        DoEnter();
    }
}

void TRzDBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // The grid's own cell editor is part of the grid.
    if (isAncestorOf(QApplication::focusWidget()))
        return;
    // DoExit runs only if DoEnter ran before it, and the flag is cleared first for the same reason
    // as on entry.
    if (d->focus_inside && controls_run_focus_steps() && focus_reason_moves_focus(event->reason())) {
        d->focus_inside = false;
        DoExit();
    }
}

// A new record in which nothing was entered is cancelled on leaving when dgCancelOnExit is set;
// one with changes stays. This happens before the base step, so whatever that step runs finds the
// dataset already out of insert.
void TRzDBGrid::DoExit()
{
    TDataSet* ds = dataset();
    if (d->options & dgCancelOnExit && ds && ds->State() == dsInsert && !ds->Modified())
        ds->Cancel();
    TWinControl::DoExit();
}

} // namespace vcl
