#pragma once
// One field of a pivot grid: a dataset field placed in one of the grid's
// areas. Row and column fields group the records by their values (NULL
// groups with the empty text), data fields sum or count them, filter fields
// only leave values out. A field's groups open and close by value, whatever
// group stands above them; values left out hold in every area but data.
// Hidden fields take no part. Every change is the grid's to show.
#include <QSet>
#include <QString>

namespace vcl {

class TDBPivotGrid;

enum class pivot_area { row, column, data, filter };
enum class pivot_summary { sum, count };

class TPivotField {
public:
    TPivotField(TDBPivotGrid* grid, const QString& name);

    const QString& Name() const { return name_; }
    TDBPivotGrid* grid() const { return grid_; }
    // The dataset field it reads; a count without one counts records.
    const QString& FieldName() const { return field_name_; }
    void set_FieldName(const QString& name);
    // The bound field's name when none was given.
    QString Caption() const;
    void set_Caption(const QString& caption);
    // A new area puts the field after the others there; the place counts
    // the area's hidden fields too.
    pivot_area Area() const;
    void set_Area(pivot_area area);
    int AreaIndex() const;
    void set_AreaIndex(int index);
    bool Visible() const { return visible_; }
    void set_Visible(bool on);
    // The number mask of the field's sums and counts ("#,###0.00").
    const QString& DisplayFormat() const { return format_; }
    void set_DisplayFormat(const QString& format);
    pivot_summary SummaryType() const { return summary_; }
    void set_SummaryType(pivot_summary summary);
    // Groups in ascending order of their values, or descending.
    bool Ascending() const { return ascending_; }
    void set_Ascending(bool on);

    // Values by their text ("" for the empty and the NULL value).
    bool value_included(const QString& value) const { return !excluded_.contains(value); }
    void set_value_included(const QString& value, bool on);
    const QSet<QString>& excluded_values() const { return excluded_; }
    void set_excluded_values(const QSet<QString>& values);
    bool expanded(const QString& value) const { return !collapsed_.contains(value); }
    void set_expanded(const QString& value, bool on);
    const QSet<QString>& collapsed_values() const { return collapsed_; }
    void set_collapsed_values(const QSet<QString>& values);

private:
    void changed();

    TDBPivotGrid* grid_;
    QString name_;
    QString field_name_;
    QString caption_;
    bool visible_ = true;
    QString format_;
    pivot_summary summary_ = pivot_summary::sum;
    bool ascending_ = true;
    QSet<QString> excluded_;
    QSet<QString> collapsed_;
};

} // namespace vcl
