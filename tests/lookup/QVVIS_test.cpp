// The lookup window on the test server: its definition, filters, keys,
// choice, saving and custom definitions.
#include "QVVIS.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ProgrammiDiProva.h"
#include "TBookmarkList.h"
#include "TDBGridColumns.h"
#include "TDBTableView.h"
#include "TMenuItem.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzToolButton.h"
#include "TempFolder.h"
#include "XlsxReader.h"
#include "finestra_lookup_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

using vx_test::DbFinestraLookup;

namespace {

// The five article codes in code order, which is what a lookup on ART shows when nothing narrows
// it. The tests also rely on zz being the obsolete one.
const QStringList tutti{"000000123", "ab1", "cab", "xaby", "zz"};

// Types the filter as the user would. The keys go in one by one, so the window's own key checks
// see them; set_Text is used just to empty the box first. No function key is sent here, so a
// caller that wants the filter to run sends it next.
void digita_filtro(TVIS* f, const QString& testo)
{
    f->v_filtro->setFocus();
    f->v_filtro->set_Text(QString());
    QTest::keyClicks(f->v_filtro, testo);
}

} // namespace

// ---- the definition and the first run -----------------------------------------------

TEST_F(DbFinestraLookup, TheUsersOwnDefinitionBeatsTheDefaultOne)
{
    auto f = apri(QStringLiteral("art"), QString());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("VIS ART VELM  Visualizzazione articoli"));
    f.reset();
    definizione(
        QStringLiteral("MARIO"), QStringLiteral("ART"),
        QStringLiteral("select art.descrizione descrizione, art.codice codice from art where art.descrizione = :x"),
        QStringLiteral("art.codice"), {{QStringLiteral("descrizione"), QStringLiteral("i miei")}});
    f = apri(QStringLiteral("art"), QString());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("VIS ART MARIO  Visualizzazione i miei"));
    // The sort column comes out as descrizione, the first column of the user's select, although
    // the return field is art.codice.
    EXPECT_EQ(f->colonna_ordinamento, QStringLiteral("descrizione"));
}

TEST_F(DbFinestraLookup, WithoutADefinitionTheCallerKeepsItsValue)
{
    // A standard text without where, and an empty return list, count as missing.
    definizione(QStringLiteral("VELM"), QStringLiteral("SENZAWHERE"),
                QStringLiteral("select art.codice codice from art"), QStringLiteral("art.codice"));
    definizione(QStringLiteral("VELM"), QStringLiteral("SENZARITORNO"),
                QStringLiteral("select art.codice codice from art where art.codice = :x"), QString());
    // NESSUNA has no row, while the other two have a row that is turned down; the three end in the
    // same message with the name of the lookup in it.
    for (const char* nome : {"NESSUNA", "SENZAWHERE", "SENZARITORNO"}) {
        SCOPED_TRACE(nome);
        // The handler and the message answer are queued before the opener is called, because both
        // come up while that call is still running. The handler shows the window itself in order
        // to send it a real Esc.
        driver->handle_form(QStringLiteral("TVISINH"), [](QWidget* w) {
            auto* f = static_cast<TVIS*>(w);
            f->show();
            EXPECT_FALSE(f->query->Active());
            QTest::keyClick(f, Qt::Key_Escape);
            EXPECT_TRUE(f->tasto_esc);
            return int(vcl::mrCancel);
        });
        driver->answer_message(vcl::mrOk, QStringLiteral("non esiste la query di lookup: ") + QLatin1String(nome));
        QVariant valore = QStringLiteral("cab");
        m->apri_lookup(m->arcdit, QString(), QLatin1String(nome), valore, {}, {}, {}, QStringLiteral("no"), QString(),
                       QString());
        EXPECT_EQ(valore, QVariant(QStringLiteral("cab")));
    }
}

TEST_F(DbFinestraLookup, TheStartingModeAndValue)
{
    m->archivio.filtro_apertura_lookup = QStringLiteral("si");
    auto f = apri(QStringLiteral("ART"), QString());
    EXPECT_TRUE(f->v_iniziale->Down());
    EXPECT_TRUE(colonna(f.get(), QStringLiteral("codice")).isEmpty()) << "iniziale without a value waits for the user";
    f.reset();

    m->archivio.filtro_apertura_lookup = QStringLiteral("no");
    struct Caso {
        const char* valore;
        const char* corrente;
    } casi[] = {{"cab", "cab"}, {"c", "cab"}, {"d", "xaby"}, {"", "000000123"}};
    // In this mode the value does not filter; it places the cursor on the first code that is not
    // less than it. So "c" lands on cab, "d" passes cab and lands on xaby, and an empty value
    // lands on the first row.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        f = apri(QStringLiteral("ART"), QLatin1String(c.valore));
        EXPECT_TRUE(f->v_no_filtro->Down());
        EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), tutti);
        EXPECT_EQ(corrente(f.get(), QStringLiteral("codice")), QLatin1String(c.corrente));
    }
}

TEST_F(DbFinestraLookup, NumericArticleCodesArePaddedWithTheSetting)
{
    for (const char* impostazione : {"si", "no"}) {
        SCOPED_TRACE(impostazione);
        m->codici.codice_articolo_numerico = QLatin1String(impostazione);
        auto f = apri(QStringLiteral("ART"), QStringLiteral("123"));
        // With the setting on, the three digits of 123 are filled with six leading zeros to nine
        // characters, which is the form of the stored code. The padded text has to reach both the
        // filter box and valore_lookup, so that the two agree.
        const QString atteso = impostazione == QLatin1String("si") ? QStringLiteral("000000123")
                                                                   : QStringLiteral("123");
        EXPECT_EQ(f->v_filtro->Text(), atteso);
        EXPECT_EQ(m->passaggio.valore_lookup, QVariant(atteso));
    }
}

