/*
 * Builds small reports in code, prints them to PDF and reads the PDF back to check what the visual
 * components put on paper. A StampaDiProva brings the report, its table, pipeline and form
 * together with a temporary folder; a test adds rows, hangs components on the bands, sets event
 * handlers and then calls print(), whose result is the path of the PDF. That path goes to
 * pdf_lines for texts, to pdf_page_image for colours and lines, and to pdf_images for pictures.
 * Two tests print nothing and check instead that lookups by name follow later changes of the
 * object tree. Rows, components and handlers have to be in place before print().
 */
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

#include "GraphicComponents.h"
#include "StampaDiProva.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "TVirtualTable.h"

using namespace vcl;
using vx_test::pdf_images;
using vx_test::pdf_lines;
using vx_test::pdf_page_image;
using vx_test::StampaDiProva;

// Checks that the euro sign and accented letters survive the way into the PDF and back, and that a
// mask written with comma and point, "#,##0.00", prints with Italian separators: 1234.5 becomes
// "1.234,50".
TEST(ReportComponents, DisplayFormatAndAccentsPrint)
{
    StampaDiProva s;
    s.add_row(QStringLiteral("A"), QStringLiteral("€ àèìòù"), 1234.5);
    s.detail_text();
    TppDBText* amount = s.detail_text(QStringLiteral("importo"));
    // The amount starts 100 mm from the left, to the right of the description, so both fall on one
    // extracted line: the description begins it and the amount ends it. The two checks on the
    // start and the end of lines[0] rest on this placing.
    amount->set_Left(100);
    amount->set_Width(40);
    amount->set_DisplayFormat(QStringLiteral("#,##0.00"));
    const QStringList lines = pdf_lines(s.print());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("€ àèìòù"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("1.234,50"))) << lines[0].toStdString();
}

// A display format's sections print as the format functions write them: a
// "#" zero section shows zero as nothing, an empty one is the positive one.
TEST(ReportComponents, DisplayFormatSectionsPrintAsTheFormatFunctions)
{
    // The sections are positive, negative and zero, in that order. The 0.004 row shows that the
    // section is chosen after rounding: with two decimals it becomes 0.00, so the "#" zero section
    // applies and nothing prints. In "0.0;;" the zero section is empty, so zero falls back to the
    // positive mask and prints "0,0".
    const struct {
        const char* mask;
        double value;
        const char* printed;
    } cases[] = {
        {"#,##0.00;-#,##0.00;#", 1234.5, "1.234,50"},
        {"#,##0.00;-#,##0.00;#", -3, "-3,00"},
        {"#,##0.00;-#,##0.00;#", 0, ""},
        {"#,##0.00;-#,##0.00;#", 0.004, ""},
        {"0.##;-0.##;#", 0, ""},
        {"0.##;-0.##;#", 22, "22"},
        {"0.00;(0.00);'zero'", -3, "(3,00)"},
        {"0.00;(0.00);'zero'", 0, "zero"},
        {"0.0;;", 0, "0,0"},
    };
    for (const auto& c : cases) {
        // A fresh report for each case, so that the table holds one row and the page one line.
        StampaDiProva s;
        s.add_row(QStringLiteral("A"), QStringLiteral("riga"), c.value);
        s.detail_text();
        TppDBText* amount = s.detail_text(QStringLiteral("importo"));
        amount->set_Left(100);
        amount->set_Width(40);
        amount->set_DisplayFormat(QLatin1String(c.mask));
        const QStringList lines = pdf_lines(s.print());
        ASSERT_EQ(lines.size(), 1) << c.mask;
        // The fixed word "riga" keeps the line in the PDF even when the amount prints as nothing.
        // Cutting its four letters and trimming leaves the amount alone: "riga 22" gives "22", and
        // a bare "riga" gives an empty string.
        const QString printed = lines[0].mid(QStringLiteral("riga").size()).trimmed();
        EXPECT_EQ(printed, QLatin1String(c.printed)) << c.mask << " " << c.value;
    }
}

