/*
 * Keeps the settings of one pivot field and calls the grid's field_changed after each setter that
 * stores a value. Area and place are not stored here: they are asked of the grid and changed
 * through its move_field. The grid pointer is used without a check, so it must outlive the field.
 */
#include "TPivotField.h"

#include "TDBPivotGrid.h"

namespace vcl {

namespace {

void TPivotField_mark(QSet<QString>& set, const QString& value, bool in)
{
    if (in)
        set.insert(value);
    else
        set.remove(value);
}

} // namespace

TPivotField::TPivotField(TDBPivotGrid* grid, const QString& name) : grid_(grid), name_(name) {}

void TPivotField::changed() { grid_->field_changed(); }

void TPivotField::set_FieldName(const QString& name)
{
    field_name_ = name;
    changed();
}

QString TPivotField::Caption() const { return caption_.isEmpty() ? field_name_ : caption_; }

void TPivotField::set_Caption(const QString& caption)
{
    caption_ = caption;
    changed();
}

pivot_area TPivotField::Area() const { return grid_->area_of(this); }

// The -1 asks for no particular place, while set_AreaIndex passes a wanted one.
void TPivotField::set_Area(pivot_area area) { grid_->move_field(this, area, -1); }

int TPivotField::AreaIndex() const { return grid_->place_of(this); }

void TPivotField::set_AreaIndex(int index) { grid_->move_field(this, Area(), index); }

void TPivotField::set_Visible(bool on)
{
    visible_ = on;
    changed();
}

void TPivotField::set_DisplayFormat(const QString& format)
{
    format_ = format;
    changed();
}

void TPivotField::set_SummaryType(pivot_summary summary)
{
    summary_ = summary;
    changed();
}

void TPivotField::set_Ascending(bool on)
{
    ascending_ = on;
    changed();
}

// Only values left out are stored, hence the inverted flag: including "x" removes it from
// excluded_, and a value never mentioned counts as included.
void TPivotField::set_value_included(const QString& value, bool on)
{
    TPivotField_mark(excluded_, value, !on);
    changed();
}

void TPivotField::set_excluded_values(const QSet<QString>& values)
{
    excluded_ = values;
    changed();
}

void TPivotField::set_expanded(const QString& value, bool on)
{
    TPivotField_mark(collapsed_, value, !on);
    changed();
}

void TPivotField::set_collapsed_values(const QSet<QString>& values)
{
    collapsed_ = values;
    changed();
}

} // namespace vcl
