/*
 * Writes workbooks with XlsxWriter and reads them back with XlsxReader, comparing cell values,
 * sheet names and sizes. The writer gathers sheets and cells in any order the caller likes and
 * creates the file only on save, so a test saves before it opens a reader. Rows, columns and
 * sheets are counted from 0, and a sheet is addressed by the number add_sheet returns.
 */
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TempFolder.h"
#include "XlsxReader.h"
#include "XlsxWriter.h"

using vcl::XlsxReader;
using vcl::XlsxWriter;
using vx_test::TempFolder;

TEST(Xlsx, TextNumberAndDateCellsReadBack)
{
    TempFolder t;
    const QString file = t.path(QStringLiteral("prova.xlsx"));
    {
        XlsxWriter w(file);
        const int dati = w.add_sheet(QStringLiteral("ordini"));
        // A sheet without a name is called after its position, so the second one becomes Sheet2.
        w.add_sheet();
        EXPECT_TRUE(w.write_text(dati, 0, 0, QStringLiteral("codice")));
        // XML parsers turn a carriage return and line feed into a single line feed unless the
        // former is escaped, so this text tests that as well as the markup characters.
        EXPECT_TRUE(w.write_text(dati, 1, 0, QStringLiteral("però; <a&b>\r\nfine")));
        EXPECT_TRUE(w.write_number(dati, 1, 1, -1234.5));
        EXPECT_TRUE(w.write_date(dati, 1, 2, QDate(2024, 3, 5)));
        EXPECT_TRUE(w.write_date_time(dati, 2, 2, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58))));
        // A refused date returns false and leaves no cell: the column count stays at 3, for
        // columns 0 to 2, and the cell reads back as invalid.
        EXPECT_FALSE(w.write_date(dati, 2, 3, QDate(1899, 12, 30)));
        EXPECT_FALSE(QFileInfo::exists(file)); // nothing before the save
        w.save();
    }
    const XlsxReader r(file);
    EXPECT_EQ(r.sheet_names(), (QStringList{QStringLiteral("ordini"), QStringLiteral("Sheet2")}));
    EXPECT_EQ(r.row_count(0), 3);
    EXPECT_EQ(r.column_count(0), 3);
    EXPECT_EQ(r.cell(0, 0, 0), QVariant(QStringLiteral("codice")));
    EXPECT_EQ(r.cell(0, 1, 0), QVariant(QStringLiteral("però; <a&b>\r\nfine")));
    EXPECT_EQ(r.cell(0, 1, 1), QVariant(-1234.5));
    // A date without a time comes back as a date and time at midnight, not as a QDate.
    EXPECT_EQ(r.cell(0, 1, 2), QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
    EXPECT_EQ(r.cell(0, 2, 2), QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58))));
    EXPECT_FALSE(r.cell(0, 2, 3).isValid());
    EXPECT_FALSE(r.cell(0, 0, 1).isValid());
    EXPECT_EQ(r.row_count(1), 0);
}

TEST(Xlsx, SheetNamesAreCutToWhatTheFormatAccepts)
{
    // Forbidden characters are dropped, apostrophes go only at the two ends, and the rest is cut
    // to 31. The è row shows that characters are counted and not UTF-8 bytes, which would be two
    // for each.
    const struct {
        QString name;
        QString accepted;
    } cases[] = {
        {QStringLiteral("ordini"), QStringLiteral("ordini")},
        {QStringLiteral("a[b]c:d*e?f/g\\h"), QStringLiteral("abcdefgh")},
        {QStringLiteral("'citazione'"), QStringLiteral("citazione")},
        {QStringLiteral("l'ordine"), QStringLiteral("l'ordine")},
        {QString(32, u'x') + QStringLiteral("yz"), QString(31, u'x')},
        {QString(40, u'è'), QString(31, u'è')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XlsxWriter::accepted_sheet_name(c.name), c.accepted) << c.name.toStdString();

    TempFolder t;
    XlsxWriter w(t.path(QStringLiteral("nomi.xlsx")));
    // Without the colon and the slash the name is still too long, and the cut at 31 falls just
    // after the d of "di".
    EXPECT_EQ(w.sheet_name(w.add_sheet(QStringLiteral("Stampa: ordini/clienti del mese di marzo 2024"))),
              QStringLiteral("Stampa ordiniclienti del mese d"));
    // Nothing left of the name, or a name already used: the format's own.
    EXPECT_EQ(w.sheet_name(w.add_sheet(QStringLiteral("[]"))), QStringLiteral("Sheet2"));
    // Names are compared without regard to case, so this one counts as already used and the third
    // sheet gets its default name.
    EXPECT_EQ(w.sheet_name(w.add_sheet(QStringLiteral("stampa ORDINICLIENTI del mese d"))), QStringLiteral("Sheet3"));
    w.save();
    EXPECT_EQ(XlsxReader(t.path(QStringLiteral("nomi.xlsx"))).sheet_names().size(), 3);
}

TEST(Xlsx, AFileThatCannotBeWrittenRaisesAndAMissingOneCannotBeRead)
{
    TempFolder t;
    // The folder manca does not exist. Making the writer does not touch the disk, so the error
    // comes only from save.
    XlsxWriter w(t.path(QStringLiteral("manca/prova.xlsx")));
    w.add_sheet(QStringLiteral("a"));
    EXPECT_THROW(w.save(), vcl::Exception);
    EXPECT_THROW(XlsxReader(t.path(QStringLiteral("manca/prova.xlsx"))), vcl::Exception);
    t.write_text(QStringLiteral("testo.xlsx"), QStringLiteral("non sono un archivio"));
    EXPECT_THROW(XlsxReader(t.path(QStringLiteral("testo.xlsx"))), vcl::Exception);
}

TEST(Xlsx, AWriterNeverSavedLeavesNoFile)
{
    TempFolder t;
    {
        XlsxWriter w(t.path(QStringLiteral("mai.xlsx")));
        // The cell is written but save is never called, and the destructor must not do it on its
        // own.
        w.write_text(w.add_sheet(), 0, 0, QStringLiteral("x"));
    }
    EXPECT_FALSE(QFileInfo::exists(t.path(QStringLiteral("mai.xlsx"))));
}
