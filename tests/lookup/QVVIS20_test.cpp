// The browse window on the test server: its reading of the definition, the
// opening modes, the global filter and the filter row, the caller's filters,
// the choice and F5.
#include "QVVIS20.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "TDBTableView.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzMemo.h"
#include "TRzPanel.h"
#include "finestra_griglia_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

using vx_test::DbFinestraGriglia;

namespace {

// Splits on CRLF and drops empty lines, so a query without joins gives three entries (select,
// columns, from) and one with joins gives four.
QStringList vis20_righe_sql(const TVIS20* f)
{
    return f->query->SQL().Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Compares field names without regard to case and gives the first matching column, or -1 when the
// grid has none.
int vis20_colonna_di(const TVIS20* f, const QString& campo)
{
    for (int c = 0; c < f->cx_griglia_tabella->column_count(); ++c)
        if (f->cx_griglia_tabella->column_field(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Compares the text the cell shows, exactly and with its case. A null is therefore found by an
// empty `valore`, which the multiple selection test relies on. The first match wins; -1 means that
// no row has it.
int vis20_riga_di(const TVIS20* f, const QString& campo, const QString& valore)
{
    const int c = vis20_colonna_di(f, campo);
    for (int r = 0; r < f->cx_griglia_tabella->row_count(); ++r)
        if (f->cx_griglia_tabella->cell_text(r, c) == valore)
            return r;
    return -1;
}

// The table takes the focus before the key is sent, because earlier steps may have left it in the
// filter box or in a filter-row editor, and the window's answer to a key can depend on where the
// focus is.
void vis20_tasto_griglia(TVIS20* f, Qt::Key tasto, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTableView* t = f->cx_griglia_tabella->table();
    t->setFocus();
    QTest::keyClick(t, tasto, m);
}

// A pattern typed into a column's filter-row editor, ended by `tasto`.
void vis20_filtro_colonna(TVIS20* f, const QString& campo, const QString& testo, Qt::Key tasto)
{
    QLineEdit* e = f->cx_griglia_tabella->filter_edit(vis20_colonna_di(f, campo));
    // A failed ASSERT leaves this helper only; the calling test goes on with its next line, so its
    // later expectations may fail as a consequence.
    ASSERT_NE(e, nullptr);
    e->setFocus();
    // Several cases reuse one window, so a pattern left in the editor by the previous call would
    // otherwise run together with the new text.
    e->clear();
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, tasto);
}

// The codes the ART lookup shows at first, in grid order, which is not the order of the codes. The
// lists are compared in order, and a fifth article appears only when obsolete rows are asked for.
const QStringList vis20_attivi{"ab1", "cab", "xaby", "000000123"};

} // namespace

// ---- reading the definition -----------------------------------------------------------

TEST_F(DbFinestraGriglia, TheDefinitionIsReadIntoItsParts)
{
    // Two side tables for the UNIONI case, one reached by a left join and one by an inner join.
    for (const char* t : {"tga", "tgb"})
        esegui_ditta(QStringLiteral("create table ") + QLatin1String(t) +
                     QStringLiteral(" (codice varchar(10), descrizione varchar(40))"));
    // Only ab1 has a row here. The left join must keep the other articles with an empty group, or
    // the count of five rows at the end of the loop would fail.
    esegui_ditta(QStringLiteral("insert into tga values ('ab1', 'gruppo A')"));
    // One row for each article, so that the inner join on tgb loses none of them.
    esegui_ditta(QStringLiteral("insert into tgb select codice, 'marca B' from art"));
    // One definition and what the window must make of it. `testo` and `larghezze` go in; the other
    // members are the expected parts: column expressions (`fisici`), their aliases (`logici`), the
    // tables, the lines of the built query, and the widths after defaults are filled in.
    struct Caso {
        const char* nome;
        const char* testo;
        const char* larghezze;
        QStringList fisici, logici, tabelle, righe;
        const char* join;
        const char* where;
        const char* ricerca;
        QStringList larghezze_attese;
    };
    // PARTI mixes cases, and names and keywords come out in lower case. LETTERALI has blanks and
    // capitals inside quotes: the blanks between arguments go from the physical field, while ' '
    // and 'Ab' stay as written. It gives two widths for three columns, so "80;200;" becomes 80,
    // 200 and the default 150. UNIONI checks that the joins are split from "from art" and keep
    // their order.
    const Caso casi[] = {
        {"PARTI",
         "select codice \"Codice\", descrizione \"Descrizione\" from ART\r\nwhere lower(codice) like :x\r\norder by "
         "codice",
         "",
         {"codice", "descrizione"},
         {"codice", "descrizione"},
         {"art"},
         {"select ", "codice \"codice\", descrizione \"descrizione\"", "from art"},
         "",
         "where lower(codice)",
         "codice",
         {"150", "150"}},
        {"LETTERALI",
         "SELECT concat(art.codice, ' ', 'Ab') \"Nome\", art.Codice \"Codice\", art.descrizione \"Testo\"\r\nFROM "
         "art\r\n"
         "WHERE art.codice = :x",
         "80;200;",
         {"concat(art.codice,' ','Ab')", "art.codice", "art.descrizione"},
         {"nome", "codice", "testo"},
         {"art"},
         {"select ", "concat(art.codice, ' ', 'Ab') \"nome\", art.codice \"codice\", art.descrizione \"testo\"",
          "from art"},
         "",
         "where art.codice",
         "codice",
         {"80", "200", "150"}},
        {"UNIONI",
         "select art.codice \"codice\", tga.descrizione \"gruppo\", tgb.descrizione \"marca\" from art "
         "left join tga on tga.codice = art.codice inner join tgb on tgb.codice = art.codice where art.codice like :x",
         "",
         {"art.codice", "tga.descrizione", "tgb.descrizione"},
         {"codice", "gruppo", "marca"},
         {"art", "tga", "tgb"},
         {"select ", "art.codice \"codice\", tga.descrizione \"gruppo\", tgb.descrizione \"marca\"", "from art",
          "left join tga on tga.codice = art.codice inner join tgb on tgb.codice = art.codice"},
         "left join tga on tga.codice = art.codice inner join tgb on tgb.codice = art.codice",
         "where art.codice",
         "codice",
         {"150", "150", "150"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each pass stores its definition before opening the window, since the window reads it
        // while it opens.
        definizione(QStringLiteral("VELM"), QLatin1String(c.nome), QLatin1String(c.testo), QStringLiteral("art.codice"),
                    {{QStringLiteral("larghezza_colonne"), QLatin1String(c.larghezze)}});
        auto f = apri20(QLatin1String(c.nome), QString());
        EXPECT_EQ(f->campi_fisici, c.fisici);
        EXPECT_EQ(f->campi_logici, c.logici);
        EXPECT_EQ(f->lista_tabelle, c.tabelle);
        EXPECT_EQ(f->nome_tabella, QStringLiteral("art"));
        EXPECT_EQ(f->from_sql, QStringLiteral("from art"));
        EXPECT_EQ(f->join_sql, QLatin1String(c.join));
        EXPECT_EQ(f->where_sql, QLatin1String(c.where));
        EXPECT_EQ(f->ex_colonna_ricerca, QLatin1String(c.ricerca));
        EXPECT_EQ(f->larghezze_colonne, c.larghezze_attese);
        // The expected lines hold neither the where with its :x nor the order by: with no value
        // from the caller there is nothing to compare, and the order is kept apart in `order_sql`.
        EXPECT_EQ(vis20_righe_sql(f.get()), c.righe);
        // All five articles must come back, which shows that the definition's own condition on :x
        // cut no row.
        EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")).size(), 5);
    }
    // The split is checked above on text; here the result is checked on data. For ab1 the concat
    // gives "ab1 Ab"; a lost blank would give "ab1Ab" and a lowered literal "ab1 ab".
    auto f = apri20(QStringLiteral("LETTERALI"), QString());
    EXPECT_TRUE(
        vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("nome")).contains(QStringLiteral("ab1 Ab")))
        << "the literal's blank and its upper case reach the server";
    EXPECT_EQ(f->order_sql, QString());
    f = apri20(QStringLiteral("PARTI"), QString());
    EXPECT_EQ(f->order_sql, QStringLiteral("order by codice"));
}

TEST_F(DbFinestraGriglia, WithoutADefinitionTheGridHidesAndTheCallerKeepsItsValue)
{
    // This definition exists but has no where clause, so no search column can be taken from it.
    // The window must treat it just like NESSUNA, which is not defined at all, and give the same
    // message.
    definizione(QStringLiteral("VELM"), QStringLiteral("SENZAWHERE"),
                QStringLiteral("select art.codice \"codice\" from art"), QStringLiteral("art.codice"));
    for (const char* nome : {"NESSUNA", "SENZAWHERE"}) {
        SCOPED_TRACE(nome);
        // The answer is registered before the window is opened, because the message comes up
        // during the opening and a modal box would otherwise hold the test.
        driver->answer_message(vcl::mrOk, QStringLiteral("non esiste la query di lookup: ") + QLatin1String(nome));
        auto f = apri20(QLatin1String(nome), QStringLiteral("cab"));
        EXPECT_FALSE(f->cx_griglia->isVisible());
        EXPECT_FALSE(f->query->Active());
        // One Esc closes the window here even though the caller passed a value; with a working
        // grid the first Esc would only empty the global filter.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_TRUE(f.chiusa());
        EXPECT_EQ(m->passaggio.valore_lookup, QVariant(QStringLiteral("cab")));
    }
}

// ---- opening modes ----------------------------------------------------------------------

TEST_F(DbFinestraGriglia, AFilteringModeOpensEmptyUntilTheFirstFilter)
{
    // Switches the ART definition of this user to a filtering mode. It has to happen before the
    // window opens, because the mode decides the first query.
    m->arc->ExecSQL(
        QStringLiteral("update vis set tipo_filtro = 'completo' where utn_codice = 'MARIO' and codice = 'ART'"));
    auto f = apri20(QStringLiteral("ART"), QString());
    // The query does run, but with "limit 0": the grid gets its columns, and so its filter row,
    // without loading any row. The overlay text tells the user that the grid is empty.
    EXPECT_TRUE(f->query->SQL().Text().contains(QStringLiteral("limit 0")));
    EXPECT_EQ(f->cx_griglia_tabella->row_count(), 0);
    EXPECT_EQ(f->cx_griglia_tabella->overlay_text(), QStringLiteral("<nessun dato>"));
    EXPECT_TRUE(f->v_filtro_apertura->Checked());

    // F2 means "begins with". "AB" finds ab1 in spite of the capitals, and leaves out cab and
    // xaby, which have the letters further on. This first filter must also drop the "limit 0", or
    // nothing could ever match.
    vis20_filtro_colonna(f.get(), QStringLiteral("codice"), QStringLiteral("AB"), Qt::Key_F2);
    EXPECT_FALSE(f->query->SQL().Text().contains(QStringLiteral("limit 0")));
    EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")), QStringList{"ab1"});

    // A value from the caller fills the grid at once and filters it globally.
    f = apri20(QStringLiteral("ART"), QStringLiteral("abc"));
    // With a value from the caller there is already something to filter on, so the empty first
    // query is skipped.
    EXPECT_FALSE(f->query->SQL().Text().contains(QStringLiteral("limit 0")));
    // None of these three codes contains "abc": the rows are found through another column, which
    // shows that the caller's value goes to the global filter and not to the key column alone.
    EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")),
              (QStringList{"ab1", "cab", "xaby"}));
}

TEST_F(DbFinestraGriglia, WithoutFilteringEveryRowLoadsAndTheValuePositions)
{
    struct Caso {
        const char* valore;
        const char* corrente;
    } casi[] = {{"cab", "cab"}, {"XA", "xaby"}, {"0000", "000000123"}};
    // The value moves the current row and removes none. Part of a code is enough and case does not
    // count: "XA" stops on xaby and "0000" on 000000123, while the list stays the full one.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        auto f = apri20(QStringLiteral("ART"), QLatin1String(c.valore));
        EXPECT_FALSE(f->v_filtro_apertura->Checked());
        EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")), vis20_attivi);
        EXPECT_EQ(vx_test::DbFinestraGriglia::corrente(f.get(), QStringLiteral("codice")), QLatin1String(c.corrente));
    }
}

TEST_F(DbFinestraGriglia, ANumericKeyFiltersOnItsColumnExceptForZero)
{
    // The key is an integer column, and the mode is a filtering one, so the value passed decides
    // both what is loaded and how it is filtered.
    definizione(QStringLiteral("VELM"), QStringLiteral("DOCID"),
                QStringLiteral("select doc.id \"id\", doc.numero \"numero\" from doc where doc.id = :x"),
                QStringLiteral("doc.id"), {{QStringLiteral("tipo_filtro"), QStringLiteral("completo")}});
    // "0" counts as no value: no condition, yet all four rows load instead of the empty opening.
    // "2" is a number and puts a single condition on the key column. "x" is not a number, so it
    // becomes a global filter with one condition for each of the two columns, and matches nothing.
    struct Caso {
        const char* valore;
        QStringList numeri;
        size_t condizioni;
    } casi[] = {{"0", {"1", "2", "3", "4"}, 0}, {"2", {"2"}, 1}, {"x", {}, 2}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        auto f = apri20(QStringLiteral("DOCID"), QLatin1String(c.valore));
        EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("numero")), c.numeri);
        EXPECT_EQ(f->cx_griglia_tabella->filter_conditions().size(), c.condizioni);
    }
}

