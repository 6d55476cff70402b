/*
 * Exercises TMyQuery and TMyConnection against a live server: field types and values, parameters
 * and macros, batches, lost sessions, filters, reopening and moving through rows. Each test starts
 * from three rows of art and works through q on the tested connection, while the admin connection
 * prepares tables, changes them behind the query's back, kills sessions and reads back what was
 * written. The tests lean on the order of calls: a text, parameter values or column rules are set
 * first and take effect at the next Open. Field pointers, bookmarks and texts are often kept
 * across moves and reopens on purpose, to check how long they stay good.
 */
#include "DbConnectionFixture.h"
#include "EDatabaseError.h"
#include "TMyQuery.h"
#include "Variants.h"

#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace {

class DbQuery : public DbConnectionTest {
protected:
    void SetUp() override
    {
        DbConnectionTest::SetUp();
        // Columns other than the id have a default or accept Null, so an insert may name just the
        // ones its test is about. The ids follow the insert order, which makes A1 row 1.
        admin().exec(QStringLiteral(
            "CREATE TABLE vx_db_prova.art (id INT AUTO_INCREMENT PRIMARY KEY, codice VARCHAR(20) DEFAULT '', "
            "descrizione VARCHAR(40) DEFAULT '', prezzo DECIMAL(18,6) DEFAULT 0, data DATE, momento DATETIME, "
            "note TEXT, foto BLOB, dati MEDIUMBLOB)"));
        // The rows are uneven on purpose: bullone ends in two blanks for the trimming test, B2 has
        // no momento, and C3 has neither price nor dates.
        admin().exec(QStringLiteral("INSERT INTO vx_db_prova.art (codice, descrizione, prezzo, data, momento) VALUES "
                                    "('A1', 'anello', 1.25, '2024-01-05', '2024-01-05 08:30:00'), "
                                    "('B2', 'bullone  ', 10, '2023-12-31', NULL), ('C3', 'chiodo', NULL, NULL, NULL)"));
        q.set_Connection(connection.get());
    }
    // Reads through the admin session, so a check made with it shows what is stored on the server
    // and not what the tested query remembers.
    QString scalar(const QString& sql) { return admin().scalar(sql); }
    TMyQuery q;
};

} // namespace

TEST_F(DbQuery, FieldsTypesAndValues)
{
    // Each Add makes a line of its own, and the line break between them separates "note" from
    // "from"; no blank is needed at the end.
    q.SQL().Add(QStringLiteral("select id, codice, prezzo, data, momento, note"));
    q.SQL().Add(QStringLiteral("from art order by id"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldCount(), 6);
    // Asked for in capitals while the column is lower case: the lookup ignores case. The pointer
    // is kept and follows the cursor, so after Last it shows the price of C3.
    TField* prezzo = q.FieldByName(QStringLiteral("PREZZO"));
    EXPECT_EQ(prezzo->DataType(), ftFloat) << "DECIMAL reads as a float field";
    EXPECT_EQ(q.FieldByName(QStringLiteral("codice"))->DataType(), ftWideString);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codice"))->Size(), 20);
    EXPECT_EQ(q.FieldByName(QStringLiteral("data"))->DataType(), ftDate);
    EXPECT_EQ(q.FieldByName(QStringLiteral("momento"))->DataType(), ftDateTime);
    EXPECT_EQ(q.FieldByName(QStringLiteral("note"))->DataType(), ftWideMemo);
    EXPECT_EQ(prezzo->AsFloat(), 1.25);
    // The text uses a decimal comma and drops the zeros that the six decimals of the column would
    // add.
    EXPECT_EQ(prezzo->AsString(), QStringLiteral("1,25"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("data"))->AsDate(), QDate(2024, 1, 5));
    EXPECT_EQ(q.FieldByName(QStringLiteral("momento"))->AsDateTime(), QDateTime(QDate(2024, 1, 5), QTime(8, 30)));
    q.Last();
    EXPECT_TRUE(prezzo->IsNull());
    EXPECT_EQ(prezzo->AsString(), QString()) << "NULL reads as empty";
    EXPECT_EQ(prezzo->AsFloat(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("data"))->AsString(), QString());
    // AsFloat gives 0 for a Null as well as for a real zero; Value is what keeps the two apart.
    EXPECT_TRUE(vcl::VarIsNull(prezzo->Value()));
    EXPECT_EQ(q.Fields(1)->AsString(), QStringLiteral("C3"));
}

TEST_F(DbQuery, ParametersTravelAsValuesNeverAsSql)
{
    q.SQL().set_Text(QStringLiteral("insert into art (codice, descrizione, prezzo, data, momento) "
                                    "values (:codice, :descrizione, :prezzo, :data, :momento)"));
    // The parameters are known as soon as the text is set, before anything is sent, so they can be
    // filled by name.
    ASSERT_EQ(q.ParamCount(), 5);
    // The text needs the right quoting for the session's mode. Where the server honours
    // backslashes, doubling the quote alone would turn \' into \'' and end the string early; where
    // it does not, a doubled backslash would be stored as two.
    const QString nasty = QStringLiteral("it's \\'); drop table art; -- ");
    q.ParamByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("Q'1"));
    q.ParamByName(QStringLiteral("DESCRIZIONE"))->set_AsString(nasty);
    q.ParamByName(QStringLiteral("prezzo"))->set_AsFloat(3.5);
    q.ParamByName(QStringLiteral("data"))->set_AsDate(QDate(2024, 2, 29));
    q.ParamByName(QStringLiteral("momento"))->set_AsDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    // Read by the admin session, so the text is compared as the table holds it, with its quote,
    // backslash and dashes.
    EXPECT_EQ(scalar(QStringLiteral("select descrizione from vx_db_prova.art where codice = 'Q''1'")), nasty);
    EXPECT_EQ(scalar(QStringLiteral(
                  "select concat(prezzo, '|', data, '|', momento) from vx_db_prova.art where codice = 'Q''1'")),
              QStringLiteral("3.500000|2024-02-29|2024-02-29 23:59:58"));

    // The same with the server quoting by doubling only.
    // The server keeps its modes in its own order, so the old text is put back whole.
    const QString modo = scalar(QStringLiteral("select @@GLOBAL.sql_mode"));
    // A global sql_mode reaches only sessions opened afterwards. So it is changed before other
    // connects, while the existing connection keeps its own mode.
    admin().exec(QStringLiteral("SET GLOBAL sql_mode = CONCAT(@@GLOBAL.sql_mode, ',NO_BACKSLASH_ESCAPES')"));
    TMyConnection other;
    connect_to_test_server(other, kDatabaseProva);
    // Put back as soon as other is connected: its session keeps the mode it started with, and
    // later connections get the old one again.
    admin().exec(QStringLiteral("SET GLOBAL sql_mode = '%1'").arg(modo));
    TMyQuery q2;
    q2.set_Connection(&other);
    // The one parameter v stands twice in the text, once as a result and once inside a comparison,
    // and both places must be quoted alike.
    q2.SQL().set_Text(QStringLiteral("select :v as v, :v = 'x' as same"));
    q2.ParamByName(QStringLiteral("v"))->set_AsString(nasty);
    q2.Open();
    EXPECT_EQ(q2.FieldByName(QStringLiteral("v"))->AsString(), nasty);
}

