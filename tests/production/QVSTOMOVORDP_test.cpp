// The reversal of an order's transfers to its production deposit: a closed
// stock year, an empty list, one movement, a movement with its linked one
// and their postings, one without, another year's, and a refused delete
// that keeps everything.
#include "QVSTOMOVORDP.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "TRzBitBtn.h"
#include "TestDatabase.h"
#include "gesordp_di_prova.h"

namespace {

// Builds stock movements directly in the tables, opens the reversal window on an order and checks
// what remains after its buttons are pressed. A movement made for the order is listed; its linked
// one is found through documento_origine and doc_progressivo_origine and goes with it, together
// with the lot, location and cmm rows. The order's quantita_disposta is lowered by the listed
// movement's rows alone. Messages are queued on driver before the step that raises them.
QString sto(const char* testo) { return QString::fromUtf8(testo); }

class DbStornoTrasferimenti : public prova_production::DbOrdineProduzione {
protected:
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        m->esercizio.esercizio_attivo = sto("2024");
        m->esercizio.esercizio_chiuso_magazzino = sto("no");
        ordine(1, sto("T1"));
        esegui_ditta(sto("insert into opr (progressivo, riga, art_codice, quantita, quantita_disposta) values "
                         "(1, 1, 'A1', 5, 5), (1, 2, 'LT', 4, 2)"));
        // 10, with its linked 11, and 12 without one, this year; 13 last year.
        testata(10, "ordini produzione giro m.p.", 1, "2024", "2024-06-01");
        testata(11, "movimenti magazzino", 10, "2024", "2024-06-01");
        testata(12, "ordini produzione giro m.p.", 1, "2024", "2024-06-05");
        testata(13, "ordini produzione giro m.p.", 1, "2023", "2023-12-01");
        // Movements 10 and 11 carry the same rows, 3 of A1 and 2 of LT, as the two sides of one
        // transfer. With one row each for 12 and 13, mmr holds 2 x 2 + 2 = 6 rows.
        for (int p : {10, 11})
            esegui_ditta(sto("insert into mmr (progressivo, riga, art_codice, quantita, doc_riga_origine) values "
                             "(:p, 1, 'A1', 3, 1), (:p2, 2, 'LT', 2, 2)"),
                         {p, p});
        esegui_ditta(sto("insert into mmr (progressivo, riga, art_codice, quantita, doc_riga_origine) values "
                         "(12, 1, 'A1', 1, 1), (13, 1, 'A1', 1, 1)"));
        for (int p : {10, 11}) {
            esegui_ditta(sto("insert into ltm (progressivo, art_codice, lotto, quantita, documento_origine, "
                             "doc_progressivo_origine, doc_riga_origine) values (:id, 'LT', 'L1', 2, 'movimenti "
                             "magazzino', :p, 2)"),
                         {p * 10, p});
            esegui_ditta(sto("insert into ubm (progressivo, art_codice, quantita, documento_origine, "
                             "doc_progressivo_origine, doc_riga_origine) values (:id, 'A1', 3, 'movimenti "
                             "magazzino', :p, 1)"),
                         {p * 10, p});
        }
        esegui_ditta(sto("insert into cmm (progressivo, quantita, documento_origine, doc_progressivo_origine, "
                         "doc_riga_origine) values (100, 3, 'movimenti magazzino', 10, 1)"));
    }
    // The origin decides what numero refers to: the production order for a transfer made from it,
    // or the first movement's number for a linked one. So 11 points at 10, not at order 1.
    void testata(int progressivo, const char* origine, int numero, const char* esercizio, const char* data)
    {
        esegui_ditta(sto("insert into mmt (progressivo, documento_origine, doc_progressivo_origine, ese_codice, "
                         "data_registrazione, tmo_codice, tma_codice) values (:p, :o, :n, :e, :d, 'SM', 'MP')"),
                     {progressivo, sto(origine), numero, sto(esercizio), sto(data)});
    }
    TSTOMOVORDP* apri_storno(int progressivo = 1)
    {
        auto* f = vcl::create_form<TSTOMOVORDP>(nullptr);
        f->progressivo = progressivo;
        mostra(f);
        return f;
    }
    QStringList movimenti() { return righe(sto("select progressivo from mmt order by progressivo")); }
    QStringList disposte() { return righe(sto("select quantita_disposta from opr order by riga")); }
};

TEST_F(DbStornoTrasferimenti, AClosedStockYearListsNothingAndReversesNothing)
{
    m->esercizio.esercizio_chiuso_magazzino = sto("si");
    driver->answer_message(vcl::mrOk,
                           sto("l'esercizio è stato dichiarato chiuso\r\nnon si possono stornare movimenti"));
    TSTOMOVORDP* f = apri_storno();
    EXPECT_FALSE(f->v_conferma->isEnabled());
    EXPECT_FALSE(f->v_conferma_tutto->isEnabled());
    // The handlers are called directly because a disabled button ignores click(); they must refuse
    // by themselves as well.
    f->v_confermaClick(f->v_conferma);
    f->v_conferma_tuttoClick(f->v_conferma_tutto);
    EXPECT_EQ(movimenti(), (QStringList{sto("10"), sto("11"), sto("12"), sto("13")}));
    f->Close();
}

