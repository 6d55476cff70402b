// The location split of a document row: shown on one origin as the location
// posting shows it, driven by keys, with the location rules keeping the
// stock by location; and the window of an article's stock by location.
#include "QVCARUBM.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "QVVISUBI.h"
#include "TField.h"
#include "TRzToolButton.h"
#include "TestDatabase.h"
#include "magazzino_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The two articles differ in their own location: B1 belongs to U2, which is not a single location,
// and B2 to U1, which is. Both use KG, so quantities and stock are shown with three decimals.
class DbUbicazioniSchermata : public prova_stock::DbMagazzino {
protected:
    void SetUp() override
    {
        DbMagazzino::SetUp();
        ditta(QStringLiteral("insert into tum (codice, decimali) values ('KG', 3)"));
        ditta(QStringLiteral("insert into art (codice, descrizione1, tum_codice, tub_codice) values ('B1', "
                             "'bulloni', 'KG', 'U2'), ('B2', 'dadi', 'KG', 'U1')"));
        ditta(QStringLiteral("insert into tub (codice, descrizione, ubicazione_unica) values ('U1', 'scaffale 1', "
                             "'si'), ('U2', 'scaffale 2', 'no'), ('U3', 'scaffale 3', 'no')"));
    }
    // The screen on row 2 of movement 5, a load of `quantita` of `art`
    // proposing location U2.
    TCARUBM* apri(double quantita, const char* art = "B1")
    {
        // The key has three parts: the kind of document, its number and its row. U2 is proposed
        // whatever the article, so for B2 the proposal differs from the article's own location.
        return mostra<TCARUBM>({QStringLiteral("movimenti magazzino"), 5, 2}, [&](TCARUBM& f) {
            f.tmo_codice = QStringLiteral("CAR");
            f.art_codice = QLatin1String(art);
            f.tub_codice = QStringLiteral("U2");
            f.tipo_movimento = QStringLiteral("carico");
            f.data_registrazione = QDate(2024, 6, 3);
            f.quantita = quantita;
        });
    }
    // Inserts a load directly, with the same origin the screen is opened on, so it counts as
    // already split off the row. The stock in ubi follows from the insert.
    void movimento(const char* tub, double quantita, const char* art = "B1")
    {
        ditta(QStringLiteral("insert into ubm (progressivo, art_codice, tub_codice, tipo_movimento, quantita, "
                             "tmo_codice, documento_origine, doc_progressivo_origine, doc_riga_origine) values (:p, "
                             ":a, :t, 'carico', :q, 'CAR', 'movimenti magazzino', 5, 2)"),
              {m->prossimo_progressivo(m->arcdit, QStringLiteral("UBM_PROGRESSIVO")), QLatin1String(art),
               QLatin1String(tub), quantita});
    }
    QStringList movimenti()
    {
        // Multiplying by 1e0 turns the decimal column into a floating-point number, so 4 is read
        // as "4" whatever scale the column has.
        return righe(QStringLiteral("select concat_ws('|', tub_codice, quantita * 1e0) from ubm order by progressivo"));
    }
    static void nuovo_movimento(TCARUBM* f)
    {
        fuoco(f->v_griglia);
        tasto(f->v_griglia, Qt::Key_Insert);
    }
    // Goes to whichever field has the focus, so the new movement must still be in its fields when
    // this is called. Ctrl+Return stores it without a trip back to the grid.
    static void memorizza() { tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier); }
    static double quantita(TCARUBM* f) { return f->tabella->FieldByName(QStringLiteral("quantita"))->AsFloat(); }
};

TEST_F(DbUbicazioniSchermata, ANewMovementProposesWhatIsLeftOfTheRowWithTheRowsData)
{
    TCARUBM* f = apri(10);
    EXPECT_EQ(f->query_codice->RecordCount(), 0);
    nuovo_movimento(f);
    EXPECT_EQ(quantita(f), 10) << "no movements yet";
    EXPECT_EQ(f->v_tub_descrizione->Text(), QStringLiteral("scaffale 2"));
    // The split is 4 and then 10 - 4 = 6. The proposal after the first store has to count what is
    // now in the table.
    scrivi(f->v_quantita, QStringLiteral("4"));
    memorizza();
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', art_codice, tub_codice, tipo_movimento, quantita * 1e0, "
                                   "tmo_codice, documento_origine, doc_progressivo_origine, doc_riga_origine, "
                                   "data_registrazione) from ubm")),
              QStringList{"B1|U2|carico|4|CAR|movimenti magazzino|5|2|2024-06-03"});
    EXPECT_EQ(f->v_quantita_totale->Value(), 4);
    nuovo_movimento(f);
    EXPECT_EQ(quantita(f), 6) << "after 4 stored";
    // Both movements start on U2, so the stock shown for the second is the 4 just loaded there.
    EXPECT_EQ(f->v_esistenza->Value(), 4) << "the location's stock after the store";
    scrivi(f->v_tub_codice, QStringLiteral("U3"));
    tasto(f->v_tub_codice, Qt::Key_Tab);
    memorizza();
    EXPECT_EQ(movimenti(), (QStringList{"U2|4", "U3|6"}));
    EXPECT_TRUE(chiusa(f));
    // 4 + 6 makes the row's 10, and the screen closes without a word.
    EXPECT_TRUE(driver->messages().isEmpty());
}