TEST_F(DbFinestraLookup, TheFilterModesOnTheSortColumn)
{
    // The typed filter works on the first selected column, here descrizione, while the order and
    // the return field stay on codice. That is how ARTDES can match text in the descriptions and
    // still be checked by codes.
    definizione(QStringLiteral("VELM"), QStringLiteral("ARTDES"),
                QStringLiteral("select art.descrizione descrizione, art.codice codice from art "
                               "where lower(art.descrizione) like :x order by art.codice"),
                QStringLiteral("art.codice"));
    struct Caso {
        const char* lookup;
        const char* testo;
        Qt::Key tasto;
        QStringList attesi;
    };
    // F2 keeps the texts that start with what was typed, F3 those that end with it, F4 those that
    // contain it without regard to case, and F6 lists the rows unfiltered although a text was
    // typed. For example "ab" is at the start of ab1, at the end of cab and inside xaby. A % typed
    // in the middle matches any run of characters.
    const Caso casi[] = {
        {"ART", "ab", Qt::Key_F2, {"ab1"}},
        {"ART", "ab", Qt::Key_F3, {"cab"}},
        {"ART", "AB", Qt::Key_F4, {"ab1", "cab", "xaby"}},
        {"ART", "ab", Qt::Key_F6, tutti},
        {"ARTDES", "abc%def", Qt::Key_F4, {"ab1", "xaby"}},
        // A typed quote and backslash are a value: nothing matches, nothing runs.
        {"ART", "x\\'; drop table art; --", Qt::Key_F2, {}},
        {"ART", "x\\'; drop table art; --", Qt::Key_F4, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.lookup) + " " + c.testo);
        auto f = apri(QLatin1String(c.lookup), QString());
        digita_filtro(f.get(), QString::fromUtf8(c.testo));
        QTest::keyClick(f->v_filtro, c.tasto);
        EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), c.attesi);
    }
    auto q = db::query(m->arcdit, QStringLiteral("select count(*) from art"));
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 5) << "art is intact";
}

TEST_F(DbFinestraLookup, ABackslashInTheTypedOrTheExtraFilterIsAPlainCharacter)
{
    // The order of a backslash among letters is the collation's: compared as sets.
    const auto codici = [](const TVIS* f) {
        QStringList c = colonna(f, QStringLiteral("codice"));
        c.sort();
        return c;
    };
    // The first two rows differ by the backslash, in the code and in the description. In a LIKE
    // pattern a backslash escapes the next character, so an unescaped x\y would find "barra xy"
    // and miss "barra x\y". The values are bound, so they are stored exactly as written here.
    for (const auto& [codice, descrizione] : {std::pair{"abc\\", "barra x\\y"}, std::pair{"abcy", "barra xy"},
                                              std::pair{"\\'; select sleep(3); --", "apice"}})
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione, obsoleto) values (:c, :d, 'no')"),
                     {QString::fromUtf8(codice), QString::fromUtf8(descrizione)});
    struct Caso {
        const char* testo;
        Qt::Key tasto;
        QStringList attesi;
    };
    // The first case types abc and one backslash, since C++ needs two to write one. Taken as an
    // escape, it would turn the closing % of the pattern into a plain percent sign and the row
    // would be missed. Two backslashes and a quote match nothing, because the stored code has a
    // single backslash.
    const Caso casi[] = {
        {"abc\\", Qt::Key_F2, {"abc\\"}},
        {"c\\", Qt::Key_F4, {"abc\\"}},
        {"\\\\'", Qt::Key_F2, {}},
        {"\\'", Qt::Key_F2, {"\\'; select sleep(3); --"}},
        {"ab%", Qt::Key_F2, {"ab1", "abc\\", "abcy"}}, // % stays a wildcard
        {"ab_", Qt::Key_F2, {"ab1", "abc\\", "abcy"}}, // and so does _
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        auto f = apri(QStringLiteral("ART"), QString());
        digita_filtro(f.get(), QString::fromUtf8(c.testo));
        QTest::keyClick(f->v_filtro, c.tasto);
        EXPECT_EQ(codici(f.get()), c.attesi);
    }
    auto f = apri(QStringLiteral("ART"), QString());
    digita_filtro(f.get(), QStringLiteral("abc"));
    QTest::keyClick(f->v_filtro, Qt::Key_F2);
    // Both codes start with abc, so the row that goes missing below is removed by the extra filter
    // and not by the typed one.
    ASSERT_EQ(codici(f.get()), (QStringList{"abc\\", "abcy"}));
    f->v_campo_filtro_extra->set_ItemIndex(f->v_campo_filtro_extra->Items().indexOf(QStringLiteral("descrizione")));
    f->v_valore_filtro_extra->set_Text(QStringLiteral("x\\y"));
    // Setting the boxes from code moves no focus, so the search is run by hand. The route through
    // the focus has its own test next.
    f->esegui_ricerca();
    EXPECT_EQ(codici(f.get()), QStringList{"abc\\"});
}

TEST_F(DbFinestraLookup, TheExtraFilterTypedInItsBoxRunsOnLeavingIt)
{
    // After this, ab1 and xaby read "rosso" while cab keeps its old description. The typed filter
    // finds the three of them, so a missing cab is the work of the extra filter.
    esegui_ditta(QStringLiteral("update art set descrizione = 'rosso' where codice in ('ab1', 'xaby')"));
    auto f = apri(QStringLiteral("ART"), QString());
    ASSERT_FALSE(f->v_campo_filtro_extra->isEnabled()) << "no typed filter yet";
    digita_filtro(f.get(), QStringLiteral("ab"));
    QTest::keyClick(f->v_filtro, Qt::Key_F4);
    ASSERT_EQ(colonna(f.get(), QStringLiteral("codice")), (QStringList{"ab1", "cab", "xaby"}));
    f->v_campo_filtro_extra->setFocus();
    ASSERT_TRUE(f->v_campo_filtro_extra->isEnabled()) << "leaving the typed filter opens the extra one";
    // Chosen from the keyboard, as a user does: that is what unlocks the value.
    while (f->v_campo_filtro_extra->Text() != QStringLiteral("descrizione") &&
           f->v_campo_filtro_extra->ItemIndex() + 1 < f->v_campo_filtro_extra->Items().size())
        QTest::keyClick(f->v_campo_filtro_extra, Qt::Key_Down);
    // The loop also ends on the last item, so a field missing from the box fails here and does not
    // hang the test.
    ASSERT_EQ(f->v_campo_filtro_extra->Text(), QStringLiteral("descrizione"));
    f->v_valore_filtro_extra->setFocus();
    QTest::keyClicks(f->v_valore_filtro_extra, QStringLiteral("ROS"));
    ASSERT_EQ(f->v_valore_filtro_extra->Text(), QStringLiteral("ROS"));
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), (QStringList{"ab1", "cab", "xaby"})) << "not while typing";
    // Moving the focus to the grid is what runs the search; the capitals typed as ROS must find
    // "rosso".
    f->v_griglia->setFocus();
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), (QStringList{"ab1", "xaby"}))
        << "leaving the box runs both filters, the extra one without regard to case";
    f->v_filtro->setFocus();
    EXPECT_EQ(f->v_valore_filtro_extra->Text(), QString()) << "back in the typed filter the extra one empties";
}

