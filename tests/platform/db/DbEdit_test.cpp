/*
 * Runs TMyQuery edits and TMyConnection transactions against a live test server and checks the
 * outcome from two sides: the values the query's record holds after a post, and what another
 * session finds in the tables. Each test starts from the same two small tables, three clients and
 * two zones, so expected ids and counts follow from those rows. Several tests also record the
 * texts the connection sends, since one trip may carry several statements and the number of trips
 * is part of what they pin down. The last tests add a competing session on another thread, a
 * master-detail pair and a refresh after outside changes.
 */
#include "DbConnectionFixture.h"
#include "EDatabaseError.h"
#include "TDataSource.h"
#include "TMyQuery.h"
#include "Variants.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <functional>
#include <future>
#include <thread>

namespace {

// The query is a member of the fixture while the base TearDown resets the connection, so q is
// still alive when its connection goes. The same order keeps the hook of registra_inviate valid:
// the connection that holds it is gone before `inviate` is.
class DbEdit : public DbConnectionTest {
protected:
    void SetUp() override
    {
        // The base comes first: it creates the database the tables below go into and the
        // connection that q is given at the end.
        DbConnectionTest::SetUp();
        // Columns other than id have a server default, so an insert naming just codice succeeds,
        // and a value the test did not write must have come from the server. DECIMAL(18,6) makes
        // storage visible too: 1.23456789 is stored as 1.234568.
        admin().exec(QStringLiteral(
            "CREATE TABLE vx_db_prova.cli (id INT AUTO_INCREMENT PRIMARY KEY, codice VARCHAR(8) NOT NULL DEFAULT '', "
            "ragione VARCHAR(40) DEFAULT 'nuovo cliente', fido DECIMAL(18,6) DEFAULT 100, "
            "creato DATETIME DEFAULT CURRENT_TIMESTAMP, zona VARCHAR(4) DEFAULT 'NORD')"));
        // This key is text with no auto-increment, so a new row must bring its own codice. It
        // shares that column name with cli, which is what the join tests rely on.
        admin().exec(
            QStringLiteral("CREATE TABLE vx_db_prova.zon (codice VARCHAR(4) PRIMARY KEY, descrizione VARCHAR(40))"));
        admin().exec(
            QStringLiteral("INSERT INTO vx_db_prova.zon VALUES ('NORD', 'Nord Italia'), ('SUD', 'Sud Italia')"));
        // The ids come out as 1, 2 and 3, so the first row a test inserts takes 4. NORD has one
        // client and SUD two, which lets a row count tell the zones apart.
        admin().exec(QStringLiteral("INSERT INTO vx_db_prova.cli (codice, ragione, zona) VALUES "
                                    "('C1', 'Rossi', 'NORD'), ('C2', 'Bianchi', 'SUD'), ('C3', 'Verdi', 'SUD')"));
        q.set_Connection(connection.get());
    }
    // Reads through the admin session, not the connection under test, so it sees committed data: a
    // write inside an open transaction does not show here. Table names carry the database name for
    // that session.
    QString scalar(const QString& sql) { return admin().scalar(sql); }
    // The texts the connection sends from now on go into `inviate`.
    void registra_inviate()
    {
        // The hook sees selects as well as writes, so tests clear `inviate` just before the step
        // whose trips they count.
        connection->BeforeStatement = [this](TMyConnection*, const QByteArray& testo) { inviate << testo; };
    }
    TMyQuery q;
    // One entry per text sent. A text can hold several statements, so the size counts trips to the
    // server, not statements.
    QList<QByteArray> inviate;
};

} // namespace

// Only codice is assigned. The id, ragione, fido and creato checked after the post can therefore
// have reached the record just by being read back from the stored row.
TEST_F(DbEdit, InsertReadsBackIdAndServerDefaults)
{
    q.SQL().set_Text(QStringLiteral("select * from cli order by id"));
    q.Open();
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C4"));
    q.Post();
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ragione"))->AsString(), QStringLiteral("nuovo cliente"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("fido"))->AsFloat(), 100);
    EXPECT_FALSE(q.FieldByName(QStringLiteral("creato"))->IsNull());
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(scalar(QStringLiteral("select codice from vx_db_prova.cli where id = 4")), QStringLiteral("C4"));
}

// Without the read-back the record holds what was posted, the id and the
// defaults it started with; the server stored the row whole all the same.
TEST_F(DbEdit, AnInsertWithoutReadBackKeepsThePostedValuesAndTheId)
{
    // Set before Open and left off for the whole test, so whatever the record shows beyond the
    // posted values did not come from a read of the stored row.
    q.Options().ReadBackInsert = false;
    q.SQL().set_Text(QStringLiteral("select * from cli order by id"));
    q.Open();
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C4"));
    q.FieldByName(QStringLiteral("fido"))->set_AsFloat(1.23456789);
    q.Post();
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("fido"))->AsFloat(), 1.23456789) << "not the stored 1.234568";
    EXPECT_TRUE(q.FieldByName(QStringLiteral("ragione"))->IsNull()) << "no defaults asked for";
    EXPECT_TRUE(q.FieldByName(QStringLiteral("creato"))->IsNull());
    // concat_ws skips NULLs, so a default the server failed to apply would shorten this string
    // instead of turning it all into NULL. The fido here is the rounded one, while the record
    // above still holds 1.23456789.
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('|', codice, ragione, fido, creato is not null) from "
                                    "vx_db_prova.cli where id = 4")),
              QStringLiteral("C4|nuovo cliente|1.234568|1"));

    // With the defaults a new record starts with, those stay.
    q.Options().DefaultValues = true;
    // The query was not reopened: the option changed above must take effect on the next new
    // record. As the read-back is still off, ragione and zona can only hold what the record
    // started with.
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C5"));
    q.Post();
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), 5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ragione"))->AsString(), QStringLiteral("nuovo cliente"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("zona"))->AsString(), QStringLiteral("NORD"));
}

