#pragma once
// The report engine's settings kinds and its one conversion between the
// report's units and the points (1/72 inch) that pages are laid out in.
#include <QColor>
#include <QString>
#include <QStringList>

#include "Alignment.h"

namespace vcl {

enum TppUnitType { utInches, utMillimeters };
enum TppPassSettingType { psOnePass, psTwoPass };
enum TppNoDataBehavior { ndNothing, ndBlankPage, ndMessageAndBlankPage };
enum TppOrientation { poPortrait, poLandscape };
enum TppDuplexType { dpNone, dpVertical, dpHorizontal };
using TppTextAlignment = TAlignment;
enum TppPrintHeight { phStatic, phDynamic };
enum TppBandKind { bkTitle, bkHeader, bkDetail, bkSummary, bkFooter, bkGroupHeader, bkGroupFooter };
enum TppVarType { vtPageNo, vtPageNoDesc, vtPageCount, vtPageSet, vtPageSetDesc, vtDate, vtTime, vtDateTime };
enum TppShapeType { stRectangle, stRoundRect, stEllipse };
enum TppLinePosition { lpTop, lpBottom, lpLeft, lpRight };

// The names a template writes for the kinds above, in enum order.
const QStringList& unit_names();
const QStringList& pass_names();
const QStringList& no_data_names();
const QStringList& orientation_names();
const QStringList& duplex_names();
const QStringList& alignment_names();
const QStringList& print_height_names();
const QStringList& band_kind_names();
const QStringList& var_type_names();
const QStringList& shape_names();
const QStringList& line_position_names();
// The devices a report may be sent to; "GIF", "Metafile", "DOC" and
// "DOCForm" cannot be written here.
const QStringList& device_names();

// The file types of the print dialog, in its order, and the device each
// prints to; another text gives an empty name.
const QStringList& print_file_types();
QString device_of_file_type(const QString& type);

double to_points(double value, TppUnitType units);
double from_points(double points, TppUnitType units);

// "#RRGGBB" as templates write colours; an invalid text gives an invalid colour.
QString color_text(const QColor& color);
QColor color_from_text(const QString& text);

// The text font of a component; the size is in points.
struct TppFont {
    QString Name = QStringLiteral("DejaVu Sans");
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor Color = Qt::black;
    bool operator==(const TppFont&) const = default;
};

} // namespace vcl