// Every text reaches the server as itself, plain ones and those with a
// character the server would read otherwise, on either quoting of it.
TEST_F(DbQuery, TextsTravelAsThemselves)
{
    // Beside plain words the list holds quotes of both kinds, backslashes also at the end of a
    // text, line breaks, the characters 0 and 0x1a, accents, a character outside the 16-bit range,
    // and blanks alone, which must not be trimmed.
    const QString casi[] = {QString(),
                            QStringLiteral("A1"),
                            QStringLiteral("articolo 1 / 2 - 50% _x_"),
                            QStringLiteral("l'anello"),
                            QStringLiteral("\"virgolette\""),
                            QStringLiteral("c:\\cartella\\"),
                            QStringLiteral("riga\nriga\r\n\tfine"),
                            QString(QChar(0)) + QStringLiteral("dopo") + QChar(0x1a),
                            QStringLiteral("perché già così"),
                            QString::fromUtf8("\xF0\x9F\x98\x80 fine"),
                            QStringLiteral("   ")};
    const QString modo = scalar(QStringLiteral("select @@GLOBAL.sql_mode"));
    admin().exec(QStringLiteral("SET GLOBAL sql_mode = CONCAT(@@GLOBAL.sql_mode, ',NO_BACKSLASH_ESCAPES')"));
    // Connected while the global mode lacks backslash escapes, so this session reads a backslash
    // as an ordinary character; connection was opened before the change.
    TMyConnection raddoppia;
    connect_to_test_server(raddoppia, kDatabaseProva);
    admin().exec(QStringLiteral("SET GLOBAL sql_mode = '%1'").arg(modo));
    for (TMyConnection* c : {connection.get(), &raddoppia}) {
        TMyQuery t;
        t.set_Connection(c);
        t.SQL().set_Text(QStringLiteral("select :v as v, char_length(:v) as n"));
        for (const QString& testo : casi) {
            SCOPED_TRACE(testo.toStdString());
            // The text stays the same for all cases; only the parameter changes, and the query has
            // to be closed for the next Open to send the new value.
            t.Close();
            t.ParamByName(QStringLiteral("v"))->set_AsString(testo);
            t.Open();
            EXPECT_EQ(t.FieldByName(QStringLiteral("v"))->AsString(), testo);
            // The server counts characters while QString counts 16-bit units, hence the
            // conversion: the emoji followed by " fine" is 6 characters for char_length but has a
            // QString size of 7.
            EXPECT_EQ(t.FieldByName(QStringLiteral("n"))->AsInteger(), testo.toUcs4().size());
        }
    }
}

TEST_F(DbQuery, NullSharedNamesAndValuesKeptAcrossTextChanges)
{
    // With p Null the first half counts the row without a price, C3, and "prezzo = NULL" is true
    // for no row. With p = 10 the first half is false and only B2 matches. Both give 1, by
    // different rows.
    q.SQL().set_Text(
        QStringLiteral("select count(*) as n from art where (:p is null and prezzo is null) or prezzo = :p"));
    EXPECT_EQ(q.ParamCount(), 1) << "one name used twice is one parameter";
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1) << "an unassigned parameter is Null";
    q.Close();
    q.ParamByName(QStringLiteral("p"))->set_AsFloat(10);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
    // Kept to show that a change of text reuses the parameter object of a name that is still
    // there, together with its value 10.
    TParam* p = q.ParamByName(QStringLiteral("p"));
    // The added line widens the condition: B2 by its price and A1 by its code make the 2 expected
    // below.
    q.SQL().Add(QStringLiteral("or codice = :codice"));
    EXPECT_FALSE(q.Active()) << "a new text closes the query";
    EXPECT_EQ(q.ParamByName(QStringLiteral("P")), p);
    EXPECT_EQ(p->AsFloat(), 10);
    q.ParamByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("A1"));
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 2);
    q.Close();
    // Clear turns the parameter back to Null, so B2 drops out and C3 comes in; the count stays 2.
    p->Clear();
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 2) << "the NULL price and A1";
}

