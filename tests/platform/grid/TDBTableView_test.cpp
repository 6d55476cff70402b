/*
 * Checks what a table view shows over an in-memory dataset: order, filters, sums, groups,
 * selection and keys, driven by the view's own calls and by simulated mouse and keyboard. The
 * fixture puts five records into a table, joins it to the view through a data source, and the
 * tests compare mainly the codes shown and the footer texts. Three ways of counting rows run side
 * by side: data rows as shown, rows of the table's model, which add a footer per group, and
 * records in dataset order. Pattern matching is tested by itself, without a view.
 */
#include "TDBTableView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "TDataSource.h"
#include "TVirtualTable.h"

using namespace vcl;

namespace {

// Five articles in memory, shown by a table view on screen.
class TableViewTest : public ::testing::Test {
protected:
    // The fields are defined before Open(), and their order gives the column numbers used in the
    // tests: codice 0, gruppo 1, prezzo 2, pezzi 3. The view is joined on once the rows are in and
    // the cursor is back on A1.
    void SetUp() override
    {
        table.FieldDefs().Add("codice", ftString, 10);
        table.FieldDefs().Add("gruppo", ftString, 10);
        table.FieldDefs().Add("prezzo", ftFloat);
        table.FieldDefs().Add("pezzi", ftInteger);
        table.Open();
        add("A1", "viti", 1.5, 10);
        add("B2", "dadi", 0.25, 4);
        add("C3", "viti", 3, 1);
        add("D4", "dadi", 2, 7);
        add("E5", "rondelle", 1, 3);
        table.First();
        source.set_DataSet(&table);
        view.set_DataSource(&source);
        view.resize(600, 300);
        view.show();
    }
    // Needs the table open. It also serves after a reopening, to bring in new rows while the view
    // is attached.
    void add(const char* codice, const char* gruppo, double prezzo, int pezzi)
    {
        table.Append();
        table.FieldByName("codice")->set_AsString(QLatin1String(codice));
        table.FieldByName("gruppo")->set_AsString(QLatin1String(gruppo));
        table.FieldByName("prezzo")->set_AsFloat(prezzo);
        table.FieldByName("pezzi")->set_AsInteger(pezzi);
        table.Post();
    }
    // Column 0 of the data rows in the order shown, the short form in which sorting, filtering and
    // grouping are compared. Group footers take no part.
    QStringList codici() const
    {
        QStringList r;
        for (int i = 0; i < view.row_count(); ++i)
            r << view.cell_text(i, 0);
        return r;
    }
    // Clicks the middle of a title with the mouse, modifiers held, so the header's own handling is
    // tested too; tests that only need a sort call title_click() on the view.
    void click_title(int column, Qt::KeyboardModifiers m)
    {
        QHeaderView* h = view.table()->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, m, p);
    }

    TVirtualTable table;
    TDataSource source;
    TDBTableView view;
};

} // namespace

TEST_F(TableViewTest, ColumnsComeFromTheFieldsAndNothingIsEditable)
{
    ASSERT_EQ(view.column_count(), 4);
    EXPECT_EQ(view.column_field(2), QStringLiteral("prezzo"));
    EXPECT_EQ(codici(), (QStringList{"A1", "B2", "C3", "D4", "E5"}));
    const QModelIndex i = view.table()->model()->index(0, 0);
    // Checked twice, by the flag and by its effect: neither F2 nor typed letters may open an
    // editor that writes into the dataset.
    EXPECT_FALSE(view.table()->model()->flags(i) & Qt::ItemIsEditable);
    view.table()->setCurrentIndex(i);
    view.table()->setFocus();
    QTest::keyClick(view.table(), Qt::Key_F2);
    QTest::keyClicks(view.table(), QStringLiteral("zz"));
    EXPECT_EQ(table.FieldByName("codice")->AsString(), QStringLiteral("A1"));
}

