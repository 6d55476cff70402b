/*
 * Checks which texts db::is_identifier lets through under its plain, qualified and order_by rules.
 * One table pairs each text with the answer expected from each rule, and a single loop asks all
 * three. Quotes, comment signs, semicolons, operators and characters outside ASCII are refused
 * under all of them.
 */
#include "SqlIdentifier.h"

#include <gtest/gtest.h>

using db::identifier;

namespace {

// The flags are separate answers, not one level: "arc.arc" passes qualified and order_by but not
// plain, while "a desc" passes order_by alone.
struct IdentifierCase {
    QString text;
    bool plain;
    bool qualified;
    bool order_by;
};

} // namespace

TEST(SqlIdentifier, AcceptsNamesAndRefusesWhatChangesTheStatement)
{
    // The near misses mark the edges of order_by: " a" passes with its leading space, but "a b"
    // fails because a second word must be a direction. A tab does not stand in for the space, so
    // "a\tdesc" fails where "a desc" passes.
    const IdentifierCase cases[] = {
        {"art_codice", true, true, true},
        {"Tabella_2", true, true, true},
        {"_9", true, true, true},
        {"arc.arc", false, true, true},
        {"a.b.c", false, false, false},
        {".a", false, false, false},
        {"a.", false, false, false},
        {"a desc", false, false, true},
        {"r.riga ASC, r.progressivo desc", false, false, true},
        {"progressivo;riga", false, false, false},
        {"a sideways", false, false, false},
        {"a,,b", false, false, false},
        {"a,", false, false, false},
        {"", false, false, false},
        {" ", false, false, false},
        {"a b", false, false, false},
        {" a", false, false, true},
        {"a\n", false, false, false},
        {"a\tdesc", false, false, false},
        {"a'b", false, false, false},
        {"a\"b", false, false, false},
        {"`a`", false, false, false},
        {"a`; drop table t; `", false, false, false},
        {"a;drop", false, false, false},
        {"a -- x", false, false, false},
        {"a#", false, false, false},
        {"a/**/b", false, false, false},
        {"a=1", false, false, false},
        {"a(1)", false, false, false},
        {"*", false, false, false},
        {QString::fromUtf8("\xd0\xb0rt"), false, false, false},      // Cyrillic a
        {QString::fromUtf8("art\xef\xbc\xbf"), false, false, false}, // full-width low line
        {QString::fromUtf8("caff\xc3\xa8"), false, false, false},
        {QString::fromUtf8("a\xe2\x80\x8b"), false, false, false}, // zero-width space
        {QString(QChar(0)), false, false, false},
    };
    for (const IdentifierCase& c : cases) {
        // Names the text in a failure message, since the expectations below show only the flags.
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(db::is_identifier(c.text, identifier::plain), c.plain);
        EXPECT_EQ(db::is_identifier(c.text, identifier::qualified), c.qualified);
        EXPECT_EQ(db::is_identifier(c.text, identifier::order_by), c.order_by);
    }
}