TEST_F(DbFinestraLookup, NessunoSwitchesTheExtraValueOffAndAFieldOn)
{
    auto f = apri(QStringLiteral("ART"), QString());
    digita_filtro(f.get(), QStringLiteral("ab"));
    QTest::keyClick(f->v_filtro, Qt::Key_F4);
    f->v_campo_filtro_extra->setFocus();
    ASSERT_EQ(f->v_campo_filtro_extra->Text(), QStringLiteral("nessuno"));
    EXPECT_FALSE(f->v_valore_filtro_extra->isEnabled());
    // Qt gives no focus to a disabled widget, so asking for it here must leave the focus
    // elsewhere.
    f->v_valore_filtro_extra->setFocus();
    EXPECT_NE(QApplication::focusWidget(), f->v_valore_filtro_extra) << "the value took the focus with no field";

    QTest::keyClick(f->v_campo_filtro_extra, Qt::Key_Down);
    ASSERT_NE(f->v_campo_filtro_extra->Text(), QStringLiteral("nessuno"));
    EXPECT_TRUE(f->v_valore_filtro_extra->isEnabled());
    f->v_valore_filtro_extra->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), f->v_valore_filtro_extra);
    // This text is there to be emptied: going back to "nessuno" has to clear the value as well as
    // lock it, so that no value is left behind without a field.
    QTest::keyClicks(f->v_valore_filtro_extra, QStringLiteral("1"));

    f->v_campo_filtro_extra->setFocus();
    QTest::keyClick(f->v_campo_filtro_extra, Qt::Key_Home);
    ASSERT_EQ(f->v_campo_filtro_extra->Text(), QStringLiteral("nessuno"));
    EXPECT_FALSE(f->v_valore_filtro_extra->isEnabled());
    EXPECT_EQ(f->v_valore_filtro_extra->Text(), QString());
}

TEST_F(DbFinestraLookup, ANullDateFilterAppliesAtTheNextRun)
{
    definizione(QStringLiteral("VELM"), QStringLiteral("DOC"),
                QStringLiteral("select doc.data_documento data, doc.numero numero from doc "
                               "where doc.data_documento = :x order by doc.numero"),
                QStringLiteral("doc.numero"));
    auto f = apri(QStringLiteral("DOC"), QString());
    ASSERT_EQ(f->tipo_campo_codice, QStringLiteral("data"));
    const QStringList prima = colonna(f.get(), QStringLiteral("numero"));
    // With the null box ticked, F2 replaces the comparison with "is null" and leaves the rows as
    // they are. The next search uses it and finds document 2, the one without a date.
    f->v_nullo->set_Checked(true);
    QTest::keyClick(f->v_filtro, Qt::Key_F2);
    EXPECT_EQ(f->where_parametro_sql, QStringLiteral("is null"));
    EXPECT_EQ(colonna(f.get(), QStringLiteral("numero")), prima) << "no rerun yet";
    f->esegui_ricerca();
    EXPECT_EQ(colonna(f.get(), QStringLiteral("numero")), QStringList{"2"});
}

TEST_F(DbFinestraLookup, TheArchiveFilterOfTheRecordScreensAppliesOnTheClient)
{
    // The filter is taken over when the window opens, so it is set before. It works through the
    // dataset's own filter, which is why Filtered is checked at the end.
    m->archivio.filtro_gesarc = QStringLiteral("codice = 'cab'");
    auto f = apri(QStringLiteral("ART"), QString());
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), QStringList{"cab"});
    EXPECT_EQ(f->filtro_impostato, QStringLiteral("codice = 'cab'"));
    f.reset();
    // A column the dataset does not have makes the filter fail. The window then opens with the
    // filter off and the five rows in view, so a bad setting does not shut the user out.
    m->archivio.filtro_gesarc = QStringLiteral("non_esiste = 'x'");
    f = apri(QStringLiteral("ART"), QString());
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), tutti) << "a failing filter: the rows without it";
    EXPECT_FALSE(f->query->Filtered());
}

