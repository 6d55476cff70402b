/*
 * Turns field values between three forms: the server's raw text, typed QVariants and the texts
 * shown on screen. Raw text either becomes a variant through raw_value or is rewritten straight
 * into display text by raw_text_into, which skips the variant for nearly all types. Typed values
 * go through the variant_* readers, which hand strings to the parse_* functions, and coerce picks
 * the reader that suits the field type. The parsers report bad text by returning false, while the
 * variant readers and coerce turn that into a vcl::Exception. The functions share no state.
 */
#include "FieldConvert.h"

#include "DateEpoch.h"
#include "Exception.h"
#include "Variants.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace db {

// Booleans, floats, dates, times and ftUnknown belong to none of these three groups.
bool is_text_type(TFieldType t) { return t == ftString || t == ftWideString || t == ftMemo || t == ftWideMemo; }

bool is_integer_type(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftLargeint; }

bool is_binary_type(TFieldType t) { return t == ftBlob || t == ftBytes; }

namespace {

// The small steps of a field's text are `inline`: the tree is built at -O1,
// which inlines only what is so marked, and a walk calls them per field.

[[noreturn]] void not_valid(const QString& text, const char* what)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the user's text stays
    // as typed.
    throw vcl::Exception(QStringLiteral("'%1' is not a valid %2 value").arg(text, QLatin1String(what)));
}

// Writes exactly two characters, so `v` must lie in 0..99: 7 gives "07".
inline void put2(QChar* p, int v)
{
    p[0] = QChar(u'0' + v / 10);
    p[1] = QChar(u'0' + v % 10);
}

// Exponent as the platform writes it: "1E20", "1,5E-7".
QString platform_exponent(QString s)
{
    // Qt writes "1e+20" and "1,5e-07"; the plus sign and the exponent's leading zeros go, and a
    // minus is put back at the end. Text without an "e" passes through unchanged.
    const qsizetype e = s.indexOf(u'e');
    if (e < 0)
        return s;
    QString mantissa = s.left(e);
    QString exp = s.mid(e + 1);
    const bool negative = exp.startsWith(u'-');
    if (exp.startsWith(u'+') || negative)
        exp.remove(0, 1);
    // Stops at one character, so an exponent of zeros still leaves a "0".
    while (exp.size() > 1 && exp.startsWith(u'0'))
        exp.remove(0, 1);
    return mantissa + u'E' + (negative ? QStringLiteral("-") : QString()) + exp;
}

inline bool all_digits(const char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] < '0' || p[i] > '9')
            return false;
    return true;
}

