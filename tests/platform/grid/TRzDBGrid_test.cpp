/*
 * Drives a database grid on screen with simulated mouse and key events, and checks that the
 * dataset's record, the grid's model and the painted or selected cells agree. The fixture fills a
 * table, links it to a data source and the source to the grid, so a test can act at either end and
 * look at the other. Until a column is added by hand the grid shows one for each visible field;
 * from the first added column on, just the added ones exist, and column numbers in the tests
 * follow from that. Tests of options start from the grid's current or default set and switch
 * single flags.
 */
#include "TRzDBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "DialogDriver.h"
#include "TBookmarkList.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TVirtualTable.h"
#include "TcxStyle.h"

using namespace vcl;

namespace {

// Three articles in memory, shown by a grid on screen.
class GridTest : public ::testing::Test {
protected:
    // The rows go in before the grid is attached, and First leaves the table on A1, so each test
    // begins with row 0 as the current record.
    void SetUp() override
    {
        table.FieldDefs().Add("codice", ftString, 10);
        table.FieldDefs().Add("descrizione", ftString, 30);
        table.FieldDefs().Add("prezzo", ftFloat);
        table.FieldDefs().Add("note", ftMemo);
        table.Open();
        add("A1", "vite", 1.5, "nota lunga");
        add("B2", "dado", 0.25, "");
        add("C3", "rondella", 3, "altra nota");
        table.First();
        source.set_DataSet(&table);
        grid.set_DataSource(&source);
        grid.resize(500, 200);
        grid.show();
    }

    // Append and Post leave the table on the row just added, which is why SetUp calls First after
    // the last one.
    void add(const QString& codice, const QString& descrizione, double prezzo, const QString& note)
    {
        table.Append();
        table.FieldByName("codice")->set_AsString(codice);
        table.FieldByName("descrizione")->set_AsString(descrizione);
        table.FieldByName("prezzo")->set_AsFloat(prezzo);
        table.FieldByName("note")->set_AsString(note);
        table.Post();
    }

    // The point is in viewport coordinates, so clicks that use it must be sent to grid.viewport()
    // and not to the grid itself.
    QPoint cell(int row, int column) { return grid.visualRect(grid.model()->index(row, column)).center(); }
    QString title(int column) { return grid.model()->headerData(column, Qt::Horizontal).toString(); }

    // The grid is declared last and so destroyed first, while the source and table it reads still
    // exist.
    TVirtualTable table;
    TDataSource source;
    TRzDBGrid grid;
};

TEST_F(GridTest, WithoutColumnsTheGridShowsTheVisibleFields)
{
    // The field list is extended while the table is closed; the re-open then gives five fields and
    // five default columns.
    table.Close();
    table.FieldDefs().Add("nascosto", ftString, 5);
    table.Open();
    EXPECT_EQ(grid.Columns()->Count(), 5);
    table.FieldByName("nascosto")->set_Visible(false);
    // The columns are rebuilt after the field is hidden: five fields less the hidden one leave
    // four columns.
    grid.Columns()->RebuildColumns();
    ASSERT_EQ(grid.Columns()->Count(), 4);
    EXPECT_EQ(grid.Columns()->State(), csDefault);
    EXPECT_EQ(title(1), "descrizione");
    EXPECT_EQ(grid.Columns()->Items(2)->Field(), table.FieldByName("prezzo"));
    // Default columns exist for the open dataset's fields and go when it closes, unlike columns
    // added by hand, which the next test sees survive.
    table.Close();
    EXPECT_EQ(grid.Columns()->Count(), 0);
    EXPECT_EQ(grid.model()->columnCount(), 0);
}

TEST_F(GridTest, DefinedColumnsReplaceTheDefaultOnesAndCanMove)
{
    // The first Add replaces the four default columns instead of joining them, so two calls end
    // with a count of 2.
    TColumn* prezzo = grid.Columns()->Add();
    prezzo->set_FieldName("prezzo");
    prezzo->Title()->set_Caption("Prezzo Unitario");
    TColumn* codice = grid.Columns()->Add();
    codice->set_FieldName("codice");
    codice->set_Width(77);
    ASSERT_EQ(grid.Columns()->State(), csCustomized);
    ASSERT_EQ(grid.Columns()->Count(), 2);
    EXPECT_EQ(title(0), "Prezzo Unitario");
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "A1");
    EXPECT_EQ(grid.columnWidth(1), 77);
    // Numbers are right-aligned unless the column says otherwise.
    EXPECT_TRUE(prezzo->Alignment() & Qt::AlignRight);

