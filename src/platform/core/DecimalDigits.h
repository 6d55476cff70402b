#pragma once
// The decimal digits of a magnitude, for the number texts of FormatFloat and
// FloatToStr: the digits as the class library reads them, their rounding and
// the general text made of them.
#include <QChar>
#include <QString>

namespace vcl {

// Significant digits taken from the binary value before any mask rounding:
// the class library reads 18 and then rounds that digit text, so a value
// stored as 2.67499999... stays below the half while an exact 0.125 rounds up.
inline constexpr int kReadDigits = 18;

// A magnitude as 0.d1d2d3... x 10^exponent; no digits stands for zero.
struct DecimalDigits {
    char digits[kReadDigits + 2] = {}; // no leading or trailing zeros
    int count = 0;
    int exponent = 0;

    bool is_zero() const { return count == 0; }
    // The digit at position `i` of 0.d1d2..., "0" outside them.
    char at(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

// The first `precision` (at most kReadDigits) significant digits of a finite
// magnitude, rounded to nearest.
DecimalDigits to_digits(long double magnitude, int precision);

// Keeps the first `count` digits, rounding the digit text half away from zero.
void keep_digits(DecimalDigits& d, int count);

// FloatToStr's text: 15 significant digits, fixed or scientific.
QString general_text(long double value, QChar decimal);

} // namespace vcl
