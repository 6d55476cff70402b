// The choice of the components to ship, driven from the keyboard as a user
// drives it: Enter on a row, the pack questions, the stock check of the
// kind, the three commands, Esc with rows chosen, the grid's colours.
#include "QVDDTCLAV.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "ddt_conto_lavoro_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Decodes the literal as UTF-8, so the accented words of the expected messages (quantità, è)
// compare equal to the text shown on screen.
QString qdc(const char* testo) { return QString::fromUtf8(testo); }

// Each test prepares order ordine_cl in the tables, opens the screen with apri(), sends keys with
// tasto() and reads the outcome back with componenti(). The order's three components need 10, 20
// and 5 pieces, and the expected remainders below start from those figures.
class DbDdtClav : public prova_ddtcl::DbDdtContoLavoro {
protected:
    void TearDown() override
    {
        // The query goes after the base teardown, because the screens opened by apri() were handed
        // its bare pointer.
        DbDdtContoLavoro::TearDown();
        tdo_dcl.reset();
    }

    // Shown as the builder shows it, on kind DCL, checking deposit TER.
    TDDTCLAV* apri()
    {
        // Each call runs the select again, so the kind's flags changed by a test are seen at the
        // next opening. It also destroys the previous query: a screen opened earlier must not use
        // its tdo from here on.
        tdo_dcl = db::query(m->arcdit, qdc("select * from tdo where codice = 'DCL'"));
        tdo_dcl->Open();
        auto* d = new TDDTCLAV(nullptr);
        // The inputs of the screen are all set before run_creation(), which opens it on them.
        d->progressivo = ordine_cl;
        d->tdo = tdo_dcl.get();
        d->tma_codice_controllo = qdc("TER");
        d->codice = QVariantList{0, 0};
        d->run_creation();
        mostra(d, d->v_griglia);
        return d;
    }
    static void tasto(TDDTCLAV* d, Qt::Key k)
    {
        QTest::keyClick(d->v_griglia, k);
        QApplication::processEvents();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the grid
    // on whatever row it had.
    static void su_riga(TDDTCLAV* d, int riga) { ASSERT_TRUE(d->query_griglia->Locate(qdc("riga"), riga)); }
    // Writes both quantities of a component straight to the table. A scelta of 0 means a row not
    // chosen. The tests call it before apri(), so that the screen opens on these values.
    void spedito(int riga, double quantita, double scelta = 0)
    {
        esegui_ditta(qdc("update opr set quantita_spedita = :q, ddtclav_quantita = :s where progressivo = :p and "
                         "riga = :r"),
                     {quantita, scelta, ordine_cl, riga});
    }
    // Row and column are positions in the grid's model counted from 0, so component riga 1 is row
    // 0 here.
    QColor colore(TDDTCLAV* d, int riga, int colonna)
    {
        return d->v_griglia->model()->index(riga, colonna).data(Qt::BackgroundRole).value<QColor>();
    }

    // Owns the kind's record; the screens only borrow it.
    std::unique_ptr<TMyQuery_vx> tdo_dcl;
};

TEST_F(DbDdtClav, EnterChoosesTheRemainderAndASecondEnterClearsIt)
{
    spedito(1, 4);
    spedito(3, 5);
    TDDTCLAV* d = apri();
    su_riga(d, 1);
    EXPECT_FALSE(m->abilita_campo(d->v_ddtclav_quantita, true)) << "a row not chosen is read-only";
    tasto(d, Qt::Key_Return);
    // componenti() gives one text per component: riga, quantita_spedita, ddtclav_quantita. Here 10
    // needed less 4 shipped leaves 6 chosen.
    EXPECT_EQ(componenti()[0], qdc("1|4|6"));
    EXPECT_EQ(d->query_griglia->FieldByName(qdc("riga"))->AsInteger(), 1) << "the grid stays on the row";
    // The table was checked above; this checks that the open dataset shows the new quantity too,
    // without reopening the screen.
    EXPECT_EQ(d->query_griglia->FieldByName(qdc("ddtclav_quantita"))->AsFloat(), 6);
    EXPECT_TRUE(m->abilita_campo(d->v_ddtclav_quantita, true)) << "a chosen row's quantity can be typed";
    tasto(d, Qt::Key_Return);
    EXPECT_EQ(componenti()[0], qdc("1|4|0"));
    // All of it shipped: nothing left to propose.
    su_riga(d, 3);
    tasto(d, Qt::Key_Return);
    EXPECT_EQ(componenti()[2], qdc("3|5|0"));
}

// Row 1 proposes 10 - 2 = 8 pieces. Packs of 6 bring 8 to 12 when accepted, and boxes of 5 bring
// it to 10. The two questions are independent: refusing one does not skip the other. Rounding up
// may go past the remainder, as 12 does here.
TEST_F(DbDdtClav, AQuantityOfPartPacksIsAskedToBeRoundedUp)
{
    esegui_ditta(qdc("update art set quantita_collo = 6, pezzi_confezione = 5 where codice = 'C1'"));
    spedito(1, 2);
    TDDTCLAV* d = apri();
    su_riga(d, 1);
    // The answers are set before the key that raises the questions, in the order in which they
    // come: packs first, then boxes.
    driver->answer_message(vcl::mrYes,
                           qdc("la quantità non corrisponde ad un numero di colli intero\rconferma per "
                               "allineare la quantità ad un multiplo della quantità per collo"));
    driver->answer_message(vcl::mrNo,
                           qdc("la quantità non corrisponde ad un numero di confezioni intere\rconferma "
                               "per allineare la quantità ad un multiplo della quantità per confezione"));
    tasto(d, Qt::Key_Return);
    EXPECT_EQ(componenti()[0], qdc("1|2|12"));
    // This Enter clears the row and asks nothing, which is why the total at the end is 4 messages:
    // two for each of the two choices.
    tasto(d, Qt::Key_Return);
    driver->answer_message(vcl::mrNo, qdc("numero di colli intero"));
    driver->answer_message(vcl::mrYes, qdc("numero di confezioni intere"));
    tasto(d, Qt::Key_Return);
    EXPECT_EQ(componenti()[0], qdc("1|2|10")) << "8 kept, then the next whole box";
    EXPECT_EQ(driver->messages().size(), 4);
}

// The row starts already chosen with 6, since only a chosen row lets its quantity be typed. The 8
// typed is not a multiple of 6 and becomes 12.
TEST_F(DbDdtClav, AQuantityTypedIsCheckedForPacksAndStoredWhenTheFieldsAreLeft)
{
    esegui_ditta(qdc("update art set quantita_collo = 6 where codice = 'C1'"));
    spedito(1, 4, 6);
    TDDTCLAV* d = apri();
    su_riga(d, 1);
    ASSERT_TRUE(m->abilita_campo(d->v_ddtclav_quantita, true));
    fuoco(d->v_ddtclav_quantita, Qt::TabFocusReason);
    // Without the selection the 8 would be added to the digits already in the field instead of
    // replacing them.
    d->v_ddtclav_quantita->selectAll();
    QTest::keyClicks(d->v_ddtclav_quantita, qdc("8"));
    driver->answer_message(vcl::mrYes, qdc("numero di colli intero"));
    // Moving the focus back to the grid is what starts the check and the saving; no key confirms
    // the quantity.
    fuoco(d->v_griglia, Qt::TabFocusReason);
    EXPECT_EQ(componenti()[0], qdc("1|4|12"));
}

// Every case proposes 10 - 2 = 8 pieces of C1 and compares them with the stock in TER. Blocking
// lowers the choice to the stock, down to 0 when it is negative or missing; checking alone warns
// and keeps 8. A stock equal to the quantity is enough.
TEST_F(DbDdtClav, TheKindsStockCheckCaseTable)
{
    struct caso {
        const char* nome;
        const char* controllo;
        const char* blocco;
        const char* sottoscorta;
        const char* tipo_articolo;
        const char* kit;
        // False leaves the article without a stock record, which counts as a stock of 0 and is
        // reported as such.
        bool giacenza;
        double esistenza;
        // Null when no message is expected; otherwise the part of it that follows the article's
        // opening words.
        const char* messaggio;
        const char* scelta;
    } casi[] = {
        {"blocking", "no", "si", "no", "fiscale", "no", true, 5,
         "[5,000] nel deposito [TER] è inferiore alla "
         "quantità dell'articolo nel documento [8,000]",
         "1|2|5"},
        {"checking only", "si", "no", "no", "fiscale", "no", true, 5, "[5,000]", "1|2|8"},
        {"below the minimum only", "no", "no", "si", "fiscale", "no", true, 5, nullptr, "1|2|8"},
        {"enough stock", "no", "si", "no", "fiscale", "no", true, 8, nullptr, "1|2|8"},
        {"a kit", "no", "si", "no", "fiscale", "si", true, 5, nullptr, "1|2|8"},
        {"not fiscal", "no", "si", "no", "non fiscale", "no", true, 5, nullptr, "1|2|8"},
        {"no check", "no", "no", "no", "fiscale", "no", true, 5, nullptr, "1|2|8"},
        {"a negative stock ships nothing", "no", "si", "no", "fiscale", "no", true, -2, "[-2,000]", "1|2|0"},
        {"no stock record", "no", "si", "no", "fiscale", "no", false, 0, "[0,000]", "1|2|0"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        esegui_ditta(qdc("update tdo set controllo_esistenza = :c, blocco_mancanza_esistenza = :b, "
                         "controllo_sottoscorta = :s where codice = 'DCL'"),
                     {qdc(c.controllo), qdc(c.blocco), qdc(c.sottoscorta)});
        esegui_ditta(qdc("update art set tipo_articolo = :t, kit = :k where codice = 'C1'"),
                     {qdc(c.tipo_articolo), qdc(c.kit)});
        // Removes the stock left by the previous case; the case without a record depends on it.
        esegui_ditta(qdc("delete from mag"));
        if (c.giacenza)
            produzione->esistenza(qdc("C1"), qdc("TER"), c.esistenza);
        // Also puts the choice back to 0. Left at the previous case's 5, the row would count as
        // chosen and Enter would clear it.
        spedito(1, 2);
        TDDTCLAV* d = apri();
        su_riga(d, 1);
        // The driver keeps the messages of all the cases, so each case counts only those added
        // after this point.
        const qsizetype prima = driver->messages().size();
        if (c.messaggio)
            driver->answer_message(vcl::mrOk, qdc("l'esistenza dell'articolo ") + qdc(c.messaggio));
        tasto(d, Qt::Key_Return);
        EXPECT_EQ(driver->messages().size() - prima, c.messaggio ? 1 : 0);
        EXPECT_EQ(componenti()[0], qdc(c.scelta));
        d->close();
        // The screen goes before the next apri() replaces the query it was given.
        delete d;
    }
}

// evasione is the answer the caller reads once the screen has closed. F2 with no row chosen gives
// "nessuna" and closes all the same; with row 2 chosen it gives "includi" and leaves the
// quantities as they were.
TEST_F(DbDdtClav, IncludeShipsTheChosenRowsAndWithNoneNothing)
{
    TDDTCLAV* d = apri();
    tasto(d, Qt::Key_F2);
    EXPECT_EQ(d->evasione, qdc("nessuna")) << "nothing chosen";
    EXPECT_FALSE(d->isVisible());

    spedito(2, 0, 3);
    TDDTCLAV* e = apri();
    tasto(e, Qt::Key_F2);
    EXPECT_EQ(e->evasione, qdc("includi"));
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(componenti(), (QStringList{qdc("1|0|0"), qdc("2|0|3"), qdc("3|0|0")}));
}

// F3 clears rows 1 and 3, which were chosen, and gives row 2 its remainder, 20 - 5 = 15. F4 then
// starts from what F3 stored and fills every row: 10 - 0, 20 - 5 and 5 - 1.
TEST_F(DbDdtClav, ExcludeInvertsTheChoiceAndShipAllTakesEveryRemainder)
{
    spedito(1, 0, 4);
    spedito(2, 5);
    spedito(3, 1, 2);
    TDDTCLAV* d = apri();
    tasto(d, Qt::Key_F3);
    EXPECT_EQ(d->evasione, qdc("escludi"));
    EXPECT_EQ(componenti(), (QStringList{qdc("1|0|0"), qdc("2|5|15"), qdc("3|1|0")}));

    TDDTCLAV* e = apri();
    tasto(e, Qt::Key_F4);
    EXPECT_EQ(e->evasione, qdc("totale"));
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(componenti(), (QStringList{qdc("1|0|10"), qdc("2|5|15"), qdc("3|1|4")}));
}

// No leaves both the screen and the choice of 4 untouched. Yes closes and sets every choice back
// to 0, so that nothing chosen stays in the order for the next opening.
TEST_F(DbDdtClav, EscWithRowsChosenAsksAndNoStays)
{
    spedito(1, 0, 4);
    TDDTCLAV* d = apri();
    driver->answer_message(vcl::mrNo, qdc("sono presenti righe selezionate\rconfermi la fine dell'operazione"));
    tasto(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(componenti()[0], qdc("1|0|4"));
    driver->answer_message(vcl::mrYes, qdc("sono presenti righe selezionate"));
    tasto(d, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->evasione, qdc("nessuna"));
    EXPECT_EQ(componenti(), (QStringList{qdc("1|0|0"), qdc("2|0|0"), qdc("3|0|0")}));
    // Without a choice Esc just closes.
    TDDTCLAV* e = apri();
    tasto(e, Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
}

// The stock column is red when the component's own deposit, MAG here, holds less than the row
// needs; the chosen quantity is green.
TEST_F(DbDdtClav, TheGridColoursTheChoiceTheIgnoredDepositAndTheShortStock)
{
    produzione->esistenza(qdc("C1"), qdc("MAG"), 3);
    produzione->esistenza(qdc("C3"), qdc("MAG"), 50);
    spedito(1, 0, 4);
    TDDTCLAV* d = apri();
    // C2 has no stock record in its deposit: listed, with stock 0.
    ASSERT_EQ(d->query_griglia->RecordCount(), 3);
    su_riga(d, 2);
    EXPECT_EQ(d->query_griglia->FieldByName(qdc("esistenza"))->AsFloat(), 0);
    const QColor verde{0, 128, 0}, rosso{255, 0, 0};
    // Positions of the columns in the grid: they must follow any change in the order of its
    // columns.
    constexpr int spedizione = 5, giacenza = 6, deposito = 7;
    EXPECT_EQ(colore(d, 0, spedizione), verde);
    EXPECT_NE(colore(d, 1, spedizione), verde);
    EXPECT_EQ(colore(d, 0, giacenza), rosso) << "3 of the 10 needed";
    EXPECT_EQ(colore(d, 1, giacenza), rosso) << "none of the 20 needed";
    EXPECT_NE(colore(d, 2, giacenza), rosso) << "50 for the 5 needed";
    EXPECT_NE(colore(d, 0, deposito), rosso);
    d->close();
    delete d;

    // The flag is read when the screen opens, so a new one is needed to see the deposit turn red.
    esegui_ditta(qdc("update tma set ignora_articoli_produzione = 'si' where codice = 'MAG'"));
    TDDTCLAV* e = apri();
    EXPECT_EQ(colore(e, 0, deposito), rosso);
}

} // namespace
