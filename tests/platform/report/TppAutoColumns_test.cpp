// Auto-columns: a column per field of any query, titled over its values,
// the page's width shared out by the fields' display widths, blobs and
// hidden fields left out, numbers right-aligned in their format; read from
// a template and exported a cell per field.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "StampaDiProva.h"
#include "TDataSource.h"
#include "TVirtualTable.h"
#include "TppAutoColumns.h"
#include "TppBand.h"
#include "TppReport.h"
#include "TppTemplate.h"
#include "XlsxReader.h"

using namespace vcl;
using vx_test::pdf_lines;
using vx_test::StampaDiProva;

namespace {

// A query's shape: a code with "_" in its name, a text, an amount, a count,
// a memo, a picture and a field the program hid.
TVirtualTable* tabella_righe(StampaDiProva& s)
{
    // Takes the place of the fixture's own table: the source is switched to it at the end, so the
    // pipeline and report read these fields. The order of the definitions is the order of the
    // columns the tests expect.
    auto* t = new TVirtualTable(s.form.get());
    t->FieldDefs().Add(QStringLiteral("cod_art"), ftString, 10);
    t->FieldDefs().Add(QStringLiteral("descrizione"), ftString, 30);
    t->FieldDefs().Add(QStringLiteral("importo"), ftFloat);
    t->FieldDefs().Add(QStringLiteral("quantita"), ftInteger);
    t->FieldDefs().Add(QStringLiteral("nota"), ftMemo);
    t->FieldDefs().Add(QStringLiteral("firma"), ftBlob);
    t->FieldDefs().Add(QStringLiteral("interno"), ftString, 10);
    t->Open();
    const auto riga = [t](const char* codice, const char* descrizione, double importo, int quantita) {
        t->Append();
        t->FieldByName(QStringLiteral("cod_art"))->set_AsString(QLatin1String(codice));
        // The description is decoded as UTF-8 because of the "è" in "caffè"; the codes are plain
        // ASCII.
        t->FieldByName(QStringLiteral("descrizione"))->set_AsString(QString::fromUtf8(descrizione));
        t->FieldByName(QStringLiteral("importo"))->set_AsFloat(importo);
        t->FieldByName(QStringLiteral("quantita"))->set_AsInteger(quantita);
        // The memo, the blob and the hidden field hold recognisable text in each row, so a test
        // would find it on the page if one of them were printed.
        t->FieldByName(QStringLiteral("nota"))->set_AsString(QStringLiteral("testo della nota"));
        t->FieldByName(QStringLiteral("firma"))->set_Value(QByteArray("FIRMA-BINARIA"));
        t->FieldByName(QStringLiteral("interno"))->set_AsString(QStringLiteral("RISERVATO"));
        t->Post();
    };
    riga("A1", "caffè", 1234.5, 3);
    riga("B2", "zucchero", 7, 12);
    // Visibility is a property of the field, not of a row, so one call after filling covers both
    // rows.
    t->FieldByName(QStringLiteral("interno"))->set_Visible(false);
    s.source->set_DataSet(t);
    return t;
}

// Both components have the same left and width, 190 mm being the 210 of the paper less two margins
// of 10, so that titles and values share one set of column edges. Only part="titles" tells them
// apart; the detail one relies on the default part.
const QByteArray modello_colonne = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" units="mm" paperwidth="210" paperheight="297" marginleft="10" margintop="10" marginright="10" marginbottom="10">
  <band kind="header" height="8">
    <autocolumns name="pp_titoli" left="0" top="0" width="190" height="5" fontbold="true" part="titles"/>
  </band>
  <band kind="detail" height="5">
    <autocolumns name="pp_colonne" left="0" top="0" width="190" height="5"/>
  </band>
</report>
)";

void carica(StampaDiProva& s, const QByteArray& modello)
{
    // The file must exist and its name be set before LoadFromFile. The tests look up pp_titoli and
    // pp_colonne after this call, as those components come from the template.
    s.folder.write_bytes(QStringLiteral("COLONNE.RTM"), modello);
    s.report->Template()->set_FileName(s.folder.path(QStringLiteral("COLONNE.RTM")));
    s.report->Template()->LoadFromFile();
    // The template brings its own device: the test's PDF again.
    s.report->set_DeviceType(QStringLiteral("PDF"));
    s.report->set_TextFileName(s.folder.path(QStringLiteral("stampa.pdf")));
}