TEST_F(DbQuery, MacrosReplaceTextBeforeParameters)
{
    // A macro may stand where a parameter cannot, such as a table name or a whole condition,
    // because its value becomes part of the statement text.
    q.SQL().set_Text(QStringLiteral("select codice from &tabella where &condizione order by codice"));
    ASSERT_EQ(q.MacroCount(), 2);
    q.MacroByName(QStringLiteral("tabella"))->set_Value(QStringLiteral("vx_db_prova.art"));
    q.MacroByName(QStringLiteral("condizione"))->set_Value(QStringLiteral("codice <> :escluso"));
    // The marker :escluso stands in the value of a macro and not in the SQL text, so its name is
    // put into the parameter list by hand before it is looked up.
    q.Params().update_names({QStringLiteral("escluso")});
    q.ParamByName(QStringLiteral("escluso"))->set_AsString(QStringLiteral("A1"));
    q.Open();
    // Three rows less the excluded A1.
    EXPECT_EQ(q.RecordCount(), 2);
    // FinalSQL shows the macros replaced but the parameter still as its marker. The line break at
    // the end comes from the text being kept as lines.
    EXPECT_EQ(q.FinalSQL(),
              QStringLiteral("select codice from vx_db_prova.art where codice <> :escluso order by codice\r\n"));
}

TEST_F(DbQuery, MultiStatementBatchGivesTheSelectAfterACall)
{
    // The body is a single statement, so the procedure needs no begin and end block. With c = 'B'
    // it counts B2 and C3, which gives the 2 read below.
    admin().exec(QStringLiteral("CREATE PROCEDURE vx_db_prova.conta(IN c VARCHAR(20), OUT n INT) "
                                "SELECT COUNT(*) INTO n FROM vx_db_prova.art WHERE codice >= c"));
    // The call hands its count to the session variable @n and the select reads it in the same
    // batch. :c appears in both statements and is filled once.
    q.SQL().set_Text(QStringLiteral("call conta(:c, @n);\nselect @n as n, :c as c"));
    q.ParamByName(QStringLiteral("c"))->set_AsString(QStringLiteral("B"));
    // The call yields no columns, so Open has to pass over its answer and stop at the select that
    // follows.
    q.Open();
    ASSERT_EQ(q.FieldCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("n"))->AsInteger(), 2);
    q.SQL().set_Text(QStringLiteral("select 1 as a; select 2 as b; select 3 as c"));
    q.Open();
    EXPECT_EQ(q.Fields(0)->FieldName(), QStringLiteral("a"));
    // Each OpenNext replaces the fields with those of the next statement's result: a, then b, then
    // c, and false once the batch has no more.
    EXPECT_TRUE(q.OpenNext());
    EXPECT_EQ(q.Fields(0)->FieldName(), QStringLiteral("b"));
    EXPECT_TRUE(q.OpenNext());
    EXPECT_EQ(q.Fields(0)->AsInteger(), 3);
    EXPECT_FALSE(q.OpenNext());
}

TEST_F(DbQuery, SessionVariablesLiveAcrossQueriesOfOneConnection)
{
    // The value is given by position; q can read the variable afterwards because it shares the
    // session of this connection.
    connection->ExecSQL(QStringLiteral("set @vx_prova = :v"), {QStringLiteral("ciao")});
    q.SQL().set_Text(QStringLiteral("select @vx_prova"));
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("ciao"));
    EXPECT_FALSE(connection->ServerVersion().isEmpty());
}

TEST_F(DbQuery, TheStatementsSentAreRecordedWithTheirValuesAndReplay)
{
    connection->ExecSQL(QStringLiteral("create table t (a int, b varchar(20))"));
    QList<QByteArray> inviati;
    // Set after the create table, which therefore stays out of the list; a replay that included it
    // would fail on the existing table.
    connection->BeforeStatement = [&](TMyConnection*, const QByteArray& testo) { inviati << testo; };
    // Sends nothing by itself: the start travels in one text with the first statement, which is
    // why the insert and the commit make two entries and not three.
    connection->StartTransaction();
    q.SQL().set_Text(QStringLiteral("insert into t (a, b) values (:a, :b)"));
    q.ParamByName(QStringLiteral("a"))->set_AsInteger(7);
    q.ParamByName(QStringLiteral("b"))->set_AsString(QStringLiteral("l'olio"));
    q.ExecSQL();
    connection->Commit();
    // An empty transaction sends nothing.
    connection->StartTransaction();
    // Had either the start or the rollback been sent, the list would hold more than the 2 entries
    // checked below.
    connection->Rollback();
    // The handler has to go before the replay: it appends to inviati, the very list the loop below
    // walks, and it refers to a local variable.
    connection->BeforeStatement = nullptr;
    ASSERT_EQ(inviati.size(), 2);
    EXPECT_TRUE(inviati[0].startsWith("START TRANSACTION"));
    // The recorded text holds the value 7 itself and not the marker :a, so it can run again
    // without any parameters.
    EXPECT_TRUE(inviati[0].contains("7"));
    EXPECT_EQ(inviati[1], "COMMIT");

    // Removes the first row, so the one row found at the end can only come from the replay.
    connection->ExecSQL(QStringLiteral("delete from t"));
    for (const QByteArray& testo : inviati)
        connection->ExecSQL(QString::fromUtf8(testo));
    q.SQL().set_Text(QStringLiteral("select concat(a, ' ', b) from t"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("7 l'olio"));
}

TEST_F(DbQuery, FailedStatementCarriesTheServerErrorNumber)
{
    q.SQL().set_Text(QStringLiteral("select * from non_esiste"));
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // 1146 is the server's own number for a table that does not exist, passed on unchanged so
        // that callers can tell errors apart.
        EXPECT_EQ(e.ErrorCode(), 1146);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("non_esiste")));
        EXPECT_FALSE(e.is_deadlock());
    }
    EXPECT_FALSE(q.Active());
    // The first statement succeeds, so Open has to read on through the whole batch to meet the
    // error; stopping at the first result would hide it.
    q.SQL().set_Text(QStringLiteral("select 1; select * from non_esiste"));
    EXPECT_THROW(q.Open(), EDatabaseError) << "an error in a later statement of a batch";
    q.SQL().set_Text(QStringLiteral("select 7"));
    // Works only if nothing of the failed batch is left waiting on the connection, since the
    // server's answers must be read before a new statement is sent.
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 7) << "the connection is usable after the errors";
}