    // Moving a column carries its width along: the 77 set while it was column 1 is now found at
    // column 0, and the price column slides to 1.
    codice->set_Index(0);
    EXPECT_EQ(grid.Columns()->Items(0), codice);
    EXPECT_EQ(title(0), "codice");
    EXPECT_EQ(grid.columnWidth(0), 77);

    prezzo->set_Visible(false);
    // A hidden column keeps its place: the price is still column 1 and still counts among the two
    // below.
    EXPECT_TRUE(grid.isColumnHidden(1));
    // The columns survive a re-open of the dataset.
    table.Close();
    table.Open();
    EXPECT_EQ(grid.Columns()->Count(), 2);
    EXPECT_EQ(grid.Columns()->Items(1)->Field(), table.FieldByName("prezzo"));
}

TEST_F(GridTest, CurrentRowFollowsTheDatasetAndMovesIt)
{
    table.Next();
    // Grid rows count from 0 and RecNo from 1, so the second record is row 1 here and RecNo 2
    // further down.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    table.Last();
    EXPECT_EQ(grid.currentIndex().row(), 2);

    // The click has to move both halves of the position: the table's record from 3 to 1, and the
    // grid's column to 1.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(0, 1));
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(grid.SelectedIndex(), 1);
    EXPECT_EQ(grid.SelectedField(), table.FieldByName("descrizione"));

    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(table.FieldByName("codice")->AsString(), "B2");
    // The indicator marks the current record.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical).toString(), QString(u'\u25B6'));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Vertical).toString(), "");

    grid.set_SelectedField(table.FieldByName("prezzo"));
    EXPECT_EQ(grid.SelectedIndex(), 2);
    // Selecting a field changes the column alone; the record stays where the Down key left it.
    EXPECT_EQ(table.RecNo(), 2);
}

TEST_F(GridTest, OptionsAreApplied)
{
    struct Case {
        TDBGridOption option;
        std::function<bool(const TRzDBGrid&)> shows;
    };
    // Each case pairs an option with a widget property that must follow it. With dgMultiSelect the
    // sign is that Qt's own selection mode is off, because the chosen rows are then held in
    // SelectedRows and mirrored into the selection model.
    const std::vector<Case> cases = {
        {dgTitles, [](const TRzDBGrid& g) { return g.horizontalHeader()->isVisibleTo(&g); }},
        {dgIndicator, [](const TRzDBGrid& g) { return g.verticalHeader()->isVisibleTo(&g); }},
        {dgColumnResize, [](const TRzDBGrid& g) { return g.horizontalHeader()->sectionsMovable(); }},
        {dgTabs, [](const TRzDBGrid& g) { return g.tabKeyNavigation(); }},
        {dgRowSelect, [](const TRzDBGrid& g) { return g.selectionBehavior() == QAbstractItemView::SelectRows; }},
        {dgEditing, [](const TRzDBGrid& g) { return g.editTriggers() != QAbstractItemView::NoEditTriggers; }},
        {dgMultiSelect, [](const TRzDBGrid& g) { return g.selectionMode() == QAbstractItemView::NoSelection; }},
    };
    for (const Case& c : cases) {
        grid.set_Options(TRzDBGrid::default_options() | c.option);
        EXPECT_TRUE(c.shows(grid)) << c.option;
        // The option is wrapped in the set type before it is complemented, because ~ on a bare
        // enumerator gives a plain integer. Testing both the set and the cleared state catches a
        // property that merely has the right value by default.
        grid.set_Options(TRzDBGrid::default_options() & ~TDBGridOptions(c.option));
        EXPECT_FALSE(c.shows(grid)) << c.option;
    }
    // A read-only grid does not edit whatever its options say.
    grid.set_Options(TRzDBGrid::default_options());
    grid.set_ReadOnly(true);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(GridTest, MultiSelectKeepsBookmarksOfTheChosenRows)
{
    grid.set_Options(grid.Options() | dgMultiSelect);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(0, 0));
    // A plain click starts the choice with row 0 and Ctrl+click adds row 2, so row 1 between them
    // must stay unselected.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell(2, 0));
    ASSERT_EQ(grid.SelectedRows()->Count(), 2);
    // An item of SelectedRows is a bookmark the dataset can go to, not a row number; the second
    // one leads to C3.
    table.GotoBookmark(grid.SelectedRows()->Items(1));
    EXPECT_EQ(table.FieldByName("codice")->AsString(), "C3");
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(0, {}));
    EXPECT_FALSE(grid.selectionModel()->isRowSelected(1, {}));
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, {}));

    // Ctrl+click on a chosen row takes it out again.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell(0, 0));
    EXPECT_EQ(grid.SelectedRows()->Count(), 1);
    EXPECT_FALSE(grid.selectionModel()->isRowSelected(0, {}));

    // Shift+click takes the range from the last clicked row.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(1, 0));
    // The range starts at row 0 even though that click took the row out: rows 0 and 1 join row 2,
    // which was still chosen, making 3.
    EXPECT_EQ(grid.SelectedRows()->Count(), 3);

    // Clearing the bookmark list must also clear the highlighted rows, since the selection model
    // mirrors the list.
    grid.SelectedRows()->Clear();
    EXPECT_FALSE(grid.selectionModel()->hasSelection());

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell(1, 0));
    // Switching the option off drops the bookmarks as well, so a later multiple selection does not
    // begin with old rows.
    grid.set_Options(grid.Options() & ~TDBGridOptions(dgMultiSelect));
    EXPECT_EQ(grid.SelectedRows()->Count(), 0);
}