// F11 first stores the movement at 0, so what the user typed into it is
// not counted in the total it is balanced against.
TEST_F(DbUbicazioniSchermata, TheBalanceStoresZeroFirstThenProposesWhatTheOthersLeave)
{
    // A trigger is the way to see the intermediate write, since the table shows only the last
    // value. It fires on updates, so the rows inserted below leave no trace in it. concat_ws skips
    // a null, so the first value gets no leading space.
    admin().exec(QStringLiteral("CREATE TRIGGER `%1`.T_PROVA_SCRITTURE AFTER UPDATE ON `%1`.ubm FOR EACH ROW SET "
                                "@scritture_ubm = concat_ws(' ', @scritture_ubm, NEW.quantita * 1e0)")
                     .arg(names().ditta));
    // Drops the trigger on every way out, including a failed ASSERT, so that later tests do not
    // run with it.
    const auto via = qScopeGuard(
        [this] { admin().exec(QStringLiteral("DROP TRIGGER IF EXISTS `%1`.T_PROVA_SCRITTURE").arg(names().ditta)); });
    // The variable belongs to the database session, so it is cleared and read through the same
    // helpers that work on the company's data.
    ditta(QStringLiteral("set @scritture_ubm = null"));
    movimento("U1", 5);
    movimento("U2", 3);
    TCARUBM* f = apri(10);
    fuoco(f->v_griglia);
    // Moves to the U2 movement, and Tab then enters its fields. The assertion below makes sure the
    // balance is tried on that one.
    f->query_codice->Last();
    tasto(f->v_griglia, Qt::Key_Tab);
    ASSERT_EQ(f->tabella->FieldByName(QStringLiteral("tub_codice"))->AsString(), QStringLiteral("U2"));
    scrivi(f->v_quantita, QStringLiteral("4"));
    ASSERT_TRUE(f->v_tool_saldo->isEnabled());
    tasto(f->v_quantita, Qt::Key_F11);
    // U1 holds 5 of the row's 10, so the balance is 10 - 5 = 5. The 4 that was typed does not
    // appear among the writes.
    EXPECT_EQ(righe(QStringLiteral("select @scritture_ubm")), QStringList{"0 5"}) << "0 stored, then the balance";
    EXPECT_EQ(movimenti(), (QStringList{"U1|5", "U2|5"}));
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbUbicazioniSchermata, TheBalanceWorksFromTheStockFieldsAndOnANewMovement)
{
    movimento("U1", 5);
    TCARUBM* f = apri(10);
    nuovo_movimento(f);
    scrivi(f->v_quantita, QStringLiteral("1"));
    // The balance must work with the focus on a field that only shows stock. The 1 typed before is
    // replaced by 10 - 5 = 5, on a movement that is not yet in the table.
    fuoco(f->v_disponibilita);
    ASSERT_TRUE(f->v_tool_saldo->isEnabled());
    tasto(f->v_disponibilita, Qt::Key_F11);
    EXPECT_EQ(movimenti(), (QStringList{"U1|5", "U2|5"}));
}

TEST_F(DbUbicazioniSchermata, AnArticleInASingleLocationKeepsTheProposedOne)
{
    // B2's own location, U1, is marked as single, and that decides here: the proposed U2 is not
    // marked, yet its field is read-only and the focus goes on to the quantity.
    TCARUBM* f = apri(10, "B2");
    nuovo_movimento(f);
    EXPECT_EQ(QApplication::focusWidget(), f->v_quantita) << "the location is passed over";
    EXPECT_TRUE(f->v_tub_codice->ReadOnly());
    fuoco(f->v_tub_codice);
    EXPECT_EQ(QApplication::focusWidget(), f->v_quantita);
    memorizza();
    EXPECT_EQ(movimenti(), QStringList{"U2|10"});

    // The same proposal with B1, whose own location is not single: the focus stops on the location
    // and it can be changed.
    TCARUBM* g = apri(10);
    nuovo_movimento(g);
    EXPECT_EQ(QApplication::focusWidget(), g->v_tub_codice);
    EXPECT_FALSE(g->v_tub_codice->ReadOnly());
}

