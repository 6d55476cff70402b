/*
 * Checks the inventory prices of TPRZINV for averages, last cost, orders, standard cost, FIFO and
 * LIFO. SetUp() writes the movements, layers and lists, scegli() picks the working year, and
 * valuta() runs one valuation on an engine shared within the test. The kind of price goes in and
 * comes back changed when the engine falls back on another rule, so the tests compare it along
 * with the price. The engine is built at its first use, so a test has to prepare year and database
 * before that.
 */
#include "ZZPRZINV.h"

#include "MovimentiDiProva.h"

#include <gtest/gtest.h>

namespace {

// Article A: opening 10 at 4.00, loads 10 at 5.00 and 10 at 9.00, an unload
// of 5 valued 40.00, and in 2023 a load of 10 at 12.00; a purchase order.
// L: LIFO layers of 2021 to 2023 (2022 closed at 0), loads in March and in
// the year's last month. F: FIFO with older purchases. S, S2, N, V, G: the
// standard-cost and valuation lists, nothing at all, the year-end discounts.
class DbValorizzazione : public vx_test::DbMovimenti {
protected:
    std::unique_ptr<TPRZINV> motore;

    void SetUp() override
    {
        DbMovimenti::SetUp();
        ditta(QStringLiteral("insert into art (codice, frn_codice) values ('A', ''), ('L', ''), ('F', ''), ('S', ''), "
                             "('S2', ''), ('N', ''), ('V', ''), ('G', 'F1'), ('M', '')"));
        // The last argument is the value of the whole movement, not a unit price: 10 pieces for 40
        // is 4.00 each.
        movimento("2024-01-01", "AP", "2024", "A", 10, 40);
        movimento("2024-02-10", "CA", "2024", "A", 10, 50);
        movimento("2024-03-10", "CA", "2024", "A", 10, 90);
        movimento("2024-04-10", "SC", "2024", "A", 5, 40);
        movimento("2023-06-01", "CA", "2023", "A", 10, 120);
        // The orders cost 8.00 and 7.50 a piece, so the expected 7.50 can only come from the
        // second.
        ditta(QStringLiteral("insert into oar (progressivo, art_codice, quantita, importo_euro) values "
                             "(1, 'A', 10, 80), (2, 'A', 4, 30)"));

        // The 2022 row of L with no stock cuts off the layer of 2021, leaving 5 at 4.00 from 2023
        // as the only older layer.
        ditta(QStringLiteral("insert into lif (art_codice, ese_codice, esistenza, prezzo_medio, quantita_acquisti) "
                             "values ('L', '2021', 10, 3, 10), ('L', '2022', 0, 0, 0), ('L', '2023', 5, 4, 5), "
                             "('F', '2022', 3, 1, 3), ('F', '2023', 5, 4, 5)"));
        movimento("2024-03-01", "CA", "2024", "L", 10, 60);
        movimento("2024-12-10", "CA", "2024", "L", 10, 30);
        movimento("2024-02-01", "CA", "2024", "F", 10, 50);
        movimento("2024-03-01", "CA", "2024", "F", 10, 90);

        // percentuale_totale is what remains after the discount: 90 turns a list price of 10 into
        // 9.
        ditta(QStringLiteral("insert into tsm (codice, percentuale_totale) values ('N90', 90), ('S10', 90), "
                             "('S05', 95)"));
        // The rows of S are valid in 2024 only, while the others span 2000 to 2999 and also answer
        // for today's date.
        ditta(QStringLiteral("insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo, tsm_codice) "
                             "values ('S', 'STD', '2024-01-01', '2024-12-31', 12, ''), "
                             "('S', 'DEP', '2024-01-01', '2024-12-31', 10, 'N90'), "
                             "('S2', 'STD', '2000-01-01', '2999-12-31', 11, ''), "
                             "('G', 'STD', '2000-01-01', '2999-12-31', 100, ''), "
                             "('V', 'VAL', '2000-01-01', '2999-12-31', 20, 'N90')"));
        // Two discounts for 2024 and one for 2023 let a test tell whether the year is respected
        // and how two discounts combine.
        ditta(QStringLiteral("insert into frs (frn_codice, anno, tsm_codice) values ('F1', 2024, 'S10'), "
                             "('F1', 2024, 'S05'), ('F1', 2023, 'S10')"));
    }
    void TearDown() override
    {
        // The engine was built on arc(), so it goes before the base fixture is taken down.
        motore.reset();
        DbMovimenti::TearDown();
    }

    // Building on demand lets a test change the year or the database name first, and gives it a
    // fresh engine after motore.reset().
    TPRZINV& engine()
    {
        if (!motore)
            motore = std::make_unique<TPRZINV>(arc());
        return *motore;
    }

