// The grids' help opened by its program code as the menus open it.
#include "QVHELPDEVX.h"

#include <QTest>

#include "DMARC.h"
#include "SchermataDiProva.h"
#include "raizeedit_vx.h"

namespace {

// Adds nothing to the base fixture; it gives these tests a name of their own.
class DbHelpGriglie : public vx_test::DbSchermata {};

TEST_F(DbHelpGriglie, TheLauncherShowsTheHeadingsReadOnlyAndEscCloses)
{
    programma(QStringLiteral("HELPDEVX"), QStringLiteral("guida alle griglie"));
    // The class is registered under the program code with a "T" in front, the name by which the
    // launcher is to find it.
    registra_classe<THELPDEVX>(QStringLiteral("THELPDEVX"));
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("HELPDEVX"), QVariant(), false));
    QApplication::processEvents();
    THELPDEVX* f = lanciata<THELPDEVX>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->RzMemo_vx1->ReadOnly());
    const QString testo = f->RzMemo_vx1->Text();
    // The search is letter for letter, so these headings must keep the spelling and spacing of the
    // memo.
    for (const char* titolo : {"Click su intestazione colonna", "Shift + click su intestazione colonna",
                               "Ctrl+ click su intestazione colonna", "Raggruppamento dati", "Filtro rapido",
                               "Filtro personalzzato", "Click con tasto destro del mouse", "Campi visibili"})
        EXPECT_TRUE(testo.contains(QLatin1String(titolo))) << titolo;
    // Typing a letter and comparing the whole text proves the memo refuses input, beyond what its
    // property says.
    QTest::keyClick(f->RzMemo_vx1, Qt::Key_A);
    EXPECT_EQ(f->RzMemo_vx1->Text(), testo) << "read only";

    // The form is made active first so that Esc reaches it as it would from a user.
    f->activateWindow();
    QTest::keyClick(f, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
}

} // namespace
