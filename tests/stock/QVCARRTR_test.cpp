// The competence periods of a journal-entry row: shown on one row as the
// journal entry shows it, driven by keys.
#include "QVCARRTR.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TField.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// Asked on closing when the periods do not add up to the journal-entry row.
const QString differenza_rateo = QStringLiteral("l'importo del movimento è diverso da quello di primanota");

// Sets up the one account, cost centre and item that the tests type or expect. The periods
// themselves are written by periodo() or entered through the grid and the fields.
class DbCompetenzeRiga : public prova_stock::DbRigaDocumento {
protected:
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        inizializza_QVCARRTR();
        togli_alla_fine(QStringLiteral("TCARRTR"));
        // Two descriptions, because the screen shows them joined in one field as "canoni
        // anticipati".
        ditta(QStringLiteral("insert into gen (codice, descrizione1, descrizione2) values ('G1', 'canoni', "
                             "'anticipati')"));
        ditta(QStringLiteral("insert into cen (codice, descrizione1) values ('C1', 'produzione')"));
        ditta(QStringLiteral("insert into tvc (codice, descrizione) values ('V1', 'affitti')"));
    }

    // Only the debit amount is filled, which makes the row a cost. Taking the ingresso_carrtr part
    // lets the same values serve the form and the record given to apri_carrtr().
    static void compila_riga(ingresso_carrtr& r)
    {
        r.pnr_progressivo = 7;
        r.pnr_riga = 2;
        r.gen_codice = QStringLiteral("G1");
        r.data_registrazione = QDate(2024, 3, 4);
        r.descrizione = QStringLiteral("risconto canoni");
        r.importo_dare = 1200;
    }
    // The screen on entry 7, row 2: a cost of 1,200.00.
    TCARRTR* apri(const std::function<void(TCARRTR&)>& compila = {})
    {
        // The key goes in as the array {7, 2}, and compila runs after the common values so that a
        // test can change any of them.
        return mostra<TCARRTR>({7, 2}, [&](TCARRTR& f) {
            compila_riga(f);
            if (compila)
                compila(f);
        });
    }
    // The dates are variants so that a test can pass a null end date, which the screen itself
    // refuses. The credit amount and the two codes are left out of the insert.
    void periodo(double dare, const QVariant& inizio = QDate(2024, 1, 1), const QVariant& fine = QDate(2024, 6, 30))
    {
        const int progressivo = m->prossimo_progressivo(m->arcdit, QStringLiteral("RTR_PROGRESSIVO"));
        ditta(QStringLiteral("insert into rtr (progressivo, pnr_progressivo, pnr_riga, gen_codice, data_inizio, "
                             "data_fine, importo_dare_euro) values (:p, 7, 2, 'G1', :i, :f, :d)"),
              {progressivo, inizio, fine, dare});
    }
    // A missing centre or item comes out as an empty part, so a period with neither ends in "||"
    // and one with centre C1 ends in "C1|".
    QStringList periodi()
    {
        return righe(QStringLiteral("select data_inizio, data_fine, importo_dare_euro, importo_avere_euro, "
                                    "cen_codice, tvc_codice from rtr order by progressivo"));
    }
    // Leaves the new record open with its proposed amount. It gets stored when the focus goes back
    // to the grid, once the dates are in.
    static void nuovo_periodo(TCARRTR* f)
    {
        fuoco(f->v_griglia);
        tasto(f->v_griglia, Qt::Key_Insert);
    }
    // Takes the eight digits as day, month and year: "01072024" becomes 1 July 2024, and the field
    // supplies the separators. The cursor is put at the start so that the digits overwrite a value
    // already there. The cast needs a QLineEdit, so pass it only the date fields.
    static void data(QWidget* campo, const QString& cifre)
    {
        fuoco(campo);
        static_cast<QLineEdit*>(campo)->setCursorPosition(0);
        QTest::keyClicks(campo, cifre);
        tasto(campo, Qt::Key_Tab);
    }
    // The start goes in first because the check on leaving the end date compares it with the
    // start.
    static void date(TCARRTR* f, const QString& inizio, const QString& fine)
    {
        data(f->v_data_inizio, inizio);
        data(f->v_data_fine, fine);
    }
    static double campo(TCARRTR* f, const char* nome)
    {
        return f->tabella->FieldByName(QLatin1String(nome))->AsFloat();
    }
};

// ---------------------------------------------------------------------------
// A new period

