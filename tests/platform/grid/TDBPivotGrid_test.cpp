// The pivot grid over twelve sales rows: what each layout counts, cell by
// cell with its totals; a header dragged between strips; groups opened and
// closed; the prefilter edited in the filter builder; sums that do not drift.
#include "TDBPivotGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "TabellaPivot.h"

using namespace vcl;
using vx_test::PivotVendite;

namespace {

using Righe = std::vector<QStringList>;

// One case of the table-driven test. disponi lays out a fresh pivot and attese is the entire table
// it must then show, headings and totals included, so a row or cell too many fails just like a
// wrong figure.
struct CasoPivot {
    const char* nome;
    std::function<void(PivotVendite&)> disponi;
    Righe attese;
};

// Caption of the grand total, expected both as the heading over the closing columns and as the
// label of the last row.
const QString T = QStringLiteral("Totale complessivo");

// Built anew at each call: the suite takes its size from it and each test its own case, so a case
// added here runs without any other edit. An expected row lists the texts of its cells from left
// to right.
std::vector<CasoPivot> casi_pivot()
{
    return {
        {"zona per mese, somma e conteggio",
         [](PivotVendite& p) {
             // Two data fields give each month two columns, with the month written over the first
             // one only. A cell without records stays blank instead of showing zero, as for the
             // empty zone in months 1 and 3. The totals close both ways: month 1 is 9,90 + 15,50 +
             // 12,00 = 37,40, and 37,40 + 48,10 + 41,65 = 127,15.
             p.disponi({"zona"}, {"mese"}, {"importo", "conta"});
         },
         {
             {"", "1", "", "2", "", "3", "", T, ""},
             {"zona", "importo", "numero record", "importo", "numero record", "importo", "numero record", "importo",
              "numero record"},
             {"", "", "", "2,00", "1", "", "", "2,00", "1"},
             {"Centro", "9,90", "1", "15,00", "1", "4,40", "1", "29,30", "3"},
             {"Nord", "15,50", "2", "20,00", "1", "7,25", "1", "42,75", "4"},
             {"Sud", "12,00", "1", "11,10", "2", "30,00", "1", "53,10", "4"},
             {T, "37,40", "4", "48,10", "5", "41,65", "3", "127,15", "12"},
         }},
        {"zona e articolo sulle righe: i subtotali per zona",
         [](PivotVendite& p) {
             // The zone is written on the first line of its group only, and the group ends with
             // its subtotal: Nord is 17,25 + 20,00 + 5,50 = 42,75. The empty zone has no name to
             // append, so its subtotal reads just "Totale".
             p.disponi({"zona", "articolo"}, {}, {"importo"});
         },
         {
             {"", "", T},
             {"zona", "articolo", "importo"},
             {"", "B1", "2,00"},
             {"Totale", "", "2,00"},
             {"Centro", "A1", "15,00"},
             {"", "A2", "9,90"},
             {"", "B2", "4,40"},
             {"Totale Centro", "", "29,30"},
             {"Nord", "A1", "17,25"},
             {"", "A2", "20,00"},
             {"", "B1", "5,50"},
             {"Totale Nord", "", "42,75"},
             {"Sud", "A1", "12,00"},
             {"", "A2", "3,10"},
             {"", "B1", "30,00"},
             {"", "B2", "8,00"},
             {"Totale Sud", "", "53,10"},
             {T, "", "127,15"},
         }},
        {"un mese lasciato fuori nell'area filtro",
         [](PivotVendite& p) {
             p.disponi({"zona"}, {}, {"importo"});
             // mese stands on neither strip, yet leaving out its value 2 drops those records from
             // the count: 127,15 - 48,10 = 79,05. The empty zone had its one record in month 2, so
             // its line goes altogether instead of staying blank.
             p.campo("mese")->set_value_included(QStringLiteral("2"), false);
         },
         {
             {"", T},
             {"zona", "importo"},
             {"Centro", "14,30"},
             {"Nord", "22,75"},
             {"Sud", "42,00"},
             {T, "79,05"},
         }},
        {"prefiltro articolo like 'A%'",
         [](PivotVendite& p) {
             p.disponi({"zona"}, {}, {"importo", "conta"});
             filtro_layout f;
             f.condizioni = {{QStringLiteral("articolo"), QStringLiteral("A%")}};
             // Set after the layout, so the grid has to count again. Nord keeps A1 and A2, 17,25 +
             // 20,00 = 37,25, and the empty zone, which sold only B1, loses its line.
             p.grid.set_prefilter(f);
         },
         {
             {"", T, ""},
             {"zona", "importo", "numero record"},
             {"Centro", "24,90", "2"},
             {"Nord", "37,25", "3"},
             {"Sud", "15,10", "2"},
             {T, "77,25", "7"},
         }},
        {"la zona NULL e' un gruppo vuoto a se'",
         [](PivotVendite& p) { p.disponi({"zona"}, {}, {"conta"}); },
         {
             {"", T},
             {"zona", "numero record"},
             {"", "1"},
             {"Centro", "3"},
             {"Nord", "4"},
             {"Sud", "4"},
             {T, "12"},
         }},
        {"nessun campo: il solo totale",
         [](PivotVendite&) {},
         {
             {"", T},
             {T, ""},
         }},
    };
}

// The parameter is an index into casi_pivot().
class PivotLayout : public ::testing::TestWithParam<size_t> {};

} // namespace

