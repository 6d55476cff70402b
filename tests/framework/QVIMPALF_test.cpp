/*
 * Drives the dialog that asks for one value, of the kind named in tipo_campo: text, number, date
 * or a choice from a list. The caller fills in its properties, showing it turns them into a
 * visible field, and the answer comes back in valore_passato, with premuto_escape telling a
 * cancelled one. Tests of the layout just show the dialog; those of Esc and of the confirm button
 * run its real modal loop. The database tests add the lookup of a code and its description, and
 * the programs started from the dialog by a function key.
 */
#include "QVIMPALF.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "FormKit.h"
#include "ClassiDiProva.h"
#include "ModuloDiProva.h"
#include "ClassRegistry.h"
#include "tfinestra_lookup.h"
#include "Exception.h"
#include "TImage.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzStatusBar.h"
#include "TTouchKeyboard.h"
#include "Variants.h"
#include "raizeedit_vx.h"

namespace {

// Sets the properties without showing the dialog, so a test can still add to them. For a text
// field the width is in characters, and valore_passato carries the starting value in as well as
// the result out.
vcl::form_ptr<TIMPALF> nuovo_dialogo(const QString& tipo, const QVariant& valore, int larghezza = 30)
{
    auto d = vcl::create_scoped_form<TIMPALF>(nullptr);
    d->v_form_caption = QStringLiteral("titolo");
    d->v_descrizione_caption = QStringLiteral("etichetta");
    d->v_width_campo = larghezza;
    d->tipo_campo = tipo;
    d->valore_passato = valore;
    return d;
}

// Runs the dialog's real modal loop; `azione` acts on it once it shows.
void mostra(vx_test::DialogDriver& driver, TIMPALF* d, std::function<void(TIMPALF*)> azione)
{
    // The driver is told to leave this dialog to its own loop instead of answering for it.
    driver.let_run(QStringLiteral("TIMPALF"));
    // Queued before ShowModal, which blocks; the timer fires inside the modal loop. The action has
    // to close the dialog, or ShowModal does not return.
    QTimer::singleShot(0, [d, azione] { azione(d); });
    d->ShowModal();
}

class InputDialog : public ::testing::Test {
protected:
    // Declared before m, which is initialised from it: members are built in the order of
    // declaration. prova owns the module and m only points to it.
    std::unique_ptr<vx_test::ModuloDiProva> prova = std::make_unique<vx_test::ModuloDiProva>();
    TARC* m = prova->modulo.get();
    // The zoom enters the field widths, so it is fixed at 100 unless a test sets its own.
    void SetUp() override { m->aspetto.percentuale_zoom = 100; }
};

} // namespace

// The starting 12.5 must not come back after Esc. The result is a plain zero, so a caller that
// needs to tell it from a typed zero has to look at premuto_escape.
TEST_F(InputDialog, EscOnANumberLeavesZeroAndTheEscFlag)
{
    auto d = nuovo_dialogo(QStringLiteral("numero"), 12.5, 10);
    d->decimali = 2;
    vx_test::DialogDriver driver;
    mostra(driver, d.get(), [](TIMPALF* f) {
        EXPECT_DOUBLE_EQ(f->v_numero->Value(), 12.5);
        QTest::keyClick(f->v_numero, Qt::Key_Escape);
    });
    EXPECT_TRUE(d->premuto_escape);
    EXPECT_EQ(d->valore_passato, QVariant(0));
}

TEST_F(InputDialog, ConfirmHandsBackTheValueOfEachKind)
{
    struct Caso {
        QString tipo;
        QVariant iniziale;
        std::function<void(TIMPALF*)> digita;
        QVariant atteso;
    };
    const Caso casi[] = {
        {"alfa", QStringLiteral("abc"), [](TIMPALF* f) { QTest::keyClicks(f->v_alfa, QStringLiteral("de")); },
         QStringLiteral("abcde")},
        {"numero", 3.0, [](TIMPALF* f) { f->v_numero->set_Value(7.25); }, 7.25},
        {"data", QDate(2026, 12, 15), [](TIMPALF*) {}, QDate(2026, 12, 15)},
        {"combo", QStringLiteral("b;a;b;c"), [](TIMPALF*) {}, QStringLiteral("b")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo.toStdString());
        auto d = nuovo_dialogo(c.tipo, c.iniziale);
        d->decimali = 2;
        vx_test::DialogDriver driver;
        mostra(driver, d.get(), [&c](TIMPALF* f) {
            // The cursor is put at the end so that the typed "de" is added to "abc" and replaces
            // nothing.
            f->v_alfa->setCursorPosition(f->v_alfa->Text().size());
            c.digita(f);
            f->v_conferma->click();
        });
        EXPECT_FALSE(d->premuto_escape);
        EXPECT_EQ(d->valore_passato, c.atteso);
    }
}