TEST_F(DbUbicazioniSchermata, ALocationThatDoesNotExistIsRefused)
{
    TCARUBM* f = apri(10);
    nuovo_movimento(f);
    scrivi(f->v_tub_codice, QStringLiteral("ZZ"));
    driver->answer_message(vcl::mrOk, QStringLiteral("codice inesistente\rZZ"));
    driver->handle_form(QStringLiteral("VISPROVA"), [](QWidget*) { return int(vcl::mrCancel); });
    tasto(f->v_tub_codice, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->v_tub_codice);
    // One message means that the refused code was not checked a second time when the focus came
    // back to it.
    EXPECT_EQ(driver->messages().size(), 1);
    EXPECT_EQ(movimenti(), QStringList{});
}

TEST_F(DbUbicazioniSchermata, TheGridShowsQuantitiesAtTheUnitsDecimalsAndNoZeroStock)
{
    movimento("U3", 1234.5);
    // The insert above gave U3 a stock, so it is set to 0 before the screen reads it. The stock
    // cell must then be blank, not "0,000".
    ditta(QStringLiteral("update ubi set esistenza = 0"));
    TCARUBM* f = apri(1234.5);
    const QAbstractItemModel* modello = f->v_griglia->model();
    ASSERT_EQ(modello->rowCount(), 1);
    EXPECT_EQ(modello->index(0, 0).data().toString(), QStringLiteral("U3"));
    EXPECT_EQ(modello->index(0, 1).data().toString(), QStringLiteral("scaffale 3"));
    EXPECT_EQ(modello->index(0, 3).data().toString(), QStringLiteral("1.234,500"));
    EXPECT_EQ(modello->index(0, 4).data().toString(), QString()) << "no stock left there";
    EXPECT_EQ(f->v_art_descrizione->Text(), QStringLiteral("bulloni"));
    EXPECT_EQ(f->v_tmo_descrizione->Text(), QStringLiteral("carico"));
}

// An article whose unit is missing, or names no unit record, has an unknown
// unit's 4 decimals: its quantities are neither cut to whole units nor
// shown without decimals.
TEST_F(DbUbicazioniSchermata, AnArticleWithoutAKnownUnitShowsFourDecimals)
{
    vx_test::OrdiniProduzione p(admin(), names().ditta);
    p.articolo_senza_unita(QStringLiteral("SU"));
    // ZZ has no record in tum, while SU is created without a unit at all. Both must end up with
    // four decimals.
    p.articolo_senza_unita(QStringLiteral("UI"), QStringLiteral("ZZ"));
    for (const char* art : {"SU", "UI"}) {
        SCOPED_TRACE(art);
        // Clears the previous article's movement, as each round expects a single row in the grid.
        svuota_movimenti();
        // The fourth decimal matters: with three the quantity would read 1.234,568.
        movimento("U3", 1234.5678, art);
        TCARUBM* f = apri(1234.5678, art);
        const QAbstractItemModel* modello = f->v_griglia->model();
        ASSERT_EQ(modello->rowCount(), 1);
        EXPECT_EQ(modello->index(0, 3).data().toString(), QStringLiteral("1.234,5678"));
        f->close();
    }
}

