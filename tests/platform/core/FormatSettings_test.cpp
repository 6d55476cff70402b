/*
 * Checks that writing and reading numbers follow the separators in force, and that
 * ScopedFormatSettings replaces them only for its own lifetime. The tests start from the Italian
 * defaults, install other settings through a guard, compare the texts and then look at what is in
 * force once the guard is gone, also after an exception and with guards nested. The settings
 * outlive a single call, so a test that left them changed would upset the ones that run after it.
 */
#include "FormatFloat.h"
#include "FormatSettings.h"
#include "RunTimeErrors.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vcl;

namespace {

// The fields go in the order decimal separator, thousands separator, currency text.
const FormatSettings kPointDecimals{u'.', u',', QStringLiteral("$")};

// A row expects two texts of one mask and value. In a mask "." and "," mark the decimal point and
// the grouping whatever the settings are; only the written characters change.
struct SettingCase {
    const char* mask;
    long double value;
    const char* italian;
    const char* point_decimals;
};

class FormatFloatSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(FormatFloatSettings, WritesTheSeparatorsInForce)
{
    const SettingCase& c = GetParam();
    const QString mask = QString::fromUtf8(c.mask);
    EXPECT_EQ(FormatFloat(mask, c.value), QString::fromUtf8(c.italian));
    {
        // The guard needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, and the next line would already see the Italian separators again.
        const ScopedFormatSettings guard(kPointDecimals);
        EXPECT_EQ(FormatFloat(mask, c.value), QString::fromUtf8(c.point_decimals));
    }
    // The same call as before the block, so it shows both that the settings are back and that
    // nothing of the middle call lingers.
    EXPECT_EQ(FormatFloat(mask, c.value), QString::fromUtf8(c.italian));
}

// With a single section a negative value gets its sign ahead of the mask's leading text: -3 gives
// "--3%", one minus from the value and one from the mask, and "-qtà=3".
INSTANTIATE_TEST_SUITE_P(Masks, FormatFloatSettings,
                         ::testing::Values(SettingCase{"###,##0.00", 1234.5, "1.234,50", "1,234.50"},
                                           SettingCase{"###,##0.00", -3, "-3,00", "-3.00"},
                                           SettingCase{"-##%", 1234.5, "-1235%", "-1235%"},
                                           SettingCase{"-##%", -3, "--3%", "--3%"},
                                           SettingCase{"qtà=####.####", 1234.5, "qtà=1234,5", "qtà=1234.5"},
                                           SettingCase{"qtà=####.####", -3, "-qtà=3", "-qtà=3"},
                                           SettingCase{",0.00;-,0.00;0.00", 1234.5, "1.234,50", "1,234.50"},
                                           SettingCase{",0.00;-,0.00;0.00", -3, "-3,00", "-3.00"},
                                           SettingCase{",0.00;-,0.00;0.00", 0, "0,00", "0.00"},
                                           SettingCase{"000000000", 1234.5, "000001235", "000001235"},
                                           SettingCase{"000000000", -3, "-000000003", "-000000003"},
                                           SettingCase{"", 1.5, "1,5", "1.5"},
                                           SettingCase{"0.00E+00", 1234.5, "1,23E+03", "1.23E+03"}));

TEST(FormatSettings, ItalianByDefault)
{
    EXPECT_EQ(format_settings(), FormatSettings{});
    EXPECT_EQ(DecimalSeparator(), u',');
    EXPECT_EQ(ThousandSeparator(), u'.');
    EXPECT_EQ(CurrencyString(), QStringLiteral("€"));
}

TEST(FormatSettings, StrToFloatReadsTheDecimalSeparatorInForce)
{
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1234,5")), 1234.5);
    EXPECT_THROW(StrToFloat(QStringLiteral("1234.5")), EConvertError);
    const ScopedFormatSettings guard(kPointDecimals);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1234.5")), 1234.5);
    // Writing and reading happen under the same guard, so the text in between is "-0.25"; text
    // written under other separators would not have to read back.
    EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(-0.25)), -0.25);
    for (const char* refused : {"1234,5", "1,234.5"})
        EXPECT_THROW(StrToFloat(QString::fromUtf8(refused)), EConvertError) << refused;
    EXPECT_EQ(CurrencyString(), QStringLiteral("$"));
}

TEST(FormatSettings, TheGuardPutsThePreviousValuesBackOnAnException)
{
    try {
        // The guard lives inside the try block, so unwinding destroys it before the handler runs
        // and the checks below see the restored values.
        const ScopedFormatSettings guard(kPointDecimals);
        EXPECT_EQ(FormatFloat(QStringLiteral(",0.00"), 1234.5), QStringLiteral("1,234.50"));
        throw std::runtime_error("stampa interrotta");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(format_settings(), FormatSettings{});
    EXPECT_EQ(FormatFloat(QStringLiteral(",0.00"), 1234.5), QStringLiteral("1.234,50"));
}

TEST(FormatSettings, NestedGuardsRestoreInTurn)
{
    const ScopedFormatSettings outer(kPointDecimals);
    {
        // The inner guard must save what is in force when it is built, here the outer guard's
        // values and not the defaults; the check after this block depends on it.
        const ScopedFormatSettings inner(FormatSettings{u',', u'\'', QStringLiteral("CHF")});
        EXPECT_EQ(FormatFloat(QStringLiteral(",0.00"), 1234567.5), QStringLiteral("1'234'567,50"));
    }
    EXPECT_EQ(format_settings(), kPointDecimals);
}

TEST(FormatSettings, RefusesSeparatorsThatCannotBeReadBackAndKeepsTheOnesInForce)
{
    // In turn: one character for both roles, a digit, a sign, the exponent letter, a blank and a
    // null character. Each would clash with another part of a number's text or be no character at
    // all.
    const FormatSettings refused[] = {
        {u'.', u'.', QString()}, {u'0', u'.', QString()}, {u',', u'-', QString()},
        {u'e', u'.', QString()}, {u',', u' ', QString()}, {QChar(), u'.', QString()},
    };
    for (const FormatSettings& s : refused) {
        EXPECT_THROW(set_format_settings(s), Exception);
        // The braces matter: with parentheses this statement would declare a new variable named s.
        // As the constructor throws, no destructor runs to put anything back, so the settings must
        // not have been touched before the refusal.
        EXPECT_THROW(ScopedFormatSettings{s}, Exception);
        EXPECT_EQ(format_settings(), FormatSettings{});
    }
}

} // namespace
