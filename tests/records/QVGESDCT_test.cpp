// The attached-documents screen opened by the launcher on one record, worked
// from the keyboard and its buttons, with real files in a temporary folder.
#include "QVGESDCT.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "TempFolder.h"
#include "query_vx.h"
#include "schermate_gesarc.h"
#include "trzdbgrid_vx.h"

namespace {

// Each test works on two sides of the same record: helpers write and read the dct table directly,
// while the screen is driven by keys. Comparing the two shows what was really stored, not just
// what the screen displays.
class DbDocumentiAllegati : public prova_gesarc::DbSchermataArchivio {
protected:
    vx_test::TempFolder cartella;

    void SetUp() override
    {
        DbSchermataArchivio::SetUp();
        inizializza_QVGESDCT();
        togli_alla_fine(QStringLiteral("TGESDCT"));
        // The browse dialog is expected to start from this folder when the current row has a blank
        // path, so it must be set before a screen is opened.
        m->archivio.cartella_documenti_base = cartella.path() + u'/';
        cartella.write_text(QStringLiteral("disegno.pdf"), QStringLiteral("%PDF"));
        cartella.write_text(QStringLiteral("scheda.txt"), QStringLiteral("scheda"));
    }

    // Bypasses the screen, so a test can pick row numbers with gaps; call it before lancia for the
    // rows to be there when the screen opens.
    void documento(const QString& tabella, int id, int riga, const QString& descrizione, const QString& percorso = {})
    {
        esegui_ditta(QStringLiteral("insert into dct (tabella, id_tabella, riga, descrizione, pathname) "
                                    "values (:t, :i, :r, :d, :p)"),
                     {tabella, id, riga, descrizione, percorso});
    }
    // "riga|descrizione|pathname" of the record's documents in row order.
    QStringList documenti(const QString& tabella, int id)
    {
        // A new query at each call reads the stored rows; an empty path leaves a closing bar, as
        // in "1|primo|".
        auto q = db::query(m->arcdit,
                           QStringLiteral("select riga, descrizione, pathname from dct where tabella = "
                                          ":t and id_tabella = :i order by riga"));
        q->Params(0)->set_Value(tabella);
        q->Params(1)->set_Value(id);
        q->Open();
        QStringList righe;
        for (q->First(); !q->Eof(); q->Next())
            righe << q->Fields(0)->AsString() + u'|' + q->Fields(1)->AsString() + u'|' + q->Fields(2)->AsString();
        return righe;
    }
    // The screen the launcher opened for [tabella, id], shown and active.
    TGESDCT* lancia(const QString& tabella, int id)
    {
        EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESDCT"), QVariantList{tabella, id}, false));
        TGESDCT* f = nullptr;
        // The launcher hands back no window, so the screen is searched among the visible top-level
        // ones. Skipping those in aperte makes a second launch return the new screen and not the
        // earlier one, which is still open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TGESDCT*>(w); s && s->isVisible() && !aperte.contains(s))
                f = s;
        if (!f)
            return nullptr;
        aperte.append(f);
        QApplication::setActiveWindow(f);
        // The focus checks of the tests need an active window, because QApplication::focusWidget()
        // follows the active one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        QApplication::processEvents();
        return f;
    }
    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(w, k, mod);
        QApplication::processEvents();
    }
    // Insert on the grid, a description and a path, Ctrl+Enter.
    void nuovo_documento(TGESDCT* f, const QString& descrizione, const QString& percorso)
    {
        tasto(f->v_griglia, Qt::Key_Insert);
        // A failed ASSERT here leaves this helper but not the calling test, whose own checks then
        // run on a row that was never filled in.
        ASSERT_EQ(QApplication::focusWidget(), f->v_descrizione);
        scrivi(f->v_descrizione, descrizione);
        scrivi(f->v_pathname, percorso);
        tasto(f->v_pathname, Qt::Key_Return, Qt::ControlModifier);
    }
};

// With rows 1 and 3 stored the next number is 3 + 1 = 4: neither the gap at 2 nor the count plus
// one. The other records hold 5 and 9, so a maximum taken without the table name or the id would
// give 6 or 10.
TEST_F(DbDocumentiAllegati, TheRowsOfOneRecordAreNumberedAfterTheHighestAndNeverMixWithOthers)
{
    documento(QStringLiteral("art"), 7, 1, QStringLiteral("primo"));
    documento(QStringLiteral("art"), 7, 3, QStringLiteral("terzo"));
    documento(QStringLiteral("cli"), 7, 5, QStringLiteral("del cliente"));
    documento(QStringLiteral("art"), 8, 9, QStringLiteral("di un altro articolo"));
    TGESDCT* f = lancia(QStringLiteral("art"), 7);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->codice_01, QStringLiteral("art"));
    EXPECT_EQ(f->codice_02, 7);
    EXPECT_EQ(f->query_codice->RecordCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_FALSE(f->tool_ctrl_f1->isEnabled()) << "no print from the grid";

    nuovo_documento(f, QStringLiteral("disegno"), cartella.path(QStringLiteral("disegno.pdf")));
    EXPECT_EQ(documenti(QStringLiteral("art"), 7),
              (QStringList{"1|primo|", "3|terzo|", "4|disegno|" + cartella.path(QStringLiteral("disegno.pdf"))}));
    EXPECT_EQ(f->query_codice->RecordCount(), 3);
    EXPECT_EQ(f->query_codice->FieldByName(QStringLiteral("riga"))->AsInteger(), 4) << "the grid shows the new row";
    EXPECT_EQ(documenti(QStringLiteral("cli"), 7), QStringList{"5|del cliente|"});
    EXPECT_EQ(documenti(QStringLiteral("art"), 8), QStringList{"9|di un altro articolo|"});

    // Same id 7 under another table name: the list is empty and numbering starts from 1.
    TGESDCT* nuovo = lancia(QStringLiteral("ord"), 7);
    ASSERT_NE(nuovo, nullptr);
    EXPECT_EQ(nuovo->query_codice->RecordCount(), 0);
    nuovo_documento(nuovo, QStringLiteral("conferma d'ordine"), QString());
    EXPECT_EQ(documenti(QStringLiteral("ord"), 7), QStringList{"1|conferma d'ordine|"}) << "an empty path is accepted";
}

