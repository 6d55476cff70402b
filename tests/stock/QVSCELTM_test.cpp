// The lot picker of a movement row driven as the user drives it: the lot
// proposed, the filters and the sort titles, the stock question of an
// unloading, a loading's new lot, and what the caller reads back.
#include "QVSCELTM.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "convenzioni_griglia.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// Article A1 in deposit M1: L1 (5, expiring in March), L2 (10, January),
// L3 (0, closed, February), L4 (0, open, April), L5 (3, closed); causal
// CAR loads, SCA unloads.
class DbSceltaLotto : public prova_stock::DbRigaDocumento {
protected:
    // The rows are laid out so that code, expiry and stock each give a different order: by expiry
    // the lots of A1 run L2, L3, L1, L4, L5, by stock L3 and L4 (0), L5 (3), L1 (5), L2 (10). A
    // list sorted by the wrong column therefore shows.
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        ditta(QStringLiteral("insert into tmo (codice, descrizione, esistenza) values ('CAR', 'carico', 'incrementa'), "
                             "('SCA', 'scarico', 'decrementa')"));
        // X1 belongs to A2, is open, in stock and expires before the lots of A1: it would head the
        // lists if the picker stopped limiting them to its article.
        ditta(QStringLiteral(
            "insert into lot (art_codice, lotto, descrizione, data_scadenza, chiuso, esistenza) values ('A1', 'L1', "
            "'marzo', '2024-03-31', 'no', 5), ('A1', 'L2', 'gennaio', '2024-01-31', 'no', 10), ('A1', 'L3', "
            "'febbraio', '2024-02-28', 'si', 0), ('A1', 'L4', 'aprile', '2024-04-30', 'no', 0), ('A1', 'L5', "
            "'chiuso', '2024-05-31', 'si', 3), ('A2', 'X1', 'altro articolo', '2023-01-01', 'no', 1)"));
        // L5 holds 3 in lot but has no row here, and it is still expected among the lots in stock:
        // that filter rests on the lot's own quantity, not on a deposit row.
        ditta(QStringLiteral("insert into ltp (art_codice, lot_codice, tma_codice, esistenza) values ('A1', 'L1', "
                             "'M1', 5), ('A1', 'L2', 'M1', 10)"));
    }

    TSCELTM* apri(const char* causale, const char* lotto, double quantita, quint16 decimali = 3)
    {
        TSCELTM* f = mostra<TSCELTM>({}, [&](TSCELTM& s) {
            s.art_codice = QStringLiteral("A1");
            s.tma_codice = QStringLiteral("M1");
            s.tmo_codice = QLatin1String(causale);
            s.lotto = QLatin1String(lotto);
            s.quantita = quantita;
            s.cifre_decimali_quantita = decimali;
        });
        // Lets the events queued by the showing run, so that the proposed lot and the focus are
        // settled before a test reads them.
        QApplication::processEvents();
        return f;
    }
    // Reads the rows in the order of the picker's own query, so one comparison covers both filter
    // and sort. The walk moves the cursor the grid works on, hence the record number kept before
    // it and put back after.
    static QStringList lotti(TSCELTM* f)
    {
        QStringList r;
        const int corrente = f->query->RecNo();
        for (f->query->First(); !f->query->Eof(); f->query->Next())
            r << f->query->FieldByName(QStringLiteral("lotto"))->AsString();
        f->query->set_RecNo(corrente);
        return r;
    }
    // Gives nullptr when no column shows the field; callers use the result unchecked, so the name
    // must be that of a column present in the grid.
    static vcl::TColumn* colonna(TSCELTM* f, const char* campo)
    {
        for (int i = 0; i < f->v_griglia->Columns()->Count(); ++i)
            if (f->v_griglia->Columns()->Items(i)->FieldName() == QLatin1String(campo))
                return f->v_griglia->Columns()->Items(i);
        return nullptr;
    }
    // An item picked with the keys, as the user picks it.
    static void scegli(trzcombobox_vx* filtro, int indice)
    {
        fuoco(filtro);
        // Home makes the index count from the first item whatever was chosen before: index 2 is
        // Home and two Downs, the third item.
        tasto(filtro, Qt::Key_Home);
        for (int i = 0; i < indice; ++i)
            tasto(filtro, Qt::Key_Down);
    }
    // A modeless dialog is freed once the events after its closing run:
    // what it returns is read before.
    static void conferma(TSCELTM* f) { f->v_conferma->Click(); }
    void quantita(TSCELTM* f, const QString& testo)
    {
        fuoco(f->v_quantita);
        // Without the selection the typed digits would mix with the quantity already shown; the
        // Tab that follows leaves the field and so ends the edit.
        f->v_quantita->selectAll();
        QTest::keyClicks(f->v_quantita, testo);
        tasto(f->v_quantita, Qt::Key_Tab);
    }
};