TEST_P(PivotLayout, CountsEachCellWithItsTotals)
{
    // A copy, not a reference: the vector is a temporary that dies with this statement, and a
    // reference to its element would dangle.
    const CasoPivot caso = casi_pivot()[GetParam()];
    // The generated test name carries just the index; this puts the name of the case into a
    // failure message.
    SCOPED_TRACE(caso.nome);
    PivotVendite p;
    caso.disponi(p);
    EXPECT_EQ(p.righe_mostrate(), caso.attese);
}

INSTANTIATE_TEST_SUITE_P(Casi, PivotLayout, ::testing::Range<size_t>(0, casi_pivot().size()));

TEST(PivotGrid, AnEmptyDatasetShowsAnEmptyPivot)
{
    // The empty vector has to be passed: without an argument PivotVendite holds the twelve sales.
    PivotVendite p(std::vector<vx_test::riga_vendita>{});
    p.disponi({"zona"}, {"mese"}, {"importo", "conta"});
    // Without records no month column arises, and the totals are blank, not 0,00 and 0.
    EXPECT_EQ(p.righe_mostrate(), (Righe{{"", T, ""}, {"zona", "importo", "numero record"}, {T, "", ""}}));
    // Closed, then opened again with rows: counted anew.
    p.table.Close();
    // Two heading rows and the total line remain while the dataset is closed.
    EXPECT_EQ(p.grid.row_count(), 3);
    p.table.Open();
    p.table.Append();
    p.table.FieldByName("zona")->set_AsString(QStringLiteral("Est"));
    p.table.FieldByName("mese")->set_AsInteger(4);
    p.table.FieldByName("importo")->set_AsFloat(1.5);
    p.table.Post();
    // The only record falls in month 4, so its amount and its count appear under that month and
    // again under the grand total.
    EXPECT_EQ(p.righe_mostrate().back(), (QStringList{T, "1,50", "1", "1,50", "1"}));
}

TEST(PivotGrid, SumsDoNotDrift)
{
    // None of 0.01, 0.1 and 0.2 is exact in binary, so adding them as plain doubles leaves a tail:
    // 0.1 + 0.2 gives 0.30000000000000004. Rows 0 and 1 of the grid are headings, which puts Nord
    // on row 2, Sud on row 3 and the total on row 4.
    std::vector<vx_test::riga_vendita> centesimi(1000, {"Nord", 1, "A1", 1, 0.01});
    centesimi.push_back({"Sud", 1, "A1", 1, 0.1});
    centesimi.push_back({"Sud", 2, "A1", 1, 0.2});
    PivotVendite p(centesimi);
    p.disponi({"zona"}, {}, {"importo"});
    // Two decimals would round such a tail away, so the drift itself can only show under the
    // longer mask below.
    EXPECT_EQ(p.grid.cell_text(2, 1), QStringLiteral("10,00"));
    EXPECT_EQ(p.grid.cell_text(3, 1), QStringLiteral("0,30"));
    // Every digit the mask asks for: the sums are exact, not binary noise.
    p.campo("importo")->set_DisplayFormat(QStringLiteral("0.##################"));
    EXPECT_EQ(p.grid.cell_text(2, 1), QStringLiteral("10"));
    EXPECT_EQ(p.grid.cell_text(3, 1), QStringLiteral("0,3"));
    EXPECT_EQ(p.grid.cell_text(4, 1), QStringLiteral("10,3"));

    // A long run of equal addends gives an error room to build up. With no field on the rows, row
    // 2 is the total line itself.
    std::vector<vx_test::riga_vendita> decimi(100000, {"Nord", 1, "A1", 1, 0.1});
    PivotVendite molte(decimi);
    molte.disponi({}, {}, {"importo"});
    molte.campo("importo")->set_DisplayFormat(QStringLiteral("0.##################"));
    EXPECT_EQ(molte.grid.cell_text(2, 1), QStringLiteral("10000"));
}

