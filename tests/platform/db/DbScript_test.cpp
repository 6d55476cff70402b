/*
 * Runs SQL scripts, metadata queries, a table and a stored procedure against a live MySQL database
 * through the fixture's connection. The checks mostly read the outcome back through admin(), whose
 * statements name the database in full, so they test what the server holds and not what a
 * component reports. The script tests depend on order: later statements use tables and routines
 * that earlier ones created.
 */
#include "DbConnectionFixture.h"
#include "EDatabaseError.h"
#include "TMyMetaData.h"
#include "TMyQuery.h"
#include "TMyScript.h"
#include "TMyStoredProc.h"
#include "TMyTable.h"

#include <gtest/gtest.h>

namespace {

using DbScript = DbConnectionTest;

} // namespace

TEST_F(DbScript, HashDelimiterRoutinesAndTheBeforeStatementEvent)
{
    TMyScript s;
    s.set_Connection(connection.get());
    s.set_Delimiter(QStringLiteral("#"));
    s.SQL().Add(QStringLiteral("create table t1 (a int, b varchar(10) default '#;')#"));
    // With # as the delimiter, the semicolons inside the body don't end the statement, so the
    // routine arrives whole and the script counts four statements.
    s.SQL().Add(QStringLiteral(
        "create procedure p1() begin insert into t1 (a) values (1); insert into t1 (a) values (2); end#"));
    s.SQL().Add(QStringLiteral("call p1()#"));
    s.SQL().Add(QStringLiteral("insert into t1 (a) values (99)#"));
    QStringList seen;
    // The text is recorded before it is changed, so seen holds the script's own statements without
    // their delimiter. The replacement hits only the first insert in the body of p1, which then
    // stores 10 and 2 when called.
    s.BeforeExecute = [&](TMyScript*, QString& sql, bool& omit) {
        seen << sql;
        omit = sql.contains(QStringLiteral("99"));
        sql.replace(QStringLiteral("values (1)"), QStringLiteral("values (10)"));
    };
    s.Execute();
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0], QStringLiteral("create table t1 (a int, b varchar(10) default '#;')"));
    EXPECT_EQ(admin().scalar(QStringLiteral("select group_concat(a order by a) from vx_db_prova.t1")),
              QStringLiteral("2,10"))
        << "the event's text reached the server; 99 was omitted";

    TMyScript d;
    d.set_Connection(connection.get());
    // DELIMITER is a client command that the server doesn't know, so the script has to act on it
    // itself. The last insert ends with a semicolon again, after the switch back.
    d.SQL().set_Text(QStringLiteral("DELIMITER $$\ncreate procedure p2() begin select 1; end$$\nDELIMITER ;\n"
                                    "insert into t1 (a) values (3);"));
    d.Execute();
    EXPECT_EQ(
        admin().scalar(QStringLiteral("select count(*) from information_schema.routines where routine_name = 'p2'")),
        QStringLiteral("1"));
}

TEST_F(DbScript, ErrorsStopUnlessTheHandlerSaysContinue)
{
    TMyScript s;
    s.set_Connection(connection.get());
    s.SQL().set_Text(
        QStringLiteral("create table t2 (a int); insert into nessuna values (1); insert into t2 values (5);"));
    try {
        s.Execute();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // 1146 is MySQL's code for a table that doesn't exist, here nessuna.
        EXPECT_EQ(e.ErrorCode(), 1146);
    }
    // The stopped run had already created t2. Dropping it lets the second run create it again, and
    // the 5 found at the end can only come from that run.
    admin().exec(QStringLiteral("drop table vx_db_prova.t2"));
    s.OnError = [](TMyScript*, const EDatabaseError&, const QString&, TErrorAction& a) { a = eaContinue; };
    s.Execute();
    EXPECT_EQ(admin().scalar(QStringLiteral("select a from vx_db_prova.t2")), QStringLiteral("5"));
}