TEST_F(DbFinestraLookup, TheCallersFiltersAreBoundValuesADateAsADate)
{
    // The caller's values are matched to these pairs by position: the first goes with the date and
    // "=", the second with the number and "<>". `campi` adds a fixed condition that holds for the
    // four documents, so it takes none away.
    QVariantMap filtri = filtri_definizione({{QStringLiteral("doc.data_documento"), QStringLiteral(" = ")},
                                             {QStringLiteral("doc.numero"), QStringLiteral("<>")}});
    filtri.insert(QStringLiteral("campi"), QStringLiteral("doc.importo > 0"));
    definizione(QStringLiteral("VELM"), QStringLiteral("DOCNUM"),
                QStringLiteral("select doc.numero numero, doc.data_documento data from doc where doc.numero = :x "
                               "order by doc.numero"),
                QStringLiteral("doc.numero"), filtri);
    struct Caso {
        const char* nome;
        QVariantList filtri;
        QStringList attesi;
    };
    // The date alone leaves 1 and 4, and "<> 4" then takes 4 away. The text with a quote is
    // compared as a whole: no document has that number, so the four stay, 1 included. A missing or
    // empty value drops its condition.
    const Caso casi[] = {
        {"a date", {QDate(2024, 12, 31)}, {"1", "4"}},
        {"a date and a text", {QDate(2024, 12, 31), QStringLiteral("4")}, {"1"}},
        {"a text with a quote", {QVariant(), QStringLiteral("1' or '1'='1")}, {"1", "2", "3", "4"}},
        {"no values", {QVariant(), QString()}, {"1", "2", "3", "4"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri(QStringLiteral("DOCNUM"), QString(), c.filtri);
        EXPECT_EQ(colonna(f.get(), QStringLiteral("numero")), c.attesi);
        EXPECT_FALSE(f->query->SQL().Text().contains(QStringLiteral("2024"))) << f->query->SQL().Text().toStdString();
    }
}

// ---- keys ---------------------------------------------------------------------------------

TEST_F(DbFinestraLookup, DateAndNumberKeys)
{
    definizione(QStringLiteral("VELM"), QStringLiteral("DOC"),
                QStringLiteral("select doc.data_documento data, doc.numero numero from doc "
                               "where doc.data_documento = :x order by doc.numero"),
                QStringLiteral("doc.numero"));
    definizione(QStringLiteral("VELM"), QStringLiteral("IMPORTI"),
                QStringLiteral("select doc.importo importo, doc.numero numero from doc where doc.importo = :x"),
                QStringLiteral("doc.numero"));
    auto f = apri(QStringLiteral("DOC"), QString());
    const QDate oggi = QDate::currentDate();
    struct Data {
        char tasto;
        QDate attesa;
    } date[] = {{'o', oggi}, {'I', oggi.addDays(-1)}, {'d', oggi.addDays(1)}};
    // The keys go to the grid and each one moves the focus to the filter, which is why the focus
    // is set back at the start of each pass. The o gives today, the i (sent as a capital) the day
    // before, the d the day after.
    for (const Data& d : date) {
        f->v_griglia->setFocus();
        QTest::keyClick(f->v_griglia, d.tasto);
        EXPECT_EQ(f->v_filtro->Text(), d.attesa.toString(QStringLiteral("ddMMyyyy"))) << d.tasto;
        EXPECT_TRUE(f->v_filtro->hasFocus());
    }
    digita_filtro(f.get(), QStringLiteral("3x1/1a2b2b4"));
    EXPECT_EQ(f->v_filtro->Text(), QStringLiteral("311224")) << "a date takes digits only";
    f.reset();

    f = apri(QStringLiteral("IMPORTI"), QString());
    ASSERT_EQ(f->tipo_campo_codice, QStringLiteral("numero"));
    // The letter and the dot are dropped, the comma stays as the decimal sign, and a minus is kept
    // at the start but not at the end.
    digita_filtro(f.get(), QStringLiteral("-1a2.3,4-"));
    EXPECT_EQ(f->v_filtro->Text(), QStringLiteral("-12,34"));
    digita_filtro(f.get(), QStringLiteral("40"));
    QTest::keyClick(f->v_filtro, Qt::Key_F2);
    EXPECT_EQ(colonna(f.get(), QStringLiteral("numero")), QStringList{"4"});
}

TEST_F(DbFinestraLookup, EscEmptiesTheFilterThenCloses)
{
    auto f = apri(QStringLiteral("ART"), QString());
    digita_filtro(f.get(), QStringLiteral("ab"));
    QTest::keyClick(f->v_filtro, Qt::Key_Escape);
    EXPECT_EQ(f->v_filtro->Text(), QString());
    EXPECT_FALSE(f.chiusa());
    EXPECT_FALSE(f->tasto_esc);
    QTest::keyClick(f->v_filtro, Qt::Key_Escape);
    EXPECT_TRUE(f->tasto_esc);
    EXPECT_TRUE(f.chiusa());
}

TEST_F(DbFinestraLookup, CtrlF1ChoosesForPrinting)
{
    // The window opens on cab, so that is the code Ctrl+F1 hands over. The flag is checked as off
    // first, to show that the key turns it on; the window closes as after an ordinary choice.
    auto f = apri(QStringLiteral("ART"), QStringLiteral("cab"));
    EXPECT_FALSE(m->archivio.stampa_da_lookup);
    f->v_griglia->setFocus();
    QTest::keyClick(f->v_griglia, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(m->archivio.stampa_da_lookup);
    EXPECT_EQ(m->passaggio.valore_lookup, QVariant(QStringLiteral("cab")));
    EXPECT_TRUE(f.chiusa());
}

TEST_F(DbFinestraLookup, ArrowKeysSortOnlyWithWholeRowSelection)
{
    definizione(QStringLiteral("VELM"), QStringLiteral("ART3"),
                QStringLiteral("select art.codice codice, art.descrizione descrizione, art.obsoleto obsoleto from art "
                               "where art.codice = :x order by art.codice"),
                QStringLiteral("art.codice"));
    auto f = apri(QStringLiteral("ART3"), QString());
    f->v_griglia->setFocus();
    QTest::keyClick(f->v_griglia, Qt::Key_Right);
    EXPECT_EQ(f->colonna_ordinamento, QStringLiteral("codice")) << "without riga_vis an arrow only moves";
    f.reset();
    imposta(QStringLiteral("utn"), {QStringLiteral("riga_vis")}, {QStringLiteral("si")});
    f = apri(QStringLiteral("ART3"), QString());
    // The steps form one run over codice, descrizione and obsoleto, each starting where the last
    // one ended. Right from obsoleto wraps to codice, and Left from codice wraps to obsoleto. The
    // row order is left unchecked on obsoleto, where the listed rows share one value and their
    // order is not fixed.
    struct Passo {
        Qt::Key tasto;
        const char* colonna;
        QStringList codici;
    } passi[] = {{Qt::Key_Right, "descrizione", {"ab1", "xaby", "000000123", "cab"}},
                 {Qt::Key_End, "obsoleto", {}},
                 {Qt::Key_Right, "codice", {"000000123", "ab1", "cab", "xaby"}},
                 {Qt::Key_Left, "obsoleto", {}},
                 {Qt::Key_Home, "codice", {"000000123", "ab1", "cab", "xaby"}}};
    // The obsolete article stays out: the list has the obsolete column.
    for (const Passo& p : passi) {
        f->v_griglia->setFocus();
        QTest::keyClick(f->v_griglia, p.tasto);
        EXPECT_EQ(f->colonna_ordinamento, QLatin1String(p.colonna));
        EXPECT_EQ(f->order_sql, QStringLiteral("order by art.") + QLatin1String(p.colonna));
        if (!p.codici.isEmpty()) {
            EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), p.codici) << p.colonna;
        }
    }
}

TEST_F(DbFinestraLookup, CtrlF9OnArticlesChoosesThroughTheLookupByCustomer)
{
    // The second lookup returns a pair, so it is opened with a list of two empty strings and
    // answers with A7 and C1. The article window keeps the first part, A7, and closes; the code
    // need not be among its own rows, and here it is not.
    driver->handle_form(QStringLiteral("TVISINH"), [this](QWidget* w) {
        auto* v = dynamic_cast<tfinestra_lookup*>(w);
        EXPECT_EQ(v->nomelookup, QStringLiteral("ARCL03"));
        EXPECT_EQ(v->databasename, m->arcdit);
        EXPECT_EQ(m->passaggio.valore_lookup, QVariant(QVariantList{QString(), QString()}));
        m->passaggio.valore_lookup = QVariantList{QStringLiteral("A7"), QStringLiteral("C1")};
        return int(vcl::mrOk);
    });
    auto f = apri(QStringLiteral("ART"), QString());
    QTest::keyClick(f->v_filtro, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(m->passaggio.valore_lookup, QVariant(QStringLiteral("A7")));
    EXPECT_TRUE(f.chiusa());
}

// ---- the choice ---------------------------------------------------------------------------

TEST_F(DbFinestraLookup, TheChoiceFollowsTheReturnFields)
{
    // The closing semicolon adds no third field. The order of this list sets the order of the
    // answer: description first, then code.
    definizione(QStringLiteral("VELM"), QStringLiteral("DUE"),
                QStringLiteral("select art.codice codice, art.descrizione descrizione from art where art.codice = :x "
                               "order by art.codice"),
                QStringLiteral("art.descrizione;art.codice;"));
    // The starting value is read differently from the answer: its first part, cab, is looked for
    // in codice, the first selected column.
    auto f = apri(QStringLiteral("DUE"), QVariantList{QStringLiteral("cab"), QString()});
    EXPECT_EQ(corrente(f.get(), QStringLiteral("codice")), QStringLiteral("cab"));
    f->v_griglia->setFocus();
    QTest::keyClick(f->v_griglia, Qt::Key_Return);
    EXPECT_EQ(m->passaggio.valore_lookup, QVariant(QVariantList{QStringLiteral("solo abc"), QStringLiteral("cab")}));
    EXPECT_TRUE(f.chiusa());

    f = apri(QStringLiteral("DUE"), QString(), {}, QStringLiteral("si"));
    f->v_griglia->setFocus();
    // The numbers index `tutti` from 0 and RecNo counts from 1, so 3 becomes record 4, xaby, and 1
    // becomes record 2, ab1. Choosing them against the grid's order shows whether the list keeps
    // the order of choice.
    for (int riga : {3, 1}) {
        f->query->set_RecNo(riga + 1);
        f->v_griglia->SelectedRows()->set_CurrentRowSelected(true);
    }
    QTest::keyClick(f->v_griglia, Qt::Key_Return);
    EXPECT_EQ(lista, (QStringList{"xaby", "ab1"})) << "the second field, in the order chosen";
    // With several rows chosen, the codes travel in the list, and valore_lookup holds one empty
    // value for each of the two return fields.
    EXPECT_EQ(m->passaggio.valore_lookup, QVariant(QVariantList{QVariant(), QVariant()}));
}

TEST_F(DbFinestraLookup, ChoicesThatCannotBeMade)
{
    definizione(QStringLiteral("VELM"), QStringLiteral("TRE"),
                QStringLiteral("select art.codice codice, art.descrizione descrizione, art.obsoleto obsoleto from art "
                               "where art.codice = :x"),
                QStringLiteral("art.codice;art.descrizione;art.obsoleto"));
    auto f = apri(QStringLiteral("TRE"), QString(), {}, QStringLiteral("si"));
    driver->answer_message(vcl::mrOk, QStringLiteral("codice non assegnabile"));
    f->v_griglia->setFocus();
    QTest::keyClick(f->v_griglia, Qt::Key_Return);
    EXPECT_FALSE(f.chiusa()) << "the window stays";

    // Without a value this mode opens on an empty grid, so there is no current row for Return to
    // take.
    m->archivio.filtro_apertura_lookup = QStringLiteral("si");
    f = apri(QStringLiteral("ART"), QString());
    driver->answer_message(vcl::mrOk, QStringLiteral("non è possibile selezionare dati con la griglia vuota"));
    f->v_griglia->setFocus();
    QTest::keyClick(f->v_griglia, Qt::Key_Return);
    EXPECT_FALSE(f.chiusa());
}

TEST_F(DbFinestraLookup, F5RunsTheArchiveProgramOnTextCodesOnly)
{
    // The return field is doc.importo, a number, and that is what makes F5 refuse; the same
    // program runs below, where the code is a text.
    definizione(QStringLiteral("VELM"), QStringLiteral("IMPORTI"),
                QStringLiteral("select doc.importo importo, doc.numero numero from doc where doc.importo = :x"),
                QStringLiteral("doc.importo"));
    auto f = apri(QStringLiteral("IMPORTI"), QString(), {}, QStringLiteral("no"), QStringLiteral("GESPROVA"));
    driver->answer_message(vcl::mrOk, QStringLiteral("la funzione di gestione per questo archivio non è utilizzabile"));
    QTest::keyClick(f->v_griglia, Qt::Key_F5);

    f = apri(QStringLiteral("ART"), QStringLiteral("xaby"), {}, QStringLiteral("no"), QStringLiteral("gesprova"));
    // The handler records the code that the program received, then adds an article while the
    // lookup is waiting. Seeing nuovo afterwards shows that the query ran again once the program
    // had returned.
    QVariant passato;
    driver->handle_form(QStringLiteral("TGESPROVA"), [&passato, this](QWidget* w) {
        passato = dynamic_cast<tschermata_lanciabile*>(w)->codice;
        esegui_ditta(QStringLiteral("insert into art (codice) values ('nuovo')"));
        return int(vcl::mrOk);
    });
    QTest::keyClick(f->v_griglia, Qt::Key_F5);
    EXPECT_EQ(passato, QVariant(QStringLiteral("xaby")));
    EXPECT_TRUE(colonna(f.get(), QStringLiteral("codice")).contains(QStringLiteral("nuovo"))) << "the query reran";
    EXPECT_FALSE(f.chiusa());

    // The name is changed on the open window, because F5 reads it at the moment of the key. An
    // unknown class gives two messages in this order, and the lookup stays open.
    f->programma_gestione = QStringLiteral("NONESISTE");
    driver->answer_message(vcl::mrOk, QStringLiteral("[NONESISTE] non esiste"));
    driver->answer_message(vcl::mrOk, QStringLiteral("programma non eseguibile in questo contesto"));
    QTest::keyClick(f->v_griglia, Qt::Key_F5);
    EXPECT_FALSE(f.chiusa());
}

// ---- saving the definition ---------------------------------------------------------------

TEST_F(DbFinestraLookup, SaveMakesTheUsersOwnRowFromTheDefault)
{
    // Widths are stored as for a 100% screen. At 125% a column of 100 is saved as 100 / 1.25 = 80
    // and one of 250 as 200; on reopening, 200 x 1.25 gives 250 again.
    imposta(QStringLiteral("utn"), {QStringLiteral("risoluzione_video")}, {QStringLiteral("125%")});
    const QString velm = valore_arc(QStringLiteral("select testo_sql from vis where utn_codice = 'VELM'"));
    auto f = apri(QStringLiteral("ART"), QStringLiteral("cab"));
    f->v_griglia->Columns()->Items(0)->set_Width(100);
    f->v_griglia->Columns()->Items(1)->set_Width(250);
    digita_filtro(f.get(), QStringLiteral("ab"));
    QTest::keyClick(f->v_filtro, Qt::Key_F4);
    // The question comes up because F4 changed the mode from the one in the row. Yes makes
    // "completo" the opening mode, which the user's row must then show.
    driver->answer_message(vcl::mrYes,
                           QStringLiteral("attivazione del filtro completo quando si accede al lookup\r"
                                          "in sostituzione dell'attivazione attuale: standard"));
    f->v_salva_layout->Click();
    EXPECT_EQ(valore_arc(QStringLiteral("select testo_sql from vis where utn_codice = 'VELM'")), velm);
    EXPECT_EQ(valore_arc(QStringLiteral("select larghezza_colonne from vis where utn_codice = 'MARIO'")),
              QStringLiteral("80;200;"));
    EXPECT_EQ(valore_arc(QStringLiteral("select tipo_filtro from vis where utn_codice = 'MARIO'")),
              QStringLiteral("completo"));
    EXPECT_EQ(valore_arc(QStringLiteral("select record_standard from vis where utn_codice = 'MARIO'")),
              QStringLiteral("no"));
    // The saved text carries the where clause and the order of the running query: lower() for a
    // comparison without regard to case, and the first column as the order.
    const QString testo = valore_arc(QStringLiteral("select testo_sql from vis where utn_codice = 'MARIO'"));
    EXPECT_TRUE(testo.contains(QStringLiteral("where lower(art.codice)"))) << testo.toStdString();
    EXPECT_TRUE(testo.endsWith(QStringLiteral("order by 1"))) << testo.toStdString();
    f.reset();

    f = apri(QStringLiteral("ART"), QStringLiteral("ab"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("VIS ART MARIO  Visualizzazione articoli"));
    EXPECT_TRUE(f->v_completo->Down());
    EXPECT_EQ(f->where_sql, QStringLiteral("where lower(art.codice)"));
    EXPECT_EQ(f->order_sql, QStringLiteral("order by 1"));
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), (QStringList{"ab1", "cab", "xaby"}));
    EXPECT_EQ(f->v_griglia->Columns()->Items(1)->Width(), 250);

    // Saved again with the mode of the row: no question.
    f->v_salva_layout->Click();
    f.reset();

    // This mode with no value leaves the query closed, and saving needs an open one. The count
    // stays 1, which is the default row just added.
    m->archivio.filtro_apertura_lookup = QStringLiteral("si");
    definizione(QStringLiteral("VELM"), QStringLiteral("ALTRO"),
                QStringLiteral("select art.codice codice from art where art.codice = :x"),
                QStringLiteral("art.codice"));
    f = apri(QStringLiteral("ALTRO"), QString());
    driver->answer_message(vcl::mrOk, QStringLiteral("il salvataggio va eseguito con la query attiva"));
    f->v_salva_layout->Click();
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from vis where codice = 'ALTRO'")), QStringLiteral("1"));
}

// ---- filters beside the typed one, sorting by title, filters from the grid -------------------

namespace {

// The click lands 5 pixels from the left edge, where a check box draws its square, at half height.
// The focus moves first, so that whatever another box does on being left has run before the click,
// and processEvents lets queued work finish before the test reads the rows.
void clicca_casella(vcl::TRzCheckBox* casella)
{
    casella->setFocus();
    QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(5, casella->height() / 2));
    QApplication::processEvents();
}

} // namespace

