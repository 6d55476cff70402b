/*
 * Checks what trzdbgrid_vx changes in the class library's grid: starting options, lower-case
 * titles, multiselect, clicks, memo cells, the marked title, the decimal key and zoom. The fixture
 * fills a three-row table, links it to the grid through a data source and shows the grid, so that
 * simulated mouse events and pictures work on real cells. Tests move the table or the grid and
 * read the result back through the grid's own calls. Where the difference from the base matters, a
 * plain TRzDBGrid on the same source serves as the comparison.
 */
#include "trzdbgrid_vx.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "TBookmarkList.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TVirtualTable.h"
#include "TabellaArticoli.h"

using namespace vcl;

namespace {

class GridVxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three rows of codice, prezzo and note, in that column order. The tests rely on it:
        // column 1 is the number and column 2 the memo.
        vx_test::riempi_articoli(table, {{"A1", "prima nota"}, {"B2", "seconda nota"}, {"C3", ""}}, 1.5);
        source.set_DataSet(&table);
        grid.set_DataSource(&source);
        grid.resize(500, 200);
        grid.show();
    }

    // The rectangle is in viewport coordinates, so clicks on this point must be sent to the
    // viewport and not to the grid.
    QPoint cell(int row, int column) { return grid.visualRect(grid.model()->index(row, column)).center(); }
    QImage picture_of(int row, int column)
    {
        return grid.viewport()->grab(grid.visualRect(grid.model()->index(row, column))).toImage();
    }

    // Members are destroyed in reverse order, so the grid goes before the source and the source
    // before the table it reads.
    TVirtualTable table;
    TDataSource source;
    trzdbgrid_vx grid;
};

TEST_F(GridVxTest, StartsWithTheSuitesOptions)
{
    // Compared as a whole set, so an extra option fails the test as much as a missing one.
    const TDBGridOptions expected = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
        dgConfirmDelete | dgCancelOnExit | dgTitleClick;
    EXPECT_EQ(grid.options(), expected);
    EXPECT_EQ(grid.Options(), expected);
    EXPECT_EQ(grid.DrawingStyle(), gdsClassic);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(grid.tabKeyNavigation());
}

TEST_F(GridVxTest, TitlesAreLowerCaseWhateverTheDesignerWroteAndAPaintChangesNothing)
{
    // Default columns take the field's label.
    table.FieldByName("prezzo")->set_DisplayLabel("Prezzo UNITARIO");
    ASSERT_EQ(grid.Columns()->Count(), 3);
    EXPECT_EQ(grid.Columns()->Items(1)->Title()->Caption(), "prezzo unitario");

    // Columns added by hand take the place of the default ones: after this, header 0 is the new
    // column's title and no longer the default one for codice.
    TColumn* c = grid.Columns()->Add();
    c->set_FieldName("codice");
    c->Title()->set_Caption("Codice ARTICOLO");
    TColumn* d = grid.Columns()->Add();
    d->set_FieldName("note");
    EXPECT_EQ(c->Title()->Caption(), "codice articolo");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "codice articolo");
    EXPECT_EQ(d->Title()->Caption(), "note");

    // Both signals are counted because a title could be changed alone or by rebuilding the whole
    // model. Either one during a paint would mean that painting alters the grid's state.
    int header_changes = 0;
    QObject::connect(grid.model(), &QAbstractItemModel::headerDataChanged, [&] { ++header_changes; });
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, [&] { ++header_changes; });
    grid.grab();
    EXPECT_EQ(header_changes, 0) << "painting the grid changes no title";
}

TEST_F(GridVxTest, MultiselectOffLeavesNoRowSelected)
{
    grid.set_multiselect(true);
    EXPECT_TRUE(grid.Options() & dgMultiSelect);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(0, 0));
    // Control adds the third row to the first; a plain click would replace the selection.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell(2, 0));
    ASSERT_EQ(grid.SelectedRows()->Count(), 2);

    grid.set_multiselect(false);
    // Both records of the selection must be emptied: the grid's bookmark list and the view's
    // selection model.
    EXPECT_EQ(grid.SelectedRows()->Count(), 0);
    EXPECT_FALSE(grid.selectionModel()->isRowSelected(2, {}));
    EXPECT_FALSE(grid.Options() & dgMultiSelect);
}