// ---- the global filter, the filter row and the check boxes ------------------------------------

TEST_F(DbFinestraGriglia, ATypedCharacterStartsTheGlobalFilterOverTheVisibleColumns)
{
    auto f = apri20(QStringLiteral("ART"), QString());
    f->cx_griglia_tabella->table()->setFocus();
    // A character that does not start a filter: the box stays empty and the grid keeps the focus.
    QTest::keyClick(f->cx_griglia_tabella->table(), '{');
    EXPECT_EQ(f->v_filtro->Text(), QString());
    EXPECT_TRUE(f->cx_griglia_tabella->table()->hasFocus());
    // The letter that moves the focus must not be lost: it has to arrive in the box as its first
    // character.
    QTest::keyClick(f->cx_griglia_tabella->table(), 'a');
    EXPECT_EQ(f->v_filtro->Text(), QStringLiteral("a"));
    EXPECT_TRUE(f->v_filtro->hasFocus());

    // "abc" and "ABC" give the same rows until the case box is checked; then "ABC" finds nothing,
    // because the data has it in small letters. The empty text comes last and must bring back the
    // full list.
    struct Caso {
        const char* testo;
        bool maiuscole;
        QStringList codici;
    } casi[] = {{"abc", false, {"ab1", "cab", "xaby"}},
                {"ABC", false, {"ab1", "cab", "xaby"}},
                {"ABC", true, {}},
                {"def", false, {"ab1", "xaby"}},
                {"no", false, {}}, // "no" stands only in the obsolete column
                {"", false, vis20_attivi}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.testo) + (c.maiuscole ? " case" : ""));
        // A click toggles the box, so it is clicked only when its state differs from the one the
        // case needs; the state carries over from one case to the next.
        if (f->v_maiuscolo_minuscolo->Checked() != c.maiuscole)
            f->v_maiuscolo_minuscolo->click();
        f->v_filtro->setFocus();
        // Setting the text alone is not the user's confirmation; the Enter that follows applies
        // the filter to the grid.
        f->v_filtro->set_Text(QLatin1String(c.testo));
        QTest::keyClick(f->v_filtro, Qt::Key_Return);
        EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")), c.codici);
    }
    // Enter in the filter box hands the focus back to the grid, so the user can go on with the
    // arrow keys.
    EXPECT_TRUE(f->cx_griglia_tabella->table()->hasFocus());
}

