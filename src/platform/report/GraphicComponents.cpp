/*
 * Lays out shapes, lines, pictures and barcodes as draw items measured in points from the
 * component's own top-left corner. Each layout() sets the height first and then adds its items, so
 * a component with nothing to show still keeps its room. The field-bound classes reuse the layout
 * of their base and replace only the source, through the virtual picture() and value(). The
 * properties() methods hand the members by name to a visitor, starting with those of TppComponent.
 */
#include "GraphicComponents.h"

#include "BarcodeSymbol.h"
#include "ReportProperties.h"
#include "TField.h"
#include "paths.h"

#include <QPainter>

namespace vcl {

namespace {

QImage image_of_file(const QString& suite_path)
{
    if (suite_path.trimmed().isEmpty())
        return QImage();
    return QImage(paths::native(suite_path));
}

// The picture's place in the box: stretched (keeping proportions when asked),
// centred or at the top-left corner at its own size.
QRectF picture_rect(const QImage& image, QRectF box, bool stretch, bool keep_ratio, bool center)
{
    // A picture's own size comes from its stored resolution, or 96 dots per inch when it has none.
    // At 300 dots per inch, 600 pixels become 144 points.
    const double dpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    QSizeF size(image.width() * 72.0 / dpi, image.height() * 72.0 / dpi);
    // Keeping proportions, a 200 x 100 picture in a 100 x 100 box becomes 100 x 50.
    if (stretch)
        size = keep_ratio ? size.scaled(box.size(), Qt::KeepAspectRatio) : box.size();
    QRectF r(box.topLeft(), size);
    if (center)
        r.moveCenter(box.center());
    return r.intersected(box);
}

} // namespace

void TppShape::properties(TppPropertyVisitor& v)
{
    TppComponent::properties(v);
    v.choice_of(QStringLiteral("shape"), shape_, shape_names());
    v.color(QStringLiteral("pencolor"), pen_);
    v.number(QStringLiteral("penwidth"), pen_width_);
    v.color(QStringLiteral("brushcolor"), brush_);
}

TppComponentLayout TppShape::layout(const TppLayoutContext& ctx)
{
    TppComponentLayout out;
    out.height = height_points(ctx);
    TppDrawItem item;
    item.kind = shape_ == stEllipse ? TppDrawItem::Ellipse
        : shape_ == stRoundRect     ? TppDrawItem::RoundRect
                                    : TppDrawItem::Rect;
    item.rect = QRectF(0, 0, width_points(ctx), out.height);
    // An invalid pen or brush colour means no outline or no fill when the page is drawn; the brush
    // starts out that way.
    item.pen = pen_;
    item.pen_width = pen_width_;
    item.brush = brush_;
    out.items.push_back(std::move(item));
    return out;
}

void TppLine::properties(TppPropertyVisitor& v)
{
    TppComponent::properties(v);
    v.choice_of(QStringLiteral("position"), position_, line_position_names());
    v.number(QStringLiteral("weight"), weight_);
    v.color(QStringLiteral("pencolor"), pen_);
}

TppComponentLayout TppLine::layout(const TppLayoutContext& ctx)
{
    TppComponentLayout out;
    const double w = width_points(ctx);
    out.height = height_points(ctx);
    const double h = out.height;
    TppDrawItem item;
    item.kind = TppDrawItem::Line;
    item.pen = pen_;
    item.pen_width = weight_;
    // The renderer draws from the rectangle's top-left to its bottom-right corner, so a rectangle
    // without height or width is a straight line. In a 200 x 50 box, lpBottom runs from (0, 50) to
    // (200, 50).
    switch (position_) {
    case lpTop: item.rect = QRectF(0, 0, w, 0); break;
    case lpBottom: item.rect = QRectF(0, h, w, 0); break;
    case lpLeft: item.rect = QRectF(0, 0, 0, h); break;
    case lpRight: item.rect = QRectF(w, 0, 0, h); break;
    }
    out.items.push_back(std::move(item));
    return out;
}

// Kept apart from properties() so that TppDBImage can share these and name its field instead of a
// file.
void TppImage::image_properties(TppPropertyVisitor& v)
{
    TppComponent::properties(v);
    v.flag(QStringLiteral("transparent"), transparent_);
    v.flag(QStringLiteral("stretch"), stretch_image_);
    v.flag(QStringLiteral("center"), center_);
    v.flag(QStringLiteral("maintainaspectratio"), keep_ratio_);
}

void TppImage::properties(TppPropertyVisitor& v)
{
    image_properties(v);
    v.text(QStringLiteral("picture"), file_name_);
}

QImage TppImage::picture(const TppLayoutContext&) { return image_of_file(file_name_); }

TppComponentLayout TppImage::layout(const TppLayoutContext& ctx)
{
    TppComponentLayout out;
    out.height = height_points(ctx);
    QImage image = picture(ctx);
    // Covers a blank path, an unreadable file and an empty field alike.
    if (image.isNull())
        return out;
    if (!transparent_ && image.hasAlphaChannel()) {
        // An opaque picture covers what lies behind it with white.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        // A new QImage has a default resolution; without the picture's own, picture_rect() would
        // give the flattened copy another size.
        flat.setDotsPerMeterX(image.dotsPerMeterX());
        flat.setDotsPerMeterY(image.dotsPerMeterY());
        image = flat;
    }
    TppDrawItem item;
    item.kind = TppDrawItem::Image;
    // The place must be worked out before the image is moved into the item on the next line.
    item.rect = picture_rect(image, QRectF(0, 0, width_points(ctx), out.height), stretch_image_, keep_ratio_, center_);
    item.image = std::move(image);
    out.items.push_back(std::move(item));
    return out;
}

void TppDBImage::properties(TppPropertyVisitor& v)
{
    image_properties(v);
    data_properties(v);
}

QImage TppDBImage::picture(const TppLayoutContext& ctx)
{
    TField* f = data_field(ctx);
    if (!f || f->IsNull())
        return QImage();
    // The bytes are tried as a picture first; only when they do not decode is the field's text
    // taken as a path.
    QImage image = QImage::fromData(f->AsBytes());
    return image.isNull() ? image_of_file(f->AsString()) : image;
}

void TppBarCode::barcode_properties(TppPropertyVisitor& v)
{
    TppComponent::properties(v);
    v.text(QStringLiteral("barcodetype"), type_);
    v.color(QStringLiteral("color"), color_);
    v.flag(QStringLiteral("transparent"), transparent_);
    v.flag(QStringLiteral("calccheckdigit"), check_digit_);
    v.number(QStringLiteral("barwidth"), bar_width_);
    v.choice_of(QStringLiteral("alignment"), alignment_, alignment_names());
}

void TppBarCode::properties(TppPropertyVisitor& v)
{
    barcode_properties(v);
    v.content(data_);
}

// The bars as filled rectangles, so every device draws them as vectors; a
// value the symbology refuses leaves the box empty and the print goes on.
TppComponentLayout TppBarCode::layout(const TppLayoutContext& ctx)
{
    TppComponentLayout out;
    out.height = height_points(ctx);
    add_background(out, width_points(ctx), out.height);
    // The bars take the font's colour, black when that is not set.
    const QColor ink = font_.Color.isValid() ? font_.Color : QColor(Qt::black);
    barcode_options options;
    options.check_digit = check_digit_;
    // The bar width is held in the report's units, while barcode_bars() works in points.
    options.module_width = to_points(bar_width_, ctx.units);
    options.alignment = alignment_;
    // value() is virtual: here it gives the fixed data, in TppDBBarCode the field's text.
    for (const QRectF& bar : barcode_bars(type_, value(ctx), QRectF(0, 0, width_points(ctx), out.height), options)) {
        TppDrawItem item;
        item.kind = TppDrawItem::Rect;
        item.rect = bar;
        // The invalid colour turns the outline off; a stroke around each bar would widen it and
        // narrow the gaps that a reader measures.
        item.pen = QColor();
        item.brush = ink;
        out.items.push_back(std::move(item));
    }
    return out;
}

QString TppDBBarCode::value(const TppLayoutContext& ctx) const
{
    TField* f = data_field(ctx);
    // Without a field the value is empty, for which barcode_bars() returns no bars.
    return f ? f->AsString() : QString();
}

void TppDBBarCode::properties(TppPropertyVisitor& v)
{
    barcode_properties(v);
    data_properties(v);
}

} // namespace vcl
