// The example data screen, used as a user would: opened by its program code,
// a field typed, the row confirmed, the grid and the database looked at.
#include "QVRIFERIMENTO.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassiDiProva.h"
#include "ModuloDiProva.h"
#include "TDataSource.h"
#include "TRzBitBtn.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The launcher reports only success or failure, so the open screen is looked for among the
// application's windows. Hidden ones are passed over; with none visible the result is null.
TRIFERIMENTO* schermata_aperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TRIFERIMENTO*>(w); s && s->isVisible())
            return s;
    return nullptr;
}

// The grid's texts, row by row, of the columns it shows.
QStringList righe_griglia(trzdbgrid_vx* griglia, int colonna)
{
    QStringList righe;
    const QAbstractItemModel* modello = griglia->model();
    for (int r = 0; r < modello->rowCount(); ++r)
        righe << modello->index(r, colonna).data().toString();
    return righe;
}

// Finds a column by its heading, ignoring case, so the tests do not depend on the column order.
// Gives -1 when no heading matches.
int colonna_di(trzdbgrid_vx* griglia, const QString& titolo)
{
    const QAbstractItemModel* modello = griglia->model();
    for (int c = 0; c < modello->columnCount(); ++c)
        if (modello->headerData(c, Qt::Horizontal).toString().compare(titolo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

class DbSchermataRiferimento : public vx_test::DbModuloSessione, public vx_test::ClassiDiProva {
protected:
    TARC* m = nullptr;
    TRIFERIMENTO* s = nullptr;

    void SetUp() override
    {
        DbModuloSessione::SetUp();
        m = prova->modulo.get();
        // The connection is pointed at the test server before Connect, and the PZ row is inserted
        // before the screen opens, so that its query finds it.
        vx_test::point_at_test_server(*m->arcdit, names().ditta);
        m->arcdit->Connect();
        admin().exec(QStringLiteral("insert into ") + names().ditta +
                     QStringLiteral(".tum (codice, descrizione, decimali) values ('PZ', 'pezzi', 0)"));
        // The form must be registered before the launcher is asked for it by program code.
        inizializza_QVRIFERIMENTO();
        togli_alla_fine(QStringLiteral("TRIFERIMENTO"));

        ASSERT_TRUE(m->esegui_programma(QStringLiteral("riferimento"), QVariant(), false));
        s = schermata_aperta();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        // Typed keys depend on focus, so the tests wait until the window is really active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    }
    void TearDown() override
    {
        // The QPointer becomes null when the screen is destroyed. Nothing is open if the set-up
        // stopped early, and then this part is skipped.
        if (QPointer<TRIFERIMENTO> aperta = schermata_aperta()) {
            aperta->Close();
            // The deletion is only queued by closing, and no event loop is running here, so it is
            // carried out by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(aperta.isNull()) << "a screen shown without modality frees itself when closed";
        }
        DbModuloSessione::TearDown();
    }
    // Reads through the administrator's connection, not the form's dataset, so it shows what was
    // really written, as in "chilogrammi/3".
    QString nel_database(const QString& codice)
    {
        return admin().scalar(QStringLiteral("select concat(descrizione, '/', decimali) from ") + names().ditta +
                              QStringLiteral(".tum where codice = '") + codice + u'\'');
    }
    void scrivi(QWidget* campo, const QString& testo)
    {
        campo->setFocus(Qt::TabFocusReason);
        // Selects the present text so that the typing replaces it; otherwise the new text would be
        // added to the old.
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo, testo);
    }
};

} // namespace

TEST_F(DbSchermataRiferimento, ANewRowTypedAndConfirmedIsWrittenAndShownInTheGrid)
{
    const int codici = colonna_di(s->v_griglia, QStringLiteral("codice"));
    ASSERT_GE(codici, 0);
    EXPECT_EQ(righe_griglia(s->v_griglia, codici), QStringList{QStringLiteral("PZ")});

    QTest::mouseClick(s->v_nuovo, Qt::LeftButton);
    scrivi(s->v_codice, QStringLiteral("KG"));
    scrivi(s->v_descrizione, QStringLiteral("chilogrammi"));
    scrivi(s->v_decimali, QStringLiteral("3"));
    QTest::mouseClick(s->v_conferma, Qt::LeftButton);

    EXPECT_EQ(nel_database(QStringLiteral("KG")), QStringLiteral("chilogrammi/3"));
    // KG comes after PZ although the query sorts by code: the new row stays where it was appended,
    // since posting does not reopen the query.
    EXPECT_EQ(righe_griglia(s->v_griglia, codici), (QStringList{QStringLiteral("PZ"), QStringLiteral("KG")}));
}

TEST_F(DbSchermataRiferimento, TheScreenIsNamedAfterItsClass)
{
    // The object name is the class name without its leading T.
    EXPECT_EQ(s->objectName(), QStringLiteral("RIFERIMENTO"));
    EXPECT_NE(s->findChild<TDataSource*>(QStringLiteral("ds_tum")), nullptr);
}

TEST_F(DbSchermataRiferimento, TypingInABoundFieldEditsTheRowAndConfirmingWritesIt)
{
    // "Nuovo" is not pressed: the screen opens on the PZ row, so typing changes that one.
    scrivi(s->v_descrizione, QStringLiteral("pezzi singoli"));
    EXPECT_EQ(s->query_tum->State(), dsEdit) << "the first key puts the row into edit";
    QTest::mouseClick(s->v_conferma, Qt::LeftButton);

    EXPECT_EQ(s->query_tum->State(), dsBrowse);
    // The decimals are still 0 and the grid has one row, so the existing record was updated and
    // none was added.
    EXPECT_EQ(nel_database(QStringLiteral("PZ")), QStringLiteral("pezzi singoli/0"));
    const int descrizioni = colonna_di(s->v_griglia, QStringLiteral("descrizione"));
    ASSERT_GE(descrizioni, 0);
    EXPECT_EQ(righe_griglia(s->v_griglia, descrizioni), QStringList{QStringLiteral("pezzi singoli")});
}
