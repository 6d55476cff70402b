// The job screen of a document row: shown on one origin as its posting
// shows it, driven by keys.
#include "QVCARCMM.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// Gives every test three jobs with their sub-jobs and no movements. Tests add rows to cmm with
// movimento(), open the screen with apri() and read the stored rows back with movimenti().
class DbCommesseRiga : public prova_stock::DbRigaDocumento {
protected:
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        inizializza_QVCARCMM();
        togli_alla_fine(QStringLiteral("TCARCMM"));
        // J3 is the closed job, kept for the warning test.
        ditta(QStringLiteral("insert into cms (codice, descrizione1, chiusa) values ('J1', 'cantiere', 'no'), ('J2', "
                             "'officina', 'no'), ('J3', 'vecchia', 'si')"));
        // J2's T2 is inserted before its T1, so a test can tell the first sub-job by code from the
        // first one inserted.
        ditta(QStringLiteral("insert into cmt (cms_codice, tipologia, descrizione) values ('J1', 'S1', 'scavi'), "
                             "('J2', 'T2', 'montaggio'), ('J2', 'T1', 'progetto'), ('J3', 'X', 'chiusura')"));
    }

    // The screen given the origin and a customer's row of 10 for 100.00.
    TCARCMM* apri(const std::function<void(TCARCMM&)>& compila = {})
    {
        // Ten pieces for 100 make 10 each, which is what the expected shares below rest on.
        // compila runs after the defaults and may replace them.
        return mostra<TCARCMM>({QStringLiteral("ddt acq"), 15, 3}, [&](TCARCMM& f) {
            f.cfg_tipo = QStringLiteral("C");
            f.cfg_codice = QStringLiteral("C01");
            f.costo_ricavo = QStringLiteral("costo");
            f.cms_codice = QStringLiteral("J1");
            f.tipologia = QStringLiteral("S1");
            f.quantita = 10;
            f.importo = 100;
            if (compila)
                compila(f);
        });
    }
    void movimento(double quantita, double importo)
    {
        // The number comes from the cmm counter, so that rows added by the screen cannot repeat
        // it.
        const int progressivo = m->prossimo_progressivo(m->arcdit, QStringLiteral("CMM_PROGRESSIVO"));
        ditta(QStringLiteral("insert into cmm (progressivo, cms_codice, tipologia, quantita, importo, "
                             "documento_origine, doc_progressivo_origine, doc_riga_origine) values (:p, 'J1', 'S1', "
                             ":q, :i, 'ddt acq', 15, 3)"),
              {progressivo, quantita, importo});
    }
    QStringList movimenti()
    {
        return righe(QStringLiteral("select cms_codice, tipologia, quantita, importo, costo_ricavo from cmm order by "
                                    "progressivo"));
    }
    // No job is typed, unlike the centre on the cost-centre screen: the new movement starts from
    // the J1 and S1 given to the screen.
    static void nuovo_movimento(TCARCMM* f)
    {
        fuoco(f->v_griglia);
        tasto(f->v_griglia, Qt::Key_Insert);
    }
};

TEST_F(DbCommesseRiga, TheBalanceGivesWhatIsLeftOfQuantityAndAmount)
{
    ditta(QStringLiteral("insert into art (codice, tum_codice) values ('A1', 'PZ')"));
    movimento(4, 40);
    TCARCMM* f = apri([](TCARCMM& c) { c.art_codice = QStringLiteral("A1"); });
    EXPECT_EQ(f->query_codice->RecordCount(), 1);
    nuovo_movimento(f);
    fuoco(f->v_importo);
    ASSERT_TRUE(f->v_tool_saldo->isEnabled());
    // F11 in the amount field settles both figures at once: 10 - 4 = 6 pieces and 100 - 40 = 60.
    tasto(f->v_importo, Qt::Key_F11);
    EXPECT_EQ(movimenti(), (QStringList{"J1|S1|4.000000|40.000000|costo", "J1|S1|6.000000|60.000000|costo"}));
    // Quantity and amount both match the row now, so closing raises no question.
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbCommesseRiga, TheGridShowsQuantitiesAndAmountsWithTheSessionsMasks)
{
    movimento(1234.5, 40);
    TCARCMM* f = apri();
    const QAbstractItemModel* modello = f->v_griglia->model();
    ASSERT_EQ(modello->rowCount(), 1);
    // Quantities show three decimals and amounts two, so the two columns must not share a mask.
    EXPECT_EQ(modello->index(0, 4).data().toString(), QStringLiteral("1.234,500"));
    EXPECT_EQ(modello->index(0, 5).data().toString(), QStringLiteral("40,00"));
}

TEST_F(DbCommesseRiga, ASubJobThatDoesNotExistIsToldByItsOwnCode)
{
    TCARCMM* f = apri();
    nuovo_movimento(f);
    scrivi(f->v_cms_codice, QStringLiteral("J1"));
    tasto(f->v_cms_codice, Qt::Key_Tab);
    fuoco(f->v_tipologia);
    scrivi(f->v_tipologia, QStringLiteral("ZZ"));
    // The job J1 was accepted just before, so the message must name ZZ, the sub-job, and not the
    // job it was looked up under.
    driver->answer_message(vcl::mrOk, QStringLiteral("codice inesistente\rZZ"));
    driver->handle_form(QStringLiteral("VISPROVA"), [](QWidget*) { return int(vcl::mrCancel); });
    tasto(f->v_tipologia, Qt::Key_Tab);
    EXPECT_EQ(driver->messages().size(), 1);
}