// The fixed filter (the definition's own condition, for users who manage
// it), the year filter (a year column) and the obsolete filter (an obsolete
// column) narrow the rows until their box is clicked, and again after a
// second click; a definition without their condition or column has no box.
TEST_F(DbFinestraLookup, TheFixedYearAndObsoleteFiltersApplyUntilTheirBoxIsClicked)
{
    definizione(QStringLiteral("VELM"), QStringLiteral("ARTFISSO"),
                QStringLiteral("select art.codice codice, art.descrizione descrizione from art "
                               "where lower(art.codice) like :x order by art.codice"),
                QStringLiteral("art.codice"),
                {{QStringLiteral("campi"), QStringLiteral("art.descrizione like '%abc%'")}});
    esegui_ditta(QStringLiteral("alter table doc add ese_codice varchar(4) default ''"));
    // With this, documents 1 and 3 belong to 2024 and 2 and 4 to 2023. The case below expects 1
    // and 3, so the year in force must be 2024.
    esegui_ditta(QStringLiteral("update doc set ese_codice = if(numero in ('1', '3'), '2024', '2023')"));
    definizione(QStringLiteral("VELM"), QStringLiteral("DOCESE"),
                QStringLiteral("select doc.numero numero, doc.ese_codice esercizio from doc "
                               "where doc.numero like :x order by doc.numero"),
                QStringLiteral("doc.numero"));
    definizione(QStringLiteral("VELM"), QStringLiteral("ARTOBS"),
                QStringLiteral("select art.codice codice, art.obsoleto obsoleto from art "
                               "where lower(art.codice) like :x order by art.codice"),
                QStringLiteral("art.codice"));
    const QStringList con_abc{"ab1", "cab", "xaby"};

    auto f = apri(QStringLiteral("ARTFISSO"), QString());
    // The box is closed to this user, yet the condition applies: the rows are already narrowed to
    // the three with abc in the description.
    EXPECT_FALSE(f->v_filtro_fisso->isEnabled()) << "only for users who manage it";
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), con_abc);
    f.reset();
    imposta(QStringLiteral("utn"), {QStringLiteral("gestione_filtro_fisso_vis")}, {QStringLiteral("si")});

    const struct {
        const char* lookup;
        // A pointer to member names the box without a window, so one loop can read a different box
        // from each new window with `->*`.
        vcl::TRzCheckBox* TVIS::*casella;
        const char* campo;
        QStringList filtrati, tutti_i_record;
    } casi[] = {
        {"ARTFISSO", &TVIS::v_filtro_fisso, "codice", con_abc, tutti},
        {"DOCESE", &TVIS::v_esercizio_fiscale, "numero", {"1", "3"}, {"1", "2", "3", "4"}},
        {"ARTOBS", &TVIS::v_obsoleti, "codice", {"000000123", "ab1", "cab", "xaby"}, tutti},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.lookup);
        const QString campo = QLatin1String(c.campo);
        f = apri(QLatin1String(c.lookup), QString());
        vcl::TRzCheckBox* casella = f.get()->*c.casella;
        ASSERT_TRUE(casella->isEnabled());
        EXPECT_EQ(colonna(f.get(), campo), c.filtrati);
        EXPECT_FALSE(f->query->SQL().Text().contains(QStringLiteral("2024"))) << "the year is a bound value";
        clicca_casella(casella);
        EXPECT_EQ(colonna(f.get(), campo), c.tutti_i_record);
        clicca_casella(casella);
        EXPECT_EQ(colonna(f.get(), campo), c.filtrati);
        f.reset();
    }

    f = apri(QStringLiteral("ART"), QString());
    for (const auto& c : casi)
        EXPECT_FALSE((f.get()->*c.casella)->isEnabled()) << c.lookup;
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), tutti);
}

