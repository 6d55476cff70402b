/*
 * Resolves what a grid column shows and reports its changes to the owning collection. Width,
 * colour, alignment and font are optional: a value set on the column wins, otherwise it is worked
 * out on each call from the field, the title or the grid. Setters store first and then notify, so
 * the collection sees the new value. A column without a collection still works, with default looks
 * and no notices.
 */
#include "TColumn.h"

#include <QFontMetrics>

#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzDBGrid.h"

namespace vcl {
namespace {

// Characters a field shows by default, as the class library sizes columns.
int display_chars(const TField* f)
{
    if (!f)
        return 8;
    switch (f->DataType()) {
    case ftString:
    // Text width follows the field size within 4 to 40: size 2 gives 4, size 20 gives 20, size 200
    // gives 40.
    case ftWideString: return qBound(4, f->Size(), 40);
    case ftSmallint:
    case ftInteger:
    case ftLargeint: return 10;
    case ftFloat: return 12;
    case ftDate: return 10;
    case ftTime: return 8;
    case ftDateTime: return 18;
    default: return 10;
    }
}

bool is_numeric(const TField* f) { return f && (db::is_integer_type(f->DataType()) || f->DataType() == ftFloat); }

} // namespace

TColumn::TColumn(TDBGridColumns* collection) : collection_(collection), title_(std::make_unique<TColumnTitle>(this)) {}

TColumn::~TColumn() = default;

TRzDBGrid* TColumn::Grid() const { return collection_ ? collection_->Grid() : nullptr; }

void TColumn::set_FieldName(const QString& name)
{
    field_name_ = name;
    changed(Change::Layout);
}

void TColumn::set_DisplayFormat(const QString& format)
{
    display_format_ = format;
    changed(Change::Look);
}

TField* TColumn::Field() const
{
    const TDataSet* ds = collection_ ? collection_->DataSet() : nullptr;
    if (!ds || field_name_.isEmpty())
        return nullptr;
    // Looked up by name on each call, so no field pointer is held that could outlive a change of
    // dataset.
    return ds->FindField(field_name_);
}

int TColumn::default_width() const
{
    const TRzDBGrid* grid = Grid();
    const QFontMetrics fm(grid ? Font() : QFont());
    const int text = display_chars(Field()) * fm.averageCharWidth();
    const int title = QFontMetrics(title_->Font()).horizontalAdvance(title_->Caption());
    // The wider of data and title wins, plus 8 pixels: 10 characters averaging 7 pixels against a
    // title of 90 give 98.
    return std::max(text, title) + 8;
}

// Until a width is set, the result moves with the field, the fonts and the caption.
int TColumn::Width() const { return width_ ? *width_ : default_width(); }

void TColumn::set_Width(int width)
{
    width_ = width;
    changed(Change::Width);
}

void TColumn::set_Visible(bool visible)
{
    visible_ = visible;
    changed(Change::Visible);
}

QColor TColumn::Color() const
{
    if (color_)
        return *color_;
    const TRzDBGrid* grid = Grid();
    return grid ? grid->Color() : QColor();
}

void TColumn::set_Color(const QColor& color)
{
    color_ = color;
    changed(Change::Look);
}

Qt::Alignment TColumn::Alignment() const
{
    if (alignment_)
        return *alignment_;
    // Without a field the column counts as not numeric and aligns left.
    return (is_numeric(Field()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void TColumn::set_Alignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    changed(Change::Look);
}

QFont TColumn::Font() const
{
    if (font_)
        return *font_;
    const TRzDBGrid* grid = Grid();
    return grid ? grid->font() : QFont();
}

void TColumn::set_Font(const QFont& font)
{
    font_ = font;
    changed(Change::Look);
}

int TColumn::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

void TColumn::set_Index(int index)
{
    // The move starts from the column's present position, so the collection alone holds the order
    // and no index is stored here.
    if (collection_)
        collection_->Move(Index(), index);
}

void TColumn::changed(Change what)
{
    if (collection_)
        collection_->column_changed(this, what);
}

} // namespace vcl