// Changes made while printing have to reach the paper: a label created by the report's
// BeforePrint, and a visibility decided again for each record by the band's BeforePrint.
TEST(ReportComponents, ChangesMadeInEventsPrint)
{
    StampaDiProva s;
    s.add_row(QStringLiteral("A"), QStringLiteral("prima"));
    s.add_row(QStringLiteral("B"), QStringLiteral("seconda"));
    s.detail_text();
    TppLabel* flag = s.label(s.report->DetailBand(), QStringLiteral("pp_segno"), QStringLiteral("SEGNATA"));
    flag->set_Left(160);
    flag->set_Width(30);
    // The label does not exist until printing starts, so it appears on paper only if the title
    // band is laid out after this event has run.
    s.report->BeforePrint = [&](QObject*) {
        s.label(s.report->TitleBand(), QStringLiteral("pp_aggiunta"), QStringLiteral("fatta in BeforePrint"));
    };
    s.report->DetailBand()->BeforePrint = [&](QObject*) {
        auto* segno = s.report->FindComponent(QStringLiteral("pp_segno"));
        ASSERT_NE(segno, nullptr);
        // Sets the visibility both ways, true for A and false for B. The handler reads the table
        // directly, so the engine must already have moved it to the record about to print.
        segno->set_Visible(s.table->FieldByName(QStringLiteral("codice"))->AsString() == QStringLiteral("A"));
    };
    // A name that no component bears gives a null pointer.
    EXPECT_EQ(s.report->FindComponent(QStringLiteral("pp_assente")), nullptr);
    const QStringList lines = pdf_lines(s.print());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("fatta in BeforePrint"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("prima")) && lines[1].endsWith(QStringLiteral("SEGNATA")));
    EXPECT_EQ(lines[2], QStringLiteral("seconda"));
}

// The event must run for a band that is hidden at that moment too. If a hidden band skipped its
// BeforePrint, record B would hide the band and record C could never show it again.
TEST(ReportComponents, ABandItsBeforePrintHidOnceShowsAgainWhenItSaysSo)
{
    StampaDiProva s;
    for (const char* codice : {"A", "B", "C"})
        s.add_row(QLatin1String(codice), QStringLiteral("riga ") + QLatin1String(codice));
    s.detail_text();
    // As the print programs do: the band's own event decides, record by record.
    s.report->DetailBand()->BeforePrint = [&](QObject*) {
        s.report->DetailBand()->set_Visible(s.table->FieldByName(QStringLiteral("codice"))->AsString() !=
                                            QStringLiteral("B"));
    };
    // Only the middle record is missing. A result with "riga A" alone would mean that the band
    // stayed hidden after B.
    EXPECT_EQ(pdf_lines(s.print()), (QStringList{QStringLiteral("riga A"), QStringLiteral("riga C")}));
}

TEST(ReportComponents, ComponentsListedWithTheirKinds)
{
    StampaDiProva s;
    s.detail_text();
    // No variable keeps the shape: being given the header band is enough for the report to list
    // it.
    new TppShape(s.report->HeaderBand());
    QStringList kinds;
    for (TppComponent* c : s.report->Components())
        kinds << c->KindName();
    // Sorted so that the check depends on which components are listed and not on the order in
    // which the bands are walked.
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("dbtext"), QStringLiteral("shape")}));
    // The component was made without an explicit name, so this also fixes the name that
    // detail_text gives it, and shows that the lookup ignores case.
    EXPECT_EQ(s.report->FindComponent(QStringLiteral("PP_DESCRIZIONE"))->Kind(), ckDBText);
}

