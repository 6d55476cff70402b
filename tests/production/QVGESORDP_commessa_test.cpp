// The production-order screen's job, sub-job and supplier fields on fixture
// orders, typed and left with Tab: the first sub-job and the deposit
// questions, the sub-job's own questions, the supplier's deposit.
#include "QVGESORDP.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzPageControl.h"
#include "gesordp_di_prova.h"
#include "raizeedit_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

// The tests change the database before calling mostra_ordine, so order 1 is read with those
// changes; edits made after that go through the dataset or the fields.
class DbCommessaOrdine : public DbOrdineProduzione {
protected:
    // Order 1 in M1 and MP; job C1 closed in DT without sub-jobs, job C2
    // without deposit whose first sub-job A is in FD and B in S7.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        ordine(1, QStringLiteral("T2"), QStringLiteral("tma_codice_finiti, tma_codice_materie_prime, avanzamento_fasi"),
               {QStringLiteral("M1"), QStringLiteral("MP"), QStringLiteral("no")});
        // C1 has the deposit DT while C2 has an empty one, so a deposit offered after typing C2
        // has to come from its sub-job.
        esegui_ditta(
            QStringLiteral("insert into cms (codice, descrizione1, chiusa, tma_codice) values ('C1', 'chiusa', "
                           "'si', 'DT'), ('C2', 'aperta', 'no', '')"));
        // B is inserted ahead of A, so the A expected as first sub-job does not follow from the
        // order of insertion.
        esegui_ditta(QStringLiteral("insert into cmt (cms_codice, tipologia, descrizione, tma_codice) values ('C2', "
                                    "'B', 'seconda', 'S7'), ('C2', 'A', 'prima', 'FD')"));
    }
    // Gives null when the screen does not open, which is why callers assert the pointer first. The
    // job tab is brought to the front for the job and sub-job fields; the supplier tests need
    // another tab or call the handler directly.
    TGESORDP* mostra_ordine()
    {
        TGESORDP* f = apri();
        if (f) {
            leggi(f, 1);
            f->tab_control_testata->set_ActivePage(f->tab_commessa);
        }
        return f;
    }
    // Joins the finished-goods and raw-materials deposits, so one comparison also shows that a
    // question changed just its own field: S7|MP means yes to the first and no to the second.
    QString depositi(TGESORDP* f)
    {
        return campo(f, "tma_codice_finiti") + u'|' + campo(f, "tma_codice_materie_prime");
    }
};

TEST_F(DbCommessaOrdine, AChangedJobBringsItsFirstSubJobAndOffersTheDeposits)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Closed, and its deposit differs from both: two questions, No keeps.
    driver->answer_message(vcl::mrOk, QStringLiteral("la commessa è chiusa"));
    // The answers are queued before digita because the questions come up while the field is being
    // left. Finished goods are asked about before raw materials.
    driver->answer_message(
        vcl::mrNo, QStringLiteral("aggiorna il deposito prodotti finiti per adeguarlo a quello della commessa"));
    driver->answer_message(vcl::mrNo,
                           QStringLiteral("aggiorna il deposito materie prime per adeguarlo a quello della commessa"));
    digita(f->v_cms_codice, QStringLiteral("C1"));
    // The message count runs over the whole test: three for C1, then five after C2. The difference
    // of two shows that the open job C2 gives no closed-job warning.
    EXPECT_EQ(driver->messages().size(), 3);
    EXPECT_EQ(depositi(f), QStringLiteral("M1|MP"));
    EXPECT_EQ(campo(f, "tipologia"), QString());

    // C2's first sub-job A has a deposit of its own: the sub-job's texts.
    driver->answer_message(vcl::mrYes, QStringLiteral("prodotti finiti per adeguarlo a quello della sottocommessa"));
    driver->answer_message(vcl::mrYes, QStringLiteral("materie prime per adeguarlo a quello della sottocommessa"));
    digita(f->v_cms_codice, QStringLiteral("C2"));
    EXPECT_EQ(driver->messages().size(), 5);
    EXPECT_EQ(campo(f, "tipologia"), QStringLiteral("A"));
    // FD is the deposit of sub-job A, as C2 has none itself, and both fields take it because both
    // questions were answered yes.
    EXPECT_EQ(depositi(f), QStringLiteral("FD|FD"));
}

