// What a program chooses on a table view's columns: the footer and group
// summaries and their formats, the currency, memo and link columns, the
// paint hook, the column chooser, the group bar and the update lock.
#include "TDBTableView.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "GridCellDelegate.h"
#include "TColumnChooser.h"
#include "TDataSource.h"
#include "TabellaArticoli.h"

using namespace vcl;
using summary_kind = TDBTableView::summary_kind;

namespace {

// Holds a line break, which the memo window has to give back unchanged.
const QString nota_lunga = QStringLiteral("viti lunghe\nda 80 mm, zincate, confezione da cento pezzi");

// Five articles: codice 0, prezzo 1, note 2; the notes group them.
class ColonneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This fills in codes and notes; the prices follow one record at a time, so the loop
        // counts on the cursor standing on A1 as it starts. A1 gets 1234.5, B2 0.25, C3 -3, D4 2
        // and E5 10, in all 1243.75.
        vx_test::riempi_articoli(
            table, {{"A1", "viti"}, {"B2", "dadi"}, {"C3", "viti"}, {"D4", "dadi"}, {"E5", "rondelle"}}, 0);
        const double prezzi[] = {1234.5, 0.25, -3, 2, 10};
        for (double p : prezzi) {
            table.Edit();
            table.FieldByName("prezzo")->set_AsFloat(p);
            table.Post();
            table.Next();
        }
        // Back to A1: CurrencyMemoAndLinkColumns edits the current record without moving to it
        // first.
        table.First();
        source.set_DataSet(&table);
        view.set_DataSource(&source);
        view.resize(700, 400);
        view.show();
        // When this fails, the test body is not run. Clicks, drags and the grabbed picture below
        // need a window with real geometry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // The codes in the order shown, after sorting and filtering. row_count() leaves group footers
    // out, so they never appear here.
    QStringList codici() const
    {
        QStringList r;
        for (int i = 0; i < view.row_count(); ++i)
            r << view.cell_text(i, 0);
        return r;
    }
    // Takes a row of the table's model and answers in viewport coordinates. That row equals the
    // data row only while no group footers stand above it.
    QRect cella(int row, int column) const
    {
        return view.table()->visualRect(view.table()->model()->index(row, column));
    }
    // Without buttons this is a hover, with the left one a step of a drag. The point is in w's
    // coordinates and may lie outside it.
    void muovi(QWidget* w, const QPoint& p, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Members are destroyed in reverse order, view, source and then table, so neither of the two
    // that lead to the dataset outlives it.
    TVirtualTable table;
    TDataSource source;
    TDBTableView view;
};

} // namespace

TEST_F(ColonneTest, FooterSumsOnlyTheMarkedColumnsInTheirFormat)
{
    EXPECT_EQ(view.footer_text(1), QStringLiteral("1.243,75")) << "no item given: the automatic sums";
    EXPECT_EQ(view.footer_text(0), QString());

    // The part of the mask after the semicolon is for negative sums, as C3 alone shows with -3,00
    // further down.
    view.set_footer_summary(1, {summary_kind::sum, QStringLiteral(",0.00;-,0.00")});
    view.set_footer_summary(0, {summary_kind::count, QString()});
    EXPECT_TRUE(view.footer_summaries_chosen());
    EXPECT_EQ(view.footer_text(2), QString()) << "an unmarked column sums nothing";
    struct Caso {
        const char* trova;
        const char* somma;
        const char* conteggio;
    } casi[] = {{"", "1.243,75", "5"}, {"A1", "1.234,50", "1"}, {"C3", "-3,00", "1"}, {"nessuno", "0,00", "0"}};
    // The summaries cover only the rows the find text leaves. A text found nowhere gives 0,00 and
    // 0 in the chosen columns, not blanks.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.trova);
        view.set_find_text(QLatin1String(c.trova));
        EXPECT_EQ(view.footer_text(1), QLatin1String(c.somma));
        EXPECT_EQ(view.footer_text(0), QLatin1String(c.conteggio));
    }
    // The last case left a find text that matches nothing, so that has to be emptied as well
    // before the sum over all five articles can return.
    view.clear_summaries();
    view.set_find_text(QString());
    EXPECT_EQ(view.footer_text(0), QString()) << "cleared: automatic again";
    EXPECT_EQ(view.footer_text(1), QStringLiteral("1.243,75"));
}

