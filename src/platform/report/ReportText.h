#pragma once
// Text measured as the page devices draw it: fonts at their point size on a
// high-resolution device, results in points, so the layout does not depend
// on the screen the program runs on.
#include "ReportTypes.h"

class QFont;
class QTextDocument;

namespace vcl {

QFont qfont_of(const TppFont& font);
double line_height(const TppFont& font);
double text_width(const TppFont& font, const QString& text);
// The lines of `text` broken at its line ends and, when `wrap`, at word
// boundaries so each fits `width` points (a word longer than the width is
// cut where it stops fitting).
QStringList text_lines(const TppFont& font, const QString& text, double width, bool wrap);
// HTML laid out `width` points wide at the measuring resolution, where one
// point is `rich_text_scale` document units; devices draw it scaled down.
void lay_out_rich_text(QTextDocument& doc, const QString& html, const TppFont& font, double width);
inline constexpr double rich_text_scale = 10.0;
// Height in points of HTML laid out `width` points wide.
double rich_text_height(const QString& html, const TppFont& font, double width);

} // namespace vcl