TEST_F(DbUbicazioniSchermata, ClosingComparesTheTotalWithTheRowAtTheUnitsDecimals)
{
    // A null messaggio stands for a case that closes in silence, so no answer is registered for
    // it.
    struct caso {
        const char* nome;
        double riga;
        std::vector<double> movimenti;
        bool chiude;
        const char* messaggio;
    };
    // In floating point 0.1 + 0.2 is slightly more than 0.3, and the first two cases put that
    // excess on either side. At three decimals both sides are 0,300 and the screen closes. The
    // last case is 0,200 against 0,300, a difference that remains after rounding.
    const caso casi[] = {
        {"0.1 + 0.2 on a row of 0.3", 0.3, {0.1, 0.2}, true, nullptr},
        {"a row computed as 0.1 + 0.2", 0.1 + 0.2, {0.1, 0.2}, true, nullptr},
        {"no movements on a row of 0", 0, {}, true, nullptr},
        {"a real difference",
         0.3,
         {0.1, 0.1},
         false,
         "la quantità totale inserita nelle ubicazioni 0,200\rè diversa da quella sulla riga documento: 0,300"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        svuota_movimenti();
        for (const double q : c.movimenti)
            movimento("U2", q);
        TCARUBM* f = apri(c.riga);
        if (c.messaggio)
            driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(chiusa(f), c.chiude);
        if (!c.chiude) {
            // Changes the last movement from 0.1 to 0.2 behind the open screen, so that 0.1 + 0.2
            // matches the row. Closing must therefore work from the table as it is now, not from a
            // total kept since opening.
            ditta(QStringLiteral("update ubm set quantita = 0.2 where id = (select max(id) from ubm)"));
            EXPECT_TRUE(chiusa(f)) << "once the split adds up";
        }
    }
}

TEST_F(DbUbicazioniSchermata, F9StartsAMovementOnTheLocationPickedAndEscChangesNothing)
{
    ditta(QStringLiteral("insert into ubi (art_codice, tub_codice, esistenza, impegnato, ordinato) values ('B1', "
                         "'U3', 2, 1.5, 0.25)"));
    TCARUBM* f = apri(10);
    fuoco(f->v_griglia);
    QString articolo;
    // The handler plays the part of the user's pick: it notes the article the window was opened
    // for, sets the location and returns mrOk.
    driver->handle_form(QStringLiteral("VISUBI"), [&articolo](QWidget* w) {
        auto* finestra = qobject_cast<TVISUBI*>(w);
        articolo = finestra->art_codice;
        finestra->tub_codice = QStringLiteral("U3");
        return int(vcl::mrOk);
    });
    tasto(f->v_griglia, Qt::Key_F9);
    EXPECT_EQ(articolo, QStringLiteral("B1"));
    EXPECT_EQ(f->tabella->State(), dsInsert);
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("tub_codice"))->AsString(), QStringLiteral("U3"));
    EXPECT_EQ(f->v_tub_descrizione->Text(), QStringLiteral("scaffale 3"));
    EXPECT_EQ(f->v_impegnato->Value(), 1.5);
    // The stock of 2, less 1.5 committed, plus 0.25 on order, gives 0.75.
    EXPECT_EQ(f->v_disponibilita->Value(), 0.75);
    EXPECT_EQ(quantita(f), 10);
    memorizza();
    EXPECT_EQ(movimenti(), QStringList{"U3|10"});

    fuoco(f->v_griglia);
    // With mrCancel no record may be started: the dataset stays in browse, the focus on the grid
    // and the table as it was.
    driver->handle_form(QStringLiteral("VISUBI"), [](QWidget*) { return int(vcl::mrCancel); });
    tasto(f->v_griglia, Qt::Key_F9);
    EXPECT_EQ(f->tabella->State(), dsBrowse);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_EQ(movimenti(), QStringList{"U3|10"});
}

TEST_F(DbUbicazioniSchermata, TheStockWindowListsTheArticlesLocationsAndHandsBackThePickedOne)
{
    // U3 is inserted before U1 so that the order by code can be seen, and the row of A2 must be
    // left out.
    ditta(QStringLiteral("insert into ubi (art_codice, tub_codice, esistenza, impegnato, ordinato) values ('B1', "
                         "'U3', 2, 1.5, 0.25), ('B1', 'U1', 5, 0, 0), ('A2', 'U2', 9, 0, 0)"));
    auto finestra = vcl::create_scoped_form<TVISUBI>(nullptr);
    finestra->art_codice = QStringLiteral("B1");
    driver->let_run(QStringLiteral("VISUBI"));
    QStringList mostrate;
    // ShowModal() does not return until the window closes, so the keys are queued beforehand and
    // run inside its event loop. The rows are read there too, then the last one, U3, is picked
    // with Return.
    QTimer::singleShot(0, [&] {
        const QAbstractItemModel* modello = finestra->v_griglia->model();
        for (int r = 0; r < modello->rowCount(); ++r)
            mostrate << modello->index(r, 0).data().toString() + u' ' + modello->index(r, 5).data().toString();
        finestra->query->Last();
        QTest::keyClick(finestra->v_griglia, Qt::Key_Return);
    });
    finestra->ShowModal();
    EXPECT_EQ(mostrate, (QStringList{"U1 5,000", "U3 0,750"})) << "the article's locations by code";
    EXPECT_EQ(finestra->tub_codice, QStringLiteral("U3"));

    driver->let_run(QStringLiteral("VISUBI"));
    QTimer::singleShot(0, [&] { QTest::keyClick(finestra->v_griglia, Qt::Key_Escape); });
    finestra->ShowModal();
    // The first showing left U3 in the field, so finding it empty shows that leaving with Esc
    // clears an earlier pick.
    EXPECT_TRUE(finestra->tub_codice.isEmpty()) << "Esc picks nothing";
}

} // namespace
