// Automatic lot codes by the company's pattern, and lot movements with the
// expiry date of a new lot, against the test company database.
#include "DMARC.h"

#include "ModuloDiProva.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Prepares a company whose lot pattern each test can change, with short helpers for the two calls
// under test, nuovo_codice_lotto and inserisci_movimento_lotto.
class DbLotti : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        // The company row comes before modello, which sets the pattern columns of that table.
        arc().arc->ExecSQL(QStringLiteral("insert into dit02 (codice) values ('T1')"));
        modello(QStringLiteral("aamprogressivo"));
    }
    // Turns automatic codes on or off and picks the pattern. Without a third argument the case of
    // the code is left alone.
    void modello(const QString& tipo, const QString& attivo = QStringLiteral("si"), const QString& maiuscole = {})
    {
        imposta(QStringLiteral("dit02"),
                {QStringLiteral("codice_lotto_automatico"), QStringLiteral("tipo_codice_lotto_automatico"),
                 QStringLiteral("case_lotti")},
                {attivo, tipo, maiuscole});
    }
    // Reads one value over the administrator's connection. The SQL has to carry %1 where the name
    // of the company database goes.
    QString scalare(const QString& sql) { return admin().scalar(sql.arg(names().ditta)); }
    // The four codes feed the patterns that begin with cm, gm, sa and in or tin, in this order.
    void articolo(const QString& codice, const QString& tcm, const QString& tgm, const QString& tsa, const QString& tin)
    {
        ditta(QStringLiteral("insert into art (codice, tcm_codice, tgm_codice, tsa_codice, tin_codice) values "
                             "(:a, :b, :c, :d, :e)"),
              {codice, tcm, tgm, tsa, tin});
    }
    // The lot goes in and comes back through the same variable, so the text dato in the result
    // means that no code was built. Supplier F01, document 123 and its 2023 date are fixed and
    // show up only in the pattern fornitore.documento.anno.
    QString nuovo(const QDate& data, const QString& art_codice = QStringLiteral("ART1"),
                  const QString& iniziale = QStringLiteral("dato"))
    {
        QString lotto = iniziale;
        arc().nuovo_codice_lotto(QStringLiteral("F01"), art_codice, data, 123, QDate(2023, 5, 5), lotto);
        return lotto;
    }
    void movimento(const QString& art_codice, const QString& lotto, const QString& scadenza)
    {
        // The quantity is a text with a decimal comma and is stored as 1.500000. The registration
        // date is a day after the document date, so that swapped columns would show.
        arc().inserisci_movimento_lotto(
            art_codice, lotto, QStringLiteral("M1"), QStringLiteral("1,5"), scadenza, QStringLiteral("ddt acq"),
            QStringLiteral("incrementa"), QStringLiteral("frn"), QStringLiteral("F01"), QStringLiteral("A"), 77, 3, 456,
            QDateTime(QDate(2024, 10, 5), QTime(0, 0)), QDateTime(QDate(2024, 10, 4), QTime(0, 0)));
    }
    // The database makes the lot row of a new movement.
    void trigger_lotti()
    {
        // Adds the lot only if it is not there yet and gives it no expiry date. That date is left
        // for inserisci_movimento_lotto to fill in.
        admin().exec(
            QStringLiteral("create trigger `%1`.T_LTM_LOTTO after insert on `%1`.ltm for each row "
                           "insert into `%1`.lot (art_codice, lotto) select new.art_codice, new.lotto from dual "
                           "where not exists (select 1 from `%1`.lot where art_codice = new.art_codice and "
                           "lotto = new.lotto)")
                .arg(names().ditta));
    }
};

TEST(SettimanaAnno, WholeWeeksFromTheFirstOfJanuary)
{
    // Weeks are blocks of seven days from 1 January, whatever the weekday. Day 8 opens week 2, and
    // 1 March 2024 is day 61: 60 / 7 gives 8 whole weeks, so it falls in week 9. The last day of a
    // year is in week 53.
    const std::pair<QDate, int> casi[] = {{QDate(2024, 1, 1), 1},    {QDate(2024, 1, 7), 1},    {QDate(2024, 1, 8), 2},
                                          {QDate(2023, 12, 31), 53}, {QDate(2024, 12, 31), 53}, {QDate(2024, 3, 1), 9}};
    for (const auto& [data, settimana] : casi)
        EXPECT_EQ(TARC::settimana_anno(data), settimana) << data.toString(Qt::ISODate).toStdString();
}