TEST_F(DbCommesseRiga, AQuantityTypedOnANewMovementGivesItsShareOfTheAmount)
{
    ditta(QStringLiteral("insert into art (codice, tum_codice) values ('A1', 'PZ')"));
    TCARCMM* f = apri([](TCARCMM& c) { c.art_codice = QStringLiteral("A1"); });
    nuovo_movimento(f);
    scrivi(f->v_quantita, QStringLiteral("3"));
    tasto(f->v_quantita, Qt::Key_Tab);
    // The share follows the quantity: 3 of 10 pieces out of 100 gives 30, with no amount typed.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("importo"))->AsFloat(), 30);
}

TEST_F(DbCommesseRiga, EqualAmountsAndOtherQuantitiesAskOnlyTheQuantityQuestion)
{
    movimento(4, 100);
    TCARCMM* f = apri();
    // The amounts agree at 100, so the question is about the quantity, 4 against 10. Answering No
    // keeps the screen open for the second part.
    driver->answer_message(vcl::mrNo,
                           QStringLiteral("la quantità totale inserita per le commesse: 4,000\rè "
                                          "diversa da quella sulla riga documento: 10,000"));
    EXPECT_FALSE(chiusa(f));
    // The amount is changed in the database behind the open screen, and the next closing must see
    // it. Both figures now differ, 90 against 100 and 4 against 10, yet just the amount is asked
    // about.
    ditta(QStringLiteral("update cmm set importo = 90"));
    driver->answer_message(vcl::mrYes,
                           QStringLiteral("l'importo totale inserito per le commesse: 90,00\rè diverso "
                                          "da quello sulla riga documento: 100,00\r\rsi vuole proseguire "
                                          "ugualmente?"));
    EXPECT_TRUE(chiusa(f));
    // One message for each of the two closings; a quantity question in the second would make
    // three.
    EXPECT_EQ(driver->messages().size(), 2) << "the amount question alone";
}

TEST_F(DbCommesseRiga, ASupplierNeverFiltersJobsByCustomerAndShiftF4TogglesItForACustomer)
{
    // For a supplier the customer filter is off and cannot be switched on, so the second lookup
    // filter stays empty.
    TCARCMM* f = apri([](TCARCMM& c) { c.cfg_tipo = QStringLiteral("F"); });
    nuovo_movimento(f);
    fuoco(f->v_cms_codice);
    EXPECT_FALSE(f->v_cms_cli->Checked());
    EXPECT_FALSE(f->v_cms_cli->isEnabled());
    EXPECT_EQ(f->visarc_filtro_01, QVariant(QStringLiteral("si")));
    EXPECT_EQ(f->visarc_filtro_02.toString(), QString());
    vcl::TForm::Free(f);

    TCARCMM* g = apri();
    nuovo_movimento(g);
    fuoco(g->v_cms_codice);
    EXPECT_TRUE(g->v_cms_cli->Checked());
    // With the box checked, the second lookup filter carries the customer's code.
    EXPECT_EQ(g->visarc_filtro_02, QVariant(QStringLiteral("C01")));
    QVariant filtro;
    driver->handle_form(QStringLiteral("VISPROVA"), [&filtro](QWidget* w) {
        filtro = dynamic_cast<prova_stock::TVISPROVA*>(w)->filtro_02;
        return int(vcl::mrCancel);
    });
    // Shift+F4 does two things in order: it clears the customer filter, then opens the lookup. The
    // other order would show in filtro as C01.
    tasto(g->v_cms_codice, Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_FALSE(g->v_cms_cli->Checked());
    EXPECT_EQ(g->visarc_filtro_02.toString(), QString());
    EXPECT_EQ(filtro.toString(), QString()) << "the lookup opened on every job";
}

TEST_F(DbCommesseRiga, AChangedJobTakesItsFirstSubJobAndAClosedOneIsTold)
{
    // This setting brings in the check of the article against the job's orders. No ovr row links
    // A1 to J2, so the warning is expected.
    impostazione(QStringLiteral("controllo_commesse_ordini"), QStringLiteral("si"));
    TCARCMM* f = apri([](TCARCMM& c) { c.art_codice = QStringLiteral("A1"); });
    nuovo_movimento(f);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("l'articolo [A1] non è previsto negli ordini collegati alla commessa [J2]"));
    scrivi(f->v_cms_codice, QStringLiteral("J2"));
    tasto(f->v_cms_codice, Qt::Key_Tab);
    // The sub-job changes with the job, from S1 to T1: the lowest code of J2, although T2 was
    // inserted first.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("tipologia"))->AsString(), QStringLiteral("T1"));

    // With an order row for A1 on J3 the order warning has no cause, which leaves the closed job
    // as the one thing to be told.
    ditta(QStringLiteral("insert into ovr (art_codice, cms_codice) values ('A1', 'J3')"));
    driver->answer_message(vcl::mrOk, QStringLiteral("la commessa è chiusa"));
    scrivi(f->v_cms_codice, QStringLiteral("J3"));
    tasto(f->v_cms_codice, Qt::Key_Tab);
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("tipologia"))->AsString(), QStringLiteral("X"));
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("cms_codice"))->AsString(), QStringLiteral("J3"))
        << "warnings do not refuse the job";
}

} // namespace