TEST_F(DbStornoTrasferimenti, NoMovementToReverseClosesTheWindow)
{
    ordine(2, sto("T1"));
    driver->answer_message(vcl::mrOk, sto("non ci sono movimenti da stornare"));
    // The window closes by itself as it opens, so it is shown here without apri_storno() and held
    // in a QPointer, which turns null if it has already been freed.
    QPointer<TSTOMOVORDP> f = vcl::create_form<TSTOMOVORDP>(nullptr);
    f->progressivo = 2;
    f->Show();
    QTest::qWait(50);
    EXPECT_TRUE(!f || !f->isVisible());
}

TEST_F(DbStornoTrasferimenti, OneMovementLeavesOnlyTheSingleReversal)
{
    // Without 12 only movement 10 is left to list: 11 is its linked one and 13 belongs to 2023.
    esegui_ditta(sto("delete from mmt where progressivo = 12"));
    TSTOMOVORDP* f = apri_storno();
    EXPECT_EQ(f->mmt->RecordCount(), 1) << "another year's movement is not listed";
    EXPECT_TRUE(f->v_conferma->isEnabled());
    EXPECT_FALSE(f->v_conferma_tutto->isEnabled());
    f->Close();
}

TEST_F(DbStornoTrasferimenti, EachMovementGoesWithItsLinkedOneAndTheLastClosesTheWindow)
{
    QPointer<TSTOMOVORDP> f = apri_storno();
    EXPECT_EQ(f->mmt->RecordCount(), 2);
    // The list stands on its first movement, 10, so this click takes 10 and 11 away.
    f->v_conferma->click();
    QApplication::processEvents();
    EXPECT_EQ(movimenti(), (QStringList{sto("12"), sto("13")})) << "the listed movement and its linked one";
    EXPECT_EQ(righe(sto("select progressivo from mmr order by progressivo")), (QStringList{sto("12"), sto("13")}));
    EXPECT_EQ(valore_ditta(sto("select count(*) from ltm")), sto("0"));
    EXPECT_EQ(valore_ditta(sto("select count(*) from ubm")), sto("0"));
    EXPECT_EQ(valore_ditta(sto("select count(*) from cmm")), sto("0"));
    // From 5 and 2 the order goes to 5 - 3 = 2 and 2 - 2 = 0. Counting the rows of 11 as well
    // would give 5 - 3 - 3 = -1 for A1.
    EXPECT_EQ(disposte(), (QStringList{sto("2"), sto("0")})) << "lowered once, by the listed movement's rows";
    ASSERT_TRUE(f && f->isVisible());

    // Movement 12 is now the only one listed; its single piece of A1 brings 2 down to 1, and the
    // emptied list closes the window.
    f->v_conferma->click();
    QTest::qWait(50);
    EXPECT_EQ(movimenti(), (QStringList{sto("13")}));
    EXPECT_EQ(disposte(), (QStringList{sto("1"), sto("0")})) << "a movement without linked one: its own rows";
    EXPECT_TRUE(!f || !f->isVisible()) << "nothing left to reverse";
}

TEST_F(DbStornoTrasferimenti, ReversingAllGoesThroughTheWholeList)
{
    QPointer<TSTOMOVORDP> f = apri_storno();
    f->v_conferma_tutto->click();
    QTest::qWait(50);
    EXPECT_EQ(movimenti(), (QStringList{sto("13")}));
    // The same end as two single reversals: 5 - 3 - 1 = 1 and 2 - 2 = 0.
    EXPECT_EQ(disposte(), (QStringList{sto("1"), sto("0")}));
    EXPECT_TRUE(!f || !f->isVisible());
}

TEST_F(DbStornoTrasferimenti, ARefusedDeleteKeepsEverything)
{
    // Only the delete of 10 is refused. Whatever was already removed or lowered for the pair must
    // come back with the rollback, which is why rows, lots and moved quantities are all compared
    // with their starting values.
    admin().exec(sto("create trigger `%1`.prova_rifiuta_mmt before delete on mmt for each row if old.progressivo "
                     "= 10 then signal sqlstate '45000' set message_text = 'cancellazione rifiutata'; end if")
                     .arg(names().ditta));
    TSTOMOVORDP* f = apri_storno();
    driver->answer_message(vcl::mrNo, sto("la transazione non è stata completata correttamente"));
    f->v_conferma->click();
    QApplication::processEvents();
    admin().exec(sto("drop trigger `%1`.prova_rifiuta_mmt").arg(names().ditta));
    EXPECT_EQ(movimenti(), (QStringList{sto("10"), sto("11"), sto("12"), sto("13")}));
    EXPECT_EQ(valore_ditta(sto("select count(*) from mmr")), sto("6"));
    EXPECT_EQ(valore_ditta(sto("select count(*) from ltm")), sto("2"));
    EXPECT_EQ(disposte(), (QStringList{sto("5"), sto("2")}));
    EXPECT_EQ(f->mmt->RecordCount(), 2) << "the list keeps its rows";
    // The failed reversal must also leave no transaction open, or later work would fall inside it.
    EXPECT_EQ(m->livelli_transazione(), 0);
    f->Close();
}

} // namespace