inline int num(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// "yyyy-mm-dd" -> fields; false for malformed text and the zero date.
inline bool iso_date_parts(const char* p, unsigned long n, int& y, int& m, int& d)
{
    // The length test must come first, since the others read up to p[9]. Only the first ten
    // characters are looked at, so the same check serves the front of a date-time.
    if (n < 10 || p[4] != '-' || p[7] != '-' || !all_digits(p, 4) || !all_digits(p + 5, 2) || !all_digits(p + 8, 2))
        return false;
    y = num(p, 4);
    m = num(p + 5, 2);
    d = num(p + 8, 2);
    return m != 0 && d != 0;
}

bool iso_time_parts(const char* p, unsigned long n, int& h, int& mi, int& s, int& ms)
{
    // Hours must be exactly two digits, because the colons are expected at fixed places.
    if (n < 8 || p[2] != ':' || p[5] != ':' || !all_digits(p, 2) || !all_digits(p + 3, 2) || !all_digits(p + 6, 2))
        return false;
    h = num(p, 2);
    mi = num(p + 3, 2);
    s = num(p + 6, 2);
    ms = 0;
    // Brings the fraction to milliseconds: ".5" reads 5 and is padded to 500, while ".123456"
    // stops after three digits at 123, cut and not rounded.
    if (n > 9 && p[8] == '.') {
        int digits = 0;
        for (unsigned long i = 9; i < n && digits < 3 && p[i] >= '0' && p[i] <= '9'; ++i, ++digits)
            ms = ms * 10 + (p[i] - '0');
        for (; digits < 3; ++digits)
            ms *= 10;
    }
    return true;
}

// `out` made `n` long and its characters handed back: a text nobody else
// holds keeps its buffer, so a walk reading field after field allocates
// only when a text grows.
inline QChar* sized(QString& out, qsizetype n)
{
    out.resize(n);
    return out.data();
}

inline bool date_from_iso(const char* p, unsigned long n, QString& out)
{
    int y, m, d;
    // Parsing comes before `out` is resized, so a rejected date leaves the caller's text as it
    // was. "2024-03-07" becomes "07/03/2024".
    if (!iso_date_parts(p, n, y, m, d))
        return false;
    QChar* o = sized(out, 10);
    put2(o, d);
    o[2] = u'/';
    put2(o + 3, m);
    o[5] = u'/';
    for (int i = 0; i < 4; ++i)
        o[6 + i] = QChar(u'0' + (p[i] - '0'));
    return true;
}

inline bool datetime_from_iso(const char* p, unsigned long n, QString& out)
{
    if (!date_from_iso(p, n, out))
        return false;
    if (n < 19)
        return true;
    // Skips the ten characters of the date and the one separator, whatever that is.
    const char* t = p + 11;
    // Midnight shows the date alone, as datetime_text does. A fraction of a second is not looked
    // at, here or in the copy below.
    if (t[0] == '0' && t[1] == '0' && t[3] == '0' && t[4] == '0' && t[6] == '0' && t[7] == '0')
        return true;
    // Growing from 10 to 19 keeps the date already written; the time goes in behind it.
    QChar* o = sized(out, 19) + 10;
    o[0] = u' ';
    for (int i = 0; i < 8; ++i)
        o[1 + i] = QChar(QLatin1Char(t[i]));
    return true;
}

// Assigning Latin-1 text reuses the buffer of a text nobody else holds.
inline void latin1_text(const char* p, unsigned long n, QString& out) { out = QLatin1String(p, qsizetype(n)); }

// "1.250000" -> "1,25" without going through a double, when the digits fit
// the 15 that the platform shows; false sends the caller the slow way. One
// look at each character: where the point is, the first significant digit
// and the last one that is not a trailing zero of the fraction.
bool decimal_text(const char* p, unsigned long n, QString& out)
{
    // No index can equal this marker, as the length is capped by the buffer just below.
    constexpr unsigned long none = ~0UL;
    unsigned long dot = none, first = none, last = none;
    char text[72]; // DECIMAL(65,30) with its sign and point
    if (n > sizeof text)
        return false;
    for (unsigned long i = 0; i < n; ++i) {
        const char c = p[i];
        if (c >= '1' && c <= '9') {
            if (first == none)
                first = i;
            last = i;
        } else if (c == '0') {
            // A zero before the point counts as a digit to keep once a significant one has been
            // seen, so "1200" keeps its end. A zero of the fraction never moves `last`; a later
            // non-zero digit does, which keeps the inner zero of "1.05".
            if (dot == none && first != none)
                last = i;
        } else if (c == '.' && dot == none) {
            dot = i;
        } else if (!(i == 0 && c == '-')) {
            return false; // exponent or anything unusual
        }
        text[i] = c == '.' ? ',' : c;
    }
    // No digit from 1 to 9 was found, so "0.000" and "-0.00" both show as "0", without a sign.
    if (first == none) {
        latin1_text("0", 1, out);
        return true;
    }
    // Without a point every digit stays; with one, up to the last that is
    // not a trailing zero (the point itself goes with a whole number).
    const unsigned long end = dot == none || last < dot ? (dot == none ? n : dot) : last + 1;
    // Counts from the first non-zero digit and leaves out the point if it lies in between: "1.25"
    // gives 4 - 0 - 1 = 3, and "0.050" gives 4 - 3 = 1.
    const unsigned long significant = end - first - (dot != none && first < dot && dot < end ? 1 : 0);
    if (significant > 15)
        return false;
    latin1_text(text, end, out);
    return true;
}

bool all_ascii(const char* p, unsigned long n)
{
    unsigned long i = 0;
    // Tests eight bytes at once through their top bits, which are set only in non-ASCII bytes.
    // memcpy is used because `p` may not be aligned for a 64-bit read; the loop after this one
    // takes the last 0 to 7 bytes.
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// Plain ASCII as Latin-1; anything else through the UTF-8 decoder.
void utf8_text(const char* p, unsigned long n, QString& out)
{
    if (all_ascii(p, n))
        latin1_text(p, n, out);
    else
        out = QString::fromUtf8(p, qsizetype(n));
}

bool c_double(const char* p, unsigned long n, double& v)
{
    // from_chars ignores the locale and stops at the first character it can't use, so the end
    // pointer is compared too: "12abc" is refused, not read as 12.
    const auto r = std::from_chars(p, p + n, v);
    return r.ec == std::errc() && r.ptr == p + n;
}

// The 15 significant digits of `v` as "%.15g" writes them, when that is
// plain digits with a point (no exponent, no NaN): what the platform shows
// with "," for the point, without building a text first.
bool plain_float_text(double v, QString& out)
{
    // Also catches negative zero, which would otherwise come out as "-0".
    if (v == 0) {
        out = QLatin1String("0");
        return true;
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (r.ec != std::errc())
        return false;
    for (char* c = buf; c != r.ptr; ++c) {
        // Letters end up here, so an exponent, "inf" or "nan" is refused before `out` is touched.
        if (*c == '.')
            *c = ',';
        else if ((*c < '0' || *c > '9') && *c != '-')
            return false;
    }
    out = QLatin1String(buf, r.ptr - buf);
    return true;
}

} // namespace

// Fifteen digits hide binary rounding noise: 0.30000000000000004 shows as "0,3". Only values the
// quick form refuses, such as 1e20, reach Qt's formatting and become "1E20".
QString float_text(double v)
{
    QString s;
    if (plain_float_text(v, s))
        return s;
    s = QString::number(v, 'g', 15);
    s.replace(u'.', u',');
    return platform_exponent(s);
}

QString date_text(const QDate& d)
{
    if (!d.isValid())
        return QString();
    // The buffer starts uninitialised, so all ten positions have to be written below.
    QString s(10, Qt::Uninitialized);
    QChar* o = s.data();
    put2(o, d.day());
    o[2] = u'/';
    put2(o + 3, d.month());
    o[5] = u'/';
    const int y = d.year();
    put2(o + 6, (y / 100) % 100);
    put2(o + 8, y % 100);
    return s;
}

QString time_text(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }

QString datetime_text(const QDateTime& dt)
{
    if (!dt.isValid())
        return QString();
    const QTime t = dt.time();
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return date_text(dt.date());
    return date_text(dt.date()) + u' ' + time_text(t);
}

QString variant_text(const QVariant& v)
{
    if (vcl::VarIsClear(v))
        return QString();
    // Floats, dates and booleans have their own cases because QVariant's own toString() would
    // write "." decimals, ISO dates and lowercase "true".
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Double:
    case QMetaType::Float: return float_text(v.toDouble());
    case QMetaType::QDate: return date_text(v.toDate());
    case QMetaType::QDateTime: return datetime_text(v.toDateTime());
    case QMetaType::QTime: return time_text(v.toTime());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

bool parse_float(const QString& text, double& value)
{
    QByteArray t = text.trimmed().toLatin1();
    if (t.isEmpty())
        return false;
    // Every comma becomes a point, so "1.234,5" ends up with two points and is refused, while
    // "1.234" is a little over one, not a thousand.
    t.replace(',', '.');
    // from_chars accepts a minus but no leading plus.
    if (t.startsWith('+'))
        t.remove(0, 1);
    return c_double(t.constData(), t.size(), value);
}

bool parse_date(const QString& text, QDate& value)
{
    const QString t = text.trimmed();
    const QByteArray a = t.toLatin1();
    int y, m, d;
    // "07/03/2024" is ten characters long as well; the dashes at fixed places tell the ISO form
    // apart.
    if (a.size() == 10 && iso_date_parts(a.constData(), a.size(), y, m, d)) {
        value = QDate(y, m, d);
        return value.isValid();
    }
    const QStringList parts = t.split(u'/');
    if (parts.size() != 3)
        return false;
    bool ok1, ok2, ok3;
    d = parts[0].toInt(&ok1);
    m = parts[1].toInt(&ok2);
    y = parts[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return false;
    // The length of the text decides, not the number: "49" becomes 2049 and "50" becomes 1950, but
    // "0024" stays the year 24.
    if (parts[2].size() <= 2)
        y += y < 50 ? 2000 : 1900; // the platform's two-digit year window
    value = QDate(y, m, d);
    return value.isValid();
}

bool parse_time(const QString& text, QTime& value)
{
    const QString t = text.trimmed();
    // A format has to match the whole text, so "8:05" fails the first two and is taken by the
    // last. After a failure `value` holds an invalid time.
    for (const char* f : {"H:mm:ss", "H:mm:ss.zzz", "H:mm"}) {
        value = QTime::fromString(t, QLatin1String(f));
        if (value.isValid())
            return true;
    }
    return false;
}

bool parse_datetime(const QString& text, QDateTime& value)
{
    QString t = text.trimmed();
    // Lets the ISO "T" separator and the suite's space share one split. Text with no separator is
    // a date at midnight, and `value` is set only on success.
    t.replace(u'T', u' ');
    const qsizetype sp = t.indexOf(u' ');
    QDate d;
    if (!parse_date(sp < 0 ? t : t.left(sp), d))
        return false;
    QTime tm(0, 0);
    if (sp >= 0 && !parse_time(t.mid(sp + 1), tm))
        return false;
    value = QDateTime(d, tm);
    return true;
}

double variant_float(const QVariant& v)
{
    if (vcl::VarIsClear(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString s = v.toString();
        double d = 0;
        // Blank text counts as zero, not as an error; only text with something in it can raise.
        if (s.trimmed().isEmpty())
            return 0;
        if (!parse_float(s, d))
            not_valid(s, "floating point");
        return d;
    }
    case QMetaType::QDate: return vcl::date_to_number(v.toDate());
    case QMetaType::QDateTime: return vcl::date_to_number(v.toDateTime());
    // A time is a fraction of a day: 06:00 is 21600000 / 86400000 = 0.25.
    case QMetaType::QTime: return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    default: return v.toDouble();
    }
}

qint64 variant_int(const QVariant& v)
{
    if (vcl::VarIsClear(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        // Takes whole numbers only, so the string "1,5" raises, whereas the double 1.5 below is
        // rounded to 2.
        const qint64 i = s.toLongLong(&ok);
        if (!ok)
            not_valid(s, "integer");
        return i;
    }
    case QMetaType::Double:
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    case QMetaType::Float: return qint64(std::llround(v.toDouble()));
    case QMetaType::QDate:
    // Floor, not rounding, so an afternoon time does not push the result to the next day.
    case QMetaType::QDateTime: return qint64(std::floor(variant_float(v)));
    default: return v.toLongLong();
    }
}

bool variant_bool(const QVariant& v)
{
    if (vcl::VarIsClear(v))
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return false;
        // Only the first character decides, in either case. The string "2" raises, while the
        // number 2 is true through toBool() below.
        const QChar c = s[0].toUpper();
        if (c == u'T' || c == u'Y' || c == u'S' || c == u'1')
            return true;
        if (c == u'F' || c == u'N' || c == u'0')
            return false;
        not_valid(s, "boolean");
    }
    return v.toBool();
}

QDateTime variant_datetime(const QVariant& v)
{
    if (vcl::VarIsClear(v))
        return QDateTime();
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    // A time alone needs some date to sit on; coerce takes just the time back out for ftTime.
    case QMetaType::QTime: return QDateTime(vcl::zero_date(), v.toTime());
    case QMetaType::QString: {
        const QString s = v.toString();
        QDateTime dt;
        // Blank text gives an invalid date-time, which coerce turns into Null for date fields; for
        // number fields blank text becomes 0 instead.
        if (s.trimmed().isEmpty())
            return QDateTime();
        if (!parse_datetime(s, dt))
            not_valid(s, "date and time");
        return dt;
    }
    default: return vcl::number_to_date(v.toDouble());
    }
}

QVariant coerce(TFieldType t, const QVariant& v)
{
    if (vcl::VarIsClear(v))
        return vcl::Null();
    switch (t) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo: return variant_text(v);
    case ftSmallint:
    case ftInteger: return QVariant(int(variant_int(v)));
    case ftLargeint: return QVariant(qlonglong(variant_int(v)));
    case ftBoolean: return QVariant(variant_bool(v));
    case ftFloat: return QVariant(variant_float(v));
    case ftDate: {
        const QDateTime dt = variant_datetime(v);
        return dt.isValid() ? QVariant(dt.date()) : vcl::Null();
    }
    case ftTime: {
        // Time strings are read here because variant_datetime expects a date first and would
        // refuse "12:30".
        if (v.typeId() == QMetaType::QString) {
            QTime tm;
            if (!parse_time(v.toString(), tm))
                not_valid(v.toString(), "time");
            return tm;
        }
        const QDateTime dt = variant_datetime(v);
        return dt.isValid() ? QVariant(dt.time()) : vcl::Null();
    }
    case ftDateTime: {
        const QDateTime dt = variant_datetime(v);
        return dt.isValid() ? QVariant(dt) : vcl::Null();
    }
    case ftBlob:
    case ftBytes: return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
    case ftUnknown: break;
    }
    return v;
}

QVariant raw_value(TFieldType t, RawText raw)
{
    // Only a null pointer means SQL NULL; a zero length with a pointer is an empty value.
    if (!raw.data)
        return vcl::Null();
    const char* p = raw.data;
    const unsigned long n = raw.length;
    switch (t) {
    case ftSmallint:
    case ftInteger: return QVariant(int(raw_int(t, raw)));
    case ftLargeint: return QVariant(qlonglong(raw_int(t, raw)));
    case ftBoolean: return QVariant(n > 0 && p[0] != '0');
    case ftFloat: return QVariant(raw_float(t, raw));
    case ftDate: {
        int y, m, d;
        return iso_date_parts(p, n, y, m, d) ? QVariant(QDate(y, m, d)) : vcl::Null();
    }
    case ftTime: {
        int h, mi, s, ms;
        return iso_time_parts(p, n, h, mi, s, ms) ? QVariant(QTime(h, mi, s, ms)) : vcl::Null();
    }
    case ftDateTime: {
        int y, m, d, h = 0, mi = 0, s = 0, ms = 0;
        if (!iso_date_parts(p, n, y, m, d))
            return vcl::Null();
        // Below 19 characters there is no full time to read. If the time is malformed,
        // iso_time_parts returns before writing, so the zeros set above stand and the result is
        // midnight.
        if (n >= 19)
            iso_time_parts(p + 11, n - 11, h, mi, s, ms);
        return QVariant(QDateTime(QDate(y, m, d), QTime(h, mi, s, ms)));
    }
    case ftBlob:
    case ftBytes: return QVariant(QByteArray(p, qsizetype(n)));
    default: return QVariant(QString::fromUtf8(p, qsizetype(n)));
    }
}

bool raw_text_into(TFieldType t, RawText raw, QString& out)
{
    if (!raw.data)
        return false;
    const char* p = raw.data;
    const unsigned long n = raw.length;
    switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftTime: latin1_text(p, n, out); return true;
    case ftFloat:
        // Tries the cheapest way first: decimal_text edits the characters, plain_float_text
        // formats a double, and float_text handles exponents. "1e20" falls through both quick ways
        // and shows as "1E20".
        if (!decimal_text(p, n, out) && !plain_float_text(raw_float(t, raw), out))
            out = float_text(raw_float(t, raw));
        return true;
    // A malformed or zero date returns false, so it shows as the null text.
    case ftDate: return date_from_iso(p, n, out);
    case ftDateTime: return datetime_from_iso(p, n, out);
    case ftBoolean: out = variant_text(raw_value(t, raw)); return true;
    default: utf8_text(p, n, out); return true;
    }
}

