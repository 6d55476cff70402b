/*
 * Lays a sub-report out as one block: stack() puts a band's items below what `out` already holds
 * and adds its height, and layout() calls it for the title, the header, one detail per record and
 * the summary. The walk moves the pipeline's dataset from the first record to the end.
 */
#include "TppSubReport.h"

#include "ReportProperties.h"
#include "TDataSet.h"
#include "TppBand.h"
#include "TppDBPipeline.h"

namespace vcl {

TppSubReport::TppSubReport(QObject* parent) : TppComponent(parent) { stretch_ = true; }

TppBand* TppSubReport::find_band(TppBandKind kind) const
{
    for (QObject* child : children())
        if (auto* b = qobject_cast<TppBand*>(child); b && b->Kind() == kind)
            return b;
    return nullptr;
}

TppBand* TppSubReport::band(TppBandKind kind)
{
    TppBand* b = find_band(kind);
    return b ? b : new TppBand(kind, this);
}

void TppSubReport::properties(TppPropertyVisitor& v)
{
    TppComponent::properties(v);
    pipeline_property(v);
}

void TppSubReport::stack(TppBand* b, const TppLayoutContext& ctx, int row, TppComponentLayout& out) const
{
    // A missing or hidden band adds no height and gets no after_print.
    if (!b || !b->Visible())
        return;
    TppBandLayout laid = b->layout(ctx, row);
    const double width = width_points(ctx);
    if (laid.background.isValid()) {
        TppDrawItem bg;
        bg.kind = TppDrawItem::Rect;
        bg.rect = QRectF(0, out.height, width, laid.height);
        bg.brush = laid.background;
        bg.pen = QColor();
        out.items.push_back(std::move(bg));
    }
    for (TppDrawItem& item : laid.items) {
        // Band items start at 0: after a title of 20 points and a header of 15, the first detail
        // moves down by 35.
        item.rect.translate(0, out.height);
        out.items.push_back(std::move(item));
    }
    out.height += laid.height;
    b->after_print();
}

TppComponentLayout TppSubReport::layout(const TppLayoutContext& ctx)
{
    TppComponentLayout out;
    stack(find_band(bkTitle), ctx, 0, out);
    stack(find_band(bkHeader), ctx, 0, out);
    // Without a pipeline of its own the sub-report prints no rows: walking
    // the report's own would move the records the report is printing.
    TppDBPipeline* p = DataPipelineName().isEmpty() ? nullptr : DataPipeline();
    TDataSet* ds = p ? p->active_dataset() : nullptr;
    if (ds && find_band(bkDetail)) {
        int row = 0;
        // The row counts from 0 and rises with each record, even while the detail band is hidden.
        for (ds->First(); !ds->Eof(); ds->Next())
            stack(find_band(bkDetail), ctx, row++, out);
    }
    stack(find_band(bkSummary), ctx, 0, out);
    return out;
}

} // namespace vcl
