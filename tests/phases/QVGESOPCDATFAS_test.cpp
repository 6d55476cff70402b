// The day times of a phase driven as a user drives them: the header of the
// phase, the seconds without decimals, a day row stored under its phase, and
// the refusals that keep the days of a worked phase as they are.
#include "QVGESOPCDATFAS.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "fasi_ordine_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Each test prepares its own phase with fase, opens the days on its id with apri_giorni and
// compares the stored rows through giorni. The form works on the days of one phase, and that phase
// is passed in as its id, not as order and sequence.
class DbDateLavoroFase : public prova_phases::DbFasiOrdine {
protected:
    // Order 1, its phase 10 F10 in `situazione`, planned from 1 to 5 March,
    // with 3600 seconds on 1 March.
    int fase(const QString& situazione)
    {
        const int progressivo = ordine({{{QStringLiteral("fas_codice"), QStringLiteral("F10")},
                                         {QStringLiteral("situazione"), situazione},
                                         {QStringLiteral("data_ora_inizio"), QDateTime(QDate(2024, 3, 1), QTime())},
                                         {QStringLiteral("data_ora_fine"), QDateTime(QDate(2024, 3, 5), QTime())}}});
        const int id = id_fase(progressivo, QStringLiteral("10"));
        esegui_ditta(QStringLiteral("insert into opcdatfas (id_opc, data, secondi) values (:i, '2024-03-01', 3600)"),
                     {id});
        return id;
    }
    TGESOPCDATFAS* apri_giorni(int id)
    {
        auto* f = new TGESOPCDATFAS(nullptr);
        // The phase id is handed over before run_creation, because the form reads codice while it
        // is being set up.
        f->codice = QVariantList{id};
        f->run_creation();
        mostra(f);
        return f;
    }
    // Insert in the grid and the date's digits typed, then Tab.
    void nuovo_giorno(TGESOPCDATFAS* f, const QString& cifre)
    {
        fuoco(f->v_griglia);
        tasto(f->v_griglia, Qt::Key_Insert);
        ASSERT_EQ(QApplication::focusWidget(), f->v_data);
        // The cursor goes to the start so that the digits fill the date from its first position.
        // With no digits the Tab simply leaves the date empty, which the refusal test uses.
        static_cast<QLineEdit*>(static_cast<QWidget*>(f->v_data))->setCursorPosition(0);
        QTest::keyClicks(f->v_data, cifre);
        tasto(f->v_data, Qt::Key_Tab);
    }
    // Sorting by date makes the order of the expected rows independent of the order in which they
    // were inserted.
    QStringList giorni() { return righe(QStringLiteral("select id_opc, data, secondi from opcdatfas order by data")); }
};

TEST_F(DbDateLavoroFase, TheHeaderNamesThePhaseAndItsSpanAndANewDayIsStoredUnderThePhase)
{
    const int id = fase(QStringLiteral("inserita"));
    TGESOPCDATFAS* f = apri_giorni(id);
    EXPECT_EQ(f->v_descrizione_base->Text(), QStringLiteral("fase F10 Taglio  -  01/03/2024 - 05/03/2024"));
    EXPECT_EQ(f->v_situazione_base->Text(), QStringLiteral("inserita"));
    vcl::TColumn* secondi = f->v_griglia->Columns()->Items(1);
    EXPECT_EQ(f->v_griglia->CellText(0, secondi), QStringLiteral("3600")) << "whole seconds";

    nuovo_giorno(f, QStringLiteral("02032024"));
    ASSERT_EQ(f->tabella->State(), dsInsert);
    // The row typed here holds a date and seconds but no phase. The id at the start of the stored
    // line must therefore come from the form.
    scrivi(f->v_secondi, QStringLiteral("1800"));
    memorizza(f->v_secondi);
    const QString fase_id = QString::number(id);
    EXPECT_EQ(
        giorni(),
        (QStringList{fase_id + QStringLiteral("|01/03/2024|3600"), fase_id + QStringLiteral("|02/03/2024|1800")}));
    // The grid's query must count the new day too, so it is read again after storing.
    EXPECT_EQ(f->query->RecordCount(), 2);
}

TEST_F(DbDateLavoroFase, AnEmptyDateIsRefusedAsAWrongValueOfTheDateField)
{
    TGESOPCDATFAS* f = apri_giorni(fase(QStringLiteral("inserita")));
    driver->answer_message(vcl::mrOk, QStringLiteral("data"));
    nuovo_giorno(f, QString());
    EXPECT_EQ(driver->messages().size(), 1);
    // The focus must stay on the date, and the one day that fase inserted must remain the only
    // row.
    EXPECT_EQ(QApplication::focusWidget(), f->v_data);
    EXPECT_EQ(giorni().size(), 1);
}

// The days of a worked phase: each refusal told, the rows as they were.
TEST_F(DbDateLavoroFase, TheDaysOfAWorkedPhaseAreNotChanged)
{
    // A started phase refuses changes and deletions with one message. A completed phase refuses a
    // new day with another, which speaks of completed phases.
    const struct {
        const char* situazione;
        const char* azione;
        const char* messaggio;
    } casi[] = {
        {"iniziata", "modifica", "le fasi già movimentate non possono essere variate"},
        {"completata", "modifica", "le fasi già movimentate non possono essere variate"},
        {"iniziata", "cancella", "le fasi già movimentate non possono essere variate"},
        {"completata", "nuova", "le fasi già completate non possono essere variate"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.situazione) + " " + c.azione);
        // The days go first, then the phases, then the orders, so that nothing is left pointing at
        // a deleted record when fase builds the next case.
        esegui_ditta(QStringLiteral("delete from opcdatfas"));
        esegui_ditta(QStringLiteral("delete from opc"));
        esegui_ditta(QStringLiteral("delete from opt"));
        TGESOPCDATFAS* f = apri_giorni(fase(QString::fromLatin1(c.situazione)));
        const QStringList prima = giorni();
        const QString azione = QString::fromLatin1(c.azione);
        if (azione == QStringLiteral("modifica")) {
            fuoco(f->v_griglia);
            driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
            scrivi(f->v_secondi, QStringLiteral("7"));
            memorizza(QApplication::focusWidget());
        } else if (azione == QStringLiteral("cancella")) {
            fuoco(f->v_griglia);
            fuoco(f->v_secondi);
            // Two answers are prepared: yes to the delete confirmation, then OK to the refusal
            // that follows it.
            driver->answer_message(vcl::mrYes);
            driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
            tasto(f->v_secondi, Qt::Key_Delete, Qt::ControlModifier);
        } else {
            driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
            nuovo_giorno(f, QStringLiteral("04032024"));
            // The refusal must also take the dataset out of the insert, not just show its message.
            EXPECT_NE(f->tabella->State(), dsInsert);
        }
        EXPECT_EQ(giorni(), prima);
        f->tabella->Cancel();
        f->hide();
        vcl::TForm::Free(f);
    }
}

} // namespace