TEST_F(DbSceltaLotto, WithoutALotTheEarliestExpiringOpenOneIsProposedAndAnUnloadingStartsInTheGrid)
{
    TSCELTM* f = apri("SCA", "", 2);
    // L3 and L5 are closed and drop out, while L4 stays with no stock: the opening filter looks at
    // the state alone.
    EXPECT_EQ(lotti(f), QStringList({"L2", "L1", "L4"})) << "open lots by expiry";
    EXPECT_EQ(f->v_lotto->Text(), QStringLiteral("L2"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);

    // L1 is second by expiry, so the cursor has to be moved to it; staying on the first row would
    // show L2.
    TSCELTM* g = apri("SCA", "L1", 2);
    EXPECT_EQ(g->v_lotto->Text(), QStringLiteral("L1"));
    EXPECT_EQ(g->query->FieldByName(QStringLiteral("lotto"))->AsString(), QStringLiteral("L1")) << "on the lot given";
}

TEST_F(DbSceltaLotto, TheFiltersCombineStockAndState)
{
    TSCELTM* f = apri("SCA", "", 2);
    // The numbers are item positions in the two filters. One dialog serves all the cases, so both
    // filters are set again in each round; {1, 1} leaves L3, the one lot both closed and at zero.
    const struct {
        int esistenza, chiuso;
        QStringList attesi;
    } casi[] = {
        {1, 1, {"L3"}},                         // "a zero", "chiusi"
        {0, 0, {"L2", "L1"}},                   // "esistenti", "aperti"
        {0, 2, {"L2", "L1", "L5"}},             // "esistenti", "tutti"
        {2, 2, {"L2", "L3", "L1", "L4", "L5"}}, // "tutti", "tutti"
    };
    for (const auto& c : casi) {
        scegli(f->v_esistenza_lotti, c.esistenza);
        scegli(f->v_chiuso_lotti, c.chiuso);
        EXPECT_EQ(lotti(f), c.attesi) << c.esistenza << "/" << c.chiuso;
    }
}

TEST_F(DbSceltaLotto, ATitleSortsByItsColumnInLimeAndTheDescriptionLeavesTheListUnsorted)
{
    TSCELTM* f = apri("CAR", "", 2);
    // Brings in the closed lots too, so that the sort by stock has five rows to order.
    scegli(f->v_chiuso_lotti, 2);
    EXPECT_EQ(colonna(f, "data_scadenza")->Title()->Color(), colori_griglia::lime());
    EXPECT_EQ(colonna(f, "lotto")->Title()->Color(), colori_griglia::acqua());

    f->v_griglia->OnTitleClick(colonna(f, "esistenza"));
    // The stocks are 0, 0, 3, 5, 10; L3 and L4 tie and are expected in that order, which is also
    // their order by code and by expiry.
    EXPECT_EQ(lotti(f), QStringList({"L3", "L4", "L5", "L1", "L2"}));
    EXPECT_EQ(colonna(f, "esistenza")->Title()->Color(), colori_griglia::lime());
    EXPECT_EQ(colonna(f, "data_scadenza")->Title()->Color(), colori_griglia::acqua());

    f->v_griglia->OnTitleClick(colonna(f, "descrizione"));
    EXPECT_EQ(f->ordinamento, QStringLiteral("descrizione"));
    // The choice is recorded in ordinamento but the SQL carries no ordering, so the row order is
    // left unchecked and no title may stay lime.
    EXPECT_FALSE(f->query->SQL().Text().contains(QStringLiteral("order by")));
    for (const char* campo : {"lotto", "esistenza", "data_scadenza", "descrizione"})
        EXPECT_NE(colonna(f, campo)->Title()->Color(), colori_griglia::lime()) << campo;
}

TEST_F(DbSceltaLotto, EnterInTheGridTakesTheLotAndTheQuantityIsRoundedToTheRowsDecimals)
{
    TSCELTM* f = apri("SCA", "", 2, 2);
    fuoco(f->v_griglia);
    // The proposal is L2, so the cursor moves to L1 first: Enter has to replace the lot shown, not
    // just confirm it.
    f->query->Locate(QStringLiteral("lotto"), QStringLiteral("L1"));
    tasto(f->v_griglia, Qt::Key_Return);
    EXPECT_EQ(f->v_lotto->Text(), QStringLiteral("L1"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_quantita);
    // Typed with the decimal comma and five decimals; with cifre_decimali_quantita at 2 the field
    // holds 2.12 once left.
    quantita(f, QStringLiteral("2,12345"));
    EXPECT_DOUBLE_EQ(f->v_quantita->Value(), 2.12);
}

TEST_F(DbSceltaLotto, AnUnloadingOfMoreThanTheLotHoldsIsAskedAndYesReturnsTheLotAndTheQuantity)
{
    // L1 holds 5 and 8 are asked for. Each answer is queued before the click, because the question
    // comes up while the click is being handled.
    TSCELTM* f = apri("SCA", "", 8);
    f->v_lotto->set_Text(QStringLiteral("L1"));
    driver->answer_message(vcl::mrNo, QStringLiteral("la quantità utilizzata è maggiore dell'esistenza del lotto"));
    conferma(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    // After a no, lotto still has the empty value it was opened with: the fields the caller reads
    // are written on a completed confirmation.
    EXPECT_EQ(f->lotto, QString());

    driver->answer_message(vcl::mrYes, QStringLiteral("la quantità utilizzata è maggiore dell'esistenza del lotto"));
    conferma(f);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->lotto, QStringLiteral("L1"));
    EXPECT_DOUBLE_EQ(f->quantita, 8);
}

TEST_F(DbSceltaLotto, TheLotGivenReturnsTheQuantityTypedAfterTheSameQuestion)
{
    TSCELTM* f = apri("SCA", "L1", 2);
    // 3 is within the 5 of L1, so no answer is queued; the 7 typed in the second dialog exceeds
    // them and brings the question.
    quantita(f, QStringLiteral("3"));
    conferma(f);
    EXPECT_EQ(f->lotto, QStringLiteral("L1"));
    EXPECT_DOUBLE_EQ(f->quantita, 3);

    TSCELTM* g = apri("SCA", "L1", 2);
    quantita(g, QStringLiteral("7"));
    driver->answer_message(vcl::mrNo, QStringLiteral("maggiore dell'esistenza del lotto"));
    conferma(g);
    EXPECT_TRUE(g->isVisible());
    EXPECT_DOUBLE_EQ(g->quantita, 2) << "nothing returned yet";
}

TEST_F(DbSceltaLotto, AnUnloadingMustNameAListedLotWhileALoadingMayNameANewOne)
{
    TSCELTM* f = apri("SCA", "", 2);
    scrivi(f->v_lotto, QStringLiteral("NUOVO"));
    driver->answer_message(vcl::mrOk, QStringLiteral("lotto selezionato"));
    tasto(f->v_lotto, Qt::Key_Tab);
    // The message is the same for both causals; what differs is where the focus goes. An unloading
    // is held on the lot field, a loading goes on to the quantity and can be confirmed with the
    // unknown code.
    EXPECT_EQ(QApplication::focusWidget(), f->v_lotto);

    TSCELTM* g = apri("CAR", "", 2);
    scrivi(g->v_lotto, QStringLiteral("NUOVO"));
    driver->answer_message(vcl::mrOk, QStringLiteral("lotto selezionato"));
    tasto(g->v_lotto, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), g->v_quantita);
    conferma(g);
    EXPECT_EQ(g->lotto, QStringLiteral("NUOVO"));
    EXPECT_DOUBLE_EQ(g->quantita, 2);
}

TEST_F(DbSceltaLotto, AnEmptyLotIsToldAndEsciReturnsNothing)
{
    // With no lots left there is nothing to propose, which is how the lot field comes to be empty
    // on confirming.
    ditta(QStringLiteral("delete from lot"));
    TSCELTM* f = apri("CAR", "", 2);
    ASSERT_EQ(f->v_lotto->Text(), QString());
    driver->answer_message(vcl::mrOk, QStringLiteral("non è stato selezionato il lotto"));
    conferma(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);

    // Gives Esci something to discard: L9 must not reach lotto, and the quantity stays the 2
    // passed in.
    f->v_lotto->set_Text(QStringLiteral("L9"));
    f->v_esci->Click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->lotto, QString());
    EXPECT_DOUBLE_EQ(f->quantita, 2);
}

} // namespace