// The read-back goes in the insert's own statement, and finds the new row
// by the id the server just gave or by the key the caller wrote: the record
// holds what the server stored, a trigger's and the defaults' values too.
TEST_F(DbEdit, AnInsertAndItsReadBackAreOneStatement)
{
    // The trigger overwrites zona, so the value is neither posted nor the column's default: C4
    // must read back as ZC4, not NORD.
    admin().exec(QStringLiteral("CREATE TRIGGER vx_db_prova.cli_zona BEFORE INSERT ON vx_db_prova.cli FOR EACH ROW "
                                "SET NEW.zona = CONCAT('Z', NEW.codice)"));
    registra_inviate();
    q.SQL().set_Text(QStringLiteral("select * from cli order by id"));
    q.Open();
    inviate.clear();
    // An invalid QVariant means the id is left to the server. After 1 to 3 it gives 4; the second
    // row brings its own 20, which moves the counter, so the third gets 21. A read-back relying on
    // the last generated id alone would miss the second row.
    const struct {
        const char* codice;
        QVariant id;
        int id_letto;
    } casi[] = {{"C4", QVariant(), 4}, {"C5", QVariant(20), 20}, {"C6", QVariant(), 21}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        inviate.clear();
        q.Append();
        if (c.id.isValid())
            q.FieldByName(QStringLiteral("id"))->set_AsInteger(c.id.toInt());
        q.FieldByName(QStringLiteral("codice"))->set_AsString(QString::fromLatin1(c.codice));
        q.FieldByName(QStringLiteral("fido"))->set_AsFloat(1.23456789);
        q.Post();
        // One text for the insert and its select together; two separate trips would give 2 here.
        EXPECT_EQ(inviate.size(), 1);
        EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), c.id_letto);
        EXPECT_EQ(q.FieldByName(QStringLiteral("zona"))->AsString(), QStringLiteral("Z") + QLatin1String(c.codice));
        EXPECT_EQ(q.FieldByName(QStringLiteral("fido"))->AsFloat(), 1.234568);
        EXPECT_EQ(q.FieldByName(QStringLiteral("ragione"))->AsString(), QStringLiteral("nuovo cliente"));
    }
    // A failed insert reads nothing and raises.
    q.Append();
    // Id 20 was taken by the second case, so the server refuses the duplicate key. Cancel then
    // drops the unposted record, and the count stays at three starting rows plus three inserted.
    q.FieldByName(QStringLiteral("id"))->set_AsInteger(20);
    EXPECT_THROW(q.Post(), EDatabaseError);
    q.Cancel();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from vx_db_prova.cli")), QStringLiteral("6"));
}

// The session's write count stays still over reads and grows with anything
// that may have changed what it reads.
TEST_F(DbEdit, TheWriteCountGrowsWithWhatMayChangeTheData)
{
    q.SQL().set_Text(QStringLiteral("select * from cli order by id"));
    // The steps run in order and lean on each other: the refresh needs the open query, and the
    // insert runs in the transaction that the rollback then ends. An update matching no row still
    // counts, since the count follows what may have changed, not the rows affected. The commit
    // counts even with no transaction left open.
    const struct {
        const char* passo;
        std::function<void()> esegui;
        bool scrive;
    } passi[] = {
        {"a select", [&] { q.Open(); }, false},
        {"a refresh", [&] { q.Refresh(); }, false},
        {"an update", [&] { connection->ExecSQL(QStringLiteral("update cli set fido = 1 where id = 1")); }, true},
        {"an update of no row", [&] { connection->ExecSQL(QStringLiteral("update cli set fido = 1 where id = 99")); },
         true},
        {"a start", [&] { connection->StartTransaction(); }, false},
        {"an insert read back",
         [&] {
             q.Append();
             q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C4"));
             q.Post();
         },
         true},
        {"a rollback", [&] { connection->Rollback(); }, true},
        {"a commit", [&] { connection->Commit(); }, true},
    };
    for (const auto& p : passi) {
        // Taken anew before each step, so a step is judged by its own effect. The check asks
        // whether the count moved, not by how much.
        const quint64 prima = connection->Writes();
        p.esegui();
        EXPECT_EQ(connection->Writes() != prima, p.scrive) << p.passo;
    }
}

