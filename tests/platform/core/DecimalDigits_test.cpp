// The digits of a value against the C library's own correctly rounded text
// of it: the same digits whether the value is a double (written by its
// double) or a long double that no double holds.
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "DecimalDigits.h"

using namespace vcl;

namespace {

// "d1d2...dn e" from printf's "%.*Le", trailing zeros dropped.
std::string printf_digits(long double magnitude, int precision)
{
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.*Le", precision - 1, magnitude);
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits + " e" + std::to_string(std::atoi(p + 1) + 1);
}

std::string our_digits(long double magnitude, int precision)
{
    const DecimalDigits d = to_digits(magnitude, precision);
    return std::string(d.digits, std::size_t(d.count)) + " e" + std::to_string(d.exponent);
}

} // namespace

TEST(DecimalDigits, AreTheExactValuesCorrectlyRounded)
{
    QRandomGenerator random(20261218);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        // Any finite positive double, its bits drawn at random.
        double v = 0;
        const quint64 bits = random.generate64() & 0x7fffffffffffffffULL;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v) || v == 0)
            continue;
        ++checked;
        for (const long double m : {static_cast<long double>(v), std::nextafter(static_cast<long double>(v), 0.0L)})
            for (const int precision : {kReadDigits, 15})
                ASSERT_EQ(our_digits(m, precision), printf_digits(m, precision))
                    << "value " << double(m) << " precision " << precision;
    }
    EXPECT_GT(checked, 19000);
}

TEST(DecimalDigits, RoundHalfAwayFromZeroOnTheDigitText)
{
    struct Case {
        long double value;
        int keep;
        const char* expected;
    };
    // By hand on the 18 digits read: 0.125 is exact, 2.675 is stored as
    // 2.67499999999999982236431605997495353221893310546875.
    const Case cases[] = {{0.125L, 2, "13 e0"}, {2.675, 3, "267 e1"}, {9.995L, 3, "1 e2"}, {0.004L, 0, " e0"},
                          {999.5L, 3, "1 e4"},  {123.0L, -1, " e0"},  {1.5L, 5, "15 e1"},  {0.0001234L, 2, "12 e-3"}};
    for (const Case& c : cases) {
        DecimalDigits d = to_digits(c.value, kReadDigits);
        keep_digits(d, c.keep);
        EXPECT_EQ(std::string(d.digits, std::size_t(d.count)) + " e" + std::to_string(d.exponent), c.expected)
            << double(c.value) << " keep " << c.keep;
    }
}
