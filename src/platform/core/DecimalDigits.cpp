/*
 * Turns a magnitude into decimal digits, rounds them and writes the general text. to_digits makes
 * the one conversion from binary; keep_digits then works on the characters alone, so its rounding
 * sees the digits already read and not the binary value. Both finish by stripping trailing zeros,
 * so a value rounded away to nothing ends with no digits and passes is_zero().
 */
#include "DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vcl {

namespace {

constexpr int kGeneralDigits = 15;

// Dropping zeros leaves the exponent alone, since the point stands before the first digit: 1200 is
// "12" with exponent 4. Only zero has its exponent reset.
void strip_trailing_zeros(DecimalDigits& d)
{
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    if (d.count == 0)
        d.exponent = 0;
}

QString special_text(long double value)
{
    // Tested first: NaN compares false with everything and would come out as "-INF" below.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// The magnitude in scientific notation, correctly rounded to `precision`
// digits; by its double when it is one, which is written several times
// faster and, the binary value being the same, in the same digits.
const char* scientific_text(char* buf, std::size_t size, long double magnitude, int precision)
{
    const auto as_double = static_cast<double>(magnitude);
    if (static_cast<long double>(as_double) == magnitude)
        return std::to_chars(buf, buf + size, as_double, std::chars_format::scientific, precision - 1).ptr;
    return std::to_chars(buf, buf + size, magnitude, std::chars_format::scientific, precision - 1).ptr;
}

} // namespace

DecimalDigits to_digits(long double magnitude, int precision)
{
    DecimalDigits d;
    if (magnitude == 0)
        return d;
    char buf[80];
    const char* const end = scientific_text(buf, sizeof buf, magnitude, precision);
    const char* p = buf;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            d.digits[d.count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent); // from_chars takes no plus sign
    // Scientific text has one digit before the point, this form has none: 1.25e+02 becomes "125"
    // with exponent 3.
    d.exponent = exponent + 1;
    strip_trailing_zeros(d);
    return d;
}

void keep_digits(DecimalDigits& d, int count)
{
    if (count >= d.count)
        return;
    // The first digit lies at least one place below the last one kept, so no rounding can reach
    // it: 0.0006 at two decimals has exponent -3 and count -1. A count of 0 still rounds: 0.006
    // becomes 0.01.
    if (count < 0) {
        d = {};
        return;
    }
    const bool up = d.digits[count] >= '5';
    d.count = count;
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i < 0) {
            // All nines: one more whole digit, "1" and zeros.
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    strip_trailing_zeros(d);
}

QString general_text(long double value, QChar decimal)
{
    if (!std::isfinite(value))
        return special_text(value);
    const DecimalDigits d = to_digits(std::fabs(value), kGeneralDigits);
    if (d.is_zero())
        return QStringLiteral("0");
    QString out = value < 0 ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits, d.count);
    // 0.00001 has exponent -4 and is still fixed; 0.000001 has -5 and gives "1E-6".
    if (d.exponent > kGeneralDigits || d.exponent < -4) {
        const int exponent = d.exponent - 1;
        out += digits[0];
        if (digits.size() > 1)
            out += decimal + digits.mid(1);
        out += u'E';
        if (exponent < 0)
            out += u'-';
        return out + QString::number(std::abs(exponent));
    }
    if (d.exponent <= 0)
        return out + u'0' + decimal + QString(-d.exponent, u'0') + digits;
    out += digits.left(d.exponent);
    // Stripped zeros of the whole part come back here: "12" with exponent 4 gives "1200".
    if (digits.size() < d.exponent)
        return out + QString(d.exponent - digits.size(), u'0');
    if (digits.size() > d.exponent)
        out += decimal + digits.mid(d.exponent);
    return out;
}

} // namespace vcl