// With two entries or more the first is selected, and a single one is listed with nothing
// selected. Repeated entries are kept, and " c" loses its leading space.
TEST_F(InputDialog, ComboItemsAndSelection)
{
    struct Caso {
        QString valore;
        QStringList voci;
        int selezionata;
    };
    const Caso casi[] = {{"a;b; c", {"a", "b", "c"}, 0}, {"a", {"a"}, -1}, {"b;a;b", {"b", "a", "b"}, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        auto d = nuovo_dialogo(QStringLiteral("combo"), c.valore);
        d->show();
        EXPECT_EQ(d->v_combo->Items(), c.voci);
        EXPECT_EQ(d->v_combo->ItemIndex(), c.selezionata);
        // Showing the dialog has already emptied valore_passato, so the list passed in cannot be
        // mistaken for an answer.
        EXPECT_EQ(d->valore_passato, QVariant(QString()));
        EXPECT_FALSE(d->v_alfa->isVisible());
    }
}

TEST_F(InputDialog, TheTextFieldIsTenPixelsACharacterAtTheUserZoom)
{
    struct Caso {
        int zoom;
        int larghezza_campo;
        int attesa;
    };
    // 654 - 40 = 614 is the widest a field may be at design size.
    const Caso casi[] = {{125, 30, 12 * 30 + 10}, {100, 30, 310}, {125, 60, 614}, {100, 61, 614}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.larghezza_campo);
        m->aspetto.percentuale_zoom = c.zoom;
        auto d = nuovo_dialogo(QStringLiteral("alfa"), QString(), c.larghezza_campo);
        d->show();
        EXPECT_EQ(d->v_alfa->width(), c.attesa);
        // The limit on the characters stays as requested even where the width has been cut.
        EXPECT_EQ(d->v_alfa->MaxLength(), c.larghezza_campo);
    }
}

TEST_F(InputDialog, NumberFormatsByDecimals)
{
    struct Caso {
        int decimali;
        bool formattare;
        double valore;
        QString testo;
    };
    // Decimals are padded to the number asked for, so 1234.5 shows ,500 with three. The flag only
    // governs the thousands separator, and zero shows as empty text.
    const Caso casi[] = {{3, true, 1234.5, "1.234,500"},
                         {3, false, 1234.5, "1234,500"},
                         {0, true, 1234567, "1.234.567"},
                         {2, false, 0, ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.decimali << " " << c.formattare);
        auto d = nuovo_dialogo(QStringLiteral("numero"), c.valore, 12);
        d->decimali = c.decimali;
        d->formattare = c.formattare;
        d->show();
        // What the field shows whenever it is not being edited.
        EXPECT_EQ(d->v_numero->FormatValue(d->v_numero->Value()), c.testo);
        EXPECT_EQ(d->v_numero->decimalplaces(), c.decimali);
    }
}

// With neither a label nor a width nothing is left to enter: every field is hidden and the focus
// goes to the confirm button.
TEST_F(InputDialog, AnEmptyLabelAndWidthMakeAPlainConfirmation)
{
    auto d = nuovo_dialogo(QStringLiteral("alfa"), QString(), 0);
    d->v_descrizione_caption.clear();
    d->show();
    for (QWidget* w : std::initializer_list<QWidget*>{d->v_descrizione, d->v_alfa, d->v_numero, d->v_data, d->v_combo})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(d->focusWidget(), static_cast<QWidget*>(d->v_conferma));
}

TEST_F(InputDialog, StatusLineAndPasswordField)
{
    auto d = nuovo_dialogo(QStringLiteral("alfa"), QStringLiteral("segreto"));
    d->help = QStringLiteral("aiuto");
    // Each option adds its own hint to the status line: the table brings F4 with its name, and
    // "si" in cfgart brings Shift+F2.
    d->visarc_table = QStringLiteral("art");
    d->cfgart = QStringLiteral("si");
    d->campo_password = true;
    d->show();
    EXPECT_EQ(d->barra_stato->SimpleText(),
              QStringLiteral("aiuto [F4=lookup archivio art] [Shift+F2=configuratore articoli]"));
    EXPECT_TRUE(d->v_lookup->isVisible());
    EXPECT_TRUE(d->v_in_chiaro->isVisible());
    EXPECT_EQ(d->v_alfa->echoMode(), QLineEdit::Password);
    // One click on the button turns the hidden text into readable text.
    d->v_in_chiaroClick(d->v_in_chiaro);
    EXPECT_EQ(d->v_alfa->echoMode(), QLineEdit::Normal);
}

