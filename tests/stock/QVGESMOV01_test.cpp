// The header's extra-data dialog over a movement screen: its buttons open
// the production order, the components movement and the origin document in
// their programs, and Esc drops what was typed into the header.
#include "QVGESMOV01.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVGESMOV.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "movimento_di_prova.h"
#include "raizeedit_vx.h"

namespace {

using prova_stock::DbMovimento;
using prova_stock::programma_lanciato;

class DbDatiTestataMovimento : public DbMovimento {
protected:
    // Movement 30 with its origin, the screen in its header, the dialog over it.
    TGESMOV01* apri_dialogo(const QString& origine, int opt_progressivo = 0)
    {
        // The linked numbers are all different, 15 for the origin, 31 for the components and the
        // given one for the production order, so a button that passes the wrong number is noticed.
        movimento(30,
                  QStringLiteral("documento_origine, doc_progressivo_origine, opt_progressivo, "
                                 "progressivo_collegato_dsb, descrizione"),
                  {origine, 15, opt_progressivo, 31, QStringLiteral("testata")});
        schermata = apri();
        // The movement is read before the dialog is created, since the dialog works on the
        // screen's current header row.
        leggi(schermata, 30);
        return dialogo<TGESMOV01>(schermata);
    }
    // Kept so that a test can look at the header's dataset behind the dialog.
    TGESMOV* schermata = nullptr;
};

TEST_F(DbDatiTestataMovimento, AnOriginDocumentOpensModallyInItsOwnProgramOnItsNumber)
{
    const struct {
        const char* origine;
        const char* classe;
    } casi[] = {{"ddt acq", "TGESDDTA"}, {"ddt clienti acq", "TGESDDTC"}};
    for (const auto& c : casi) {
        TGESMOV01* d = apri_dialogo(QLatin1String(c.origine));
        EXPECT_TRUE(d->v_gestione_collegato->isEnabled());
        EXPECT_EQ(d->v_documento_origine->Text(), QLatin1String(c.origine));
        programma_lanciato lanciato;
        // Prepared before the click, because the program is launched while the click is being
        // handled; what was launched is written into lanciato.
        atteso_lancio(*driver, *m, lanciato);
        QTest::mouseClick(d->v_gestione_collegato, Qt::LeftButton);
        EXPECT_EQ(lanciato.parametro, QVariant(15)) << c.origine;
        // The list of recent programs holds the name without the leading T, so mid(1) turns
        // "TGESDDTA" into "GESDDTA" before comparing.
        EXPECT_EQ(m->programmi_recenti.last().toUpper(), QLatin1String(c.classe).mid(1)) << c.origine;
        d->hide();
        // The next turn inserts movement 30 again, so the present one has to go first.
        ditta(QStringLiteral("delete from mmt"));
    }
}

TEST_F(DbDatiTestataMovimento, AnotherStockMovementAsOriginIsOnlyTold)
{
    TGESMOV01* d = apri_dialogo(QStringLiteral("movimenti magazzino"));
    // The origin is handled by the very program that is already open, so the user gets its number,
    // 15, to look it up by hand instead of a second instance.
    driver->answer_message(
        vcl::mrOk,
        QStringLiteral("non è possibile gestire il documento collegato\rperchè il programma è già in "
                       "esecuzione\r\rannotare il numero progressivo: 15\re moficare il documento "
                       "direttamente da questo programma"));
    QTest::mouseClick(d->v_gestione_collegato, Qt::LeftButton);
    EXPECT_EQ(driver->messages().size(), 1);
    EXPECT_TRUE(m->programmi_recenti.isEmpty()) << "nothing runs";
}

TEST_F(DbDatiTestataMovimento, TheProductionOrderButtonNeedsAnOrder)
{
    // opt_progressivo stays at its default 0, which stands for no order and keeps the button
    // disabled.
    TGESMOV01* senza = apri_dialogo(QString());
    EXPECT_FALSE(senza->v_produzione->isEnabled());
    EXPECT_FALSE(senza->v_gestione_collegato->isEnabled()) << "no origin";
    senza->hide();
    ditta(QStringLiteral("delete from mmt"));

    TGESMOV01* d = apri_dialogo(QString(), 7);
    ASSERT_TRUE(d->v_produzione->isEnabled());
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    QTest::mouseClick(d->v_produzione, Qt::LeftButton);
    // The parameter is the order's number, 7, and not the movement's 30 or the origin's 15.
    EXPECT_EQ(lanciato.parametro, QVariant(7));
    EXPECT_EQ(m->programmi_recenti.last().toUpper(), QStringLiteral("GESORDP"));
}

TEST_F(DbDatiTestataMovimento, EscDropsTheDescriptionTypedIntoTheHeader)
{
    TGESMOV01* d = apri_dialogo(QString());
    // Closing may also destroy the dialog. The QPointer then becomes null, so the last check can
    // be made without touching a deleted object.
    const QPointer<TGESMOV01> chiuso = d;
    EXPECT_EQ(d->v_descrizione->toPlainText(), QStringLiteral("testata"));
    d->v_descrizione->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(d->v_descrizione, QStringLiteral(" nuova"));
    // Typing has to put the header into edit first; otherwise the check after Esc would pass
    // without anything having been dropped.
    ASSERT_TRUE(schermata->tabella->editing());
    tasto(d->v_descrizione, Qt::Key_Escape);
    EXPECT_FALSE(schermata->tabella->editing());
    EXPECT_EQ(schermata->tabella->FieldByName(QStringLiteral("descrizione"))->AsString(), QStringLiteral("testata"));
    EXPECT_TRUE(!chiuso || !chiuso->isVisible()) << "the dialog closed";
}

TEST_F(DbDatiTestataMovimento, F12InTheHeaderShowsTheDialogOverTheScreen)
{
    movimento(30);
    TGESMOV* f = apri();
    leggi(f, 30);
    TGESMOV* chiamante = nullptr;
    // The handler takes the dialog's place: it notes which screen the dialog was given as its
    // caller and closes it at once with mrOk.
    driver->handle_form(QStringLiteral("GESMOV01"), [&chiamante](QWidget* w) {
        chiamante = dynamic_cast<TGESMOV01*>(w)->form_chiamante;
        return int(vcl::mrOk);
    });
    // The key goes to whichever field has the focus after the reading, as F12 pressed by the user
    // would.
    tasto(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(chiamante, f);
}

} // namespace
