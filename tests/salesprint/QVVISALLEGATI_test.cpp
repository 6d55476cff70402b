// The attachment choice driven as the user drives it: the list comes in
// ticked, what is left ticked at Conferma goes back in its order, "Ignora
// tutti" drops everything and closing the window keeps the list as given.
#include "QVVISALLEGATI.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "FormKit.h"
#include "ModuloDiProva.h"
#include "TCheckListBox.h"
#include "TRzButton.h"
#include "raizeedit_vx.h"

namespace {

// Two forms of entry are covered: a description and a path separated by a bar, and a path alone.
// The cases below refer to the entries by their index from 0.
const QStringList tre_allegati{QStringLiteral("scheda tecnica   |   C:\\allegati\\scheda.pdf"),
                               QStringLiteral("C:\\allegati\\condizioni.pdf"),
                               QStringLiteral("certificato   |   C:\\allegati\\certificato.pdf")};

// The dialog shown modally over `lista`, `azione` run by the user while it
// is open; the dialog must be closed when the action is over.
void mostra(QStringList& lista, const std::function<void(TVISALLEGATI*)>& azione)
{
    // The dialog gets the address of the caller's list and changes it in place, so the result is
    // read from `lista` after ShowModal returns.
    auto f = vcl::create_scoped_form<TVISALLEGATI>(nullptr);
    f->lista = &lista;
    f->cli_codice = QStringLiteral("C1");
    f->cli_descrizione = QStringLiteral("ROSSI SRL");
    f->data_documento = QDate(2024, 3, 3);
    f->numero_documento = 15;
    f->serie_documento = QStringLiteral("A");
    vx_test::DialogDriver driver;
    driver.let_run(QStringLiteral("TVISALLEGATI"));
    TVISALLEGATI* d = f.get();
    // Queued before ShowModal, which blocks until the dialog closes; the timer then fires inside
    // the dialog's own event loop.
    QTimer::singleShot(0, d, [d, azione] {
        azione(d);
        // An action that leaves the dialog open is reported and the dialog closed here, otherwise
        // ShowModal would not return and the test would hang.
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            d->Close();
        }
    });
    f->ShowModal();
}

// The user moves to line `riga` and presses the space bar on it.
void cambia_spunta(TVISALLEGATI* d, int riga)
{
    // The key press goes to the current line, so focus and index are set first. The space bar
    // toggles: entries start ticked, and a second call on the same line would tick it again.
    d->v_lista->setFocus();
    d->v_lista->set_ItemIndex(riga);
    QTest::keyClick(d->v_lista, Qt::Key_Space);
}

// da_togliere holds the indexes of the lines to untick, attesa the list expected after Conferma.
struct caso_scelta {
    const char* nome;
    std::vector<int> da_togliere;
    QStringList attesa;
};

class AttachmentChoice : public ::testing::Test {
protected:
    vx_test::ModuloDiProva prova;
};

TEST_F(AttachmentChoice, ConfirmKeepsTheTickedEntriesInTheirOrder)
{
    const caso_scelta casi[] = {
        {"unchanged", {}, tre_allegati},
        {"middle unticked", {1}, {tre_allegati[0], tre_allegati[2]}},
        {"first and last unticked", {0, 2}, {tre_allegati[1]}},
        {"all unticked", {0, 1, 2}, {}},
    };
    for (const caso_scelta& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh copy for each case, since the dialog rewrites the list it is given.
        QStringList lista = tre_allegati;
        mostra(lista, [&c](TVISALLEGATI* d) {
            for (int riga : c.da_togliere)
                cambia_spunta(d, riga);
            // Checked in a second loop, once all the lines are toggled, so that a key press that
            // also changed an earlier line would be seen.
            for (int riga : c.da_togliere)
                EXPECT_FALSE(d->v_lista->Checked(riga)) << riga;
            QTest::mouseClick(d->v_conferma, Qt::LeftButton);
        });
        EXPECT_EQ(lista, c.attesa);
    }
}

TEST_F(AttachmentChoice, ShowsTheDocumentAndEveryEntryTicked)
{
    QStringList lista = tre_allegati;
    mostra(lista, [](TVISALLEGATI* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("VISALLEGATI  Selezione allegati a documenti"));
        EXPECT_EQ(d->v_cli_codice->Text(), QStringLiteral("C1"));
        EXPECT_EQ(d->v_cli_descrizione->Text(), QStringLiteral("ROSSI SRL"));
        EXPECT_EQ(d->v_data_documento->Date(), QDate(2024, 3, 3));
        EXPECT_EQ(d->v_numero_documento->text(), QStringLiteral("15"));
        EXPECT_EQ(d->v_serie_documento->Text(), QStringLiteral("A"));
        EXPECT_TRUE(d->v_cli_codice->ReadOnly());
        EXPECT_TRUE(d->v_numero_documento->ReadOnly());
        // A failed ASSERT leaves only this lambda, so the Close at its end is skipped; mostra then
        // closes the dialog.
        ASSERT_EQ(d->v_lista->Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d->v_lista->Items()->Strings(i), tre_allegati[i]);
            EXPECT_TRUE(d->v_lista->Checked(i)) << i;
        }
        EXPECT_TRUE(d->v_lista->font().bold());
        EXPECT_EQ(d->v_esci->Caption(), QStringLiteral("Ignora tutti"));
        d->Close();
    });
}

TEST_F(AttachmentChoice, IgnoreAllEmptiesTheListAndClosingKeepsItAsGiven)
{
    QStringList ignorata = tre_allegati;
    // v_esci is the "Ignora tutti" button: it empties the list and closes the dialog by itself.
    mostra(ignorata, [](TVISALLEGATI* d) { QTest::mouseClick(d->v_esci, Qt::LeftButton); });
    EXPECT_TRUE(ignorata.isEmpty());

    // Unticked and then the window closed: nothing was confirmed.
    QStringList chiusa = tre_allegati;
    // The unticked line makes the difference visible: if closing applied the ticks, entry 0 would
    // be missing from the list.
    mostra(chiusa, [](TVISALLEGATI* d) {
        cambia_spunta(d, 0);
        d->Close();
    });
    EXPECT_EQ(chiusa, tre_allegati);
}

TEST_F(AttachmentChoice, CtrlEnterMovesToConfirm)
{
    QStringList lista = tre_allegati;
    mostra(lista, [](TVISALLEGATI* d) {
        // Qt reports a focus widget only for the active window, so the window is activated and the
        // pending events handled before the key is sent.
        d->activateWindow();
        d->v_lista->setFocus();
        QApplication::processEvents();
        QTest::keyClick(d->v_lista, Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d->v_conferma);
        // Ctrl+Enter only moves the focus and does not press Conferma: the dialog is still open
        // here, and closing it leaves the list as given.
        d->Close();
    });
    EXPECT_EQ(lista, tre_allegati);
}

} // namespace