// The weekday follows each change of the date, and an empty date clears it.
TEST_F(InputDialog, TheDateShowsItsWeekday)
{
    auto d = nuovo_dialogo(QStringLiteral("data"), QDate(2026, 12, 13));
    d->show();
    EXPECT_EQ(d->v_giorno->Text(), QStringLiteral("domenica"));
    d->v_data->set_Date(QDate(2026, 12, 16));
    EXPECT_EQ(d->v_giorno->Text(), QStringLiteral("mercoledì"));
    d->v_data->set_Date(QDate());
    EXPECT_EQ(d->v_giorno->Text(), QString());
}

TEST_F(InputDialog, ShowLeavesTheParameterSlotsAlone)
{
    // The slot is filled before the dialog exists, so both creating and showing it have to leave
    // the value untouched.
    m->passaggio.parametri_tra_programmi[3] = QStringLiteral("resta");
    auto d = nuovo_dialogo(QStringLiteral("alfa"), QString());
    d->show();
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[3], QVariant(QStringLiteral("resta")));
}

namespace {

// Adds a database with two user records for the dialogs that check a code. One code contains a
// quote and a backslash, to show that it is compared as a value.
class DbInputDialog : public vx_test::DbModuloSessione, public vx_test::ClassiDiProva {
protected:
    TARC* m = nullptr;
    void SetUp() override
    {
        DbModuloSessione::SetUp();
        // Taken only after the base SetUp has run, since prova belongs to the base fixture.
        m = prova->modulo.get();
        m->aspetto.percentuale_zoom = 100;
        m->arc->ExecSQL(QStringLiteral("insert into utn (codice, descrizione) values ('ANNA', 'Anna Neri')"));
        m->arc->ExecSQL(QStringLiteral("insert into utn (codice, descrizione) values (:c, 'Apice')"),
                        {QStringLiteral("o'b\\x")});
    }
    // A text dialog whose code is looked up in utn: visarc_codice is the column searched and
    // visarc_campo the one shown beside the field. The lookup window gets its name from
    // visarc_visname.
    vcl::form_ptr<TIMPALF> dialogo_codice(const QString& codice)
    {
        auto d = nuovo_dialogo(QStringLiteral("alfa"), codice);
        d->database_arc = true;
        d->visarc_table = QStringLiteral("utn");
        d->visarc_codice = QStringLiteral("codice");
        d->visarc_campo = QStringLiteral("descrizione");
        d->visarc_visname = QStringLiteral("utn");
        return d;
    }
};

// Stands in for the lookup window: chooses `scelta` as soon as it is shown.
class TVISSCEGLIE : public TBASE, public tfinestra_lookup {
public:
    using TBASE::TBASE;
    // Static, because the window is created through the class registry and the test never holds
    // the object: the choice goes in and the name seen comes out this way.
    static inline QString scelta;
    static inline QString visto_nomelookup;
    int scegli()
    {
        visto_nomelookup = nomelookup;
        // The choice is left in the shared module, where the dialog finds it after mrOk.
        ARC->passaggio.valore_lookup = scelta;
        return vcl::mrOk;
    }
};

} // namespace

TEST_F(DbInputDialog, AStartingCodeShowsItsDescriptionOrTheMissingCodeWarning)
{
    {
        auto d = dialogo_codice(QStringLiteral("ANNA"));
        d->show();
        EXPECT_EQ(d->v_giorno->Text(), QStringLiteral("Anna Neri"));
        EXPECT_TRUE(d->v_giorno->isVisible());
    }
    {
        // The code travels as a value: quotes and backslashes find their row.
        auto d = dialogo_codice(QStringLiteral("o'b\\x"));
        d->show();
        EXPECT_EQ(d->v_giorno->Text(), QStringLiteral("Apice"));
    }
    {
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrOk, QStringLiteral("codice inesistente"));
        auto d = dialogo_codice(QStringLiteral("NESSUNO' or '1'='1"));
        // The warning comes up while the dialog is being shown, so its reply is registered before.
        // The code would match every row if it were pasted into the condition; as a value it
        // matches none.
        d->show();
        EXPECT_EQ(d->v_giorno->Text(), QString());
        EXPECT_EQ(d->v_alfa->Text(), QStringLiteral("NESSUNO' or '1'='1")) << "the text stays";
    }
    {
        auto d = dialogo_codice(QString());
        d->show(); // an empty code is no error
        EXPECT_EQ(d->v_giorno->Text(), QString());
    }
}

