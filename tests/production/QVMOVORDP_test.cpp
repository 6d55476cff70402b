// The transfer of an order's components to its production deposit: the
// kind and deposit proposed, the refusal of a kind without linked kind, the
// over-picking warning, the two linked movements with their lots, prices,
// locations and quantita_disposta in one transaction, and the warehouse
// robot told only after the commit.
#include "QVMOVORDP.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "OrdiniProduzione.h"
#include "QVSTAMOVORDP.h"
#include "QVSTOMOVORDP.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TVirtualTable.h"
#include "TestDatabase.h"
#include "gesordp_di_prova.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Runs the transfer window against a test database: each test prepares rows, opens TMOVORDP on
// order 1, types picked quantities into its dataset, confirms, and reads the tables back with SQL.
// Kinds, settings and supplier orders are changed before the window opens, because it proposes its
// values when shown. Expected messages are queued on driver ahead of the action that raises them.
// The robot is played by a shell script whose output file the tests look for.
QString mov(const char* testo) { return QString::fromUtf8(testo); }

// Order 1 is of type T1 and takes its materials into deposit MP. Row 1 needs 5 of A1 with nothing
// moved yet, row 2 needs 4 of LT with 1 already moved; the quantities expected in the tests follow
// from these numbers.
class DbTrasferimento : public prova_production::DbOrdineProduzione {
protected:
    std::unique_ptr<vx_test::OrdiniProduzione> op;
    QTemporaryDir cartella;
    QString uscita;

    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        op = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        m->data_odierna = [] { return QDate(2024, 6, 14); };
        m->esercizio.esercizio_attivo = mov("2024");
        m->formati.divisa_di_conto = mov("EUR");
        m->formati.decimali_importo = 2;
        // PR unloads the picking deposit into CP, which loads production;
        // NL has no linked kind. Both ask for lots and price at standard cost.
        esegui_ditta(mov("insert into tmo (codice, descrizione, esistenza, tmo_codice_collegato, lotti, "
                         "prezzo_proposto, tma_codice) values ('PR', 'prelievo', 'decrementa', 'CP', 'si', "
                         "'costo standard', 'PK'), ('CP', 'carico produzione', 'incrementa', '', 'si', "
                         "'costo standard', ''), ('NL', 'senza collegato', 'decrementa', '', 'no', '', '')"));
        esegui_ditta(mov("insert into tma (codice, descrizione) values ('PK', 'prelievo'), ('PP', 'principale')"));
        // The type proposes PR, while the company settings below propose NL and PP. As the codes
        // differ, a test can tell which level a proposal came from.
        esegui_ditta(mov("update top set tmo_codice_movordp = 'PR' where codice = 'T1'"));
        esegui_ditta(mov("update art set tipo_articolo = 'fiscale', tum_codice = 'PZ'"));
        esegui_ditta(mov("update art set scarico_lotti_automatico = 'data inserimento' where codice = 'LT'"));
        esegui_ditta(mov("insert into tva (codice, cambio) values ('EUR', 1)"));
        esegui_ditta(mov("insert into tla (codice, tva_codice) values ('CS', 'EUR')"));
        // With these prices 3 pieces of A1 come to 3 x 2.5 = 7.5 and 2 of LT to 2 x 4 = 8, the
        // amounts expected on both movements.
        esegui_ditta(mov("insert into lsa (tla_codice, art_codice, prezzo, data_inizio, data_fine) values "
                         "('CS', 'A1', 2.5, '2024-01-01', '2099-12-31'), ('CS', 'LT', 4, '2024-01-01', "
                         "'2099-12-31')"));
        impostazioni(mov("tla_codice_costo_standard = 'CS', tmo_codice_movordp = 'NL', tma_codice_principale = 'PP'"));
        op->lotto(mov("LT"), mov("PK"), mov("L1"), 10);
        ordine(1, mov("T1"), mov("tma_codice_materie_prime, numero_documento, serie_documento"),
               {mov("MP"), 77, mov("A")});
        op->riga(mov("opr"),
                 {{mov("progressivo"), 1}, {mov("riga"), 1}, {mov("art_codice"), mov("A1")}, {mov("quantita"), 5}});
        op->riga(mov("opr"),
                 {{mov("progressivo"), 1},
                  {mov("riga"), 2},
                  {mov("art_codice"), mov("LT")},
                  {mov("quantita"), 4},
                  {mov("quantita_disposta"), 1}});
    }
    void TearDown() override
    {
        op.reset();
        DbOrdineProduzione::TearDown();
    }

    // The order number must be set before mostra(), as the window fills kind, deposit and rows
    // when shown. The window frees itself after closing, so a test that looks at it afterwards
    // holds it in a QPointer.
    TMOVORDP* apri_trasferimento(int progressivo = 1)
    {
        auto* f = vcl::create_form<TMOVORDP>(nullptr);
        f->progressivo = progressivo;
        mostra(f);
        return f;
    }
    // Edits the dataset behind the grid instead of sending keys. A failed ASSERT returns only from
    // this helper, not from the calling test, and the answer to an over-picking warning must
    // already be queued.
    static void quantita(TMOVORDP* f, int riga, double valore)
    {
        ASSERT_TRUE(f->righe->Locate(mov("riga"), riga));
        f->righe->Edit();
        f->righe->FieldByName(mov("quantita_prelievo"))->set_AsFloat(valore);
        f->righe->Post();
    }
    // The robot's program of the tests: its argument, and whether the
    // movement it names was already committed when it started.
    void programma_modula()
    {
        ASSERT_TRUE(cartella.isValid());
        uscita = cartella.filePath(mov("uscita.txt"));
        const vx_test::ServerAddress s = server();
        QFile programma(cartella.filePath(mov("VX_MODULA")));
        ASSERT_TRUE(programma.open(QIODevice::WriteOnly));
        // The script cuts the movement's number out of the progressivo_gesven element and counts
        // it in mmt over its own connection, which does not see another session's uncommitted
        // rows. It writes both lines to a temporary name and then renames it, so a reader that
        // finds the file finds it complete.
        programma.write(mov("#!/bin/sh\nn=$(echo \"$1\" | sed 's/.*<progressivo_gesven>\\([0-9]*\\)<.*/\\1/')\n"
                            "c=$(mariadb -h %1 -P %2 -u %3 -p%4 -N -e \"select count(*) from %5.mmt where "
                            "progressivo = $n\")\n{ echo \"$1\"; echo \"testate:$c\"; } > %6.tmp && mv %6.tmp %6\n")
                            .arg(s.host)
                            .arg(s.port)
                            .arg(s.user, s.password, names().ditta, uscita)
                            .toUtf8());
        programma.close();
        programma.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m->cartelle.cartella_programma = cartella.path() + u'/';
        esegui_ditta(
            mov("insert into tub (codice, descrizione, modula, ubicazione_unica) values ('U9', 'robot', 'si', 'si')"));
        // Only A1 gets the robot's location, so this has to run after any update that sets
        // tub_codice on all articles, as the two-movement test does with S1.
        esegui_ditta(mov("update art set tub_codice = 'U9' where codice = 'A1'"));
        esegui_arc(mov("update dit04 set modula_attivo = 'si' where codice = 'T1'"));
        riapri();
    }
    // Waits at most 100 x 50 ms = 5 seconds with the event loop running, because the script is a
    // separate process that may finish after the click has returned. Without a file the list is
    // empty and the caller's size check fails.
    QStringList letto_modula()
    {
        for (int attesa = 0; attesa < 100 && !QFile::exists(uscita); ++attesa)
            QTest::qWait(50);
        QFile f(uscita);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

// At first T1 names PR and PR names deposit PK. With the type's kind blank the company's NL is
// proposed instead, and as NL has no deposit of its own, the company's PP follows.
TEST_F(DbTrasferimento, TheTypesKindAndItsDepositElseTheCompanys)
{
    QPointer<TMOVORDP> f = apri_trasferimento();
    EXPECT_EQ(f->v_tmo_codice->Text(), mov("PR"));
    EXPECT_EQ(f->v_tma_codice->Text(), mov("PK"));
    EXPECT_EQ(f->v_tmo_descrizione->Text(), mov("prelievo"));
    EXPECT_EQ(f->righe->RecordCount(), 2);
    f->Close();
    esegui_ditta(mov("update top set tmo_codice_movordp = '' where codice = 'T1'"));
    esegui_ditta(mov("update tmo set tma_codice = '' where codice = 'PR'"));
    f = apri_trasferimento();
    EXPECT_EQ(f->v_tmo_codice->Text(), mov("NL"));
    EXPECT_EQ(f->v_tma_codice->Text(), mov("PP"));
    f->Close();
}

TEST_F(DbTrasferimento, AKindWithoutLinkedKindIsRefusedAndKeepsTheFocus)
{
    TMOVORDP* f = apri_trasferimento();
    digita(f->v_tmo_codice, mov("NL"));
    driver->answer_message(vcl::mrOk, mov("la causale NL non ha una causale collegata"));
    // Moving to the grid is what triggers the check. The short wait lets the focus return to the
    // kind before it is read.
    fuoco(f->v_griglia);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), f->v_tmo_codice);
    EXPECT_TRUE(f->pannello_selezione->isEnabled()) << "the grid was not entered";
    f->Close();
}