TEST_F(TableViewTest, FindPanelFilterRowAndFooterFollowWhatIsShown)
{
    EXPECT_EQ(view.footer_text(2), QStringLiteral("7,75"));
    EXPECT_EQ(view.footer_text(3), QStringLiteral("25"));
    EXPECT_EQ(view.footer_text(0), QString()) << "a text column has no sum";

    QTest::keyClicks(view.find_edit(), QStringLiteral("VIT"));
    EXPECT_EQ(codici().size(), 5) << "the find panel waits for Enter";
    // Enter applies the text. It is found in gruppo whatever its case, and the footer then covers
    // those rows alone: 10 + 1 = 11 pieces.
    QTest::keyClick(view.find_edit(), Qt::Key_Return);
    EXPECT_EQ(codici(), (QStringList{"A1", "C3"}));
    EXPECT_EQ(view.footer_text(3), QStringLiteral("11"));

    view.set_find_text(QString());
    // Here no Enter is needed: the filter row applies while it is typed into. dadi leaves 0.25 + 2
    // = 2,25.
    QTest::keyClicks(view.filter_edit(1), QStringLiteral("da"));
    EXPECT_EQ(codici(), (QStringList{"B2", "D4"}));
    EXPECT_EQ(view.footer_text(2), QStringLiteral("2,25"));
    // Joined to the edit already filled: of B2 and D4 only D4 has a 4, which need not be at the
    // start of the code.
    QTest::keyClicks(view.filter_edit(0), QStringLiteral("4"));
    EXPECT_EQ(codici(), QStringList{"D4"});
}

TEST_F(TableViewTest, NavigatorEmptyAndBusyTexts)
{
    view.set_empty_text(QStringLiteral("<nessun dato>"));
    view.set_busy_text(QStringLiteral("attendere..."));
    // Rows count from 0 and the navigator from 1, so row 2 reads as 3.
    view.set_current_row(2);
    EXPECT_EQ(view.navigator_text(), QStringLiteral("3 di 5"));
    EXPECT_EQ(table.FieldByName("codice")->AsString(), QStringLiteral("C3")) << "the record follows the row";
    // The names in brackets are replaced, here by 3 and 5; the rest of the text stays as given.
    view.set_navigator_info(QStringLiteral("record [RecordIndex] su [RecordCount]"));
    EXPECT_EQ(view.navigator_text(), QStringLiteral("record 3 su 5"));
    // With rows to show and no work under way, nothing lies over the table.
    EXPECT_EQ(view.overlay_text(), QString());
    view.set_busy(true);
    EXPECT_EQ(view.overlay_text(), QStringLiteral("attendere..."));
    view.set_busy(false);
    // Set from code, the find text applies without Enter. No row is left, and that brings up the
    // empty text.
    view.set_find_text(QStringLiteral("nessuno ha questo"));
    EXPECT_EQ(view.overlay_text(), QStringLiteral("<nessun dato>"));
}

TEST_F(TableViewTest, TitleClicksSortShiftAddsCtrlRemoves)
{
    struct Passo {
        int colonna;
        Qt::KeyboardModifiers tasti;
        QStringList attesi;
    };
    // Each step starts from the sort the one before it left. Equal groups keep the dataset's order
    // even when descending, so B2 stays ahead of D4. Adding the price changes nothing to see at
    // first, since 0.25 and 2, like 1.5 and 3, already rise in that order; turning it to
    // descending proves it is the second key.
    const Passo passi[] = {
        {1, Qt::NoModifier, {"B2", "D4", "E5", "A1", "C3"}},      // by group
        {1, Qt::NoModifier, {"A1", "C3", "E5", "B2", "D4"}},      // again: descending
        {1, Qt::NoModifier, {"B2", "D4", "E5", "A1", "C3"}},      // and back
        {2, Qt::ShiftModifier, {"B2", "D4", "E5", "A1", "C3"}},   // then by price within the group
        {2, Qt::ShiftModifier, {"D4", "B2", "E5", "C3", "A1"}},   // price descending within the group
        {1, Qt::ControlModifier, {"C3", "D4", "A1", "E5", "B2"}}, // group out: price descending alone
        {2, Qt::ControlModifier, {"A1", "B2", "C3", "D4", "E5"}}, // nothing left: the dataset's order
    };
    for (const Passo& p : passi) {
        click_title(p.colonna, p.tasti);
        EXPECT_EQ(codici(), p.attesi) << p.colonna << " " << int(p.tasti);
    }
}

