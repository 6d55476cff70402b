// The cost-centre screen of a document row, and through it the row-detail
// frame: shown on one origin as its posting shows it, driven by keys.
#include "QVCARCEM.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzToolButton.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// The text shared by both forms of the closing check: shown alone it is a refusal, and with a
// question appended it asks for confirmation. The \r is part of the expected message.
const QString differenza = QStringLiteral(
    "l'importo totale inserito per i centri \rè diverso da quello sulla riga documento");

// Gives every test three centres and one account, with no movements and no sharing rules. Tests
// put rows into cem with movimento(), open the screen with apri(), drive it by keys and compare
// what cem holds through movimenti().
class DbCentriRiga : public prova_stock::DbRigaDocumento {
protected:
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        inizializza_QVCARCEM();
        togli_alla_fine(QStringLiteral("TCARCEM"));
        ditta(QStringLiteral("insert into cen (codice, descrizione1) values ('C1', 'produzione'), ('C2', "
                             "'vendite'), ('C3', 'magazzino')"));
        ditta(QStringLiteral("insert into gen (codice, descrizione1) values ('G1', 'acquisti')"));
    }

    // The screen given the origin and the row as the posting gives them.
    TCARCEM* apri(double dare, const std::function<void(TCARCEM&)>& compila = {},
                  const QVariantList& origine = {QStringLiteral("fattura acq"), 15, 3})
    {
        // The defaults describe a supplier's row of the year 2024 at rate 1, hence the same figure
        // in both currencies. compila runs last, so a test can override any of them.
        return mostra<TCARCEM>(origine, [&](TCARCEM& f) {
            f.gen_codice = QStringLiteral("G1");
            f.art_codice = QStringLiteral("A1");
            f.cfg_tipo = QStringLiteral("F");
            f.cfg_codice = QStringLiteral("F01");
            f.descrizione = QStringLiteral("noleggio");
            f.ese_codice = QStringLiteral("2024");
            f.data_registrazione = QDate(2024, 3, 4);
            f.importo_dare = dare;
            f.importo_dare_valuta = dare;
            f.cambio = 1;
            if (compila)
                compila(f);
        });
    }
    // A movement numbered by the counter, as every writer of cem numbers them.
    int movimento(const QString& centro, double dare, const QString& esercizio = "2024",
                  const QVariantList& origine = {QStringLiteral("fattura acq"), 15, 3})
    {
        // Taking the number from the shared counter keeps it from clashing with the one the screen
        // takes for a row it adds later.
        const int progressivo = m->prossimo_progressivo(m->arcdit, QStringLiteral("CEM_PROGRESSIVO"));
        // :d stands for both amounts but is bound once, so seven values fill eight columns.
        ditta(QStringLiteral("insert into cem (progressivo, cen_codice, importo_dare, importo_dare_euro, "
                             "ese_codice, documento_origine, doc_progressivo_origine, doc_riga_origine) values (:p, "
                             ":c, :d, :d, :e, :o, :op, :or)"),
              {progressivo, centro, dare, esercizio, origine.value(0), origine.value(1), origine.value(2)});
        return progressivo;
    }
    QStringList movimenti()
    {
        // Rows come by centre first, whatever the order of insertion, and from every origin, not
        // just the one on the screen. Amounts are text with six decimals.
        return righe(QStringLiteral("select cen_codice, importo_dare, importo_dare_euro, importo_avere, "
                                    "importo_avere_euro from cem order by cen_codice, progressivo"));
    }
    // Ins on the grid and the centre typed: a new movement in the fields.
    static void nuovo_movimento(TCARCEM* f, const QString& centro)
    {
        // Insert acts on the grid, so the focus must have arrived there before the key is sent.
        // The final Tab leaves the centre field, which is what makes the screen check the code.
        f->v_griglia->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        tasto(f->v_griglia, Qt::Key_Insert);
        scrivi(f->v_cen_codice, centro);
        tasto(f->v_cen_codice, Qt::Key_Tab);
    }
};

// ---------------------------------------------------------------------------
// The frame