TEST_F(DbTrasferimento, OverPickingIsOnlyAWarningAndSupplierOrdersShowForOrderedRows)
{
    esegui_ditta(mov("insert into oat (progressivo, data_documento, numero_documento, frn_codice) values (5, "
                     "'2024-06-10', 31, 'F2')"));
    // Both supplier rows point at row 2 of order 1, but only the pending one counts: 6 ordered
    // less 1 fulfilled leaves 5, while the other is complete at 9 of 9.
    esegui_ditta(mov("insert into oar (progressivo, riga, art_codice, situazione, quantita, quantita_evasa, "
                     "tum_quantita_base, tum_quantita_evasa_base, ovr_tipo, ovr_progressivo, ovr_riga) values (5, 1, "
                     "'LT', 'inserito', 6, 1, 6, 1, 'produzione', 1, 2), (5, 2, 'LT', 'evaso', 9, 9, 9, 9, "
                     "'produzione', 1, 2)"));
    TMOVORDP* f = apri_trasferimento();
    fuoco(f->v_griglia);
    EXPECT_FALSE(f->pannello_selezione->isEnabled()) << "kind and deposit fixed while quantities are typed";
    EXPECT_FALSE(f->tab_ordini_fornitori->TabVisible()) << "row 1 has nothing ordered";
    // Row 1 needs 5 and has nothing moved, so 7 goes over. The 3 typed on row 2 equals the 4
    // needed less the 1 already moved, so no second answer is queued.
    driver->answer_message(vcl::mrOk, mov("la quantità prelevata è superiore al residuo da utilizzare"));
    quantita(f, 1, 7);
    EXPECT_EQ(f->righe->FieldByName(mov("quantita_prelievo"))->AsFloat(), 7) << "the value is kept";
    quantita(f, 2, 3);
    ASSERT_TRUE(f->righe->Locate(mov("riga"), 2));
    QApplication::processEvents();
    EXPECT_EQ(f->righe->FieldByName(mov("quantita_ordinata"))->AsFloat(), 5);
    EXPECT_TRUE(f->tab_ordini_fornitori->TabVisible());
    ASSERT_TRUE(f->oar->Active());
    EXPECT_EQ(f->oar->RecordCount(), 1) << "only the pending row of that component";
    EXPECT_EQ(f->oar->FieldByName(mov("quantita_residua"))->AsFloat(), 5);
    f->Close();
}

