// The grids' texts from a localizer file: a replaced text shows in the pivot
// and the table view at once; a missing file or key keeps the built-in one.
#include "GridLocalizer.h"

#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

#include "TDBTableView.h"
#include "TabellaPivot.h"
#include "TempFolder.h"

using namespace vcl;

namespace {

// A localizer file is set while a pivot and a table view already exist, and their texts are read
// again without rebuilding either. The chosen file is state shared by the whole process, so
// TearDown sets an empty name after each test to keep one test's texts out of the next.
class GridLocalizerTest : public ::testing::Test {
protected:
    void TearDown() override { set_localizer_file(QString()); }
    QString scrivi(const QByteArray& testo)
    {
        const QString file = cartella.path() + QStringLiteral("/grid6_ita.ini");
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        return file;
    }
    vx_test::TempFolder cartella;
};

} // namespace

TEST_F(GridLocalizerTest, AReplacedTextShowsAndAMissingFileKeepsTheBuiltInOne)
{
    vx_test::PivotVendite p;
    p.disponi({"zona"}, {}, {"conta"});
    TDBTableView vista;
    vista.set_DataSource(&p.source);
    // Reads the label afresh at each call, so later checks see its current text.
    const auto barra = [&vista] { return static_cast<QLabel*>(vista.group_bar())->text(); };
    const QString propria = barra();
    ASSERT_EQ(p.grid.cell_text(p.grid.row_count() - 1, 0), QStringLiteral("Totale complessivo"));

    // The file mixes a comment line, a section and keys with and without spaces around the equals
    // sign.
    set_localizer_file(scrivi("; testi della griglia\r\n[testi]\r\ntotale_complessivo = Somma di tutto\r\n"
                              "barra_raggruppamento=trascina qui\r\n"));
    EXPECT_EQ(p.grid.cell_text(p.grid.row_count() - 1, 0), QStringLiteral("Somma di tutto"));
    // The same key also feeds the heading of the total column, not just the last row.
    EXPECT_EQ(p.grid.cell_text(0, 1), QStringLiteral("Somma di tutto"));
    EXPECT_EQ(barra(), QStringLiteral("trascina qui"));
    EXPECT_EQ(grid_text(QStringLiteral("totale_gruppo")), QStringLiteral("Totale %1")) << "a key the file lacks";

    // Naming a file that does not exist must also undo the texts replaced above.
    set_localizer_file(cartella.path() + QStringLiteral("/manca.ini"));
    EXPECT_EQ(p.grid.cell_text(p.grid.row_count() - 1, 0), QStringLiteral("Totale complessivo"));
    EXPECT_EQ(barra(), propria);
}