TEST_F(DbScript, MetadataListsTablesAndIndexColumns)
{
    admin().exec(QStringLiteral("CREATE TABLE vx_db_prova.bbb (id INT PRIMARY KEY, codice VARCHAR(8), anno INT, "
                                "UNIQUE KEY BBB_CODICE (anno, codice), KEY BBB_ANNO (anno))"));
    admin().exec(QStringLiteral("CREATE TABLE vx_db_prova.aaa (id INT)"));
    admin().exec(QStringLiteral("CREATE VIEW vx_db_prova.vvv AS SELECT id FROM vx_db_prova.aaa"));
    EXPECT_EQ(db::base_tables(*connection, kDatabaseProva), QStringList({"aaa", "bbb"}));

    const std::vector<TIndexColumn> cols = db::index_columns(*connection, kDatabaseProva, QStringLiteral("bbb"));
    QStringList text;
    for (const TIndexColumn& c : cols)
        text << QStringLiteral("%1.%2.%3.%4").arg(c.index_name, c.column_name).arg(c.position).arg(c.unique);
    // Sorted by index name, then by position counted from 1. In BBB_CODICE anno comes first
    // because the key lists it first, although the table declares codice before it.
    EXPECT_EQ(text,
              QStringList({"BBB_ANNO.anno.1.0", "BBB_CODICE.anno.1.1", "BBB_CODICE.codice.2.1", "PRIMARY.id.1.1"}));

    TMyMetaData m;
    m.set_Connection(connection.get());
    m.set_MetaDataKind(QStringLiteral("Tables"));
    m.Open();
    EXPECT_EQ(m.RecordCount(), 3) << "without restrictions: the current database, views too";
    EXPECT_TRUE(m.Locate(QStringLiteral("TABLE_NAME"), QStringLiteral("vvv")));
    EXPECT_EQ(m.FieldByName(QStringLiteral("TABLE_TYPE"))->AsString(), QStringLiteral("VIEW"));
    // Pasted into the query text, this value would close the quote and match all rows; as a
    // parameter it is merely a name that no table has.
    m.Restrictions().Add(QStringLiteral("TABLE_NAME=x' or '1'='1"));
    m.Open();
    EXPECT_TRUE(m.IsEmpty()) << "restriction values are parameters";
}

TEST_F(DbScript, TableAndStoredProcedure)
{
    admin().exec(QStringLiteral("CREATE TABLE vx_db_prova.tab (id INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(10))"));
    admin().exec(QStringLiteral("CREATE PROCEDURE vx_db_prova.somma(IN a INT, INOUT b INT, OUT c VARCHAR(20)) "
                                "BEGIN SET b = a + b; SET c = CONCAT('tot ', b); END"));
    TMyTable t;
    t.set_Connection(connection.get());
    t.set_TableName(QStringLiteral("tab"));
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("nome"))->set_AsString(QStringLiteral("uno"));
    t.Post();
    // The generated key is readable right after Post, without reopening the table.
    EXPECT_EQ(t.FieldByName(QStringLiteral("id"))->AsInteger(), 1);
    EXPECT_THROW(t.set_TableName(QStringLiteral("tab; drop table x")), EDatabaseError);

    TMyStoredProc p;
    p.set_Connection(connection.get());
    p.set_StoredProcName(QStringLiteral("somma"));
    // The parameters are read by index and name only after this call; the index starts at 0, so
    // Params(1) is b.
    p.PrepareSQL();
    ASSERT_EQ(p.ParamCount(), 3);
    EXPECT_EQ(p.Params(1)->ParamType(), ptInputOutput);
    p.ParamByName(QStringLiteral("a"))->set_AsInteger(2);
    p.ParamByName(QStringLiteral("b"))->set_AsInteger(40);
    p.ExecProc();
    EXPECT_EQ(p.ParamByName(QStringLiteral("b"))->AsInteger(), 42);
    // The routine updates b before it builds c: 2 + 40 gives 42, then 'tot 42'.
    EXPECT_EQ(p.ParamByName(QStringLiteral("c"))->AsString(), QStringLiteral("tot 42"));
}
