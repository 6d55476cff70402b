// The purchase-office note of a purchase request: the company's price flag
// proposed, what "Conferma" copies, and Esc.
#include "QVNTVENACQ.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "SchermataDiProva.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "raizeedit_vx.h"

namespace {

// Opens the note window with a delivery date, types into it and reads back its public fields,
// which are how the window hands its result to the caller. Those fields change only on
// confirmation, and premuto_escape tells the caller which way the window was left.
class DbNotaAcquisti : public vx_test::DbSchermata {
protected:
    void SetUp() override
    {
        DbSchermata::SetUp();
        esegui_arc(QStringLiteral("insert into dit05 (codice) values ('T1')"));
        riapri();
    }
    TNTVENACQ* apri()
    {
        TNTVENACQ* f = vcl::create_form<TNTVENACQ>(nullptr);
        // Set before mostra(), since the window copies this date into its editor when shown.
        f->data_consegna = QDate(2024, 7, 15);
        mostra(f);
        return f;
    }
};

TEST_F(DbNotaAcquisti, ThePriceFlagFollowsTheCompanyAndConfermaCopiesTheNote)
{
    // The flag is tried both ways, "no" giving an unticked box and "si" a ticked one; the trace
    // names the setting in a failure.
    for (const auto& [impostazione, spuntata] : {std::pair{"no", false}, std::pair{"si", true}}) {
        SCOPED_TRACE(impostazione);
        imposta(QStringLiteral("dit05"), {QStringLiteral("notifica_prezzo_diverso")}, {QLatin1String(impostazione)});
        TNTVENACQ* f = apri();
        EXPECT_EQ(f->v_listino_diverso->Checked(), spuntata);
        EXPECT_EQ(f->v_data_consegna->Date(), QDate(2024, 7, 15));
        // The flag starts true and only the confirmation clears it, so leaving in another way
        // reads as a cancel.
        EXPECT_TRUE(f->premuto_escape);
        QTest::keyClicks(f->v_descrizione, QStringLiteral("urgente"));
        f->v_data_consegna->set_Date(QDate(2024, 7, 20));
        // Read before the closed window frees itself.
        QTest::mouseClick(f->v_conferma, Qt::LeftButton);
        EXPECT_FALSE(f->premuto_escape);
        EXPECT_EQ(f->descrizione, QStringLiteral("urgente"));
        EXPECT_EQ(f->data_consegna, QDate(2024, 7, 20));
        EXPECT_EQ(f->listino_diverso, spuntata);
        // Lets the closed window go before the next pass opens another.
        QApplication::processEvents();
    }
}

TEST_F(DbNotaAcquisti, EscLeavesWithoutConfirming)
{
    TNTVENACQ* f = apri();
    QTest::keyClicks(f->v_descrizione, QStringLiteral("x"));
    QTest::keyClick(f->v_descrizione, Qt::Key_Escape);
    EXPECT_TRUE(f->premuto_escape);
    // The typed "x" stays in the editor: nothing is copied without a confirmation.
    EXPECT_TRUE(f->descrizione.isEmpty());
    EXPECT_FALSE(f->isVisible());
}

} // namespace
