// The filter builder over a table view: what it confirms filters as the
// filter row would; Esc leaves the old filter.
#include "TFilterBuilder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ModalResult.h"
#include "TDataSource.h"
#include "TabellaArticoli.h"

using namespace vcl;

namespace {

// The rows are chosen so that none meets both test patterns: the codes A1 and az match "a%"
// whatever their case, while C3 alone has a description ending in z.
class FilterBuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vx_test::riempi_articoli(
            table, {{"A1", "viti"}, {"B2", "dadi"}, {"C3", "bulloni pz"}, {"az", "dadi"}, {"E5", "rondelle"}}, 1);
        source.set_DataSet(&table);
        view.set_DataSource(&source);
        view.show();
    }
    static QStringList codici(const TDBTableView& v)
    {
        QStringList r;
        for (int i = 0; i < v.row_count(); ++i)
            r << v.cell_text(i, 0);
        return r;
    }
    // The lines typed into the dialog as a user would.
    static void scrivi(QWidget* w, int line, int column, const QString& pattern)
    {
        // The combo's entries run one ahead of the view's columns, so column 2 is picked as entry
        // 3.
        w->findChild<QComboBox*>(QStringLiteral("v_colonna_%1").arg(line))->setCurrentIndex(column + 1);
        QLineEdit* e = w->findChild<QLineEdit*>(QStringLiteral("v_modello_%1").arg(line));
        // A line may already carry one of the view's conditions; typing without clearing would add
        // to that text.
        e->clear();
        QTest::keyClicks(e, pattern);
    }

    // Members are destroyed in reverse order, so the view goes before its source and the source
    // before its table.
    TVirtualTable table;
    TDataSource source;
    TDBTableView view;
};

} // namespace

TEST_F(FilterBuilderTest, ConfirmedConditionsFilterAsTheFilterRowWould)
{
    vx_test::DialogDriver driver;
    // The handler is registered before Execute, which does not return until the dialog has closed.
    driver.handle_form(QStringLiteral("TFilterBuilder"), [](QWidget* w) {
        w->findChild<QPushButton*>(QStringLiteral("v_aggiungi"))->click();
        scrivi(w, 0, 0, QStringLiteral("a%"));
        scrivi(w, 1, 2, QStringLiteral("%z"));
        // Entry 1 joins the conditions with "any": A1 and az come in by code, C3 by description.
        // Joined with "all", no row would be left.
        w->findChild<QComboBox*>(QStringLiteral("v_operatore"))->setCurrentIndex(1);
        w->findChild<QPushButton*>(QStringLiteral("v_conferma"))->click();
        return static_cast<QDialog*>(w)->result();
    });
    EXPECT_TRUE(TFilterBuilder::Execute(view));
    EXPECT_EQ(codici(view), (QStringList{"A1", "C3", "az"}));

    // The same two conditions typed into the filter row of a second view.
    TDBTableView riga;
    riga.set_DataSource(&source);
    riga.set_filter_row_patterns(true);
    riga.set_filter_operator(TDBTableView::filter_join::any);
    riga.show();
    for (const auto& [column, pattern] : {std::pair{0, "a%"}, {2, "%z"}}) {
        QTest::keyClicks(riga.filter_edit(column), QLatin1String(pattern));
        QTest::keyClick(riga.filter_edit(column), Qt::Key_Return);
    }
    EXPECT_EQ(codici(riga), codici(view));

    // Opened again, the builder shows the view's conditions.
    TFilterBuilder again(&view);
    // Two lines hold the conditions and at least one more is there to be filled in.
    ASSERT_GE(again.condition_lines(), 3);
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("v_modello_0"))->text(), QStringLiteral("a%"));
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("v_operatore"))->currentIndex(), 1);
}

TEST_F(FilterBuilderTest, EscKeepsTheOldFilter)
{
    view.set_filter_condition(2, QStringLiteral("dadi"));
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TFilterBuilder"), [](QWidget* w) {
        scrivi(w, 0, 0, QStringLiteral("%z"));
        QTest::keyClick(w, Qt::Key_Escape);
        return static_cast<QDialog*>(w)->result();
    });
    EXPECT_FALSE(TFilterBuilder::Execute(view));
    // The abandoned pattern matches the code az but not B2, so B2 still being listed shows that
    // the typed line was dropped.
    EXPECT_EQ(codici(view), (QStringList{"B2", "az"}));
    ASSERT_EQ(view.filter_conditions().size(), 1u);
    EXPECT_EQ(view.filter_conditions()[0].column, 2);
}