// An update and the query's own statement go in one text: the rows are
// those Refresh reads (a joined column, a trigger's value, the position
// kept); an update that fails reads nothing, and the next open reads anew.
TEST_F(DbEdit, PostAndRefreshReadsTheRowsInTheUpdatesTrip)
{
    // The trigger makes the stored text differ from the posted one: 'verdi spa' becomes 'VERDI
    // SPA', which the record can show only after reading the row again.
    admin().exec(QStringLiteral("CREATE TRIGGER vx_db_prova.cli_rag BEFORE UPDATE ON vx_db_prova.cli FOR EACH ROW "
                                "SET NEW.ragione = UPPER(NEW.ragione)"));
    registra_inviate();
    q.SQL().set_Text(QStringLiteral("select cli.id, cli.ragione, cli.fido, zon.descrizione from cli left join zon on "
                                    "zon.codice = cli.zona where cli.zona = :zona order by cli.id"));
    // The statement joins two tables, so the post has to be told which one it writes.
    q.set_UpdatingTable(QStringLiteral("cli"));
    q.ParamByName(QStringLiteral("zona"))->set_AsString(QStringLiteral("SUD"));
    q.Open();
    // The SUD rows are ids 2 and 3. Moving to the second one makes a lost position visible, since
    // a plain reopen would stand on id 2.
    q.Last();
    inviate.clear();
    q.Edit();
    q.FieldByName(QStringLiteral("ragione"))->set_AsString(QStringLiteral("verdi spa"));
    q.FieldByName(QStringLiteral("fido"))->set_AsFloat(1.23456789);
    q.PostAndRefresh();
    // The update and the select that rereads the rows share this single text.
    EXPECT_EQ(inviate.size(), 1);
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ragione"))->AsString(), QStringLiteral("VERDI SPA"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("fido"))->AsFloat(), 1.234568);
    EXPECT_EQ(q.FieldByName(QStringLiteral("descrizione"))->AsString(), QStringLiteral("Sud Italia"));

    // Nothing changed: no update, the refresh reads on its own.
    inviate.clear();
    // With no field assigned there is nothing to update, so the one text counted below is the
    // select alone.
    q.Edit();
    q.PostAndRefresh();
    EXPECT_EQ(inviate.size(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ragione"))->AsString(), QStringLiteral("VERDI SPA"));

    // FOLLOWS makes this trigger run after the uppercasing one, and SIGNAL turns the update into a
    // server error, so the select sent behind it yields no rows.
    admin().exec(QStringLiteral("CREATE TRIGGER vx_db_prova.cli_no BEFORE UPDATE ON vx_db_prova.cli FOR EACH ROW "
                                "FOLLOWS cli_rag SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bloccato'"));
    q.Edit();
    q.FieldByName(QStringLiteral("ragione"))->set_AsString(QStringLiteral("altro"));
    EXPECT_THROW(q.PostAndRefresh(), EDatabaseError);
    q.Cancel();
    q.Close();
    // The parameter is changed after the failure, so the open must give the one NORD row. Rows or
    // state left over from the failed trip would show up as a SUD client or a wrong count.
    q.ParamByName(QStringLiteral("zona"))->set_AsString(QStringLiteral("NORD"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ragione"))->AsString(), QStringLiteral("Rossi"));
}

TEST_F(DbEdit, DefaultValuesStartANewRecordWithTheServerDefaults)
{
    q.Options().DefaultValues = true;
    q.SQL().set_Text(QStringLiteral("select * from cli"));
    q.Open();
    // The defaults are in the record before anything is written. The id is null because an
    // auto-increment column has no default value to show; the number comes with the insert.
    q.Insert();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ragione"))->AsString(), QStringLiteral("nuovo cliente"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("zona"))->AsString(), QStringLiteral("NORD"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("fido"))->AsFloat(), 100);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("id"))->IsNull());
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C9"));
    // Replaces the default NORD the record started with. The stored row must show the assigned SUD
    // next to the untouched default in ragione.
    q.FieldByName(QStringLiteral("zona"))->set_AsString(QStringLiteral("SUD"));
    q.Post();
    EXPECT_EQ(scalar(QStringLiteral("select concat(ragione, '/', zona) from vx_db_prova.cli where codice = 'C9'")),
              QStringLiteral("nuovo cliente/SUD"));
}

TEST_F(DbEdit, EditAndDeleteByKey)
{
    q.SQL().set_Text(QStringLiteral("select id, codice, ragione, fido from cli order by id"));
    q.Open();
    q.Next();
    q.Edit();
    // The ampersand and the quotes check that text reaches the table unchanged, without ending the
    // SQL literal early.
    q.FieldByName(QStringLiteral("ragione"))->set_AsString(QStringLiteral("Bianchi & C. 'srl'"));
    q.FieldByName(QStringLiteral("fido"))->set_AsFloat(2500.5);
    q.Post();
    EXPECT_EQ(scalar(QStringLiteral("select concat(ragione, '|', fido) from vx_db_prova.cli where id = 2")),
              QStringLiteral("Bianchi & C. 'srl'|2500.500000"));
    // Row 1 is looked at as well, because an update with a wrong or missing key condition would
    // have changed it too.
    EXPECT_EQ(scalar(QStringLiteral("select ragione from vx_db_prova.cli where id = 1")), QStringLiteral("Rossi"));
    // Deletes id 2, where the edit left the query. The record that follows, C3, becomes the
    // current one.
    q.Delete();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from vx_db_prova.cli")), QStringLiteral("2"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("C3"));
    q.RefreshRecord();
    EXPECT_EQ(q.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("C3"));
    // The row is removed by the other session while the query still shows it, so reading that one
    // record again finds nothing and must raise instead of keeping old values.
    admin().exec(QStringLiteral("DELETE FROM vx_db_prova.cli WHERE id = 3"));
    EXPECT_THROW(q.RefreshRecord(), EDatabaseError);
}

// A post names its columns between backquotes: one in a name is doubled,
// and a name beyond plain letters goes as it is, for an insert, its
// read-back and an update alike.
TEST_F(DbEdit, ColumnsOfAnyNameAreInsertedAndUpdated)
{
    // In SQL a doubled backquote inside backquotes stands for one, so the second column's real
    // name is prezzo `lordo`, with the quotes as part of it.
    admin().exec(QStringLiteral("CREATE TABLE vx_db_prova.nomi (id INT AUTO_INCREMENT PRIMARY KEY, "
                                "`prezzo ``lordo``` DECIMAL(18,6), `quantità` DECIMAL(18,6))"));
    q.SQL().set_Text(QStringLiteral("select * from nomi order by id"));
    q.Open();
    q.Append();
    // The fields are reached by position: 0 is the id, 1 the price, 2 the quantity.
    q.Fields(1)->set_AsFloat(12.5);
    q.Fields(2)->set_AsFloat(3);
    q.Post();
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), 1);
    q.Edit();
    q.Fields(2)->set_AsFloat(4);
    q.Post();
    // The 12.5 comes from the insert and the 4 from the update, which replaced the 3; both
    // statements had to name the odd columns correctly.
    EXPECT_EQ(scalar(QStringLiteral("select concat(`prezzo ``lordo```, '|', `quantità`) from vx_db_prova.nomi")),
              QStringLiteral("12.500000|4.000000"));
}

TEST_F(DbEdit, JoinWritesOnlyTheUpdateTable)
{
    q.SQL().set_Text(
        QStringLiteral("select c.id, c.codice, c.zona, z.descrizione, concat(c.codice, '-', c.zona) as etichetta "
                       "from cli c join zon z on z.codice = c.zona order by c.id"));
    q.set_UpdatingTable(QStringLiteral("cli"));
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("zona"))->set_AsString(QStringLiteral("SUD"));
    // This column belongs to zon and the next one is computed by the select. Both are assigned on
    // purpose: the post must leave them out and still write zona.
    q.FieldByName(QStringLiteral("descrizione"))->set_AsString(QStringLiteral("cambiata"));
    q.FieldByName(QStringLiteral("etichetta"))->set_AsString(QStringLiteral("calcolata"));
    q.Post();
    EXPECT_EQ(scalar(QStringLiteral("select zona from vx_db_prova.cli where id = 1")), QStringLiteral("SUD"));
    // Both zones are checked, because the edit moves the client from NORD to SUD and a stray write
    // could have landed on either row.
    EXPECT_EQ(scalar(QStringLiteral("select descrizione from vx_db_prova.zon where codice = 'NORD'")),
              QStringLiteral("Nord Italia"));
    EXPECT_EQ(scalar(QStringLiteral("select descrizione from vx_db_prova.zon where codice = 'SUD'")),
              QStringLiteral("Sud Italia"));

    // A second query with the same statement but no updating table. Its first row is client 1, now
    // in SUD, so assigning NORD is a real change and the post has something to write. The error is
    // expected from Post, not from Edit.
    TMyQuery j;
    j.set_Connection(connection.get());
    j.SQL().set_Text(q.SQL().Text());
    j.Open();
    j.Edit();
    j.FieldByName(QStringLiteral("zona"))->set_AsString(QStringLiteral("NORD"));
    EXPECT_THROW(j.Post(), EDatabaseError) << "two tables and no UpdatingTable";
    j.Cancel();
}

// The table and names a post writes are kept from one post to the next:
// a change of the updating table, of the key fields, of a field's
// read-only flag or of the statement's columns is written by the next post.
TEST_F(DbEdit, APostFollowsWhatChangedSinceTheLastOne)
{
    // Both tables have a codice column. The alias gives the zone's key its own field name, so each
    // table's key can be told apart in the result.
    q.SQL().set_Text(
        QStringLiteral("select c.id, c.codice, c.zona, z.codice zon_codice, z.descrizione from cli c join zon z on "
                       "z.codice = c.zona where c.id = 1"));
    q.set_UpdatingTable(QStringLiteral("cli"));
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("K1"));
    q.FieldByName(QStringLiteral("descrizione"))->set_AsString(QStringLiteral("non scritta"));
    q.Post();
    EXPECT_EQ(scalar(QStringLiteral("select codice from vx_db_prova.cli where id = 1")), QStringLiteral("K1"));
    EXPECT_EQ(scalar(QStringLiteral("select descrizione from vx_db_prova.zon where codice = 'NORD'")),
              QStringLiteral("Nord Italia"));

    // The other table of the join, found by its own key.
    q.set_UpdatingTable(QStringLiteral("zon"));
    // The key is given by its name in the result, zon_codice, while the update has to find the row
    // by the codice column of zon. The query stays open, so a target kept from the first post
    // would wrongly write cli again.
    q.set_KeyFields(QStringLiteral("zon_codice"));
    q.Edit();
    q.FieldByName(QStringLiteral("descrizione"))->set_AsString(QStringLiteral("Nord Est"));
    q.Post();
    EXPECT_EQ(scalar(QStringLiteral("select descrizione from vx_db_prova.zon where codice = 'NORD'")),
              QStringLiteral("Nord Est"));
    EXPECT_EQ(scalar(QStringLiteral("select codice from vx_db_prova.cli where id = 1")), QStringLiteral("K1"));

    // A column made read-only is no longer read back after an insert.
    registra_inviate();
    q.Close();
    // Both settings belong to the join: the next statement reads cli alone and has no zon_codice
    // column.
    q.set_UpdatingTable(QString());
    q.set_KeyFields(QString());
    q.SQL().set_Text(QStringLiteral("select * from cli order by id"));
    q.Open();
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C4"));
    q.Post();
    ASSERT_FALSE(inviate.isEmpty());
    // The row assigns just codice, so `ragione` can be in the text only through the read-back.
    // That makes it the marker for the checks that follow.
    EXPECT_TRUE(inviate.last().contains("`ragione`"));
    // Set on the open query, right after a post that did name the column: what that post kept must
    // not be used again.
    q.FieldByName(QStringLiteral("ragione"))->set_ReadOnly(true);
    inviate.clear();
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C5"));
    q.Post();
    ASSERT_FALSE(inviate.isEmpty());
    EXPECT_FALSE(inviate.last().contains("`ragione`")) << inviate.last().constData();
    // Reopened, the post follows the flag the field has then.
    q.Close();
    q.Open();
    inviate.clear();
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C5b"));
    q.Post();
    ASSERT_FALSE(inviate.isEmpty());
    // The expected result is taken from the field itself, so the check holds whether or not
    // reopening keeps the read-only flag; the text and the flag just have to agree.
    EXPECT_EQ(inviate.last().contains("`ragione`"), !q.FieldByName(QStringLiteral("ragione"))->ReadOnly());
    // Made writable again: read back again.
    q.FieldByName(QStringLiteral("ragione"))->set_ReadOnly(false);
    inviate.clear();
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C6"));
    q.Post();
    ASSERT_FALSE(inviate.isEmpty());
    EXPECT_TRUE(inviate.last().contains("`ragione`")) << inviate.last().constData();

    // Reopened on other columns of the same table: the post names those.
    q.Close();
    // The result no longer has a codice column. A post still using the earlier column list could
    // not name the right ones; the C2 checked below shows that codice was left alone.
    q.SQL().set_Text(QStringLiteral("select id, zona from cli where id = 2"));
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("zona"))->set_AsString(QStringLiteral("EST"));
    q.Post();
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('|', codice, zona) from vx_db_prova.cli where id = 2")),
              QStringLiteral("C2|EST"));
}