TEST_F(DbCommessaOrdine, ASubJobAsksWithItsOwnTextsAndNeedsAJob)
{
    // The job and sub-job are written to the table, not typed, so no deposit question has been
    // asked and the order still starts from M1 and MP.
    esegui_ditta(QStringLiteral("update opt set cms_codice = 'C2', tipologia = 'A' where progressivo = 1"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrYes, QStringLiteral("prodotti finiti per adeguarlo a quello della sottocommessa"));
    driver->answer_message(vcl::mrNo, QStringLiteral("materie prime per adeguarlo a quello della sottocommessa"));
    digita(f->v_cmt_codice, QStringLiteral("B"));
    EXPECT_EQ(driver->messages().size(), 2);
    EXPECT_EQ(depositi(f), QStringLiteral("S7|MP"));

    // A sub-job without job is refused, the focus kept.
    f->tabella->FieldByName(QStringLiteral("cms_codice"))->set_AsString(QString());
    // No text is named here, so the test pins down that one more message comes, the third, and not
    // its wording.
    driver->answer_message(vcl::mrOk);
    digita(f->v_cmt_codice, QStringLiteral("A"));
    EXPECT_EQ(driver->messages().size(), 3);
    // digita leaves with Tab, so finding the focus still on the sub-job field shows that the exit
    // was refused.
    EXPECT_EQ(QApplication::focusWidget(), f->v_cmt_codice);
}

TEST_F(DbCommessaOrdine, TheSupplierBringsItsDepositUnlessSubcontractOrdersWereIssued)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The supplier is typed on the general tab, while mostra_ordine leaves the job tab in front.
    f->tab_control_testata->set_ActivePage(f->tab_generale);
    // With phase progress no global subcontracting.
    f->tabella->Edit();
    f->tabella->FieldByName(QStringLiteral("avanzamento_fasi"))->set_AsString(QStringLiteral("si"));
    driver->answer_message(vcl::mrOk, QStringLiteral("non è possibile gestire il conto lavoro globale"));
    digita(f->v_frn_codice, QStringLiteral("F1"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_frn_codice);
    // Both fields go back to their starting values, so the next F1 is again a change from an empty
    // supplier and is no longer stopped by phase progress.
    f->tabella->FieldByName(QStringLiteral("avanzamento_fasi"))->set_AsString(QStringLiteral("no"));
    f->tabella->FieldByName(QStringLiteral("frn_codice"))->set_AsString(QString());

    // Orders already issued at another deposit: the deposit stays.
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine) "
                                "values (1, 1, 'produzione', 1)"));
    driver->answer_message(vcl::mrOk, QStringLiteral("sono da rivedere i costi di fase sul ciclo"));
    driver->answer_message(vcl::mrOk, QStringLiteral("sono già stati emessi ordini di lavorazione"));
    digita(f->v_frn_codice, QStringLiteral("F1"));
    EXPECT_EQ(depositi(f), QStringLiteral("M1|MP"));

    // With the oar row gone the same F1 is accepted with just the cost message, and the
    // raw-materials deposit moves from MP to FD. The finished-goods deposit stays M1.
    esegui_ditta(QStringLiteral("delete from oar"));
    f->tabella->FieldByName(QStringLiteral("frn_codice"))->set_AsString(QString());
    driver->answer_message(vcl::mrOk, QStringLiteral("sono da rivedere i costi di fase sul ciclo"));
    digita(f->v_frn_codice, QStringLiteral("F1"));
    EXPECT_EQ(depositi(f), QStringLiteral("M1|FD"));
    EXPECT_EQ(f->v_tma_descrizione_materie_prime->Text(), QStringLiteral("presso F1"));
    // One refusal, two messages with orders issued and one without them make four.
    EXPECT_EQ(driver->messages().size(), 4);
}

TEST_F(DbCommessaOrdine, ClearingTheSupplierPutsTheHeaderInEdit)
{
    esegui_ditta(QStringLiteral("update opt set frn_codice = 'F1' where progressivo = 1"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->tabella->State(), dsBrowse);
    // The exit handler is called directly, without entering the field, so the test itself supplies
    // the earlier value that the emptied text is to differ from.
    f->variato_stringa = QStringLiteral("F1");
    f->v_frn_codice->set_Text(QString());
    // Checking for browse once more after set_Text shows that the later dsEdit comes from the exit
    // handler and not from changing the text.
    ASSERT_EQ(f->tabella->State(), dsBrowse) << "the text alone";
    f->v_frn_codiceExit();
    EXPECT_EQ(f->tabella->State(), dsEdit);
}

} // namespace
