#pragma once
// Windows-1252, the suite's ANSI code page: the encoding of its text and
// settings files. Every byte maps to one character and back, so a decoded
// line encodes to the very bytes it came from.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vcl {

QString from_cp1252(QByteArrayView bytes);
// Characters the code page lacks become "?", as the system's conversion does.
QByteArray to_cp1252(const QString& text);

} // namespace vcl