QString raw_text(TFieldType t, RawText raw)
{
    QString s;
    return raw_text_into(t, raw, s) ? s : QString();
}

qint64 raw_int(TFieldType t, RawText raw)
{
    if (!raw.data)
        return 0;
    qint64 v = 0;
    const auto r = std::from_chars(raw.data, raw.data + raw.length, v);
    if (r.ec == std::errc() && r.ptr == raw.data + raw.length)
        return v;
    // Integer types are passed on as ftString, since raw_value would call raw_int again for them
    // without end. The string route also trims, so " 5" reads as 5. A float field's "12.5" goes
    // through raw_float and rounds to 13.
    return variant_int(raw_value(t == ftSmallint || t == ftInteger || t == ftLargeint ? ftString : t, raw));
}

double raw_float(TFieldType t, RawText raw)
{
    if (!raw.data)
        return 0;
    double v = 0;
    // Dates and times skip the plain number reading and go through their typed value, so a time
    // field's "06:00:00" gives 0.25.
    if (t != ftDate && t != ftDateTime && t != ftTime && c_double(raw.data, raw.length, v))
        return v;
    // ftFloat becomes ftString for the same reason as in raw_int: raw_value would call straight
    // back here.
    return variant_float(raw_value(t == ftFloat ? ftString : t, raw));
}

} // namespace db