// Rows inserted one after the other name the columns each assigned: a
// column left out takes the server's default, whatever the row before it
// wrote; another table's query names its own.
TEST_F(DbEdit, EachInsertNamesTheColumnsItsRowAssigned)
{
    // No row has id 0, so the query opens empty but with its columns known, and holds nothing
    // beyond what the loop appends.
    q.SQL().set_Text(QStringLiteral("select * from cli where id = 0"));
    q.Open();
    struct caso {
        const char* codice;
        const char* ragione; // nullptr: not assigned
        const char* zona;
        const char* scritta; // ragione|zona as stored
    };
    // The order matters. N2 assigns the same columns as N1, then N3 drops ragione, N4 drops zona,
    // N5 drops both and N6 assigns both again. N3 must store 'nuovo cliente', not the Gialli of
    // the row before.
    const caso casi[] = {
        {"N1", "Neri", "SUD", "Neri|SUD"},
        {"N2", "Gialli", "SUD", "Gialli|SUD"},
        {"N3", nullptr, "EST", "nuovo cliente|EST"},
        {"N4", "Viola", nullptr, "Viola|NORD"},
        {"N5", nullptr, nullptr, "nuovo cliente|NORD"},
        {"N6", "Blu", "OVES", "Blu|OVES"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.codice);
        q.Append();
        q.FieldByName(QStringLiteral("codice"))->set_AsString(QLatin1String(c.codice));
        if (c.ragione)
            q.FieldByName(QStringLiteral("ragione"))->set_AsString(QLatin1String(c.ragione));
        if (c.zona)
            q.FieldByName(QStringLiteral("zona"))->set_AsString(QLatin1String(c.zona));
        q.Post();
        EXPECT_EQ(scalar(QStringLiteral("select concat_ws('|', ragione, zona) from vx_db_prova.cli where codice = '%1'")
                             .arg(QLatin1String(c.codice))),
                  QLatin1String(c.scritta));
    }
    q.Close();
    q.SQL().set_Text(QStringLiteral("select * from zon where codice = ''"));
    q.Open();
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("EST"));
    q.FieldByName(QStringLiteral("descrizione"))->set_AsString(QStringLiteral("Est Italia"));
    q.Post();
    EXPECT_EQ(scalar(QStringLiteral("select descrizione from vx_db_prova.zon where codice = 'EST'")),
              QStringLiteral("Est Italia"));
}

