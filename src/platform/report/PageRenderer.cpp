#include "PageRenderer.h"

#include "ReportText.h"
#include "TppPage.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace vcl {

namespace {

Qt::Alignment qt_alignment(TppTextAlignment a)
{
    switch (a) {
    case taCenter: return Qt::AlignHCenter;
    case taRightJustify: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// A font for a painter scaled to points: its size in device terms divided
// by the same scale, so glyphs come out at their point size.
// The last font made is kept: a page's texts mostly share one.
const QFont& scaled_font(const TppFont& font, double scale)
{
    thread_local TppFont last;
    thread_local double last_scale = 0;
    thread_local QFont kept;
    if (!(font == last) || scale != last_scale) {
        last = font;
        last_scale = scale;
        kept = qfont_of(font);
        kept.setPointSizeF(std::max(0.1, font.Size) / scale);
    }
    return kept;
}

QPen pen_of(const TppDrawItem& item) { return item.pen.isValid() ? QPen(item.pen, item.pen_width) : QPen(Qt::NoPen); }

// Laid out as it was measured, then scaled to the page, so its lines and
// spacing come out where the layout reserved room for them.
void draw_rich_text(QPainter& p, const TppDrawItem& item)
{
    QTextDocument doc;
    lay_out_rich_text(doc, item.text, item.font, item.rect.width());
    p.save();
    p.translate(item.rect.topLeft());
    p.scale(1 / rich_text_scale, 1 / rich_text_scale);
    doc.drawContents(&p, QRectF(0, 0, item.rect.width() * rich_text_scale, item.rect.height() * rich_text_scale));
    p.restore();
}

void draw_item(QPainter& p, const TppDrawItem& item, double scale)
{
    switch (item.kind) {
    case TppDrawItem::Text: {
        p.setFont(scaled_font(item.font, scale));
        p.setPen(item.font.Color);
        // The line's height at the page's scale can pass the measured one by
        // a rounding, which clipped every line of some sizes (a clip per text
        // in the PDF): the text is clipped to its width only.
        QRectF room = item.rect;
        room.setHeight(2 * room.height());
        p.drawText(room, int(qt_alignment(item.alignment) | Qt::AlignTop | Qt::TextSingleLine), item.text);
        break;
    }
    case TppDrawItem::Line:
        p.setPen(pen_of(item));
        p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        break;
    case TppDrawItem::Rect:
    case TppDrawItem::RoundRect:
    case TppDrawItem::Ellipse:
        p.setPen(pen_of(item));
        p.setBrush(item.brush.isValid() ? QBrush(item.brush) : QBrush(Qt::NoBrush));
        if (item.kind == TppDrawItem::Ellipse)
            p.drawEllipse(item.rect);
        else if (item.kind == TppDrawItem::RoundRect)
            p.drawRoundedRect(item.rect, 25, 25, Qt::RelativeSize);
        else
            p.drawRect(item.rect);
        break;
    case TppDrawItem::Image: p.drawImage(item.rect, item.image); break;
    case TppDrawItem::RichText: draw_rich_text(p, item); break;
    case TppDrawItem::Check:
        p.setPen(QPen(item.pen, 0.75));
        p.setBrush(Qt::NoBrush);
        p.drawRect(item.rect);
        if (item.checked) {
            const QRectF in = item.rect.adjusted(1.5, 1.5, -1.5, -1.5);
            p.drawLine(in.topLeft(), in.bottomRight());
            p.drawLine(in.topRight(), in.bottomLeft());
        }
        break;
    }
}

} // namespace

void render_page(QPainter& p, const TppPage& page)
{
    const double scale = p.device()->logicalDpiY() / 72.0;
    p.save();
    p.scale(p.device()->logicalDpiX() / 72.0, scale);
    p.setRenderHint(QPainter::Antialiasing);
    for (const TppDrawItem& item : page.items())
        draw_item(p, item, scale);
    p.restore();
}

QImage page_image(const TppPage& page, double dpi)
{
    QImage image(int(page.size().width() * dpi / 72.0 + 0.5), int(page.size().height() * dpi / 72.0 + 0.5),
                 QImage::Format_RGB32);
    const int per_metre = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(per_metre);
    image.setDotsPerMeterY(per_metre);
    image.fill(Qt::white);
    QPainter p(&image);
    render_page(p, page);
    return image;
}

} // namespace vcl