TEST_F(DbFinestraLookup, ATitleClickSortsByItsColumnAndAgainTurnsTheOrder)
{
    auto f = apri(QStringLiteral("ART"), QString());
    QHeaderView* titoli = f->v_griglia->horizontalHeader();
    const auto clicca_titolo = [&](int colonna) {
        // The header takes its mouse events on its viewport, so the point is worked out in
        // viewport coordinates, 5 pixels inside the section.
        const QPoint punto(titoli->sectionViewportPosition(colonna) + 5, titoli->height() / 2);
        QTest::mouseClick(titoli->viewport(), Qt::LeftButton, {}, punto);
        QApplication::processEvents();
    };
    clicca_titolo(1);
    EXPECT_EQ(f->colonna_ordinamento, QStringLiteral("descrizione"));
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), (QStringList{"ab1", "xaby", "zz", "000000123", "cab"}));
    clicca_titolo(1);
    EXPECT_EQ(f->order_by, QStringLiteral("desc"));
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), (QStringList{"cab", "000000123", "zz", "xaby", "ab1"}));
    clicca_titolo(0);
    EXPECT_EQ(f->colonna_ordinamento, QStringLiteral("codice"));
    EXPECT_EQ(f->order_sql, QStringLiteral("order by art.codice"));
}

TEST_F(DbFinestraLookup, F7F8F9FilterOnTheCurrentRowsValue)
{
    definizione(QStringLiteral("VELM"), QStringLiteral("ARTDES"),
                QStringLiteral("select art.descrizione descrizione, art.codice codice from art "
                               "where lower(art.descrizione) like :x order by art.codice"),
                QStringLiteral("art.codice"));
    // q1 has the bare text abc as its description. It starts with, ends with and contains that
    // text, so it belongs to each result, and the other rows show where the three modes differ.
    esegui_ditta(QStringLiteral("insert into art (codice, descrizione, obsoleto) values ('q1', 'abc', 'no')"));
    const struct {
        Qt::Key tasto;
        const char* modo;
        QStringList attesi;
    } casi[] = {
        {Qt::Key_F7, "iniziale", {"ab1", "q1"}},
        {Qt::Key_F8, "finale", {"cab", "q1", "xaby"}},
        {Qt::Key_F9, "completo", {"ab1", "cab", "q1", "xaby"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modo);
        auto f = apri(QStringLiteral("ARTDES"), QString());
        // The cursor is put on q1 because the key takes its text from the current row, in the sort
        // column descrizione.
        ASSERT_TRUE(f->query->Locate(QStringLiteral("codice"), QStringLiteral("q1")));
        f->v_griglia->setFocus();
        QTest::keyClick(f->v_griglia, c.tasto);
        EXPECT_EQ(f->v_filtro->Text(), QStringLiteral("abc"));
        EXPECT_EQ(f->tipo_like, QLatin1String(c.modo));
        EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), c.attesi);
    }
}

