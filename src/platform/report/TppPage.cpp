/*
 * Stores a program's draw command as a page item, with its box converted from report units to
 * points; a text's font and alignment go along, a line carries neither.
 */
#include "TppPage.h"

namespace vcl {

void TppPage::AddDrawCommand(const TppDrawCommand& c)
{
    TppDrawItem item;
    item.rect = QRectF(to_points(c.Left, units_), to_points(c.Top, units_), to_points(c.Width, units_),
                       to_points(c.Height, units_));
    item.pen = c.Color;
    // Already in points, so it is not converted.
    item.pen_width = c.Weight;
    if (c.kind == TppDrawCommand::dcText) {
        item.kind = TppDrawItem::Text;
        item.text = c.Text;
        item.font = c.Font;
        item.alignment = c.Alignment;
    } else {
        item.kind = TppDrawItem::Line;
    }
    add_item(std::move(item));
}

} // namespace vcl
