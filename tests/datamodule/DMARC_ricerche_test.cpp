/*
 * Runs the data module's lookups, period updates, work tables, decimals and audit stamps against
 * real test databases. A base fixture builds a fresh module for each test, points its connections
 * at the company, system and work databases and sets the current user; derived fixtures then add
 * the rows their tests need. A test usually writes rows over the module's own connections, calls
 * one module method, and checks the return value, the lookup dataset the method filled, or the
 * table contents read through the separate admin connection. The module keeps state between calls,
 * such as the current user, the maximum date, the open company record and the last row found, so
 * the order of calls inside a test matters.
 */
#include "DMARC.h"

#include "EDatabaseError.h"
#include "Exception.h"
#include "RunTimeErrors.h"
#include "TMyStoredProc.h"
#include "TMyTable.h"
#include "TestDatabase.h"
#include "query_vx.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A data module whose three connections reach the test databases, with
// MARIO logged in.
class DbModuloDati : public vx_test::DbTest {
protected:
    std::unique_ptr<TARC> modulo;

    // The base set-up runs first, and the connections are pointed at the test databases before any
    // derived fixture inserts its rows through them. A derived SetUp must therefore call this one
    // before its own inserts.
    void SetUp() override
    {
        vx_test::DbTest::SetUp();
        modulo = std::make_unique<TARC>();
        collega(modulo->arc, names().arc);
        collega(modulo->arcdit, names().ditta);
        collega(modulo->arcsor, names().ordinamento);
        modulo->sessione.utente_attivo = QStringLiteral("MARIO");
    }
    void TearDown() override
    {
        // Without this reset the module, with its datasets and connections, would live until the
        // fixture's destructor, which runs after the base TearDown.
        modulo.reset();
        vx_test::DbTest::TearDown();
    }

    void collega(TMyConnection_vx* c, const QString& database) { vx_test::point_at_test_server(*c, database); }

    // Runs one statement on the company connection. The values fill the named parameters in the
    // order in which these appear in the text, so the list must follow that order.
    void ditta(const char* sql, const QVariantList& valori = {})
    {
        modulo->arcdit->ExecSQL(QString::fromUtf8(sql), valori);
    }
    QString campo(TMyQuery* q, const char* nome) { return q->FieldByName(QString::fromUtf8(nome))->AsString(); }
};

// ---------------------------------------------------------------------------
// cerca_record / esiste_record

class DbCercaRecord : public DbModuloDati {
protected:
    void SetUp() override
    {
        DbModuloDati::SetUp();
        // Two articles go into the company database and the filters into the system one, so a test
        // can tell which connection was searched. The filter row with X in both columns serves the
        // case where a single value is bound to two keys.
        ditta("insert into art (codice, descrizione) values ('A1', 'bullone'), ('A2', 'dado')");
        modulo->arc->ExecSQL(QStringLiteral("insert into flt (tbl_codice, filtro, descrizione) values "
                                            "('ART', 'a', 'uno'), ('ART', 'b', 'due'), ('CLI', 'a', 'tre'), "
                                            "('X', 'X', 'doppio')"));
    }
};

TEST_F(DbCercaRecord, TheFoundRowStaysInTheCompanyLookup)
{
    // The return value says whether a row was found, and the row itself stays readable in the
    // module's lookup dataset until the next search on the same connection.
    EXPECT_TRUE(
        modulo->esiste_record(modulo->arcdit, QStringLiteral("art"), QStringLiteral("codice"), QStringLiteral("A2")));
    EXPECT_EQ(campo(modulo->dataset_ricerca, "descrizione"), "dado");
    EXPECT_EQ(campo(modulo->dataset_ricerca, "codice"), "A2");

    EXPECT_FALSE(
        modulo->esiste_record(modulo->arcdit, QStringLiteral("art"), QStringLiteral("codice"), QStringLiteral("ZZ")));
    // A miss leaves the lookup open and empty, not closed, and the row of A2 is gone. Callers must
    // go by the return value or IsEmpty, since Active is true either way.
    EXPECT_TRUE(modulo->dataset_ricerca->Active());
    EXPECT_TRUE(modulo->dataset_ricerca->IsEmpty());
}