// A component found once is asked for again after the report changed: the
// answer is the one a walk of the report gives now, never the kept one.
TEST(ReportComponents, FindingByNameFollowsTheReportsChanges)
{
    // Both live outside the loop because one case hands its label to a band of the second report.
    // That label must not hang on a report that is gone before the lookup is checked. The report
    // is declared after its form and so is destroyed before it.
    QObject form;
    TppReport altro(&form, QStringLiteral("altro"));
    const struct {
        const char* caso;
        const char* chiesto;
        // The change; the component the name must give after it.
        std::function<TppComponent*(StampaDiProva&, TppLabel*)> cambia;
    } casi[] = {
        {"deleted and made again", "PP_SEGNO",
         [](StampaDiProva& s, TppLabel* l) -> TppComponent* {
             // The old label goes first, so at no time do two components bear the name. The lookup
             // must then give the new label and not the pointer it returned earlier.
             delete l;
             return s.label(s.report->DetailBand(), QStringLiteral("pp_segno"), QStringLiteral("nuova"));
         }},
        {"deleted", "pp_segno",
         [](StampaDiProva&, TppLabel* l) -> TppComponent* {
             delete l;
             return nullptr;
         }},
        {"renamed, its old name", "pp_segno",
         [](StampaDiProva&, TppLabel* l) -> TppComponent* {
             l->setObjectName(QStringLiteral("pp_altro"));
             return nullptr;
         }},
        {"renamed, its new name", "pp_altro",
         [](StampaDiProva&, TppLabel* l) -> TppComponent* {
             l->setObjectName(QStringLiteral("pp_altro"));
             return l;
         }},
        {"moved to another report", "pp_segno",
         [&altro](StampaDiProva&, TppLabel* l) -> TppComponent* {
             // The label stays alive under its old name, but it now hangs on the other report, so
             // this report must no longer find it.
             l->setParent(altro.DetailBand());
             return nullptr;
         }},
        {"unchanged, in another case", "Pp_Segno", [](StampaDiProva&, TppLabel* l) -> TppComponent* { return l; }},
    };
    for (const auto& c : casi) {
        StampaDiProva s;
        TppLabel* l = s.label(s.report->DetailBand(), QStringLiteral("pp_segno"), QStringLiteral("prima"));
        // This first lookup is what makes the test meaningful: it gives the report an answer it
        // could keep, before the change makes that answer stale. Without it the second lookup
        // would be a first one and would prove nothing.
        ASSERT_EQ(s.report->FindComponent(QStringLiteral("pp_segno")), l) << c.caso;
        TppComponent* atteso = c.cambia(s, l);
        EXPECT_EQ(s.report->FindComponent(QLatin1String(c.chiesto)), atteso) << c.caso;
    }
}

// A pipeline named by components is found once and asked for at every
// record: after a change of the form the answer is the one a walk gives now.
TEST(ReportComponents, FindingAPipelineByNameFollowsTheFormsChanges)
{
    // Outlives the loop's reports because one case makes it the parent of a pipeline.
    QObject altra_form;
    const struct {
        const char* caso;
        const char* chiesto;
        // The change; the pipeline the name must give after it.
        std::function<TppDBPipeline*(StampaDiProva&)> cambia;
    } casi[] = {
        {"deleted and made again", "PP_RIGHE",
         [](StampaDiProva& s) {
             delete s.pipeline;
             // The new pipeline is not stored in the StampaDiProva, so the case returns it. The
             // comparison below uses this returned value and not s.pipeline.
             return new TppDBPipeline(s.form.get(), QStringLiteral("pp_righe"));
         }},
        {"deleted", "pp_righe",
         [](StampaDiProva& s) -> TppDBPipeline* {
             delete s.pipeline;
             return nullptr;
         }},
        {"renamed, its old name", "pp_righe",
         [](StampaDiProva& s) -> TppDBPipeline* {
             s.pipeline->set_Name(QStringLiteral("pp_altre"));
             return nullptr;
         }},
        {"renamed, its new name", "pp_altre",
         [](StampaDiProva& s) {
             s.pipeline->set_Name(QStringLiteral("pp_altre"));
             return s.pipeline;
         }},
        {"moved to another form", "pp_righe",
         [&altra_form](StampaDiProva& s) -> TppDBPipeline* {
             s.pipeline->setParent(&altra_form);
             return nullptr;
         }},
        {"unchanged, in another case", "Pp_Righe", [](StampaDiProva& s) { return s.pipeline; }},
    };
    for (const auto& c : casi) {
        StampaDiProva s;
        // As for components, the name is looked up once before the change, so that a kept answer
        // would show itself in the second lookup.
        ASSERT_EQ(s.report->find_pipeline(QStringLiteral("pp_righe")), s.pipeline) << c.caso;
        TppDBPipeline* atteso = c.cambia(s);
        EXPECT_EQ(s.report->find_pipeline(QLatin1String(c.chiesto)), atteso) << c.caso;
    }
}

