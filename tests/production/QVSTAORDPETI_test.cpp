// The label of a production order: its number of the day given once and
// kept, a new day starting again from 1, a second user waiting for the
// first one's number, the label's quantity, the printed "number/yymmdd",
// and an unknown order refused before anything is numbered.
#include "QVSTAORDPETI.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "DMARC.h"
#include "FormKit.h"
#include "TestDatabase.h"
#include "stampe_ordine_di_prova.h"
#include "raizeedit_vx.h"

namespace {

// Checks label numbering at two levels: numero() calls numera_etichetta_ordine directly, while
// stampa() goes through the window and reads the PDF. The numbers live on the order rows in opt
// together with their day, and a database lock named after the company keeps two sessions from
// taking the same one. Printing also passes through a per-user selection table, from which the
// report's query picks its orders.
QString eti(const char* testo) { return QString::fromUtf8(testo); }

class DbEtichettaOrdine : public prova_production::DbStampaOrdine {
protected:
    void SetUp() override
    {
        DbStampaOrdine::SetUp();
        modello("STAORDPETI_STANDARD.RTM");
        m->data_odierna = [] { return QDate(2024, 3, 15); };
        for (int p : {1, 2, 3})
            ordine(p, eti("T1"));
    }
    // Takes the day from oggi, so a test moves to another day by changing that member.
    int numero(int progressivo) { return numera_etichetta_ordine(*m->arcdit, eti("T1"), progressivo, oggi); }
    QDate oggi = QDate(2024, 3, 15);

