#include "TRzDBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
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

// Paints a cell the default way, then gives the grid its drawing step; its
// editors report their typed keys to the grid.
class TRzDBGridDelegate : public QStyledItemDelegate {
public:
    explicit TRzDBGridDelegate(TRzDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        TGridDrawState state;
        if (option.state & QStyle::State_Selected)
            state |= gdSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= gdFocused;
        painter->save();
        grid_->draw_cell(*painter, option.rect, index.row(), index.column(), state);
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            grid_->watch_editor(editor);
        return editor;
    }

private:
    TRzDBGrid* grid_;
};

namespace {

bool is_placeholder_type(TFieldType t) { return t == ftMemo || t == ftWideMemo || t == ftBlob || t == ftBytes; }

QString placeholder(TFieldType t, bool empty)
{
    const QString word = t == ftMemo || t == ftWideMemo ? QStringLiteral("MEMO") : QStringLiteral("BLOB");
    return QLatin1Char('(') + (empty ? word.toLower() : word) + QLatin1Char(')');
}

bool is_navigation(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
           key == Qt::Key_Home || key == Qt::Key_End;
}

} // namespace

TDBGridOptions TRzDBGrid::default_options()
{
    return dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgConfirmDelete |
           dgCancelOnExit | dgTitleClick | dgTitleHotTrack;
}

TRzDBGrid::TRzDBGrid(QWidget* parent)
    : QTableView(parent), TWinControl(this), columns_(std::make_unique<TDBGridColumns>(this)),
      selected_rows_(std::make_unique<TBookmarkList>(this)), model_(new TDBGridModel(this)),
      options_(default_options())
{
    setModel(model_);
    setItemDelegate(new TRzDBGridDelegate(this));
    setShowGrid(false); // the lines follow dgColLines / dgRowLines
    setWordWrap(false);
    fixed_color_ = palette().color(QPalette::Button);
    QHeaderView* titles = horizontalHeader();
    titles->setHighlightSections(false);
    titles->setSectionsClickable(true);
    // A title click is the grid's own event, not a column selection.
    disconnect(titles, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(titles, &QHeaderView::sectionEntered, this, nullptr);
    connect(titles, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (options_ & dgTitleClick && logical < columns_->Count())
            TitleClick(columns_->Items(logical));
    });
    connect(titles, &QHeaderView::sectionMoved, this, &TRzDBGrid::header_moved);
    connect(titles, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!applying_ && logical < columns_->Count())
            columns_->Items(logical)->store_width(size);
    });
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setMinimumWidth(12);
    TDataSetModel* rows = model_->source();
    connect(rows, &QAbstractItemModel::modelReset, this, &TRzDBGrid::dataset_reset);
    connect(rows, &TDataSetModel::currentRowChanged, this, &TRzDBGrid::follow_dataset);
    connect(rows, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex&) {
        model_->indicator_changed(from.row(), from.row());
    });
    apply_options();
}

TRzDBGrid::~TRzDBGrid()
{
    // The model asks the columns while Qt takes the view down.
    setModel(nullptr);
}

TDataSource* TRzDBGrid::DataSource() const { return model_->source()->DataSource(); }

