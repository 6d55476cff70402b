/*
 * Checks how a string list joins and splits its text, and how often it reports a change to its
 * owner.
 */
#include "TStrings.h"

#include <gtest/gtest.h>

TEST(TStrings, TextJoinsWithCrLfAfterEachLineAndSplitsAnyBreak)
{
    TStrings s;
    int changes = 0;
    s.owner_changed = [&] { ++changes; };
    s.Add(QStringLiteral("select *"));
    s.Add(QStringLiteral("from t"));
    EXPECT_EQ(s.Text(), QStringLiteral("select *\r\nfrom t\r\n"));
    s.set_Text(QStringLiteral("a\r\nb\nc\rd"));
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s[3], QStringLiteral("d"));
    // Two calls of Add and one set_Text: replacing the whole text reports once, not once per line.
    EXPECT_EQ(changes, 3);
    s.BeginUpdate();
    s.Clear();
    s.Add(QStringLiteral("x"));
    s.EndUpdate();
    EXPECT_EQ(changes, 4);
    s.set_Text(s.Text() + QStringLiteral(" "));
    EXPECT_EQ(s.Count(), 2) << "a blank appended to the text is a last line of its own";
}
