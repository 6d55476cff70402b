#pragma once
// Parameter values as SQL literals of one connection. Texts go through the
// client library's mysql_real_escape_string, which follows the session's
// NO_BACKSLASH_ESCAPES mode; numbers, dates and Null are written typed.
#include "SqlScanner.h"

#include <QByteArray>
#include <QVariant>
#include <cstring>
#include <functional>

struct st_mysql;
class TMyConnection;
class TParam;

namespace db {

void append_literal(QByteArray& out, st_mysql* mysql, const QVariant& value);

// Bytes at the end of a statement being written: QByteArray::append of a
// few characters goes through its general insert, several times the cost.
inline void append_raw(QByteArray& out, const char* bytes, qsizetype n)
{
    const qsizetype at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, bytes, size_t(n));
}

// The statement text in UTF-8 with each ":name" marker replaced by the
// literal of the parameter `find` gives for its name.
QByteArray bind_parameters(st_mysql* mysql, const QString& sql, const std::vector<SqlMarker>& markers,
                           const std::function<const TParam*(const QString& name)>& find);

// Whether the connection's session reads a backslash in a string literal as
// an escape (the server's default; not under NO_BACKSLASH_ESCAPES). A
// connection that is not open is taken to do so, the safe side.
bool backslash_escapes(TMyConnection* connection);

// A text as a string literal written into a statement's text: quotes doubled
// and, where backslashes escape, backslash, NUL, CR, LF and Ctrl-Z written
// with one, so no text can leave its literal.
QString quoted_text(const QString& text, bool backslash_escapes);
// Whether LIKE reads a backslash in its pattern as its escape. Where string
// literals take backslash escapes it does on both server kinds; under
// NO_BACKSLASH_ESCAPES MariaDB keeps it and MySQL drops it.
bool like_backslash_escape(TMyConnection* connection);
// A LIKE pattern as the value of a bound parameter: a backslash in it stays
// a plain character, % and _ stay wildcards.
QString like_pattern(const QString& pattern, bool like_escape);
// A text that LIKE must match as it is, every character its own: with the
// backslash as LIKE's escape, a backslash, % and _ in it are escaped; for
// the value of a bound parameter, wildcards put around it by the caller.
QString like_literal(const QString& text, bool like_escape);
// The same as a string literal.
QString quoted_like_pattern(const QString& pattern, bool backslash_escapes, bool like_escape);

} // namespace db