TEST_F(GridVxTest, OptionsReadBackFollowMultiselect)
{
    struct Case {
        bool multiselect;
        TDBGridOptions written;
        bool reads_multi;
    };
    // The value read back takes its multiselect bit from the property and the rest from what was
    // written. With the property off, dgTitles with dgMultiSelect reads as dgTitles; with it on,
    // dgTitles alone reads with the bit added.
    const std::vector<Case> cases = {
        {false, dgTitles | dgMultiSelect, false},
        {true, dgTitles, true},
        {true, dgTitles | dgMultiSelect, true},
        {false, dgTitles, false},
    };
    for (const Case& c : cases) {
        // The property is set first because it also changes the base grid's options, which the
        // write on the next line then replaces.
        grid.set_multiselect(c.multiselect);
        grid.set_options(c.written);
        const TDBGridOptions read = grid.options();
        EXPECT_EQ(bool(read & dgMultiSelect), c.reads_multi) << c.multiselect << " " << int(c.written);
        EXPECT_EQ(read & ~TDBGridOptions(dgMultiSelect), TDBGridOptions(dgTitles));
        // The base grid has what was written.
        EXPECT_EQ(grid.Options(), c.written);
    }
    // By name, as the root form reads it.
    grid.set_multiselect(true);
    EXPECT_TRUE(grid.property("multiselect").toBool());
    EXPECT_TRUE(grid.property("options").toInt() & dgMultiSelect);
}

TEST_F(GridVxTest, ReleaseWithoutPressOnTheGridIsIgnored)
{
    int clicks = 0, releases = 0;
    grid.OnCellClick = [&](TColumn*) { ++clicks; };
    grid.OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++releases; };
    // A release with no press before it reaches neither handler.
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cell(1, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(releases, 0);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(1, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, 1);
    // The press was used up by that click.
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cell(1, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(GridVxTest, MemoCellsShowTheirText)
{
    // Two memo cells with different texts look different; the class
    // library's placeholder would make them look the same.
    table.Last(); // keep the current-row highlight off the rows compared
    const QImage first = picture_of(0, 2);
    const QImage second = picture_of(1, 2);
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(first, second);

    TRzDBGrid plain;
    plain.set_DataSource(&source);
    plain.resize(500, 200);
    plain.show();
    // Equal column widths keep the two grids' memo cells comparable.
    plain.setColumnWidth(2, grid.columnWidth(2));
    const auto plain_picture = [&](int row) {
        return plain.viewport()->grab(plain.visualRect(plain.model()->index(row, 2))).toImage();
    };
    // Both grids share the source, so row 2 is current here too and rows 0 and 1 could differ in
    // their text alone. Equal pictures prove that the base grid does not draw it.
    EXPECT_EQ(plain_picture(0), plain_picture(1));
}

TEST_F(GridVxTest, TitleClickSelectsTheColumn)
{
    TColumn* clicked = nullptr;
    grid.OnTitleClick = [&](TColumn* c) { clicked = c; };
    QHeaderView* titles = grid.horizontalHeader();
    // The point lies 5 pixels inside the section, off the border where a header takes a press as
    // the start of a resize.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(2) + 5, titles->height() / 2));
    EXPECT_EQ(clicked, grid.Columns()->Items(2));
    EXPECT_EQ(grid.SelectedIndex(), 2);
    EXPECT_EQ(grid.SelectedField(), table.FieldByName("note"));

    // A handler that empties the grid's columns does not turn the click into an error.
    grid.OnTitleClick = [&](TColumn*) { grid.Columns()->Clear(); };
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(1) + 5, titles->height() / 2));
    EXPECT_EQ(grid.SelectedIndex(), -1);
}