TEST_F(DbLotti, EachPatternBuildsItsCodeOnEmptyTables)
{
    articolo(QStringLiteral("ART1"), QStringLiteral("CM"), QStringLiteral("GM1"), QStringLiteral("SA"),
             QStringLiteral("IN"));
    struct caso {
        const char* modello;
        QDate data;
        const char* codice;
        // Used by the cases that leave the article out; only the last case names another one.
        const char* articolo = "ART1";
    };
    // After a week, giorno is the weekday from Monday as 01, so Sunday 7 January 2024 gives 07. In
    // anno.giorno.progressivo it is the day of the year, 032 for 1 February. The month letter is A
    // for January, L for October and N for December. Article prefixes are filled up to four
    // characters with underscores: CM becomes CM__ and GM1 becomes GM1_.
    const caso casi[] = {
        {"anno.settimana.giorno", QDate(2024, 1, 1), "2024.01.01"},
        {"anno.settimana.giorno", QDate(2024, 1, 8), "2024.02.01"},
        {"anno.settimana.giorno", QDate(2024, 12, 31), "2024.53.02"},
        {"anno.settimana.giorno.progressivo", QDate(2024, 1, 7), "2024.01.07.0001"},
        {"anno.giorno.progressivo", QDate(2024, 2, 1), "2024.032.0001"},
        {"aamprogressivo", QDate(2024, 10, 15), "24L00001"},
        {"aaMprogressivo", QDate(2024, 1, 31), "24A00001"},
        {"aamprogressivo", QDate(2025, 12, 1), "25N00001"},
        {"anno.progressivo", QDate(2024, 6, 1), "2024.00000001"},
        {"anno.prg", QDate(2024, 6, 1), "2024.001"},
        {"fornitore.documento.anno", QDate(2024, 6, 1), "F01.123.2023"},
        {"anno.mese", QDate(2024, 3, 5), "2024.03"},
        {"cm__aaprogressivo", QDate(2024, 6, 1), "CM__2400000001"},
        {"gm__aaprogressivo", QDate(2024, 6, 1), "GM1_2400000001"},
        {"sa__aaprogressivo", QDate(2024, 6, 1), "SA__2400000001"},
        {"inaammprogressivo", QDate(2024, 3, 1), "IN__2403000001"},
        {"tin-progressivo", QDate(2024, 3, 1), "IN__-000001"},
        // An article that does not exist gives an empty code.
        {"cm__aaprogressivo", QDate(2024, 6, 1), "____2400000001", "NESSUNO"},
    };
    for (const caso& c : casi) {
        modello(QLatin1String(c.modello));
        // Building a code stores nothing, so the tables stay empty and the progressive starts from
        // 1 in each case.
        EXPECT_EQ(nuovo(c.data, QLatin1String(c.articolo)), QLatin1String(c.codice)) << c.modello;
    }
}