// The handler's answer: a read after a killed session runs again on a new
// one; inside a transaction the error reaches the caller, whose earlier
// statements went with the session.
TEST_F(DbQuery, ConnectionLostRetriesTheStatementOutsideATransaction)
{
    // The session id tells whether a statement ran on the old session or on a new one. The query
    // is closed again so that the next call really asks the server.
    const auto sessione = [&] {
        q.SQL().set_Text(QStringLiteral("select connection_id()"));
        q.Open();
        const QString id = q.Fields(0)->AsString();
        q.Close();
        return id;
    };
    int perdite = 0;
    // The handler answers through the reference modo; the count shows how often it was asked.
    connection->OnConnectionLost = [&](TMyConnection*, TRetryMode& modo) {
        ++perdite;
        modo = rmReconnectExecute;
    };
    const QString prima = sessione();
    // Sent by the admin session, so the tested connection learns of the loss only when it sends
    // its next statement.
    admin().exec(QStringLiteral("KILL ") + prima);
    EXPECT_NE(sessione(), prima) << "the read ran again on a new session";
    EXPECT_EQ(perdite, 1);

    const QString seconda = sessione();
    connection->StartTransaction();
    // The start of a transaction is held back until the first statement, so this select makes sure
    // the transaction is open on the server before the session is killed.
    connection->ExecSQL(QStringLiteral("select 1"));
    admin().exec(QStringLiteral("KILL ") + seconda);
    // The handler still answers rmReconnectExecute and perdite rises to 2, so it was asked, but
    // the statement is not repeated: it would run without the ones before it.
    EXPECT_THROW(connection->ExecSQL(QStringLiteral("select 2")), EDatabaseError);
    EXPECT_EQ(perdite, 2);
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_TRUE(connection->Connected()) << "reconnected for the next statement";

    // With this answer the connection is restored but the statement is not run again, so the
    // caller gets the error and decides whether to repeat it.
    connection->OnConnectionLost = [&](TMyConnection*, TRetryMode& modo) { modo = rmReconnect; };
    const QString terza = sessione();
    admin().exec(QStringLiteral("KILL ") + terza);
    EXPECT_THROW(sessione(), EDatabaseError) << "reconnect alone still reports";
    EXPECT_TRUE(connection->Connected());
}

TEST_F(DbQuery, ConnectionLostIsReported)
{
    q.SQL().set_Text(QStringLiteral("select connection_id()"));
    q.Open();
    const QString mine = q.Fields(0)->AsString();
    q.Close();
    bool reported = false;
    // This handler leaves the mode as it was passed, so nothing is reconnected: the error reaches
    // the caller and the connection stays closed until it is used again.
    connection->OnConnectionLost = [&](TMyConnection*, TRetryMode&) { reported = true; };
    admin().exec(QStringLiteral("KILL ") + mine);
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.is_connection_lost()) << e.ErrorCode();
        // The member and the free function must agree on what counts as a lost connection.
        EXPECT_TRUE(db::is_connection_lost(e));
    }
    EXPECT_TRUE(reported);
    EXPECT_FALSE(connection->Connected());
    // No explicit Connect is needed: opening the query connects again, and the different id proves
    // that it is another session.
    q.Open();
    EXPECT_NE(q.Fields(0)->AsString(), mine) << "a new session on the next use";

    TMyConnection refused;
    // A connect that is refused from the start is classed like a lost session, so a caller can
    // handle both with one check.
    refused.set_Server(QStringLiteral("127.0.0.1"));
    refused.set_Port(1);
    try {
        refused.Connect();
        FAIL() << "connected to port 1";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.is_connection_lost()) << e.ErrorCode();
    }
}

