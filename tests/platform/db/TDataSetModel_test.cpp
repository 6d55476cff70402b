/*
 * Follows a table's records through a data source into a Qt item model and back. One long test
 * opens, reads, appends, edits, closes and disables in turn, so each step starts from the state
 * the previous one left.
 */
#include "TDataSetModel.h"
#include "TDataSource.h"
#include "TVirtualTable.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(TDataSetModel, ShowsRecordsAndFollowsChanges)
{
    TVirtualTable t;
    t.FieldDefs().Add(QStringLiteral("codice"), ftString, 8);
    t.FieldDefs().Add(QStringLiteral("prezzo"), ftFloat);
    t.Open();
    for (int i = 1; i <= 3; ++i) {
        t.Append();
        t.Fields(0)->set_AsString(QStringLiteral("C%1").arg(i));
        t.Fields(1)->set_AsFloat(i * 1.5);
        t.Post();
    }
    // Declared after the table and before the model, so destruction runs model, source, table.
    TDataSource ds;
    ds.set_DataSet(&t);
    TDataSetModel model;
    model.set_DataSource(&ds);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("codice"));
    // Row 2 is the third record, 3 * 1.5 = 4.5: the display role gives text with a decimal comma,
    // the edit role the number itself.
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("4,5"));
    EXPECT_EQ(model.data(model.index(2, 1), Qt::EditRole).toDouble(), 4.5);

    t.First();
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("C2"))
        << "reading a row does not move the dataset";
    EXPECT_EQ(t.RecNo(), 1);

    // The spies start after loading, so the three first records are not counted.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    t.Append();
    t.Fields(0)->set_AsString(QStringLiteral("C4"));
    t.Post();
    EXPECT_GE(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);

    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    // Setting a cell edits and posts in one go, which is why the table is back in browse state
    // afterwards. Row 0 is written although the appended record was current.
    EXPECT_TRUE(model.setData(model.index(0, 0), QStringLiteral("N1")));
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("N1"));

    t.First();
    t.Edit();
    t.Fields(0)->set_AsString(QStringLiteral("N2"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("N2")) << "the edit buffer shows";
    t.Cancel();

    t.Close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);

    // Disabled before opening, so the model must stay empty until the source is enabled again, and
    // then catch up without a reopen.
    ds.set_Enabled(false);
    t.Open();
    EXPECT_EQ(model.rowCount(), 0) << "a disabled source passes nothing on";
    ds.set_Enabled(true);
    EXPECT_EQ(model.columnCount(), 2);
}