TEST_F(DbEdit, DeclaredKeyFields)
{
    q.SQL().set_Text(QStringLiteral("select codice, descrizione from zon order by codice"));
    // The key is declared by the caller, and the setting is kept when the statement changes
    // further down.
    q.set_KeyFields(QStringLiteral("codice"));
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("descrizione"))->set_AsString(QStringLiteral("Settentrione"));
    q.Post();
    EXPECT_EQ(scalar(QStringLiteral("select descrizione from vx_db_prova.zon where codice = 'NORD'")),
              QStringLiteral("Settentrione"));
    q.Close();

    // A key not in the first column, changed by the edit itself: the row is
    // found by the key as stored.
    q.SQL().set_Text(QStringLiteral("select descrizione, codice from zon order by codice"));
    q.Open();
    // The edit below is meant for NORD, so the test stops here if the order put another row first.
    ASSERT_EQ(q.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("NORD"));
    q.Edit();
    // The new key is not in the table yet: the update must look for NORD, the value as read, while
    // writing NOR2. Searching by the new value would match no row.
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("NOR2"));
    q.Post();
    EXPECT_EQ(scalar(QStringLiteral("select descrizione from vx_db_prova.zon where codice = 'NOR2'")),
              QStringLiteral("Settentrione"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from vx_db_prova.zon where codice = 'NORD'")),
              QStringLiteral("0"));
    // A list with an unusable entry is refused when it is set, not at the next post.
    EXPECT_THROW(q.set_KeyFields(QStringLiteral("codice;x y")), EDatabaseError);
}