TEST_F(DbFinestraGriglia, TheFilterRowKeysAndTab)
{
    auto f = apri20(QStringLiteral("ART"), QString());
    // The closing key decides where the wildcard goes: F2 appends it ("ab%"), F3 puts it in front
    // ("%b"), F4 does both ("%ab%") and Enter leaves the text as typed. "CAB" without a wildcard
    // still finds cab, since case is ignored.
    struct Caso {
        Qt::Key tasto;
        const char* testo;
        const char* modello;
        QStringList codici;
    } casi[] = {{Qt::Key_F2, "ab", "ab%", {"ab1"}},
                {Qt::Key_F3, "b", "%b", {"cab"}},
                {Qt::Key_F4, "ab", "%ab%", {"ab1", "cab", "xaby"}},
                {Qt::Key_Return, "CAB", "CAB", {"cab"}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        // Each pass replaces the condition of the same column, so the cases do not add up.
        vis20_filtro_colonna(f.get(), QStringLiteral("codice"), QLatin1String(c.testo), c.tasto);
        EXPECT_EQ(f->cx_griglia_tabella->filter_condition_of(vis20_colonna_di(f.get(), QStringLiteral("codice"))),
                  QLatin1String(c.modello));
        EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")), c.codici);
        EXPECT_FALSE(f.chiusa()) << "Enter on the filter row chooses nothing";
    }
    // A filter-row key after the global filter joins with "and".
    f->v_filtro->setFocus();
    f->v_filtro->set_Text(QStringLiteral("ab"));
    QTest::keyClick(f->v_filtro, Qt::Key_Return);
    // The global filter puts the same pattern on several columns, and a row needs to match only
    // one of them.
    EXPECT_EQ(f->cx_griglia_tabella->filter_operator(), vcl::TDBTableView::filter_join::any);
    EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")),
              (QStringList{"ab1", "cab", "xaby"}));
    vis20_filtro_colonna(f.get(), QStringLiteral("descrizione"), QStringLiteral("solo"), Qt::Key_F2);
    // The operator has to change along with the new condition. Under "any", ab1 and xaby would
    // still match "ab" and stay in view; under "all", only cab remains, whose description begins
    // with "solo".
    EXPECT_EQ(f->cx_griglia_tabella->filter_operator(), vcl::TDBTableView::filter_join::all);
    EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")), QStringList{"cab"});

    // Tab walks the filter row, wrapping from the last column to the first.
    const int n = f->cx_griglia_tabella->column_count();
    // Starting on the last column makes the first Tab the one that has to wrap. The focused widget
    // is asked for again before each key, because every Tab moves the focus to another editor.
    f->cx_griglia_tabella->focus_filter_row(n - 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f->cx_griglia_tabella->filter_row_column(QApplication::focusWidget()), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f->cx_griglia_tabella->filter_row_column(QApplication::focusWidget()), 1);
    // Ctrl+G goes from the grid to the filter row. The test asks only that some filter editor has
    // the focus, not which column it belongs to.
    vis20_tasto_griglia(f.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_GE(f->cx_griglia_tabella->filter_row_column(QApplication::focusWidget()), 0);

    // F6 clears both kinds of filter at once: the conditions of the columns and the text of the
    // global box.
    QTest::keyClick(f.get(), Qt::Key_F6);
    EXPECT_TRUE(f->cx_griglia_tabella->filter_conditions().empty());
    EXPECT_EQ(f->v_filtro->Text(), QString());
    EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")), vis20_attivi);
}

TEST_F(DbFinestraGriglia, ObsoleteRowsShowWhenAsked)
{
    auto f = apri20(QStringLiteral("ART"), QString());
    // ART has a column for obsolete rows but none for the fiscal year, so only the first box can
    // be used.
    EXPECT_TRUE(f->v_obsoleti->isEnabled());
    EXPECT_FALSE(f->v_esercizio_fiscale->isEnabled());
    // The first click brings in the fifth article; the second must return to exactly the starting
    // list, order included.
    f->v_obsoleti->click();
    EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")).size(), 5);
    f->v_obsoleti->click();
    EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("codice")), vis20_attivi);
}

