// The fixed-asset movements of a journal-entry row: shown on one row as the
// journal entry shows it, driven by keys.
#include "QVCARMIMA.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzDBCheckBox.h"
#include "TRzToolButton.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// Asked on closing when the movements do not add up to the row. A test registers the answer before
// the action that raises the question, because the call that closes the screen does not return
// until it is answered.
const QString differenza_beni = QStringLiteral(
    "l'importo totale inserito per i beni \rè diverso da quello sulla riga del movimento contabile\rconferma per "
    "proseguire");
const QString bene_venduto = QStringLiteral("il bene è stato venduto\rconferma l'operazione");

// Each test starts from two assets, a supplier and two VAT codes. Rows already in mima are added
// by movimento(), while new ones are typed through the screen's own fields.
class DbBeniRiga : public prova_stock::DbRigaDocumento {
protected:
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        inizializza_QVCARMIMA();
        togli_alla_fine(QStringLiteral("TCARMIMA"));
        // The link test opens the journal entry by class name. Registering the test class under
        // TGESPRI lets that launch be observed without the real program.
        registra_classe<prova_stock::TPROGRAMMALANCIATO>(QStringLiteral("TGESPRI"));
        // Both assets start with VAT code I04, which is neither of the codes below, so a code
        // written by a stored movement shows up as a change.
        ditta(QStringLiteral("insert into bima (codice, descrizione1, tiv_codice) values ('B1', 'tornio', 'I04'), "
                             "('B2', 'fresa', 'I04')"));
        ditta(QStringLiteral("insert into cfg (tipo, codice, descrizione1) values ('F', 'F01', 'officine')"));
        ditta(QStringLiteral("insert into tiv (codice, escluso_iva_del_margine_analitica) values ('I22', 'si'), "
                             "('I10', 'no')"));
    }

    // Takes the ingresso_carmima part rather than the form, so the same values fill both a screen
    // shown by apri() and the bare record handed to apri_carmima(). The exchange rate is left
    // alone; a test at another rate sets cambio itself.
    static void compila_riga(ingresso_carmima& r)
    {
        r.pnr_progressivo = 7;
        r.pnr_riga = 2;
        r.tipo_documento = QStringLiteral("fattura acq");
        r.sezione_iva = QStringLiteral("acquisti");
        r.numero_protocollo = 12;
        r.serie_protocollo = QStringLiteral("A");
        r.data_protocollo = QDate(2024, 3, 4);
        r.numero_documento = 345;
        r.data_documento = QDate(2024, 3, 1);
        r.gen_codice = QStringLiteral("G1");
        r.cfg_tipo = QStringLiteral("F");
        r.cfg_codice = QStringLiteral("F01");
        r.importo = 1000;
        r.importo_valuta = 1000;
    }
    // The screen on entry 7, row 2: 1,000.00 in both currencies at rate 1.
    TCARMIMA* apri(const std::function<void(ingresso_carmima&)>& compila = {})
    {
        // The common values go in first and the test's own function runs after them, so whatever
        // it sets wins. The check on compila is needed because calling an empty std::function
        // throws.
        return mostra<TCARMIMA>({7, 2}, [&](TCARMIMA& f) {
            compila_riga(f);
            if (compila)
                compila(f);
        });
    }
    // Writes straight to the table, past the screen's checks. The same :i fills both currencies,
    // so five values serve six placeholders. The row is fixed at 2; passing another pnr puts the
    // movement on a different entry, out of reach of movimenti().
    void movimento(const QString& bene, double importo, int pnr = 7, const QString& sezione = "acquisti")
    {
        const int progressivo = m->prossimo_progressivo(m->arcdit, QStringLiteral("MIMA_PROGRESSIVO"));
        ditta(QStringLiteral("insert into mima (progressivo, pnr_progressivo, pnr_riga, bima_codice, importo, "
                             "importo_valuta, sezione_iva, cfg_tipo, cfg_codice) values (:p, :n, 2, :b, :i, :i, :s, "
                             "'F', 'F01')"),
              {progressivo, pnr, bene, importo, sezione});
    }
    QStringList movimenti()
    {
        return righe(QStringLiteral("select bima_codice, importo, importo_valuta from mima where pnr_progressivo = 7 "
                                    "order by progressivo"));
    }
    // Ins on the grid and the asset typed: a new movement in the fields.
    static void nuovo_movimento(TCARMIMA* f, const QString& bene)
    {
        // Insert has to reach the grid, so the grid takes the focus first. The final Tab leaves
        // the code field and so triggers its check: if the code is refused, the focus is still on
        // v_bima_codice when this returns.
        fuoco(f->v_griglia);
        tasto(f->v_griglia, Qt::Key_Insert);
        scrivi(f->v_bima_codice, bene);
        tasto(f->v_bima_codice, Qt::Key_Tab);
    }
    static void importo(QWidget* campo, const QString& testo)
    {
        // Typing alone is not enough: the amount is taken over, and the other currency worked out,
        // when the field is left.
        scrivi(campo, testo);
        tasto(campo, Qt::Key_Tab);
    }
    static double campo(TCARMIMA* f, const char* nome)
    {
        // Reads the dataset's current record, so a test sees the values of a movement that is
        // still being edited and not yet in mima.
        return f->tabella->FieldByName(QLatin1String(nome))->AsFloat();
    }
};

