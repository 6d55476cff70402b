// The example archive screen, used as a user would: opened by its program
// code, a new unit typed from its key, stored, the database looked at.
#include "QVRIFARCHIVIO.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "TRzToolButton.h"
#include "schermate_gesarc.h"

namespace {

using prova_gesarc::DbSchermataArchivio;

// Each test starts with the screen already opened through the launcher, active and focused, and
// with one stored unit, PZ, that a test can read back or link to.
class DbSchermataRiferimentoArchivio : public DbSchermataArchivio {
protected:
    TRIFARCHIVIO* s = nullptr;

    void SetUp() override
    {
        // The base fixture comes first: the insert, the registration and the launch below all use
        // what it prepares.
        DbSchermataArchivio::SetUp();
        esegui_ditta(QStringLiteral("insert into tum (codice, descrizione, decimali) values ('PZ', 'pezzi', 0)"));
        inizializza_QVRIFARCHIVIO();
        togli_alla_fine(QStringLiteral("TRIFARCHIVIO"));
        ASSERT_TRUE(m->esegui_programma(QStringLiteral("rifarchivio"), QVariant(), false));
        s = lanciata<TRIFARCHIVIO>();
        ASSERT_NE(s, nullptr);
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // focus check and the typed keys depend on this wait.
        QApplication::setActiveWindow(s);
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        QApplication::processEvents();
    }
    QString nel_database(const QString& codice)
    {
        // In MySQL concat gives NULL as soon as one argument is NULL, so an expected 'pezzi/0/'
        // also proves that the linked code is stored as an empty string.
        return valore_ditta(
            QStringLiteral(
                "select concat(descrizione, '/', decimali, '/', tum_codice_base) from tum where codice = :c"),
            {codice});
    }
    static void tasto(QWidget* w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(DbSchermataRiferimentoArchivio, ANewUnitTypedFromItsKeyIsStoredWithItsLinkedUnit)
{
    ASSERT_EQ(QApplication::focusWidget(), s->v_codice) << "the screen opens on its key";
    QTest::keyClicks(s->v_codice, QStringLiteral("CF"));
    // Leaving the key field is what makes the base look the code up: CF is not stored, so the
    // table goes into insert.
    tasto(s->v_codice, Qt::Key_Tab);
    EXPECT_EQ(s->tabella->State(), dsInsert) << "an unknown key starts a new record";

    scrivi(s->v_descrizione, QStringLiteral("confezioni"));
    scrivi(s->v_decimali, QStringLiteral("2"));
    scrivi(s->v_tum_codice_base, QStringLiteral("PZ"));
    EXPECT_TRUE(s->tool_f4->isEnabled()) << "the linked field searches its archive";
    QTest::mouseClick(s->tool_f8, Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(nel_database(QStringLiteral("CF")), QStringLiteral("confezioni/2/PZ"));
    // The linked unit must stay as SetUp inserted it: storing CF writes its code, not its row.
    EXPECT_EQ(nel_database(QStringLiteral("PZ")), QStringLiteral("pezzi/0/"));
    EXPECT_EQ(m->ultimo_codice_inserito.toString(), QStringLiteral("CF"));
}

TEST_F(DbSchermataRiferimentoArchivio, AStoredUnitIsReadBackByItsKey)
{
    EXPECT_EQ(s->objectName(), QStringLiteral("RIFARCHIVIO"));
    QTest::keyClicks(s->v_codice, QStringLiteral("PZ"));
    tasto(s->v_codice, Qt::Key_Tab);
    EXPECT_EQ(s->tabella->State(), dsBrowse) << "a stored key reads its record";
    EXPECT_EQ(s->v_descrizione->Text(), QStringLiteral("pezzi"));

    // The record was read by its key, so F8 must update the row of PZ with the new description and
    // leave its decimals at 0.
    scrivi(s->v_descrizione, QStringLiteral("pezzi singoli"));
    QTest::mouseClick(s->tool_f8, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(nel_database(QStringLiteral("PZ")), QStringLiteral("pezzi singoli/0/"));
}
