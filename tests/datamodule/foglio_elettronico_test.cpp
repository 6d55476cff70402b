// The data module's spreadsheet component on workbooks written by the
// export's writer: cell texts by kind, the last used row, the sheets, and
// the refusal of a file that is no workbook; the texts on machines that are
// not Italian.
#include "foglio_elettronico.h"

#include <QDate>
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "Exception.h"
#include "LocaleMacchina.h"
#include "TempFolder.h"
#include "XlsxWriter.h"

namespace {

class FoglioElettronico : public ::testing::Test {
protected:
    vx_test::TempFolder cartella;
    foglio_elettronico foglio;

    // Writes a workbook with two sheets and returns its path. The writer takes the row before the
    // column, testo_cella the column before the row: the 12 written at (0, 1) is read with
    // testo_cella(0, 1, 0).
    QString cartella_di_prova()
    {
        const QString file = cartella.path(QStringLiteral("dati.xlsx"));
        vcl::XlsxWriter w(file);
        const int primo = w.add_sheet(QStringLiteral("primo"));
        const int secondo = w.add_sheet(QStringLiteral("secondo"));
        w.write_text(primo, 0, 0, QStringLiteral("A1"));
        w.write_number(primo, 0, 1, 12);
        w.write_number(primo, 0, 2, 1.5);
        w.write_date(primo, 1, 0, QDate(2024, 3, 5));
        // Row 2 is left empty, so the last used row differs from the count of filled rows.
        w.write_number(primo, 3, 1, -0.25);
        w.write_text(secondo, 0, 0, QStringLiteral("B2"));
        w.save();
        return file;
    }
};

TEST_F(FoglioElettronico, CellsComeAsTextsNumbersWithAPointAndDatesItalian)
{
    foglio.reset(1);
    foglio.nome_file = cartella_di_prova();
    foglio.leggi();
    EXPECT_EQ(foglio.numero_fogli(), 2);
    // This is an index from 0, not a count: the lowest filled cell of the first sheet is in row 3.
    EXPECT_EQ(foglio.ultima_riga(0), 3);
    EXPECT_EQ(foglio.ultima_riga(1), 0);
    EXPECT_EQ(foglio.testo_cella(0, 0, 0), QStringLiteral("A1"));
    EXPECT_EQ(foglio.testo_cella(0, 1, 0), QStringLiteral("12"));
    EXPECT_EQ(foglio.testo_cella(0, 2, 0), QStringLiteral("1.5"));
    EXPECT_EQ(foglio.testo_cella(0, 0, 1), QStringLiteral("05/03/2024"));
    EXPECT_EQ(foglio.testo_cella(0, 1, 3), QStringLiteral("-0.25"));
    // An empty cell within the used area and a cell far outside it both give an empty text,
    // without an error.
    EXPECT_TRUE(foglio.testo_cella(0, 1, 1).isEmpty());
    EXPECT_TRUE(foglio.testo_cella(0, 9, 9).isEmpty());
    EXPECT_EQ(foglio.testo_cella(1, 0, 0), QStringLiteral("B2"));
    // Unlike a cell out of range, a sheet that does not exist is an error; with two sheets the
    // last valid index is 1.
    EXPECT_THROW(foglio.ultima_riga(2), vcl::Exception);
}

// The texts are the component's own whatever the machine: a fraction with
// a point and no grouping, a date as dd/mm/yyyy, a text cell as written.
class FoglioElettronicoMacchina : public FoglioElettronico, public ::testing::WithParamInterface<vx_test::macchina> {};

TEST_P(FoglioElettronicoMacchina, NumbersAndDatesComeAsTheComponentsTexts)
{
    foglio.nome_file = cartella.path(QStringLiteral("macchina.xlsx"));
    {
        vcl::XlsxWriter w(foglio.nome_file);
        const int s = w.add_sheet();
        w.write_number(s, 0, 0, 1.5);
        w.write_number(s, 0, 1, 1.25);
        // Above a thousand, so that a grouping sign would show: 1250.25 must not become 1,250.25
        // or 1.250,25.
        w.write_number(s, 0, 2, 1250.25);
        w.write_date(s, 0, 3, QDate(2025, 12, 31));
        // A text that looks like a number has to keep its comma and not be read as 1.25 or 1250.
        w.write_text(s, 0, 4, QStringLiteral("1,250"));
        w.save();
    }
    // The machine's locale is set after the workbook has been written, so it can only affect the
    // reading, and it stays in force until the texts have been collected.
    const vx_test::LocaleMacchina locale(GetParam());
    foglio.leggi();
    QStringList testi;
    for (int colonna = 0; colonna < 5; ++colonna)
        testi << foglio.testo_cella(0, colonna, 0);
    EXPECT_EQ(testi, (QStringList{"1.5", "1.25", "1250.25", "31/12/2025", "1,250"}));
}

// Runs the test once for each entry of macchine_non_italiane, with nome_caso_macchina giving the
// name of the case.
INSTANTIATE_TEST_SUITE_P(Casi, FoglioElettronicoMacchina, ::testing::ValuesIn(vx_test::macchine_non_italiane),
                         vx_test::nome_caso_macchina);

TEST_F(FoglioElettronico, AResetForgetsTheWorkbook)
{
    foglio.nome_file = cartella_di_prova();
    foglio.leggi();
    foglio.reset(1);
    // reset(1) leaves one empty sheet. Its last row is -1, because 0 would mean that the first row
    // is in use.
    EXPECT_EQ(foglio.numero_fogli(), 1);
    EXPECT_EQ(foglio.ultima_riga(0), -1);
    EXPECT_TRUE(foglio.testo_cella(0, 0, 0).isEmpty());
}

TEST_F(FoglioElettronico, AFileThatIsNoWorkbookIsNamedInTheRefusal)
{
    // Plain text under a workbook's extension: the contents decide, not the name.
    cartella.write_text(QStringLiteral("finto.xlsx"), QStringLiteral("A1;2\r\n"));
    // A file that does not exist is refused with the same words as one that cannot be read as a
    // workbook.
    for (const QString& nome :
         {cartella.path(QStringLiteral("finto.xlsx")), cartella.path(QStringLiteral("manca.xlsx"))}) {
        foglio.nome_file = nome;
        EXPECT_EQ(vx_test::error_of([&] { foglio.leggi(); }),
                  QStringLiteral("il file ") + nome + QStringLiteral(" non è un foglio di calcolo leggibile"));
        // After a refusal the component holds an empty sheet.
        EXPECT_EQ(foglio.ultima_riga(0), -1);
    }
}

} // namespace