TEST_F(DbQuery, BlobAsTextRuleAndTrimVarChar)
{
    // The same kind of text goes into a BLOB and a MEDIUMBLOB, because column rules are given for
    // each database type separately.
    admin().exec(QStringLiteral("UPDATE vx_db_prova.art SET foto = 'caffè', dati = 'perché' WHERE codice = 'A1'"));
    q.SQL().set_Text(
        QStringLiteral("select foto, dati, descrizione from art where codice in ('A1', 'B2') order by codice"));
    q.Open();
    // Without a rule a BLOB stays bytes: the five letters of caffè are six bytes, the last two
    // being the UTF-8 form of è.
    EXPECT_EQ(q.FieldByName(QStringLiteral("foto"))->DataType(), ftBlob);
    EXPECT_EQ(q.FieldByName(QStringLiteral("foto"))->Value().typeId(), QMetaType::QByteArray);
    EXPECT_EQ(q.FieldByName(QStringLiteral("foto"))->AsBytes(), QByteArray("caff\xc3\xa8"));
    q.Close();
    // The rules belong to the connection and are added while q is closed; the Open below builds
    // its fields by them and foto changes from ftBlob to ftWideMemo.
    connection->DataTypeMap().AddDBTypeRule(myBlob, ftWideMemo);
    connection->DataTypeMap().AddDBTypeRule(myMediumBlob, ftWideMemo);
    q.Options().TrimVarChar = true;
    // The trimmed column is also named as the key, and must come out trimmed all the same.
    q.set_KeyFields(QStringLiteral("descrizione"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("foto"))->DataType(), ftWideMemo);
    EXPECT_EQ(q.FieldByName(QStringLiteral("foto"))->Value().toString(), QStringLiteral("caffè"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("dati"))->AsString(), QStringLiteral("perché"));
    q.Next();
    // Stored as "bullone" with two blanks after it. The trimming has to show in the text and in
    // the raw Value alike, or comparisons of the two would differ.
    EXPECT_EQ(q.FieldByName(QStringLiteral("descrizione"))->AsString(), QStringLiteral("bullone"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("descrizione"))->Value().toString(), QStringLiteral("bullone"));

    // Written as text too.
    TMyQuery w;
    w.set_Connection(connection.get());
    // The parameter is set as a string though the column is binary; the admin connection then
    // reads the bytes back as the same accented word.
    w.SQL().set_Text(QStringLiteral("update art set dati = :t where codice = 'B2'"));
    w.ParamByName(QStringLiteral("t"))->set_AsString(QStringLiteral("città"));
    w.ExecSQL();
    EXPECT_EQ(scalar(QStringLiteral("select dati from vx_db_prova.art where codice = 'B2'")), QStringLiteral("città"));
}

TEST_F(DbQuery, FilterLocateAndBookmarksOnServerRows)
{
    q.SQL().set_Text(QStringLiteral("select codice, descrizione, prezzo from art order by codice"));
    q.Open();
    // The filter works on the rows already read. The price keeps A1 (1.25) and B2 (10), the
    // pattern keeps only bullone, and the Null price of C3 does not pass.
    q.set_Filter(QStringLiteral("(prezzo > 1) and (lower(descrizione) like 'b%')"));
    q.set_Filtered(true);
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("B2"));
    q.set_Filtered(false);
    // Taking the filter off brings the hidden rows back without a new Open.
    EXPECT_EQ(q.RecordCount(), 3);

    q.Last();
    // Taken on C3 and used only at the end, after several searches have moved the cursor.
    const TBookmark last = q.GetBookmark();
    // Needs both options: "ANE" differs from "anello" in case and is just its beginning.
    EXPECT_TRUE(q.Locate(QStringLiteral("descrizione"), QStringLiteral("ANE"), loCaseInsensitive | loPartialKey));
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_FALSE(q.Locate(QStringLiteral("codice"), QStringLiteral("ZZ")));
    // A search that finds nothing leaves the cursor where it was.
    EXPECT_EQ(q.RecNo(), 1);
    // Several fields are separated by semicolons and matched with a list of values in the same
    // order; the integer 10 matches the float price.
    EXPECT_TRUE(q.Locate(QStringLiteral("codice;prezzo"), QVariantList{QStringLiteral("B2"), 10}));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_TRUE(q.BookmarkValid(last));
    q.GotoBookmark(last);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("C3"));
}

TEST_F(DbQuery, OpenOfAStatementWithoutRows)
{
    // An update gives no result set. Open accepts it nonetheless: the query becomes active with no
    // fields and no records, instead of raising.
    q.SQL().set_Text(QStringLiteral("update art set prezzo = prezzo where 1 = 0"));
    q.Open();
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldCount(), 0);
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(DbQuery, BeforeOpenMayRewriteTheTextAndParameterValuesSurvive)
{
    // The text names a database arc that the handler replaces before the statement is sent; p is
    // assigned before that, so its value must outlive the new text.
    q.SQL().Add(QStringLiteral("select codice, :p as p"));
    q.SQL().Add(QStringLiteral("from arc.art where codice = :p"));
    q.ParamByName(QStringLiteral("p"))->set_AsString(QStringLiteral("B2"));
    int rewrites = 0;
    // Runs inside Open, before the text is sent, and sets a text on the query that is being
    // opened. A text without "arc." is left alone, so a reopen does not rewrite twice.
    q.BeforeOpen = [&](TDataSet*) {
        const QString text = q.SQL().Text();
        if (!text.contains(QStringLiteral("arc.")))
            return;
        ++rewrites;
        // The search includes the line break before "from", which is there because the two parts
        // were added as separate lines.
        q.SQL().set_Text(
            QString(text + u' ').replace(QStringLiteral("\r\nfrom arc."), QStringLiteral("\r\nfrom vx_db_prova.")));
    };
    q.Open();
    EXPECT_EQ(rewrites, 1);
    EXPECT_EQ(q.SQL().Count(), 3) << "the appended blank is a line of its own";
    EXPECT_EQ(q.FieldByName(QStringLiteral("p"))->AsString(), QStringLiteral("B2"));
    EXPECT_EQ(q.RecordCount(), 1);
    q.Close();
    q.Open();
    // The first rewrite stayed in SQL, so the second Open finds no "arc." and returns early.
    EXPECT_EQ(rewrites, 1);
}

