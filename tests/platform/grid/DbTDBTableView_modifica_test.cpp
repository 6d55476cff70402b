// Editing through a table view over a real table: a cell edited writes its
// row; Ctrl+Del deletes only once confirmed; without editing asked nothing
// changes.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ModalResult.h"
#include "TDBTableView.h"
#include "TDataSource.h"
#include "TMyConnection.h"
#include "TMyQuery.h"
#include "TestDatabase.h"

using namespace vcl;

namespace {

// These tests drive a table view over a live query on a scratch database, then read the table back
// through the separate admin connection, so they judge what reached the server rather than what
// the view shows. SetUp builds the chain from connection to query to source to view, and TearDown
// undoes it from the view's end. Each test sends keys through modifica or ctrl_del, both of which
// select the row and take focus first. Rows start as A1, B2, C3, and row 1 is B2.
class DbGrigliaModifica : public vx_test::DbTest {
protected:
    void SetUp() override
    {
        vx_test::DbTest::SetUp();
        admin().exec(QStringLiteral("DROP DATABASE IF EXISTS vx_griglia_prova; CREATE DATABASE vx_griglia_prova"));
        admin().exec(QStringLiteral("CREATE TABLE vx_griglia_prova.art (id INT AUTO_INCREMENT PRIMARY KEY, "
                                    "codice VARCHAR(10) DEFAULT '', prezzo DECIMAL(18,6) DEFAULT 0)"));
        admin().exec(QStringLiteral("INSERT INTO vx_griglia_prova.art (codice, prezzo) VALUES "
                                    "('A1', 1.5), ('B2', 2.5), ('C3', 3.5)"));
        vx_test::point_at_test_server(connection, QStringLiteral("vx_griglia_prova"));
        connection.set_LoginPrompt(false);
        connection.Connect();
        query.set_Connection(&connection);
        query.SQL().set_Text(QStringLiteral("select * from art order by id"));
        query.Open();
        source.set_DataSet(&query);
        view.set_DataSource(&source);
        view.resize(500, 300);
        view.show();
        // Key events and focus changes need a window that is really on screen, so a view that
        // never appears stops the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void TearDown() override
    {
        // The view lets go of the source before the query closes, and the connection drops before
        // its database is removed.
        view.set_DataSource(nullptr);
        query.Close();
        connection.Disconnect();
        admin().exec(QStringLiteral("DROP DATABASE IF EXISTS vx_griglia_prova"));
        vx_test::DbTest::TearDown();
    }
    QString righe()
    {
        // Ordering by id makes the result one predictable string, such as "A1,B2,C3".
        return admin().scalar(QStringLiteral("select group_concat(codice order by id) from vx_griglia_prova.art"));
    }
    // F2 on a cell; the editor it opens, or nullptr.
    QLineEdit* modifica(int row, int column)
    {
        view.table()->setFocus();
        view.table()->setCurrentIndex(view.table()->model()->index(row, column));
        QTest::keyClick(view.table(), Qt::Key_F2);
        // An opened editor takes the focus; if none opens, the focused widget is no line edit and
        // the cast gives nullptr.
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    void ctrl_del(int row)
    {
        view.set_current_row(row);
        view.table()->setFocus();
        QTest::keyClick(view.table(), Qt::Key_Delete, Qt::ControlModifier);
    }

    // Members are destroyed in reverse order, so the view goes before the source, query and
    // connection it depends on.
    TMyConnection connection;
    TMyQuery query;
    TDataSource source;
    TDBTableView view;
};

} // namespace

TEST_F(DbGrigliaModifica, WithoutEditingAskedNothingChanges)
{
    EXPECT_EQ(modifica(1, 1), nullptr);
    int chiesto = 0;
    // The callback would also agree to the deletion, so a wrongly asked question would show both
    // in the counter and in the rows.
    view.confirm_delete = [&] { return ++chiesto > 0; };
    ctrl_del(1);
    EXPECT_EQ(chiesto, 0);
    EXPECT_EQ(righe(), QStringLiteral("A1,B2,C3"));
}

TEST_F(DbGrigliaModifica, ACellEditedWritesItsRowAndReadOnlyColumnsStaySo)
{
    view.set_editing(true);
    QLineEdit* editor = modifica(1, 1);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("B2X"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor commits once the key is handled
    EXPECT_EQ(righe(), QStringLiteral("A1,B2X,C3"));
    EXPECT_EQ(view.cell_text(1, 1), QStringLiteral("B2X"));
    EXPECT_EQ(query.State(), dsBrowse);

    view.set_column_read_only(2, true);
    EXPECT_EQ(modifica(0, 2), nullptr);
    EXPECT_FALSE(view.table()->model()->flags(view.table()->model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(view.table()->model()->flags(view.table()->model()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(DbGrigliaModifica, CtrlDelDeletesTheCurrentRecordOnlyWhenConfirmed)
{
    view.set_editing(true);
    {
        // No confirm_delete is set yet, so the view asks with a message that the driver answers;
        // the block ends the driver before the second deletion.
        vx_test::DialogDriver driver;
        driver.answer_message(mrNo, QStringLiteral("cancellare"));
        ctrl_del(1);
    }
    EXPECT_EQ(righe(), QStringLiteral("A1,B2,C3")) << "answered No";
    view.confirm_delete = [] { return true; };
    ctrl_del(1);
    EXPECT_EQ(righe(), QStringLiteral("A1,C3"));
    EXPECT_EQ(view.row_count(), 2);
}