TEST_F(DbLotti, TheProgressiveGoesOnAfterTheHighestCodeOfLotsAndProductionOrders)
{
    struct caso {
        const char* lot;
        const char* opt;
        const char* codice;
    };
    // The higher of the two tables counts: with 00003 in lots and 00010 in orders the next is
    // 00011. A progressive that is not a number counts as none for its table, so 24L0001A alone
    // leads to 00001, and beside lot 00004 to 00005.
    const caso casi[] = {
        {"24L00003", "24L00010", "24L00011"}, // the production order holds the highest code
        {"24L00020", "24L00010", "24L00021"}, {"24K00099", "", "24L00001"}, // another month's prefix
        {"24L0001A", "", "24L00001"}, // the highest code's progressive is not a number
        {"24L00004", "24L0001A", "24L00005"},
    };
    for (const caso& c : casi) {
        // Both tables are emptied so that a code from the previous case cannot raise the
        // progressive.
        ditta(QStringLiteral("delete from lot"));
        ditta(QStringLiteral("delete from opt"));
        ditta(QStringLiteral("insert into lot (art_codice, lotto) values ('ART1', :l)"), {QLatin1String(c.lot)});
        ditta(QStringLiteral("insert into opt (progressivo, lot_codice) values (1, :l)"), {QLatin1String(c.opt)});
        EXPECT_EQ(nuovo(QDate(2024, 10, 1)), QLatin1String(c.codice)) << c.lot << " " << c.opt;
    }

    // Patterns with the progressive at a fixed place read those characters.
    modello(QStringLiteral("anno.settimana.giorno.progressivo"));
    // The stored prefix is the one built for 1 October 2024: day 275 is in week 40, and it is a
    // Tuesday, so 02. The codes left over from the loop begin differently and do not count.
    ditta(QStringLiteral("insert into lot (art_codice, lotto) values ('ART1', '2024.40.02.0041')"));
    EXPECT_EQ(nuovo(QDate(2024, 10, 1)), QStringLiteral("2024.40.02.0042"));
    modello(QStringLiteral("anno.prg"));
    // Uses number 2 because the order row written by the last loop case is still there with number
    // 1.
    ditta(QStringLiteral("insert into opt (progressivo, lot_codice) values (2, '2024.009')"));
    EXPECT_EQ(nuovo(QDate(2024, 10, 1)), QStringLiteral("2024.010"));
}

TEST_F(DbLotti, CaseOfTheCodeFollowsTheSetting)
{
    articolo(QStringLiteral("ART1"), QStringLiteral("ab"), {}, {}, {});
    // The setting works on the finished code: maiuscolo raises the article prefix ab, and
    // minuscolo lowers even the month letter L. Another word or an empty setting leaves the prefix
    // as the article has it.
    const std::tuple<const char*, const char*, const char*> casi[] = {
        {"cm__aaprogressivo", "maiuscolo", "AB__2400000001"}, {"cm__aaprogressivo", "altro", "ab__2400000001"},
        {"cm__aaprogressivo", "", "ab__2400000001"},          {"aamprogressivo", "minuscolo", "24l00001"},
        {"aamprogressivo", "maiuscolo", "24L00001"},
    };
    for (const auto& [tipo, maiuscole, codice] : casi) {
        modello(QLatin1String(tipo), QStringLiteral("si"), QLatin1String(maiuscole));
        EXPECT_EQ(nuovo(QDate(2024, 10, 1)), QLatin1String(codice)) << tipo << " " << maiuscole;
    }
}

TEST_F(DbLotti, OffOrUnknownPatternLeavesTheCallersLot)
{
    // Switched off, the known pattern is not applied and the lot passed in comes back as it was.
    modello(QStringLiteral("aamprogressivo"), QStringLiteral("no"));
    EXPECT_EQ(nuovo(QDate(2024, 10, 1)), QStringLiteral("dato"));
    // An unknown pattern is no error: nothing is thrown and the caller's lot stays.
    modello(QStringLiteral("giorno.anno"));
    EXPECT_EQ(nuovo(QDate(2024, 10, 1)), QStringLiteral("dato"));
    modello(QString());
    EXPECT_EQ(nuovo(QDate(2024, 10, 1), QStringLiteral("ART1"), QString()), QString());
}

TEST_F(DbLotti, APrefixHoldingAQuoteIsAValueNotSql)
{
    articolo(QStringLiteral("A'1"), QStringLiteral("X'"), {}, {}, {});
    modello(QStringLiteral("cm__aaprogressivo"));
    // Two quotes in the SQL text stand for one, so the stored lot is X'__2400000005. It is found
    // only if both the article and the prefix reach the queries as values, and the next code then
    // ends in 6.
    ditta(QStringLiteral("insert into lot (art_codice, lotto) values ('A''1', 'X''__2400000005')"));
    EXPECT_EQ(nuovo(QDate(2024, 10, 1), QStringLiteral("A'1")), QStringLiteral("X'__2400000006"));
}