TDataSet* TRzDBGrid::dataset() const
{
    TDataSource* source = DataSource();
    TDataSet* ds = source ? source->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

void TRzDBGrid::set_DataSource(TDataSource* source)
{
    if (TDataSource* old = DataSource())
        disconnect(old, nullptr, this, nullptr);
    if (source)
        connect(source, &TDataSource::activeChanged, this, [this] { selected_rows_->Clear(); });
    selected_rows_->Clear();
    model_->source()->set_DataSource(source);
}

// --- options ----------------------------------------------------------------

void TRzDBGrid::set_Options(TDBGridOptions options)
{
    const bool multi_left = (options_ & dgMultiSelect) && !(options & dgMultiSelect);
    options_ = options;
    if (multi_left)
        selected_rows_->Clear();
    apply_options();
}

void TRzDBGrid::apply_options()
{
    const bool editing = options_ & dgEditing && !read_only_;
    setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                            : QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setVisible(options_ & dgTitles);
    verticalHeader()->setVisible(options_ & dgIndicator);
    const bool resize = options_ & dgColumnResize;
    horizontalHeader()->setSectionResizeMode(resize ? QHeaderView::Interactive : QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(resize);
    setTabKeyNavigation(options_ & dgTabs);
    if (options_ & dgMultiSelect) {
        setSelectionMode(QAbstractItemView::NoSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
    } else {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(options_ & dgRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        if (currentIndex().isValid())
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect |
                                                         (options_ & dgRowSelect ? QItemSelectionModel::Rows
                                                                                 : QItemSelectionModel::NoUpdate));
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
    const bool always = options_ & dgAlwaysShowSelection;
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               always ? p.color(QPalette::Active, QPalette::Highlight) : p.color(QPalette::Active, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               always ? p.color(QPalette::Active, QPalette::HighlightedText)
                      : p.color(QPalette::Active, QPalette::Text));
    setPalette(p);
}

// --- look -------------------------------------------------------------------

QColor TRzDBGrid::Color() const { return palette_color(this, QPalette::Base); }

void TRzDBGrid::set_Color(const QColor& color)
{
    set_palette_color(this, QPalette::Base, color);
    apply_selection_look();
    viewport()->update();
}

void TRzDBGrid::set_FixedColor(const QColor& color)
{
    fixed_color_ = color;
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()})
        set_palette_color(h, QPalette::Button, color);
}

void TRzDBGrid::set_ReadOnly(bool read_only)
{
    read_only_ = read_only;
    apply_options();
}

bool TRzDBGrid::TabStop() const { return tab_stop(this); }

void TRzDBGrid::set_TabStop(bool on) { set_tab_stop(this, on); }

bool TRzDBGrid::FrameVisible() const { return frameShape() != QFrame::NoFrame; }

void TRzDBGrid::set_FrameVisible(bool visible) { setFrameShape(visible ? QFrame::StyledPanel : QFrame::NoFrame); }

int TRzDBGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TRzDBGrid::set_DefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

void TRzDBGrid::set_PopupMenu(TPopupMenu* menu)
{
    popup_menu_ = menu;
    if (menu)
        menu->attach_to(this);
    else
        setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TRzDBGrid::ChangeScale(int m, int d)
{
    if (d == 0 || m == d)
        return;
    // Widths first: a default width follows the font, which scales too.
    std::vector<int> widths;
    for (int i = 0; i < columns_->Count(); ++i)
        widths.push_back(columns_->Items(i)->Width());
    vcl::scale_control(this, m, d);
    for (int i = 0; i < columns_->Count(); ++i)
        columns_->Items(i)->set_Width(widths[size_t(i)] * m / d);
    set_DefaultRowHeight(DefaultRowHeight() * m / d);
}

// --- columns and rows -------------------------------------------------------

int TRzDBGrid::SelectedIndex() const
{
    if (columns_->Count() == 0)
        return -1;
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : qBound(0, selected_index_, columns_->Count() - 1);
}

void TRzDBGrid::set_SelectedIndex(int index)
{
    if (index < 0 || index >= columns_->Count())
        return;
    selected_index_ = index;
    const TDataSet* ds = dataset();
    const int row = ds ? ds->RecNo() - 1 : -1;
    if (row >= 0 && row < model_->rowCount()) {
        following_ = true;
        setCurrentIndex(model_->index(row, index));
        following_ = false;
    }
}

TField* TRzDBGrid::SelectedField() const
{
    const int i = SelectedIndex();
    return i >= 0 ? columns_->Items(i)->Field() : nullptr;
}

void TRzDBGrid::set_SelectedField(TField* field)
{
    for (int i = 0; field && i < columns_->Count(); ++i)
        if (columns_->Items(i)->Field() == field) {
            set_SelectedIndex(i);
            return;
        }
}

void TRzDBGrid::column_changed(TColumn* column, TColumn::Change what)
{
    const int i = column ? column->Index() : -1;
    if (i < 0 || what == TColumn::Change::Layout) {
        relayout();
        return;
    }
    switch (what) {
    case TColumn::Change::Title:
        model_->title_changed(i);
        break;
    case TColumn::Change::Look:
        model_->look_changed(i);
        break;
    case TColumn::Change::Width:
        applying_ = true;
        setColumnWidth(i, column->Width());
        applying_ = false;
        break;
    case TColumn::Change::Visible:
        setColumnHidden(i, !column->Visible());
        break;
    case TColumn::Change::Layout:
        break;
    }
}

void TRzDBGrid::relayout()
{
    const int column = selected_index_;
    model_->relayout();
    apply_columns();
    selected_index_ = column;
    const TDataSet* ds = dataset();
    follow_dataset(ds ? ds->RecNo() - 1 : -1);
    selected_rows_changed();
}

void TRzDBGrid::apply_columns()
{
    applying_ = true;
    for (int i = 0; i < columns_->Count(); ++i) {
        TColumn* c = columns_->Items(i);
        setColumnWidth(i, c->Width());
        setColumnHidden(i, !c->Visible());
    }
    applying_ = false;
}

void TRzDBGrid::dataset_reset()
{
    if (columns_->State() == csDefault)
        columns_->RebuildColumns(); // relays the grid out
    else
        relayout();
}

void TRzDBGrid::follow_dataset(int row)
{
    if (moving_)
        return;
    const int old = currentIndex().row();
    following_ = true;
    if (row >= 0 && row < model_->rowCount() && columns_->Count() > 0) {
        const int column = qBound(0, selected_index_, columns_->Count() - 1);
        setCurrentIndex(model_->index(row, column));
    } else {
        setCurrentIndex(QModelIndex());
    }
    following_ = false;
    model_->indicator_changed(old, row);
}

void TRzDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        selected_index_ = current.column();
    model_->indicator_changed(previous.row(), current.row());
    if (following_ || !current.isValid())
        return;
    TDataSet* ds = dataset();
    if (ds && current.row() != ds->RecNo() - 1) {
        moving_ = true;
        try {
            ds->set_RecNo(current.row() + 1);
        } catch (...) {
            moving_ = false;
            follow_dataset(ds->RecNo() - 1);
            throw;
        }
        moving_ = false;
    }
    if ((options_ & dgAlwaysShowEditor) && (options_ & dgEditing) && CanEditColumn(columns_->Items(current.column())))
        edit(current);
}

void TRzDBGrid::header_moved(int, int old_visual, int new_visual)
{
    if (undoing_move_)
        return;
    // The view keeps the columns in collection order: the drag moves the
    // column in the collection and the header goes back to identity.
    undoing_move_ = true;
    horizontalHeader()->moveSection(new_visual, old_visual);
    undoing_move_ = false;
    columns_->Move(old_visual, new_visual);
    ColumnMoved(old_visual, new_visual);
}

// --- cells ------------------------------------------------------------------

QVariant TRzDBGrid::CellValue(int row, TColumn* column) const
{
    const TDataSet* ds = dataset();
    const TField* f = column ? column->Field() : nullptr;
    if (!ds || !f)
        return QVariant();
    const QVariant v = ds->value_at(row, f->Index());
    return VarIsNull(v) ? QVariant() : v;
}

QString TRzDBGrid::CellText(int row, TColumn* column) const
{
    const TDataSet* ds = dataset();
    const TField* f = column ? column->Field() : nullptr;
    return ds && f ? ds->text_at(row, f->Index()) : QString();
}

QString TRzDBGrid::DisplayText(int row, TColumn* column) const
{
    const TField* f = column ? column->Field() : nullptr;
    if (f && is_placeholder_type(f->DataType()))
        return placeholder(f->DataType(), CellText(row, column).isEmpty());
    return CellText(row, column);
}

bool TRzDBGrid::CanEditColumn(const TColumn* column) const
{
    const TDataSet* ds = dataset();
    const TField* f = column ? column->Field() : nullptr;
    return (options_ & dgEditing) && !read_only_ && column && !column->ReadOnly() && f && !f->ReadOnly() && ds &&
           !ds->ReadOnly();
}

void TRzDBGrid::WriteCell(int row, TColumn* column, const QVariant& value)
{
    TDataSet* ds = dataset();
    TField* f = column ? column->Field() : nullptr;
    if (!ds || !f)
        return;
    if (ds->RecNo() - 1 != row)
        ds->set_RecNo(row + 1);
    ds->Edit();
    f->set_Value(value);
}

void TRzDBGrid::draw_cell(QPainter& canvas, const QRect& rect, int row, int data_col, TGridDrawState state)
{
    if (data_col < columns_->Count())
        DrawColumnCell(canvas, rect, row, data_col, columns_->Items(data_col), state);
}

void TRzDBGrid::DrawColumnCell(QPainter& canvas, const QRect& rect, int row, int data_col, TColumn* column,
                               TGridDrawState state)
{
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, canvas, rect, row, data_col, column, state);
}

// --- selected rows ----------------------------------------------------------

void TRzDBGrid::selected_rows_changed()
{
    if (!(options_ & dgMultiSelect))
        return;
    QItemSelection selection;
    const int last = model_->columnCount() - 1;
    for (int row : selected_rows_->rows())
        if (row >= 0 && row < model_->rowCount() && last >= 0)
            selection.select(model_->index(row, 0), model_->index(row, last));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TRzDBGrid::multi_select_click(int row, Qt::KeyboardModifiers shift)
{
    if (shift & Qt::ControlModifier) {
        selected_rows_->set_CurrentRowSelected(!selected_rows_->CurrentRowSelected());
        anchor_row_ = row;
    } else if (shift & Qt::ShiftModifier && anchor_row_ >= 0) {
        select_range(anchor_row_, row);
    } else {
        selected_rows_->Clear();
        selected_rows_->set_CurrentRowSelected(true);
        anchor_row_ = row;
    }
}

void TRzDBGrid::select_range(int from_row, int to_row)
{
    TDataSet* ds = dataset();
    if (!ds)
        return;
    const int step = from_row <= to_row ? 1 : -1;
    for (int r = from_row;; r += step) {
        ds->set_RecNo(r + 1);
        selected_rows_->set_CurrentRowSelected(true);
        if (r == to_row)
            break;
    }
}

// --- painting ---------------------------------------------------------------

void TRzDBGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    paint_lines();
    AfterPaint();
}

void TRzDBGrid::paint_lines()
{
    const bool cols = options_ & dgColLines;
    const bool rows = options_ & dgRowLines;
    if (!cols && !rows)
        return;
    QPainter p(viewport());
    p.setPen(QPen(palette().color(QPalette::Mid), 0));
    const QRect area = viewport()->rect();
    const int last_row = model_->rowCount() - 1;
    const int bottom = last_row >= 0 ? std::min(area.bottom(), rowViewportPosition(last_row) + rowHeight(last_row) - 1)
                                     : -1;
    if (cols && bottom >= 0)
        for (int c = 0; c < model_->columnCount(); ++c)
            if (!isColumnHidden(c)) {
                const int x = columnViewportPosition(c) + columnWidth(c) - 1;
                if (x >= 0 && x <= area.right())
                    p.drawLine(x, 0, x, bottom);
            }
    if (rows) {
        const int last_col = model_->columnCount() - 1;
        const int right = last_col >= 0 ? columnViewportPosition(last_col) + columnWidth(last_col) - 1 : -1;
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
    mouse_event_ = event;
    const QPoint pos = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
    mouse_event_ = nullptr;
}

void TRzDBGrid::mouseReleaseEvent(QMouseEvent* event)
{
    mouse_event_ = event;
    const QPoint pos = event->position().toPoint();
    MouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
    mouse_event_ = nullptr;
}

void TRzDBGrid::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (mouse_event_) {
        QTableView::mousePressEvent(mouse_event_);
        const QModelIndex at = indexAt(QPoint(x, y));
        if (button == Qt::LeftButton && at.isValid() && options_ & dgMultiSelect)
            multi_select_click(at.row(), shift);
    }
    fire_mouse(OnMouseDown, button, shift, x, y);
}

void TRzDBGrid::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (mouse_event_)
        QTableView::mouseReleaseEvent(mouse_event_);
    // As the class library does: any left release over a data cell is a cell
    // click, wherever the press happened.
    const QModelIndex at = indexAt(QPoint(x, y));
    if (button == Qt::LeftButton && at.isValid() && at.column() < columns_->Count()) {
        CellClick(columns_->Items(at.column()));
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
    fire_key(OnKeyDown, key, shift);
    if (key == Qt::Key_Delete && shift == Qt::ControlModifier) {
        key = 0;
        delete_current_record();
    }
}

void TRzDBGrid::KeyPress(QChar& key) { fire_key_press(key); }

void TRzDBGrid::delete_current_record()
{
    TDataSet* ds = dataset();
    if (!ds || ds->IsEmpty() || read_only_ || ds->ReadOnly())
        return;
    if (options_ & dgConfirmDelete &&
        message_box(QStringLiteral("Delete record?"), QString(), mbOK | mbCancel, mtConfirmation) != mrOk)
        return;
    if (options_ & dgMultiSelect && selected_rows_->Count() > 0)
        selected_rows_->Delete();
    else
        ds->Delete();
}

// Runs KeyPress on a typed character; false when it was dropped. A changed
// character is sent to the target in place of the original one.
bool TRzDBGrid::typed_key(QKeyEvent* event, QWidget* target)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return true;
    QChar ch = text.at(0);
    KeyPress(ch);
    if (ch.isNull())
        return false;
    if (ch != text.at(0)) {
        QKeyEvent changed(QEvent::KeyPress, ch.toUpper().unicode(), event->modifiers(), QString(ch));
        resending_key_ = true;
        if (target == this)
            QTableView::keyPressEvent(&changed);
        else
            QApplication::sendEvent(target, &changed);
        resending_key_ = false;
        return false;
    }
    return true;
}