// ---- custom definitions -------------------------------------------------------------------

TEST_F(DbFinestraLookup, CustomDefinitionsBindTheirParameter)
{
    // A custom definition uses SQL comments as place marks: the value is bound at PARAMETRO, and
    // at filtro_01 a condition on descrizione with "<>" comes in when the caller gives a value.
    // The obsolete condition is part of the text itself, so zz stays out.
    definizione(QStringLiteral("VELM"), QStringLiteral("LIBERA"),
                QStringLiteral("select codice, descrizione from art where codice like /*PARAMETRO*/ "
                               "and obsoleto = 'no' /*filtro_01*/ order by codice"),
                QStringLiteral("codice"),
                {{QStringLiteral("query_personalizzata"), QStringLiteral("si")},
                 {QStringLiteral("tipo_filtro"), QStringLiteral("iniziale")},
                 {QStringLiteral("filtro_01"), QStringLiteral("descrizione")},
                 {QStringLiteral("operazione_filtro_01"), QStringLiteral(" <> ")}});
    struct Caso {
        const char* valore;
        QVariant filtro;
        const char* conteggio;
        QStringList attesi;
    };
    // "ab" finds ab1 alone, as a text at the start, because tipo_filtro is "iniziale"; a value
    // that brings its own % can match inside. The filter "solo abc" then takes away cab, whose
    // description it is, and the count goes from 3 to 2. The last value is a bound text and
    // matches no code.
    const Caso casi[] = {
        {"ab", {}, "trovato 1 record", {"ab1"}},
        {"%ab%", {}, "trovati 3 record", {"ab1", "cab", "xaby"}},
        {"%ab%", QStringLiteral("solo abc"), "trovati 2 record", {"ab1", "xaby"}},
        {"%'; drop table art; --", {}, "trovati 0 record", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        auto f = apri(QStringLiteral("LIBERA"), QLatin1String(c.valore), {c.filtro});
        EXPECT_TRUE(f->cx_griglia_tabella->isVisible());
        EXPECT_FALSE(f->v_griglia->isVisible());
        EXPECT_EQ(f->v_numero_record->Caption(), QLatin1String(c.conteggio));
        QStringList visti;
        for (int i = 0; i < f->cx_griglia_tabella->row_count(); ++i)
            visti << f->cx_griglia_tabella->cell_text(i, 0);
        EXPECT_EQ(visti, c.attesi);
    }
    auto f = apri(QStringLiteral("LIBERA"), QStringLiteral("%b%"), {}, QStringLiteral("si"));
    // Leaving the parameter runs the query again: the rows are chosen after.
    f->cx_griglia_tabella->table()->setFocus();
    // Rows count from 0 here: %b% lists ab1, cab and xaby, so row 2 is xaby and row 0 is ab1. The
    // list has to keep that order of choice.
    f->cx_griglia_tabella->select_row(2, true);
    f->cx_griglia_tabella->select_row(0, true);
    QTest::keyClick(f->cx_griglia_tabella->table(), Qt::Key_Return);
    EXPECT_EQ(lista, (QStringList{"xaby", "ab1"}));
}

TEST_F(DbFinestraLookup, TheColumnWidthsOfACustomDefinitionAreSavedForTheUser)
{
    definizione(QStringLiteral("VELM"), QStringLiteral("LIBERA"),
                QStringLiteral("select codice, descrizione from art where codice like /*PARAMETRO*/ order by codice"),
                QStringLiteral("codice"),
                {{QStringLiteral("query_personalizzata"), QStringLiteral("si")},
                 {QStringLiteral("larghezza_colonne"), QStringLiteral("90;300;")}});
    auto f = apri(QStringLiteral("LIBERA"), QStringLiteral("%"));
    ASSERT_TRUE(f->cx_griglia_tabella->isVisible());
    EXPECT_EQ(f->cx_griglia_tabella->column_width(1), 300);
    f->cx_griglia_tabella->set_column_width(0, 120);
    f->cx_griglia_tabella->set_column_width(1, 240);
    f->menu_salva_larghezze->Click();
    EXPECT_EQ(valore_arc(QStringLiteral("select larghezza_colonne from vis where utn_codice = 'MARIO'")),
              QStringLiteral("120;240;"));
    // The default user has other rows too, such as ART, so the lookup code is part of the
    // condition.
    EXPECT_EQ(valore_arc(QStringLiteral("select larghezza_colonne from vis where utn_codice = 'VELM' and "
                                        "codice = 'LIBERA'")),
              QStringLiteral("90;300;"));
    f.reset();
    f = apri(QStringLiteral("LIBERA"), QStringLiteral("%"));
    EXPECT_EQ(f->cx_griglia_tabella->column_width(1), 240);
    EXPECT_EQ(f->cx_griglia_tabella->row_count(), 5) << "the user's row runs the same definition";
}

TEST_F(DbFinestraLookup, TheExportWritesEveryRowOpensTheFileAndGoesBackToTheFirstRow)
{
    vx_test::TempFolder cartelle;
    cartelle.make_dir(QStringLiteral("esportazioni"));
    m->cartella_esportazione = cartelle.path(QStringLiteral("esportazioni")) + u'/';
    vx_test::ApritoreFinto apritore(cartelle);
    const QString file = cartelle.path(QStringLiteral("esportazioni/lookup.xlsx"));
    auto f = apri(QStringLiteral("ART"), QString());
    QString proposto;
    driver->handle_form(QStringLiteral("SaveDialog"), [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        proposto = QFileInfo(d->selectedFiles().value(0)).completeBaseName();
        d->selectFile(file);
        return int(vcl::mrOk);
    });
    // Starting on the last row shows two things: the export has to go back by itself to write the
    // earlier rows, and RecNo 1 at the end is not just the place it started from.
    f->query->Last();
    f->menu_esporta->Click();
    EXPECT_EQ(proposto, f->windowTitle());
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(apritore.aperto(), file + QStringLiteral("\nfine\n"));
    const vcl::XlsxReader r(file);
    QStringList codici;
    // Row 0 of the sheet holds the titles, so the codes start at row 1. Reading them as text also
    // shows that 000000123 kept its zeros.
    for (int i = 1; i < r.row_count(0); ++i)
        codici << r.cell(0, i, 0).toString();
    EXPECT_EQ(r.cell(0, 0, 0).toString(), QStringLiteral("codice"));
    EXPECT_EQ(codici, tutti);
    EXPECT_EQ(f->query->RecNo(), 1);
}

// ---- a linked field of a data screen ---------------------------------------------------------

TEST_F(DbFinestraLookup, F4OnALinkedFieldWritesTheChosenCodeBack)
{
    auto s = vcl::create_scoped_form<TSCHERMATAPROVA>(nullptr);
    s->Show();
    QApplication::setActiveWindow(s.get());
    // Focus and key events need an active window, so the test stops here if the screen does not
    // become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    s->v_articolo->setFocus();
    QTest::keyClicks(s->v_articolo, QStringLiteral("ca"));
    // "ca" is half a code: it reaches the lookup as filter text and places the cursor on cab, the
    // first code not less than it. Down moves to xaby, so the field ends with a code that was
    // neither typed nor proposed.
    driver->handle_form(QStringLiteral("TVISINH"), [](QWidget* w) {
        auto* f = static_cast<TVIS*>(w);
        f->show();
        EXPECT_EQ(f->v_filtro->Text(), QStringLiteral("ca"));
        EXPECT_EQ(vx_test::DbFinestraLookup::corrente(f, QStringLiteral("codice")), QStringLiteral("cab"));
        f->v_griglia->setFocus();
        QTest::keyClick(f->v_griglia, Qt::Key_Down);
        QTest::keyClick(f->v_griglia, Qt::Key_Return);
        // The window's own result goes back to the opener, so the choice counts only if Return
        // really closed the window with one.
        return f->ModalResult();
    });
    QTest::keyClick(s->v_articolo, Qt::Key_F4);
    EXPECT_EQ(s->v_articolo->Text(), QStringLiteral("xaby"));
}
