// The root form's key map: every screen's global keys, by key, modifiers,
// focused control and the state of the grid's dataset.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "ModuloDiProva.h"
#include "ProgrammiDiProva.h"
#include "QVBASE.h"
#include "QVIMPALF.h"
#include "QVNOTE.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TVirtualTable.h"
#include "TabellaArticoli.h"
#include "VariabileAmbiente.h"
#include "impostazioni_installazione.h"
#include "raizeedit_vx.h"

namespace {

// An own edit of a screen's own, derived from trzedit_vx.
class trzedit_codice : public trzedit_vx {
    Q_OBJECT
public:
    using trzedit_vx::trzedit_vx;
};

// A screen with one control of each kind that the key map tells apart: plain, derived and
// data-aware edits, memos with and without data, combo, check box and grid. The data-aware ones
// and the grid share one data source, so a change made through one of them puts the grid's dataset
// in edit state.
class TSCHERMATATASTI : public TBASE {
    Q_OBJECT
public:
    using TBASE::TBASE;
    // Created without a dataset. SetUp attaches the table once the screen exists, so the controls
    // can be bound to their field names here beforehand.
    TDataSource* articoli_ds = nullptr;
    trzedit_vx* v_codice = nullptr;
    // Differs from v_codice in its class alone, which is enough for some keys to treat it
    // differently.
    trzedit_codice* v_derivato = nullptr;
    trzdbedit_vx* v_db_codice = nullptr;
    trzdbmemo_vx* v_db_note = nullptr;
    trzmemo_vx* v_memo = nullptr;
    trzcombobox_vx* v_combo = nullptr;
    vcl::TRzCheckBox* v_spunta = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzButton* v_conferma = nullptr;

    // The base creation comes first, then the data source, since the data-aware controls below are
    // bound to it as they are made.
    void CreateComponents() override
    {
        using vcl::componente;
        TBASE::CreateComponents();
        setObjectName(QStringLiteral("SCHERMATATASTI"));
        articoli_ds = create_ds(nullptr);
        v_codice = componente<trzedit_vx>(this, QStringLiteral("v_codice"), {10, 10, 100, 21});
        v_derivato = componente<trzedit_codice>(this, QStringLiteral("v_derivato"), {10, 35, 100, 21});
        v_db_codice = componente<trzdbedit_vx>(this, QStringLiteral("v_db_codice"), {10, 60, 100, 21});
        v_db_codice->set_DataSource(articoli_ds);
        v_db_codice->set_DataField(QStringLiteral("codice"));
        v_db_note = componente<trzdbmemo_vx>(this, QStringLiteral("v_db_note"), {10, 85, 200, 60});
        v_db_note->set_DataSource(articoli_ds);
        v_db_note->set_DataField(QStringLiteral("note"));
        v_memo = componente<trzmemo_vx>(this, QStringLiteral("v_memo"), {10, 150, 200, 60});
        v_combo = componente<trzcombobox_vx>(this, QStringLiteral("v_combo"), {10, 215, 100, 21});
        v_spunta = componente<vcl::TRzCheckBox>(this, QStringLiteral("v_spunta"), {10, 240, 100, 21});
        v_griglia = componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {250, 10, 400, 200});
        v_griglia->set_DataSource(articoli_ds);
        v_conferma = componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {250, 240, 100, 26});
    }
    // Gives the screen a target for Ctrl+Enter. It is a separate step so that only the test on
    // that key has a button to move to.
    void con_bottone() { bottone_ctrl_shift = v_conferma; }
};

// Fixture with an active screen over a table of two articles. Keys can be sent in two ways:
// `premi` goes through the focused control like a real key press, `dopo_la_mappa` calls the root
// map alone and returns what is left of the key.
class DbRootKeys : public vx_test::DbModuloSessione {
protected:
    TARC* m = nullptr;
    // Outlives the screen whose fields show it.
    TVirtualTable articoli;
    // Declared after the table and so destroyed before it, even when TearDown does not get to
    // release it.
    vcl::form_ptr<TSCHERMATATASTI> f;
    std::unique_ptr<vx_test::DialogDriver> driver;