TEST_F(DbFinestraGriglia, TheYearFilterBindsTheWorkingYear)
{
    // The table has an `ese_codice` column, which the definition below selects; with it the year
    // box becomes usable and starts checked.
    esegui_ditta(QStringLiteral("create table mov (id int auto_increment primary key, ese_codice varchar(4), "
                                "numero varchar(10))"));
    esegui_ditta(QStringLiteral("insert into mov (ese_codice, numero) values ('2023', 'm1'), ('2024', 'm2'), "
                                "('2024', 'm3')"));
    definizione(
        QStringLiteral("VELM"), QStringLiteral("MOV"),
        QStringLiteral("select mov.numero \"numero\", mov.ese_codice \"esercizio\" from mov where mov.numero like :x"),
        QStringLiteral("mov.numero"));
    auto f = apri20(QStringLiteral("MOV"), QString());
    EXPECT_TRUE(f->v_esercizio_fiscale->isEnabled());
    EXPECT_TRUE(f->v_esercizio_fiscale->Checked());
    // m1 belongs to 2023 and is left out; m2 and m3 belong to the working year.
    EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("numero")), (QStringList{"m2", "m3"}));
    // The year must travel as a bound value, so its digits may not appear in the text of the
    // query.
    EXPECT_FALSE(f->query->SQL().Text().contains(QStringLiteral("2024")));
    f->v_esercizio_fiscale->click();
    EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("numero")), (QStringList{"m1", "m2", "m3"}));
}