TEST_F(DbCercaRecord, OnTheSystemDatabaseTheRowGoesToItsOwnLookup)
{
    // The company search comes first so that its row can be checked again after the system search.
    // The module has one lookup dataset for each of these two databases, and a search in one must
    // not disturb the other.
    ASSERT_TRUE(
        modulo->esiste_record(modulo->arcdit, QStringLiteral("art"), QStringLiteral("codice"), QStringLiteral("A1")));
    ASSERT_TRUE(modulo->cerca_record(modulo->arc, QStringLiteral("flt"), QStringLiteral("tbl_codice"),
                                     QStringLiteral("filtro, descrizione"), QStringLiteral("CLI")));
    EXPECT_EQ(campo(modulo->dataset_ricerca_arc, "descrizione"), "tre");
    // cerca_record selects just the listed fields, here two, where esiste_record reads the whole
    // row.
    EXPECT_EQ(modulo->dataset_ricerca_arc->FieldCount(), 2);
    // The company lookup still holds its own row.
    EXPECT_EQ(campo(modulo->dataset_ricerca, "descrizione"), "bullone");
}

TEST_F(DbCercaRecord, AnotherConnectionRunsNothing)
{
    // The work connection is valid and its table exists, but lookups serve only the company and
    // system connections. The answer is false without an exception, as it is for a null
    // connection, and neither lookup dataset gets opened.
    EXPECT_FALSE(modulo->esiste_record(modulo->arcsor, QStringLiteral("vx_sor"), QStringLiteral("id"), 1));
    EXPECT_FALSE(modulo->esiste_record(nullptr, QStringLiteral("art"), QStringLiteral("codice"), QStringLiteral("A1")));
    EXPECT_FALSE(modulo->dataset_ricerca->Active());
    EXPECT_FALSE(modulo->dataset_ricerca_arc->Active());
}

TEST_F(DbCercaRecord, SeveralKeysAreBoundInOrder)
{
    // Key names are separated by semicolons, and the values in the list pair with them by
    // position: ART goes to tbl_codice and b to filtro.
    const QString chiavi = QStringLiteral("tbl_codice;filtro");
    ASSERT_TRUE(modulo->esiste_record(modulo->arc, QStringLiteral("flt"), chiavi, QVariantList{"ART", "b"}));
    EXPECT_EQ(campo(modulo->dataset_ricerca_arc, "descrizione"), "due");
    // The text is compared to the character, including the double space after "and" and the line
    // end that a string list adds to its last line.
    EXPECT_EQ(modulo->dataset_ricerca_arc->SQL().Text(),
              "select * from flt where tbl_codice = :tbl_codice and  filtro = :filtro\r\n");

    // The same two values in swapped order find nothing, which proves that position decides the
    // pairing.
    EXPECT_FALSE(modulo->esiste_record(modulo->arc, QStringLiteral("flt"), chiavi, QVariantList{"b", "ART"}));
    // One value that is not an array binds every key.
    ASSERT_TRUE(modulo->esiste_record(modulo->arc, QStringLiteral("flt"), chiavi, QStringLiteral("X")));
    EXPECT_EQ(campo(modulo->dataset_ricerca_arc, "descrizione"), "doppio");
    // A list with fewer values than keys is an error; the missing one is neither bound as null nor
    // filled by repeating the first.
    EXPECT_THROW(modulo->esiste_record(modulo->arc, QStringLiteral("flt"), chiavi, QVariantList{"ART"}),
                 vcl::ERangeError);
}

TEST_F(DbCercaRecord, ValuesWithQuotesAndBackslashesAreFoundExactly)
{
    // In the C++ literals a double backslash is one character, so the stored codes are O'B\1, O'B
    // and O'B\\1. They differ only in their backslashes and ending, so a search that treated the
    // backslash as an escape would find the wrong row or none.
    ditta("insert into art (codice, descrizione) values (:a, 'esatto'), (:b, 'corto'), (:c, 'doppia')",
          {QStringLiteral("O'B\\1"), QStringLiteral("O'B"), QStringLiteral("O'B\\\\1")});
    const struct {
        QString codice;
        const char* descrizione; // nullptr: not found
    } casi[] = {
        {QStringLiteral("O'B\\1"), "esatto"},     {QStringLiteral("O'B"), "corto"},
        {QStringLiteral("O'B\\\\1"), "doppia"},   {QStringLiteral("O'B\\"), nullptr},
        {QStringLiteral("' or '1'='1"), nullptr}, {QStringLiteral("A1' -- "), nullptr},
    };
    for (const auto& c : casi) {
        const bool trovato = modulo->esiste_record(modulo->arcdit, QStringLiteral("art"), QStringLiteral("codice"),
                                                   c.codice);
        EXPECT_EQ(trovato, c.descrizione != nullptr) << c.codice.toStdString();
        // The description is read only when a row was found and one was expected, because a null
        // expected text cannot be compared and an empty lookup has no row to read.
        if (trovato && c.descrizione) {
            EXPECT_EQ(campo(modulo->dataset_ricerca, "descrizione"), c.descrizione) << c.codice.toStdString();
        }
    }
}

