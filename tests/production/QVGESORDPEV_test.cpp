// The fulfilment dialog of a production order: the kind following the typed
// quantity and the two boxes with it, the scrap box ticking the raw
// materials, the working year's dates, the unit's decimals and what
// "Conferma" and "Esci" hand back.
#include "QVGESORDPEV.h"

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

// Each test opens its own dialog through apri, types through scrivi as a user would, and reads the
// public fields or the boxes. The year 2024 and the fixed day 3 June 2024 keep the date checks
// independent of the clock.
class DbEvasioneOrdine : public vx_test::DbSchermata {
protected:
    void SetUp() override
    {
        DbSchermata::SetUp();
        m->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
        m->esercizio.data_fine_esercizio = QDate(2024, 12, 31);
        m->data_odierna = [] { return QDate(2024, 6, 3); };
    }
    TGESORDPEV* apri(double proposta, int decimali = 2)
    {
        // The proposed quantity and the decimals are set before the dialog is shown, because the
        // kind and the boxes are already worked out from them when it appears.
        TGESORDPEV* f = vcl::create_form<TGESORDPEV>(nullptr);
        f->quantita = proposta;
        f->cifre_decimali_quantita = decimali;
        mostra(f);
        return f;
    }
    static void scrivi(QWidget* campo, const QString& testo)
    {
        fuoco(campo);
        // Selecting the old text makes the typed keys replace it; without this "6" would be added
        // to the proposed 10.
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->selectAll();
        QTest::keyClicks(campo, testo);
        QApplication::processEvents();
    }
    // The boxes as (enabled, ticked) of "saldo materie prime" and the scrap.
    static QString caselle(TGESORDPEV* f)
    {
        // Two characters a box: E or - for enabled, X or _ for ticked, so "-_" is a disabled,
        // empty box.
        const auto c = [](vcl::TRzCheckBox* b) {
            return QString(b->isEnabled() ? u'E' : u'-') + (b->Checked() ? u'X' : u'_');
        };
        return f->v_saldo_acconto->Text() + u' ' + c(f->v_saldo_materie_prime) + u' ' + c(f->v_scarti);
    }
};

TEST_F(DbEvasioneOrdine, TheKindAndTheBoxesFollowTheTypedQuantity)
{
    TGESORDPEV* f = apri(10);
    EXPECT_EQ(caselle(f), QStringLiteral("saldo EX E_")) << "as shown";
    EXPECT_EQ(f->v_data->Date(), QDate(2024, 6, 3));

    // The steps run on one dialog, each from the state the last one left. Under the proposed 10
    // both boxes are disabled and emptied; returning to 10 enables them again but doesn't bring
    // the raw materials' tick back.
    const std::pair<const char*, const char*> passi[] = {
        {"6", "acconto -_ -_"},
        {"10", "saldo E_ E_"},
        {"12", "saldo E_ E_"},
    };
    for (const auto& [testo, atteso] : passi) {
        scrivi(f->v_quantita, QLatin1String(testo));
        EXPECT_EQ(caselle(f), QLatin1String(atteso)) << testo;
    }
    // The click lands near the left edge, on the box itself, at half its height.
    QTest::mouseClick(f->v_scarti, Qt::LeftButton, {}, QPoint(5, f->v_scarti->height() / 2));
    EXPECT_EQ(caselle(f), QStringLiteral("saldo EX EX")) << "the scrap box ticks the raw materials";
}

TEST_F(DbEvasioneOrdine, TheQuantityTakesTheUnitsDecimalsAndTheDateTheWorkingYear)
{
    TGESORDPEV* f = apri(10, 2);
    scrivi(f->v_quantita, QStringLiteral("2,345"));
    // Moving the focus away makes the quantity field round: 2,345 at two decimals becomes 2.35.
    fuoco(f->v_data);
    EXPECT_DOUBLE_EQ(f->v_quantita->Value(), 2.35);

    f->v_data->set_Date(QDate(2025, 1, 2));
    // The answer is queued before the focus moves, since leaving the date raises the message. The
    // focus may return to the date field or to a child inside it, so both are accepted.
    driver->answer_message(1, QStringLiteral("data fuori dai limiti dell'esercizio fiscale"));
    fuoco(f->v_esci);
    EXPECT_TRUE(f->v_data->hasFocus() || f->v_data->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(DbEvasioneOrdine, ConfermaHandsBackWhatWasChosenEsciNothing)
{
    TGESORDPEV* f = apri(10);
    scrivi(f->v_quantita, QStringLiteral("6"));
    // Typing 6 against 10 gives "acconto" with both material boxes off, so this is the one box
    // expected to come back true.
    f->v_evasione_collegati->set_Checked(true);
    // Read before the closed window frees itself.
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    EXPECT_TRUE(f->conferma);
    EXPECT_EQ(f->quantita, 6);
    EXPECT_EQ(f->saldo_acconto, QStringLiteral("acconto"));
    EXPECT_FALSE(f->saldo_materie_prime);
    EXPECT_FALSE(f->scarti);
    EXPECT_TRUE(f->evasione_collegati);
    EXPECT_FALSE(f->isVisible());
    QApplication::processEvents();

    TGESORDPEV* g = apri(10);
    QTest::mouseClick(g->v_esci, Qt::LeftButton);
    EXPECT_FALSE(g->conferma);
    EXPECT_FALSE(g->isVisible());
}

TEST_F(DbEvasioneOrdine, CtrlEnterGoesToConferma)
{
    TGESORDPEV* f = apri(10);
    // The shortcut only moves the focus: the dialog isn't confirmed until the button itself is
    // pressed.
    QTest::keyClick(f->v_quantita, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(f->v_conferma->hasFocus());
    EXPECT_FALSE(f->conferma);
}

} // namespace
