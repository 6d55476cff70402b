/*
 * Pins down the number, text and path helpers, mostly with tables of inputs and exact results. The
 * helpers are called directly and share no state between tests; only the relative paths depend on
 * the process's current folder.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "Cp1252.h"
#include "SysUtils.h"

TEST(StrToIntDef, AcceptsWhatThePlatformAccepts)
{
    // Hexadecimal may fill all 32 bits and is then read as two's complement, so $FFFFFFFF gives
    // -1, while $100000000 needs a 33rd bit and is refused. Decimal stops at the int limits.
    // Leading blanks pass, trailing ones do not.
    const struct { const char* text; int expected; } cases[] = {
        {"0", 0}, {"3306", 3306}, {"+12", 12}, {"-12", -12}, {"  7", 7}, {"007", 7},
        {"$ff", 255}, {"$FF", 255}, {"-$10", -16}, {"0x1A", 26}, {"0X1a", 26}, {"$FFFFFFFF", -1},
        {"2147483647", 2147483647}, {"-2147483648", int(-2147483647 - 1)},
        // refused: the fallback
        {"", -99}, {" ", -99}, {"12 ", -99}, {"1.5", -99}, {"12abc", -99}, {"abc", -99}, {"$", -99},
        {"$1G", -99}, {"2147483648", -99}, {"-2147483649", -99}, {"$100000000", -99}, {"+-1", -99}, {"- 1", -99},
    };
    // No row parses to -99, so a refusal cannot be mistaken for a parsed value.
    for (const auto& c : cases)
        EXPECT_EQ(vcl::StrToIntDef(QString::fromUtf8(c.text), -99), c.expected) << '"' << c.text << '"';
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = vcl::from_cp1252(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE8], QChar(0x00E8));
    EXPECT_EQ(vcl::to_cp1252(text), all);
    // The second character is a surrogate pair, two QChars, yet must give a single "?".
    EXPECT_EQ(vcl::to_cp1252(QStringLiteral("\u4e2d\U0001F600")), QByteArray("??"));
}

TEST(SysUtils, TrimDropsBlanksAndControlsOnly)
{
    EXPECT_EQ(vcl::Trim(QStringLiteral(" \t\r\x01 a b \x1f ")), QStringLiteral("a b"));
    // A no-break space is not a blank here and stays.
    EXPECT_EQ(vcl::Trim(QStringLiteral("\u00a0x\u00a0")), QStringLiteral("\u00a0x\u00a0"));
}

TEST(SysUtils, ExpandFileName)
{
    const QString cur = QDir::currentPath();
    // A drive letter selects backslashes in the result, other paths get forward slashes. ".." at
    // the root is dropped, and a trailing separator survives.
    const struct { QString path; QString expected; } cases[] = {
        {"c:\\vx\\exe\\..\\MySQL80\\.\\bin", "c:\\vx\\MySQL80\\bin"},
        {"C:/vx//exe/", "C:\\vx\\exe\\"},
        {"c:\\..\\..\\x", "c:\\x"},
        {"c:", "c:\\"},
        {"/opt/a/../b", "/opt/b"},
        {"\\opt\\b\\", "/opt/b/"},
        {"data", cur + "/data"},
        {"..\\data\\", QDir::cleanPath(cur + "/..") + "/data/"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vcl::ExpandFileName(c.path), c.expected) << c.path.toStdString();
    EXPECT_EQ(vcl::ExcludeTrailingPathDelimiter(QStringLiteral("c:\\x\\")), QStringLiteral("c:\\x"));
    EXPECT_EQ(vcl::ExcludeTrailingPathDelimiter(QStringLiteral("/a/")), QStringLiteral("/a"));
    // The separator of a root is part of the path, so it is kept.
    EXPECT_EQ(vcl::ExcludeTrailingPathDelimiter(QStringLiteral("c:\\")), QStringLiteral("c:\\"));
    EXPECT_EQ(vcl::ExcludeTrailingPathDelimiter(QStringLiteral("/")), QStringLiteral("/"));
}
