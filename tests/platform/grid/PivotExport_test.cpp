// A pivot exported: every group open whatever the screen closed, the sums
// as numbers in the workbook, the other formats written too.
#include "PivotExport.h"

#include <QFile>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TabellaPivot.h"
#include "TempFolder.h"
#include "XlsxReader.h"

using namespace vcl;

namespace {

// A pivot by zona and articolo, with one zone closed on screen, is exported and read back, as a
// workbook through XlsxReader and as text through this helper. The fixture closes Nord before each
// test, so a correct export has more rows than the grid and must leave the grid's own state alone.
QString leggi(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return QString::fromUtf8(f.readAll());
}

class PivotExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.disponi({"zona", "articolo"}, {}, {"importo", "conta"});
        p.campo("zona")->set_expanded(QStringLiteral("Nord"), false);
        // Closed, Nord takes one row instead of four (three articles and their total), so the 18
        // rows of the full pivot become 15.
        ASSERT_EQ(p.grid.row_count(), 15) << "the screen shows Nord closed";
    }
    vx_test::PivotVendite p;
    vx_test::TempFolder cartella;
};

} // namespace

TEST_F(PivotExportTest, TheWorkbookHoldsEveryGroupOpenWithItsSumsAsNumbers)
{
    const QString file = cartella.path() + QStringLiteral("/pivot.xls");
    export_pivot_file(p.grid, QStringLiteral("xls"), file);
    XlsxReader book(file);
    ASSERT_EQ(book.row_count(0), 18);
    EXPECT_EQ(book.row(0, 0), (QVariantList{QVariant(), QVariant(), "Totale complessivo", QVariant()}));
    EXPECT_EQ(book.row(0, 1), (QVariantList{"zona", "articolo", "importo", "numero record"}));
    // Nord is found by its exact label, so "Totale Nord" cannot match and the order of the zones
    // does not matter.
    int nord = -1;
    for (int r = 0; r < book.row_count(0); ++r)
        if (book.cell(0, r, 0) == QVariant(QStringLiteral("Nord")))
            nord = r;
    ASSERT_GT(nord, 0);
    EXPECT_EQ(book.row(0, nord), (QVariantList{"Nord", "A1", 17.25, 2.0}));
    // The zone label appears only on the group's first row; the rows below leave that cell empty.
    EXPECT_EQ(book.row(0, nord + 1), (QVariantList{QVariant(), "A2", 20.0, 1.0}));
    EXPECT_EQ(book.row(0, nord + 2), (QVariantList{QVariant(), "B1", 5.5, 1.0}));
    // The total adds the three articles above: 17.25 + 20 + 5.5 = 42.75, and 2 + 1 + 1 = 4
    // records.
    EXPECT_EQ(book.row(0, nord + 3), (QVariantList{"Totale Nord", QVariant(), 42.75, 4.0}));
    EXPECT_EQ(book.row(0, 17), (QVariantList{"Totale complessivo", QVariant(), 127.15, 12.0}));
    EXPECT_EQ(p.grid.row_count(), 15) << "the screen keeps its closed group";
}

TEST_F(PivotExportTest, TextFormatsHoldEveryGroupOpen)
{
    const QString txt = cartella.path() + QStringLiteral("/pivot.txt");
    export_pivot_file(p.grid, QStringLiteral("txt"), txt);
    // Skipping empty parts drops the piece after the last line break; the first heading line
    // stays, since its tabs make it non-empty.
    const QStringList righe = leggi(txt).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 18);
    EXPECT_EQ(righe[0], QStringLiteral("\t\tTotale complessivo\t"));
    const qsizetype nord = righe.indexOf(QStringLiteral("Nord\tA1\t17,25\t2"));
    ASSERT_GT(nord, 0);
    // Text formats carry the displayed sums, with two decimals and a comma, where the workbook
    // holds plain numbers.
    EXPECT_EQ(righe.mid(nord + 1, 3), (QStringList{"\tA2\t20,00\t1", "\tB1\t5,50\t1", "Totale Nord\t\t42,75\t4"}));

    for (const char* formato : {"html", "xml"}) {
        const QString file = cartella.path() + QStringLiteral("/pivot.") + QLatin1String(formato);
        export_pivot_file(p.grid, QLatin1String(formato), file);
        EXPECT_TRUE(leggi(file).contains(QStringLiteral("17,25"))) << formato;
    }
    EXPECT_THROW(export_pivot_file(p.grid, QStringLiteral("pdf"), cartella.path() + QStringLiteral("/x.pdf")),
                 Exception);
}
