/*
 * Checks marker substitution in SQL text and the behaviour of queries on a live server. The
 * substitution tests work on plain strings and need no database. The fixture tests write rows
 * through the admin session and read them through a second connection, so a change becomes visible
 * to the query under test when it is run again by a refresh.
 */
#include "TQuery.h"

#include <gtest/gtest.h>
#include <memory>

#include "TestDatabase.h"

TEST(ReplaceParameter, WholeMarkersOnly)
{
    // A marker counts when no letter or underscore continues it: with USER, the text ":USERNAME,
    // :USER_ID, :USER)" changes just in its last item, since the bracket ends the name. Replaced
    // text is not scanned again, so a value that contains its own marker cannot loop.
    const struct {
        const char* name;
        const char* sql;
        const char* marker;
        const char* value;
        bool caseSensitive;
        const char* expected;
    } cases[] = {
        {"colon added", "WHERE USER = :USER", "USER", "x", false, "WHERE USER = x"},
        {"colon given", "WHERE USER = :USER", ":USER", "x", false, "WHERE USER = x"},
        {"every occurrence", ":USER, :USER", "USER", "x", false, "x, x"},
        {"case ignored", "WHERE USER = :user", "USER", "x", false, "WHERE USER = x"},
        {"case kept", "WHERE USER = :user", "USER", "x", true, "WHERE USER = :user"},
        {"longer marker left alone", ":USERNAME, :USER_ID, :USER)", "USER", "x", false, ":USERNAME, :USER_ID, x)"},
        {"marker at the end", "HAVING COUNT(*) :HAVING_CONDITION", "HAVING_CONDITION", "> 4", false,
         "HAVING COUNT(*) > 4"},
        {"value holding the marker is not replaced again", "a :USER b", "USER", ":USER", false, "a :USER b"},
        {"no marker", "SELECT 1", "USER", "x", false, "SELECT 1"},
    };
    for (const auto& c : cases) {
        // The string is edited in place, so each case starts from a new copy.
        QString sql = QString::fromUtf8(c.sql);
        replaceParameter(sql, QString::fromUtf8(c.marker), QString::fromUtf8(c.value), c.caseSensitive);
        EXPECT_EQ(sql, QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(ReplaceParameter, QuotedValueStaysOneLiteral)
{
    QString sql = QStringLiteral("WHERE USER = :USER");
    replaceParameterQuoted(sql, QStringLiteral("USER"), QStringLiteral("ro\"ot\\"));
    EXPECT_EQ(sql, QStringLiteral("WHERE USER = \"ro\"\"ot\\\\\""));
}

namespace {

class DbTQuery : public vx_test::DbTest {
protected:
    TMyConnection connection;

    void SetUp() override
    {
        vx_test::DbTest::SetUp();
        admin().exec(QStringLiteral("CREATE TABLE arc_test.righe (id INT PRIMARY KEY, testo VARCHAR(10))"));
        admin().exec(QStringLiteral("INSERT INTO arc_test.righe VALUES (1,'a'),(2,'b'),(3,'c'),(4,'d'),(5,'e')"));
        const vx_test::ServerAddress s = server();
        // No database is set on this connection, which is why the queries below name the table as
        // arc_test.righe.
        connection.set_Server(s.host);
        connection.set_Port(int(s.port));
        connection.set_Username(s.user);
        connection.set_Password(s.password);
        connection.set_LoginPrompt(false);
    }
    void TearDown() override
    {
        connection.Disconnect();
        vx_test::DbTest::TearDown();
    }
};

} // namespace

TEST_F(DbTQuery, NewQueryHoldsItsTextOnTheConnection)
{
    const std::unique_ptr<TQuery> q(
        newQuery(&connection, QStringLiteral("SELECT testo FROM arc_test.righe\nWHERE id = :id")));
    EXPECT_EQ(q->Connection(), &connection);
    // The single line feed passed in comes back as CR LF, and the last line gets an ending too.
    EXPECT_EQ(q->SQL().Text(), QStringLiteral("SELECT testo FROM arc_test.righe\r\nWHERE id = :id\r\n"));
    // A parent would also delete the query, so the unique_ptr must be the sole owner.
    EXPECT_EQ(q->parent(), nullptr);
    q->ParamByName(QStringLiteral("id"))->set_AsInteger(4);
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("testo"))->AsString(), QStringLiteral("d"));
}

TEST_F(DbTQuery, RefreshKeepsThePosition)
{
    const std::unique_ptr<TQuery> q(
        newQuery(&connection, QStringLiteral("SELECT id, testo FROM arc_test.righe ORDER BY id")));
    q->Open();
    q->set_RecNo(3);

    admin().exec(QStringLiteral("UPDATE arc_test.righe SET testo = 'C' WHERE id = 3"));
    q->refreshKeepingPosition();
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(q->FieldByName(QStringLiteral("testo"))->AsString(), QStringLiteral("C"));

    // The row is gone: no error, the query stays where the refresh put it.
    admin().exec(QStringLiteral("DELETE FROM arc_test.righe WHERE id >= 3"));
    q->refreshKeepingPosition();
    // Rows 1 and 2 remain, so the old position 3 no longer exists and the query ends on the last
    // row, id 2.
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("id"))->AsInteger(), 2);

    admin().exec(QStringLiteral("DELETE FROM arc_test.righe"));
    q->refreshKeepingPosition();
    EXPECT_TRUE(q->IsEmpty());
}
