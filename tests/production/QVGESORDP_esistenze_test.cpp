// The production-order screen's stock displays on fixture stock: the
// finished article's and each component's stock in its deposit, over the
// firm's own deposits and in the principal deposit, read again as the
// header changes state and the rows scroll, and detached on request; the
// batch field's lookup and padding, the header's movement kinds and
// deposits checked on leaving, F9 and the capacity scheduler.
#include "QVGESORDP.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormatFloat.h"
#include "ModalResult.h"
#include "QVDATCONFAS.h"
#include "QVVISEQU.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

// The figures differ so that a wrong deposit shows at once: A1 totals 5 - 2 = 3 over M1 and DT,
// while counting FD's 7 as well would give 10.
class DbEsistenzeOrdine : public DbOrdineProduzione {
protected:
    // Order 1 of T1 for A1 into M1, rows A2 in DT and LT in MP. FD is not
    // the firm's own; T1's principal deposit is DT, the company's MP.
    void SetUp() override
    {
        // The base set-up goes first: the statements below update rows in place, and an update
        // that matches no row changes nothing and raises no error.
        DbOrdineProduzione::SetUp();
        esegui_ditta(QStringLiteral("update tma set proprieta = 'no' where codice = 'FD'"));
        esegui_ditta(QStringLiteral("update top set tma_codice_principale = 'DT' where codice = 'T1'"));
        impostazioni(QStringLiteral("tma_codice_principale = 'MP'"));
        // A1's negative stock in DT also serves the colour check; A2's 0 in DT against 3 in MP
        // tells the principal deposit from the total.
        esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza) values ('A1', 'M1', 5), "
                                    "('A1', 'DT', -2), ('A1', 'FD', 7), ('A2', 'DT', 0), ('A2', 'MP', 3)"));
        ordine(1, QStringLiteral("T1"), QStringLiteral("tma_codice_finiti, situazione"),
               {QStringLiteral("M1"), QStringLiteral("inserito")});
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values "
                                    "(1, 1, 'A2', 2, 'DT'), (1, 2, 'LT', 1, 'MP')"));
    }
    // Null when the screen does not open, so each test asserts the result before using it.
    TGESORDP* mostra_ordine()
    {
        TGESORDP* f = apri();
        if (f)
            leggi(f, 1);
        return f;
    }
    // Expected figures pass through the same three-decimal format as the displays, since the tests
    // compare shown text and not numbers.
    static QString q(double valore) { return vcl::FormatFloat(QStringLiteral("#,##0.000"), valore); }
    // Deposit, total and principal, as shown.
    static QStringList finito(TGESORDP* f)
    {
        return {f->v_esistenza_deposito_finito->Text(), f->v_esistenza_totale_finito->Text(),
                f->v_esistenza_principale_finito->Text()};
    }
    static QStringList materia_prima(TGESORDP* f)
    {
        return {f->v_esistenza_deposito_materia_prima->Text(), f->v_esistenza_totale_materia_prima->Text(),
                f->v_esistenza_principale_materia_prima->Text()};
    }
    // A refused exit is recognised by the focus still being on the field after Tab.
    static bool ha_fuoco(QWidget* w) { return QApplication::focusWidget() == w; }
    // As digita, an empty text clearing the field.
    static void scrivi_e_esci(QWidget* campo, const QString& testo)
    {
        if (!testo.isEmpty())
            return digita(campo, testo);
        // Selecting everything before Backspace clears whatever the field held; the closing Tab
        // leaves it, which is what sets off the checks on exit.
        fuoco(campo, Qt::TabFocusReason);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        tasto(campo, Qt::Key_Tab);
    }
};

TEST_F(DbEsistenzeOrdine, TheFinishedArticleAndEachComponentShowTheirStock)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Total over M1 and DT only; principal the type's DT.
    EXPECT_EQ(finito(f), (QStringList{q(5), q(3), q(-2)}));
    EXPECT_EQ(f->v_esistenza_principale_finito->Color(), QColor(Qt::red));

    // Row 1 is A2 in DT: nothing there, 3 in all from MP, and nothing in the principal DT. Row 2
    // is LT, for which the fixture adds no stock.
    const struct {
        int riga;
        QStringList atteso;
    } righe[] = {{1, {q(0), q(3), q(0)}}, {2, {q(0), q(0), q(0)}}};
    for (const auto& r : righe) {
        // Moving the rows' cursor is the only trigger here: no refresh method is called, so the
        // scroll itself must read the stock.
        f->tabella_righe->Locate(QStringLiteral("riga"), r.riga, {});
        EXPECT_EQ(materia_prima(f), r.atteso) << "row " << r.riga;
    }

    // A type without a principal deposit: the company's.
    esegui_ditta(QStringLiteral("update top set tma_codice_principale = '' where codice = 'T1'"));
    // The type was changed behind the screen and the header does not change state, so the reading
    // has to be asked for. A1 has no stock in MP, hence 0.
    f->aggiorna_esistenze_finito();
    EXPECT_EQ(f->v_esistenza_principale_finito->Text(), q(0));
    // The loop left the cursor on row 2, so going to row 1 is a real scroll and reads A2 in the
    // company's MP.
    f->tabella_righe->Locate(QStringLiteral("riga"), 1, {});
    EXPECT_EQ(f->v_esistenza_principale_materia_prima->Text(), q(3));
}