TEST_F(DbTrasferimento, TheJobsSupplierRowsCountForTheRowsArticle)
{
    esegui_ditta(mov("update opt set cms_codice = 'C1', tipologia = 'MAT' where progressivo = 1"));
    esegui_ditta(mov("insert into oat (progressivo, data_documento, numero_documento, frn_codice) values (6, "
                     "'2024-06-11', 32, 'F1')"));
    // These rows are not tied to the production order itself but reach it through job C1 and kind
    // MAT, set on the order above. Only the first matches article, job and kind, so A1 shows 4 and
    // not 4 + 9 = 13; the LT row belongs to job C2.
    esegui_ditta(mov("insert into oar (progressivo, riga, art_codice, situazione, quantita, tum_quantita_base, "
                     "ovr_tipo, cms_codice, tipologia) values (6, 1, 'A1', 'inserito', 4, 4, 'cliente', 'C1', "
                     "'MAT'), (6, 2, 'A1', 'inserito', 9, 9, 'cliente', 'C1', 'ALTRA'), (6, 3, 'LT', 'inserito', 2, 2, "
                     "'cliente', 'C2', 'MAT')"));
    TMOVORDP* f = apri_trasferimento();
    ASSERT_TRUE(f->righe->Locate(mov("riga"), 1));
    EXPECT_EQ(f->righe->FieldByName(mov("quantita_ordinata"))->AsFloat(), 4) << "the job, its kind and the article";
    EXPECT_TRUE(f->tab_ordini_fornitori->TabVisible());
    EXPECT_EQ(f->oar->RecordCount(), 1);
    ASSERT_TRUE(f->righe->Locate(mov("riga"), 2));
    EXPECT_FALSE(f->tab_ordini_fornitori->TabVisible()) << "another job's row is not the order's";
    f->Close();
}

