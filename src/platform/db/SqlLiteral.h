#pragma once
// Parameter values as SQL literals of one connection. Texts go through the
// client library's mysql_real_escape_string, which follows the session's
// NO_BACKSLASH_ESCAPES mode; numbers, dates and Null are written typed.
#include "SqlScanner.h"

#include <QByteArray>
#include <QVariant>
#include <functional>

struct st_mysql;
class TParam;

namespace db {

void append_literal(QByteArray& out, st_mysql* mysql, const QVariant& value);

// The statement text in UTF-8 with each ":name" marker replaced by the
// literal of the parameter `find` gives for its name.
QByteArray bind_parameters(st_mysql* mysql, const QString& sql, const std::vector<SqlMarker>& markers,
                           const std::function<const TParam*(const QString& name)>& find);

} // namespace db
