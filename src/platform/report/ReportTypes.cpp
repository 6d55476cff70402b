/*
 * Holds the texts that report settings are stored as, and the conversions between template values
 * and those the engine works with. Except for the device names, a list's positions are the values
 * of its enum in ReportTypes.h, so inserting or reordering an entry in one without the other makes
 * stored names stand for the wrong kind. Lists are built on first call and returned by reference
 * from then on. The file types offered and the device lookup read one private table, which keeps
 * them in step.
 */
#include "ReportTypes.h"

#include <QRegularExpression>

namespace vcl {

const QStringList& unit_names()
{
    static const QStringList n{QStringLiteral("inch"), QStringLiteral("mm")};
    return n;
}
const QStringList& pass_names()
{
    static const QStringList n{QStringLiteral("one"), QStringLiteral("two")};
    return n;
}
const QStringList& no_data_names()
{
    static const QStringList n{QStringLiteral("nothing"), QStringLiteral("blankpage"),
                               QStringLiteral("messageandblankpage")};
    return n;
}
const QStringList& orientation_names()
{
    static const QStringList n{QStringLiteral("portrait"), QStringLiteral("landscape")};
    return n;
}
const QStringList& duplex_names()
{
    static const QStringList n{QStringLiteral("none"), QStringLiteral("vertical"), QStringLiteral("horizontal")};
    return n;
}
// Center stands last, not between the two sides: index 1 is right and 2 is center, the values
// choice_of casts to TppTextAlignment.
const QStringList& alignment_names()
{
    static const QStringList n{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("center")};
    return n;
}
const QStringList& print_height_names()
{
    static const QStringList n{QStringLiteral("static"), QStringLiteral("dynamic")};
    return n;
}
// The position follows TppBandKind, not the place on a page: "footer" is 4 and "groupheader" 5.
const QStringList& band_kind_names()
{
    static const QStringList n{QStringLiteral("title"),      QStringLiteral("header"), QStringLiteral("detail"),
                               QStringLiteral("summary"),    QStringLiteral("footer"), QStringLiteral("groupheader"),
                               QStringLiteral("groupfooter")};
    return n;
}
const QStringList& var_type_names()
{
    static const QStringList n{QStringLiteral("pageno"),  QStringLiteral("pagenodesc"),  QStringLiteral("pagecount"),
                               QStringLiteral("pageset"), QStringLiteral("pagesetdesc"), QStringLiteral("date"),
                               QStringLiteral("time"),    QStringLiteral("datetime")};
    return n;
}
const QStringList& shape_names()
{
    static const QStringList n{QStringLiteral("rectangle"), QStringLiteral("roundrect"), QStringLiteral("ellipse")};
    return n;
}
const QStringList& line_position_names()
{
    static const QStringList n{QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("left"),
                               QStringLiteral("right")};
    return n;
}
// No enum stands behind these. The device half of each pair in file_type_devices is spelled as
// here; "Screen", "Printer" and "ArchiveFile" have no file type there.
const QStringList& device_names()
{
    static const QStringList n{QStringLiteral("Screen"),
                               QStringLiteral("Printer"),
                               QStringLiteral("ArchiveFile"),
                               QStringLiteral("PDF"),
                               QStringLiteral("PDFA"),
                               QStringLiteral("TextFile"),
                               QStringLiteral("ReportTextFile"),
                               QStringLiteral("XLSData"),
                               QStringLiteral("XLSReport"),
                               QStringLiteral("HTMLFile"),
                               QStringLiteral("RTF"),
                               QStringLiteral("BMP"),
                               QStringLiteral("JPEG"),
                               QStringLiteral("GIF"),
                               QStringLiteral("Metafile"),
                               QStringLiteral("PNG"),
                               QStringLiteral("DOC"),
                               QStringLiteral("DOCForm")};
    return n;
}

namespace {
const QList<std::pair<QString, QString>>& file_type_devices()
{
    // A list of pairs and not a map, because print_file_types hands the entries on in this order.
    static const QList<std::pair<QString, QString>> n{
        {QStringLiteral("File di testo"), QStringLiteral("TextFile")},
        {QStringLiteral("Emulazione report su file di testo"), QStringLiteral("ReportTextFile")},
        {QStringLiteral("XLS Data File"), QStringLiteral("XLSData")},
        {QStringLiteral("XLS Report File"), QStringLiteral("XLSReport")},
        {QStringLiteral("HTML File"), QStringLiteral("HTMLFile")},
        {QStringLiteral("RTF File"), QStringLiteral("RTF")},
        {QStringLiteral("PDF File"), QStringLiteral("PDF")},
        {QStringLiteral("PDF/A File"), QStringLiteral("PDFA")},
        {QStringLiteral("Bitmap File"), QStringLiteral("BMP")},
        {QStringLiteral("JPEG File"), QStringLiteral("JPEG")},
        {QStringLiteral("GIF File"), QStringLiteral("GIF")},
        {QStringLiteral("Metafile"), QStringLiteral("Metafile")},
        {QStringLiteral("PNG File"), QStringLiteral("PNG")},
        {QStringLiteral("Word(doc) File"), QStringLiteral("DOC")},
        {QStringLiteral("Word(doc) Form File"), QStringLiteral("DOCForm")}};
    return n;
}
} // namespace

const QStringList& print_file_types()
{
    static const QStringList n = [] {
        QStringList types;
        for (const auto& [type, device] : file_type_devices())
            types << type;
        return types;
    }();
    return n;
}

QString device_of_file_type(const QString& type)
{
    // The comparison is exact, case included: "PDF File" gives "PDF", while "pdf file" runs
    // through the table and gives the empty name.
    for (const auto& [t, device] : file_type_devices())
        if (t == type)
            return device;
    return QString();
}

double to_points(double value, TppUnitType units)
{
    // An inch is 25.4 mm or 72 points, so 210 mm give about 595.28 points and 8.5 inches give 612.
    // Any unit but utMillimeters counts as inches.
    return units == utMillimeters ? value * 72.0 / 25.4 : value * 72.0;
}

double from_points(double points, TppUnitType units)
{
    // The inverse of to_points, up to rounding: 72 points are 25.4 mm or 1 inch.
    return units == utMillimeters ? points * 25.4 / 72.0 : points / 72.0;
}

// HexRgb leaves out the alpha, so a translucent colour reads back opaque. Qt writes the digits in
// lower case, hence toUpper.
QString color_text(const QColor& color) { return color.name(QColor::HexRgb).toUpper(); }

QColor color_from_text(const QString& text)
{
    // QColor also takes names and short forms, so the pattern has to turn away "red" and "#F00"
    // before its constructor sees them.
    static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return rgb.match(text).hasMatch() ? QColor(text) : QColor();
}

} // namespace vcl