TEST_F(DbEdit, TransactionsCommitAndRollback)
{
    connection->StartTransaction();
    // True as soon as the transaction is started, although the START TRANSACTION itself travels
    // with the first statement.
    EXPECT_TRUE(connection->InTransaction());
    connection->ExecSQL(QStringLiteral("update cli set ragione = :r where id = 1"), {QStringLiteral("annullato")});
    connection->Rollback();
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(scalar(QStringLiteral("select ragione from vx_db_prova.cli where id = 1")), QStringLiteral("Rossi"));
    connection->StartTransaction();
    connection->ExecSQL(QStringLiteral("update cli set ragione = :r where id = 1"), {QStringLiteral("confermato")});
    connection->Commit();
    EXPECT_EQ(scalar(QStringLiteral("select ragione from vx_db_prova.cli where id = 1")), QStringLiteral("confermato"));
}

// A deferred write goes with the next statement of the transaction: that
// one sees it, its caller gets only its own count and id, a commit sends
// it, a rollback drops it, and its error reaches the next statement.
TEST_F(DbEdit, ADeferredWriteTravelsWithTheNextStatementOfItsTransaction)
{
    // Counts through the other session, so deferred rows show up only once they are committed.
    const auto conta = [&] { return scalar(QStringLiteral("select count(*) from vx_db_prova.cli")); };
    const QString inserisci = QStringLiteral("insert into cli (codice) values (:codice)");
    std::vector<QByteArray> inviati;
    connection->BeforeStatement = [&](TMyConnection*, const QByteArray& testo) { inviati.push_back(testo); };

    connection->StartTransaction();
    connection->DeferSQL(inserisci, {QStringLiteral("D1")});
    connection->DeferSQL(inserisci, {QStringLiteral("D2")});
    // Not even the START TRANSACTION has gone out: it waits with the two inserts for a statement
    // to carry them.
    EXPECT_TRUE(inviati.empty());
    EXPECT_EQ(connection->ExecSQL(QStringLiteral("update cli set fido = 5 where codice = 'C1'")), 1)
        << "the deferred rows are not the update's";
    ASSERT_EQ(inviati.size(), 1u);
    // The statements are joined in the order they were given, the start first, with the parameter
    // values already written in.
    EXPECT_EQ(inviati[0],
              QByteArrayLiteral("START TRANSACTION;\ninsert into cli (codice) values ('D1');\ninsert into "
                                "cli (codice) values ('D2');\nupdate cli set fido = 5 where codice = "
                                "'C1'"));
    TMyQuery letti;
    letti.set_Connection(connection.get());
    letti.SQL().set_Text(QStringLiteral("select codice from cli where codice like 'D%' order by codice"));
    // Reads on the same connection, inside the transaction, so it sees D1 and D2 before they are
    // committed.
    letti.Open();
    EXPECT_EQ(letti.RecordCount(), 2);
    letti.Close();
    // No statement follows D3, so the commit itself has to send it: three starting rows plus D1,
    // D2 and D3 make 6.
    connection->DeferSQL(inserisci, {QStringLiteral("D3")});
    connection->Commit();
    EXPECT_EQ(conta(), QStringLiteral("6"));

    connection->StartTransaction();
    connection->DeferSQL(inserisci, {QStringLiteral("D4")});
    connection->Rollback();
    EXPECT_EQ(conta(), QStringLiteral("6"));

    // Outside a transaction it runs at once.
    connection->DeferSQL(inserisci, {QStringLiteral("D5")});
    EXPECT_EQ(conta(), QStringLiteral("7"));

    connection->StartTransaction();
    // The table does not exist, but nothing is sent yet, so DeferSQL itself does not raise. The
    // error surfaces at the next ExecSQL, and fido keeps the 5 committed by the first transaction.
    connection->DeferSQL(QStringLiteral("insert into nessuna (codice) values ('X')"));
    EXPECT_THROW(connection->ExecSQL(QStringLiteral("update cli set fido = 6 where codice = 'C1'")), EDatabaseError);
    connection->Rollback();
    EXPECT_EQ(scalar(QStringLiteral("select fido from vx_db_prova.cli where codice = 'C1'")),
              QStringLiteral("5.000000"))
        << "the update after the failed write is not run";
    // The hook refers to the local `inviati`, while the connection lives on until TearDown, so it
    // is taken off before the local goes.
    connection->BeforeStatement = nullptr;
}

// A row posted with DeferInsert inside a transaction goes with the next
// statement; outside one, it is written at once with its new id.
TEST_F(DbEdit, ADeferredInsertOfARowGoesWithTheNextStatement)
{
    q.SQL().set_Text(QStringLiteral("select * from cli where id = 0"));
    q.Options().ReadBackInsert = false;
    q.Options().DeferInsert = true;
    q.Open();
    connection->StartTransaction();
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("D1"));
    q.Post();
    EXPECT_TRUE(q.FieldByName(QStringLiteral("id"))->IsNull()) << "no id: the insert is not sent yet";
    // The count of 1 proves the order: the update can match D1 only if the insert ran before it in
    // the same text.
    EXPECT_EQ(connection->ExecSQL(QStringLiteral("update cli set fido = 7 where codice = 'D1'")), 1);
    connection->Commit();
    EXPECT_EQ(scalar(QStringLiteral("select fido from vx_db_prova.cli where codice = 'D1'")),
              QStringLiteral("7.000000"));
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("D2"));
    q.Post();
    // D1 took id 4 in the committed transaction, so this row, sent at once, gets 5.
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), 5);
}

