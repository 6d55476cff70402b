#pragma once
// Auto-columns: a column per field of the component's pipeline, made when it
// prints, so a template serves any query. The "data" part, on the detail
// band, prints the current record's values; the "titles" part, on a header,
// the field names with "_" as blanks. Both share the columns out over the
// printable width from the component's left, each field by its display
// width, so a page's titles stand over their values. Blob fields (memos
// and binary data) and hidden fields are left out; numbers are
// right-aligned, floats as "#,##0.00".
#include "TppComponent.h"

#include <vector>

class TDataSet;

namespace vcl {

enum TppAutoColumnsPart { apData, apTitles };
const QStringList& auto_columns_part_names();

// One column: the field, its title and its place in points from the
// component's left edge.
struct TppAutoColumn {
    QString field;
    QString title;
    double left = 0;
    double width = 0;
    bool number = false;
    QString format;
};

class TppAutoColumns : public TppComponent {
public:
    using TppComponent::TppComponent;
    TppComponentKind Kind() const override { return ckAutoColumns; }
    TppAutoColumnsPart Part() const { return part_; }
    void set_Part(TppAutoColumnsPart p) { part_ = p; }

    void properties(TppPropertyVisitor& v) override;
    TppComponentLayout layout(const TppLayoutContext& ctx) override;

    // The columns of an open dataset over `width` points.
    static std::vector<TppAutoColumn> columns(const TDataSet& dataset, double width);
    // The fields the columns show, in order, for the data exports.
    QStringList field_names() const;

private:
    TppAutoColumnsPart part_ = apData;
};

} // namespace vcl