    // The table is filled and attached before the screen is shown, and the dialog driver is
    // created last, once the window is active.
    void SetUp() override
    {
        DbModuloSessione::SetUp();
        m = prova->modulo.get();
        m->sessione.utente_supervisore = true;
        // Two rows, both with the amount 1.5, which gives the total of 3 expected by the
        // Ctrl+Shift+T test.
        vx_test::riempi_articoli(articoli, {{"A.1", "uno"}, {"B.2", "due"}}, 1.5);
        f = vcl::create_scoped_form<TSCHERMATATASTI>(nullptr);
        f->articoli_ds->set_DataSet(&articoli);
        f->Show();
        QApplication::setActiveWindow(f.get());
        // Without an active window the focus would not move, and the tests that read the focus
        // widget would mean nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        driver = std::make_unique<vx_test::DialogDriver>();
    }
    // The screen is hidden and released before the base ends the session it works with.
    void TearDown() override
    {
        driver.reset();
        f->hide();
        f.reset();
        DbModuloSessione::TearDown();
    }
    // Presses the key in `campo` with the focus there.
    void premi(QWidget* campo, int key, Qt::KeyboardModifiers shift = Qt::NoModifier)
    {
        // The events are processed between the two steps so that the effects of the focus change
        // are over before the key arrives.
        campo->setFocus();
        QApplication::processEvents();
        QTest::keyClick(campo, Qt::Key(key), shift);
    }
    // The key as the root map leaves it, with the focus in `campo`.
    int dopo_la_mappa(QWidget* campo, int key, Qt::KeyboardModifiers shift)
    {
        campo->setFocus();
        QApplication::processEvents();
        // The map receives the key by reference and sets it to 0 when it consumes it. Calling it
        // directly leaves out whatever the control itself would do with the key.
        f->FormKeyDown(key, shift);
        return key;
    }
};

} // namespace