TEST_F(TableViewTest, MultiSelectGivesTheRecordsInTheOrderChosen)
{
    view.set_multi_select(true);
    // With the order reversed, rows 3 and 0 are records 1 and 4, so a mix-up of the two numberings
    // shows in the result.
    click_title(0, Qt::NoModifier);
    click_title(0, Qt::NoModifier); // E5 first
    // Plain clicks, without Ctrl, add to the choice in this mode.
    for (int riga : {3, 0, 2}) {
        const QRect r = view.table()->visualRect(view.table()->model()->index(riga, 0));
        QTest::mouseClick(view.table()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    // Rows 3, 0, 2 of the descending order are B2, E5, C3: records 1, 4, 2.
    EXPECT_EQ(view.selected_records(), (std::vector<int>{1, 4, 2}));
    const QRect r = view.table()->visualRect(view.table()->model()->index(0, 0));
    // Row 0 is E5, record 4. It alone leaves the choice, and the other two keep their order.
    QTest::mouseClick(view.table()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(view.selected_records(), (std::vector<int>{1, 2})) << "clicked again: out of the choice";

    // Made after the clicks, so both spies hear the keys only. Enter activates the row and x is
    // passed on as typed, while neither Enter nor Down counts as a character.
    QSignalSpy scelta(&view, &TDBTableView::activated_row);
    QSignalSpy digitato(&view, &TDBTableView::typed_character);
    view.table()->setFocus();
    QTest::keyClick(view.table(), Qt::Key_Return);
    EXPECT_EQ(scelta.count(), 1);
    QTest::keyClick(view.table(), 'x');
    QTest::keyClick(view.table(), Qt::Key_Down);
    ASSERT_EQ(digitato.count(), 1);
    EXPECT_EQ(digitato.at(0).at(0).value<QChar>(), QChar(u'x'));
}

TEST(TableViewLike, PatternsMatchAsTheServersLike)
{
    // maiuscole set to true makes case matter. % takes any run of characters, even none, _ exactly
    // one, and the pattern has to cover the whole text, so "vit" does not match "viti". For "aab"
    // like "%ab" the try from the first a fails at the second one, so % has to take one more
    // character before the rest fits.
    struct Caso {
        const char* testo;
        const char* modello;
        bool maiuscole;
        bool atteso;
    } casi[] = {{"viti", "viti", false, true}, {"viti", "VITI", false, true},
                {"viti", "VITI", true, false}, {"viti", "vi%", false, true},
                {"viti", "%ti", false, true},  {"viti", "%it%", false, true},
                {"viti", "v_ti", false, true}, {"viti", "v_t", false, false},
                {"viti", "v%i%", false, true}, {"viti", "%", false, true},
                {"", "%", false, true},        {"", "_", false, false},
                {"viti", "vit", false, false}, {"dadi e viti", "d%v%i", false, true},
                {"aab", "%ab", false, true},   {"abab", "%ab%ab", false, true},
                {"12,5", "12,5", false, true}};
    for (const Caso& c : casi) {
        // Names the pair that failed, as all of them run in one loop.
        SCOPED_TRACE(std::string(c.testo) + " like " + c.modello);
        EXPECT_EQ(TDBTableView::like_match(QLatin1String(c.testo), QLatin1String(c.modello), c.maiuscole), c.atteso);
    }
}

TEST_F(TableViewTest, ConditionsJoinedByAndOrOrEachChangeSignalledOnce)
{
    QSignalSpy cambi(&view, &TDBTableView::filter_changed);
    // From here on what stands in the filter row is read as a pattern.
    view.set_filter_row_patterns(true);
    // Changes between begin and end are gathered and signalled once. Outside such a pair a single
    // change signals by itself, as the operator does a few lines below.
    view.begin_filter_update();
    view.set_filter_operator(TDBTableView::filter_join::any);
    view.set_filter_condition(0, QStringLiteral("a%"));
    view.set_filter_condition(1, QStringLiteral("%dad%"));
    view.end_filter_update();
    EXPECT_EQ(cambi.count(), 1);
    // a% takes A1, %dad% takes B2 and D4, which makes 10 + 4 + 7 = 21 pieces.
    EXPECT_EQ(codici(), (QStringList{"A1", "B2", "D4"}));
    EXPECT_EQ(view.filter_edit(1)->text(), QStringLiteral("%dad%")) << "the filter row shows the conditions";
    EXPECT_EQ(view.footer_text(3), QStringLiteral("21"));

    view.set_filter_operator(TDBTableView::filter_join::all);
    EXPECT_EQ(cambi.count(), 2);
    // With both conditions required nothing is left: A1, the one code beginning with a, is among
    // the viti.
    EXPECT_TRUE(codici().isEmpty());
    // A new condition on a column replaces the one it had, so this takes the place of a% and D4
    // satisfies both.
    view.set_filter_condition(0, QStringLiteral("%4"));
    EXPECT_EQ(codici(), QStringList{"D4"});

    // The switch holds for conditions already set as well: %DAD% misses dadi while it is on and
    // finds it again, untouched, once it is off.
    view.set_filter_case_sensitive(true);
    view.set_filter_condition(1, QStringLiteral("%DAD%"));
    EXPECT_TRUE(codici().isEmpty());
    view.set_filter_case_sensitive(false);
    EXPECT_EQ(codici(), QStringList{"D4"});

    // Typed into the filter row, a pattern applies when the edit is left.
    view.clear_filter();
    EXPECT_EQ(codici().size(), 5);
    view.filter_edit(1)->setFocus();
    QTest::keyClicks(view.filter_edit(1), QStringLiteral("viti"));
    // All five rows stay while the pattern is being typed; Enter takes it over.
    EXPECT_EQ(codici().size(), 5);
    QTest::keyClick(view.filter_edit(1), Qt::Key_Return);
    EXPECT_EQ(codici(), (QStringList{"A1", "C3"}));
    EXPECT_EQ(view.filter_row_column(view.filter_edit(1)), 1);
    // A widget that is no edit of the filter row gives -1.
    EXPECT_EQ(view.filter_row_column(view.table()), -1);
}

TEST_F(TableViewTest, ConditionsFollowTheirFieldsOverNewRows)
{
    // The condition outlives closing and opening, and rows appended later are filtered as they
    // come. The reopened table starts empty: A1 and C3 would match viti too, yet only F6 is shown.
    view.set_filter_condition(1, QStringLiteral("viti"));
    table.Close();
    EXPECT_EQ(view.row_count(), 0);
    table.Open();
    add("F6", "viti", 1, 1);
    add("G7", "dadi", 1, 1);
    EXPECT_EQ(codici(), QStringList{"F6"});
    ASSERT_EQ(view.filter_conditions().size(), 1u);
    EXPECT_EQ(view.filter_conditions()[0].column, 1);
}

TEST_F(TableViewTest, GroupsLeadTheSortAndSumTheirRows)
{
    view.title_click(0, Qt::NoModifier);
    view.title_click(0, Qt::NoModifier); // codice descending
    // The group takes the lead in ascending order, and the descending code chosen before decides
    // within it, so D4 comes ahead of B2.
    view.set_group_columns({1});
    EXPECT_EQ(codici(), (QStringList{"D4", "B2", "E5", "C3", "A1"}));
    const auto gruppi = view.group_footers();
    ASSERT_EQ(gruppi.size(), 3u);
    EXPECT_EQ(gruppi[0].value, QStringLiteral("dadi"));
    EXPECT_EQ(gruppi[0].rows, 2);
    // sums holds a text per column: the pieces of dadi are 7 + 4 = 11.
    EXPECT_EQ(gruppi[0].sums.value(3), QStringLiteral("11"));
    EXPECT_EQ(gruppi[2].value, QStringLiteral("viti"));
    // first_row counts data rows: two dadi and one rondelle come before viti, and their footers
    // are left out.
    EXPECT_EQ(gruppi[2].first_row, 3);
    EXPECT_EQ(gruppi[2].sums.value(2), QStringLiteral("4,5"));
    EXPECT_EQ(gruppi[2].sums.value(0), QString());
    // Within the groups the rows fall back to the dataset's order, B2 ahead of D4. The grouping is
    // not among the sort keys, so these can be empty while it holds.
    view.clear_sorting();
    EXPECT_TRUE(view.sort_keys().empty());
    EXPECT_EQ(codici(), (QStringList{"B2", "D4", "E5", "A1", "C3"})) << "clearing the sort keeps the groups";
}

TEST_F(TableViewTest, EachGroupShowsItsFooterRowAndTheRowsStayTheData)
{
    // dadi, rondelle and viti have 2, 1 and 2 rows, each group followed by its footer, so the
    // footers stand on model rows 2, 4 and 7.
    view.set_group_columns({1});
    QAbstractItemModel* shown = view.table()->model();
    ASSERT_EQ(shown->rowCount(), 8) << "five rows and three footers";
    const QStringList attesi{"B2", "D4", "", "E5", "", "A1", "C3", ""};
    for (int r = 0; r < shown->rowCount(); ++r)
        EXPECT_EQ(shown->index(r, 0).data().toString(), attesi[r]) << r;
    // The row asked for here is a model row. dadi has 4 + 7 = 11 pieces, and the prices of viti
    // make 1.5 + 3 = 4,5.
    EXPECT_EQ(view.group_footer_text(2, 3), QStringLiteral("11"));
    EXPECT_EQ(view.group_footer_text(7, 2), QStringLiteral("4,5"));
    EXPECT_EQ(view.group_footer_text(1, 3), QString()) << "a data row is no footer";
    EXPECT_EQ(view.row_count(), 5);
    EXPECT_EQ(codici(), (QStringList{"B2", "D4", "E5", "A1", "C3"}));

    // The current row and the dataset follow the data rows; a footer chooses nothing.
    QSignalSpy scelte(&view, &TDBTableView::activated_row);
    // Data row 3 is A1. Two footers stand above it, so the table's current row is 5, while the
    // signal sent by Enter still says 3.
    view.set_current_row(3);
    EXPECT_EQ(view.table()->currentIndex().row(), 5);
    EXPECT_EQ(table.FieldByName("codice")->AsString(), QStringLiteral("A1"));
    view.table()->setFocus();
    QTest::keyClick(view.table(), Qt::Key_Return);
    ASSERT_EQ(scelte.count(), 1);
    EXPECT_EQ(scelte[0][0].toInt(), 3);
    // Model row 4 is the footer of rondelle: it can be made current, but Enter on it sends no
    // signal.
    view.table()->setCurrentIndex(shown->index(4, 0));
    QTest::keyClick(view.table(), Qt::Key_Return);
    EXPECT_EQ(scelte.count(), 1);

    // A filter regroups what is left; no groups, no footers.
    view.set_filter_condition(0, QStringLiteral("%4"));
    EXPECT_EQ(view.table()->model()->rowCount(), 2);
    view.set_group_columns({});
    EXPECT_EQ(view.table()->model()->rowCount(), 1);
    view.select_row(0, false);
    // Row 0 on the screen, but record 3 in the dataset.
    EXPECT_EQ(view.selected_records(), std::vector<int>{3});
}

TEST_F(TableViewTest, TheTitlesMenuGroupsAndUngroups)
{
    // Opens the menu of a title, carries out entry n if it is enabled and returns its text. An
    // entry out of range gives an empty text, because value() answers with a null pointer. The
    // text is read before the entry is triggered, and the menu is deleted here on each call.
    const auto voce = [this](int column, int n) {
        QMenu* menu = view.header_menu(column);
        QAction* a = menu->actions().value(n);
        const QString testo = a ? a->text() : QString();
        if (a && a->isEnabled())
            a->trigger();
        delete menu;
        return testo;
    };
    EXPECT_EQ(voce(1, 0), QStringLiteral("raggruppa per questa colonna"));
    EXPECT_EQ(view.group_columns(), std::vector<int>{1});
    EXPECT_EQ(view.table()->model()->rowCount(), 8);
    // A column added later goes behind the ones there, so gruppo stays the outer level and pezzi
    // becomes the inner one.
    EXPECT_EQ(voce(3, 0), QStringLiteral("raggruppa per questa colonna"));
    EXPECT_EQ(view.group_columns(), (std::vector<int>{1, 3}));
    // Entry 0 depends on the column: on one that is grouped already it takes it out and leaves the
    // others.
    EXPECT_EQ(voce(1, 0), QStringLiteral("togli dal raggruppamento"));
    EXPECT_EQ(view.group_columns(), std::vector<int>{3});
    // Entry 1 works on the grouping as a whole, so it can be used from the title of codice, which
    // is not part of it.
    EXPECT_EQ(voce(0, 1), QStringLiteral("annulla raggruppamento"));
    EXPECT_TRUE(view.group_columns().empty());
    // With the grouping the footer rows go too, and the model is back to the five data rows.
    EXPECT_EQ(view.table()->model()->rowCount(), 5);
}