TEST_F(DbEsistenzeOrdine, TheHeadersStateChangeReadsTheStockAgain)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Written after the screen has already shown 5, so an 8 can only come from a second reading.
    esegui_ditta(QStringLiteral("update mag set esistenza = 8 where art_codice = 'A1' and tma_codice = 'M1'"));
    f->tabella->Edit();
    EXPECT_EQ(f->v_esistenza_deposito_finito->Text(), q(8)) << "read again on entering edit";
}

TEST_F(DbEsistenzeOrdine, ANewOrdersArticleShowsItsStockWhenLeft)
{
    esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale'"));
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio) values ('A2', 'LT')"));
    // The screen opens on the last order; a new one starts from none.
    esegui_ditta(QStringLiteral("delete from opt"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    digita(f->v_art_codice_finiti, QStringLiteral("A2"));
    // Stops here if the article was not accepted, since the stock checks below would then say
    // nothing about A2.
    ASSERT_EQ(campo(f, "art_codice"), QStringLiteral("A2"));
    // 3 over the firm's deposits, in MP only.
    EXPECT_EQ(f->v_esistenza_totale_finito->Text(), q(3));
    // The deposit proposed for a new order is not fixed by this test; the expectation follows it,
    // 3 for MP and 0 for another.
    EXPECT_EQ(f->v_esistenza_deposito_finito->Text(), q(campo(f, "tma_codice_finiti") == QLatin1String("MP") ? 3 : 0));
}

TEST_F(DbEsistenzeOrdine, DetachedDisplaysStayAsTheyWereUntilBoundAgain)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Starting from LT's zeros makes a stale display visible: A2 on row 1 has a total of 3, so a 0
    // after the move proves that nothing was read.
    f->tabella_righe->Locate(QStringLiteral("riga"), 2, {});
    ASSERT_EQ(materia_prima(f), (QStringList{q(0), q(0), q(0)}));
    f->annulla_dataset();
    f->tabella_righe->Locate(QStringLiteral("riga"), 1, {});
    EXPECT_EQ(f->v_esistenza_totale_materia_prima->Text(), q(0)) << "detached";
    EXPECT_EQ(f->v_esistenza_principale_materia_prima->Text(), q(0)) << "DT holds none of A2";
    // Binding again is followed by an explicit refresh, because the cursor already stands on row 1
    // and no scroll will come.
    f->assegna_dataset();
    f->aggiorna_esistenze_materia_prima();
    EXPECT_EQ(f->v_esistenza_totale_materia_prima->Text(), q(3));
}