TEST_F(DbCentriRiga, AnEmptyOriginShowsNothingAndItsFirstBalanceTakesTheWholeRow)
{
    TCARCEM* f = apri(100);
    EXPECT_EQ(f->query_codice->RecordCount(), 0);
    EXPECT_EQ(f->query->FieldByName(QStringLiteral("dare"))->AsFloat(), 0);
    // Right after opening, no amount field has the focus, so there is nothing for the balance to
    // fill.
    EXPECT_FALSE(f->v_tool_saldo->isEnabled());
    EXPECT_EQ(f->v_tool_saldo->Hint(), QStringLiteral("[F11=saldo riga]"));

    nuovo_movimento(f, QStringLiteral("C1"));
    f->v_importo_dare->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(f->v_tool_saldo->isEnabled()) << "a balanced field";
    // With no other movement the balance is 100 - 0 = 100. F11 also posts the row: the focus
    // returns to the grid and the amounts are already in cem, in both currencies.
    tasto(f->v_importo_dare, Qt::Key_F11);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_EQ(movimenti(), QStringList{"C1|100.000000|100.000000|0.000000|0.000000"});
    // None of these values was typed: the new movement takes its origin and the row's account,
    // description, year and party from what apri() gave the screen.
    EXPECT_EQ(righe(QStringLiteral("select documento_origine, doc_progressivo_origine, doc_riga_origine, gen_codice, "
                                   "descrizione, ese_codice, cfg_codice from cem")),
              QStringList{"fattura acq|15|3|G1|noleggio|2024|F01"});
    EXPECT_EQ(f->query->FieldByName(QStringLiteral("dare"))->AsFloat(), 100) << "the totals follow the store";
    // The movements add up to the row's 100, so the screen closes with no message to answer.
    EXPECT_TRUE(chiusa(f)) << "balanced";
}

TEST_F(DbCentriRiga, F11WithShiftOrOutsideABalancedFieldDoesNothing)
{
    TCARCEM* f = apri(100);
    nuovo_movimento(f, QStringLiteral("C1"));
    f->v_importo_dare->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The focus is in a balanced field, so Shift is the one thing that keeps F11 from acting.
    tasto(f->v_importo_dare, Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("importo_dare_euro"))->AsFloat(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->v_importo_dare);
    // The description is not an amount: the button goes off with the change of focus, and plain
    // F11 must leave both the amount and the focus alone.
    f->v_descrizione->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(f->v_tool_saldo->isEnabled());
    tasto(f->v_descrizione, Qt::Key_F11);
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("importo_dare_euro"))->AsFloat(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->v_descrizione);
}