namespace {

// A press on a header, moves past the drag distance, and the release over
// a point of another widget, as a user drags with the mouse.
void trascina(QWidget* header, QWidget* su, const QPoint& punto)
{
    // Every position is in the header's own coordinates, the arrival included, because the widget
    // that took the press also receives the moves and the release. The arrival may therefore lie
    // well outside its rectangle.
    const QPoint inizio = header->rect().center();
    QTest::mousePress(header, Qt::LeftButton, {}, inizio);
    const QPoint arrivo = header->mapFromGlobal(su->mapToGlobal(punto));
    // The first step goes just beyond startDragDistance(), the limit up to which a press still
    // counts as a click; the second lands on the target.
    for (const QPoint& p : {inizio + QPoint(QApplication::startDragDistance() + 2, 0), arrivo}) {
        // For a move Qt reports no causing button, but lists the left one among those held down;
        // without it this would be a mere hover.
        QMouseEvent e(QEvent::MouseMove, p, header->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header, &e);
    }
    QTest::mouseRelease(header, Qt::LeftButton, {}, arrivo);
}

} // namespace

TEST(PivotGrid, AHeaderDraggedFromTheRowStripToTheColumnStripMovesItsField)
{
    PivotVendite p;
    p.disponi({"zona"}, {"mese"}, {"importo"});
    p.grid.show();
    // The drag works with the real positions of strips and headers, so the window has to be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.grid));
    QWidget* zona = p.grid.header(p.campo("zona"));
    ASSERT_NE(zona, nullptr);
    ASSERT_EQ(zona->parentWidget(), p.grid.strip(pivot_area::row));
    // Dropped left of the month's header: first on the column strip.
    QWidget* colonne = p.grid.strip(pivot_area::column);
    const QWidget* mese = p.grid.header(p.campo("mese"));
    // One pixel to the left of mese's header is a place before it, so zona goes in at index 0 and
    // pushes mese to 1.
    trascina(zona, colonne, QPoint(mese->geometry().left() - 1, colonne->height() / 2));
    EXPECT_EQ(p.campo("zona")->Area(), pivot_area::column);
    EXPECT_EQ(p.campo("zona")->AreaIndex(), 0);
    EXPECT_EQ(p.campo("mese")->AreaIndex(), 1);
    EXPECT_TRUE(p.grid.area_fields(pivot_area::row).empty());
    // The header is asked for again by its field, so the check does not rest on the old widget
    // having outlived the move.
    EXPECT_EQ(p.grid.header(p.campo("zona"))->parentWidget(), colonne);
    // One row of totals; zone over month on the columns.
    EXPECT_EQ(p.grid.header_rows(), 3);
    // Three heading rows and the total line. Column 0 holds the row labels, 1 the empty zone's
    // month 2 and 2 its total, so Centro begins at column 3.
    EXPECT_EQ(p.grid.row_count(), 4);
    EXPECT_EQ(p.grid.cell_text(0, 3), QStringLiteral("Centro"));
    EXPECT_EQ(p.grid.cell_text(p.grid.row_count() - 1, p.grid.column_count() - 1), QStringLiteral("127,15"));

    // Dropped back on the row strip; a click on its header turns the order.
    trascina(p.grid.header(p.campo("zona")), p.grid.strip(pivot_area::row), QPoint(5, 5));
    // Back to two heading rows, with the empty zone on row 2 and so Centro on row 3.
    EXPECT_EQ(p.campo("zona")->Area(), pivot_area::row);
    EXPECT_EQ(p.grid.cell_text(3, 0), QStringLiteral("Centro"));
    QWidget* h = p.grid.header(p.campo("zona"));
    // Press and release on one spot, without the moves of trascina, so this is a click and no
    // drag. In descending order Sud takes row 2, where the empty zone stood.
    QTest::mouseClick(h, Qt::LeftButton, {}, h->rect().center());
    EXPECT_FALSE(p.campo("zona")->Ascending());
    EXPECT_EQ(p.grid.cell_text(2, 0), QStringLiteral("Sud"));
}