namespace {

// The clip paths of a PDF's page contents (its streams inflated).
int clip_nel_pdf(const QString& pdf)
{
    // Works on the raw bytes of the file without a PDF parser, which is enough because only
    // drawing operators are counted.
    QFile f(pdf);
    f.open(QIODevice::ReadOnly);
    const QByteArray dati = f.readAll();
    int clip = 0;
    // Each stream from the "stream" line after its dictionary to its
    // "endstream".
    for (qsizetype da = dati.indexOf(">>\nstream\n"); da >= 0; da = dati.indexOf(">>\nstream\n", da)) {
        // Ten is the length of the marker just found, ">>", a newline, "stream" and another
        // newline, so the position now stands on the first byte of the data.
        da += 10;
        const qsizetype fine = dati.indexOf("endstream", da);
        if (fine < 0)
            break;
        // qUncompress wants the size first: a bound is enough.
        const QByteArray contenuto = qUncompress(QByteArray::fromHex("00ffffff") + dati.mid(da, fine - da));
        // A content stream that shows text selects a font with the Tf operator; streams without
        // it, such as images, are passed over so that chance bytes in them do not count. "W* n"
        // and "W n" are the two PDF ways to set a clip path without painting it, and neither
        // string contains the other, so nothing counts twice.
        if (contenuto.contains(" Tf"))
            clip += int(contenuto.count("W* n") + contenuto.count("W n"));
        // The search goes on from the end of this stream, so marker bytes that happen to lie
        // inside the data are not taken for a new stream.
        da = fine;
    }
    return clip;
}

} // namespace

