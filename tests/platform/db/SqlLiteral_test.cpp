#include "SqlLiteral.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

QByteArray literale(const QVariant& valore)
{
    QByteArray out = "x=";
    db::append_literal(out, nullptr, valore);
    return out.mid(2);
}

// The general form with 17 significant digits; what is not finite, NULL.
QByteArray generale(double d) { return std::isfinite(d) ? QByteArray::number(d, 'g', 17) : QByteArray("NULL"); }

} // namespace

// A number is written as the 17 significant digits of the general form
// write it, whole amounts and the edges of their short way included.
TEST(SqlLiteral, NumbersAreWrittenAsTheirGeneralForm)
{
    const double casi[] = {0, -0.0, 1, -2, 21, 10.5, 0.1, 1.0 / 3, 1e14, -1e14, 999999999999999.0, 1e15, -1e15, 1e16,
                           123456789012345678.0, 1e-5, 2.5e-7, 9007199254740993.0, 1e300, -1234.5678,
                           // exact ties at the 17th digit, rounded away from zero
                           -5449334666.00390625, 88403773872.5078125, 0.000123046875, 5e-324, 1e-4, 1e-3,
                           1.7976931348623157e308};
    for (const double d : casi) {
        SCOPED_TRACE(d);
        EXPECT_EQ(literale(d), generale(d));
        EXPECT_EQ(literale(QVariant::fromValue(float(d))), generale(double(float(d))));
    }
    EXPECT_EQ(literale(std::numeric_limits<double>::infinity()), "NULL");
    EXPECT_EQ(literale(std::nan("")), "NULL");
}

TEST(SqlLiteral, IntegersAreWrittenAsTheirDigits)
{
    const QVariant casi[] = {QVariant(0),
                             QVariant(-7),
                             QVariant(std::numeric_limits<int>::min()),
                             QVariant(qlonglong(std::numeric_limits<qlonglong>::min())),
                             QVariant(qulonglong(std::numeric_limits<qulonglong>::max())),
                             QVariant(uint(4000000000u)),
                             QVariant::fromValue(short(-12)),
                             QVariant::fromValue(ushort(65535)),
                             QVariant::fromValue(long(-123456789))};
    for (const QVariant& v : casi) {
        SCOPED_TRACE(v.toString().toStdString());
        EXPECT_EQ(literale(v), v.toString().toLatin1());
    }
}

// Dates and times as Qt's own formats write them, the years outside four
// digits and what is not valid included.
TEST(SqlLiteral, DatesAndTimesAreWrittenAsTheirFormats)
{
    const auto quoted = [](const QString& t) { return '\'' + t.toLatin1() + '\''; };
    const QDate date[] = {
        QDate(2024, 6, 3), QDate(5, 1, 9), QDate(999, 12, 31), QDate(9999, 12, 31), QDate(10000, 1, 1),
        QDate(-44, 3, 15), QDate()};
    for (const QDate& d : date) {
        SCOPED_TRACE(d.toString().toStdString());
        EXPECT_EQ(literale(d), quoted(d.toString(QStringLiteral("yyyy-MM-dd"))));
    }
    const QTime ore[] = {QTime(0, 0), QTime(9, 5, 7), QTime(23, 59, 59, 999), QTime(12, 0, 0, 7), QTime()};
    for (const QTime& t : ore) {
        SCOPED_TRACE(t.toString().toStdString());
        EXPECT_EQ(literale(t), quoted(t.toString(QStringLiteral("HH:mm:ss.zzz"))));
    }
    for (const QDate& d : date)
        for (const QTime& t : ore) {
            const QDateTime dt(d, t);
            SCOPED_TRACE(dt.toString().toStdString());
            EXPECT_EQ(literale(dt),
                      quoted(dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                          : QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        }
}