// ---------------------------------------------------------------------------
// Proposal, balance and the two currencies

TEST_F(DbBeniRiga, TheFirstMovementTakesTheRowTheSecondNothingAndTheBalanceTheRest)
{
    // The row is 1,000. The first movement is proposed at 1,000 and cut to 600; the second starts
    // at 0 although 400 is left, and F11 brings it to 1000 - 600 = 400.
    TCARMIMA* f = apri();
    nuovo_movimento(f, QStringLiteral("B1"));
    EXPECT_EQ(campo(f, "importo"), 1000);
    EXPECT_EQ(campo(f, "importo_valuta"), 1000);
    importo(f->v_importo, QStringLiteral("600"));
    EXPECT_EQ(campo(f, "importo_valuta"), 600) << "rate 1: the amount is copied";
    // Going back to the grid stores the movement being edited. Without this the second one would
    // have no stored 600 to be balanced against.
    fuoco(f->v_griglia);

    nuovo_movimento(f, QStringLiteral("B2"));
    EXPECT_EQ(campo(f, "importo"), 0);
    EXPECT_EQ(campo(f, "importo_valuta"), 0);
    fuoco(f->v_importo);
    ASSERT_TRUE(f->v_tool_saldo->isEnabled());
    // The balance also stores the movement and returns to the grid, so the table can be read at
    // once with no further key.
    tasto(f->v_importo, Qt::Key_F11);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_EQ(movimenti(), (QStringList{"B1|600.000000|600.000000", "B2|400.000000|400.000000"}));
    EXPECT_EQ(righe(QStringLiteral("select tipo_documento, sezione_iva, numero_protocollo, serie_protocollo, "
                                   "data_protocollo, numero_documento, data_documento, cfg_tipo, cfg_codice, "
                                   "pnr_riga from mima where bima_codice = 'B2'")),
              QStringList{"fattura acq|acquisti|12.000000|A|2024-03-04|345.000000|2024-03-01|F|F01|2"});
    EXPECT_EQ(f->query_codice->RecordCount(), 2);
    EXPECT_TRUE(chiusa(f)) << "balanced in both currencies";
}

TEST_F(DbBeniRiga, TheAmountColumnsTakeTheSessionsAmountMask)
{
    // Set before the screen is opened, so that the columns find the session's mask when they are
    // set up.
    m->formati.maschera_importo = QStringLiteral(",0.00;-,0.00");
    movimento(QStringLiteral("B1"), 600);
    TCARMIMA* f = apri();
    EXPECT_EQ(maschere_colonne(f->v_griglia), (QStringList{"importo_valuta=,0.00;-,0.00", "importo=,0.00;-,0.00"}));
}