// A row updated with DeferUpdate inside a transaction goes with the next
// statement, which sees it, and counts as a write at once; its error
// reaches that statement; a rollback drops it; outside a transaction, and
// with PostAndRefresh, the update is sent at once.
TEST_F(DbEdit, ADeferredUpdateOfARowGoesWithTheNextStatement)
{
    const auto fido = [&](const char* codice) {
        return scalar(
            QStringLiteral("select fido from vx_db_prova.cli where codice = '%1'").arg(QLatin1String(codice)));
    };
    const auto aggiorna = [&](const char* codice, double valore) {
        // ASSERT returns from the enclosing function, here the lambda, which is why it gives
        // nothing back. A failed Locate ends the lambda, not the test.
        ASSERT_TRUE(q.Locate(QStringLiteral("codice"), QLatin1String(codice)));
        q.Edit();
        q.FieldByName(QStringLiteral("fido"))->set_AsFloat(valore);
        q.Post();
    };
    q.SQL().set_Text(QStringLiteral("select * from cli order by id"));
    q.Options().DeferUpdate = true;
    q.Open();
    // Starts after the Open, so the list is empty until an update or another statement is really
    // sent.
    registra_inviate();
    connection->StartTransaction();
    const quint64 scritture = connection->Writes();
    aggiorna("C1", 11);
    aggiorna("C2", 12);
    EXPECT_TRUE(inviate.isEmpty());
    EXPECT_GT(connection->Writes(), scritture) << "a read made before the update no longer holds";
    // Adding 1 shows the order as well: 11 and 12 become 12 and 13 only if the deferred updates
    // ran first. The 2 is this statement's own count, not 4.
    EXPECT_EQ(connection->ExecSQL(QStringLiteral("update cli set fido = fido + 1 where codice in ('C1', 'C2')")), 2)
        << "the deferred updates are not the statement's";
    ASSERT_EQ(inviate.size(), 1);
    EXPECT_TRUE(inviate[0].startsWith("START TRANSACTION;\nUPDATE ")) << inviate[0].constData();
    connection->Commit();
    EXPECT_EQ(fido("C1"), QStringLiteral("12.000000"));
    EXPECT_EQ(fido("C2"), QStringLiteral("13.000000"));

    connection->StartTransaction();
    aggiorna("C3", 99);
    connection->Rollback();
    EXPECT_EQ(fido("C3"), QStringLiteral("100.000000"));

    connection->StartTransaction();
    ASSERT_TRUE(q.Locate(QStringLiteral("codice"), QStringLiteral("C3")));
    q.Edit();
    // Nine characters for a VARCHAR(8): the server refuses the value, but Post does not raise,
    // since the update has not been sent.
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("C3456789X"));
    q.Post();
    EXPECT_THROW(connection->ExecSQL(QStringLiteral("update cli set fido = 1 where codice = 'C1'")), EDatabaseError)
        << "the deferred update's error reaches the next statement";
    connection->Rollback();
    // The rollback undid nothing in the query's own record, which still holds the overlong codice.
    // Reading the rows again brings C3 back, so the Locate in the next call finds it.
    q.Refresh();

    aggiorna("C3", 33);
    EXPECT_EQ(fido("C3"), QStringLiteral("33.000000")) << "outside a transaction it is written at once";
    connection->StartTransaction();
    const qsizetype prima = inviate.size();
    ASSERT_TRUE(q.Locate(QStringLiteral("codice"), QStringLiteral("C3")));
    q.Edit();
    q.FieldByName(QStringLiteral("fido"))->set_AsFloat(34);
    // DeferUpdate is still on, but a refresh needs the updated row, so the update cannot wait. The
    // count grows by one: the pending start, the update and the select go together.
    q.PostAndRefresh();
    EXPECT_EQ(inviate.size(), prima + 1) << "the update goes with its refresh";
    connection->Commit();
    EXPECT_EQ(fido("C3"), QStringLiteral("34.000000"));
}

TEST_F(DbEdit, AStartTravelsWithTheFirstStatementAndEndsATransactionAlreadyOpen)
{
    const auto ragione = [&] { return scalar(QStringLiteral("select ragione from vx_db_prova.cli where id = 1")); };
    const QString aggiorna = QStringLiteral("update cli set ragione = :r where id = 1");
    // Opened by a plain statement instead of StartTransaction, so the transaction already runs on
    // the server when StartTransaction is called below.
    connection->ExecSQL(QStringLiteral("start transaction"));
    connection->ExecSQL(aggiorna, {QStringLiteral("primo")});
    connection->StartTransaction(); // commits the open one, as the statement does
    // No statement came between to carry the new start, yet this rollback must not undo 'primo',
    // which belongs to the earlier transaction.
    connection->Rollback();
    EXPECT_EQ(ragione(), QStringLiteral("primo"));
    connection->StartTransaction(); // nothing in it
    connection->Commit();
    EXPECT_FALSE(connection->InTransaction());
    connection->StartTransaction();
    connection->ExecSQL(aggiorna, {QStringLiteral("secondo")});
    EXPECT_TRUE(connection->InTransaction());
    EXPECT_EQ(ragione(), QStringLiteral("primo")); // not yet seen by others
    connection->Rollback();
    EXPECT_EQ(ragione(), QStringLiteral("primo"));
}

namespace {

// A second session editing row 1 with the pessimistic lock; gives the
// milliseconds it waited, or -error number. `editing` is set once its clock
// runs, right before the edit: a loaded machine can take longer to connect
// than the caller's pause, so the caller counts its pause from there.
qint64 edit_from_other_session(const QString& database, int lock_wait_seconds, std::promise<void>* editing)
{
    // The session has its own connection and query because it runs on another thread; it shares
    // nothing with the test's but the server and the promise.
    TMyConnection c;
    connect_to_test_server(c, database);
    // Set for this session alone, so the test's own connection keeps its wait time.
    c.ExecSQL(QStringLiteral("set session innodb_lock_wait_timeout = %1").arg(lock_wait_seconds));
    TMyQuery q;
    q.set_Connection(&c);
    q.set_LockMode(lmPessimistic);
    q.SQL().set_Text(QStringLiteral("select id, ragione from cli where id = 1"));
    q.Open();
    QElapsedTimer t;
    t.start();
    if (editing)
        editing->set_value();
    try {
        // With the pessimistic mode the edit asks the server for the row's lock, so this call
        // blocks while another session holds it.
        q.Edit();
    } catch (const EDatabaseError& e) {
        // Negated so that the caller can tell an error from a wait, which is zero or more. Nothing
        // has been written on this path.
        return -e.ErrorCode();
    }
    const qint64 waited = t.elapsed();
    // Reached only with the lock held. The post writes over what the first session left and
    // commits, which releases the row.
    q.FieldByName(QStringLiteral("ragione"))->set_AsString(QStringLiteral("seconda"));
    q.Post();
    return waited;
}

} // namespace