TEST_F(DbRootKeys, CtrlDeleteOnAGridIsConsumedAndNeverDeletes)
{
    // With this option a grid asks before deleting. No answer is queued, so the key must be
    // stopped before it gets as far as the question.
    f->v_griglia->set_options(f->v_griglia->options() | vcl::dgConfirmDelete);
    premi(f->v_griglia, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(articoli.RecordCount(), 2);
    // Zero means consumed: the grid never sees the key, which is why both rows are still there.
    EXPECT_EQ(dopo_la_mappa(f->v_griglia, Qt::Key_Delete, Qt::ControlModifier), 0);
    // Elsewhere the key stays.
    EXPECT_EQ(dopo_la_mappa(f->v_codice, Qt::Key_Delete, Qt::ControlModifier), int(Qt::Key_Delete));
}

// Return with Ctrl is swallowed in the data-aware memo even though the screen has a button to go
// to. The plain memo serves as the comparison, with the same button and the same key.
TEST_F(DbRootKeys, CtrlEnterInADataAwareMemoReachesNeitherTheMemoNorTheButtonStep)
{
    f->con_bottone();
    const QString prima = f->v_db_note->Text();
    premi(f->v_db_note, Qt::Key_Return, Qt::ControlModifier);
    // Unchanged text shows that the key did not insert a line break, and the next check that it
    // did not move the focus either.
    EXPECT_EQ(f->v_db_note->Text(), prima);
    EXPECT_EQ(QApplication::focusWidget(), f->v_db_note);

    // In any other control Ctrl+Enter moves to the screen's button.
    premi(f->v_memo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_conferma);
    // The key that moved the focus must not leave a line break behind in the memo.
    EXPECT_TRUE(f->v_memo->Text().isEmpty());
}

// The case change applies to an edit and a data-aware edit of exactly those classes. A subclass
// and a memo keep "Abc", and in each case the key is passed on.
TEST_F(DbRootKeys, CtrlUAndCtrlLChangeOnlyTheTwoEditClassesThemselves)
{
    struct caso {
        const char* descrizione;
        std::function<QWidget*()> campo;
        std::function<void()> prepara;
        std::function<QString()> risultato;
        int key;
        const char* atteso;
    };
    // The order matters for the data-aware edit: its first case turns A.1 into a.1 and the next
    // one starts from there to turn it back. Their `prepara` is empty because the text comes from
    // the current row, while the other cases set "Abc" afresh.
    const std::vector<caso> casi{
        {"edit in upper case", [&] { return f->v_codice; }, [&] { f->v_codice->set_Text(QStringLiteral("Abc")); },
         [&] { return f->v_codice->Text(); }, Qt::Key_U, "ABC"},
        {"edit in lower case", [&] { return f->v_codice; }, [&] { f->v_codice->set_Text(QStringLiteral("Abc")); },
         [&] { return f->v_codice->Text(); }, Qt::Key_L, "abc"},
        {"subclass of the edit", [&] { return f->v_derivato; }, [&] { f->v_derivato->set_Text(QStringLiteral("Abc")); },
         [&] { return f->v_derivato->Text(); }, Qt::Key_U, "Abc"},
        {"data-aware edit", [&] { return f->v_db_codice; }, [] {},
         [&] { return articoli.FieldByName(QStringLiteral("codice"))->AsString(); }, Qt::Key_L, "a.1"},
        {"data-aware edit, back", [&] { return f->v_db_codice; }, [] {},
         [&] { return articoli.FieldByName(QStringLiteral("codice"))->AsString(); }, Qt::Key_U, "A.1"},
        {"plain memo", [&] { return f->v_memo; }, [&] { f->v_memo->set_Text(QStringLiteral("Abc")); },
         [&] { return f->v_memo->Text(); }, Qt::Key_U, "Abc"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        c.prepara();
        EXPECT_EQ(dopo_la_mappa(c.campo(), c.key, Qt::ControlModifier), c.key); // the key stays
        EXPECT_EQ(c.risultato(), QString::fromUtf8(c.atteso));
    }
    // The changes went through the field, which opened the row for editing, and nothing has posted
    // it.
    EXPECT_EQ(articoli.State(), dsEdit);
}

// Plain F1 is consumed without any effect. With Shift the configured program is started, and here
// that program is a script that leaves a file as proof.
TEST_F(DbRootKeys, F1OpensNothingAndShiftF1StartsTheConfiguredCalculator)
{
    EXPECT_EQ(dopo_la_mappa(f->v_codice, Qt::Key_F1, Qt::NoModifier), 0);

    vx_test::TempFolder cartella;
    // The script writes a line to the file "partita" in the temporary folder, so its content shows
    // that the program really ran.
    vx_test::scrivi_script(cartella, QStringLiteral("calcolatrice"),
                           QStringLiteral("printf 'fine\\n' > ") + cartella.path(QStringLiteral("partita")));
    // The variable selects the script as calculator and has to be set before the key is pressed.
    vx_test::VariabileAmbiente calcolatrice_scelta("VX_CALCOLATRICE",
                                                   cartella.path(QStringLiteral("calcolatrice")).toUtf8());
    registra_programmi_sostitutivi();
    premi(f->v_codice, Qt::Key_F1, Qt::ShiftModifier);
    // The program runs on its own, so the file may appear a little after the key press: the check
    // waits for its text.
    EXPECT_EQ(vx_test::attendi_testo(cartella.path(QStringLiteral("partita"))), QStringLiteral("fine\n"));
}

TEST_F(DbRootKeys, CtrlAltF2TellsTheFocusedFieldAndWhetherAPrintModelCanFilterOnIt)
{
    // The derived edit counts as an edit here, unlike for the case keys. The combo gives an empty
    // type, and the memo gives a sentence saying that it cannot be used as a filter.
    const std::vector<std::pair<QWidget*, QString>> casi{
        {f->v_combo, QString()},
        {f->v_codice, QStringLiteral("comboedit")},
        {f->v_derivato, QStringLiteral("comboedit")},
        {f->v_spunta, QStringLiteral("checkbox")},
        {f->v_memo, QStringLiteral("campo non utilizzabile come filtro per i modelli di stampa")},
    };
    for (const auto& [campo, tipo] : casi) {
        driver->answer_message(vcl::mrOk);
        premi(campo, Qt::Key_F2, Qt::ControlModifier | Qt::AltModifier);
        // Checked with an assertion because last() may not be called on an empty list.
        ASSERT_FALSE(driver->messages().isEmpty());
        // For the combo the expected type is empty, so the message has to end right after the
        // colon and a space. Comparing the end rather than searching inside it makes that case
        // count.
        EXPECT_TRUE(driver->messages().last().endsWith(QStringLiteral("tipo campo attivo: ") + tipo))
            << driver->messages().last().toStdString();
        EXPECT_TRUE(
            driver->messages().last().startsWith(QStringLiteral("nome del campo attivo: ") + campo->objectName()));
    }
}

// Tries the key first without the settings row and then with a row that holds only the two codes.
// Both times the key is consumed and no picture reaches the clipboard.
TEST_F(DbRootKeys, AltHWithoutHelpDeskSettingsDoesNothing)
{
    // The clipboard is shared by the whole program, so a picture left by another test would spoil
    // the last check.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(dopo_la_mappa(f->v_codice, Qt::Key_H, Qt::AltModifier), 0);
    prova->modulo->arc->ExecSQL(QStringLiteral("insert into qvx (codice, codice_cliente) values ('G', 'CL1')"));
    EXPECT_EQ(dopo_la_mappa(f->v_codice, Qt::Key_H, Qt::AltModifier), 0);
    EXPECT_TRUE(QGuiApplication::clipboard()->pixmap().isNull());
}

// The refusal is a single box with this text. The program-code dialog must not open, and no
// handler is registered for it.
TEST_F(DbRootKeys, CtrlF12IsRefusedWhenDirectRunsAreForbidden)
{
    m->comportamento.esecuzione_diretta_programmi = QStringLiteral("no");
    driver->answer_message(vcl::mrOk, QStringLiteral("utente non autorizzato all'esecuzione diretta dei programmi"));
    premi(f->v_codice, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(driver->messages().size(), 1);
}

// Goes through the remaining global keys: Ctrl+Alt with the arrows changes the window size, Ctrl+J
// copies a picture of the screen, and Ctrl+Alt+Shift+F shows the farewell note. That last one is
// the only key here that is not consumed.
TEST_F(DbRootKeys, WindowSizePictureAndFarewellKeys)
{
    EXPECT_EQ(dopo_la_mappa(f->v_codice, Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier), 0);
    EXPECT_TRUE(f->isMaximized());
    EXPECT_EQ(dopo_la_mappa(f->v_codice, Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier), 0);
    EXPECT_FALSE(f->isMaximized());

    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(dopo_la_mappa(f->v_codice, Qt::Key_J, Qt::ControlModifier), 0);
    // Only the size is compared with a fresh picture of the screen, as the contents may differ
    // between the two moments.
    EXPECT_EQ(QGuiApplication::clipboard()->pixmap().size(), f->grab().size());

    // Registered before the key is pressed because the note opens during the call. The handler
    // checks the text, the font size and that the note can be edited, then closes it with OK.
    driver->handle_form(QStringLiteral("TNOTE"), [](QWidget* w) {
        auto* n = static_cast<TNOTE*>(w);
        EXPECT_EQ(n->note, QStringLiteral("FINE LAVORO\r\n\r\n\r\nSALUTI"));
        EXPECT_EQ(n->font, 18);
        EXPECT_FALSE(n->v_note->ReadOnly());
        return int(vcl::mrOk);
    });
    EXPECT_EQ(dopo_la_mappa(f->v_codice, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier),
              int(Qt::Key_F));
}

TEST_F(DbRootKeys, CtrlShiftNNamesTheFieldOfTheGridsColumn)
{
    // The third column shows the field "note", and the message has to give the field of the
    // selected column together with its title.
    f->v_griglia->set_SelectedIndex(2);
    driver->answer_message(vcl::mrOk);
    premi(f->v_griglia, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(driver->messages().size(), 1);
    const QString titolo = f->v_griglia->Columns()->Items(2)->Title()->Caption();
    // The title is read from the grid, so the test holds for whatever caption the column has. Two
    // carriage returns separate it from the field name.
    EXPECT_EQ(driver->messages().first(),
              QStringLiteral("nome del campo della colonna [") + titolo + QStringLiteral("]\r\rnote"));
    // Not while the grid's dataset is being edited.
    articoli.Edit();
    premi(f->v_griglia, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    // The count is still 1: the second press showed nothing while the row was being edited.
    EXPECT_EQ(driver->messages().size(), 1);
}

// The filter dialog answered with `valore`; it records the caption it had.
void rispondi_filtro(vx_test::DialogDriver& driver, const QString& valore, QString& didascalia)
{
    // The handler runs later, when the key opens the dialog. It therefore keeps its own copy of
    // the value, while the caption goes out through a reference that must still be valid at that
    // moment.
    driver.handle_form(QStringLiteral("TIMPALF"), [valore, &didascalia](QWidget* w) {
        auto* d = qobject_cast<TIMPALF*>(w);
        didascalia = d->v_form_caption;
        d->valore_passato = valore;
        // The value counts as an answer only if the dialog was not left with Esc.
        d->premuto_escape = false;
        return int(vcl::mrOk);
    });
}

TEST_F(DbRootKeys, TheFilterKeysReplaceOrAddToTheGridsFilterOnlyWhileBrowsing)
{
    struct caso {
        int key;
        Qt::KeyboardModifiers shift;
        const char* valore;
        const char* didascalia;
        const char* filtro;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The cases build on each other. Ctrl+G with "A" gives like '%a%'. Ctrl+H shows that filter in
    // its caption and joins the new condition with "and". Ctrl+F and Alt+G start again from an
    // empty caption, and Alt+G matches the beginning only, so "B." becomes 'b.%'. Typed text is
    // put in lower case to match lower(codice).
    const std::vector<caso> casi{
        {Qt::Key_G, ctrl, "A", "Impostazione filtro: []", "lower(codice) like '%a%'"},
        {Qt::Key_H, ctrl, "1", "Impostazione filtro: [lower(codice) like '%a%']",
         "(lower(codice) like '%a%') and (lower(codice) like '%1%')"},
        {Qt::Key_F, ctrl, "b", "Impostazione filtro: []", "lower(codice) like '%b%'"},
        {Qt::Key_G, Qt::AltModifier, "B.", "Impostazione filtro: []", "lower(codice) like 'b.%'"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.filtro);
        // Empty for each case, so a dialog that did not open would show up as a caption mismatch.
        QString didascalia;
        rispondi_filtro(*driver, QString::fromUtf8(c.valore), didascalia);
        premi(f->v_griglia, c.key, c.shift);
        EXPECT_EQ(didascalia, QString::fromUtf8(c.didascalia));
        EXPECT_EQ(articoli.Filter(), QString::fromUtf8(c.filtro));
        // The filter is kept twice, in the dataset and in the screen, and both must agree after
        // every key.
        EXPECT_EQ(f->filtro_impostato, QString::fromUtf8(c.filtro));
    }
    // While the dataset edits, none of them asks anything.
    articoli.Edit();
    // No handler is registered for this round, and the filter of the last case must still be in
    // place at the end.
    for (const caso& c : casi)
        premi(f->v_griglia, c.key, c.shift);
    EXPECT_EQ(f->filtro_impostato, QStringLiteral("lower(codice) like 'b.%'"));
}

// The search and the total both work on the selected column, so the test first selects the code
// column and later the amount column.
TEST_F(DbRootKeys, CtrlSSearchesTheColumnOnlyWithASearchTextAndCtrlShiftTTotals)
{
    f->v_griglia->set_SelectedIndex(0);
    // With no search text the key does nothing and the table stays on its first row.
    premi(f->v_griglia, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(articoli.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("A.1"));
    // The text "b2" finds "B.2", so neither letter case nor the dot counts in the search.
    m->comportamento.testo_ricerca_colonna = QStringLiteral("b2");
    premi(f->v_griglia, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(articoli.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("B.2"));

    f->v_griglia->set_SelectedIndex(1);
    // 1.5 plus 1.5, shown with a comma and six decimals.
    driver->answer_message(vcl::mrOk, QStringLiteral("= 3,000000"));
    premi(f->v_griglia, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    articoli.Edit();
    // No answer is queued for this second press, since no total is to be shown while the row is
    // being edited.
    premi(f->v_griglia, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
}

#include "QVBASE_tasti_test.moc"
