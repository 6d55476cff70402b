/*
 * Holds the caption, colour, font and alignment of a column title, where an unset caption, colour
 * or font falls back to the field or the grid at each read. Setters report to the column through
 * changed().
 */
#include "TColumnTitle.h"

#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzDBGrid.h"

namespace vcl {

QString TColumnTitle::by_rule(const QString& caption) const
{
    // A column outside any collection has no rule, so its caption passes unchanged.
    const TDBGridColumns* columns = column_->Collection();
    return columns ? columns->caption_by_rule(caption) : caption;
}

QString TColumnTitle::Caption() const
{
    if (caption_)
        return *caption_;
    if (const TField* f = column_->Field())
        return by_rule(f->DisplayLabel());
    return by_rule(column_->FieldName());
}

void TColumnTitle::set_Caption(const QString& caption)
{
    // The rule runs before the comparison, so text that differs only in what the rule changes
    // triggers no repaint.
    const QString stored = by_rule(caption);
    if (caption_ && *caption_ == stored)
        return;
    caption_ = stored;
    changed();
}

void TColumnTitle::apply_caption_rule()
{
    // No changed() here: the collection sends a single layout change after its loop. Unset
    // captions need nothing, as Caption() applies the rule on reading.
    if (caption_)
        caption_ = by_rule(*caption_);
}

QColor TColumnTitle::Color() const
{
    if (color_)
        return *color_;
    const TRzDBGrid* grid = column_->Grid();
    return grid ? grid->FixedColor() : QColor();
}

void TColumnTitle::set_Color(const QColor& color)
{
    color_ = color;
    changed();
}

void TColumnTitle::reset_Color()
{
    color_.reset();
    changed();
}

QFont TColumnTitle::Font() const
{
    if (font_)
        return *font_;
    const TRzDBGrid* grid = column_->Grid();
    return grid ? grid->font() : QFont();
}

void TColumnTitle::set_Font(const QFont& font)
{
    font_ = font;
    changed();
}

void TColumnTitle::set_Alignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    changed();
}

void TColumnTitle::changed() { column_->changed(TColumn::Change::Title); }

} // namespace vcl