TEST_F(ColonneTest, GroupSumsPerGroupInTheirFormatRebuiltOnEachGroupingChange)
{
    // As a program does: the items chosen again whenever the grouping changes.
    QString formato = QStringLiteral(",0.000");
    // formato is captured by reference: the mask assigned further down takes effect at the next
    // grouping change, when this runs again.
    QObject::connect(&view, &TDBTableView::grouping_changed, [&] {
        view.set_group_summary(1, {summary_kind::sum, formato});
        view.set_group_summary(0, {summary_kind::count, QString()});
    });
    // Setting the groups emits grouping_changed, so the summaries are already chosen when
    // group_footers() is read on the next line.
    view.set_group_columns({2});
    auto footers = view.group_footers();
    ASSERT_EQ(footers.size(), 3u);
    EXPECT_EQ(footers[0].value, QStringLiteral("dadi"));
    // One text per column, blank where no summary was chosen. dadi is B2 and D4, 0.25 + 2 = 2,250;
    // viti is A1 and C3, 1234.5 - 3 = 1.231,500.
    EXPECT_EQ(footers[0].sums, (QStringList{"2", "2,250", ""}));
    EXPECT_EQ(footers[1].sums, (QStringList{"1", "10,000", ""}));
    EXPECT_EQ(footers[2].value, QStringLiteral("viti"));
    EXPECT_EQ(footers[2].sums, (QStringList{"2", "1.231,500", ""}));
    EXPECT_EQ(view.footer_text(1), QStringLiteral("1.243,75")) << "the footer keeps its automatic sum";

    formato = QStringLiteral(",0.0");
    // A second level by code, which differs on each row, adds no footers: there is still one for
    // each value of the first group column.
    view.set_group_columns({2, 0});
    footers = view.group_footers();
    ASSERT_EQ(footers.size(), 3u);
    EXPECT_EQ(footers[2].sums, (QStringList{"2", "1.231,5", ""}));
    // The footer rows the table shows carry the same texts.
    const int ultima = view.table()->model()->rowCount() - 1;
    // The last model row is the footer of the last group, viti. Such rows are addressed by model
    // row, unlike cell_text(), which counts data rows.
    EXPECT_EQ(view.group_footer_text(ultima, 1), QStringLiteral("1.231,5"));
    EXPECT_EQ(codici(), (QStringList{"B2", "D4", "E5", "A1", "C3"}));
}

