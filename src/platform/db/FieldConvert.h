#pragma once
// Value conversions of fields and parameters. Texts follow the Italian
// formats of the suite (decimal ",", dates dd/mm/yyyy) whatever the machine's
// locale; the server's text protocol (ISO dates, "." decimals) is read here too.
#include "FieldTypes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// Texts as the suite shows values.
QString float_text(double v);               // up to 15 significant digits, "," decimal, no grouping
QString date_text(const QDate& d);          // dd/mm/yyyy, "" when invalid
QString time_text(const QTime& t);          // hh:mm:ss
QString datetime_text(const QDateTime& dt); // the date, then " hh:mm:ss" unless midnight
QString variant_text(const QVariant& v);    // any typed value; Null -> ""

// Readers that accept the suite's texts as well as ISO ones.
bool parse_float(const QString& text, double& value); // "," or "." as decimal
bool parse_date(const QString& text, QDate& value);   // d/m/yyyy, d/m/yy, yyyy-mm-dd
bool parse_time(const QString& text, QTime& value);
bool parse_datetime(const QString& text, QDateTime& value);

// Typed reads of any value; Null gives 0 / false / an invalid date. A text
// that is not a number or a date raises vcl::Exception.
double variant_float(const QVariant& v);
qint64 variant_int(const QVariant& v);
bool variant_bool(const QVariant& v);
QDateTime variant_datetime(const QVariant& v);

// The value in the natural type of a field of type `t` (QString, int,
// qlonglong, double, bool, QDate, QTime, QDateTime, QByteArray); Null stays
// Null. Raises vcl::Exception when the value does not convert.
QVariant coerce(TFieldType t, const QVariant& v);

// The server's text protocol.
struct RawText {
    const char* data = nullptr; // nullptr: SQL NULL
    unsigned long length = 0;
};
QVariant raw_value(TFieldType t, RawText raw);
QString raw_text(TFieldType t, RawText raw); // what AsString shows, without building a variant
// The same text into `out`, reusing its buffer when nobody else holds it;
// false (and `out` untouched) when the text is the null one.
bool raw_text_into(TFieldType t, RawText raw, QString& out);
qint64 raw_int(TFieldType t, RawText raw);
double raw_float(TFieldType t, RawText raw);

} // namespace db