TEST_F(DbEsistenzeOrdine, TheBatchIsLookedUpForTheArticleAndANumericOnePadded)
{
    // The article, the batch flag and the numeric-batch setting are all written before the screen
    // opens and loads the order.
    esegui_ditta(QStringLiteral("update opt set art_codice = 'LT' where progressivo = 1"));
    esegui_ditta(QStringLiteral("update tmo set lotti = 'si'"));
    impostazioni(QStringLiteral("codice_lotto_numerico = 'si'"), QStringLiteral("dit02"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->tabella->Edit();
    ASSERT_TRUE(f->v_lot_codice->isEnabled());
    // Entering the field is what sets the lookup's filter to the header's article.
    fuoco(f->v_lot_codice);
    EXPECT_EQ(f->visarc_filtro_01.toString(), QStringLiteral("LT"));
    // Digits are padded with zeros to nine places, so 42 gains seven of them. A code with a letter
    // stays as typed, and ten digits are kept whole, not cut.
    const struct {
        const char* digitato;
        const char* atteso;
    } casi[] = {{"42", "000000042"}, {"L42", "L42"}, {"1234567890", "1234567890"}};
    for (const auto& c : casi) {
        digita(f->v_lot_codice, QLatin1String(c.digitato));
        EXPECT_EQ(campo(f, "lot_codice"), QLatin1String(c.atteso)) << c.digitato;
    }
}

TEST_F(DbEsistenzeOrdine, TheHeadersMovementKindsAndDepositsMustExist)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->tabella->Edit();
    // `valido` is null where the typed code must be accepted; otherwise it is the code typed
    // afterwards to get out of the field.
    const struct {
        trzdbedit_vx* codice;
        const char* digitato;
        const char* valido;
    } casi[] = {
        {f->v_tmo_codice_finiti, "ZZ", "TC"},           {f->v_tmo_codice_finiti, "", "TC"},
        {f->v_tmo_codice_finiti, "TC", nullptr},        {f->v_tma_codice_finiti, "ZZ", "DT"},
        {f->v_tma_codice_finiti, "DT", nullptr},        {f->v_tmo_codice_materie_prime, "ZZ", "TS"},
        {f->v_tmo_codice_materie_prime, "TS", nullptr}, {f->v_tma_codice_materie_prime, "", "MP"},
        {f->v_tma_codice_materie_prime, "MP", nullptr},
    };
    for (const auto& c : casi) {
        const bool rifiutato = c.valido != nullptr;
        // The list is fresh for each case and the lookup is prepared before leaving the field,
        // since it opens during the exit. An accepted code must open none.
        QStringList cercati;
        if (rifiutato)
            atteso_lookup(cercati);
        fuoco(c.codice);
        scrivi_e_esci(c.codice, QLatin1String(c.digitato));
        EXPECT_EQ(ha_fuoco(c.codice), rifiutato) << c.codice->objectName().toStdString() << " " << c.digitato;
        EXPECT_EQ(cercati.size(), rifiutato ? 1 : 0) << c.codice->objectName().toStdString() << " " << c.digitato;
        if (rifiutato)
            digita(c.codice, QLatin1String(c.valido));
    }
    // DT was the last finished deposit accepted, so the display has moved from M1's 5 to A1's -2.
    EXPECT_EQ(f->v_esistenza_deposito_finito->Text(), q(-2)) << "the finished deposit's stock";
}

TEST_F(DbEsistenzeOrdine, TheRowDepositsBlockingCheckKeepsTheFocus)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Ctrl+Return takes the focus from the header to the rows' grid, and Return in the grid then
    // leads to the row's fields.
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(ha_fuoco(f->v_griglia_righe));
    tasto(f->v_griglia_righe, Qt::Key_Return);
    QStringList cercati;
    atteso_lookup(cercati);
    digita(f->v_tma_codice, QStringLiteral("ZZ"));
    EXPECT_EQ(cercati.size(), 1);
    EXPECT_TRUE(ha_fuoco(f->v_tma_codice)) << "an unknown deposit";
    // The second lookup adds to the same list, so its size goes from 1 to 2.
    atteso_lookup(cercati);
    scrivi_e_esci(f->v_tma_codice, QString());
    EXPECT_EQ(cercati.size(), 2);
    EXPECT_TRUE(ha_fuoco(f->v_tma_codice)) << "an empty deposit";
    digita(f->v_tma_codice, QStringLiteral("MP"));
    EXPECT_FALSE(ha_fuoco(f->v_tma_codice));
    // Once MP is accepted, the deposit dataset must also stand on its record.
    EXPECT_EQ(f->tma->FieldByName(QStringLiteral("descrizione"))->AsString(), QStringLiteral("materie prime"));
}

TEST_F(DbEsistenzeOrdine, F9OnTheFinishedArticleOffersItsEquivalents)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->tabella->Edit();
    fuoco(f->v_art_codice_finiti);
    QStringList dati;
    // The handler is set before F9 because the window opens while the key is handled. It records
    // the article the window received and confirms without changing it.
    driver->handle_form(QStringLiteral("TVISEQU"), [&dati](QWidget* w) {
        dati << dynamic_cast<TVISEQU*>(w)->codice.toString();
        return int(vcl::mrOk);
    });
    tasto(f->v_art_codice_finiti, Qt::Key_F9);
    EXPECT_EQ(dati, QStringList{QStringLiteral("A1")});
}

TEST_F(DbEsistenzeOrdine, TheCapacitySchedulerOpensForTheOrderShown)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_datconfas->isEnabled());
    QList<int> ordini;
    // Reading `progressivo` from the opened window shows that the order on screen was passed, not
    // merely that a window appeared.
    driver->handle_form(QStringLiteral("TDATCONFAS"), [&ordini](QWidget* w) {
        ordini << dynamic_cast<TDATCONFAS*>(w)->progressivo;
        return int(vcl::mrOk);
    });
    f->v_datconfas->click();
    EXPECT_EQ(ordini, QList<int>{1});
}

} // namespace
