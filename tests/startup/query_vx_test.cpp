/*
 * Checks on a test server that queries and scripts written for the shared databases reach a
 * customer's own when the connection has a suffix: with "c01", arc.utn becomes arc_c01.utn. The
 * fixture fills the two sets with different codes, so the value read back tells which database
 * answered. A query is rewritten when it is opened, and the result can be read back in its SQL
 * text or macro value. The last test opens no connection and checks the settings made at
 * construction.
 */
#include "query_vx.h"

#include <gtest/gtest.h>

#include "TestDatabase.h"

namespace {

// Shared databases of the installation and of the cloud customer "c01",
// each with a user row that tells them apart.
class DbQueryVx : public vx_test::DbTest {
protected:
    TMyConnection_vx connessione;

    void SetUp() override
    {
        vx_test::DbTest::SetUp();
        // Dropped before being created, since a run that was cut short may have left them behind.
        for (const char* db : {"arc_c01", "arc_ordinamento_c01"})
            admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1").arg(QLatin1String(db)));
        // LIKE copies the columns and indexes but no rows, so the customer's table holds only what
        // is inserted below.
        admin().exec(QStringLiteral("CREATE TABLE arc_c01.utn LIKE arc.utn"));
        admin().exec(QStringLiteral("INSERT INTO arc.utn (codice) VALUES ('ARC')"));
        admin().exec(QStringLiteral("INSERT INTO arc_c01.utn (codice) VALUES ('C01')"));
        for (const char* db : {"arc_ordinamento", "arc_ordinamento_c01"})
            admin().exec(QStringLiteral("CREATE TABLE %1.sor1 (codice VARCHAR(8)); INSERT INTO %1.sor1 VALUES ('%2')")
                             .arg(QLatin1String(db), QLatin1String(db).endsWith(QLatin1String("c01")) ? "C01" : "ARC"));
        vx_test::point_at_test_server(connessione, QStringLiteral("arc_c01"));
        // The default database chosen above is not enough to redirect the tests' queries, which
        // name arc explicitly; the suffix does that.
        connessione.set_suffisso(QStringLiteral("c01"));
        connessione.Connect();
    }
    void TearDown() override
    {
        // The customer databases go after the connection that uses them is closed, and before the
        // base class TearDown, while admin() is still usable.
        connessione.Disconnect();
        admin().exec(QStringLiteral("DROP DATABASE IF EXISTS arc_c01; DROP DATABASE IF EXISTS arc_ordinamento_c01"));
        vx_test::DbTest::TearDown();
    }

    // Closes first so that Open really runs again and the rewriting takes place; returns the code
    // of the first row.
    QString primo_codice(TMyQuery_vx& q)
    {
        q.Close();
        q.Open();
        return q.FieldByName(QStringLiteral("codice"))->AsString();
    }
};

} // namespace

TEST_F(DbQueryVx, IlSuffissoMandaLaQueryAlDatabaseDelCliente)
{
    TMyQuery_vx q;
    q.set_Connection(&connessione);
    q.SQL().Add(QStringLiteral("select u.codice from arc.utn u"));
    q.SQL().Add(QStringLiteral("inner join arc_ordinamento.sor1 s on s.codice = u.codice"));
    // Both tables must be redirected: if only one were, 'C01' would be joined with 'ARC' and no
    // row would come back.
    EXPECT_EQ(primo_codice(q), QStringLiteral("C01"));
    EXPECT_EQ(q.suf, QStringLiteral("c01"));

    connessione.set_suffisso(QString());
    TMyQuery_vx senza;
    senza.set_Connection(&connessione);
    senza.SQL().set_Text(QStringLiteral("select codice from arc.utn"));
    EXPECT_EQ(primo_codice(senza), QStringLiteral("ARC"));
    // Without a suffix the names stay as written; the line break comes from the list that holds
    // the SQL text.
    EXPECT_EQ(senza.SQL().Text(), QStringLiteral("select codice from arc.utn\r\n"));
}

TEST_F(DbQueryVx, UnaSolaRiscritturaFincheIlTestoNonCambia)
{
    TMyQuery_vx q;
    q.set_Connection(&connessione);
    q.SQL().set_Text(QStringLiteral("select codice from arc.utn where codice = :codice"));
    q.ParamByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C01"));
    EXPECT_EQ(primo_codice(q), QStringLiteral("C01"));
    const QString dopo = q.SQL().Text();
    // The rewriting changes the database name and adds a line with a single blank. The parameter
    // set before the opening keeps its value, or the row would not be found.
    EXPECT_EQ(dopo, QStringLiteral("select codice from arc_c01.utn where codice = :codice\r\n \r\n"));
    // sql_old holds the text as rewritten. On the next open the two are equal and the text stays
    // as it is, without a second added line.
    EXPECT_EQ(q.sql_old, dopo);
    EXPECT_EQ(primo_codice(q), QStringLiteral("C01"));
    EXPECT_EQ(q.SQL().Text(), dopo);

    // A changed text is rewritten again at the next open.
    q.SQL().set_Text(QStringLiteral("select codice from\tarc.utn"));
    // The tab before arc.utn shows that the name is also recognised after white space other than a
    // blank.
    EXPECT_EQ(primo_codice(q), QStringLiteral("C01"));
}

