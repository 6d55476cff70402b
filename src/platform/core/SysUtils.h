#pragma once
// Number and text conversions of the platform's run-time library.
#include <QString>

namespace vcl {

// The platform's text-to-integer conversion: leading blanks, an optional
// sign, then decimal digits or "$" / "0x" followed by hex digits; nothing
// may follow, and the number must fit 32 bits (hex up to $FFFFFFFF, which
// wraps to a negative number as the original does).
bool TryStrToInt(const QString& text, int& value);
int StrToIntDef(const QString& text, int fallback);
// The same conversion; EConvertError "'<text>' is not a valid integer value".
int StrToInt(const QString& text);

// Drops blanks and control characters (everything up to " ") at both ends;
// unlike QString::trimmed, a no-break space stays.
QString Trim(const QString& text);

} // namespace vcl
