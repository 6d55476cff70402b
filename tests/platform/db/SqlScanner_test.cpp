/*
 * Checks how SQL text is read for :parameters and &macros, how macros are replaced, and how a
 * script is cut into statements. Markers come back as records with a name and a position; most
 * tests compare only the names, in the order found. The shared rule is that signs inside quotes
 * and comments are plain text.
 */
#include "SqlScanner.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Keeps order and repeats, so a test can tell "a, b, a" from the distinct names.
QStringList names_of(const std::vector<SqlMarker>& markers)
{
    QStringList out;
    for (const SqlMarker& m : markers)
        out << m.name;
    return out;
}

struct MarkerCase {
    const char* sql;
    QStringList expected;
};

} // namespace

TEST(SqlScanner, ParametersOutsideQuotesAndComments)
{
    // A quote inside a string may be doubled or escaped with a backslash, and neither ends the
    // string. A double colon and := are not markers. Two dashes open a comment only when a space
    // follows, so 1--:no does yield a parameter.
    const MarkerCase cases[] = {
        {"select * from t where a = :a and b = :B_2", {"a", "B_2"}},
        {"select ':no', \":no\", `:no` from t where x = :yes", {"yes"}},
        {"select 'it''s :no' , 'a\\':no' from t where x=:yes", {"yes"}},
        {"select 1 -- :no\nfrom t where x = :yes # :no\n and y = :y2", {"yes", "y2"}},
        {"select /* :no \n :no */ :yes", {"yes"}},
        {"select a::int, @v := 1, :p from t", {"p"}},
        {"select time '10:30:00', :p", {"p"}},
        {"select :a, :b, :a", {"a", "b", "a"}},
        {"select 1--:no is an expression, not a comment", {"no"}},
    };
    for (const MarkerCase& c : cases)
        EXPECT_EQ(names_of(find_parameters(QString::fromUtf8(c.sql))), c.expected) << c.sql;
}

// The texts of each sign are remembered: a text bound again, the other
// sign on the same text and a text of the same length must each get their
// own markers.
TEST(SqlScanner, ATextLookedUpAgainGetsItsOwnMarkers)
{
    // Both texts have the same length and shape and differ only in names, so a lookup by length
    // alone would mix them up.
    const QString a = QStringLiteral("select :a, &m from t where x = :x");
    const QString b = QStringLiteral("select :b, &n from t where y = :y");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(names_of(find_parameters(a)), QStringList({"a", "x"}));
        EXPECT_EQ(names_of(find_macros(a)), QStringList({"m"}));
        EXPECT_EQ(names_of(find_parameters(b)), QStringList({"b", "y"}));
        EXPECT_EQ(names_of(find_macros(b)), QStringList({"n"}));
    }
    // The text is written out again instead of passing b, so equal content must be enough to get
    // the right markers.
    const std::vector<SqlMarker> again = find_parameters(QStringLiteral("select :b, &n from t where y = :y"));
    ASSERT_EQ(again.size(), 2u);
    // The position is that of the sign, not of the name after it: here 31, where ":y" begins.
    EXPECT_EQ(again[1].pos, b.indexOf(QStringLiteral(":y")));

    // Many texts in turn, more than are kept at once: each still its own.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 600; ++i) {
            const QString n = QString::number(i);
            const QString text = QStringLiteral("select :p") + n + QStringLiteral(", &m") + n;
            ASSERT_EQ(names_of(find_parameters(text)), QStringList({QStringLiteral("p") + n})) << i;
            ASSERT_EQ(names_of(find_macros(text)), QStringList({QStringLiteral("m") + n})) << i;
        }
}

TEST(SqlScanner, DistinctNamesIgnoreCaseAndKeepFirstOrder)
{
    // :B counts as a repeat of :b, and the spelling met first is the one kept.
    EXPECT_EQ(distinct_names(find_parameters(QStringLiteral("select :b, :a, :B, :a"))), QStringList({"b", "a"}));
}

TEST(SqlScanner, MacrosAndTheirReplacement)
{
    // A doubled && is an operator and '&no' is quoted, so only two macros remain.
    const QString sql = QStringLiteral("select * from &tabella where a && b and c = '&no' and d = &cond");
    const auto markers = find_macros(sql);
    EXPECT_EQ(names_of(markers), QStringList({"tabella", "cond"}));
    // The sign goes away with the name: &tabella becomes TABELLA, with no & left in front.
    const QString out = replace_markers(sql, markers, [](const SqlMarker& m) { return m.name.toUpper(); });
    EXPECT_EQ(out, QStringLiteral("select * from TABELLA where a && b and c = '&no' and d = COND"));
}

struct ScriptCase {
    const char* text;
    const char* delimiter;
    QStringList expected;
};

TEST(SqlScanner, ScriptSplitting)
{
    // Delimiters are dropped from the results and do not count inside quotes or comments. With "#"
    // as delimiter it splits instead of opening a comment. A DELIMITER line changes the delimiter
    // for what follows and is not itself a statement. A piece holding only a comment gives
    // nothing, while a comment within a statement stays in it.
    const ScriptCase cases[] = {
        {"create table a (x int);\ninsert into a values (1);",
         ";",
         {"create table a (x int)", "insert into a values (1)"}},
        {"insert into a values (';');select 1", ";", {"insert into a values (';')", "select 1"}},
        {"select 1; -- trailing comment\n", ";", {"select 1"}},
        {"select 1 /* ; */ + 1;", ";", {"select 1 /* ; */ + 1"}},
        {"create procedure p() begin select 1; select 2; end#",
         "#",
         {"create procedure p() begin select 1; select 2; end"}},
        {"select '#'#select 2#", "#", {"select '#'", "select 2"}},
        {"DELIMITER $$\ncreate procedure p() begin select 1; end$$\nDELIMITER ;\nselect 3;",
         ";",
         {"create procedure p() begin select 1; end", "select 3"}},
        {"  \n-- only a comment\n", ";", {}},
        {"select 1 # comment ; not a split\n;select 2", ";", {"select 1 # comment ; not a split", "select 2"}},
    };
    for (const ScriptCase& c : cases)
        EXPECT_EQ(split_script(QString::fromUtf8(c.text), QString::fromUtf8(c.delimiter)), c.expected) << c.text;
}