    // The order's label printed to PDF: its text lines, none when no PDF came.
    QStringList stampa(double ordine)
    {
        auto* f = vcl::create_form<TSTAORDPETI>(nullptr);
        f->Show();
        QCoreApplication::processEvents();
        f->v_opt_progressivo->set_Value(ordine);
        return stampa_pdf(f);
    }
};

TEST_F(DbEtichettaOrdine, TheNumberOfTheDayIsGivenOnceAndANewDayStartsAgain)
{
    EXPECT_EQ(numero(1), 1);
    EXPECT_EQ(numero(2), 2);
    EXPECT_EQ(numero(1), 1) << "a reprint keeps its number";
    // Order 3 was never numbered, so it keeps 0 and an empty date.
    EXPECT_EQ(righe(eti("select progressivo, progressivo_etichetta, data_etichetta from opt order by progressivo")),
              (QStringList{eti("1|1|15/03/2024"), eti("2|2|15/03/2024"), eti("3|0|")}));
    // On the 16th order 3 gets 1 again, while order 2, numbered the day before, keeps both its 2
    // and the 15th.
    oggi = QDate(2024, 3, 16);
    EXPECT_EQ(numero(3), 1);
    EXPECT_EQ(numero(2), 2) << "and its date";
    EXPECT_EQ(valore_ditta(eti("select data_etichetta from opt where progressivo = 2")), eti("15/03/2024"));
}

TEST_F(DbEtichettaOrdine, ASecondUserWaitsForTheFirstOnesNumber)
{
    // Another workstation holds the company's lock while it numbers order 2.
    std::atomic<bool> preso = false;
    // A named lock belongs to its connection, so the other user needs a session of its own, here
    // in a separate thread. The 400 ms pause holds the lock while the main thread asks for a
    // number.
    std::thread altro([this, &preso] {
        vx_test::AdminSession sessione;
        sessione.scalar(eti("select get_lock('vx_etichette_opt_T1', 10)"));
        preso = true;
        QThread::msleep(400);
        sessione.exec(eti("update `%1`.opt set progressivo_etichetta = 1, data_etichetta = '2024-03-15' where "
                          "progressivo = 2")
                          .arg(names().ditta));
        sessione.scalar(eti("select release_lock('vx_etichette_opt_T1')"));
    });
    // Numbering starts only once the lock is surely taken. Without the wait on that lock, order 1
    // could be given 1, the number about to be written on order 2.
    while (!preso)
        QThread::msleep(10);
    const int mio = numero(1);
    altro.join();
    EXPECT_EQ(mio, 2) << "read only once the other number was written";
    // is_used_lock gives null when nobody holds the lock.
    EXPECT_EQ(admin().scalar(eti("select is_used_lock('vx_etichette_opt_T1') is null")), eti("1"))
        << "the lock is given back";
}

TEST_F(DbEtichettaOrdine, TheLabelsQuantityFallsBackToTheFulfilledAndTheOrdered)
{
    esegui_ditta(eti("update opt set quantita = 10, quantita_evasa = 0, quantita_etichetta = 0 where progressivo = "
                     "1"));
    esegui_ditta(eti("update opt set quantita = 10, quantita_evasa = 6, quantita_etichetta = 0 where progressivo = "
                     "2"));
    esegui_ditta(eti("update opt set quantita = 10, quantita_evasa = 6, quantita_etichetta = 4 where progressivo = "
                     "3"));
    // LUIGI's row repeats order 1, so a query that ignored the user would return that order twice.
    esegui_arc(eti("insert into arc_ordinamento.tabella (utn_codice, campo_intero) values ('MARIO', 1), ('MARIO', "
                   "2), ('MARIO', 3), ('LUIGI', 1)"));
    // Runs the report's own stored query as a subquery, with the user parameter replaced by a
    // literal. The label's quantity wins when set (4), then the fulfilled one (6), then the
    // ordered one (10).
    const QString testo = valore_arc(eti("select testo_query from prg where codice = 'STAORDPETI'"));
    EXPECT_EQ(righe(eti("select progressivo, quantita_etichetta from (") +
                    QString(testo).replace(eti(":utn_codice"), eti("'MARIO'")) + eti(") e order by progressivo")),
              (QStringList{eti("1|10"), eti("2|6"), eti("3|4")}));
}

TEST_F(DbEtichettaOrdine, TheLabelPrintsItsNumberAndDay)
{
    esegui_ditta(eti("insert into nom (codice, descrizione1, via, cap, citta, provincia) values ('C1', 'ROSSI SPA', "
                     "'Via Roma 1', '20100', 'Milano', 'MI')"));
    esegui_ditta(eti("insert into ovt (progressivo, cli_codice) values (40, 'C1')"));
    // The customer is reached from the production order through customer order 40 to C1.
    esegui_ditta(eti("update opt set ovr_progressivo = 40 where progressivo = 1"));
    margine_pdf = 0.2 * 72;
    const QString testo = stampa(1).join(u'\n');
    EXPECT_EQ(difetti, QStringList());
    // Order 1 had no number yet, so printing gives it the day's first: 1, then 2024-03-15 as
    // 240315.
    EXPECT_TRUE(testo.contains(eti("1/240315"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(eti("ROSSI SPA"))) << "the customer, also as the destination";
    EXPECT_TRUE(testo.contains(eti("Via Roma 1")));
    // The selection left for the user holds just the printed order.
    EXPECT_EQ(righe(eti("select campo_intero from arc_ordinamento.tabella where utn_codice = 'MARIO'")
                        .replace(eti("arc_ordinamento"), names().ordinamento)),
              (QStringList{eti("1")}));
}

TEST_F(DbEtichettaOrdine, AnUnknownOrderIsRefusedBeforePrinting)
{
    QStringList lookup;
    atteso_lookup(lookup);
    // Order 99 does not exist, so no PDF comes, and the last check shows that no order was
    // numbered either.
    EXPECT_TRUE(stampa(99).isEmpty());
    EXPECT_EQ(lookup, (QStringList{QStringLiteral("opt")})) << "the order's lookup offered";
    EXPECT_EQ(valore_ditta(eti("select count(*) from opt where progressivo_etichetta <> 0")), eti("0"));
}

} // namespace
