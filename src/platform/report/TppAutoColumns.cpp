#include "TppAutoColumns.h"

#include "ReportProperties.h"
#include "ReportText.h"
#include "TDataSet.h"
#include "TField.h"
#include "TextComponents.h"
#include "TppDBPipeline.h"
#include "TppReport.h"

#include <algorithm>

namespace vcl {

namespace {

// The room left on the right of every column, in points, so two values
// never touch.
constexpr double auto_columns_gap = 3;
// A long text column takes no more than this many characters' share.
constexpr int auto_columns_max_chars = 40;

bool auto_columns_left_out(TFieldType type)
{
    switch (type) {
    case ftMemo:
    case ftWideMemo:
    case ftBlob:
    case ftBytes: return true;
    default: return false;
    }
}

// The field's display width in characters, as a grid would size it.
int auto_columns_chars(const TField& f)
{
    switch (f.DataType()) {
    case ftSmallint: return 6;
    case ftInteger: return 10;
    case ftLargeint: return 15;
    case ftFloat: return 15;
    case ftBoolean: return 5;
    case ftDate: return 10;
    case ftTime: return 8;
    case ftDateTime: return 19;
    default: return std::clamp(f.Size(), 1, auto_columns_max_chars);
    }
}

bool auto_columns_number(TFieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftLargeint || type == ftFloat;
}

// The printable width of the report's page in points.
double auto_columns_printable(const TppReport& report)
{
    const TppReportSettings& s = report.Settings();
    double width = to_points(s.PaperWidth, s.Units);
    const double height = to_points(s.PaperHeight, s.Units);
    if ((s.Orientation == poLandscape) != (width > height))
        width = height;
    return width - to_points(s.MarginLeft, s.Units) - to_points(s.MarginRight, s.Units);
}

// The text cut where it stops fitting `width` points; a number that does
// not fit shows "#"s, as a cut number would read as another one.
QString auto_columns_fit(const TppFont& font, QString text, double width, bool number)
{
    if (number && text_width(font, text) > width)
        text.fill(u'#');
    while (!text.isEmpty() && text_width(font, text) > width)
        text.chop(1);
    return text;
}

} // namespace

const QStringList& auto_columns_part_names()
{
    static const QStringList n{QStringLiteral("data"), QStringLiteral("titles")};
    return n;
}

void TppAutoColumns::properties(TppPropertyVisitor& v)
{
    TppComponent::properties(v);
    v.font(font_);
    v.choice_of(QStringLiteral("part"), part_, auto_columns_part_names());
    pipeline_property(v);
}

std::vector<TppAutoColumn> TppAutoColumns::columns(const TDataSet& dataset, double width)
{
    std::vector<TppAutoColumn> out;
    std::vector<int> chars;
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        const TField* f = dataset.Fields(i);
        if (!f->Visible() || auto_columns_left_out(f->DataType()))
            continue;
        TppAutoColumn c;
        c.field = f->FieldName();
        c.title = QString(f->FieldName()).replace(u'_', u' ');
        c.number = auto_columns_number(f->DataType());
        if (f->DataType() == ftFloat)
            c.format = QStringLiteral("#,##0.00");
        // A title longer than its values would be cut: it counts too.
        chars.push_back(std::max<int>(auto_columns_chars(*f), int(std::min<qsizetype>(c.title.size(), 20))));
        out.push_back(std::move(c));
    }
    int total = 0;
    for (int n : chars)
        total += n;
    double left = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].left = left;
        out[i].width = width * chars[i] / total;
        left += out[i].width;
    }
    return out;
}

QStringList TppAutoColumns::field_names() const
{
    QStringList names;
    TppDBPipeline* p = DataPipeline();
    if (TDataSet* d = p ? p->active_dataset() : nullptr)
        for (const TppAutoColumn& c : columns(*d, 1))
            names << c.field;
    return names;
}

TppComponentLayout TppAutoColumns::layout(const TppLayoutContext& ctx)
{
    TppComponentLayout out;
    out.height = height_points(ctx);
    TppDBPipeline* p = DataPipeline();
    TDataSet* d = p ? p->active_dataset() : nullptr;
    if (!d || !ctx.report)
        return out;
    const double lh = line_height(font_);
    const double width = auto_columns_printable(*ctx.report) - to_points(left_, ctx.units);
    for (const TppAutoColumn& c : columns(*d, width)) {
        QString text = c.title;
        if (part_ == apData) {
            const TField* f = d->RecordCount() > 0 ? p->field(c.field) : nullptr;
            text = !f || f->IsNull() ? QString() : format_display(f->Value(), c.format);
        }
        TppDrawItem item;
        item.kind = TppDrawItem::Text;
        const double room = std::max(0.0, c.width - auto_columns_gap);
        item.rect = QRectF(c.left, 0, room, lh);
        item.text = auto_columns_fit(font_, text, room, c.number && part_ == apData);
        item.font = font_;
        item.alignment = c.number ? taRightJustify : taLeftJustify;
        out.items.push_back(std::move(item));
    }
    out.height = std::max(out.height, lh);
    return out;
}

} // namespace vcl