TEST_F(DbFinestraGriglia, EscEmptiesTheGlobalFilterThenCloses)
{
    // The caller's value stands in the global filter from the start, so there is something for the
    // first Esc to empty.
    auto f = apri20(QStringLiteral("ART"), QStringLiteral("cab"));
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_EQ(f->v_filtro->Text(), QString());
    EXPECT_TRUE(f->v_filtro->hasFocus());
    EXPECT_FALSE(f.chiusa());
    // The second Esc is sent to the filter box, where the first one left the focus. With the box
    // already empty, it closes the window.
    QTest::keyClick(f->v_filtro, Qt::Key_Escape);
    EXPECT_TRUE(f.chiusa());
}

// ---- the caller's filters are bound ------------------------------------------------------------

TEST_F(DbFinestraGriglia, TheCallersFiltersFindTheirRows)
{
    // Both new documents have the amount 12.5 but different dates, so a filter on the amount alone
    // finds two rows and the date tells them apart. The doubled quote stores the number as o'k.
    esegui_ditta(QStringLiteral("insert into doc (numero, data_documento, importo) values "
                                "('5', '2024-06-01', 12.5), ('o''k', '2024-12-30', 12.5)"));
    // Three conditions in a fixed order: amount, date, number. The caller's values are matched to
    // them by position, so each list in the cases below has three entries.
    definizione(QStringLiteral("VELM"), QStringLiteral("DOCF"),
                QStringLiteral("select doc.numero \"numero\", doc.importo \"importo\", doc.data_documento \"data\" "
                               "from doc where doc.numero like :x"),
                QStringLiteral("doc.numero"),
                filtri_definizione({{QStringLiteral("doc.importo"), QStringLiteral(" = ")},
                                    {QStringLiteral("doc.data_documento"), QStringLiteral(" = ")},
                                    {QStringLiteral("doc.numero"), QStringLiteral(" <> ")}}));
    struct Caso {
        const char* nome;
        QVariantList filtri;
        QStringList numeri;
    };
    // An empty variant, an empty string and a zero amount each leave their condition out, so
    // "nessuno" gives all six documents. In "testo con apice" the amount finds 5 and o'k, and the
    // "<>" on the number then removes o'k, leaving 5.
    const Caso casi[] = {
        {"decimale", {12.5, QVariant(), QVariant()}, {"5", "o'k"}},
        {"data", {0, QDate(2024, 12, 30), QVariant()}, {"3", "o'k"}},
        {"entrambi", {12.5, QDate(2024, 12, 30), QVariant()}, {"o'k"}},
        {"testo con apice", {12.5, QVariant(), QStringLiteral("o'k")}, {"5"}},
        {"nessuno", {0, QString(), QString()}, {"1", "2", "3", "4", "5", "o'k"}},
    };
    // A definition's own condition that begins with "and" has nothing before it.
    definizione(QStringLiteral("VELM"), QStringLiteral("DOCAND"),
                QStringLiteral("select doc.numero \"numero\" from doc where doc.numero like :x"),
                QStringLiteral("doc.numero"), {{QStringLiteral("campi"), QStringLiteral("and doc.importo > 25")}});
    // Copied as it stands, the condition would give "where and doc.importo > 25", which the server
    // rejects. The leading "and" must go from the query, while the label that shows the filter to
    // the user keeps it.
    auto e = apri20(QStringLiteral("DOCAND"), QString());
    EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(e.get(), QStringLiteral("numero")), (QStringList{"3", "4"}));
    EXPECT_TRUE(e->v_filtro_impostato->Text().startsWith(QStringLiteral("and doc.importo > 25")));
    e.reset();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri20(QStringLiteral("DOCF"), QString(), c.filtri);
        EXPECT_EQ(vx_test::DbFinestraGriglia::mostrati(f.get(), QStringLiteral("numero")), c.numeri);
        // None of the values may be written into the query: 12.5 could turn up with a decimal
        // comma, the quote in o'k would end a literal early, and the date would show as 2024.
        EXPECT_FALSE(f->query->SQL().Text().contains(QStringLiteral("12,5")));
        EXPECT_FALSE(f->query->SQL().Text().contains(QStringLiteral("o'k")));
        EXPECT_FALSE(f->query->SQL().Text().contains(QStringLiteral("2024")));
    }
}

