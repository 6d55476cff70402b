#pragma once
// Text helpers of the platform's run-time library that the file readers and
// the suite's units share.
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

// The absolute form of a suite path text, with "." and ".." resolved. A
// drive path keeps "\" ("c:\vx\..\x" -> "c:\x"); a relative one is taken
// from the current folder, which is a Linux folder, so it and any rooted path
// come back with "/". A trailing separator stays.
QString ExpandFileName(const QString& path);
// Drops one trailing "\" or "/" (not the root's).
QString ExcludeTrailingPathDelimiter(const QString& path);

} // namespace vcl