TEST_F(DbQueryVx, MacroRiscrittaAdOgniApertura)
{
    TMyQuery_vx q;
    q.set_Connection(&connessione);
    q.SQL().set_Text(QStringLiteral("select codice from &tabella"));
    q.MacroByName(QStringLiteral("tabella"))->set_Value(QStringLiteral("arc.utn"));
    EXPECT_EQ(primo_codice(q), QStringLiteral("C01"));
    // The name is rewritten in the macro's own value, since the SQL text contains only &tabella.
    EXPECT_EQ(q.MacroByName(QStringLiteral("tabella"))->Value(), QStringLiteral("arc_c01.utn"));

    // Only the macro changes: it must still reach the customer's database.
    q.MacroByName(QStringLiteral("tabella"))->set_Value(QStringLiteral("arc_ordinamento.sor1"));
    EXPECT_EQ(primo_codice(q), QStringLiteral("C01"));
    EXPECT_EQ(q.MacroByName(QStringLiteral("tabella"))->Value(), QStringLiteral("arc_ordinamento_c01.sor1"));
}

// Both statements of the script must be redirected: the update finds its row only in the database
// where the insert put it.
TEST_F(DbQueryVx, ScriptConDelimitatoreCancelletto)
{
    TMyScript_vx s;
    s.set_Connection(&connessione);
    s.set_Delimiter(QStringLiteral("#"));
    s.SQL().set_Text(QStringLiteral("insert into arc.utn (codice) values ('S1')#\r\n"
                                    "update arc.utn set descrizione = 'x' where codice = 'S1'#"));
    s.Execute();
    EXPECT_EQ(admin().scalar(QStringLiteral("SELECT descrizione FROM arc_c01.utn WHERE codice = 'S1'")),
              QStringLiteral("x"));
    // The shared table must not have received the row as well.
    EXPECT_EQ(admin().scalar(QStringLiteral("SELECT COUNT(*) FROM arc.utn WHERE codice = 'S1'")), QStringLiteral("0"));
    EXPECT_EQ(s.suf, QStringLiteral("c01"));

    connessione.set_suffisso(QString());
    TMyScript_vx senza;
    senza.set_Connection(&connessione);
    senza.set_Delimiter(QStringLiteral("#"));
    senza.SQL().set_Text(QStringLiteral("insert into arc.utn (codice) values ('S2')#"));
    senza.Execute();
    EXPECT_EQ(admin().scalar(QStringLiteral("SELECT COUNT(*) FROM arc.utn WHERE codice = 'S2'")), QStringLiteral("1"));
}

// The literal form reads its text as UTF-8: an accent would otherwise reach
// the server as two Latin-1 characters.
TEST_F(DbQueryVx, LaQueryDaLetteraliLeggeIlTestoInUtf8)
{
    // Parent of both queries, which Qt deletes together with it at the end of the test.
    QObject padre;
    TMyQuery_vx* q = vcl::query(&padre, "perche", &connessione, "select 'perché' codice");
    EXPECT_EQ(q->objectName(), QStringLiteral("perche"));
    EXPECT_EQ(q->parent(), &padre);
    EXPECT_EQ(primo_codice(*q), QStringLiteral("perché"));

    // With no text given, the query still gets its name, parent and connection, ready for SQL to
    // be added later.
    TMyQuery_vx* vuota = vcl::query(&padre, "vuota", &connessione);
    EXPECT_TRUE(vuota->SQL().Text().isEmpty());
    EXPECT_EQ(vuota->Connection(), &connessione);
}

TEST(QueryVx, ImpostazioniDiCostruzione)
{
    TMyConnection_vx c;
    EXPECT_FALSE(c.LoginPrompt());
    EXPECT_TRUE(c.Options().UseUnicode);
    // Blob and medium blob columns are treated as wide text, while a long blob stays binary.
    EXPECT_EQ(c.DataTypeMap().map(myBlob, ftBlob), ftWideMemo);
    EXPECT_EQ(c.DataTypeMap().map(myMediumBlob, ftBlob), ftWideMemo);
    EXPECT_EQ(c.DataTypeMap().map(myLongBlob, ftBlob), ftBlob);
    TMyQuery_vx q;
    EXPECT_TRUE(q.Options().TrimVarChar);
    EXPECT_TRUE(q.Options().DefaultValues);
    // No connection: nothing changes.
    q.SQL().set_Text(QStringLiteral("select * from arc.utn"));
    // Called directly, as there is no connection to open the query on and so no suffix to apply.
    q.riscrivi();
    EXPECT_EQ(q.SQL().Text(), QStringLiteral("select * from arc.utn\r\n"));
}
