#include "SqlLiteral.h"

#include "EDatabaseError.h"
#include "TMyConnection.h"
#include "TParams.h"
#include "Variants.h"

#include <charconv>
#include <cmath>
#include <mysql.h>

namespace db {

namespace {

void append_quoted(QByteArray& out, st_mysql* mysql, const QByteArray& text)
{
    out += '\'';
    const qsizetype at = out.size();
    out.resize(at + text.size() * 2 + 1);
    const unsigned long n = mysql_real_escape_string(mysql, out.data() + at, text.constData(), text.size());
    out.resize(at + qsizetype(n));
    out += '\'';
}

void append_hex(QByteArray& out, const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        out += "''";
        return;
    }
    out += "X'";
    out += bytes.toHex();
    out += '\'';
}

// A text of plain characters, none the server's escaping would touch,
// goes in as it is: a post's every text column, most of them short or
// empty, without a conversion and an escaping pass each. False, nothing
// written, for any other text.
bool append_plain_text(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u < 0x20 || u == u'\'' || u == u'"' || u == u'\\')
            return false;
    }
    const qsizetype at = out.size();
    out.resize(at + text.size() + 2);
    char* p = out.data() + at;
    *p++ = '\'';
    for (const QChar c : text)
        *p++ = char(c.unicode());
    *p = '\'';
    return true;
}

template <typename Intero> void append_digits(QByteArray& out, Intero n)
{
    char cifre[24];
    const auto fine = std::to_chars(cifre, cifre + sizeof cifre, n).ptr;
    out.append(cifre, fine - cifre);
}

// A whole amount (a quantity, a zero) as its digits, which is what the 17
// significant digits of the general form write for it below 1e15; other
// values take that form.
void append_double(QByteArray& out, double d)
{
    if (!std::isfinite(d)) {
        out += "NULL";
        return;
    }
    if (std::fabs(d) < 1e15 && d == std::trunc(d) && !(d == 0 && std::signbit(d))) {
        append_digits(out, static_cast<long long>(d));
        return;
    }
    out += QByteArray::number(d, 'g', 17);
}

} // namespace

void append_literal(QByteArray& out, st_mysql* mysql, const QVariant& value)
{
    if (vcl::VarIsClear(value)) {
        out += "NULL";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: append_digits(out, value.toLongLong()); break;
    case QMetaType::ULongLong: append_digits(out, value.toULongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: append_double(out, value.toDouble()); break;
    case QMetaType::Bool: out += value.toBool() ? "1" : "0"; break;
    case QMetaType::QDate: out += '\'' + value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + '\''; break;
    case QMetaType::QTime:
        out += '\'' + value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1() + '\'';
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const QString f = dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                           : QStringLiteral("yyyy-MM-dd HH:mm:ss");
        out += '\'' + dt.toString(f).toLatin1() + '\'';
        break;
    }
    case QMetaType::QByteArray: append_hex(out, value.toByteArray()); break;
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (!append_plain_text(out, text))
            append_quoted(out, mysql, text.toUtf8());
        break;
    }
    default: append_quoted(out, mysql, value.toString().toUtf8());
    }
}

QByteArray bind_parameters(st_mysql* mysql, const QString& sql, const std::vector<SqlMarker>& markers,
                           const std::function<const TParam*(const QString& name)>& find)
{
    if (markers.empty())
        return sql.toUtf8();
    QByteArray out;
    out.reserve(sql.size() + 16 * qsizetype(markers.size()));
    qsizetype at = 0;
    for (const SqlMarker& m : markers) {
        out += QStringView(sql).mid(at, m.pos - at).toUtf8();
        const TParam* p = find(m.name);
        if (!p)
            throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(m.name));
        append_literal(out, mysql, p->Value());
        at = m.pos + m.length;
    }
    out += QStringView(sql).mid(at).toUtf8();
    return out;
}

bool backslash_escapes(TMyConnection* connection)
{
    if (!connection || !connection->Connected())
        return true;
    return !(connection->handle()->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES);
}

QString quoted_text(const QString& text, bool backslash_escapes)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (const QChar c : text) {
        if (c == u'\'') {
            out += QStringLiteral("''");
            continue;
        }
        if (backslash_escapes) {
            switch (c.unicode()) {
            case u'\\': out += QStringLiteral("\\\\"); continue;
            case 0: out += QStringLiteral("\\0"); continue;
            case u'\n': out += QStringLiteral("\\n"); continue;
            case u'\r': out += QStringLiteral("\\r"); continue;
            case 0x1a: out += QStringLiteral("\\Z"); continue;
            default: break;
            }
        }
        out += c;
    }
    out += u'\'';
    return out;
}

bool like_backslash_escape(TMyConnection* connection)
{
    return backslash_escapes(connection) ||
        connection->ServerVersion().contains(QStringLiteral("MariaDB"), Qt::CaseInsensitive);
}

QString like_pattern(const QString& pattern, bool like_escape)
{
    QString p = pattern;
    if (like_escape)
        p.replace(u'\\', QStringLiteral("\\\\"));
    return p;
}

QString like_literal(const QString& text, bool like_escape)
{
    QString p = like_pattern(text, like_escape);
    if (like_escape) {
        p.replace(u'%', QStringLiteral("\\%"));
        p.replace(u'_', QStringLiteral("\\_"));
    }
    return p;
}

QString quoted_like_pattern(const QString& pattern, bool backslash_escapes, bool like_escape)
{
    return quoted_text(like_pattern(pattern, like_escape), backslash_escapes);
}

} // namespace db