    struct risultato {
        QString prezzo;
        QString tipo;
    };
    // Prices are returned as text with six decimals, so 7.666667 can be compared exactly.
    risultato valuta(const QString& art, const QString& tipo, const QDate& data, double esistenza = 0,
                     const QString& tma = QStringLiteral("M1"), const QString& ese = QStringLiteral("2024"),
                     const QString& storico = QStringLiteral("no"))
    {
        // przinv overwrites the kind it is given, so it works on a copy and the caller's text
        // stays as it was.
        QString t = tipo;
        // Starts at -1, so a price left unwritten cannot pass for the legitimate 0.
        double prezzo = -1;
        engine().przinv(art, tma, t, ese, data, esistenza, prezzo, storico, false);
        return {QString::number(prezzo, 'f', 6), t};
    }
    int righe_lifo()
    {
        // Counts rows for one user and one article, the level at which repeated valuations must
        // not pile up.
        return admin()
            .scalar(
                QStringLiteral("select count(*) from `%1`.stainv_lifo where utn_codice = 'MARIO' and art_codice = 'L'")
                    .arg(names().ordinamento))
            .toInt();
    }
};

// Read once at program start and used for every case, so the cases share one date.
const QDate oggi = QDate::currentDate();
const QDate bilancio(2024, 12, 31);

TEST_F(DbValorizzazione, EveryKindAtTheBalanceAndAtAnotherDate)
{
    scegli(QStringLiteral("2024"));
    const struct {
        const char* art;
        const char* tipo;
        QDate data;
        double esistenza;
        const char* tma;
        const char* prezzo;
        const char* tipo_reso;
    } casi[] = {
        // Averages: the year's with the opening, the loads alone, up to a date
        // with the unloads, month by month.
        {"A", "prezzo medio", oggi, 0, "M1", "6.000000", "prezzo medio bilancio"},
        {"A", "prezzo medio", bilancio, 0, "M1", "6.000000", "prezzo medio bilancio"},
        {"A", "prezzo medio anno", oggi, 0, "M1", "7.000000", "prezzo medio anno"},
        {"A", "prezzo medio", QDate(2024, 4, 20), 0, "M1", "5.600000", "prezzo medio dinamico"},
        {"A", "prezzo medio", QDate(2024, 2, 20), 0, "M1", "4.500000", "prezzo medio dinamico"},
        {"A", "prezzo medio anno", QDate(2024, 4, 20), 0, "M1", "5.600000", "prezzo medio anno"},
        {"A", "prezzo medio mensile", bilancio, 0, "M1", "5.600000", "prezzo medio mensile"},
        {"A", "prezzo medio mensile", QDate(2024, 2, 20), 0, "M1", "4.500000", "prezzo medio mensile"},
        // The last load.
        {"A", "ultimo costo", oggi, 0, "M1", "9.000000", "ultimo costo bilancio"},
        {"A", "ultimo costo", QDate(2024, 2, 20), 0, "M1", "5.000000", "ultimo costo dinamico"},
        // The last purchase order; none falls back on the average.
        {"A", "costo ordine", oggi, 0, "M1", "7.500000", "costo ordine"},
        {"F", "costo ordine", QDate(2024, 6, 30), 0, "M1", "7.000000", "prezzo medio dinamico"},
        // No standard cost: the average; no price at all: 0.
        {"A", "costo standard", oggi, 0, "M1", "6.000000", "prezzo medio bilancio"},
        {"A", "costo preventivo", oggi, 0, "M1", "0.000000", "costo standard"},
        {"N", "costo standard", oggi, 0, "M1", "0.000000", "costo standard"},
        {"N", "prezzo medio", oggi, 0, "M1", "0.000000", "costo standard"},
        {"N", "nessun tipo", oggi, 0, "M1", "0.000000", "costo standard"},
        // Standard cost: today's row of the company's list, else the list
        // valid at the date, the deposit's own first.
        {"S2", "costo standard", oggi, 0, "M1", "11.000000", "costo standard"},
        {"S", "costo standard", QDate(2024, 6, 30), 0, "DP", "9.000000", "listino acquisti costo standard"},
        {"S", "costo standard", QDate(2024, 6, 30), 0, "M1", "12.000000", "listino acquisti costo standard"},
        {"S2", "prezzo medio", oggi, 0, "M1", "11.000000", "costo standard"},
        // Nothing else: the valuation list valid today.
        {"V", "prezzo medio", oggi, 0, "M1", "18.000000", "prezzo medio bilancio"},
        // FIFO over the single loads: the newest first, beyond them the
        // oldest load's unit cost (older years too).
        {"A", "fifo a scatti", oggi, 15, "M1", "7.666667", "fifo a scatti"},
        {"A", "f.i.f.o. a scatti", oggi, 45, "M1", "8.000000", "f.i.f.o. a scatti"},
        {"A", "fifo a scatti", oggi, 0, "M1", "6.000000", "prezzo medio bilancio"},
        // LIFO by yearly layers: 2023's 5 at 4.00 and this year's 3 at the
        // base price; the layers before the year closed at 0 are gone.
        {"L", "l.i.f.o.", oggi, 8, "M1", "4.187500", "l.i.f.o."},
        {"L", "l.i.f.o.", QDate(2024, 6, 30), 8, "M1", "4.750000", "l.i.f.o."},
        {"L", "l.i.f.o.", oggi, 3, "M1", "4.000000", "l.i.f.o."},
        {"L", "l.i.f.o.", oggi, 0, "M1", "0.000000", "costo standard"},
        {"L", "l.i.f.o. ultimo mese", oggi, 8, "M1", "3.000000", "l.i.f.o. ultimo mese"},
        {"A", "l.i.f.o.", oggi, 20, "M1", "7.000000", "l.i.f.o."},
        {"A", "l.i.f.o. ultimo mese", oggi, 20, "M1", "7.000000", "l.i.f.o. ultimo mese"},
        // FIFO: this year's loads, then older purchases, the rest at the base.
        {"F", "f.i.f.o.", oggi, 15, "M1", "7.000000", "f.i.f.o."},
        {"F", "f.i.f.o.", oggi, 30, "M1", "5.900000", "f.i.f.o."},
        {"A", "f.i.f.o.", oggi, 20, "M1", "6.000000", "f.i.f.o."},
    };
    // One engine values every row in turn, so a case also shows that nothing is left over from the
    // valuations before it.
    for (const auto& c : casi) {
        const auto r = valuta(QString::fromLatin1(c.art), QString::fromLatin1(c.tipo), c.data, c.esistenza,
                              QString::fromLatin1(c.tma));
        EXPECT_EQ(r.prezzo, QString::fromLatin1(c.prezzo)) << c.art << " " << c.tipo << " " << c.esistenza;
        // The returned kind shows which rule supplied the price, which equal prices alone would
        // not reveal.
        EXPECT_EQ(r.tipo, QString::fromLatin1(c.tipo_reso)) << c.art << " " << c.tipo << " " << c.esistenza;
    }
}

TEST_F(DbValorizzazione, APreviousYearOpenInStockAddsItsLoads)
{
    arc().arc->ExecSQL(QStringLiteral("update ese set esercizio_chiuso_magazzino = 'no' where codice = '2023'"));
    scegli(QStringLiteral("2024"));
    // The load of 2023 joins in: (180 + 120) / 40 = 7.50. At 20 April the unload counts too, (140
    // + 120) / 35 = 7.428571.
    EXPECT_EQ(valuta("A", "prezzo medio", oggi).prezzo, "7.500000");
    EXPECT_EQ(valuta("A", "prezzo medio", QDate(2024, 4, 20)).prezzo, "7.428571");
    // The year's own average leaves the previous year out.
    EXPECT_EQ(valuta("A", "prezzo medio anno", oggi).prezzo, "7.000000");
}

TEST_F(DbValorizzazione, AYearStartingInOctoberWalksIntoTheNextCalendarYear)
{
    movimento("2023-10-05", "CA", "2324", "M", 10, 40);
    movimento("2023-11-05", "SC", "2324", "M", 5, 20);
    movimento("2023-12-05", "CA", "2324", "M", 10, 70);
    movimento("2024-01-05", "CA", "2324", "M", 5, 50);
    movimento("2024-02-10", "CA", "2324", "M", 10, 130);
    movimento("2024-02-25", "CA", "2324", "M", 10, 1000);
    scegli(QStringLiteral("2324"));
    // The average is carried from month to month: 4.00 in October and November, 90 / 15 = 6.00 in
    // December, 140 / 20 = 7.00 in January and 270 / 30 = 9.00 in February. The load of 25
    // February lies after the date and must stay out; its value of 1000 would make any slip
    // obvious.
    EXPECT_EQ(QString::number(engine().prezzo_medio_mensile(QStringLiteral("M"), QDate(2024, 2, 20)), 'f', 6),
              "9.000000");
    EXPECT_EQ(QString::number(engine().prezzo_medio_mensile(QStringLiteral("M"), QDate(2023, 12, 31)), 'f', 6),
              "6.000000");
}

TEST_F(DbValorizzazione, TheLifoLayersAreKeptOncePerUserArticleAndYear)
{
    scegli(QStringLiteral("2024"));
    valuta("L", "l.i.f.o.", oggi, 8, "M1", "2024", "si");
    valuta("L", "l.i.f.o.", oggi, 8, "M1", "2024", "si");
    // Two valuations still leave two rows, one for 2023 and one for 2024, not four.
    EXPECT_EQ(righe_lifo(), 2);
    // The two amounts add up to 33.50, which over 8 pieces is the LIFO price of 4.1875 in the
    // table above.
    EXPECT_EQ(admin().scalar(QStringLiteral("select group_concat(concat(esercizio, ' ', quantita, ' ', prezzo, ' ', "
                                            "importo) order by esercizio separator ', ') from `%1`.stainv_lifo")
                                 .arg(names().ordinamento)),
              "2023 5.000000 4.000000 20.000000, 2024 3.000000 4.500000 13.500000");
    // The layers kept in memory must be empty again once a valuation is over.
    EXPECT_TRUE(engine().scaglioni.empty());
}

TEST_F(DbValorizzazione, AYearNotFoundStartsAtTheWorkingYearWhateverWasValuedBefore)
{
    scegli(QStringLiteral("2024"));
    const risultato solo = valuta("A", "prezzo medio", QDate(2024, 4, 20), 0, "M1", "1999");
    // The second half starts on a new engine, whose first valuation moves the start date to 2025.
    // The unknown year 1999 must then go back to 1 January 2024 instead of keeping that date.
    motore.reset();
    valuta("N", "prezzo medio", QDate(2024, 4, 20), 0, "M1", "2025");
    EXPECT_EQ(engine().data_inizio_inventario, QDate(2025, 1, 1));
    const risultato dopo = valuta("A", "prezzo medio", QDate(2024, 4, 20), 0, "M1", "1999");
    EXPECT_EQ(solo.prezzo, "5.600000");
    EXPECT_EQ(dopo.prezzo, solo.prezzo);
    EXPECT_EQ(engine().data_inizio_inventario, QDate(2024, 1, 1));
}

TEST_F(DbValorizzazione, TheYearEndDiscountsOfTheUsualSupplierComeOffTheWholePrice)
{
    scegli(QStringLiteral("2024"));
    QString tipo = QStringLiteral("costo standard");
    double prezzo = 0;
    engine().przinv(QStringLiteral("G"), QStringLiteral("M1"), tipo, QStringLiteral("2024"), QDate(2024, 6, 30), 0,
                    prezzo, true, false);
    // Both discounts are taken from the full 100: 100 - 10 - 5 = 85. Applied one after the other
    // they would give 85.50.
    EXPECT_EQ(QString::number(prezzo, 'f', 6), "85.000000");
    EXPECT_EQ(tipo, "costo standard");
    // Another year has only its own discount.
    engine().przinv(QStringLiteral("G"), QStringLiteral("M1"), tipo, QStringLiteral("2024"), QDate(2023, 6, 30), 0,
                    prezzo, true, false);
    EXPECT_EQ(QString::number(prezzo, 'f', 6), "90.000000");
}

TEST_F(DbValorizzazione, TheStandardCostListIsReadFromTheSessionsSystemDatabase)
{
    // A cloud customer's system database carries a suffix.
    admin().exec(QStringLiteral("drop database if exists arc_cloud9; create database arc_cloud9; "
                                "create table arc_cloud9.dit05 (codice varchar(4), tla_codice_costo_standard "
                                "varchar(4)); insert into arc_cloud9.dit05 values ('TEST', 'CLD')"));
    ditta(QStringLiteral("insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo) values "
                         "('N', 'CLD', '2000-01-01', '2999-12-31', 33.33)"));
    scegli(QStringLiteral("2024"));
    arc().arc->set_Database(QStringLiteral("arc_cloud9"));
    // The call is needed for its side effect: the engine is built while the session names
    // arc_cloud9. The name is put back straight after, so the 33.33 shows that the engine keeps
    // what it took at construction.
    engine();
    arc().arc->set_Database(names().arc);
    const risultato r = valuta("N", "costo standard", oggi);
    admin().exec(QStringLiteral("drop database arc_cloud9"));
    EXPECT_EQ(r.prezzo, "33.330000");
    EXPECT_EQ(r.tipo, "costo standard");
}

TEST_F(DbValorizzazione, ASystemDatabaseNameThatIsNoIdentifierIsRefused)
{
    scegli(QStringLiteral("2024"));
    arc().arc->Disconnect();
    arc().arc->set_Database(QStringLiteral("arc`; drop table art; --"));
    // The name contains a backtick, which ends a quoted identifier in MySQL, so construction
    // itself must throw. A separate temporary is used instead of engine(), and the fixture's own
    // engine stays unbuilt.
    EXPECT_THROW(TPRZINV{arc()}, std::exception);
    arc().arc->set_Database(names().arc);
}

} // namespace
