#include "TColumnTitle.h"

#include "TColumn.h"
#include "TField.h"
#include "TRzDBGrid.h"

namespace vcl {

QString TColumnTitle::Caption() const
{
    if (caption_)
        return *caption_;
    if (const TField* f = column_->Field())
        return f->DisplayLabel();
    return column_->FieldName();
}

void TColumnTitle::set_Caption(const QString& caption)
{
    if (caption_ && *caption_ == caption)
        return;
    caption_ = caption;
    changed();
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