// A statement opened again keeps its fields while the server describes the
// same columns, and takes the new ones when the table changed meanwhile.
TEST_F(DbQuery, AReopenFollowsTheColumnsTheServerDescribes)
{
    // The star makes the columns depend on the table, so they can change while the text of the
    // statement does not.
    q.SQL().set_Text(QStringLiteral("select * from art where codice = 'A1'"));
    q.Open();
    TField* prezzo = q.FieldByName(QStringLiteral("prezzo"));
    q.Close();
    q.Open();
    // The same object and not just an equal one: code that holds a field pointer across Close and
    // Open can go on using it.
    EXPECT_EQ(q.FieldByName(QStringLiteral("prezzo")), prezzo);
    EXPECT_EQ(prezzo->AsFloat(), 1.25);
    q.Close();

    // Changes the type of one column and adds two more. The conversion keeps the six decimals, so
    // 1.25 becomes the text "1.250000" with a point, no longer shown as a number with a comma.
    admin().exec(QStringLiteral("ALTER TABLE vx_db_prova.art MODIFY prezzo VARCHAR(20), ADD COLUMN scorta INT "
                                "DEFAULT 7, ADD COLUMN Codice_1 VARCHAR(5) DEFAULT 'x'"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("prezzo"))->DataType(), ftWideString);
    EXPECT_EQ(q.FieldByName(QStringLiteral("prezzo"))->AsString(), QStringLiteral("1.250000"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("scorta"))->AsInteger(), 7);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codice_1"))->AsString(), QStringLiteral("x"));
    EXPECT_TRUE(prezzo->IsNull()) << "the old field is detached";
    q.Close();

    // The new layout opened again, with the old field still held detached:
    // the fields stay where they are and the changed rows are read.
    TField* scorta = q.FieldByName(QStringLiteral("scorta"));
    // A text that is no number fits now that prezzo is a VARCHAR; reading it back also shows that
    // the column is no longer treated as a float.
    admin().exec(QStringLiteral("UPDATE vx_db_prova.art SET scorta = 9, prezzo = 'caro' WHERE codice = 'A1'"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("scorta")), scorta);
    EXPECT_EQ(scorta->AsInteger(), 9);
    EXPECT_EQ(q.FieldByName(QStringLiteral("PREZZO"))->AsString(), QStringLiteral("caro"));
    EXPECT_TRUE(prezzo->IsNull()) << "the old field stays detached";
    q.Close();

    // Two columns of one name, the second renamed as before.
    q.SQL().set_Text(QStringLiteral("select a.codice, b.CODICE from art a join art b on b.id = a.id where a.id = 1"));
    q.Open();
    // Names are compared without case, so codice and CODICE clash; the second gets _1 and keeps
    // its own capitals.
    EXPECT_EQ(q.Fields(1)->FieldName(), QStringLiteral("CODICE_1"));
}

// Every query takes the columns its own result describes, whatever another
// query of the same or of a look-alike statement was given before it.
TEST_F(DbQuery, AQueryMadeAnewTakesTheColumnsOfItsOwnResult)
{
    // art2 repeats two column names of art with other types and without Null, so fields taken over
    // from the wrong statement would show in type, size or Required.
    admin().exec(QStringLiteral("CREATE TABLE vx_db_prova.art2 (codice INT NOT NULL, prezzo VARCHAR(10) NOT NULL)"));
    admin().exec(QStringLiteral("INSERT INTO vx_db_prova.art2 VALUES (7, 'caro')"));
    struct colonna {
        const char* nome;
        TFieldType tipo;
        int dimensione;
        const char* tabella;
        bool richiesta;
        const char* valore;
    };
    struct caso {
        const char* testo;
        std::vector<colonna> colonne;
    };
    // Shared by the cases that run the same statement on art, so all of them are held to exactly
    // the same columns.
    const std::vector<colonna> di_art = {{"codice", ftWideString, 20, "art", false, "A1"},
                                         {"prezzo", ftFloat, 20, "art", false, "1,25"}};
    // The order matters: the same text twice in a row, a look-alike on art2, the first text again,
    // the two names swapped by aliases, and last a join in which both tables give a codice.
    const caso casi[] = {
        {"select codice, prezzo from art where id = 1", di_art},
        {"select codice, prezzo from art where id = 1", di_art},
        {"select codice, prezzo from art2",
         {{"codice", ftInteger, 11, "art2", true, "7"}, {"prezzo", ftWideString, 10, "art2", true, "caro"}}},
        {"select codice, prezzo from art where id = 1", di_art},
        {"select prezzo codice, codice prezzo from art where id = 1",
         {{"codice", ftFloat, 20, "art", false, "1,25"}, {"prezzo", ftWideString, 20, "art", false, "A1"}}},
        {"select a.codice, b.codice from art a join art2 b where a.id = 1",
         {{"codice", ftWideString, 20, "art", false, "A1"}, {"codice_1", ftInteger, 11, "art2", true, "7"}}},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.testo);
        // A new object for each case holds no fields of its own yet, so a wrong column could only
        // come from something the queries share.
        TMyQuery nuova;
        nuova.set_Connection(connection.get());
        nuova.SQL().set_Text(QString::fromLatin1(c.testo));
        nuova.Open();
        // Stops the test on a mismatch, since the loop below uses the same index for the expected
        // columns.
        ASSERT_EQ(nuova.FieldCount(), int(c.colonne.size()));
        for (int i = 0; i < nuova.FieldCount(); ++i) {
            const TField* f = nuova.Fields(i);
            const colonna& atteso = c.colonne[size_t(i)];
            // Lower case on both sides, so the check is about the name and the added _1, not about
            // the case in which the server reports it.
            EXPECT_EQ(f->FieldName().toLower(), QLatin1String(atteso.nome));
            EXPECT_EQ(f->DataType(), atteso.tipo);
            EXPECT_EQ(f->Size(), atteso.dimensione);
            // The origin gives the real table, so the join expects art and art2 although the text
            // calls them a and b.
            EXPECT_EQ(f->Origin().table, QLatin1String(atteso.tabella));
            EXPECT_EQ(f->Required(), atteso.richiesta);
            EXPECT_EQ(f->AsString(), QLatin1String(atteso.valore));
        }
    }
}