TEST_F(GridTest, TitleClickReachesTheHandlerOnlyWithItsOption)
{
    TColumn* clicked = nullptr;
    grid.OnTitleClick = [&](TColumn* c) { clicked = c; };
    QHeaderView* titles = grid.horizontalHeader();
    // The x is taken from the header's viewport position plus 5 pixels, which puts the click
    // inside the second title and not on its edge.
    const QPoint second(titles->sectionViewportPosition(1) + 5, titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(clicked, grid.Columns()->Items(1));
    // A title click does not select the column's cells.
    EXPECT_FALSE(grid.selectionModel()->isColumnSelected(1, {}));

    clicked = nullptr;
    grid.set_Options(grid.Options() & ~TDBGridOptions(dgTitleClick));
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(clicked, nullptr);
}

TEST_F(GridTest, DraggingAColumnMovesItAndTellsTheHandler)
{
    int from = -1, to = -1;
    grid.OnColumnMoved = [&](QObject* sender, int f, int t) {
        EXPECT_EQ(sender, &grid);
        from = f;
        to = t;
    };
    TColumn* codice = grid.Columns()->Items(0);
    // moveSection stands in for the drag, since the header reports the move in the same way as one
    // made with the mouse.
    grid.horizontalHeader()->moveSection(0, 2);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 2);
    EXPECT_EQ(codice->Index(), 2);
    EXPECT_EQ(title(2), "codice");
    // The move is taken over into the order of the columns and the header goes back to its natural
    // order. Visual and logical index therefore stay equal, and column numbers keep meaning the
    // same in the model and on screen.
    EXPECT_EQ(grid.horizontalHeader()->visualIndex(2), 2);

    // A handler that puts the column back, as the suite's screens do.
    grid.OnColumnMoved = [&](QObject*, int f, int t) { grid.Columns()->Items(t)->set_Index(f); };
    grid.horizontalHeader()->moveSection(2, 0);
    EXPECT_EQ(codice->Index(), 2);
    EXPECT_EQ(title(0), "descrizione");
}

TEST_F(GridTest, AnyReleaseOverACellIsACellClick)
{
    TColumn* clicked = nullptr;
    grid.OnCellClick = [&](TColumn* c) { clicked = c; };
    // Just the release is sent, with no press before it; the column is found from the position of
    // the release.
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cell(1, 2));
    EXPECT_EQ(clicked, grid.Columns()->Items(2));
}

TEST_F(GridTest, MemosAndBlobsShowAPlaceholder)
{
    // The model gives a placeholder for a memo, in capitals for this row that has a text, while
    // CellText returns the stored text.
    EXPECT_EQ(grid.model()->index(0, 3).data().toString(), "(MEMO)");
    EXPECT_EQ(grid.model()->index(1, 3).data().toString(), "(memo)");
    EXPECT_EQ(grid.CellText(0, grid.Columns()->Items(3)), "nota lunga");
}

