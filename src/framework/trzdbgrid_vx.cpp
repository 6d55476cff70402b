#include "trzdbgrid_vx.h"

#include <QPainter>

#include "Exception.h"
#include "FormScaling.h"
#include "RaizeVxUtils.h"
#include "TBookmarkList.h"
#include "TColumnTitle.h"
#include "FormatFloat.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "WidgetLook.h"

using namespace vcl;

namespace {

bool campo_testo_lungo(const TField* f)
{
    return f && (f->DataType() == ftMemo || f->DataType() == ftWideMemo || f->DataType() == ftBlob);
}

} // namespace

trzdbgrid_vx::trzdbgrid_vx(QWidget* parent) : TRzDBGrid(parent)
{
    set_options(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgConfirmDelete | dgCancelOnExit |
                dgTitleClick);
    set_DrawingStyle(gdsClassic);
    // Every title in lower case, whatever the designer or the field wrote:
    // the columns apply it as their captions are made.
    Columns()->set_caption_rule([](const QString& caption) { return caption.toLower(); });
}

trzdbgrid_vx::~trzdbgrid_vx() = default;

TDBGridOptions trzdbgrid_vx::options() const
{
    TDBGridOptions o = Options();
    o.setFlag(dgMultiSelect, fmultiselect);
    return o;
}

void trzdbgrid_vx::set_options(TDBGridOptions value) { set_Options(value); }

void trzdbgrid_vx::set_multiselect(bool value)
{
    if (value != fmultiselect) {
        fmultiselect = value;
        if (!value)
            SelectedRows()->Clear();
    }
    set_options(options());
}

void trzdbgrid_vx::ChangeScale(int m, int d) { vcl::scale_control(this, m, d); }

void trzdbgrid_vx::TitleClick(TColumn* column)
{
    const int indice = column->Index();
    TRzDBGrid::TitleClick(column);
    // The screen's handler may have rebuilt or moved the columns, so the
    // clicked one can be gone: choosing it is a courtesy and must not turn
    // the click into an error.
    try {
        set_SelectedIndex(indice);
        marca_colonna(indice);
    } catch (const vcl::Exception&) {
    }
}

const QColor trzdbgrid_vx::colore_colonna_selezionata(0, 255, 0);

void trzdbgrid_vx::marca_colonna(int indice)
{
    TDBGridColumns* colonne = Columns();
    if (indice < 0 || indice >= colonne->Count())
        return;
    if (fcolonna_marcata >= 0 && fcolonna_marcata < colonne->Count() && fcolonna_marcata != indice) {
        TColumnTitle* titolo = colonne->Items(fcolonna_marcata)->Title();
        if (titolo->Color() == colore_colonna_selezionata) {
            if (fcolore_titolo_precedente)
                titolo->set_Color(*fcolore_titolo_precedente);
            else
                titolo->reset_Color();
        }
    }
    TColumnTitle* titolo = colonne->Items(indice)->Title();
    if (fcolonna_marcata != indice)
        fcolore_titolo_precedente = titolo->own_color();
    fcolonna_marcata = indice;
    titolo->set_Color(colore_colonna_selezionata);
}

void trzdbgrid_vx::DrawColumnCell(QPainter& canvas, const QRect& rect, int row, int data_col, TColumn* column,
                                  TGridDrawState state)
{
    TRzDBGrid::DrawColumnCell(canvas, rect, row, data_col, column, state);
    // Cells are painted again and again: an error here would come back with
    // every repaint, so a cell that cannot be drawn keeps the default text.
    try {
        if (!column || !campo_testo_lungo(column->Field()))
            return;
        const bool selezionata = state & gdSelected;
        canvas.fillRect(rect, selezionata ? palette().color(QPalette::Highlight) : column->Color());
        canvas.setPen(selezionata ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
        canvas.setFont(column->Font());
        canvas.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, CellText(row, column));
    } catch (const vcl::Exception&) {
    }
}

void trzdbgrid_vx::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    fcliccato = true;
    TRzDBGrid::MouseDown(button, shift, x, y);
}

void trzdbgrid_vx::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // A release whose press happened elsewhere (the click that closed a
    // window over the grid) is not a click on the grid.
    if (fcliccato)
        TRzDBGrid::MouseUp(button, shift, x, y);
    fcliccato = false;
}

void trzdbgrid_vx::KeyPress(QChar& key)
{
    const TField* campo = SelectedField();
    if (campo && campo->DataType() == ftFloat && key == separatore_alternativo())
        key = separatore_decimale();
    TRzDBGrid::KeyPress(key);
}