// A line is cut to its field's width only: one that fits carries no clip,
// whatever its size (a rounding of the line's height clipped every line of
// some sizes, a clip per text in the PDF).
TEST(ReportComponents, OnlyATextWiderThanItsFieldIsClipped)
{
    // Sizes from 7 to 11 with short texts that fit in 40 mm, then the smallest and the largest
    // size with a row of W too wide for it. The second group shows that the count does notice a
    // clip when there is one.
    const struct {
        double size;
        const char* testo;
        bool tagliato;
    } casi[] = {{7, "numero", false},
                {8, "quantità", false},
                {9, "cliente 1", false},
                {10, "Fattura", false},
                {11, "Ditta di prova", false},
                {7, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", true},
                {11, "WWWWWWWWWWWWWWWWWWWWW", true}};
    for (const auto& c : casi) {
        StampaDiProva s;
        s.add_row(QStringLiteral("A"), QString::fromUtf8(c.testo));
        TppDBText* testo = s.detail_text();
        testo->set_Width(40);
        testo->Font().Size = c.size;
        EXPECT_EQ(clip_nel_pdf(s.print()) > 0, c.tagliato) << c.size << ' ' << c.testo;
    }
}

TEST(ReportComponents, AlternateRowsTakeTheSecondBackground)
{
    StampaDiProva s;
    s.add_row(QStringLiteral("A"), QStringLiteral("uno"));
    s.add_row(QStringLiteral("B"), QStringLiteral("due"));
    s.detail_text()->set_Left(100); // the band's left part stays free of text
    s.report->DetailBand()->set_Height(10);
    s.report->DetailBand()->set_BackgroundColor1(Qt::white);
    // The colour number holds red in its lowest byte: 0xF0CAA6 is red A6 (166), green CA (202) and
    // blue F0 (240), the QColor expected below.
    s.report->DetailBand()->set_BackgroundColor2(tcolor(0xF0CAA6));
    const QImage page = pdf_page_image(s.print(), 1, 72);
    ASSERT_FALSE(page.isNull());
    const double dots_per_mm = 72 / 25.4;
    // Turns millimetres on the sheet into pixels of the 72 dpi image: 30 mm across and 25 mm down
    // become pixel 85, 70.
    auto at = [&](double x_mm, double y_mm) {
        return page.pixelColor(int(x_mm * dots_per_mm), int(y_mm * dots_per_mm));
    };
    // Margin 10 mm: the first row from 10 to 20 mm, the second from 20 to 30.
    EXPECT_EQ(at(30, 15), QColor(255, 255, 255));
    // The decisive check. White is also the colour of the bare paper, so the first row's check
    // would pass even if no background were drawn.
    EXPECT_EQ(at(30, 25), QColor(166, 202, 240));
    // At 35 mm both rows are over, so the coloured background must not run on below the second
    // one.
    EXPECT_EQ(at(30, 35), QColor(255, 255, 255));
}

TEST(ReportComponents, PicturesFromFilesMissingOnesPrintNothing)
{
    StampaDiProva s;
    s.add_row(QStringLiteral("A"), QStringLiteral("con immagine"));
    QImage png(40, 20, QImage::Format_ARGB32);
    png.fill(QColor(200, 30, 30));
    // Saved in lower case and asked for below as LOGO.png, behind a mapped drive letter and a
    // backslash. The picture is found only if the path is translated and the case of the name is
    // ignored.
    ASSERT_TRUE(png.save(s.folder.path(QStringLiteral("logo.png"))));
    s.folder.map_drive(u'Q', QString());
    s.detail_text();
    s.report->DetailBand()->set_Height(30);
    for (const QString& file : {QStringLiteral("q:\\LOGO.png"), QStringLiteral("q:\\manca.png")}) {
        auto* image = new TppImage(s.report->DetailBand());
        // From 6 to 26 mm inside a band of 30 mm, so the picture lies below the text and within
        // the band.
        image->set_Top(6);
        image->set_Width(40);
        image->set_Height(20);
        image->set_StretchImage(true);
        image->LoadFromFile(file);
    }
    const QString pdf = s.print();
    EXPECT_EQ(pdf_images(pdf).size(), 1) << pdf_images(pdf).join(u'\n').toStdString();
    EXPECT_EQ(pdf_lines(pdf), QStringList{QStringLiteral("con immagine")});
}

TEST(ReportComponents, LineAddedAtPageEndShows)
{
    StampaDiProva s;
    s.add_row(QStringLiteral("A"), QStringLiteral("riga"));
    s.detail_text();
    // Draws straight on the page when the page ends, after the bands, which is where a handler can
    // still add to it.
    s.report->OnEndPage = [&](QObject*) {
        TppDrawCommand line;
        line.kind = TppDrawCommand::dcLine;
        line.Left = s.report->Settings().MarginLeft;
        // On A4 with margins of 10 mm this is 297 - 10 - 3 = 284 mm from the top, just inside the
        // printable area. The width of 190 mm is the sheet's 210 less both margins.
        line.Top = s.report->Settings().PaperHeight - s.report->Settings().MarginBottom - 3;
        line.Width = 190;
        line.Weight = 1.5;
        s.report->Page()->AddDrawCommand(line);
    };
    const QImage page = pdf_page_image(s.print(), 1, 150);
    ASSERT_FALSE(page.isNull());
    const double dots_per_mm = 150 / 25.4;
    // Takes the darkest of five dots around the wanted height, 100 mm from the left edge. At 150
    // dpi the five dots cover less than 1 mm, which absorbs the rounding of the line's position
    // without reaching other marks.
    auto darkest = [&](double y_mm) {
        int best = 255;
        for (int dy = -2; dy <= 2; ++dy)
            best = std::min(best, qGray(page.pixel(int(100 * dots_per_mm), int(y_mm * dots_per_mm) + dy)));
        return best;
    };
    EXPECT_LT(darkest(297 - 10 - 3), 100);
    // Five millimetres higher the paper must still be light, so the dark value found above comes
    // from a thin line and not from a filled area.
    EXPECT_GT(darkest(297 - 10 - 8), 200);
}