// The masks follow the process's number format, whatever the machine's locale.
TEST_F(GridTest, ANumberMaskShowsTheNumericCellsOfItsColumnOnly)
{
    // The mask goes on all three columns, text ones included, to show that the kind of field
    // decides whether it is used.
    for (const char* campo : {"codice", "descrizione", "prezzo"})
        grid.Columns()->Add(campo)->set_DisplayFormat("#,##0.000");
    table.Edit();
    table.FieldByName("prezzo")->set_AsFloat(1234.5);
    table.Post();
    // In the mask the comma stands for grouping and the point for decimals; the output uses the
    // process's own signs, and the three zeros pad 1234.5 to "1.234,500".
    EXPECT_EQ(grid.model()->index(0, 2).data().toString(), "1.234,500");
    EXPECT_EQ(grid.model()->index(1, 2).data().toString(), "0,250");
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "vite") << "a text column keeps its text";
    // The new record gets a code but no price, so its price stays null and must not be shown as a
    // formatted zero.
    table.Append();
    table.FieldByName("codice")->set_AsString("D4");
    table.Post();
    EXPECT_EQ(grid.model()->index(3, 2).data().toString(), "") << "a null number shows nothing";
    grid.Columns()->Items(2)->set_DisplayFormat("");
    EXPECT_EQ(grid.model()->index(1, 2).data().toString(), grid.CellText(1, grid.Columns()->Items(2)));
}

// A screen's table of columns: what a row leaves out keeps the field's own.
TEST_F(GridTest, ATableOfColumnsGivesEachItsTitleWidthAndMaskInOrder)
{
    const QString maschera = QStringLiteral("#,##0.000");
    // The rows deliberately differ from the field order: the price is the table's third field but
    // becomes column 0.
    const definizione_colonna colonne[] = {
        {"prezzo", "prezzo unitario", 90, maschera},
        {"codice", "codice articolo"},
        {"descrizione"},
    };
    grid.Columns()->Add(colonne);
    ASSERT_EQ(grid.Columns()->Count(), 3);
    EXPECT_EQ(grid.Columns()->Items(0)->FieldName(), QStringLiteral("prezzo"));
    EXPECT_EQ(title(0), QStringLiteral("prezzo unitario"));
    EXPECT_EQ(grid.Columns()->Items(0)->Width(), 90);
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), QStringLiteral("0,250"));
    EXPECT_EQ(title(1), QStringLiteral("codice articolo"));
    EXPECT_TRUE(grid.Columns()->Items(1)->DisplayFormat().isEmpty());
    EXPECT_EQ(title(2), QStringLiteral("descrizione")) << "no title keeps the field's";
    EXPECT_EQ(grid.model()->index(0, 2).data().toString(), QStringLiteral("vite"));

    const definizione_colonna accentata[] = {{"note", "qualità", 0}};
    // A second table of columns is appended after the first, so its single column gets number 3.
    grid.Columns()->Add(accentata);
    EXPECT_EQ(title(3), QStringLiteral("qualità")) << "titles are UTF-8";
}

TEST_F(GridTest, CtrlDeleteAsksBeforeDeleting)
{
    grid.setFocus();
    table.First();
    {
        // Each driver lives in its own block, so the answer set for one question cannot be left
        // over for the next. It must exist before the key is sent, because the question waits for
        // its answer inside keyClick.
        vx_test::DialogDriver driver;
        driver.answer_message(mrCancel, "Delete record?");
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    }
    EXPECT_EQ(table.RecordCount(), 3);
    {
        vx_test::DialogDriver driver;
        driver.answer_message(mrOk, "Delete record?");
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    }
    EXPECT_EQ(table.RecordCount(), 2);
    // A key handler that consumes Ctrl+Delete keeps the record.
    grid.OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) { key = 0; };
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(table.RecordCount(), 2);
}

TEST_F(GridTest, LeavingTheGridCancelsAnUntouchedInsert)
{
    table.Insert();
    grid.DoExit();
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecordCount(), 3);

    table.Insert();
    // Writing a field is what makes the insert count as touched; from then on leaving the grid
    // keeps it pending.
    table.FieldByName("codice")->set_AsString("D4");
    grid.DoExit();
    EXPECT_EQ(table.State(), dsInsert);
    // The pending insert is cancelled so that the fixture is not torn down with a record half
    // entered.
    table.Cancel();
}

TEST_F(GridTest, EditingACellWritesTheField)
{
    grid.set_Options(grid.Options() | dgEditing);
    grid.setFocus();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(1, 1));
    // The first key opens the editor with it; the rest go to the editor.
    QTest::keyClick(&grid, 'b');
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "ullone");
    EXPECT_EQ(editor->text(), "bullone");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
    // Return writes the field but does not post: the record stays in edit state, on the same row,
    // until CheckBrowseMode posts it.
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(table.FieldByName("descrizione")->AsString(), "bullone");
    EXPECT_EQ(table.RecNo(), 2);
    table.CheckBrowseMode();
    EXPECT_EQ(grid.model()->index(1, 1).data().toString(), "bullone");

    // A read-only column is not edited.
    grid.Columns()->Items(0)->set_ReadOnly(true);
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable);
}