TEST_F(DbCompetenzeRiga, ANewPeriodProposesWhatIsLeftOfTheRowAndTheRowsData)
{
    // Two stored periods of 400 and 300 leave 1200 - 400 - 300 = 500, which the new one must
    // propose as a cost, with 0 as revenue.
    periodo(400);
    periodo(300);
    TCARRTR* f = apri();
    EXPECT_EQ(f->query_codice->RecordCount(), 2);
    EXPECT_EQ(f->v_gen_descrizione->Text(), QStringLiteral("canoni anticipati"));
    nuovo_periodo(f);
    EXPECT_EQ(campo(f, "importo_dare_euro"), 500);
    EXPECT_EQ(campo(f, "importo_avere_euro"), 0);
    date(f, QStringLiteral("01072024"), QStringLiteral("31122024"));
    fuoco(f->v_griglia);
    // The new period is third by progressivo. value(2) gives an empty string when there are fewer
    // rows, so a period that was not stored fails the comparison instead of reading past the list.
    EXPECT_EQ(periodi().value(2), QStringLiteral("2024-07-01|2024-12-31|500.000000|0.000000||"));
    EXPECT_EQ(righe(QStringLiteral("select pnr_progressivo, pnr_riga, gen_codice, data_registrazione, descrizione "
                                   "from rtr where importo_dare_euro = 500")),
              QStringList{"7|2|G1|2024-03-04|risconto canoni"});
    // 400 + 300 + 500 = 1,200, so no answer is registered for a closing question.
    EXPECT_TRUE(chiusa(f)) << "the periods add up to the row";
}

TEST_F(DbCompetenzeRiga, TheGridShowsCostsAndRevenuesWithTheSessionsAmountMask)
{
    periodo(1234.5);
    TCARRTR* f = apri();
    const QAbstractItemModel* modello = f->v_griglia->model();
    // Stops here if the row is missing, since the cells read below belong to row 0.
    ASSERT_EQ(modello->rowCount(), 1);
    QStringList testi;
    // All columns are gathered and searched, so the test does not depend on their order. The cost
    // 1234.5 must read 1.234,50 and the revenue, which the insert left out, 0,00.
    for (int c = 0; c < modello->columnCount(); ++c)
        testi << modello->index(0, c).data().toString();
    EXPECT_TRUE(testi.contains(QStringLiteral("1.234,50"))) << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi.contains(QStringLiteral("0,00"))) << testi.join(u'|').toStdString();
}

TEST_F(DbCompetenzeRiga, TheArrayWinsOverTheKeyFieldsSetApart)
{
    periodo(1200);
    // The fields point at entry 99, row 9, while apri() passes {7, 2}. Finding the one period
    // stored on entry 7 shows that the array decides both the fields and the query.
    TCARRTR* f = apri([](TCARRTR& c) {
        c.pnr_progressivo = 99;
        c.pnr_riga = 9;
    });
    EXPECT_EQ(f->pnr_progressivo, 7);
    EXPECT_EQ(f->pnr_riga, 2);
    EXPECT_EQ(f->query_codice->RecordCount(), 1);
}

// ---------------------------------------------------------------------------
// Field checks

TEST_F(DbCompetenzeRiga, AnEndNotAfterTheStartIsRefusedAndTheNextDayIsStored)
{
    TCARRTR* f = apri();
    nuovo_periodo(f);
    data(f->v_data_inizio, QStringLiteral("01012024"));
    // The start and end are the same day here, the closest refused case. One day later, 2 January,
    // is accepted, so the end must be strictly after the start.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("la data di fine competenza deve essere superiore alla data di inizio"));
    data(f->v_data_fine, QStringLiteral("01012024"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_data_fine);
    EXPECT_TRUE(periodi().isEmpty());
    EXPECT_EQ(f->v_data_fine->Text(), QStringLiteral("01/01/2024")) << "the value typed is kept";

    data(f->v_data_fine, QStringLiteral("02012024"));
    fuoco(f->v_griglia);
    // No other period exists, so the whole 1,200 was proposed. It also shows that the refusal did
    // not lose the record being entered.
    EXPECT_EQ(periodi(), QStringList{"2024-01-01|2024-01-02|1200.000000|0.000000||"});
}

TEST_F(DbCompetenzeRiga, AnEmptyDateIsRefusedWithItsFieldsLabel)
{
    // The first case leaves the start empty and steps out of it. The second fills the start, so
    // that the empty end date is the one refused.
    const struct {
        const char* inizio;
        bool esce_dalla_fine;
        const char* etichetta;
    } casi[] = {{"", false, "inizio competenza"}, {"01012024", true, "fine competenza"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.etichetta);
        TCARRTR* f = apri();
        nuovo_periodo(f);
        if (*caso.inizio)
            data(f->v_data_inizio, QLatin1String(caso.inizio));
        // The cast gives both branches of the conditional the plain QWidget type that fuoco() and
        // tasto() are given.
        QWidget* lasciato = caso.esce_dalla_fine ? static_cast<QWidget*>(f->v_data_fine) : f->v_data_inizio;
        // Only the opening words are registered here; the label that tells the two cases apart is
        // looked for in the message itself.
        driver->answer_message(vcl::mrOk, QStringLiteral("il valore utilizzato per il campo"));
        fuoco(lasciato);
        tasto(lasciato, Qt::Key_Tab);
        // An assertion rather than an expectation, because last() must not be called on an empty
        // list.
        ASSERT_FALSE(driver->messages().isEmpty());
        EXPECT_TRUE(driver->messages().last().contains(QLatin1String(caso.etichetta)))
            << driver->messages().last().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), lasciato);
        EXPECT_TRUE(periodi().isEmpty());
        f->refresh();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbCompetenzeRiga, ACentreOrItemThatDoesNotExistIsRefusedAndEmptyOnesAreAccepted)
{
    TCARRTR* f = apri();
    nuovo_periodo(f);
    date(f, QStringLiteral("01012024"), QStringLiteral("31122024"));
    // Each field goes through both outcomes in turn: XX is refused and holds the focus, then the
    // text is selected, deleted and left empty, which is accepted. The list type is spelled out so
    // that both fields are treated as plain widgets.
    for (QWidget* codice : std::initializer_list<QWidget*>{f->v_cen_codice, f->v_tvc_codice}) {
        driver->answer_message(vcl::mrOk, QStringLiteral("codice inesistente\rXX"));
        driver->handle_form(QStringLiteral("VISPROVA"), [](QWidget*) { return int(vcl::mrCancel); });
        scrivi(codice, QStringLiteral("XX"));
        tasto(codice, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), codice);
        tasto(codice, Qt::Key_A, Qt::ControlModifier);
        tasto(codice, Qt::Key_Delete);
        tasto(codice, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), codice) << "empty is accepted";
    }
    scrivi(f->v_cen_codice, QStringLiteral("C1"));
    tasto(f->v_cen_codice, Qt::Key_Tab);
    fuoco(f->v_griglia);
    EXPECT_EQ(periodi(), QStringList{"2024-01-01|2024-12-31|1200.000000|0.000000|C1|"});
}