TEST_F(DbTrasferimento, MovedThenTakenBackLeavesTheOrderAsItWas)
{
    TMOVORDP* f = apri_trasferimento();
    quantita(f, 1, 3);
    quantita(f, 2, 2);
    f->v_conferma->click();
    QApplication::processEvents();
    ASSERT_EQ(valore_ditta(mov("select count(*) from mmt")), mov("2"));
    QPointer<TSTOMOVORDP> storno = vcl::create_form<TSTOMOVORDP>(nullptr);
    storno->progressivo = 1;
    mostra(storno);
    EXPECT_EQ(storno->mmt->RecordCount(), 1) << "the linked movement is not listed";
    // With a single movement listed the reverse-all button is disabled, so the click goes to the
    // other one; either way the same pair of movements is removed.
    storno->v_conferma_tutto->isEnabled() ? storno->v_conferma_tutto->click() : storno->v_conferma->click();
    QTest::qWait(50);
    EXPECT_EQ(valore_ditta(mov("select count(*) from mmt")), mov("0"));
    EXPECT_EQ(valore_ditta(mov("select count(*) from mmr")), mov("0"));
    EXPECT_EQ(valore_ditta(mov("select count(*) from ltm where documento_origine = 'movimenti magazzino'")), mov("0"));
    // Row 1 goes 0 + 3 - 3 = 0 and row 2 goes 1 + 2 - 2 = 1: the piece moved before the test stays
    // counted.
    EXPECT_EQ(righe(mov("select riga, quantita_disposta from opr order by riga")),
              (QStringList{mov("1|0"), mov("2|1")}));
    EXPECT_TRUE(!storno || !storno->isVisible());
}

TEST_F(DbTrasferimento, ThePrintToolShowsTheOrdersMaterials)
{
    TMOVORDP* f = apri_trasferimento();
    int stampato = 0;
    // The handler is registered before the click because it answers the print window while the
    // click is still running. If that window never opened, stampato would stay 0.
    driver->handle_form(mov("STAMOVORDP"), [&stampato](QWidget* w) {
        stampato = dynamic_cast<TSTAMOVORDP*>(w)->progressivo;
        return 2;
    });
    f->tool_stampa->click();
    EXPECT_EQ(stampato, 1);
    f->Close();
}

TEST_F(DbTrasferimento, NothingToMoveWritesNothingAndCloses)
{
    QPointer<TMOVORDP> f = apri_trasferimento();
    f->v_conferma->click();
    QApplication::processEvents();
    EXPECT_TRUE(!f || !f->isVisible());
    EXPECT_EQ(valore_ditta(mov("select count(*) from mmt")), mov("0"));
}

