#pragma once
// Number masks and number texts of the class library, with the separators of
// the process-wide FormatSettings (Italian by default: decimal ",", thousands
// "."), whatever the machine's locale. Edits, grids and reports share these
// masks. In a mask "." and "," keep their meaning whatever the separators.
//
// Mask language of FormatFloat (a mask holds up to three sections separated
// by ";": positive, negative, zero):
//   0      digit placeholder, shows "0" where the value has no digit
//   #      digit placeholder, shows nothing where the value has no digit
//   .      position of the decimal separator (the first one counts)
//   ,      anywhere in the section: group the whole part by thousands
//   E+ E-  scientific notation (also e+ e-), followed by up to four "0" for
//          the least exponent digits; "+" writes the sign always, "-" only
//          for negative exponents
//   'x' "x" literal text
//   other  written as it stands
// The value is rounded, half away from zero, to the section's fraction
// placeholders. A negative value uses the negative section without adding a
// sign, or the positive one with "-" in front when that section is missing or
// empty; a value that rounds to zero uses the zero section when present.
// An empty mask (or empty positive section), and a whole part of more than 18
// digits without scientific notation, fall back to FloatToStr's text.
#include "FormatSettings.h"

#include <QString>

namespace vcl {

QString FormatFloat(const QString& format, long double value);

// General format with 15 significant digits: fixed notation while the whole
// part has at most 15 digits and the value is at least 0,00001, otherwise
// "1,5E-7" / "1E20". Not-a-number and infinities give "NAN", "INF", "-INF".
QString FloatToStr(long double value);

// Reads blanks, an optional sign, digits with at most one decimal separator
// and an optional exponent ("E" or "e", optional sign, digits), blanks. Any
// other character (the thousands separator too) makes the text invalid, as
// the class library does.
bool TryStrToFloat(const QString& text, double& value);
// EConvertError "'<text>' is not a valid floating point value" when invalid.
double StrToFloat(const QString& text);
double StrToFloatDef(const QString& text, double fallback);

} // namespace vcl
