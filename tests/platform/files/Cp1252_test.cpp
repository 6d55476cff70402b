/*
 * Checks that the Windows-1252 conversion pair gives back each of the 256 byte values and turns a
 * character outside the page into "?".
 */
#include <gtest/gtest.h>

#include "Cp1252.h"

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
    EXPECT_EQ(vcl::to_cp1252(QStringLiteral("\u4e2d\U0001F600")), QByteArray("??"));
}