// ---- the choice -----------------------------------------------------------------------------

TEST_F(DbFinestraGriglia, TheChosenKeyGoesBack)
{
    // The value puts the current row on cab; Down then moves to xaby, the next in the grid's
    // order, so the key sent back is not simply the one received.
    auto f = apri20(QStringLiteral("ART"), QStringLiteral("cab"));
    vis20_tasto_griglia(f.get(), Qt::Key_Down);
    QTest::keyClick(f->cx_griglia_tabella->table(), Qt::Key_Return);
    EXPECT_EQ(m->passaggio.valore_lookup, QVariant(QStringLiteral("xaby")));
    EXPECT_TRUE(f.chiusa());

    // Two key fields, separated by a semicolon: the choice then goes back as a list with the
    // values in the order of the fields, not as a single value.
    definizione(
        QStringLiteral("VELM"), QStringLiteral("DOCDUE"),
        QStringLiteral("select doc.numero \"numero\", doc.importo \"importo\" from doc where doc.numero like :x"),
        QStringLiteral("doc.numero;doc.importo"));
    f = apri20(QStringLiteral("DOCDUE"), QString());
    f->cx_griglia_tabella->set_current_row(vis20_riga_di(f.get(), QStringLiteral("numero"), QStringLiteral("3")));
    // A user's double click: a click, then the second press.
    QTableView* t = f->cx_griglia_tabella->table();
    // The point is worked out after the current row has been set, from the cell's own rectangle.
    // Those coordinates belong to the viewport, which is also the widget that receives the mouse
    // events.
    const QPoint posto = t->visualRect(t->currentIndex()).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, posto);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, posto);
    const QVariantList scelto = m->passaggio.valore_lookup.toList();
    // Stops the test here if the list is short, since the two lines below index into it.
    ASSERT_EQ(scelto.size(), 2);
    EXPECT_EQ(scelto[0].toString(), QStringLiteral("3"));
    EXPECT_EQ(scelto[1].toDouble(), 30.0);
}