// Each column's origin is its own, though most columns of a result share
// their database and table: an alias, another table, a computed column.
TEST_F(DbQuery, EachColumnKeepsItsOwnOrigin)
{
    admin().exec(QStringLiteral("CREATE TABLE vx_db_prova.art2 (codice INT NOT NULL, prezzo VARCHAR(10) NOT NULL)"));
    admin().exec(QStringLiteral("INSERT INTO vx_db_prova.art2 VALUES (7, 'caro')"));
    // art2 is joined twice, as b and under its own name, so one table appears with two aliases.
    // The sum belongs to no table and has an empty origin in all four parts.
    q.SQL().set_Text(QStringLiteral("select a.codice, b.codice, a.prezzo costo, 1 + 1 due, art2.prezzo, a.id "
                                    "from art a join art2 b join art2 where a.id = 1"));
    q.Open();
    const struct {
        const char* database;
        const char* tabella;
        const char* alias;
        const char* colonna;
    } attese[] = {{"vx_db_prova", "art", "a", "codice"},     {"vx_db_prova", "art2", "b", "codice"},
                  {"vx_db_prova", "art", "a", "prezzo"},     {"", "", "", ""},
                  {"vx_db_prova", "art2", "art2", "prezzo"}, {"vx_db_prova", "art", "a", "id"}};
    // The expected rows stand in the order of the select list and are matched by index.
    ASSERT_EQ(q.FieldCount(), int(std::size(attese)));
    for (int i = 0; i < q.FieldCount(); ++i) {
        SCOPED_TRACE(q.Fields(i)->FieldName().toStdString());
        const TFieldOrigin& o = q.Fields(i)->Origin();
        EXPECT_EQ(o.database, QLatin1String(attese[i].database));
        EXPECT_EQ(o.table, QLatin1String(attese[i].tabella));
        EXPECT_EQ(o.alias, QLatin1String(attese[i].alias));
        EXPECT_EQ(o.column, QLatin1String(attese[i].colonna));
    }
}

TEST_F(DbQuery, TextsReadDuringAWalkStayAsTheyWereRead)
{
    // Every kind of text a field shows, long and short in turn, so a text
    // kept by the caller would show if a later read wrote over it.
    admin().exec(QStringLiteral(
        "CREATE TABLE vx_db_prova.testi (n INT PRIMARY KEY, t VARCHAR(40), v DECIMAL(18,6), g DATE, m DATETIME, "
        "b TINYINT(1))"));
    admin().exec(QStringLiteral(
        "INSERT INTO vx_db_prova.testi VALUES (1, 'una descrizione piuttosto lunga', 1234.5, '2024-03-09', "
        "'2024-03-09 10:11:12', 1), (2, 'x', 0, '2023-12-31', '2023-12-31 00:00:00', 0), (3, 'perché sì', -0.25, "
        "NULL, NULL, NULL), (4, '', 12, '2024-01-01', '2024-01-01 23:59:59', 1), (5, NULL, NULL, NULL, NULL, NULL)"));
    // Five records of six fields give 30 texts in kept, so field i of record r, both counted from
    // 0, is at r * 6 + i.
    q.SQL().set_Text(QStringLiteral("select n, t, v, g, m, b from testi order by n"));
    q.Open();
    QStringList kept;
    for (q.First(); !q.Eof(); q.Next())
        for (int i = 0; i < q.FieldCount(); ++i)
            kept << q.Fields(i)->AsString();
    // Prices lose their trailing zeros, and a date and time at midnight shows the date alone:
    // record 2 has 31/12/2023 twice, once from g and once from m.
    const QStringList expected = {"1",
                                  "una descrizione piuttosto lunga",
                                  "1234,5",
                                  "09/03/2024",
                                  "09/03/2024 10:11:12",
                                  "1",
                                  "2",
                                  "x",
                                  "0",
                                  "31/12/2023",
                                  "31/12/2023",
                                  "0",
                                  "3",
                                  "perché sì",
                                  "-0,25",
                                  "",
                                  "",
                                  "",
                                  "4",
                                  "",
                                  "12",
                                  "01/01/2024",
                                  "01/01/2024 23:59:59",
                                  "1",
                                  "5",
                                  "",
                                  "",
                                  "",
                                  "",
                                  ""};
    // QString treats a null and an empty text as equal, so this comparison cannot tell them apart;
    // the isNull checks below do.
    EXPECT_EQ(kept, expected);
    // A NULL reads as the null text, an empty value as an empty one.
    EXPECT_FALSE(kept[19].isNull()) << "the empty VARCHAR";
    // 4 * 6 + 1: the second field of the fifth record.
    EXPECT_TRUE(kept[25].isNull()) << "the NULL VARCHAR";
    // 2 * 6 + 3: the fourth field of the third record.
    EXPECT_TRUE(kept[15].isNull()) << "the NULL date";

    // A text held while the same field is read again keeps its value.
    q.First();
    TField* t = q.FieldByName(QStringLiteral("t"));
    // Kept as a value while t moves on to the next record; a text that merely pointed into the
    // field's buffer would turn into "x".
    const QString first = t->AsString();
    q.Next();
    const QString second = t->AsString();
    EXPECT_EQ(first, QStringLiteral("una descrizione piuttosto lunga"));
    EXPECT_EQ(second, QStringLiteral("x"));
    EXPECT_EQ(q.FieldText(QStringLiteral("t")), QStringLiteral("x"));
}