// A screen's colour rule reaches the cells through the model's roles and is
// painted once, also over the selected row; the other cells keep their look.
TEST_F(GridTest, ACellColourRuleIsPaintedFromTheModelAlsoOverTheSelection)
{
    grid.set_Options(grid.Options() | dgRowSelect);
    const QColor lime(0, 255, 0);
    QList<TGridDrawState> stati;
    // The rule answers through its last argument; a cell for which it sets nothing keeps the usual
    // look.
    grid.OnCellColors = [&](QObject*, int row, int data_col, TColumn*, TGridDrawState state, TCellColors& colors) {
        if (row == 0)
            stati << state;
        if (row == 1 && data_col == 1) {
            colors.background = lime;
            colors.foreground = Qt::black;
        }
        // An exception from the rule must not escape into the model or the painting; the cell is
        // treated as if it had no rule.
        if (row == 2 && data_col == 0)
            throw std::runtime_error("record not readable");
    };
    // Record 2 is row 1, so the coloured cell now lies in the selected row, where the selection
    // colour would otherwise cover it.
    table.set_RecNo(2);
    QApplication::processEvents();
    const QModelIndex marcata = grid.model()->index(1, 1);
    EXPECT_EQ(marcata.data(Qt::BackgroundRole).value<QBrush>().color(), lime);
    EXPECT_EQ(marcata.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_FALSE(grid.model()->index(1, 0).data(Qt::BackgroundRole).isValid()) << "only the cell the rule names";
    EXPECT_FALSE(grid.model()->index(2, 0).data(Qt::BackgroundRole).isValid()) << "a failing rule keeps the look";
    ASSERT_TRUE(grid.selectionModel()->isSelected(marcata)) << "the marked cell is in the selected row";

    const QImage immagine = grid.viewport()->grab().toImage();
    const QRect r = grid.visualRect(marcata);
    // Two pixels in from the corner misses both the grid line and the text, so the pixel shows the
    // background alone.
    EXPECT_EQ(immagine.pixelColor(r.left() + 2, r.top() + 2), lime);
    const QRect accanto = grid.visualRect(grid.model()->index(1, 0));
    EXPECT_NE(immagine.pixelColor(accanto.left() + 2, accanto.top() + 2), lime);
    ASSERT_FALSE(stati.isEmpty());
    // The last state counts, because row 0 was the current row at first and may have been painted
    // as selected then.
    EXPECT_FALSE(stati.last().testFlag(gdSelected)) << "the rule is told the first row is not selected";
}

} // namespace

// A cell style: a column given it paints its cells with its background and
// font; the grid's draw step paints text in its colour.
TEST_F(GridTest, ACellStyleGivenToAColumnPaintsItsCells)
{
    QFont corsivo(QStringLiteral("Tahoma"));
    corsivo.setItalic(true);
    const TcxStyle stile(nullptr, QStringLiteral("st_prova"), QColor(0, 255, 0), QColor(0, 0, 255), corsivo);
    TColumn* c = grid.Columns()->Add();
    c->set_FieldName("codice");
    grid.Columns()->Add()->set_FieldName("descrizione");
    stile.apply_to(c);
    EXPECT_TRUE(c->Font().italic());
    const QImage immagine = grid.viewport()->grab().toImage();
    const QRect r = grid.visualRect(grid.model()->index(1, 0));
    EXPECT_EQ(immagine.pixelColor(r.left() + 2, r.top() + 2), QColor(0, 255, 0));
    const QRect altra = grid.visualRect(grid.model()->index(1, 1));
    EXPECT_NE(immagine.pixelColor(altra.left() + 2, altra.top() + 2), QColor(0, 255, 0));

    QImage cella(60, 20, QImage::Format_RGB32);
    cella.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read, so the drawing is complete by
        // then.
        QPainter p(&cella);
        stile.draw(p, cella.rect(), QStringLiteral("WWW"), Qt::AlignLeft);
    }
    bool testo_blu = false;
    for (int x = 0; x < cella.width() && !testo_blu; ++x)
        for (int y = 0; y < cella.height() && !testo_blu; ++y)
            testo_blu = cella.pixelColor(x, y).blue() > 200 && cella.pixelColor(x, y).green() < 100;
    EXPECT_EQ(cella.pixelColor(59, 0), QColor(0, 255, 0));
    EXPECT_TRUE(testo_blu);
}