TEST_F(DbBeniRiga, ARowWithoutCurrencyAmountShowsItsAmountAndTheCopyMakesTheClosingAsk)
{
    // With no currency amount the screen shows the account amount, 1,000, in its place. The row
    // itself still carries 0, which is what the closing check below runs into.
    TCARMIMA* f = apri([](ingresso_carmima& r) { r.importo_valuta = 0; });
    EXPECT_EQ(f->v_riga_importo_valuta->Value(), 1000);
    EXPECT_FALSE(m->abilita_campo(f->v_importo_valuta, true)) << "rate 1: the currency amount is not typed";
    nuovo_movimento(f, QStringLiteral("B1"));
    importo(f->v_importo, QStringLiteral("500"));
    EXPECT_EQ(campo(f, "importo_valuta"), 500);
    // A second edit shows that the copy follows every change of the amount: 500 gave 500, and 1000
    // is stored as 1000 in both columns.
    importo(f->v_importo, QStringLiteral("1000"));
    fuoco(f->v_griglia);
    EXPECT_EQ(movimenti(), QStringList{"B1|1000.000000|1000.000000"});
    // The account amounts agree at 1,000, so the question can come only from the currency side,
    // where the movement has 1,000 and the row 0. No keeps the screen open and Yes lets it close.
    driver->answer_message(vcl::mrNo, differenza_beni);
    EXPECT_FALSE(chiusa(f));
    driver->answer_message(vcl::mrYes, differenza_beni);
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbBeniRiga, AtRateTwoTheCurrencyAmountGivesHalfOfItInTheAccountCurrency)
{
    // A movement of 0 is enough to make the next one the second of the row, which is proposed at
    // 0. The 50 found later can then come only from the conversion, 100 / 2.
    movimento(QStringLiteral("B1"), 0);
    TCARMIMA* f = apri([](ingresso_carmima& r) {
        r.importo = 50;
        r.importo_valuta = 100;
        r.cambio = 2;
    });
    nuovo_movimento(f, QStringLiteral("B2"));
    importo(f->v_importo_valuta, QStringLiteral("100"));
    EXPECT_EQ(campo(f, "importo"), 50);
    importo(f->v_importo, QStringLiteral("40"));
    EXPECT_EQ(campo(f, "importo_valuta"), 100) << "the account amount is not copied back at another rate";
}

// ---------------------------------------------------------------------------
// The asset

TEST_F(DbBeniRiga, ASoldAssetIsAskedEachTimeItsCodeIsLeft)
{
    // The sale is a movement of B2 in the sales section of entry 8. Being on another entry, it
    // marks the asset as sold without counting towards the row under test.
    movimento(QStringLiteral("B2"), 300, 8, QStringLiteral("vendite"));
    TCARMIMA* f = apri();
    driver->answer_message(vcl::mrNo, bene_venduto);
    nuovo_movimento(f, QStringLiteral("B2"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_bima_codice);
    // No left the focus on the code, so another Tab leaves it again with the same value. The
    // question comes back, which shows that the first answer is not remembered.
    driver->answer_message(vcl::mrYes, bene_venduto);
    tasto(f->v_bima_codice, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), f->v_bima_codice);
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("bima_codice"))->AsString(), QStringLiteral("B2"));

    // The messages so far are counted first, because the list already holds the two questions
    // about B2. B1 has no sale, so the count must not move.
    const qsizetype viste = driver->messages().size();
    scrivi(f->v_bima_codice, QStringLiteral("B1"));
    tasto(f->v_bima_codice, Qt::Key_Tab);
    EXPECT_EQ(driver->messages().size(), viste) << "an asset never sold is not asked";
}

TEST_F(DbBeniRiga, AnAssetThatDoesNotExistOrNoneIsRefused)
{
    TCARMIMA* f = apri();
    // An unknown code and an empty one get the same refusal, the message ending with the code
    // typed, or with nothing. The VISPROVA form is answered with mrCancel so that no code can be
    // picked from it.
    for (const QString& codice : {QStringLiteral("XX"), QString()}) {
        driver->answer_message(vcl::mrOk, QStringLiteral("codice inesistente\r") + codice);
        driver->handle_form(QStringLiteral("VISPROVA"), [](QWidget*) { return int(vcl::mrCancel); });
        nuovo_movimento(f, codice);
        EXPECT_EQ(QApplication::focusWidget(), f->v_bima_codice) << codice.toStdString();
        f->refresh();
    }
    EXPECT_TRUE(movimenti().isEmpty());
}