void TRzDBGrid::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    const Qt::KeyboardModifiers shift = event->modifiers();
    KeyDown(key, shift);
    if (key == 0)
        return;
    if (!typed_key(event, this))
        return;
    const bool multi = options_ & dgMultiSelect;
    const bool extend = multi && is_navigation(key) && (shift & Qt::ShiftModifier);
    if (multi && is_navigation(key) && !extend)
        selected_rows_->Clear();
    if (extend)
        selected_rows_->set_CurrentRowSelected(true);
    QTableView::keyPressEvent(event);
    if (extend)
        selected_rows_->set_CurrentRowSelected(true);
}

void TRzDBGrid::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    fire_key(OnKeyUp, key, event->modifiers());
    if (key != 0)
        QTableView::keyReleaseEvent(event);
}

void TRzDBGrid::watch_editor(QWidget* editor) { editor->installEventFilter(this); }

bool TRzDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && editor && !resending_key_ && editor->parentWidget() == viewport())
        return !typed_key(static_cast<QKeyEvent*>(event), editor);
    return QTableView::eventFilter(watched, event);
}

// --- focus ------------------------------------------------------------------

void TRzDBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    if (!focus_inside_ && controls_run_focus_steps() && focus_reason_moves_focus(event->reason())) {
        focus_inside_ = true;
        DoEnter();
    }
}

void TRzDBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // The grid's own cell editor is part of the grid.
    if (isAncestorOf(QApplication::focusWidget()))
        return;
    if (focus_inside_ && controls_run_focus_steps() && focus_reason_moves_focus(event->reason())) {
        focus_inside_ = false;
        DoExit();
    }
}

void TRzDBGrid::DoExit()
{
    TDataSet* ds = dataset();
    if (options_ & dgCancelOnExit && ds && ds->State() == dsInsert && !ds->Modified())
        ds->Cancel();
    TWinControl::DoExit();
}

} // namespace vcl