TEST_F(DbFinestraGriglia, MultipleSelectionInTheOrderChosen)
{
    // The last argument, "si", turns on multiple selection.
    auto f = apri20(QStringLiteral("ART"), QString(), {}, QStringLiteral("si"));
    // xaby is selected before ab1, the reverse of their order in the grid, so a list built by
    // walking the rows would come out differently.
    f->cx_griglia_tabella->select_row(vis20_riga_di(f.get(), QStringLiteral("codice"), QStringLiteral("xaby")), true);
    f->cx_griglia_tabella->select_row(vis20_riga_di(f.get(), QStringLiteral("codice"), QStringLiteral("ab1")), true);
    vis20_tasto_griglia(f.get(), Qt::Key_Return);
    EXPECT_EQ(lista, (QStringList{"xaby", "ab1"}));
    // The keys go back through the list, and the single value is left empty.
    EXPECT_EQ(m->passaggio.valore_lookup, QVariant(QString()));

    // No highlighted row: the current row's key; a null key adds nothing.
    esegui_ditta(QStringLiteral("insert into doc (numero, importo) values (null, 50)"));
    definizione(
        QStringLiteral("VELM"), QStringLiteral("DOCNUM"),
        QStringLiteral("select doc.importo \"importo\", doc.numero \"numero\" from doc where doc.numero like :x"),
        QStringLiteral("doc.importo;doc.numero"));
    // The empty text finds the row whose number is null, because a null cell shows as empty. Its
    // key must not enter the list as an empty string.
    struct Caso {
        const char* numero;
        QStringList lista;
    } casi[] = {{"2", {"2"}}, {"", {}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero);
        f = apri20(QStringLiteral("DOCNUM"), QString(), {}, QStringLiteral("si"));
        // An old entry is put in the list on purpose: the choice has to empty the list first, even
        // when it then adds nothing, as with the null key.
        lista = QStringList{"vecchio"};
        const int riga = vis20_riga_di(f.get(), QStringLiteral("numero"), QLatin1String(c.numero));
        ASSERT_GE(riga, 0);
        f->cx_griglia_tabella->set_current_row(riga);
        EXPECT_TRUE(f->restituisci_scelta());
        // With two key fields the list takes the second one: the number is returned, not the
        // amount that comes first.
        EXPECT_EQ(lista, c.lista);
        EXPECT_EQ(m->passaggio.valore_lookup.toList().size(), 2) << "two key fields leave two empty values";
    }

    // With three key fields multiple selection cannot assign a code: Enter gives the message, and
    // the window has to stay open.
    definizione(QStringLiteral("VELM"), QStringLiteral("DOCTRE"),
                QStringLiteral("select doc.importo \"importo\", doc.numero \"numero\", doc.id \"id\" from doc "
                               "where doc.numero like :x"),
                QStringLiteral("doc.importo;doc.numero;doc.id"));
    f = apri20(QStringLiteral("DOCTRE"), QString(), {}, QStringLiteral("si"));
    f->cx_griglia_tabella->set_current_row(0);
    driver->answer_message(vcl::mrOk, QStringLiteral("codice non assegnabile"));
    vis20_tasto_griglia(f.get(), Qt::Key_Return);
    EXPECT_FALSE(f.chiusa());
}

