/*
 * Writes each kept page as an enhanced metafile through libEMF. metafile_bytes() opens a context
 * on a temporary file, maps layout points to the device, lets a metafile_page draw the items in
 * order and reads the finished file back. finish() does this for all pages before any file is
 * written. The page object owns the pens, brushes and fonts it creates and must be gone before the
 * context is closed.
 */
#include "TppMetafileDevice.h"

#include "Exception.h"
#include "TppFileDevice.h"
#include "TppImageDevice.h"
#include "TppReport.h"

#include <cmath>
#include <cstdio>
#include <memory>

// After the Qt headers: the library's Windows types must not reach them.
#include <libEMF/emf.h>
// Its headers make min and max macros, which std::max cannot be beside.
#undef min
#undef max

namespace vcl {

namespace {

// Logical units of the metafile: twentieths of a point, so positions keep
// the layout's fractions.
constexpr double metafile_units_per_point = 20;
// libEMF's reference device: 1024 x 768 pixels over 320 x 240 mm.
constexpr double metafile_device_pixels_per_mm = 1024.0 / 320.0;
// An inch is 25.4 mm or 72 points.
constexpr double mm_per_point = 25.4 / 72.0;

// Rounds to the nearest unit: 10.33 points, or 206.6 units, become 207.
int units(double points) { return int(std::lround(points * metafile_units_per_point)); }

COLORREF colour_ref(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// One page's drawing on an open metafile context.
class metafile_page {
public:
    explicit metafile_page(HDC dc) : dc_(dc) {}
    ~metafile_page()
    {
        for (HGDIOBJ o : objects_)
            DeleteObject(o);
    }
    void draw(const TppDrawItem& item);

private:
    // Takes ownership of an object created for this page, which the destructor deletes. Stock
    // objects do not pass through here, as they belong to the library.
    HGDIOBJ keep(HGDIOBJ o)
    {
        objects_.push_back(o);
        return o;
    }
    void select_pen(const QColor& colour, double width)
    {
        // An invalid colour means no outline. The width is at least one unit: 0.5 points give 10,
        // and 0 gives 1.
        SelectObject(dc_,
                     colour.isValid() ? keep(CreatePen(PS_SOLID, std::max(1, units(width)), colour_ref(colour)))
                                      : GetStockObject(NULL_PEN));
    }
    void select_brush(const QColor& colour)
    {
        // An invalid colour leaves the shape's inside unfilled.
        SelectObject(dc_, colour.isValid() ? keep(CreateSolidBrush(colour_ref(colour))) : GetStockObject(NULL_BRUSH));
    }
    void line(QPointF from, QPointF to)
    {
        MoveToEx(dc_, units(from.x()), units(from.y()), nullptr);
        LineTo(dc_, units(to.x()), units(to.y()));
    }
    void text(const TppDrawItem& item, const QString& text);
    void rounded_rectangle(const QRectF& r);

    HDC dc_;
    std::vector<HGDIOBJ> objects_;
};

void metafile_page::text(const TppDrawItem& item, const QString& text)
{
    const TppFont& f = item.font;
    // Kept in a variable so that the pointer handed to CreateFontW stays valid during the call.
    const std::u16string face = f.Name.toStdU16String();
    // A negative height asks for the size of the characters themselves rather than of the line
    // cell: 12 points are passed as -240.
    SelectObject(dc_,
                 keep(CreateFontW(-units(f.Size), 0, 0, 0, f.Bold ? FW_BOLD : FW_NORMAL, f.Italic, f.Underline,
                                  f.StrikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH, reinterpret_cast<LPCWSTR>(face.c_str()))));
    SetTextColor(dc_, colour_ref(f.Color));
    // The x given to the library is the point the alignment refers to. A text between 100 and 200
    // points is anchored at 2000 units on the left, 4000 on the right or 3000 when centred.
    int x = units(item.rect.left());
    UINT align = TA_TOP | TA_LEFT;
    if (item.alignment == taRightJustify) {
        x = units(item.rect.right());
        align = TA_TOP | TA_RIGHT;
    } else if (item.alignment == taCenter) {
        x = units(item.rect.center().x());
        align = TA_TOP | TA_CENTER;
    }
    SetTextAlign(dc_, align);
    // A text item is one line; a rich text's lines go on it one after another.
    const std::u16string s = QString(text).replace(u'\n', u' ').toStdU16String();
    // The length is in UTF-16 units, without the terminator. No rectangle is passed, so a text
    // wider than its item is not clipped.
    ExtTextOutW(dc_, x, units(item.rect.top()), 0, nullptr, reinterpret_cast<LPCWSTR>(s.c_str()), UINT(s.size()),
                nullptr);
}

// The library has no rounded rectangle: a polygon whose corners are
// quarters of an ellipse, of the radii the page's painter gives them (an
// eighth of the width and of the height).
void metafile_page::rounded_rectangle(const QRectF& r)
{
    constexpr int steps = 6;
    const double rx = r.width() / 8, ry = r.height() / 8;
    // The order follows the angle: top right from 0 to 90 degrees, then top left, bottom left and
    // bottom right. Another order would make the outline cross itself.
    const QPointF centres[] = {{r.right() - rx, r.top() + ry},
                               {r.left() + rx, r.top() + ry},
                               {r.left() + rx, r.bottom() - ry},
                               {r.right() - rx, r.bottom() - ry}};
    std::vector<POINT> points;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= steps; ++i) {
            // Each corner gives seven points 15 degrees apart, 28 in all. The sine is subtracted
            // below because y grows downwards on the page. Polygon() joins the last point to the
            // first.
            const double a = (corner * 90.0 + i * 90.0 / steps) * M_PI / 180;
            points.push_back(
                POINT{units(centres[corner].x() + rx * std::cos(a)), units(centres[corner].y() - ry * std::sin(a))});
        }
    Polygon(dc_, points.data(), int(points.size()));
}

void metafile_page::draw(const TppDrawItem& item)
{
    const QRectF& r = item.rect;
    switch (item.kind) {
    case TppDrawItem::Text:
    case TppDrawItem::RichText: text(item, item_text(item)); break;
    case TppDrawItem::Line:
        select_pen(item.pen, item.pen_width);
        // A line item is the diagonal of its rectangle, so a zero height or width makes it
        // horizontal or vertical.
        line(r.topLeft(), r.bottomRight());
        break;
    case TppDrawItem::Rect:
    case TppDrawItem::RoundRect:
    case TppDrawItem::Ellipse:
        select_pen(item.pen, item.pen_width);
        select_brush(item.brush);
        if (item.kind == TppDrawItem::Ellipse)
            Ellipse(dc_, units(r.left()), units(r.top()), units(r.right()), units(r.bottom()));
        else if (item.kind == TppDrawItem::RoundRect)
            rounded_rectangle(r);
        else
            Rectangle(dc_, units(r.left()), units(r.top()), units(r.right()), units(r.bottom()));
        break;
    case TppDrawItem::Check:
        select_pen(item.pen, 0.75);
        select_brush(QColor());
        Rectangle(dc_, units(r.left()), units(r.top()), units(r.right()), units(r.bottom()));
        if (item.checked) {
            // The cross stays 1.5 points inside the box: in one of 10 x 10 it runs from 1.5 to
            // 8.5.
            const QRectF in = r.adjusted(1.5, 1.5, -1.5, -1.5);
            line(in.topLeft(), in.bottomRight());
            line(in.topRight(), in.bottomLeft());
        }
        break;
    case TppDrawItem::Image: break;
    }
}

struct file_closer {
    void operator()(FILE* f) const { std::fclose(f); }
};

} // namespace

QByteArray metafile_bytes(const TppPage& page, const QString& description)
{
    // libEMF writes to a C stream, so the metafile passes through a temporary file, which the
    // system removes when the holder closes it.
    const std::unique_ptr<FILE, file_closer> file(std::tmpfile());
    if (!file)
        throw Exception(QStringLiteral("file temporario del metafile non disponibile"));
    // In points. A page of 595.276 x 841.89 gives a frame of 21000 x 29700.
    const QSizeF size = page.size();
    // The frame in hundredths of a millimetre, as the header keeps it.
    const RECT frame{0, 0, LONG(std::lround(size.width() * mm_per_point * 100)),
                     LONG(std::lround(size.height() * mm_per_point * 100))};
    // The description is the program's name and the picture's, each ended
    // by a NUL, the whole by a second one.
    const QByteArray testo = description.toLatin1() + '\0' + QByteArrayLiteral("pagina") + '\0' + '\0';
    HDC dc = CreateEnhMetaFileWithFILEA(0, file.get(), &frame, testo.constData());
    if (!dc)
        throw Exception(QStringLiteral("creazione del metafile non riuscita"));
    // This mode must be set before the extents, which the fixed modes ignore. The window is the
    // page in logical units and the viewport the same page in device pixels: a width of 210 mm
    // maps 11906 units to 672 pixels.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, units(size.width()), units(size.height()), nullptr);
    SetViewportExtEx(dc, int(std::lround(size.width() * mm_per_point * metafile_device_pixels_per_mm)),
                     int(std::lround(size.height() * mm_per_point * metafile_device_pixels_per_mm)), nullptr);
    // Texts are drawn without a filled box behind them, so backgrounds already drawn stay visible.
    SetBkMode(dc, TRANSPARENT);
    {
        // The inner block ends this object, and deletes what it created, while the context is
        // still open.
        metafile_page disegno(dc);
        for (const TppDrawItem& item : page.items())
            disegno.draw(item);
    }
    // Closing completes the metafile in the stream. The handle it returns is not needed, since the
    // bytes are read from the file.
    HENHMETAFILE metafile = CloseEnhMetaFileWithFILE(dc);
    if (metafile)
        DeleteEnhMetaFile(metafile);
    // What the library wrote is flushed, and the position goes back to the start for reading.
    std::fflush(file.get());
    std::rewind(file.get());
    QByteArray bytes;
    char buffer[8192];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        bytes.append(buffer, qsizetype(n));
    // A null handle from closing raises nothing by itself; a result shorter than this is what
    // counts as failure.
    if (bytes.size() < 88)
        throw Exception(QStringLiteral("scrittura del metafile non riuscita"));
    return bytes;
}

void TppMetafileDevice::finish()
{
    std::vector<std::pair<QString, QByteArray>> files;
    // Pages are numbered from 1 for the names, so the first keeps the report's file name and the
    // later ones get a suffix.
    for (size_t i = 0; i < pages_.size(); ++i)
        files.emplace_back(TppImageDevice::page_file(target_, int(i) + 1),
                           metafile_bytes(pages_[i], report_->PrinterSetup().DocumentName));
    write_whole_files(files);
}

} // namespace vcl