namespace {

// The `id` of each record of an open query, in its order.
QList<int> ids_in_order(TMyQuery& q)
{
    QList<int> ids;
    // Moves the cursor and leaves it at the end, so a caller that needs a certain record has to go
    // there again, as the GotoBookmark after the first use does.
    for (q.First(); !q.Eof(); q.Next())
        ids << q.FieldByName(QStringLiteral("id"))->AsInteger();
    return ids;
}

} // namespace

TEST_F(DbQuery, EveryMoveReadsItsOwnRowBeforeAndAfterEdits)
{
    // Rows are reached by stepping through the server's list, by an index
    // made on the first jump, or by their slots once an edit needs them:
    // each move below must land on its row whichever way it goes.
    admin().exec(QStringLiteral("CREATE TABLE vx_db_prova.righe (id INT PRIMARY KEY, n INT)"));
    // n is ten times the id in each row, so a move that shows the id of one row with the values of
    // another is noticed at once.
    admin().exec(QStringLiteral("INSERT INTO vx_db_prova.righe VALUES (1, 10), (2, 20), (3, 30), (4, 40), (5, 50), "
                                "(6, 60), (7, 70), (8, 80)"));
    q.SQL().set_Text(QStringLiteral("select id, n from righe order by id"));
    q.Open();
    // Looks the field up at each call instead of keeping a pointer, so the helper stays right
    // after the Close and Open further down.
    const auto n_field = [&] { return q.FieldByName(QStringLiteral("n")); };
    const auto id = [&] { return q.FieldByName(QStringLiteral("id"))->AsInteger(); };
    // Filled by the "bookmark" step and used by the last one, so it has to live outside the list
    // of moves.
    TBookmark at_six;
    // Each step starts where the one before ended, so the order is part of the test. From row 1:
    // two Next reach 3, the peek reads row index 6 (id 7) without moving, Next gives 4, Prior 3,
    // Last 8, RecNo 5, three back 2, First 1, five on 6; the search for 30 goes to 3 and the
    // bookmark back to 6.
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"Next", [&] { q.Next(); }},
        {"Next", [&] { q.Next(); }},
        {"peek ahead", [&] { EXPECT_EQ(q.value_at(6, 0).toInt(), 7); }},
        {"Next after a peek", [&] { q.Next(); }},
        {"Prior", [&] { q.Prior(); }},
        {"Last", [&] { q.Last(); }},
        {"RecNo", [&] { q.set_RecNo(5); }},
        {"MoveBy back", [&] { q.MoveBy(-3); }},
        {"First", [&] { q.First(); }},
        {"MoveBy on", [&] { q.MoveBy(5); }},
        {"bookmark", [&] { at_six = q.GetBookmark(); }},
        {"Locate", [&] { EXPECT_TRUE(q.Locate(QStringLiteral("n"), 30)); }},
        {"GotoBookmark", [&] { q.GotoBookmark(at_six); }},
    };
    const std::vector<int> expected = {2, 3, 3, 4, 3, 8, 5, 2, 1, 6, 6, 3, 6};
    ASSERT_EQ(moves.size(), expected.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        moves[i].second();
        EXPECT_EQ(id(), expected[i]) << moves[i].first;
        EXPECT_EQ(n_field()->AsInteger(), expected[i] * 10) << moves[i].first;
    }

    // An edit gives the rows their slots: the bookmark, the order and the
    // values of every other row stay.
    q.Edit();
    // The moves ended on id 6, so its n changes from 60 to 66.
    n_field()->set_AsInteger(66);
    q.Post();
    EXPECT_TRUE(q.BookmarkValid(at_six));
    // Record 2 is still id 2. Deleting it shifts id 6 from the sixth place to the fifth, so a
    // bookmark that were a mere position would now miss its row.
    q.set_RecNo(2);
    q.Delete();
    EXPECT_EQ(ids_in_order(q), (QList<int>{1, 3, 4, 5, 6, 7, 8}));
    q.GotoBookmark(at_six);
    EXPECT_EQ(n_field()->AsInteger(), 66);
    // From id 6 back to id 5, whose n is still 50: the edit and the deletion left its values
    // alone.
    q.Prior();
    EXPECT_EQ(n_field()->AsInteger(), 50);

    // A reopen after a jump reads the new result, not the old index.
    admin().exec(QStringLiteral("DELETE FROM vx_db_prova.righe WHERE id IN (1, 5)"));
    // Rows 1 and 5 were removed by the admin connection and are unknown to q until it opens again.
    // Id 2 is missing from the new result too, so the Delete above did reach the server.
    q.Close();
    q.Open();
    EXPECT_EQ(ids_in_order(q), (QList<int>{3, 4, 6, 7, 8}));
    q.Last();
    q.Prior();
    EXPECT_EQ(id(), 7);
    // Refresh reads the rows again but stays on id 7, and the Next after it goes on from there to
    // 8.
    q.Refresh();
    EXPECT_EQ(id(), 7);
    q.Next();
    EXPECT_EQ(id(), 8);
}
