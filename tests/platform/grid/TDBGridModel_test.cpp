// The grid's model on its own, with no view: the cell rules and the columns
// work from the dataset alone.
#include "TDBGridModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSetModel.h"
#include "TDataSource.h"
#include "TVirtualTable.h"
#include "TabellaArticoli.h"

using namespace vcl;

namespace {

// The model is read and edited directly through its index, data, setData and flags calls, over a
// memory table of two records. Columns come from a separate TDBGridColumns object that the model
// points to, and records arrive through the data source, so changes to either must show in the
// model. An edit goes the other way, into the dataset's current record, and stays pending until
// Post.
class GridModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vx_test::riempi_articoli(table, {{"A1", "nota"}, {"B2", ""}}, 2.5);
        source.set_DataSet(&table);
        model.source()->set_DataSource(&source);
    }

    QVariant at(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role);
    }

    TVirtualTable table;
    TDataSource source;
    TDBGridColumns columns{nullptr};
    // Declared after columns because it holds their address, and so destroyed before them.
    TDBGridModel model{&columns, nullptr};
};

} // namespace

TEST_F(GridModelTest, CellsShowTextEditValuesAndMemoPlaceholders)
{
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3) << "default columns, one per visible field";
    EXPECT_EQ(at(1, 0).toString(), "B2");
    EXPECT_EQ(at(0, 1, Qt::EditRole).toDouble(), 2.5);
    // The letter case tells whether the memo has content: "nota" on the first record gives
    // capitals, the empty note on the second gives small letters.
    EXPECT_EQ(at(0, 2).toString(), "(MEMO)");
    EXPECT_EQ(at(1, 2).toString(), "(memo)");
    EXPECT_EQ(at(0, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "codice");
    // The look of a cell is the view's: nothing here unless a column sets it.
    EXPECT_FALSE(at(0, 0, Qt::FontRole).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
}

TEST_F(GridModelTest, EditRulesFollowTheGridColumnFieldAndDataset)
{
    const QModelIndex codice = model.index(1, 0);
    EXPECT_TRUE(model.flags(codice) & Qt::ItemIsEditable);
    // Writing to row 1 first moves the dataset to that record, number 2 because RecNo counts from
    // one, and leaves it in edit state.
    ASSERT_TRUE(model.setData(codice, QStringLiteral("Z9")));
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(table.RecNo(), 2);
    table.Post();
    EXPECT_EQ(at(1, 0).toString(), "Z9");

    // Each case closes a single lock while the other three stay open, so every one must be enough
    // to refuse the edit.
    struct Case {
        const char* what;
        std::function<void()> refuse;
    } cases[] = {
        {"grid without editing", [&] { model.set_editing(false); }},
        {"read-only column", [&] { columns.Items(0)->set_ReadOnly(true); }},
        {"read-only field", [&] { table.FieldByName("codice")->set_ReadOnly(true); }},
        {"read-only dataset", [&] { table.set_ReadOnly(true); }},
    };
    for (const Case& c : cases) {
        c.refuse();
        EXPECT_FALSE(model.flags(codice) & Qt::ItemIsEditable) << c.what;
        EXPECT_FALSE(model.setData(codice, QStringLiteral("no"))) << c.what;
        EXPECT_EQ(at(1, 0).toString(), "Z9") << c.what;
        // All four locks are reopened whichever was closed, so the next case starts from an
        // editable cell.
        model.set_editing(true);
        columns.Items(0)->set_ReadOnly(false);
        table.FieldByName("codice")->set_ReadOnly(false);
        table.set_ReadOnly(false);
    }
}

TEST_F(GridModelTest, ColumnsFollowTheDatasetAndTheCaptionRule)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    table.Close();
    EXPECT_EQ(model.columnCount(), 0);
    table.Open();
    EXPECT_EQ(model.columnCount(), 3);
    // Closing and opening must each reset the model, hence at least two signals.
    EXPECT_GE(resets.count(), 2);

    // The rule applies to default captions and to those set by hand, as "PREZZO" and "ANNOTAZIONI"
    // show.
    columns.set_caption_rule([](const QString& c) { return c.toUpper(); });
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "PREZZO");
    TColumn* c = columns.Add();
    c->set_FieldName("note");
    c->Title()->set_Caption("Annotazioni");
    EXPECT_EQ(model.columnCount(), 1) << "a defined column drops the default ones";
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "ANNOTAZIONI");
    // The spy starts after the column is set up, so it counts only the signal of the caption
    // change that follows.
    QSignalSpy titles(&model, &QAbstractItemModel::headerDataChanged);
    c->Title()->set_Caption("altro");
    EXPECT_EQ(titles.count(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "ALTRO");
}