TEST_F(DbTrasferimento, TwoLinkedMovementsWithTheSameLotsInOneGo)
{
    impostazioni(mov("ubicazione_multipla = 'si'"), mov("dit04"));
    esegui_ditta(mov("insert into tub (codice, descrizione, ubicazione_unica) values ('S1', 'scaffale', 'si')"));
    esegui_ditta(mov("update art set tub_codice = 'S1'"));
    programma_modula();
    QPointer<TMOVORDP> f = apri_trasferimento();
    EXPECT_TRUE(f->v_modula->Checked());
    quantita(f, 1, 3);
    quantita(f, 2, 2);
    f->v_conferma->click();
    QApplication::processEvents();
    EXPECT_TRUE(!f || !f->isVisible());

    // The first movement points at the order, the linked one at the first movement's number, and
    // the reversal's tests build their data with the same links. CP has no deposit of its own, so
    // its movement loads MP, the order's materials deposit.
    EXPECT_EQ(righe(mov("select tmo_codice, tma_codice, documento_origine, doc_progressivo_origine, "
                        "tipo_documento, numero_documento, serie_documento, data_registrazione, ese_codice from mmt "
                        "order by progressivo")),
              (QStringList{mov("PR|PK|ordini produzione giro m.p.|1|produzione|77|A|14/06/2024|2024"),
                           mov("CP|MP|movimenti magazzino|") + valore_ditta(mov("select min(progressivo) from mmt")) +
                               mov("|produzione|77|A|14/06/2024|2024")}));
    EXPECT_EQ(righe(mov("select t.tmo_codice, r.riga, r.art_codice, r.tma_codice, r.quantita, r.prezzo, "
                        "r.importo, r.doc_riga_origine from mmr r inner join mmt t on t.progressivo = r.progressivo "
                        "order by r.progressivo, r.riga")),
              (QStringList{mov("PR|1|A1|PK|3|2,5|7,5|1"), mov("PR|2|LT|PK|2|4|8|2"), mov("CP|1|A1|MP|3|2,5|7,5|1"),
                           mov("CP|2|LT|MP|2|4|8|2")}));
    // The load takes over the lot of the unload: L1 leaves PK and enters MP with the same quantity
    // 2. A1 has no lot row.
    EXPECT_EQ(righe(mov("select t.tmo_codice, l.lotto, l.tma_codice, l.esistenza, l.quantita from ltm l inner join "
                        "mmt t on t.progressivo = l.doc_progressivo_origine where l.documento_origine = 'movimenti "
                        "magazzino' order by t.progressivo")),
              (QStringList{mov("PR|L1|PK|decrementa|2"), mov("CP|L1|MP|incrementa|2")}));
    // Each pick is added once although two movements were written: 0 + 3 for row 1 and 1 + 2 for
    // row 2.
    EXPECT_EQ(righe(mov("select riga, quantita_disposta from opr order by riga")),
              (QStringList{mov("1|3"), mov("2|3")}));
    EXPECT_EQ(
        righe(mov("select u.tmo_codice, u.tipo_movimento, u.art_codice, u.quantita from ubm u inner join mmt "
                  "t on t.progressivo = u.doc_progressivo_origine order by t.progressivo, u.doc_riga_origine")),
        (QStringList{mov("PR|scarico|A1|3"), mov("PR|scarico|LT|2"), mov("CP|carico|A1|3"), mov("CP|carico|LT|2")}));
    const QString primo = valore_ditta(mov("select min(progressivo) from mmt"));
    const QStringList robot = letto_modula();
    ASSERT_EQ(robot.size(), 2);
    EXPECT_TRUE(robot[0].contains(mov("<progressivo_gesven>") + primo + mov("</progressivo_gesven>")))
        << "the decreasing movement";
    EXPECT_TRUE(robot[0].contains(mov("<tipo_documento>magazzino</tipo_documento>")));
    EXPECT_EQ(robot[1], mov("testate:1")) << "started once the movement was committed";
}

TEST_F(DbTrasferimento, ARefusedSecondMovementLeavesNothing)
{
    // The script is installed here too, otherwise the missing file at the end would prove nothing.
    programma_modula();
    // The trigger lets PR in and refuses only CP, so the failure comes when the first movement is
    // already written in the same transaction and has to be undone with it.
    admin().exec(mov("create trigger `%1`.prova_rifiuta_mmt before insert on mmt for each row if new.tmo_codice = "
                     "'CP' then signal sqlstate '45000' set message_text = 'inserimento rifiutato'; end if")
                     .arg(names().ditta));
    QPointer<TMOVORDP> f = apri_trasferimento();
    quantita(f, 1, 3);
    driver->answer_message(vcl::mrNo, mov("la transazione non è stata completata correttamente"));
    f->v_conferma->click();
    QApplication::processEvents();
    admin().exec(mov("drop trigger `%1`.prova_rifiuta_mmt").arg(names().ditta));
    EXPECT_TRUE(!f || !f->isVisible());
    EXPECT_EQ(valore_ditta(mov("select count(*) from mmt")), mov("0"));
    EXPECT_EQ(valore_ditta(mov("select count(*) from mmr")), mov("0"));
    EXPECT_EQ(valore_ditta(mov("select quantita_disposta from opr where riga = 1")), mov("0"));
    // A level above 0 would mean the failed transaction is still open and would take in later
    // writes.
    EXPECT_EQ(m->livelli_transazione(), 0);
    // An absence cannot be waited for, so a script started by mistake is given 300 ms to leave its
    // file.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(uscita)) << "the robot is told nothing";
}

} // namespace
