#include "SqlLiteral.h"

#include "EDatabaseError.h"
#include "TMyConnection.h"
#include "TParams.h"
#include "Variants.h"

#include <QDateTime>
#include <bit>
#include <charconv>
#include <cstdint>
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
    append_raw(out, cifre, fine - cifre);
}

// Whether the value's exact decimal expansion has 18 significant digits,
// its last a 5: 17 digits are then a tie, which the general form rounds
// away from zero and std::to_chars to even. d = M * 2^e, M odd, has
// M * 5^-e as its digits when e < 0; past 5^26 they are more than 18.
bool tie_at_17_digits(double d)
{
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(d), &exponent);
    std::uint64_t m = std::uint64_t(std::ldexp(mantissa, 53));
    if (m == 0)
        return false;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    const int e = exponent - 53 + zeros;
    if (e >= 0 || e < -26)
        return false;
    unsigned __int128 digits = m;
    for (int i = 0; i < -e; ++i)
        digits *= 5;
    return digits >= 100000000000000000ull && digits < 1000000000000000000ull;
}

// The general form's 17 significant digits: std::to_chars writes the same
// but for the ties and a zero, left to QByteArray::number.
void append_general(QByteArray& out, double d)
{
    if (d == 0 || tie_at_17_digits(d)) { // a negative zero is "0" there
        out += QByteArray::number(d, 'g', 17);
        return;
    }
    char cifre[32];
    const auto fine = std::to_chars(cifre, cifre + sizeof cifre, d, std::chars_format::general, 17).ptr;
    append_raw(out, cifre, fine - cifre);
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
    append_general(out, d);
}

// n as `width` digits, zeros in front.
char* put_digits(char* p, int n, int width)
{
    for (int i = width - 1; i >= 0; --i, n /= 10)
        p[i] = char('0' + n % 10);
    return p + width;
}

char* put_date(char* p, const QDate& d)
{
    p = put_digits(p, d.year(), 4);
    *p++ = '-';
    p = put_digits(p, d.month(), 2);
    *p++ = '-';
    return put_digits(p, d.day(), 2);
}

char* put_time(char* p, const QTime& t, bool msec)
{
    p = put_digits(p, t.hour(), 2);
    *p++ = ':';
    p = put_digits(p, t.minute(), 2);
    *p++ = ':';
    p = put_digits(p, t.second(), 2);
    if (!msec)
        return p;
    *p++ = '.';
    return put_digits(p, t.msec(), 3);
}

// A date of the years written with four digits, as 'yyyy-MM-dd' gives it:
// the others (and an invalid date) take QDate's own formatting.
bool plain_year(const QDate& d) { return d.isValid() && d.year() >= 1 && d.year() <= 9999; }

void append_date(QByteArray& out, const QDate& d)
{
    if (!plain_year(d)) {
        out += '\'' + d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + '\'';
        return;
    }
    char testo[16];
    char* p = testo;
    *p++ = '\'';
    p = put_date(p, d);
    *p++ = '\'';
    append_raw(out, testo, p - testo);
}

void append_time(QByteArray& out, const QTime& t)
{
    if (!t.isValid()) {
        out += '\'' + t.toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1() + '\'';
        return;
    }
    char testo[16];
    char* p = testo;
    *p++ = '\'';
    p = put_time(p, t, true);
    *p++ = '\'';
    append_raw(out, testo, p - testo);
}

void append_date_time(QByteArray& out, const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (!plain_year(d) || !t.isValid()) {
        const QString f = t.msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss");
        out += '\'' + dt.toString(f).toLatin1() + '\'';
        return;
    }
    char testo[32];
    char* p = testo;
    *p++ = '\'';
    p = put_date(p, d);
    *p++ = ' ';
    p = put_time(p, t, t.msec() != 0);
    *p++ = '\'';
    append_raw(out, testo, p - testo);
}

template <typename T> T held(const QVariant& value) { return *static_cast<const T*>(value.constData()); }

} // namespace

void append_literal(QByteArray& out, st_mysql* mysql, const QVariant& value)
{
    if (vcl::VarIsClear(value)) {
        out += "NULL";
        return;
    }
    switch (value.typeId()) {
    // The held value read as it is, without QVariant's conversions.
    case QMetaType::Int: append_digits(out, held<int>(value)); break;
    case QMetaType::LongLong: append_digits(out, held<qlonglong>(value)); break;
    case QMetaType::UInt: append_digits(out, held<uint>(value)); break;
    case QMetaType::Short: append_digits(out, held<short>(value)); break;
    case QMetaType::UShort: append_digits(out, held<ushort>(value)); break;
    case QMetaType::Long: append_digits(out, held<long>(value)); break;
    case QMetaType::ULongLong: append_digits(out, held<qulonglong>(value)); break;
    case QMetaType::Double: append_double(out, held<double>(value)); break;
    case QMetaType::Float: append_double(out, double(held<float>(value))); break;
    case QMetaType::Bool: out += held<bool>(value) ? '1' : '0'; break;
    case QMetaType::QDate: append_date(out, held<QDate>(value)); break;
    case QMetaType::QTime: append_time(out, held<QTime>(value)); break;
    case QMetaType::QDateTime: append_date_time(out, held<QDateTime>(value)); break;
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