TEST_F(GridVxTest, TheColumnChosenByItsTitleIsMarkedGreenAndTheOneBeforeGetsItsColourBack)
{
    const QColor verde(0, 255, 0); // the class library's clLime, 65280
    const QColor giallo(Qt::yellow);
    TDBGridColumns* colonne = grid.Columns();
    // Column 1 has a colour of its own and columns 0 and 2 have none, so the test covers both
    // kinds of restoring.
    colonne->Items(1)->Title()->set_Color(giallo);
    const QColor normale = colonne->Items(0)->Title()->Color();
    QHeaderView* titles = grid.horizontalHeader();
    const auto clic = [&](int colonna) {
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(colonna) + 5, titles->height() / 2));
    };
    const auto colori = [&] {
        return QList<QColor>{colonne->Items(0)->Title()->Color(), colonne->Items(1)->Title()->Color(),
                             colonne->Items(2)->Title()->Color()};
    };
    clic(1);
    EXPECT_EQ(colori(), (QList<QColor>{normale, verde, normale}));
    // The column is green already. If the grid saved the colour again here, it would later restore
    // green instead of yellow.
    clic(1);
    EXPECT_EQ(colori(), (QList<QColor>{normale, verde, normale})) << "a second click keeps the mark";
    clic(0);
    EXPECT_EQ(colori(), (QList<QColor>{verde, giallo, normale}));
    EXPECT_FALSE(colonne->Items(2)->Title()->own_color());

    // A title the screen recoloured meanwhile keeps the screen's colour.
    const QColor azzurro(0, 255, 255);
    // Column 0 is the marked one at this point. Moving the mark may restore the saved colour only
    // while the title is still green, otherwise the screen's change would be lost.
    colonne->Items(0)->Title()->set_Color(azzurro);
    clic(2);
    EXPECT_EQ(colori(), (QList<QColor>{azzurro, giallo, verde}));
    clic(1);
    EXPECT_EQ(colori(), (QList<QColor>{azzurro, verde, normale}));
    // Comparing colours is not enough: writing the normal colour back would look the same but
    // would leave the title with a colour of its own.
    EXPECT_FALSE(colonne->Items(2)->Title()->own_color()) << "an unset colour goes back to following the grid";
}

TEST_F(GridVxTest, BothSeparatorKeysGiveTheDecimalSeparatorInNumberColumns)
{
    QString typed;
    // The handler receives the key after the grid has converted it, so typed shows the result and
    // not the key pressed.
    grid.OnKeyPress = [&](QObject*, QChar& key) { typed += key; };
    grid.set_SelectedIndex(1);
    QTest::keyClick(&grid, '.');
    QTest::keyClick(&grid, ',');
    EXPECT_EQ(typed, ",,");
    typed.clear();
    // Column 0 holds text, where the point must stay a point.
    grid.set_SelectedIndex(0);
    QTest::keyClick(&grid, '.');
    EXPECT_EQ(typed, ".");
}

TEST_F(GridVxTest, ZoomLeavesColumnWidthsAlone)
{
    grid.setGeometry(10, 10, 200, 100);
    grid.Columns()->Items(0)->set_Width(60);
    const int width = grid.Columns()->Items(0)->Width();
    const int row_height = grid.DefaultRowHeight();
    // The scale is 150/100, so position 10 becomes 15 and the size 200 by 100 becomes 300 by 150,
    // while the column width and the row height stay.
    grid.ChangeScale(150, 100);
    EXPECT_EQ(grid.geometry(), QRect(15, 15, 300, 150));
    EXPECT_EQ(grid.Columns()->Items(0)->Width(), width);
    EXPECT_EQ(grid.DefaultRowHeight(), row_height);

    TRzDBGrid plain;
    plain.set_DataSource(&source);
    const int plain_width = plain.Columns()->Items(0)->Width();
    plain.ChangeScale(150, 100);
    // The base grid does scale its columns, in whole numbers: a width of 64 would become 96.
    EXPECT_EQ(plain.Columns()->Items(0)->Width(), plain_width * 150 / 100);
}

} // namespace