TEST_F(DbCentriRiga, WhereTheOtherRowsExceedTheRowTheBalanceIsNegative)
{
    // The two movements make 150 against a row of 100, so the balance given to the third is 100 -
    // 150 = -50.
    movimento(QStringLiteral("C1"), 90);
    movimento(QStringLiteral("C2"), 60);
    TCARCEM* f = apri(100);
    EXPECT_EQ(f->query_codice->RecordCount(), 2);
    nuovo_movimento(f, QStringLiteral("C3"));
    f->v_importo_dare->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(f->v_tool_saldo->isEnabled());
    ASSERT_TRUE(f->v_tool_saldo->isVisible());
    // The button is clicked this time, and must do the same as F11: fill the amount, post the row
    // and return to the grid.
    QTest::mouseClick(f->v_tool_saldo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    // Index 2 is the new row because movimenti() sorts by centre and C3 comes last.
    EXPECT_EQ(movimenti().value(2), QStringLiteral("C3|-50.000000|-50.000000|0.000000|0.000000"));
}

TEST_F(DbCentriRiga, ClosingFromTheFieldsPanelIsRefused)
{
    // The movement already balances the row, so the refusal below can come from the active panel
    // alone and not from a difference in the amounts.
    movimento(QStringLiteral("C1"), 100);
    TCARCEM* f = apri(100);
    tasto(f->v_griglia, Qt::Key_Tab);
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    // Answers are queued before the action that raises the message, since the driver replies while
    // the message is being shown.
    driver->answer_message(vcl::mrOk, QStringLiteral("non è possibile chiudere il programma da questa posizione"));
    EXPECT_FALSE(chiusa(f));
}

TEST_F(DbCentriRiga, TheGridShowsTheAmountsWithTheSessionsAmountMask)
{
    movimento(QStringLiteral("C1"), 1234.5);
    TCARCEM* f = apri(1234.5);
    const QAbstractItemModel* modello = f->v_griglia->model();
    ASSERT_EQ(modello->rowCount(), 1);
    // The columns are addressed by position, so changing their order in the grid means changing
    // these numbers. The mask gives a dot for thousands, a comma and two decimals.
    EXPECT_EQ(modello->index(0, 5).data().toString(), QStringLiteral("1.234,50")) << "importo dare";
    EXPECT_EQ(modello->index(0, 6).data().toString(), QStringLiteral("0,00")) << "importo avere";
    EXPECT_EQ(modello->index(0, 0).data().toString(), QStringLiteral("C1")) << "a code keeps its text";
}

TEST_F(DbCentriRiga, ACentreThatDoesNotExistIsToldAndKeepsTheFocus)
{
    TCARCEM* f = apri(100);
    f->v_griglia->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    tasto(f->v_griglia, Qt::Key_Insert);
    scrivi(f->v_cen_codice, QStringLiteral("ZZ"));
    // The message carries the mistyped code on its second line. The lookup that follows is
    // cancelled, so the centre stays unresolved and the focus must not move on.
    driver->answer_message(vcl::mrOk, QStringLiteral("codice inesistente\rZZ"));
    driver->handle_form(QStringLiteral("VISPROVA"), [](QWidget*) { return int(vcl::mrCancel); });
    tasto(f->v_cen_codice, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->v_cen_codice);
    EXPECT_EQ(driver->messages().size(), 1) << "told once, before its lookup";
}

// ---------------------------------------------------------------------------
// The screen

TEST_F(DbCentriRiga, TheArticlesRulesGiveRoundedSharesAndTheDifferenceIsRefusedOrAsked)
{
    // The article has two rules of 50 and the account one of 100 for C3. The article's must win,
    // so C3 may not appear among the movements.
    ditta(QStringLiteral("insert into cac (art_codice, cen_codice, percentuale) values ('A1', 'C2', 50), ('A1', "
                         "'C1', 50)"));
    ditta(QStringLiteral("insert into cgc (gen_codice, cen_codice, percentuale) values ('G1', 'C3', 100)"));
    TCARCEM* f = apri(0.05);
    // Half of 0.05 is 0.025, which rounds to 0.03 for each centre. The shares then add up to 0.06,
    // and this is the difference the closing checks below run into.
    EXPECT_EQ(movimenti(),
              (QStringList{"C1|0.030000|0.030000|0.000000|0.000000", "C2|0.030000|0.030000|0.000000|0.000000"}))
        << "each share rounded half away from zero; the account's rules never read";
    EXPECT_EQ(f->query_codice->RecordCount(), 2);

    // With the setting on, the difference can only be acknowledged and the screen stays open. With
    // it off, the same difference becomes a question: No keeps the screen open and Yes closes it.
    impostazione(QStringLiteral("analitica_obbligatoria"), QStringLiteral("si"));
    driver->answer_message(vcl::mrOk, differenza);
    EXPECT_FALSE(chiusa(f));
    impostazione(QStringLiteral("analitica_obbligatoria"), QStringLiteral("no"));
    driver->answer_message(vcl::mrNo, differenza + QStringLiteral("\rconferma per proseguire"));
    EXPECT_FALSE(chiusa(f));
    driver->answer_message(vcl::mrYes, differenza + QStringLiteral("\rconferma per proseguire"));
    EXPECT_TRUE(chiusa(f));
    EXPECT_EQ(movimenti().size(), 2) << "nothing corrected";
}

TEST_F(DbCentriRiga, AnAllZeroMovementIsDeletedWhenTheCheckPasses)
{
    // C1 alone covers the row, so the check passes and C2's zero movement can go. C3 is zero too,
    // but it belongs to row 4 of the document, not row 3, and must stay.
    movimento(QStringLiteral("C1"), 100);
    movimento(QStringLiteral("C2"), 0);
    movimento(QStringLiteral("C3"), 0, QStringLiteral("2024"), {QStringLiteral("fattura acq"), 15, 4});
    TCARCEM* f = apri(100);
    EXPECT_TRUE(chiusa(f));
    EXPECT_EQ(righe(QStringLiteral("select cen_codice from cem order by progressivo")), (QStringList{"C1", "C3"}))
        << "only the origin's";
}

TEST_F(DbCentriRiga, TheTwoCurrenciesFollowEachOtherByTheRate)
{
    movimento(QStringLiteral("C1"), 0);
    TCARCEM* f = apri(100);
    // The field counts as locked when it is either disabled or read-only.
    EXPECT_FALSE(f->v_importo_dare_valuta->isEnabled() && !f->v_importo_dare_valuta->isReadOnly())
        << "rate 1: the currency amount is not typed";
    tasto(f->v_griglia, Qt::Key_Tab);
    scrivi(f->v_importo_dare, QStringLiteral("100"));
    tasto(f->v_importo_dare, Qt::Key_Tab);
    // At rate 1 the amount typed in v_importo_dare must reach importo_dare as well, with the same
    // figure.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("importo_dare"))->AsFloat(), 100);
    vcl::TForm::Free(f);

    // At rate 2 the currency field can be typed in, and the other amount follows by division: 100
    // / 2 = 50.
    TCARCEM* g = apri(50, [](TCARCEM& c) {
        c.cambio = 2;
        c.importo_dare_valuta = 100;
    });
    tasto(g->v_griglia, Qt::Key_Tab);
    scrivi(g->v_importo_dare_valuta, QStringLiteral("100"));
    tasto(g->v_importo_dare_valuta, Qt::Key_Tab);
    EXPECT_EQ(g->tabella->FieldByName(QStringLiteral("importo_dare_euro"))->AsFloat(), 50);
}

TEST_F(DbCentriRiga, AMovementOfAnotherOrAClosedYearCannotBeChanged)
{
    // The year 2019 differs from the 2024 given to the screen, and that is the first reason to
    // refuse.
    movimento(QStringLiteral("C1"), 100, QStringLiteral("2019"));
    TCARCEM* f = apri(100);
    tasto(f->v_griglia, Qt::Key_Tab);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("documento non modificabile perché\rl'esercizio è diverso da quello attivo"));
    scrivi(f->v_descrizione, QStringLiteral("x"));
    // dsBrowse shows that the typed character never put the row into editing.
    EXPECT_EQ(f->tabella->State(), dsBrowse);
    vcl::TForm::Free(f);

    // The row moves to the active year, so the closed flag remains as the sole reason for the
    // second refusal. The flag is set before the screen opens.
    ditta(QStringLiteral("update cem set ese_codice = '2024'"));
    m->esercizio.esercizio_chiuso = QStringLiteral("si");
    TCARCEM* g = apri(100);
    tasto(g->v_griglia, Qt::Key_Tab);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("documento non modificabile perché\rl'esercizio è stato dichiarato chiuso"));
    scrivi(g->v_descrizione, QStringLiteral("x"));
    EXPECT_EQ(g->tabella->State(), dsBrowse);
    // Neither attempt left anything in the stored description.
    EXPECT_EQ(righe(QStringLiteral("select descrizione from cem")), QStringList{""});
}