TEST_F(DbCercaRecord, NamesThatAreNotPlainIdentifiersAreRefused)
{
    // Each row spoils one argument: the table, the key list or the field list. A name qualified
    // with its database, a trailing semicolon, a leading space and an empty field list are refused
    // as well, so callers must pass bare names.
    const struct {
        const char* tabella;
        const char* chiavi;
        const char* campi;
    } casi[] = {
        {"art' or '1'='1", "codice", "*"},
        {"art; drop table art", "codice", "*"},
        {"art`", "codice", "*"},
        {"arc.utn", "codice", "*"},
        {"art", "codice'", "*"},
        {"art", "codice;", "*"},
        {"art", " codice", "*"},
        {"art", "codice", "descrizione from art -- "},
        {"art", "codice", "codice, (select 1)"},
        {"art", "codice", ""},
    };
    for (const auto& c : casi)
        EXPECT_THROW(modulo->cerca_record(modulo->arcdit, QString::fromUtf8(c.tabella), QString::fromUtf8(c.chiavi),
                                          QString::fromUtf8(c.campi), QStringLiteral("A1")),
                     vcl::Exception)
            << c.tabella << " | " << c.chiavi << " | " << c.campi;
    // The count comes from the admin connection and confirms that both seeded articles are still
    // there after the refused calls.
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from arc_test.art")), "2");

    // The other methods that take a table or key name as text must refuse the same kind of name,
    // so a new method of this sort belongs in this list.
    TMyTable tabella;
    EXPECT_THROW(modulo->apri_tabella_utente(QStringLiteral("vx_sor where 1=1"), tabella), vcl::Exception);
    EXPECT_THROW(modulo->svuota_tabella_utente(QStringLiteral("vx_sor'")), vcl::Exception);
    EXPECT_THROW(modulo->cerca_record_validita(QStringLiteral("art"), QStringLiteral("A"), QStringLiteral("codice'"),
                                               QStringLiteral("A1"), {}, {}, {}, {}, {}, {}, {}, {}, QDate(2024, 1, 1)),
                 vcl::Exception);
    bool trovato = false;
    QString u1, u2;
    QDateTime d1, d2;
    // The query is opened first because the method works on its current record; the exception is
    // then due to the table name and not to a closed dataset.
    auto q = db::query(modulo->arcdit, QStringLiteral("select * from art"));
    q->Open();
    EXPECT_THROW(modulo->dati_creazione_record(trovato, q.get(), QStringLiteral("art where 1=1 or id"), u1, d1, u2, d2),
                 vcl::Exception);
}

// ---------------------------------------------------------------------------
// riapri_query, cambio_valuta

class DbApriQuery : public DbModuloDati {};

TEST_F(DbApriQuery, ADateValueIsBoundAsADate)
{
    ditta("insert into tvf (tva_codice, data, cambio) values ('USD', '2024-03-01', 1.08)");
    // apri binds the values by parameter name, opens the query and returns whether there is a row.
    // The second call reuses the same query with the next day, for which no rate is stored, and
    // gives false.
    auto q = db::query(modulo->arcdit, QStringLiteral("select cambio from tvf where data = :data"));
    EXPECT_TRUE(q->apri({{"data", QDate(2024, 3, 1)}}));
    // The type of the bound parameter is checked too, since a date passed as text could still
    // match the row and hide a lost type.
    EXPECT_EQ(q->Params(0)->DataType(), ftDate);
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1.08);
    EXPECT_FALSE(q->apri({{"data", QDate(2024, 3, 2)}}));
}

TEST_F(DbApriQuery, AQueryWithoutParametersIsReopened)
{
    // The first call opens a closed query and returns false because the table is empty. The second
    // finds the new article, which shows that the statement is run again and its earlier result is
    // not reused.
    auto q = db::query(modulo->arcdit, QStringLiteral("select * from art"));
    EXPECT_FALSE(q->Active());
    EXPECT_FALSE(modulo->riapri_query(q.get()));
    ditta("insert into art (codice) values ('A1')");
    EXPECT_TRUE(modulo->riapri_query(q.get()));
}