TEST_F(ColonneTest, CurrencyMemoAndLinkColumns)
{
    // The cursor is on A1 and nothing is sorted, so the long note lands on row 0, the one clicked
    // below.
    table.Edit();
    table.FieldByName("note")->set_AsString(nota_lunga);
    table.Post();
    view.set_column_kind(1, TDBTableView::column_kind::currency, QStringLiteral(",0.000"));
    view.set_column_kind(2, TDBTableView::column_kind::memo);
    view.set_column_kind(0, TDBTableView::column_kind::link);
    EXPECT_EQ(view.cell_text(0, 1), QStringLiteral("1.234,500"));
    EXPECT_EQ(view.cell_text(2, 1), QStringLiteral("-3,000"));
    EXPECT_EQ(view.table()->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));

    // The memo's button, always there, opens its whole text read-only.
    QWidget* vp = view.table()->viewport();
    // The delegate works out the button's place from the cell's rectangle, so the click finds it
    // whatever the column's width.
    QTest::mouseClick(vp, Qt::LeftButton, {}, GridCellDelegate::memo_button(cella(0, 2)).center());
    // The click returns with the window still open, so it does not block. It is found as a child
    // of the view by its object name.
    auto* memo = view.findChild<QDialog*>(QStringLiteral("memo_griglia"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isVisible());
    auto* testo = memo->findChild<QPlainTextEdit*>();
    ASSERT_NE(testo, nullptr);
    EXPECT_EQ(testo->toPlainText(), nota_lunga);
    EXPECT_TRUE(testo->isReadOnly());

    // A link: the hand over it, its text on one click, nothing opened.
    QSignalSpy link(&view, &TDBTableView::link_clicked);
    // Both spies start here, after the click on the memo, so they hear the link and its neighbour
    // only.
    QSignalSpy scelta(&view, &TDBTableView::activated_row);
    muovi(vp, cella(3, 0).center());
    EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(vp, Qt::LeftButton, {}, cella(3, 0).center());
    ASSERT_EQ(link.count(), 1);
    // Argument 0 is the row, argument 2 the text of the cell.
    EXPECT_EQ(link.at(0).at(0).toInt(), 3);
    EXPECT_EQ(link.at(0).at(2).toString(), QStringLiteral("D4"));
    EXPECT_EQ(scelta.count(), 0);
    muovi(vp, cella(3, 1).center());
    EXPECT_NE(vp->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(vp, Qt::LeftButton, {}, cella(3, 1).center());
    EXPECT_EQ(link.count(), 1) << "other cells are no links";
}

TEST_F(ColonneTest, PaintHookColoursOnlyTheCellsItNames)
{
    std::vector<std::pair<int, int>> chiesti;
    // The hook is asked by record, the place in the dataset, not by the row shown. An invalid
    // QColor() leaves the cell its usual colour.
    view.set_cell_colour([&](int record, int column) {
        chiesti.push_back({record, column});
        return record == 1 && column == 1 ? QColor(Qt::red) : QColor();
    });
    view.title_click(0, Qt::NoModifier);
    view.title_click(0, Qt::NoModifier); // descending: B2 (record 1) on row 3
    // A selected or current cell can have a highlight of its own, which would mix with the colour
    // under test.
    view.table()->clearSelection();
    view.table()->setCurrentIndex(QModelIndex());
    // Grabbing renders the viewport at once, without waiting for the event loop.
    const QImage img = view.table()->viewport()->grab().toImage();
    const auto colore = [&](int row, int column) {
        const QRect r = cella(row, column);
        // Two pixels in from the corner, to stay off the cell's border.
        return img.pixelColor(r.left() + 2, r.top() + 2);
    };
    EXPECT_EQ(colore(3, 1), QColor(Qt::red));
    // On row 3 the other cells have the right record and the wrong column. Row 1, column 1 is the
    // one that would turn red if the hook were given shown rows instead of records.
    for (const auto& [row, column] : {std::pair{3, 0}, {3, 2}, {1, 1}, {0, 1}, {4, 1}}) {
        SCOPED_TRACE(row * 10 + column);
        EXPECT_NE(colore(row, column), QColor(Qt::red));
    }
    EXPECT_FALSE(chiesti.empty());
}

TEST_F(ColonneTest, ChooserHidesAndShowsColumnsAndCodeShowsOrHidesThemAll)
{
    TColumnChooser chooser(&view);
    QListWidget* l = chooser.list();
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->item(1)->text(), view.column_caption(1));
    // The check box works at once, with no confirmation, down to the section of the header.
    l->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(view.column_visible(1));
    EXPECT_TRUE(view.table()->horizontalHeader()->isSectionHidden(1));
    l->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(view.column_visible(1));

    view.set_all_columns_visible(false);
    for (int c = 0; c < 3; ++c)
        EXPECT_FALSE(view.column_visible(c));
    // The list was filled before the code hid the columns, so it is told to read them again before
    // its boxes are compared.
    chooser.refresh();
    EXPECT_EQ(l->item(0)->checkState(), Qt::Unchecked);
    view.set_all_columns_visible(true);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(view.column_visible(c));
}

