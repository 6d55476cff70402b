/*
 * Creates query objects, rereads them without losing the current row, and builds SQL text by
 * replacing ":name" markers. The quoted replacement only turns the value into a literal and leaves
 * the search to the plain one.
 */
#include "TQuery.h"

#include <memory>

namespace {

bool is_name_char(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

QString marker_of(const QString& name) { return name.startsWith(u':') ? name : u':' + name; }

QString quoted_literal(const QString& value)
{
    QString escaped = value;
    escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace

void TQuery::refreshKeepingPosition()
{
    const TBookmark current = GetBookmark();
    Refresh();
    if (BookmarkValid(current))
        GotoBookmark(current);
}

TQuery* newQuery(TMyConnection* connection, const QString& sql)
{
    // Owned here until release, so a setter that raises does not leak the query.
    auto query = std::make_unique<TQuery>();
    query->set_Connection(connection);
    query->SQL().set_Text(sql);
    return query.release();
}

// Builds the result in one pass and never searches inserted text again, so a value containing ":x"
// stays as it is. With name "USER" and value "5", "a=:USER and b=:USERNAME" becomes "a=5 and
// b=:USERNAME".
void replaceParameter(QString& sql, const QString& name, const QString& value, bool caseSensitive)
{
    const QString marker = marker_of(name);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = sql.indexOf(marker, 0, cs); at >= 0; at = sql.indexOf(marker, from, cs)) {
        const qsizetype end = at + marker.size();
        if (end < sql.size() && is_name_char(sql[end]) && marker.size() > 1 && is_name_char(marker.back())) {
            // Part of a longer marker: keep it and look further on.
            result += QStringView(sql).mid(from, end - from);
            from = end;
            continue;
        }
        result += QStringView(sql).mid(from, at - from);
        result += value;
        from = end;
    }
    // The tail after the last marker, or the whole text when none was found.
    result += QStringView(sql).mid(from);
    sql = result;
}

void replaceParameterQuoted(QString& sql, const QString& name, const QString& value, bool caseSensitive)
{
    replaceParameter(sql, name, quoted_literal(value), caseSensitive);
}