TEST_F(DbDocumentiAllegati, APathWithoutAFileIsRefusedAndTheRowWaitsUntilItIsMended)
{
    TGESDCT* f = lancia(QStringLiteral("art"), 7);
    ASSERT_NE(f, nullptr);
    // The answer is queued before the keys, because the message comes up while Ctrl+Enter is still
    // being handled.
    driver->answer_message(vcl::mrOk, QStringLiteral("il documento non esiste"));
    nuovo_documento(f, QStringLiteral("manca"), cartella.path(QStringLiteral("manca.pdf")));
    EXPECT_EQ(QApplication::focusWidget(), f->v_pathname);
    EXPECT_TRUE(documenti(QStringLiteral("art"), 7).isEmpty());

    // The surrounding blanks must not keep the file from being found. The check below counts the
    // stored row without fixing how its path is written.
    scrivi(f->v_pathname, QStringLiteral("  ") + cartella.path(QStringLiteral("scheda.txt")) + QStringLiteral("  "));
    tasto(f->v_pathname, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(documenti(QStringLiteral("art"), 7).size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
}

TEST_F(DbDocumentiAllegati, TheOpenButtonFollowsThePathAndTheBrowseDialogFillsIt)
{
    vx_test::ApritoreFinto apritore(cartella);
    // Three blanks rather than an empty string: the button must look at the trimmed path.
    documento(QStringLiteral("art"), 7, 1, QStringLiteral("senza file"), QStringLiteral("   "));
    documento(QStringLiteral("art"), 7, 2, QStringLiteral("scheda"), cartella.path(QStringLiteral("scheda.txt")));
    TGESDCT* f = lancia(QStringLiteral("art"), 7);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->v_immagine_documento_allegato->isEnabled()) << "a blank path disables open";
    tasto(f->v_griglia, Qt::Key_Down);
    EXPECT_TRUE(f->v_immagine_documento_allegato->isEnabled());
    // Back to row 1, the one with the blank path, before Tab enters its fields.
    tasto(f->v_griglia, Qt::Key_Up);
    tasto(f->v_griglia, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->v_descrizione);

    // A cancelled browse keeps the path.
    driver->handle_form(QStringLiteral("OpenDialog"), [](QWidget*) { return int(vcl::mrCancel); });
    QTest::mouseClick(f->v_sfoglia, Qt::LeftButton);
    QApplication::processEvents();
    // Cancelling must not even put the row into edit, or there would be a change waiting to be
    // stored.
    EXPECT_EQ(f->tabella->State(), dsBrowse);
    EXPECT_TRUE(f->v_pathname->Text().trimmed().isEmpty());

    QString cartella_iniziale;
    // The handler runs while the dialog is open, so the starting folder is read there, before
    // selectFile can alter it.
    driver->handle_form(QStringLiteral("OpenDialog"), [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        cartella_iniziale = d->directory().absolutePath();
        d->selectFile(cartella.path(QStringLiteral("disegno.pdf")));
        return int(vcl::mrOk);
    });
    QTest::mouseClick(f->v_sfoglia, Qt::LeftButton);
    QApplication::processEvents();
    // absolutePath on both sides removes differences of spelling, such as the closing slash of the
    // base folder.
    EXPECT_EQ(cartella_iniziale, QDir(cartella.path()).absolutePath());
    EXPECT_EQ(QApplication::focusWidget(), f->v_pathname);
    EXPECT_EQ(f->v_pathname->Text(), cartella.path(QStringLiteral("disegno.pdf")));
    EXPECT_TRUE(f->v_immagine_documento_allegato->isEnabled());

    // Opening uses the path just put in the field; the row is stored only by the Ctrl+Enter that
    // follows.
    QTest::mouseClick(f->v_immagine_documento_allegato, Qt::LeftButton);
    EXPECT_EQ(apritore.aperto(), cartella.path(QStringLiteral("disegno.pdf")) + QStringLiteral("\nfine\n"));
    tasto(f->v_pathname, Qt::Key_Return, Qt::ControlModifier);
    // Still number 1 with its old description: the browse changed the existing row and added none.
    // On an empty list value(0) gives an empty string, so the check fails without a crash.
    EXPECT_EQ(documenti(QStringLiteral("art"), 7).value(0),
              QStringLiteral("1|senza file|") + cartella.path(QStringLiteral("disegno.pdf")));
}

} // namespace
