/*
 * Checks the conversions between numbers and text in both directions, with "," for decimals and
 * "." for thousands. One parameterised body compares FormatFloat's text with each row of a mask
 * table, while plain tests walk local tables for the general text, the texts that can be read and
 * the ones refused. The last test joins both directions by reading back what FloatToStr wrote. No
 * test here sets the separators, so the expected commas and points rest on the default settings
 * being in force.
 */
#include "FormatFloat.h"
#include "RunTimeErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vcl;

namespace {

// The texts are UTF-8, as some masks hold "à", so they go through QString::fromUtf8 before use.
// The value is a long double, the type in which FormatFloat's 1e20L rows are written.
struct MaskCase {
    const char* mask;
    long double value;
    const char* expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// MaskCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << '"' << c.mask << "\" " << double(c.value); }

class FormatFloatMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatFloatMask, WritesItalianText)
{
    const MaskCase& c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
}

// The sign of the value picks the section, and a value that rounds to zero there counts as zero.
// Text around the placeholders is copied, so "-##%" turns 14.5 into "-15%": the half goes up, the
// minus is the mask's own and "%" does not multiply. In scientific masks the places before the
// point set the exponent: "00.0E+0" takes two digits of 1234.5, giving 12,3 and E+2.
INSTANTIATE_TEST_SUITE_P(
    Masks, FormatFloatMask,
    ::testing::Values(
        // The suite's display masks: thousands ".", decimals ",".
        MaskCase{",0.00;-,0.00;0.00", 1234567.891, "1.234.567,89"}, MaskCase{",0.00;-,0.00;0.00", -1234.5, "-1.234,50"},
        MaskCase{",0.00;-,0.00;0.00", 0, "0,00"},
        MaskCase{",0.00;-,0.00;0.00", -0.004, "0,00"}, // rounds to zero: zero section, no sign
        MaskCase{",0.00;-,0.00;#", 0, ""}, MaskCase{",0;-,0;#", 999, "999"}, MaskCase{",0;-,0;#", 1000, "1.000"},
        MaskCase{",0;-,0;0", -1000000, "-1.000.000"}, MaskCase{"#,##0.00", 0.5, "0,50"},
        MaskCase{"#,##0.00", 123456789.125, "123.456.789,13"}, MaskCase{"#,0000000", 1, "0.000.001"},
        // Placeholders: "0" forces, "#" only shows digits there are.
        MaskCase{"0.##", 1, "1"}, MaskCase{"0.##", 1.5, "1,5"}, MaskCase{"#.00", 0.5, ",50"}, MaskCase{"#", 0, ""},
        MaskCase{"000.00", 1.5, "001,50"}, MaskCase{"0#", 5, "05"}, MaskCase{"0.#0", 1.5, "1,50"},
        MaskCase{"#0.0#", 0, "0,0"}, MaskCase{"0", 12345, "12345"}, MaskCase{"x0", 123, "x123"},
        MaskCase{"0.0.0", 1.25, "1,25"}, // only the first "." counts
        // Half away from zero on the decimal text; 2.675 is stored below the half.
        MaskCase{"0", 2.5, "3"}, MaskCase{"0", -2.5, "-3"}, MaskCase{"0.00", 1.125, "1,13"},
        MaskCase{"0.00", 2.675, "2,67"}, MaskCase{"0.00", 0.1 + 0.2, "0,30"}, MaskCase{"0.00", 9.999, "10,00"},
        // Scientific notation.
        MaskCase{"0.00E+00", 1234.5, "1,23E+03"}, MaskCase{"0.00E+00", 0.00012345, "1,23E-04"},
        MaskCase{"0.0E-0", 1234.5, "1,2E3"}, MaskCase{"0.0e-00", 0.012, "1,2e-02"},
        MaskCase{"00.0E+0", 1234.5, "12,3E+2"}, MaskCase{"0.00E+00", 0, "0,00E+00"},
        MaskCase{"0.00E+00", -9.999, "-1,00E+01"}, MaskCase{"0E", 5, "5E"}, // "E" without a sign is plain text
        // Quoted literals, also holding mask characters and ";".
        MaskCase{"0.00 \"EUR\"", 12.5, "12,50 EUR"}, MaskCase{"'n. '0", 5, "n. 5"}, MaskCase{"\"#0.;\"0", 5, "#0.;5"},
        MaskCase{"'it''s' 0", 5, "its 5"},
        // Sections.
        MaskCase{"0;(0);\"zero\"", -5, "(5)"}, MaskCase{"0;(0);\"zero\"", 0, "zero"},
        MaskCase{"0;(0);\"zero\"", 5, "5"}, MaskCase{"0;(0)", 0, "0"},
        MaskCase{"0.0;;\"nil\"", -2, "-2,0"}, // empty negative section: positive one with "-"
        MaskCase{"0.0;;", 0, "0,0"},          // empty zero section: positive one
        MaskCase{"0;-0;z;ignored", 0, "z"},
        // The sales print's masks: the text around the digits stands as it is.
        MaskCase{"###,##0.00", 1234.5, "1.234,50"}, MaskCase{"###,##0.00", 9, "9,00"}, MaskCase{"-##%", 10, "-10%"},
        MaskCase{"-##%", 14.5, "-15%"}, MaskCase{"qtà=####.####", 2.5, "qtà=2,5"},
        MaskCase{"qtà=####.####", 5, "qtà=5"}, MaskCase{" ,0.000000", 0.5, " 0,500000"},
        MaskCase{" ,0.000", 1234, " 1.234,000"}, MaskCase{" ,0.0000", 15, " 15,0000"},
        MaskCase{" esenzione: ,0.00%", 10, " esenzione: 10,00%"},
        MaskCase{"esenzione: ,0.00%", 2.5, "esenzione: 2,50%"},
        // Fallbacks to the general text.
        MaskCase{"", 1.5, "1,5"}, MaskCase{";0", 1.5, "1,5"}, MaskCase{"0", 1e20L, "1E20"},
        MaskCase{"0", -1e20L, "-1E20"}));

// These values have no digits to place, so the mask's two decimals leave no trace in the text;
// only the sign of an infinity is kept.
TEST(FormatFloat, NotANumberAndInfinities)
{
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

struct TextCase {
    long double value;
    const char* expected;
};

TEST(FloatToStr, GeneralFormatWithFifteenDigits)
{
    // Fifteen significant digits are kept: 123456789012345 just fits and stays plain, while
    // 1234567890123456 has sixteen, so it is rounded and moves to the exponent form. On the small
    // side 0.00001 is still plain and 0.000001 is not. 0.1 + 0.2 is slightly above 0.3 as a
    // double, and the rounding hides that. Negative zero loses its sign.
    const TextCase cases[] = {
        {1.5, "1,5"},
        {-0.25, "-0,25"},
        {100, "100"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0,3"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {1.5e-7, "1,5E-7"},
        {1e20L, "1E20"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"},
        {2.0 / 3.0, "0,666666666666667"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected)) << double(c.value);
}

TEST(StrToFloat, ReadsItalianNumberTexts)
{
    // Blanks around the number, a leading sign, an exponent letter of either case and a missing
    // digit group on one side of the comma are all accepted.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,5", 1.5},  {" -2,25 ", -2.25}, {"+3", 3},     {",5", 0.5}, {"5,", 5},
        {"1E3", 1000}, {"1,5e-2", 0.015},  {"1e+2", 100}, {"0", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(StrToFloat, RefusesOtherTexts)
{
    // Thousands separators are refused as well, so "1.234,5" fails although FormatFloat writes
    // such texts; the output of a grouping mask cannot be passed straight back.
    for (const char* text : {"", " ", "1.5", "1.234,5", "abc", "1e", "1,2,3", "- 1", ",", "1 2", "0x10"}) {
        // None of the texts stands for 7, so finding it again afterwards shows that a failed read
        // leaves the caller's variable untouched.
        double v = 7;
        EXPECT_FALSE(TryStrToFloat(QString::fromUtf8(text), v)) << text;
        EXPECT_EQ(v, 7) << text;
        EXPECT_EQ(StrToFloatDef(QString::fromUtf8(text), -1), -1) << text;
    }
    try {
        StrToFloat("1.5");
        // Without this line the test would pass when nothing is thrown, since the check on the
        // message sits in the handler.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1.5' is not a valid floating point value");
    }
}

TEST(FloatText, RoundTripsThroughTheGeneralText)
{
    // Each value has at most fifteen significant digits, so the general text loses nothing; 1e-9
    // takes the path through the exponent form.
    for (double v : {1.5, -1234.0625, 0.001, 98765.4321, 1e-9})
        EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(v)), v) << v;
}

} // namespace