TEST_F(DbEdit, PessimisticLockMakesASecondEditWait)
{
    q.set_LockMode(lmPessimistic);
    q.SQL().set_Text(QStringLiteral("select id, ragione from cli where id = 1"));
    q.Open();
    q.Edit();
    EXPECT_TRUE(connection->InTransaction()) << "the edit opened a transaction for its lock";

    // While the first holds the row, a short wait runs out.
    auto timed_out = std::async(std::launch::async, edit_from_other_session, kDatabaseProva, 1, nullptr);
    // The 20 seconds guard against a hang; the lock wait itself is set to 1 second.
    ASSERT_EQ(timed_out.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(timed_out.get(), -db::er_lock_wait_timeout);

    // A longer wait ends when the first posts (and so commits).
    std::promise<void> editing;
    // The future is declared after `editing`, so it is destroyed first, and a future from
    // std::async waits for its thread. The promise therefore outlives the thread even if an ASSERT
    // leaves the test early.
    auto waits = std::async(std::launch::async, edit_from_other_session, kDatabaseProva, 20, &editing);
    ASSERT_EQ(editing.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // A timeout is the wanted result: 400 ms after its edit began, the second session is still
    // blocked.
    EXPECT_EQ(waits.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout);
    q.FieldByName(QStringLiteral("ragione"))->set_AsString(QStringLiteral("prima"));
    q.Post();
    EXPECT_FALSE(connection->InTransaction());
    ASSERT_EQ(waits.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // Lower than the 400 ms pause, to leave room for the two clocks differing slightly. Taking the
    // result also means the second session has posted, so the next check finds its text over
    // 'prima'.
    EXPECT_GE(waits.get(), 300);
    EXPECT_EQ(scalar(QStringLiteral("select ragione from vx_db_prova.cli where id = 1")), QStringLiteral("seconda"));

    // Inside the caller's transaction the lock lasts until the caller ends it.
    connection->StartTransaction();
    // The record still shows 'prima' from its own post, so finding 'seconda' proves that taking
    // the lock also reads the row anew.
    q.Edit();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ragione"))->AsString(), QStringLiteral("seconda"))
        << "the locked row is read again";
    // Ends the edit but not the transaction, which the caller opened. The post above did end its
    // transaction, because the edit itself had started that one.
    q.Cancel();
    EXPECT_TRUE(connection->InTransaction());
    auto still_locked = std::async(std::launch::async, edit_from_other_session, kDatabaseProva, 1, nullptr);
    EXPECT_EQ(still_locked.get(), -db::er_lock_wait_timeout);
    // Ends the caller's transaction and with it the lock.
    connection->Rollback();
}

TEST_F(DbEdit, MasterDetailByParameter)
{
    TMyQuery master;
    master.set_Connection(connection.get());
    master.SQL().set_Text(QStringLiteral("select codice from zon order by codice"));
    TDataSource source;
    source.set_DataSet(&master);
    q.SQL().set_Text(QStringLiteral("select codice from cli where zona = :zona order by codice"));
    q.set_MasterSource(&source);
    // The master's codice feeds the parameter named in the detail fields, zona, although the
    // detail has a codice column of its own.
    q.set_MasterFields(QStringLiteral("codice"));
    q.set_DetailFields(QStringLiteral("zona"));
    master.Open();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("C1"));
    int opens = 0;
    // Attached after the first open, so it counts only the reopenings caused by the master's
    // moves.
    q.AfterOpen = [&](TDataSet*) { ++opens; };
    // Moves from NORD to SUD: the detail reopens by itself with the new parameter and goes from
    // one row to two.
    master.Next();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.ParamByName(QStringLiteral("zona"))->AsString(), QStringLiteral("SUD"));
    master.Next(); // at the end: no move, no re-open
    EXPECT_EQ(opens, 1);
    master.Close();
    EXPECT_FALSE(q.Active());
}

TEST_F(DbEdit, RefreshReadsTheRowsAgainKeepingThePosition)
{
    q.SQL().set_Text(QStringLiteral("select id, ragione from cli order by id"));
    q.Open();
    q.Next();
    // Kept across the refresh on purpose: code may hold a field pointer, so the refresh has to
    // reuse the field objects and change just their values.
    TField* ragione = q.FieldByName(QStringLiteral("ragione"));
    admin().exec(QStringLiteral("UPDATE vx_db_prova.cli SET ragione = 'Bianchi spa' WHERE id = 2"));
    // The new row gets id 4 and sorts last, so record number 2 is still the same client after the
    // refresh.
    admin().exec(QStringLiteral("INSERT INTO vx_db_prova.cli (codice) VALUES ('C5')"));
    q.Refresh();
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ragione")), ragione) << "a kept field pointer survives";
    EXPECT_EQ(ragione->AsString(), QStringLiteral("Bianchi spa"));
}
