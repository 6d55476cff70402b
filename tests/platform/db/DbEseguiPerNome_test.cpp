// The connection's one-off statement with its values named: each value goes
// to the parameter of its name, and a name the text lacks or a parameter
// left without a value stops the statement before it reaches the server.
#include "DbConnectionFixture.h"
#include "EDatabaseError.h"
#include "TMyQuery.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The create below has no "if not exists", so the fixture relies on the base SetUp to hand over a
// schema without a table t.
class DbEseguiPerNome : public DbConnectionTest {
protected:
    void SetUp() override
    {
        // The base runs first because the next statement already uses connection.
        DbConnectionTest::SetUp();
        connection->ExecSQL(QStringLiteral("create table t (a int, b varchar(20), c int)"));
    }
    // The rows as "a|b|c", in order, Null as "-".
    QString righe()
    {
        // An empty t makes group_concat return NULL, which testo reads as empty text; a refused
        // insert therefore shows as QString() in the cases below.
        TMyQuery q;
        q.set_Connection(connection.get());
        // concat_ws skips NULL arguments, so without the coalesce a row (1, NULL, 3) would read
        // "1|3" and hide which column was Null.
        q.SQL().set_Text(QStringLiteral("select group_concat(concat_ws('|', coalesce(a, '-'), coalesce(b, '-'), "
                                        "coalesce(c, '-')) order by a, b separator ';') r from t"));
        q.Open();
        return q.testo("r");
    }
    // The session variable @v as text.
    QString variabile()
    {
        // @v belongs to the server session, so this query must use the connection that set it.
        TMyQuery q;
        q.set_Connection(connection.get());
        q.SQL().set_Text(QStringLiteral("select @v v"));
        q.Open();
        return q.testo("v");
    }
};

TEST_F(DbEseguiPerNome, EachValueGoesToItsNameAndAWrongNameStopsTheStatement)
{
    const QString inserimento = QStringLiteral("insert into t (a, b, c) values (:a, :b, :c)");
    const struct {
        const char* nome;
        std::function<void(TMyConnection&)> esegui;
        QString righe;      // after the statement
        // Also picks the path in the loop: nullptr runs the statement bare, so an unexpected
        // exception fails the test, while a text requires an EDatabaseError that contains it.
        const char* errore; // a part of the message; nullptr: none
    } casi[] = {
        {"in the text's order",
         [&](TMyConnection& c) {
             c.ExecSQL(inserimento, {{"a", 1}, {"b", QStringLiteral("x")}, {"c", 3}});
         },
         QStringLiteral("1|x|3"), nullptr},
        {"in any order",
         [&](TMyConnection& c) {
             c.ExecSQL(inserimento, {{"c", 3}, {"a", 1}, {"b", QStringLiteral("x")}});
         },
         QStringLiteral("1|x|3"), nullptr},
        {"a name used twice in the text",
         [](TMyConnection& c) {
             // The 7 given once for a fills both the first and the third column, although b comes
             // first in the list.
             c.ExecSQL(QStringLiteral("insert into t (a, b, c) values (:a, :b, :a)"),
                       {{"b", QStringLiteral("y")}, {"a", 7}});
         },
         QStringLiteral("7|y|7"), nullptr},
        {"a Null value",
         [&](TMyConnection& c) {
             c.ExecSQL(inserimento, {{"a", 1}, {"b", QVariant()}, {"c", 3}});
         },
         QStringLiteral("1|-|3"), nullptr},
        {"a parameter without a value",
         [&](TMyConnection& c) {
             // The missing b is not sent as Null: a Null has to be given, as in the case before.
             c.ExecSQL(inserimento, {{"a", 1}, {"c", 3}});
         },
         QString(), "'b'"},
        {"a name the text lacks",
         [&](TMyConnection& c) {
             c.ExecSQL(inserimento, {{"a", 1}, {"b", QStringLiteral("x")}, {"c", 3}, {"d", 4}});
         },
         QString(), "'d'"},
        {"a name inside a quoted text is none",
         [](TMyConnection& c) {
             // Inside the quotes :b is plain text, so the only parameter is a, and the b in the
             // list counts as a name the text lacks.
             c.ExecSQL(QStringLiteral("insert into t (a, b) values (:a, ':b')"), {{"b", 2}});
         },
         QString(), "'b'"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from an empty table, or the rows of the case before would show up in
        // righe.
        connection->ExecSQL(QStringLiteral("delete from t"));
        if (caso.errore) {
            try {
                caso.esegui(*connection);
                ADD_FAILURE() << "no error";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().contains(QLatin1String(caso.errore))) << e.Message().toStdString();
            }
        } else {
            caso.esegui(*connection);
        }
        // Also checked after an error: the empty result shows that the refused insert left no row.
        EXPECT_EQ(righe(), caso.righe);
    }
}

TEST_F(DbEseguiPerNome, NamedAndPositionalValuesPickTheirOwnForm)
{
    // :b stands before :a, so the two forms give different results: by name b=2 and a=1 make
    // "2|1", by position the first value goes to b and makes "1|2".
    const QString testo = QStringLiteral("set @v = concat_ws('|', :b, :a)");
    connection->ExecSQL(testo, {{"a", 1}, {"b", 2}});
    EXPECT_EQ(variabile(), QStringLiteral("2|1")) << "by name";
    connection->ExecSQL(testo, {1, 2});
    EXPECT_EQ(variabile(), QStringLiteral("1|2")) << "by first appearance";
    // With a single value the two calls differ only in their braces, so this pair checks that a
    // lone text is taken as a value and a lone pair as a name with its value.
    connection->ExecSQL(QStringLiteral("set @v = :a"), {QStringLiteral("solo")});
    EXPECT_EQ(variabile(), QStringLiteral("solo")) << "one value by position";
    connection->ExecSQL(QStringLiteral("set @v = :a"), {{"a", QStringLiteral("nome")}});
    EXPECT_EQ(variabile(), QStringLiteral("nome")) << "one value by name";
}

} // namespace