// ---------------------------------------------------------------------------
// Closing

TEST_F(DbCompetenzeRiga, AnotherTotalIsAskedUnlessTheRowIsBalanced)
{
    // One cent short of 1,200 is already enough for the question.
    periodo(1199.99);
    TCARRTR* f = apri();
    driver->answer_message(vcl::mrNo, differenza_rateo);
    EXPECT_FALSE(chiusa(f));
    EXPECT_EQ(QApplication::focusWidget(), f->v_importo_dare);
    // Answering No moved the focus into the fields, and the screen cannot be closed from there.
    // The grid must have the focus again before the second attempt.
    fuoco(f->v_griglia);
    driver->answer_message(vcl::mrYes, differenza_rateo);
    EXPECT_TRUE(chiusa(f));

    // The same period of 1,199.99 is still stored, so the difference is unchanged. Only
    // pareggiato_rateo keeps the question from being asked.
    TCARRTR* g = apri([](TCARRTR& c) { c.pareggiato_rateo = true; });
    const qsizetype viste = driver->messages().size();
    EXPECT_TRUE(chiusa(g));
    EXPECT_EQ(driver->messages().size(), viste) << "nothing asked";
}

TEST_F(DbCompetenzeRiga, ACurrentPeriodWithoutItsEndDateHoldsTheScreenOnTheGrid)
{
    // The amount equals the row's 1,200, so the missing end date is the one thing left to hold the
    // screen.
    periodo(1200, QDate(2024, 1, 1), QVariant());
    TCARRTR* f = apri();
    driver->answer_message(vcl::mrOk, QStringLiteral("date competenza non compilate correttamente"));
    EXPECT_FALSE(chiusa(f));
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
}

TEST_F(DbCompetenzeRiga, ClosingFromTheFieldsPanelIsRefusedByTheBaseFirst)
{
    periodo(1199.99);
    TCARRTR* f = apri();
    tasto(f->v_griglia, Qt::Key_Tab);
    // The test means nothing unless Tab really moved to the fields panel, so it stops here
    // otherwise.
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    driver->answer_message(vcl::mrOk, QStringLiteral("non è possibile chiudere il programma da questa posizione"));
    EXPECT_FALSE(chiusa(f));
    // The cent of difference would raise a second message if the amounts were compared, so a count
    // of one proves that the refusal came first.
    EXPECT_EQ(driver->messages().size(), 1) << "the amounts not asked";
}

// ---------------------------------------------------------------------------
// The opener

TEST_F(DbCompetenzeRiga, TheOpenerShowsTheRowsPeriodsAndAPeriodIsAdded)
{
    periodo(700);
    ingresso_carrtr riga;
    compila_riga(riga);
    bool mostrata = false;
    driver->handle_form(QStringLiteral("TCARRTR"), [&](QWidget* w) {
        auto* f = dynamic_cast<TCARRTR*>(w);
        EXPECT_EQ(f->codice, QVariant(QVariantList{7, 2}));
        f->Show();
        QApplication::setActiveWindow(f);
        // Keys and focus changes need an active window. The handler takes the place of the modal
        // loop, so it must activate the form and wait before it starts typing.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        mostrata = true;
        EXPECT_EQ(f->importo_dare, 1200);
        EXPECT_EQ(f->query_codice->RecordCount(), 1);
        nuovo_periodo(f);
        date(f, QStringLiteral("01072024"), QStringLiteral("31122024"));
        fuoco(f->v_griglia);
        f->hide();
        return int(vcl::mrOk);
    });
    apri_carrtr(riga);
    EXPECT_TRUE(mostrata);
    // The row amount reached the form through the opener: 1200 - 700 leaves the 500 of the added
    // period.
    EXPECT_EQ(periodi().value(1), QStringLiteral("2024-07-01|2024-12-31|500.000000|0.000000||"));
}

} // namespace