TEST_F(DbBeniRiga, OnASalesEntryTheAncillaryChargesCannotBeTicked)
{
    TCARMIMA* f = apri([](ingresso_carmima& r) { r.sezione_iva = QStringLiteral("vendite"); });
    nuovo_movimento(f, QStringLiteral("B1"));
    EXPECT_FALSE(f->v_spese_accessorie->isEnabled());
    // The first screen is freed before the second opens. The second differs only in its section,
    // left at acquisti, which ties the disabled box to the sales section.
    vcl::TForm::Free(f);
    TCARMIMA* g = apri();
    nuovo_movimento(g, QStringLiteral("B1"));
    EXPECT_TRUE(g->v_spese_accessorie->isEnabled());
}

TEST_F(DbBeniRiga, AStoredMovementGivesTheAssetTheRowsVatCodeOnlyWhenItIsOutOfTheMargin)
{
    const struct {
        const char* iva;
        const char* atteso;
    } casi[] = {{"I22", "I22"}, {"I10", "I04"}, {"", "I04"}};
    // I22 is marked 'si' in tiv, so storing the movement moves B1 from I04 to I22. I10 is marked
    // 'no' and the last row has no code at all, so in both cases B1 keeps I04. B2 has no movement
    // and stays as it was.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.iva);
        // An earlier round may have changed B1's code, so every round puts I04 back before the
        // screen opens.
        ditta(QStringLiteral("update bima set tiv_codice = 'I04'"));
        TCARMIMA* f = apri([&](ingresso_carmima& r) { r.tiv_codice = QLatin1String(caso.iva); });
        nuovo_movimento(f, QStringLiteral("B1"));
        fuoco(f->v_griglia);
        EXPECT_EQ(righe(QStringLiteral("select codice, tiv_codice from bima order by codice")),
                  (QStringList{QStringLiteral("B1|") + QLatin1String(caso.atteso), "B2|I04"}));
        EXPECT_EQ(f->query->FieldByName(QStringLiteral("importo"))->AsFloat(), 1000) << "totals read again";
        f->hide();
        vcl::TForm::Free(f);
        // Without this the next round's movement would be the second of the row and be proposed at
        // 0, and the total of 1,000 checked above would not come from it.
        ditta(QStringLiteral("delete from mima"));
    }
}

// ---------------------------------------------------------------------------
// Links and the opener

TEST_F(DbBeniRiga, TheLinkOpensTheJournalEntryOnItsRow)
{
    TCARMIMA* f = apri();
    ASSERT_TRUE(f->v_gestione_collegato->isVisible());
    prova_stock::programma_lanciato lanciato;
    // The expectation is set up before the click because the launch happens during it. The
    // launched program must receive entry 7 as its parameter and row 2 as its row.
    atteso_lancio(*driver, *m, lanciato);
    QTest::mouseClick(f->v_gestione_collegato, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m->programmi_recenti.value(m->programmi_recenti.size() - 1), QStringLiteral("GESPRI"));
    EXPECT_EQ(lanciato.parametro, QVariant(7));
    EXPECT_EQ(lanciato.riga, QVariant(2));
}

TEST_F(DbBeniRiga, TheOpenerHandsTheKeyAsTheArrayAndTheRowsData)
{
    movimento(QStringLiteral("B1"), 1000);
    ingresso_carmima riga;
    compila_riga(riga);
    riga.tiv_codice = QStringLiteral("I22");
    bool mostrata = false;
    // The handler runs inside apri_carmima() in place of the modal loop, so it has to show the
    // form itself and return the result. The flag is checked afterwards: if the form never came
    // up, none of these expectations would have run.
    driver->handle_form(QStringLiteral("TCARMIMA"), [&](QWidget* w) {
        auto* f = dynamic_cast<TCARMIMA*>(w);
        EXPECT_EQ(f->codice, QVariant(QVariantList{7, 2}));
        EXPECT_EQ(f->tiv_codice, QStringLiteral("I22"));
        f->Show();
        QApplication::processEvents();
        mostrata = true;
        EXPECT_EQ(f->query_codice->RecordCount(), 1);
        EXPECT_EQ(f->v_riga_importo->Value(), 1000);
        f->hide();
        return int(vcl::mrOk);
    });
    apri_carmima(riga);
    EXPECT_TRUE(mostrata);
}

} // namespace