TEST_F(DbLotti, AMovementRowTakesItsNumberFromTheSequenceAndItsArguments)
{
    // The same movement twice: the two rows must differ only in their number, 1 and then 2.
    movimento(QStringLiteral("ART1"), QStringLiteral("L1"), QString());
    movimento(QStringLiteral("ART1"), QStringLiteral("L1"), QString());
    // concat_ws leaves out null values without a trace, so the two quantity columns are turned
    // into the word nulla to show that they stay empty.
    EXPECT_EQ(
        scalare(QStringLiteral(
            "select group_concat(concat_ws('|', progressivo, art_codice, lotto, tma_codice, doc_progressivo_origine, "
            "data_registrazione, quantita, esistenza, documento_origine, doc_riga_origine, "
            "coalesce(quantita_entrate, 'nulla'), coalesce(quantita_uscite, 'nulla'), cfg_tipo, cfg_codice, "
            "data_documento, serie_documento, numero_documento) order by progressivo separator ';') from `%1`.ltm")),
        QStringLiteral(
            "1|ART1|L1|M1|77|2024-10-05|1.500000|incrementa|ddt acq|3|nulla|nulla|frn|F01|2024-10-04|A|456;"
            "2|ART1|L1|M1|77|2024-10-05|1.500000|incrementa|ddt acq|3|nulla|nulla|frn|F01|2024-10-04|A|456"));
    // Nothing made the lot: without an expiry date nobody waits for it.
    EXPECT_EQ(scalare(QStringLiteral("select count(*) from `%1`.lot")), QStringLiteral("0"));
}

TEST_F(DbLotti, ANewLotGetsItsExpiryDateOnceTheDatabaseMadeIt)
{
    // Needed before the movement: without the trigger no lot row would appear to receive the date.
    trigger_lotti();
    // The quotes in article and lot also check the statements that look for the lot and set its
    // date. The date is given as day/month/year and stored as 2025-12-31.
    movimento(QStringLiteral("A'B"), QStringLiteral("L'1"), QStringLiteral("31/12/2025"));
    EXPECT_EQ(scalare(QStringLiteral("select concat(art_codice, '|', lotto, '|', data_scadenza) from `%1`.lot")),
              QStringLiteral("A'B|L'1|2025-12-31"));

    // A lot that existed keeps its date.
    movimento(QStringLiteral("A'B"), QStringLiteral("L'1"), QStringLiteral("01/01/2030"));
    // group_concat would list two dates if the second movement had added another lot row.
    EXPECT_EQ(scalare(QStringLiteral("select group_concat(data_scadenza) from `%1`.lot")),
              QStringLiteral("2025-12-31"));
    // Keeping the old date does not stop the movement itself from being written.
    EXPECT_EQ(scalare(QStringLiteral("select count(*) from `%1`.ltm where lotto = 'L''1'")), QStringLiteral("2"));
}

TEST_F(DbLotti, ALotThatNeverComesIsWaitedForABoundedTime)
{
    // Shortens the wait for this test. There is no trigger here, so the lot never appears and the
    // whole time is used up.
    arc().attesa_nuovo_lotto_ms = 150;
    QElapsedTimer tempo;
    tempo.start();
    movimento(QStringLiteral("ART1"), QStringLiteral("L9"), QStringLiteral("31/12/2025"));
    // The lower limit sits a little under 150 ms to allow for timer rounding. The upper one leaves
    // room for a slow machine and still catches a wait without end.
    EXPECT_GE(tempo.elapsed(), 140);
    EXPECT_LT(tempo.elapsed(), 2000);
    // The movement stays even when the lot does not come, and no lot row is made in its place.
    EXPECT_EQ(scalare(QStringLiteral("select count(*) from `%1`.ltm where lotto = 'L9'")), QStringLiteral("1"));
    EXPECT_EQ(scalare(QStringLiteral("select count(*) from `%1`.lot")), QStringLiteral("0"));
}

} // namespace
