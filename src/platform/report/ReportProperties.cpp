/*
 * Visits a font as seven flat attributes, its colour as "fontcolor" to keep it apart from the
 * "color" that text components visit themselves.
 */
#include "ReportProperties.h"

namespace vcl {

void TppPropertyVisitor::font(TppFont& f)
{
    text(QStringLiteral("fontname"), f.Name);
    number(QStringLiteral("fontsize"), f.Size);
    flag(QStringLiteral("fontbold"), f.Bold);
    flag(QStringLiteral("fontitalic"), f.Italic);
    flag(QStringLiteral("fontunderline"), f.Underline);
    flag(QStringLiteral("fontstrikeout"), f.StrikeOut);
    color(QStringLiteral("fontcolor"), f.Color);
}

} // namespace vcl