// pdftotext -layout pads with blanks to keep the columns apart; collapsing them lets a whole row
// be compared without depending on the widths.
QString semplice(const QString& riga) { return riga.simplified(); }

} // namespace

TEST(ReportAutoColumns, EveryFieldButBlobsAndHiddenOnesPrintsUnderItsTitle)
{
    StampaDiProva s;
    tabella_righe(s);
    carica(s, modello_colonne);
    const QStringList righe = pdf_lines(s.print());
    // One title line and two rows. It is an ASSERT because the checks below index the list.
    ASSERT_EQ(righe.size(), 3) << righe.join(u'\n').toStdString();
    // The "_" of cod_art is printed as a blank in the title.
    EXPECT_EQ(semplice(righe[0]), QStringLiteral("cod art descrizione importo quantita"));
    EXPECT_EQ(semplice(righe[1]), QStringLiteral("A1 caffè 1.234,50 3"));
    EXPECT_EQ(semplice(righe[2]), QStringLiteral("B2 zucchero 7,00 12"));
    const QString tutto = righe.join(u'\n');
    // The list has field names as well as stored values, so it catches a stray title in the header
    // band and stray data in the detail band.
    for (const char* assente : {"nota", "FIRMA", "firma", "RISERVATO", "interno"})
        EXPECT_FALSE(tutto.contains(QLatin1String(assente))) << assente;
}

TEST(ReportAutoColumns, TheWidthIsSharedByDisplayWidthsAndNumbersAlignRight)
{
    StampaDiProva s;
    TVirtualTable* t = tabella_righe(s);
    // 10 + 30 + 15 + 10 characters over 650 points.
    const std::vector<TppAutoColumn> colonne = TppAutoColumns::columns(*t, 650);
    ASSERT_EQ(colonne.size(), 4u);
    // Left and width of each column at 10 points a character: the text of 30 starts at 100 and
    // takes 300, the amount of 15 starts at 400, and the last column ends at 550 + 100 = 650,
    // leaving nothing over.
    const double attese[][2] = {{0, 100}, {100, 300}, {400, 150}, {550, 100}};
    for (size_t i = 0; i < colonne.size(); ++i) {
        EXPECT_DOUBLE_EQ(colonne[i].left, attese[i][0]) << colonne[i].field.toStdString();
        EXPECT_DOUBLE_EQ(colonne[i].width, attese[i][1]) << colonne[i].field.toStdString();
    }
    EXPECT_FALSE(colonne[1].number);
    EXPECT_TRUE(colonne[2].number && colonne[3].number);

    // On the page: each number ends at its column's right edge (less the
    // gap), each text starts at its left; A4 less the margins from 10 mm.
    carica(s, modello_colonne);
    auto* dati = dynamic_cast<TppAutoColumns*>(s.report->FindComponent(QStringLiteral("pp_colonne")));
    ASSERT_NE(dati, nullptr);
    // The layout takes its values from the current record, and filling the table left the cursor
    // on the last row appended. Back on the first, the amount is the 1.234,50 expected below.
    t->First();
    TppLayoutContext ctx;
    ctx.report = s.report;
    ctx.units = utMillimeters;
    const TppComponentLayout disegno = dati->layout(ctx);
    ASSERT_EQ(disegno.items.size(), 4u);
    // 190 mm are about 538.58 points. The last number must then end near 535.58, 3 points before
    // the edge, and the description must start at 10/65 of the width, about 82.86.
    const double larghezza = to_points(190, utMillimeters);
    EXPECT_NEAR(disegno.items[3].rect.right(), larghezza - 3, 0.01);
    EXPECT_EQ(disegno.items[2].text, QStringLiteral("1.234,50"));
    EXPECT_EQ(disegno.items[2].alignment, taRightJustify);
    EXPECT_EQ(disegno.items[0].alignment, taLeftJustify);
    EXPECT_NEAR(disegno.items[1].rect.left(), larghezza * 10 / 65, 0.01);
}