// A table name cannot be bound as a parameter and has to go into the statement itself, so one that
// is not a plain identifier must raise an error before anything runs. The row is counted
// afterwards to show that the table is intact.
TEST_F(DbInputDialog, TableAndColumnNamesMustBePlainIdentifiers)
{
    auto d = dialogo_codice(QStringLiteral("ANNA"));
    d->visarc_table = QStringLiteral("utn; drop table utn");
    EXPECT_THROW(d->controlla_codice(QStringLiteral("ANNA")), vcl::Exception);
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from arc.utn where codice = 'ANNA'")),
              QStringLiteral("1"));
}

TEST_F(DbInputDialog, F4ChoosesTheCodeInTheLookupWindow)
{
    // The window is created under the class name TVISINH, while the dialog asks for "utn"; that
    // name reaches the window as nomelookup.
    vcl::RegisterClass(QStringLiteral("TVISINH"),
                       [](QWidget* o) -> QWidget* { return vcl::create_form<TVISSCEGLIE>(o); });
    togli_alla_fine(QStringLiteral("TVISINH"));
    TVISSCEGLIE::scelta = QStringLiteral("ANNA");
    auto d = dialogo_codice(QString());
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TBASE"), [](QWidget* w) { return dynamic_cast<TVISSCEGLIE*>(w)->scegli(); });
    d->show();
    d->v_alfa->setFocus();
    QTest::keyClick(d->v_alfa, Qt::Key_F4);
    // The chosen code goes into the field, and its description is read without any further key.
    EXPECT_EQ(d->v_alfa->Text(), QStringLiteral("ANNA"));
    EXPECT_EQ(d->v_giorno->Text(), QStringLiteral("Anna Neri"));
    EXPECT_EQ(TVISSCEGLIE::visto_nomelookup, QStringLiteral("utn"));
}

TEST_F(InputDialog, TheFavouritesItemPopsUpTheFavouritesWhoseItemsRunTheirPrograms)
{
    QString lanciato;
    auto* voce = new vcl::TMenuItem(m->pop_preferiti);
    voce->set_Caption(QStringLiteral("gesart  -  articoli"));
    // The item belongs to the module's menu, so the program is run by the item's own handler and
    // not by the dialog.
    voce->OnClick = [&](QObject*) { lanciato = voce->Caption(); };
    m->pop_preferiti->Items()->Add(voce);
    auto d = nuovo_dialogo(QStringLiteral("alfa"), QString());
    d->menu_preferiti = true;
    d->move(100, 80);
    d->programmi_preferiti->Click();
    ASSERT_TRUE(m->pop_preferiti->menu()->isVisible());
    // The menu opens 10 to the right of the dialog's position and 50 below it: (100, 80) gives
    // (110, 130).
    EXPECT_EQ(m->pop_preferiti->menu()->pos(), QPoint(110, 130));
    voce->Click();
    m->pop_preferiti->menu()->hide();
    EXPECT_EQ(lanciato, QStringLiteral("gesart  -  articoli"));
}

TEST_F(InputDialog, TouchModeShowsTheKeyboardOnALargerDialog)
{
    // Set before the dialog is created, because the larger layout is already in place without
    // showing it.
    m->aspetto.modalita_touch = true;
    auto d = nuovo_dialogo(QStringLiteral("alfa"), QString());
    // isVisibleTo asks whether the keyboard would show along with the dialog, which is still
    // hidden here.
    EXPECT_TRUE(d->v_tastiera->isVisibleTo(d.get()));
    EXPECT_EQ(d->v_tastiera->height(), 250);
    // The keyboard sits flush with the bottom edge: 250 high in a dialog of 600, it starts at 350.
    EXPECT_EQ(d->v_tastiera->y() + d->v_tastiera->height(), d->height());
    EXPECT_EQ(d->size(), QSize(1000, 600));
    EXPECT_EQ(d->font().pointSize(), 12);
}

