// The choice of the production load to reverse, on a list of three loads
// read from the test server as the reversal reads it.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "QVSTOORDP01.h"
#include "SchermataDiProva.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

const QString testo_ripristino = QStringLiteral(
    "va stornata prima l'ultima produzione effettuata oppure tutta la produzione");

class DbScegliStorno : public vx_test::DbSchermata {
protected:
    // The form gets only a raw pointer to this query, so the fixture keeps it alive, and every
    // form made by scegli in one test reads the same one.
    std::unique_ptr<TMyQuery_vx> carichi;

    void SetUp() override
    {
        DbSchermata::SetUp();
        // Loads 11, 12, 13 of order 5; 14 is another order's.
        esegui_ditta(QStringLiteral(
            "insert into mmt (progressivo, data_registrazione, documento_origine, doc_progressivo_origine) values "
            "(12, '2024-06-02', 'ordini produzione', 5), (11, '2024-06-01', 'ordini produzione', 5), "
            "(13, '2024-06-03', 'ordini produzione', 5), (14, '2024-06-04', 'ordini produzione', 6)"));
        // The rows go in as 12, 11, 13, so only the sort by date puts 13 last. The quantity is a
        // constant 1.
        carichi = db::query(m->arcdit,
                            QStringLiteral("select progressivo, data_registrazione, 1 quantita from mmt where "
                                           "documento_origine = 'ordini produzione' and doc_progressivo_origine "
                                           "= :ordine order by data_registrazione, progressivo"));
    }

    // Shown modally on order `ordine`'s loads as the reversal shows it;
    // `utente` runs inside the loop with the focus on the grid.
    vcl::form_ptr<TSTOORDP01> scegli(const QString& situazione, const std::function<void(TSTOORDP01*)>& utente,
                                     int ordine = 5)
    {
        // The query is closed first because an earlier call may have left it open on another
        // order. Reopening it reads the rows for the new parameter.
        carichi->Close();
        carichi->ParamByName(QStringLiteral("ordine"))->set_AsInteger(ordine);
        carichi->Open();
        auto d = vcl::create_scoped_form<TSTOORDP01>(nullptr);
        d->opt_situazione = situazione;
        d->ds->set_DataSet(carichi.get());
        TSTOORDP01* finestra = d.get();
        driver->let_run(QStringLiteral("STOORDP01"));
        // The timer has to be set before ShowModal, which does not return until the window closes.
        // With a delay of 0 it fires as soon as the modal loop runs.
        QTimer::singleShot(0, [finestra, utente] {
            QApplication::setActiveWindow(finestra);
            EXPECT_TRUE(QTest::qWaitForWindowActive(finestra));
            utente(finestra);
            // A window left open would keep ShowModal from returning and hang the test, so this is
            // recorded as a failure and the window is closed here.
            if (finestra->isVisible()) {
                ADD_FAILURE() << "still open";
                finestra->Close();
            }
        });
        d->ShowModal();
        return d;
    }

    static void primo(TSTOORDP01* f)
    {
        // Moves the shared cursor to load 11, the oldest, then lets pending events run before the
        // test clicks.
        f->ds->DataSet()->First();
        QApplication::processEvents();
    }
};

TEST_F(DbScegliStorno, TheLastLoadShownAndChosenByItsButtonOrEnter)
{
    // Nothing in the fixture moves the cursor off the first row, 11, so standing on 13 must come
    // from opening the form.
    auto d = scegli(QStringLiteral("evaso parziale"), [](TSTOORDP01* f) {
        EXPECT_EQ(f->ultimo_progressivo, 13);
        EXPECT_EQ(f->ds->DataSet()->FieldByName(QStringLiteral("progressivo"))->AsInteger(), 13);
        EXPECT_TRUE(f->v_storna_riga->isEnabled());
        QTest::mouseClick(f->v_storna_riga, Qt::LeftButton);
    });
    EXPECT_EQ(d->mmt_progressivo, 13);

    d = scegli(QStringLiteral("evaso parziale"), [](TSTOORDP01* f) {
        f->v_griglia->setFocus();
        QTest::keyClick(f->v_griglia, Qt::Key_Return);
    });
    EXPECT_EQ(d->mmt_progressivo, 13) << "Enter in the grid";
}

TEST_F(DbScegliStorno, AnEarlierLoadOnlyOfAFulfilledOrder)
{
    // The flags are filled inside the modal loop and checked after it, when the window is already
    // closed.
    bool ancora_aperta = false;
    bool fuoco_griglia = false;
    scegli(QStringLiteral("evaso parziale"), [&](TSTOORDP01* f) {
        primo(f);
        driver->answer_message(vcl::mrOk, testo_ripristino);
        // The button takes the focus first, so finding it on the grid afterwards shows that the
        // refusal moved it there.
        f->v_storna_riga->setFocus();
        QTest::mouseClick(f->v_storna_riga, Qt::LeftButton);
        ancora_aperta = f->isVisible();
        QWidget* attivo = QApplication::focusWidget();
        fuoco_griglia = attivo == f->v_griglia || f->v_griglia->isAncestorOf(attivo);
        QTest::mouseClick(f->v_esci, Qt::LeftButton);
    });
    EXPECT_TRUE(ancora_aperta);
    EXPECT_TRUE(fuoco_griglia);

    // The same choice of load 11, but the order is "evaso": no message is announced and the load
    // is accepted.
    auto d = scegli(QStringLiteral("evaso"), [](TSTOORDP01* f) {
        primo(f);
        QTest::mouseClick(f->v_storna_riga, Qt::LeftButton);
    });
    EXPECT_EQ(d->mmt_progressivo, 11);
}

TEST_F(DbScegliStorno, AllNoneAndAnEmptyList)
{
    // -1 stands for the whole production and 0 for no choice. The entry without a button name is
    // the Esc case.
    const struct {
        const char* bottone;
        int atteso;
    } casi[] = {{"v_storna_tutto", -1}, {"v_esci", 0}, {"", 0}};
    for (const auto& c : casi) {
        auto d = scegli(QStringLiteral("evaso parziale"), [&](TSTOORDP01* f) {
            if (*c.bottone)
                QTest::mouseClick(f->findChild<QWidget*>(QLatin1String(c.bottone)), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        EXPECT_EQ(d->mmt_progressivo, c.atteso) << c.bottone;
    }

    // Order 99 has no loads, so the list is empty and there is no row for the button or Enter to
    // take.
    auto d = scegli(
        QStringLiteral("evaso parziale"),
        [](TSTOORDP01* f) {
            EXPECT_FALSE(f->v_storna_riga->isEnabled());
            f->v_griglia->setFocus();
            QTest::keyClick(f->v_griglia, Qt::Key_Return);
            EXPECT_TRUE(f->isVisible()) << "Enter chooses nothing";
            QTest::mouseClick(f->v_esci, Qt::LeftButton);
        },
        99);
    EXPECT_EQ(d->mmt_progressivo, 0);
    EXPECT_EQ(d->ultimo_progressivo, 0);
}

} // namespace