TEST(ReportAutoColumns, ATextWiderThanItsColumnIsCutNotSpilled)
{
    StampaDiProva s;
    TVirtualTable* t = tabella_righe(s);
    // Edit changes the current record, so the cursor goes to the first row beforehand; that row is
    // righe[1] on the page, after the titles. Ten capitals are the most the field's declared size
    // of 10 holds.
    t->First();
    t->Edit();
    t->FieldByName(QStringLiteral("cod_art"))->set_AsString(QStringLiteral("WWWWWWWWWW"));
    t->Post();
    // The template carries its own paperwidth of 210, so the narrower paper is set after loading
    // it.
    carica(s, modello_colonne);
    // A narrow page: the code's column is too short for ten capitals and
    // the amount's for "1.234,50".
    s.report->Settings().PaperWidth = 80;
    const QStringList righe = pdf_lines(s.print());
    // Only the titles and the first row are needed here, so a minimum is enough to make righe[1]
    // valid.
    ASSERT_GE(righe.size(), 2);
    EXPECT_FALSE(righe[1].contains(QStringLiteral("WWWWWWWWWW"))) << righe[1].toStdString();
    // Together with the check above, this shows that the text is shortened: its beginning is still
    // there, and the whole is not. The description then has to remain readable beside it.
    EXPECT_TRUE(righe[1].startsWith(QStringLiteral("WW"))) << righe[1].toStdString();
    EXPECT_TRUE(righe[1].contains(QStringLiteral("caffè"))) << righe[1].toStdString();
    // A number is never cut into another one.
    EXPECT_FALSE(righe[1].contains(QStringLiteral("1.234,"))) << righe[1].toStdString();
    // A cut "1.234," would still read as an amount, only a wrong one. A number too wide for its
    // column is filled with # instead, which nobody can mistake for a value.
    EXPECT_TRUE(righe[1].contains(QStringLiteral("####"))) << righe[1].toStdString();
}

TEST(ReportAutoColumns, ATemplateKeepsItsPartsAndTheDataExportTakesACellPerField)
{
    StampaDiProva s;
    tabella_righe(s);
    carica(s, modello_colonne);
    auto* titoli = dynamic_cast<TppAutoColumns*>(s.report->FindComponent(QStringLiteral("pp_titoli")));
    ASSERT_NE(titoli, nullptr);
    // The part and the bold face both come from attributes in the template, so these checks cover
    // reading; the template's text below covers writing them back.
    EXPECT_EQ(titoli->Part(), apTitles);
    EXPECT_TRUE(titoli->Font().Bold);
    const QByteArray testo = s.report->Template()->Text();
    EXPECT_TRUE(testo.contains(R"(<autocolumns name="pp_titoli")")) << testo.toStdString();
    EXPECT_TRUE(testo.contains(R"(part="titles")"));

    // carica has just set the PDF device and path, so both are replaced before printing.
    s.report->set_DeviceType(QStringLiteral("XLSData"));
    s.report->set_TextFileName(s.folder.path(QStringLiteral("righe.xlsx")));
    s.report->Print();
    XlsxReader xlsx(s.report->TextFileName());
    // The arguments end with row and column, counted from 0: cell(0, 1, 3) is the quantity of the
    // second row, 12. Row 0 is already the first record, so the titles of the header band take no
    // row in this export.
    EXPECT_EQ(xlsx.cell(0, 0, 0).toString(), QStringLiteral("A1"));
    EXPECT_EQ(xlsx.cell(0, 0, 1).toString(), QStringLiteral("caffè"));
    // The cell holds the number itself, 1234.5, not the formatted text "1.234,50" that the PDF
    // shows.
    EXPECT_DOUBLE_EQ(xlsx.cell(0, 0, 2).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(xlsx.cell(0, 1, 3).toDouble(), 12);
    // Column 4 would be the first one after the four printed fields, so a field wrongly let
    // through would appear there.
    EXPECT_FALSE(xlsx.cell(0, 0, 4).isValid()) << "the memo, picture and hidden field have no cell";
}
