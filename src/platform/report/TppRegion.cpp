/*
 * Lists a region's saved properties and draws its own box: layout() gives one rectangle of the
 * region's full size, or no item when nothing would show.
 */
#include "TppRegion.h"

#include "ReportProperties.h"

namespace vcl {

void TppRegion::properties(TppPropertyVisitor& v)
{
    TppComponent::properties(v);
    v.flag(QStringLiteral("transparent"), transparent_);
    v.color(QStringLiteral("color"), color_);
    v.color(QStringLiteral("pencolor"), pen_);
}

TppComponentLayout TppRegion::layout(const TppLayoutContext& ctx)
{
    TppComponentLayout out;
    out.height = height_points(ctx);
    // The height is already set, so an undrawn region still takes its place.
    if (!pen_.isValid() && (transparent_ || !color_.isValid()))
        return out;
    TppDrawItem frame;
    frame.kind = TppDrawItem::Rect;
    frame.rect = QRectF(0, 0, width_points(ctx), out.height);
    frame.pen = pen_;
    frame.brush = transparent_ ? QColor() : color_;
    out.items.push_back(std::move(frame));
    return out;
}

} // namespace vcl
