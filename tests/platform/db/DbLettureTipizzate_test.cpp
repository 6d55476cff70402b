/*
 * Checks the short typed readers of TMyQuery (testo, numero, intero, data, booleano) and the calls
 * that bind values by name, apri and esegui, against a real table. The fixture prepares one select
 * with a :codice marker, and the tests open it again with different values to reach a full row, a
 * Null row, an empty result and a closed query. What the readers give back depends on that state:
 * a missing value reads as the empty value of its type, while an unknown name raises only when the
 * query is open.
 */
#include "DbConnectionFixture.h"
#include "EDatabaseError.h"
#include "TMyQuery.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class DbLetture : public DbConnectionTest {
protected:
    void SetUp() override
    {
        DbConnectionTest::SetUp();
        admin().exec(
            QStringLiteral("CREATE TABLE vx_db_prova.lt (codice VARCHAR(40) PRIMARY KEY, prezzo DECIMAL(18,6), "
                           "pezzi INT, data DATE, attivo TINYINT(1))"));
        admin().exec(QStringLiteral("INSERT INTO vx_db_prova.lt VALUES ('A1', 1.25, 7, '2024-01-05', 1), "
                                    "('N', NULL, NULL, NULL, NULL)"));
        q.set_Connection(connection.get());
        // The like lets one text serve both kinds of case: 'A1' matches itself, 'Z%' matches
        // nothing and gives an empty result.
        q.SQL().set_Text(QStringLiteral("select * from lt where codice like :codice order by codice"));
    }
    TMyQuery q;
};

} // namespace

TEST_F(DbLetture, EveryTypeReadsItsValueOrItsEmptyValue)
{
    const struct {
        const char* nome;
        const char* codice; // nullptr: the query stays closed
        QString testo;
        double numero;
        int intero;
        QDate data;
        bool booleano;
    } casi[] = {
        {"a row", "A1", "A1", 1.25, 7, QDate(2024, 1, 5), true},
        {"Null fields", "N", "N", 0, 0, QDate(), false},
        {"no rows", "Z%", "", 0, 0, QDate(), false},
        {"closed", nullptr, "", 0, 0, QDate(), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Closing first matters for the last case, which never calls apri and would otherwise read
        // the result of the case before.
        q.Close();
        if (c.codice) {
            // apri tells whether a row was found: true for A1 and for N, whose other fields are
            // Null, and false for Z%.
            EXPECT_EQ(q.apri({{"codice", QString::fromLatin1(c.codice)}}), c.codice[0] != 'Z');
        }
        // Null reads empty through every type; the key is never Null.
        EXPECT_EQ(q.testo("codice"), c.testo);
        // Holds because no row stores a price of 0: the text is empty just where the number falls
        // back to 0. A stored zero would need a column of its own here.
        EXPECT_EQ(q.testo(QStringLiteral("prezzo")).isEmpty(), c.numero == 0);
        EXPECT_EQ(q.numero("prezzo"), c.numero);
        EXPECT_EQ(q.intero(QStringLiteral("pezzi")), c.intero);
        EXPECT_EQ(q.data("data"), c.data);
        EXPECT_EQ(q.booleano("attivo"), c.booleano);
    }
}

TEST_F(DbLetture, ARecordBeingAppendedToAnEmptyResultReadsItsValues)
{
    // An engine filling a new header reads back what it wrote before Post.
    ASSERT_FALSE(q.apri({{"codice", "Z%"}}));
    q.Append();
    q.FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("B2"));
    q.FieldByName(QStringLiteral("pezzi"))->set_AsInteger(3);
    EXPECT_EQ(q.testo("codice"), QStringLiteral("B2"));
    EXPECT_EQ(q.intero("pezzi"), 3);
    EXPECT_EQ(q.numero("prezzo"), 0) << "a field not written is Null";
    // Cancel drops the unsaved record, so the result is empty again and B2 can no longer be read.
    q.Cancel();
    EXPECT_EQ(q.testo("codice"), QString());
}

TEST_F(DbLetture, AMissingFieldOfAnOpenDatasetRaises)
{
    ASSERT_TRUE(q.apri({{"codice", "A1"}}));
    EXPECT_THROW(q.testo("nessuno"), EDatabaseError);
    q.Close();
    // The same unknown name raises two lines above; once closed, the query has no columns to check
    // it against and gives the empty value.
    EXPECT_EQ(q.testo("nessuno"), QString());
}

TEST_F(DbLetture, ValuesAreBoundByNameInOneCall)
{
    TMyQuery scrivi;
    scrivi.set_Connection(connection.get());
    scrivi.SQL().set_Text(QStringLiteral("insert into lt (codice, pezzi, data) values (:codice, :pezzi, :data)"));
    // The order of the list is not the order of the markers.
    scrivi.esegui({{"data", QDate(2025, 2, 3)}, {"codice", "x'); drop table lt; --"}, {"pezzi", 3}});
    // The quote and the statement text inside the code arrived as part of the value: the row is
    // found by its first two characters, and the table is still there.
    ASSERT_TRUE(q.apri({{"codice", "x'%"}}));
    EXPECT_EQ(q.intero("pezzi"), 3);
    EXPECT_EQ(q.data("data"), QDate(2025, 2, 3));
    EXPECT_FALSE(q.apri({{"codice", "nessuno"}}));
    EXPECT_THROW(q.apri({{"codice", "A1"}, {"altro", 1}}), EDatabaseError);
    EXPECT_THROW(scrivi.esegui({{"codice", "B"}, {"pezzi", 1}, {"data", QDate()}, {"altro", 1}}), EDatabaseError);
    // A1, N and the one insert that went through make 3; the call with the extra name altro wrote
    // no row.
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from vx_db_prova.lt")), "3");
}

// A name read by its text is looked up once per layout: a reopen on other
// columns, and another text at the address of one read before, find their
// own column.
TEST_F(DbLetture, ANameReadByItsTextFollowsTheColumnsOfEachOpen)
{
    ASSERT_TRUE(q.apri({{"codice", QStringLiteral("A1")}}));
    EXPECT_EQ(q.numero("pezzi"), 7);
    EXPECT_EQ(q.FieldByLiteral("prezzo")->Index(), 1);

    q.Close();
    // The aliases swap the two names: prezzo is now 7 * 2 = 14 in column 0, and pezzi is the price
    // 1.25 in column 1.
    q.SQL().set_Text(QStringLiteral("select pezzi * 2 prezzo, prezzo pezzi from lt where codice = 'A1'"));
    q.Open();
    EXPECT_EQ(q.numero("pezzi"), 1.25);
    EXPECT_EQ(q.numero("prezzo"), 14);
    EXPECT_EQ(q.FieldByLiteral("prezzo")->Index(), 0);
    EXPECT_THROW(q.testo("codice"), EDatabaseError) << "no longer a column";

    // The buffer changes its text but not its address, so a lookup remembered by pointer alone
    // would give 1.25 again instead of 14. "prezzo" with its end mark takes 7 of the 8 bytes.
    char nome[8] = "pezzi";
    EXPECT_EQ(q.numero(nome), 1.25);
    std::strcpy(nome, "prezzo");
    EXPECT_EQ(q.numero(nome), 14) << "the same address, another name";
}