TEST_F(DbApriQuery, ExchangeRateFallsBackToTheCurrencyThenToOne)
{
    ditta("insert into tva (codice, cambio) values ('USD', 1.1), ('GBP', 0.85)");
    ditta("insert into tvf (tva_codice, data, cambio) values ('USD', '2024-03-01', 1.08)");
    // The rate is sought in three steps: the row of tvf for that exact day, then the currency's
    // own rate in tva, then 1. USD on 2 March gives 1.1 and not the 1.08 of the day before, so a
    // daily rate does not carry over. YEN is in neither table and gives 1.
    const struct {
        const char* valuta;
        QDate data;
        double cambio;
    } casi[] = {
        {"USD", QDate(2024, 3, 1), 1.08},
        {"USD", QDate(2024, 3, 2), 1.1},
        {"GBP", QDate(2024, 3, 1), 0.85},
        {"YEN", QDate(2024, 3, 1), 1},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(modulo->cambio_valuta(QString::fromUtf8(c.valuta), c.data), c.cambio)
            << c.valuta << " " << c.data.toString(Qt::ISODate).toStdString();
}

// ---------------------------------------------------------------------------
// cerca_record_validita

// Price periods by article and kind; ART2 is a key that must stay untouched.
class DbPeriodiValidita : public DbModuloDati {
protected:
    // ART1 starts with two adjoining periods, split at 1 July 2024, and the second runs to
    // 2999-12-31. The tests add or remove a period around these two and look at how the
    // neighbours' end dates move.
    void SetUp() override
    {
        DbModuloDati::SetUp();
        ditta("create table periodi (id int auto_increment primary key, codice varchar(20), tipo varchar(4), "
              "data_inizio date, data_fine date)");
        inserisci("ART1", "2024-01-01", "2024-06-30");
        inserisci("ART1", "2024-07-01", "2999-12-31");
        inserisci("ART2", "2024-01-01", "2024-12-31");
    }
    // Without an end date the column is null, which is the state of a newly written period before
    // the module works out where it ends.
    void inserisci(const char* codice, const char* inizio, const QVariant& fine = QVariant())
    {
        ditta("insert into periodi (codice, tipo, data_inizio, data_fine) values (:c, 'V', :i, :f)",
              {QString::fromUtf8(codice), QString::fromUtf8(inizio), fine});
    }
    void elimina(const char* codice, const char* inizio)
    {
        ditta("delete from periodi where codice = :c and data_inizio = :i",
              {QString::fromUtf8(codice), QString::fromUtf8(inizio)});
    }
    // The row must be inserted or deleted before this call, which only adjusts the end dates
    // around it. The date is the start of the period written or removed, codice and tipo are the
    // keys, and the four remaining key pairs are left empty.
    void aggiorna(const char* modo, const char* codice, QDate data)
    {
        modulo->cerca_record_validita(QStringLiteral("periodi"), QString::fromUtf8(modo), QStringLiteral("codice"),
                                      QString::fromUtf8(codice), QStringLiteral("tipo"), QStringLiteral("V"), {}, {},
                                      {}, {}, {}, {}, data);
    }
    // "start..end" of every period, in start order.
    QString periodi(const char* codice)
    {
        // concat gives null as soon as one part is null, and group_concat skips nulls, so without
        // coalesce a period with no end date would vanish from the list instead of showing as "-".
        return admin().scalar(
            QStringLiteral("select group_concat(concat(data_inizio, '..', coalesce(data_fine, '-')) "
                           "order by data_inizio separator ' ') from arc_test.periodi where codice = '%1'")
                .arg(QLatin1String(codice)));
    }
};

TEST_F(DbPeriodiValidita, APeriodInsertedBetweenTwoClosesTheEarlierAndEndsBeforeTheLater)
{
    // The new period starts on 1 April with no end. The earlier one is cut from 30 June to 31
    // March, the day before, and the new one gets 30 June, the day before the next start. ART2
    // shares the kind but not the article, so its period stays.
    inserisci("ART1", "2024-04-01");
    aggiorna("A", "ART1", QDate(2024, 4, 1));
    EXPECT_EQ(periodi("ART1"), "2024-01-01..2024-03-31 2024-04-01..2024-06-30 2024-07-01..2999-12-31");
    EXPECT_EQ(periodi("ART2"), "2024-01-01..2024-12-31");
}

TEST_F(DbPeriodiValidita, APeriodAfterTheLastEndsAtTheMaximumDate)
{
    // The maximum date is held as text in day/month/year order. No period follows 1 January 2025,
    // so the new one ends on 31 December 2099, and the one before it shrinks from 2999-12-31 to 31
    // December 2024.
    modulo->data_massima = QStringLiteral("31/12/2099");
    inserisci("ART1", "2025-01-01");
    aggiorna("A", "ART1", QDate(2025, 1, 1));
    EXPECT_EQ(periodi("ART1"), "2024-01-01..2024-06-30 2024-07-01..2024-12-31 2025-01-01..2099-12-31");
}

TEST_F(DbPeriodiValidita, DeletingAPeriodExtendsTheEarlierOne)
{
    // What is left once the period of 2024-04-01 .. 2024-06-30 is deleted.
    ditta("update periodi set data_fine = '2024-03-31' where codice = 'ART1' and data_inizio = '2024-01-01'");
    // No row starts on 1 April any more. The date still marks the gap, and the earlier period is
    // extended up to the day before the next start, 30 June.
    aggiorna("D", "ART1", QDate(2024, 4, 1));
    EXPECT_EQ(periodi("ART1"), "2024-01-01..2024-06-30 2024-07-01..2999-12-31");

    // Now nothing follows the gap, so the remaining period runs to the maximum date. The deleted
    // row can no longer supply 2999-12-31; it comes from the module's setting, which this test
    // leaves alone.
    elimina("ART1", "2024-07-01");
    aggiorna("D", "ART1", QDate(2024, 7, 1));
    EXPECT_EQ(periodi("ART1"), "2024-01-01..2999-12-31");
    EXPECT_EQ(periodi("ART2"), "2024-01-01..2024-12-31");
}

TEST_F(DbPeriodiValidita, LaterKeysMayFollowAnEmptyOne)
{
    // The second key pair is empty and the third holds tipo. An empty pair is skipped and does not
    // end the list, so the result equals that of adjacent keys.
    inserisci("ART1", "2024-04-01");
    modulo->cerca_record_validita(QStringLiteral("periodi"), QStringLiteral("A"), QStringLiteral("codice"),
                                  QStringLiteral("ART1"), {}, {}, QStringLiteral("tipo"), QStringLiteral("V"), {}, {},
                                  {}, {}, QDate(2024, 4, 1));
    EXPECT_EQ(periodi("ART1"), "2024-01-01..2024-03-31 2024-04-01..2024-06-30 2024-07-01..2999-12-31");
}

TEST_F(DbPeriodiValidita, NothingChangesWithoutTheWrittenPeriodOrForAnotherMode)
{
    // Mode A needs a row that starts on the given date, otherwise even the neighbours stay as they
    // are. Modes are case-sensitive, and an unknown one such as "X" or "a" is ignored without an
    // error.
    const QString prima = periodi("ART1");
    aggiorna("A", "ART1", QDate(2024, 4, 1)); // no period starts there
    aggiorna("X", "ART1", QDate(2024, 7, 1));
    aggiorna("a", "ART1", QDate(2024, 7, 1));
    EXPECT_EQ(periodi("ART1"), prima);
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from arc_test.periodi")), "3");
}

TEST_F(DbPeriodiValidita, AMaximumDateThatIsNoDateIsAnError)
{
    // The new period comes after the last one, so its end has to be taken from the maximum date,
    // and an empty text cannot be converted to a date.
    modulo->data_massima = QString();
    inserisci("ART1", "2025-01-01");
    EXPECT_THROW(aggiorna("A", "ART1", QDate(2025, 1, 1)), vcl::EConvertError);
}

// ---------------------------------------------------------------------------
// Work tables

class DbTabelleUtente : public DbModuloDati {
protected:
    void SetUp() override
    {
        DbModuloDati::SetUp();
        // MARIO has two rows, so a delete that stops at the first would show. The user codes
        // o'b\x, o'b and x are pieces of one another, so a wrongly quoted or cut code would hit a
        // neighbour's row.
        for (const char* utente : {"MARIO", "MARIO", "LUCA", "o'b\\x", "o'b", "x"})
            riga(QString::fromUtf8(utente), QStringLiteral("vecchia"));
    }
    void riga(const QString& utente, const QString& codice)
    {
        modulo->arcsor->ExecSQL(QStringLiteral("insert into vx_sor (utn_codice, codice) values (:u, :c)"),
                                {utente, codice});
    }
    // Gives one entry per row, sorted, so a user with two rows appears twice. It reads through the
    // admin connection and therefore sees every user's rows, without the module's filter.
    QString utenti()
    {
        return admin().scalar(QStringLiteral("select group_concat(utn_codice order by utn_codice separator ',') "
                                             "from arc_ordinamento.vx_sor"));
    }
};

TEST_F(DbTabelleUtente, OpeningRemovesOnlyTheCurrentUsersRows)
{
    // The caller's table component arrives blank. The call sets its connection, deletes the
    // current user's rows and opens it, so opening a work table always discards what that user had
    // left there.
    TMyTable sor;
    modulo->apri_tabella_utente(QStringLiteral("vx_sor"), sor);
    EXPECT_TRUE(sor.Active());
    EXPECT_EQ(sor.Connection(), modulo->arcsor);
    EXPECT_TRUE(sor.IsEmpty());
    EXPECT_EQ(utenti(), "LUCA,o'b,o'b\\x,x");

    // The table shows this user's rows only.
    riga(QStringLiteral("MARIO"), QStringLiteral("nuova"));
    // The row was written over the connection and not through the component, so the table has to
    // be read again. The single record shows that the user filter survives closing and reopening.
    sor.Close();
    sor.Open();
    ASSERT_EQ(sor.RecordCount(), 1);
    EXPECT_EQ(sor.FieldByName(QStringLiteral("codice"))->AsString(), "nuova");
}

TEST_F(DbTabelleUtente, AUserCodeWithQuoteAndBackslashTouchesOnlyItsRows)
{
    // The current user is now o'b\x, changed before the call because the module reads the code
    // from the session each time.
    modulo->sessione.utente_attivo = QStringLiteral("o'b\\x");
    TMyTable sor;
    modulo->apri_tabella_utente(QStringLiteral("vx_sor"), sor);
    EXPECT_TRUE(sor.IsEmpty());
    EXPECT_EQ(utenti(), "LUCA,MARIO,MARIO,o'b,x");

    riga(modulo->sessione.utente_attivo, QStringLiteral("sua"));
    sor.Close();
    sor.Open();
    ASSERT_EQ(sor.RecordCount(), 1);
    EXPECT_EQ(sor.FieldByName(QStringLiteral("codice"))->AsString(), "sua");

    // Emptying removes the row just added, so the list is the same as after the opening; o'b and x
    // keep their rows.
    modulo->svuota_tabella_utente(QStringLiteral("vx_sor"));
    EXPECT_EQ(utenti(), "LUCA,MARIO,MARIO,o'b,x");
}

TEST_F(DbTabelleUtente, AnIndexAsFieldListOrdersTheUsersRowsAndSwitchesWhileOpen)
{
    // The explosion's work table, as the production order opens it.
    TMyTable gesordp;
    // The third argument lists the fields that order the rows. The list begins with the user code,
    // which is the same on every visible row, so the sequence and then the article decide the
    // order.
    modulo->apri_tabella_utente(QStringLiteral("gesordp"), gesordp, QStringLiteral("utn_codice,sequenza,art_codice"));
    EXPECT_TRUE(gesordp.Active());
    const auto scrivi = [&](const char* utente, int sequenza, const char* articolo) {
        modulo->arcsor->ExecSQL(QStringLiteral("insert into gesordp (utn_codice, sequenza, art_codice) "
                                               "values (:u, :s, :a)"),
                                {QLatin1String(utente), sequenza, QLatin1String(articolo)});
    };
    scrivi("MARIO", 20, "B");
    // This row has the lowest sequence and would come first if the user filter were lost.
    scrivi("LUCA", 5, "Z");
    scrivi("MARIO", 10, "C");
    scrivi("MARIO", 10, "A");
    const auto righe = [&] {
        QStringList out;
        for (gesordp.First(); !gesordp.Eof(); gesordp.Next())
            out << gesordp.FieldByName(QStringLiteral("sequenza"))->AsString() + u':' +
                    gesordp.FieldByName(QStringLiteral("art_codice"))->AsString();
        return out;
    };
    // The rows were inserted after the table was opened, so it is reopened before they are read.
    // The two rows with sequence 10 are then ordered by article, A before C, although C was
    // inserted first.
    gesordp.Close();
    gesordp.Open();
    EXPECT_EQ(righe(), (QStringList{"10:A", "10:C", "20:B"}));

    // With the sequence left out of the list the articles alone decide: A, B, C, whose sequences
    // are 10, 20 and 10.
    gesordp.set_OrderFields(QStringLiteral("utn_codice,art_codice"));
    EXPECT_TRUE(gesordp.Active()) << "the switch keeps the table open";
    EXPECT_EQ(righe(), (QStringList{"10:A", "20:B", "10:C"}));
    EXPECT_THROW(gesordp.set_OrderFields(QStringLiteral("utn_codice,art_codice desc")), std::exception)
        << "only plain field names make an order";
}

TEST_F(DbTabelleUtente, EmptyingLeavesOtherUsersRows)
{
    // Emptying needs no table component; the name and the current user are enough. LUCA's single
    // row goes while both rows of MARIO, the user set by the fixture, remain.
    modulo->sessione.utente_attivo = QStringLiteral("LUCA");
    modulo->svuota_tabella_utente(QStringLiteral("vx_sor"));
    EXPECT_EQ(utenti(), "MARIO,MARIO,o'b,o'b\\x,x");
}

// ---------------------------------------------------------------------------
// Decimals of units and currencies

class DbDecimali : public DbModuloDati {
protected:
    void SetUp() override
    {
        DbModuloDati::SetUp();
        // A1 has a different unit for stock, sales and bill use, with 3, 0 and 2 decimals, so each
        // result points to one column. A2 names a unit that is not in the table, to reach the
        // default.
        ditta("insert into tum (codice, decimali) values ('PZ', 0), ('KG', 3), ('MT', 2)");
        ditta("insert into art (codice, tum_codice, tum_codice_vendite, tum_codice_acquisti, tum_codice_dsb) values "
              "('A1', 'KG', 'PZ', '', 'MT'), ('A2', 'XX', 'XX', 'XX', 'XX')");
        ditta("insert into tva (codice, decimali_prezzo) values ('EUR', 2), ('USD', 0)");
    }
};

TEST_F(DbDecimali, DecimalsOfAnArticleByPurpose)
{
    // The purpose must match in case: "VENDITE" is not recognised and gives the 3 decimals of the
    // stock unit, as an empty purpose does. A unit or an article that does not exist gives 4.
    const struct {
        const char* articolo;
        const char* scopo;
        quint16 decimali;
    } casi[] = {
        {"A1", "vendite", 0}, {"A1", "acquisti", 3}, // an empty purchase unit falls back to the stock unit
        {"A1", "dsb", 2},     {"A1", "", 3},         {"A1", "VENDITE", 3}, {"A2", "vendite", 4}, {"NO", "", 4},
    };
    for (const auto& c : casi)
        EXPECT_EQ(modulo->decimali_unita_misura(QString::fromUtf8(c.articolo), QString::fromUtf8(c.scopo)), c.decimali)
            << c.articolo << " " << c.scopo;
}

TEST_F(DbDecimali, UnitsAndCurrenciesWithTheirDefaults)
{
    // A stored 0 is a real setting and must not be taken for a missing one: PZ and USD give 0,
    // while unknown codes give 4 for units and 6 for prices.
    EXPECT_EQ(modulo->decimali_unita(QStringLiteral("KG")), 3);
    EXPECT_EQ(modulo->decimali_unita(QStringLiteral("PZ")), 0);
    EXPECT_EQ(modulo->decimali_unita(QStringLiteral("NO")), 4);
    EXPECT_EQ(modulo->decimali_prezzo_valuta(QStringLiteral("EUR")), 2);
    EXPECT_EQ(modulo->decimali_prezzo_valuta(QStringLiteral("USD")), 0);
    EXPECT_EQ(modulo->decimali_prezzo_valuta(QStringLiteral("NO")), 6);

    QString unita = QStringLiteral("prima");
    modulo->unita_misura_articolo(QStringLiteral("A1"), unita);
    EXPECT_EQ(unita, "KG");
    // A missing article clears the caller's text, so the KG of the call before does not linger.
    modulo->unita_misura_articolo(QStringLiteral("NO"), unita);
    EXPECT_EQ(unita, "");
}

// ---------------------------------------------------------------------------
// normalizza_codice_articolo with the company setting, dati_creazione_record

class DbImpostazioniDitta : public DbModuloDati {};

TEST_F(DbImpostazioniDitta, TheCompanySettingDecidesWhenNotAlways)
{
    modulo->arc->ExecSQL(
        QStringLiteral("insert into dit (codice, normalizza_art_codice) values ('AB', 'no'), ('CD', 'si')"));
    modulo->arc->ExecSQL(QStringLiteral("insert into dit03 (codice) values ('CD')"));
    // A company set to "no" still gets its code normalised when sempre is true. The characters in
    // eccetto are kept: with "/" the code A/B*C becomes A/B_C, since only the asterisk is
    // replaced.
    const struct {
        const char* ditta;
        bool sempre;
        const char* eccetto;
        const char* atteso;
    } casi[] = {
        {"AB", false, "", "A/B*C"},
        {"AB", true, "", "A_B_C"},
        {"CD", false, "", "A_B_C"},
        {"CD", false, "/", "A/B_C"},
    };
    for (const auto& c : casi) {
        // The setting is read from the company record open in the module, so that record has to be
        // loaded before each call. The test stops here if it is not found, as the results would
        // mean nothing.
        ASSERT_TRUE(modulo->dit->apri({{"codice", QString::fromUtf8(c.ditta)}}));
        QString risultato;
        modulo->normalizza_codice_articolo(QStringLiteral("A/B*C"), c.sempre, QString::fromUtf8(c.eccetto), risultato);
        EXPECT_EQ(risultato, QString::fromUtf8(c.atteso)) << c.ditta << " " << c.sempre << " " << c.eccetto;
    }
}

TEST_F(DbImpostazioniDitta, AuditStampsOfTheCurrentRecord)
{
    ditta("insert into art (codice, utente_creazione, data_ora_creazione, utente, data_ora) values "
          "('A1', 'MARIO', '2024-03-01 08:30:00', 'LUCA', '2024-03-02 17:45:10'), ('A2', '', null, '', null)");
    // Ordering by codice makes A1 the current record after Open. The id must be among the selected
    // fields, because the audit columns are looked up by it.
    auto q = db::query(modulo->arcdit, QStringLiteral("select id, codice from art order by codice"));
    q->Open();
    bool trovato = false;
    QString utente_creazione, utente;
    QDateTime creazione, modifica;
    modulo->dati_creazione_record(trovato, q.get(), QStringLiteral("art"), utente_creazione, creazione, utente,
                                  modifica);
    EXPECT_TRUE(trovato);
    EXPECT_EQ(utente_creazione, "MARIO");
    EXPECT_EQ(creazione, QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
    EXPECT_EQ(utente, "LUCA");
    EXPECT_EQ(modifica, QDateTime(QDate(2024, 3, 2), QTime(17, 45, 10)));

    // A record whose id is not in the table leaves the values as they were.
    ditta("delete from art where codice = 'A1'");
    // The open query still stands on A1 although its row has been deleted, so the lookup by id
    // finds nothing. Callers have to check trovato, because the other variables keep the values of
    // the previous call.
    modulo->dati_creazione_record(trovato, q.get(), QStringLiteral("art"), utente_creazione, creazione, utente,
                                  modifica);
    EXPECT_FALSE(trovato);
    EXPECT_EQ(utente_creazione, "MARIO");
    EXPECT_EQ(modifica, QDateTime(QDate(2024, 3, 2), QTime(17, 45, 10)));
}

TEST_F(DbImpostazioniDitta, AuditStampsReadOnTheQuerysOwnConnection)
{
    modulo->arc->ExecSQL(QStringLiteral("insert into utn (codice, utente_creazione) values ('MARIO', 'VELM')"));
    ditta("insert into art (codice, utente_creazione) values ('A1', 'ALTRO')");
    // The query belongs to the system connection, so the stamps must be read there. VELM is the
    // creator stored in that database, while ALTRO, in the company database, would betray a lookup
    // on the wrong connection.
    auto q = db::query(modulo->arc, QStringLiteral("select id from utn"));
    q->Open();
    bool trovato = false;
    QString utente_creazione, utente;
    QDateTime creazione, modifica;
    modulo->dati_creazione_record(trovato, q.get(), QStringLiteral("utn"), utente_creazione, creazione, utente,
                                  modifica);
    EXPECT_TRUE(trovato);
    EXPECT_EQ(utente_creazione, "VELM");
}

TEST_F(DbImpostazioniDitta, ATableWithoutAuditColumnsRaisesTheDatabaseError)
{
    ditta("create table senza_audit (id int primary key)");
    ditta("insert into senza_audit values (1)");
    auto q = db::query(modulo->arcdit, QStringLiteral("select id from senza_audit"));
    q->Open();
    // The flag starts as true, but after the exception neither it nor the other variables may be
    // relied on. The table name itself is a plain identifier, so it is the absent columns that
    // cause the error.
    bool trovato = true;
    QString u1, u2;
    QDateTime d1, d2;
    EXPECT_THROW(modulo->dati_creazione_record(trovato, q.get(), QStringLiteral("senza_audit"), u1, d1, u2, d2),
                 EDatabaseError);
}

} // namespace

namespace {

// The counter procedure lives in the system database; its call returns the
// output value through the module's component.
using DbContatoreSistema = DbModuloDati;

TEST_F(DbContatoreSistema, TheCounterProcedureGivesItsOutputValue)
{
    // A stand-in whose value shows what the call passed, in place of the installed one.
    admin().exec(QStringLiteral("DROP PROCEDURE IF EXISTS arc.P_OTTIENI_VALORE_GENERATORE"));
    // The result encodes both inputs by length: S_MSG has 5 characters and AB has 2, so 5 * 10 + 2
    // gives 52. Swapped arguments would give 25, and a missing one would not give 52 either.
    admin().exec(QStringLiteral("CREATE PROCEDURE arc.P_OTTIENI_VALORE_GENERATORE(IN i_codice VARCHAR(80), "
                                "IN i_codice_ditta VARCHAR(4), OUT o_valore INT) "
                                "BEGIN SET o_valore = CHAR_LENGTH(i_codice) * 10 + CHAR_LENGTH(i_codice_ditta); END"));
    TMyStoredProc& p = *modulo->prs_generatore;
    EXPECT_EQ(p.Connection(), modulo->arc);
    // The input parameters are set by name before ExecProc, and the output is read from the same
    // component afterwards, so the value is there only once the call has run.
    p.ParamByName(QStringLiteral("i_codice"))->set_AsString(QStringLiteral("S_MSG"));
    p.ParamByName(QStringLiteral("i_codice_ditta"))->set_AsString(QStringLiteral("AB"));
    p.ExecProc();
    EXPECT_EQ(p.ParamByName(QStringLiteral("o_valore"))->AsInteger(), 52);
}

} // namespace