TEST_F(DbFinestraGriglia, F5RunsTheArchiveProgramOnATextValueOnly)
{
    // The window is opened with a null value, not a text, so F5 answers with a message and does
    // not run the program.
    auto f = apri20(QStringLiteral("ART"), QVariant(), {}, QStringLiteral("no"), QStringLiteral("GESPROVA"));
    driver->answer_message(vcl::mrOk, QStringLiteral("la funzione di gestione per questo archivio non è utilizzabile"));
    vis20_tasto_griglia(f.get(), Qt::Key_F5);

    // The program name is in small letters here and still leads to the class TGESPROVA.
    f = apri20(QStringLiteral("ART"), QStringLiteral("xaby"), {}, QStringLiteral("no"), QStringLiteral("gesprova"));
    QVariant passato;
    // The handler stands in for the user in the program's screen and notes the code it was given.
    // Were it never called, `passato` would stay invalid and the comparison below would fail.
    driver->handle_form(QStringLiteral("TGESPROVA"), [&passato](QWidget* w) {
        passato = dynamic_cast<tschermata_lanciabile*>(w)->codice;
        return int(vcl::mrOk);
    });
    vis20_tasto_griglia(f.get(), Qt::Key_F5);
    EXPECT_EQ(passato, QVariant(QStringLiteral("xaby")));
    EXPECT_FALSE(f.chiusa());

    // The name has no screen behind it: two messages follow each other, and the answers are
    // registered in the order in which they appear. The window survives both.
    f->programma_gestione = QStringLiteral("NONESISTE");
    driver->answer_message(vcl::mrOk, QStringLiteral("[NONESISTE] non esiste"));
    driver->answer_message(vcl::mrOk, QStringLiteral("programma non eseguibile in questo contesto"));
    vis20_tasto_griglia(f.get(), Qt::Key_F5);
    EXPECT_FALSE(f.chiusa());

    // Without a program F5 does nothing at all.
    f->programma_gestione.clear();
    // No answer is registered for this key press, since no message is expected.
    vis20_tasto_griglia(f.get(), Qt::Key_F5);
}

TEST_F(DbFinestraGriglia, TheTouchButtonChoosesLikeEnter)
{
    // Set before opening, because the window decides on showing the button while it opens.
    m->aspetto.modalita_touch = true;
    auto f = apri20(QStringLiteral("ART"), QStringLiteral("cab"));
    EXPECT_TRUE(f->v_scegli->isVisible());
    // No row was picked by hand: the button takes the current row, which the caller's value had
    // placed on cab.
    f->v_scegli->click();
    EXPECT_EQ(m->passaggio.valore_lookup, QVariant(QStringLiteral("cab")));
    EXPECT_TRUE(f.chiusa());
}

// ---- a linked field of a data screen opens the browse window -------------------------------------

TEST_F(DbFinestraGriglia, F4OnALinkedFieldOpensTheBrowseWindowWithTheCompanySetting)
{
    // The company setting that makes linked fields open this window; it has to be stored before
    // the screen is created.
    imposta(QStringLiteral("dit"), {QStringLiteral("nuovo_vis")}, {QStringLiteral("si")});
    auto s = vcl::create_scoped_form<TSCHERMATAPROVA>(nullptr);
    s->Show();
    QApplication::setActiveWindow(s.get());
    // Keyboard focus belongs to the active window only, so without this wait the keys for the
    // field could get lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    s->v_articolo->setFocus();
    QTest::keyClicks(s->v_articolo, QStringLiteral("ca"));
    bool aperta = false;
    // The handler takes the place of the modal loop: it shows the window itself, plays the user's
    // part, and hands the modal result back to the code that opened it.
    driver->handle_form(QStringLiteral("TVIS20INH"), [&aperta](QWidget* w) {
        auto* f = static_cast<TVIS20*>(w);
        f->show();
        aperta = true;
        // What was typed in the field arrives as the global filter, and the grid is already on the
        // code that begins with it.
        EXPECT_EQ(f->v_filtro->Text(), QStringLiteral("ca"));
        EXPECT_EQ(vx_test::DbFinestraGriglia::corrente(f, QStringLiteral("codice")), QStringLiteral("cab"));
        QTableView* t = f->cx_griglia_tabella->table();
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Down);
        QTest::keyClick(t, Qt::Key_Return);
        return f->ModalResult();
    });
    QTest::keyClick(s->v_articolo, Qt::Key_F4);
    // The checks inside the handler prove nothing if it never ran; this flag makes that a failure.
    EXPECT_TRUE(aperta);
    // The key chosen in the window has to replace the "ca" typed in the field.
    EXPECT_EQ(s->v_articolo->Text(), QStringLiteral("xaby"));
}
