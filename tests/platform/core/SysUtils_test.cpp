/*
 * Checks the reading of whole numbers with a fallback value, and the trimming of text, against
 * fixed examples.
 */
#include "SysUtils.h"

#include <gtest/gtest.h>

TEST(StrToIntDef, AcceptsWhatThePlatformAccepts)
{
    // No accepted text gives -99, so that result can only be the fallback. Hexadecimal fills all
    // 32 bits, making $FFFFFFFF -1, while a decimal stops at 2147483647. Blanks are allowed before
    // the number but not after it.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"0", 0},
        {"3306", 3306},
        {"+12", 12},
        {"-12", -12},
        {"  7", 7},
        {"007", 7},
        {"$ff", 255},
        {"$FF", 255},
        {"-$10", -16},
        {"0x1A", 26},
        {"0X1a", 26},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", int(-2147483647 - 1)},
        // refused: the fallback
        {"", -99},
        {" ", -99},
        {"12 ", -99},
        {"1.5", -99},
        {"12abc", -99},
        {"abc", -99},
        {"$", -99},
        {"$1G", -99},
        {"2147483648", -99},
        {"-2147483649", -99},
        {"$100000000", -99},
        {"+-1", -99},
        {"- 1", -99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vcl::StrToIntDef(QString::fromUtf8(c.text), -99), c.expected) << '"' << c.text << '"';
}

TEST(SysUtils, TrimDropsBlanksAndControlsOnly)
{
    // The blank after \x01 also ends the escape; an "a" right behind it would be read as another
    // hexadecimal digit.
    EXPECT_EQ(vcl::Trim(QStringLiteral(" \t\r\x01 a b \x1f ")), QStringLiteral("a b"));
    EXPECT_EQ(vcl::Trim(QStringLiteral("\u00a0x\u00a0")), QStringLiteral("\u00a0x\u00a0"));
}