TEST_F(ColonneTest, ATitleDraggedOntoTheGroupBarGroupsByItsColumn)
{
    QHeaderView* h = view.table()->horizontalHeader();
    QWidget* hv = h->viewport();
    // The middle of the third title, in coordinates of the header's viewport, to which all the
    // mouse events of this test go.
    const QPoint titolo(h->sectionViewportPosition(2) + h->sectionSize(2) / 2, h->height() / 2);
    QTest::mousePress(hv, Qt::LeftButton, {}, titolo);
    // One title height up with the button held: the pointer leaves the titles, and the press
    // becomes a drag.
    muovi(hv, titolo - QPoint(0, h->height()), Qt::LeftButton);
    // The mouse stays with the titles it was pressed on.
    const QPoint barra = hv->mapFromGlobal(view.group_bar()->mapToGlobal(view.group_bar()->rect().center()));
    muovi(hv, barra, Qt::LeftButton);
    QTest::mouseRelease(hv, Qt::LeftButton, {}, barra);
    EXPECT_EQ(view.group_columns(), std::vector<int>{2});
    EXPECT_TRUE(view.sort_keys().empty()) << "a drag is no click";
    EXPECT_EQ(codici(), (QStringList{"B2", "D4", "E5", "A1", "C3"}));

    // Let go elsewhere: nothing.
    QTest::mousePress(hv, Qt::LeftButton, {}, titolo);
    muovi(hv, titolo - QPoint(0, h->height()), Qt::LeftButton);
    QTest::mouseRelease(hv, Qt::LeftButton, {}, titolo - QPoint(0, h->height()));
    EXPECT_EQ(view.group_columns(), std::vector<int>{2});
    // The title menu stays.
    QMenu* menu = view.header_menu(0);
    // Asking for the menu neither sorts nor groups; the caller deletes it.
    EXPECT_EQ(menu->actions().size(), 2);
    delete menu;
}

namespace {

// Counts the paint events of the widget it watches. It returns false, so the widget still receives
// them and draws as usual.
class ContaDisegni : public QObject {
public:
    int volte = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        volte += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

TEST(TableViewUpdateLock, HundredColumnsMadeInsideTheLockPaintOnce)
{
    TVirtualTable table;
    for (int c = 0; c < 100; ++c)
        table.FieldDefs().Add(QStringLiteral("c%1").arg(c), ftFloat);
    table.Open();
    for (int r = 0; r < 3; ++r) {
        table.Append();
        // Each value tells its own place: record 2, column 5 holds 2005.
        for (int c = 0; c < 100; ++c)
            table.Fields(c)->set_AsFloat(r * 1000 + c);
        table.Post();
    }
    TDataSource source;
    source.set_DataSet(&table);
    TDBTableView view;
    view.set_DataSource(&source);
    view.resize(800, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Lets the paints caused by showing the window run before the counter is installed, or they
    // would be counted too.
    QApplication::processEvents();
    ContaDisegni conta;
    view.table()->viewport()->installEventFilter(&conta);

    view.begin_update();
    for (int c = 0; c < 100; ++c) {
        view.set_column_kind(c, TDBTableView::column_kind::currency, QStringLiteral(",0.00"));
        view.set_footer_summary(c, {summary_kind::sum, QStringLiteral(",0.00")});
        view.set_column_width(c, 40 + c % 7);
        // A paint already queued would be delivered here, inside the lock. A zero below thus means
        // that the lock held it back, not that the event loop never ran.
        QApplication::processEvents();
    }
    EXPECT_EQ(conta.volte, 0);
    view.end_update();
    QApplication::processEvents();
    // Three hundred changes to the columns end in a single paint.
    EXPECT_EQ(conta.volte, 1);
    // 99 + 1099 + 2099 = 3297: what was set under the lock holds after it.
    EXPECT_EQ(view.footer_text(99), QStringLiteral("3.297,00"));
    EXPECT_EQ(view.cell_text(2, 5), QStringLiteral("2.005,00"));
}