TEST_F(DbCentriRiga, TheOriginDocumentsProgramIsChosenByItsKind)
{
    // The movement and the screen share the origin "ddt acq", whose program is GESDDTA. It is
    // launched with the document's number, 15, and its row, 3.
    movimento(QStringLiteral("C1"), 100, QStringLiteral("2024"), {QStringLiteral("ddt acq"), 15, 3});
    TCARCEM* f = apri(100, {}, {QStringLiteral("ddt acq"), 15, 3});
    prova_stock::programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    QTest::mouseClick(f->v_gestione_collegato, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m->programmi_recenti.value(m->programmi_recenti.size() - 1), QStringLiteral("GESDDTA"));
    EXPECT_EQ(lanciato.parametro, QVariant(15));
    EXPECT_EQ(lanciato.riga, QVariant(3));
    vcl::TForm::Free(f);

    // The list is emptied so that the next check can tell that nothing was launched: employee
    // hours have no document program to open.
    m->programmi_recenti.clear();
    TCARCEM* g = apri(0, {}, {QStringLiteral("ore dipendenti"), 15, 3});
    QTest::mouseClick(g->v_gestione_collegato, Qt::LeftButton);
    EXPECT_TRUE(m->programmi_recenti.isEmpty());
    vcl::TForm::Free(g);

    // A kind the screen does not know falls back to GESCMD, which still receives the document's
    // number.
    TCARCEM* h = apri(0, {}, {QStringLiteral("xyz"), 21, 2});
    atteso_lancio(*driver, *m, lanciato);
    QTest::mouseClick(h->v_gestione_collegato, Qt::LeftButton);
    EXPECT_EQ(m->programmi_recenti.value(m->programmi_recenti.size() - 1), QStringLiteral("GESCMD"));
    EXPECT_EQ(lanciato.parametro, QVariant(21));
}

TEST_F(DbCentriRiga, ADoubleClickOpensTheMovementsArchiveProgram)
{
    const int progressivo = movimento(QStringLiteral("C1"), 100);
    TCARCEM* f = apri(100);
    prova_stock::programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    f->doppio_click_campo(f->v_griglia);
    EXPECT_EQ(m->programmi_recenti.value(m->programmi_recenti.size() - 1), QStringLiteral("GESCEM"));
    // The archive is opened on the movement's own number, not on the number 15 of the document it
    // comes from.
    EXPECT_EQ(lanciato.parametro, QVariant(progressivo));
}

} // namespace