namespace {

// A program run from the dialog: records its launch and, as the article
// configurator does, leaves its answer in the first parameter slot.
struct programma_lanciato {
    // The class names launched, in order. They are static because the registry creates the
    // programs and the test has no object to ask.
    static inline QStringList codici;
    static inline QVariant risposta;
};

// One form stands in for several programs: classe is the name it was registered under, and
// recording it tells which one was launched. The object name gives the driver a single name to
// answer to.
class TPROGRAMMADIALOGO : public TBASE {
public:
    TPROGRAMMADIALOGO(QWidget* o, const QString& classe) : TBASE(o)
    {
        setObjectName(QStringLiteral("PROGRAMMADIALOGO"));
        programma_lanciato::codici << classe;
    }
};

class DbInputDialogPrograms : public DbInputDialog {
protected:
    void SetUp() override
    {
        DbInputDialog::SetUp();
        // Static members outlive a test, so launches recorded by an earlier one are dropped here.
        programma_lanciato::codici.clear();
        for (const char* c : {"TCFGART02", "TGESCLI"}) {
            const QString nome = QString::fromLatin1(c);
            // The name is captured by value, because the factory runs long after this loop has
            // ended.
            vcl::RegisterClass(nome, [nome](QWidget* o) { return vcl::create_form<TPROGRAMMADIALOGO>(o, nome); });
            togli_alla_fine(nome);
        }
    }
    static void rispondi(vx_test::DialogDriver& driver)
    {
        // The answer goes into slot 0 when the program runs, not when the handler is registered,
        // so risposta may be set up to that moment.
        driver.handle_form(QStringLiteral("PROGRAMMADIALOGO"), [](QWidget*) {
            ARC->passaggio.parametri_tra_programmi[0] = programma_lanciato::risposta;
            return int(vcl::mrOk);
        });
    }
};

} // namespace

TEST_F(DbInputDialogPrograms, ShiftF2RunsTheArticleConfiguratorAndTakesItsCode)
{
    struct Caso {
        QVariant risposta;
        QString testo;
    };
    // A null answer means that no article was chosen, and the text "prima" has to stay.
    for (const Caso& c : {Caso{QStringLiteral("ART-9"), "ART-9"}, Caso{vcl::Null(), "prima"}}) {
        auto d = nuovo_dialogo(QStringLiteral("alfa"), QStringLiteral("prima"));
        d->cfgart = QStringLiteral("si");
        d->show();
        programma_lanciato::risposta = c.risposta;
        vx_test::DialogDriver driver;
        rispondi(driver);
        // A variable is needed because FormKeyDown takes the key by reference.
        int tasto = Qt::Key_F2;
        d->FormKeyDown(tasto, Qt::ShiftModifier);
        EXPECT_EQ(d->v_alfa->Text(), c.testo);
    }
    EXPECT_EQ(programma_lanciato::codici, (QStringList{QStringLiteral("TCFGART02"), QStringLiteral("TCFGART02")}));
    // Without "si" the key does nothing.
    auto d = nuovo_dialogo(QStringLiteral("alfa"), QString());
    d->show();
    int tasto = Qt::Key_F2;
    d->FormKeyDown(tasto, Qt::ShiftModifier);
    EXPECT_EQ(programma_lanciato::codici.size(), 2);
}

TEST_F(DbInputDialogPrograms, TheCallersFunctionKeyRunsItsProgramFromTheValueField)
{
    auto d = nuovo_dialogo(QStringLiteral("numero"), 1.0, 10);
    d->key_funzione = Qt::Key_F9;
    d->shift_funzione = Qt::ControlModifier;
    // The program is given without the "T" that its registered class name, TGESCLI, carries.
    d->programma_chiamato_funzione = QStringLiteral("GESCLI");
    d->show();
    vx_test::DialogDriver driver;
    rispondi(driver);
    // The key is meant for the value field, so the focus is placed there first.
    d->v_numero->setFocus();
    int tasto = Qt::Key_F9;
    d->FormKeyDown(tasto, Qt::ControlModifier);
    EXPECT_EQ(programma_lanciato::codici, QStringList{QStringLiteral("TGESCLI")});
    // Set again, since the first call may have changed the variable.
    tasto = Qt::Key_F9;
    d->FormKeyDown(tasto, Qt::NoModifier); // another shift: nothing
    EXPECT_EQ(programma_lanciato::codici.size(), 1);
}