TEST(PivotGrid, GroupsOpenAndCloseByValue)
{
    PivotVendite p;
    p.disponi({"zona", "articolo"}, {}, {"importo"});
    p.grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.grid));
    // A click on the group's cell in the table closes it: one line with its total.
    const QRect nord = p.grid.table()->visualRect(p.grid.table()->model()->index(8, 0));
    // Row 8 is Nord's first line: two headings, two lines of the empty zone and four of Centro
    // come before it.
    QTest::mouseClick(p.grid.table()->viewport(), Qt::LeftButton, {}, nord.center());
    EXPECT_FALSE(p.campo("zona")->expanded(QStringLiteral("Nord")));
    // The open layout has 18 rows. Nord's three articles and its subtotal shrink to one line,
    // which leaves 15 and moves Sud up from row 12 to row 9.
    EXPECT_EQ(p.grid.row_count(), 15);
    EXPECT_EQ(p.grid.cell_text(8, 0), QStringLiteral("Nord"));
    EXPECT_EQ(p.grid.cell_text(8, 2), QStringLiteral("42,75"));
    EXPECT_EQ(p.grid.cell_text(9, 0), QStringLiteral("Sud"));
    // The mark of a closed group is in the model's text only; cell_text() gives the bare value.
    EXPECT_EQ(p.grid.table()->model()->index(8, 0).data().toString(), QStringLiteral("+ Nord"));
    // Closed by value: the zone stays closed on the columns too.
    p.disponi({}, {"zona", "articolo"}, {});
    // Column 0 is the label, 1 and 2 are the empty zone with its total, 3 to 6 Centro with its
    // own. Closed, Nord takes the single column 7, so Sud follows at 8.
    EXPECT_EQ(p.grid.cell_text(0, 7), QStringLiteral("Nord"));
    EXPECT_EQ(p.grid.cell_text(0, 8), QStringLiteral("Sud"));
    // A click on the heading cell of a closed group opens it again.
    p.grid.click_cell(0, 7);
    EXPECT_TRUE(p.campo("zona")->expanded(QStringLiteral("Nord")));
}

TEST(PivotGrid, FilterValuesDropDownFromTheHeader)
{
    PivotVendite p;
    p.disponi({"zona"}, {}, {"conta"});
    // The caller owns the menu and deletes it. The one asked for later is made from the field's
    // state, which is how the unchecked value is seen to last.
    QMenu* menu = p.grid.filter_menu(p.campo("mese"));
    QStringList valori;
    // The values are the checkable entries. Others without a check stand ahead of them, which is
    // why "2" is at index 3 below.
    for (QAction* a : menu->actions())
        if (a->isCheckable())
            valori << a->text();
    EXPECT_EQ(valori, (QStringList{"1", "2", "3"}));
    // Unchecking takes effect at once, though mese is on neither strip: month 2 has 5 of the 12
    // records, so 7 remain.
    menu->actions().at(3)->setChecked(false);
    delete menu;
    EXPECT_FALSE(p.campo("mese")->value_included(QStringLiteral("2")));
    EXPECT_EQ(p.grid.cell_text(p.grid.row_count() - 1, 1), QStringLiteral("7"));
    menu = p.grid.filter_menu(p.campo("mese"));
    EXPECT_FALSE(menu->actions().at(3)->isChecked());
    // Entry 0 lets all the values in again.
    menu->actions().at(0)->trigger();
    delete menu;
    EXPECT_EQ(p.grid.cell_text(p.grid.row_count() - 1, 1), QStringLiteral("12"));
}

TEST(PivotGrid, ThePrefilterIsEditedInTheFilterBuilderAndShownInItsBar)
{
    PivotVendite p;
    p.disponi({"zona"}, {}, {"conta"});
    p.grid.show();
    auto* testo = p.grid.prefilter_bar()->findChild<QLabel*>(QStringLiteral("testo_prefiltro"));
    ASSERT_NE(testo, nullptr);
    EXPECT_EQ(testo->text(), QStringLiteral("nessun prefiltro"));
    vx_test::DialogDriver driver;
    // Registered ahead of the click, because that click opens the builder and the handler has to
    // work on it while it is open. It fills the first condition, confirms and hands back the
    // dialog's result.
    driver.handle_form(QStringLiteral("TFilterBuilder"), [](QWidget* w) {
        auto* colonna = w->findChild<QComboBox*>(QStringLiteral("v_colonna_0"));
        colonna->setCurrentIndex(colonna->findText(QStringLiteral("articolo")));
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("v_modello_0")), QStringLiteral("A%"));
        w->findChild<QPushButton*>(QStringLiteral("v_conferma"))->click();
        return static_cast<QDialog*>(w)->result();
    });
    p.grid.prefilter_bar()->findChild<QAbstractButton*>(QStringLiteral("v_prefiltro"))->click();
    EXPECT_EQ(p.grid.prefilter_text(), QStringLiteral("articolo like 'A%'"));
    EXPECT_EQ(testo->text(), p.grid.prefilter_text());
    // Centro, Nord and Sud keep 2 + 3 + 2 records on articles beginning with A.
    EXPECT_EQ(p.grid.cell_text(p.grid.row_count() - 1, 1), QStringLiteral("7"));

    // Esc keeps it.
    driver.handle_form(QStringLiteral("TFilterBuilder"), [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return static_cast<QDialog*>(w)->result();
    });
    // false tells the caller that the dialog was left without confirming.
    EXPECT_FALSE(p.grid.edit_prefilter());
    EXPECT_EQ(p.grid.prefilter_text(), QStringLiteral("articolo like 'A%'"));
}
