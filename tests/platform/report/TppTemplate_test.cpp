/*
 * Checks that a print layout survives being saved to a template file and loaded back, and that a
 * template which cannot be read leaves the report as it was. A layout built in code is saved,
 * loaded into a second report, saved again and printed, so both the bytes and the printed lines
 * can be compared. The refusal cases start from one small valid template and each damages a single
 * spot, which fixes the line the error must name. Each test makes its own StampaDiProva, whose
 * folder holds the files.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "GraphicComponents.h"
#include "StampaDiProva.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppGroup.h"
#include "TppRegion.h"
#include "TppReport.h"
#include "TppSubReport.h"

using namespace vcl;
using vx_test::error_of;
using vx_test::file_bytes;
using vx_test::pdf_lines;
using vx_test::StampaDiProva;

namespace {

// A layout with one of each kind that matters, built in code.
void build_layout(StampaDiProva& s)
{
    // Two passes differ from what a new report is expected to need here, and the loading side
    // never sets them, so the value read back there can only come from the file.
    s.report->set_PassSetting(psTwoPass);
    s.report->set_NoDataBehaviors(ndMessageAndBlankPage);
    s.report->PrinterSetup().Duplex = dpVertical;
    s.report->PDFSettings().Author = QStringLiteral("Ditta € àèìòù");
    s.label(s.report->TitleBand(), QStringLiteral("pp_titolo"), QStringLiteral("Elenco € àèìòù & <altro>"));
    s.report->TitleBand()->set_NewPage(false);
    TppGroup* g = s.report->AddGroup(QStringLiteral("codice"));
    g->set_NewPage(true);
    auto* code = new TppDBText(g->HeaderBand());
    code->set_Name(QStringLiteral("pp_codice"));
    code->set_DataField(QStringLiteral("codice"));
    code->Font().Bold = true;
    code->Font().StrikeOut = true;
    code->Font().Color = QColor(10, 20, 30);
    s.detail_text()->set_Alignment(taRightJustify);
    // tcolor takes the bytes as blue, green, red: 0xF0CAA6 gives blue 240, green 202 and red 166,
    // which is the QColor(166, 202, 240) expected after loading.
    s.report->DetailBand()->set_BackgroundColor2(tcolor(0xF0CAA6));
    TppDBText* amount = s.detail_text(QStringLiteral("importo"));
    amount->set_Left(100.5);
    amount->set_DisplayFormat(QStringLiteral("#,##0.00"));
    auto* region = new TppRegion(s.report->DetailBand());
    region->set_Name(QStringLiteral("pp_regione"));
    // The memo hangs from the region and not from the band, so the file has to keep the nesting;
    // the loading side checks the parent's name.
    auto* memo = new TppMemo(region);
    memo->set_Name(QStringLiteral("pp_memo"));
    memo->set_Lines({QStringLiteral("prima riga"), QStringLiteral("seconda")});
    auto* image = new TppImage(s.report->SummaryBand());
    image->set_FileName(QStringLiteral("c:\\vx\\logo.png"));
    auto* var = new TppSystemVariable(s.report->FooterBand());
    var->set_VarType(vtPageSetDesc);
    // A sub-report has bands of its own, so this takes the template one level further down, with a
    // label inside the nested detail band.
    auto* sub = new TppSubReport(s.report->SummaryBand());
    sub->set_Name(QStringLiteral("pp_sotto"));
    s.label(sub->band(bkDetail), QStringLiteral("pp_nel_sotto"), QStringLiteral("riga del sottoreport"));
}

QString write(StampaDiProva& s, const QString& name, const QByteArray& bytes)
{
    s.folder.write_bytes(name, bytes);
    return s.folder.path(name);
}

const QByteArray good = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" units="inch">
  <band kind="detail" height="5">
    <dbtext name="pp_descrizione" datafield="descrizione" width="100" height="5"/>
  </band>
</report>
)";

} // namespace

TEST(ReportTemplate, BuiltInCodeSavedAndLoadedPrintsTheSame)
{
    StampaDiProva built;
    built.add_row(QStringLiteral("A"), QStringLiteral("uno € àèìòù"), 1234.5);
    built.add_row(QStringLiteral("B"), QStringLiteral("due"), 2);
    build_layout(built);
    const QString file = built.folder.path(QStringLiteral("PROVA_STANDARD.RTM"));
    built.report->Template()->set_FileName(file);
    built.report->Template()->SaveToFile();
    const QByteArray saved = file_bytes(file);
    // Setting VX_DUMP keeps a copy of the saved template outside the test's folder. QFile::copy
    // does not overwrite, so an older copy has to be removed first.
    if (qEnvironmentVariableIsSet("VX_DUMP"))
        QFile::copy(file, "/tmp/dump.rtm");

    // The second report gets the same rows but no layout code; what it prints beyond the fixture's
    // own setup must come from the template.
    StampaDiProva loaded;
    loaded.add_row(QStringLiteral("A"), QStringLiteral("uno € àèìòù"), 1234.5);
    loaded.add_row(QStringLiteral("B"), QStringLiteral("due"), 2);
    loaded.report->Template()->set_FileName(file);
    loaded.report->Template()->LoadFromFile();
    EXPECT_EQ(loaded.report->PassSetting(), psTwoPass);
    EXPECT_EQ(loaded.report->PDFSettings().Author, QStringLiteral("Ditta € àèìòù"));
    EXPECT_EQ(loaded.report->DetailBand()->BackgroundColor2(), QColor(166, 202, 240));
    auto* code = dynamic_cast<TppDBText*>(loaded.report->FindComponent(QStringLiteral("pp_codice")));
    ASSERT_NE(code, nullptr);
    // Comparing whole fonts covers bold, strike-out and colour in one go.
    EXPECT_EQ(code->Font(), built.report->FindComponent(QStringLiteral("pp_codice"))->Font());
    EXPECT_EQ(dynamic_cast<TppMemo*>(loaded.report->FindComponent(QStringLiteral("pp_memo")))->Lines(),
              (QStringList{QStringLiteral("prima riga"), QStringLiteral("seconda")}));
    EXPECT_EQ(loaded.report->FindComponent(QStringLiteral("pp_memo"))->parent()->objectName(),
              QStringLiteral("pp_regione"));

    // Written again, the same bytes: nothing lost or changed on the way.
    const QString again = loaded.folder.path(QStringLiteral("DI_NUOVO.RTM"));
    // Saving under a second name leaves the first file alone. Comparing bytes also catches a
    // property that is written but not read back, even when nothing above checks it.
    loaded.report->Template()->set_FileName(again);
    loaded.report->Template()->SaveToFile();
    EXPECT_EQ(file_bytes(again), saved);

    // The layout asks for a message when there is no data, so a silent hook stands in while
    // printing. The previous one is put back afterwards because the hook is set by a free function
    // and not on one report.
    const TppMessageHook previous = set_no_data_message_hook([](const QString&) {});
    EXPECT_EQ(pdf_lines(loaded.print()), pdf_lines(built.print()));
    set_no_data_message_hook(previous);
    // The euro sign, accents, ampersand and angle brackets must reach the page as typed, which
    // proves that the escaping in the XML is undone on loading.
    EXPECT_TRUE(pdf_lines(loaded.pdf()).contains(QStringLiteral("Elenco € àèìòù & <altro>")));
}

TEST(ReportTemplate, LoadEndFollowsEveryLoad)
{
    StampaDiProva s;
    int loads = 0;
    // The handler captures the counter by reference and also checks that the sender is the report,
    // not the template object.
    s.report->Template()->OnLoadEnd = [&](QObject* sender) {
        EXPECT_EQ(sender, s.report);
        ++loads;
    };
    s.report->Template()->set_FileName(write(s, QStringLiteral("A.RTM"), good));
    s.report->Template()->LoadFromFile();
    // Loading the same file twice must succeed and notify each time, even though pp_descrizione is
    // already there from the first load.
    s.report->Template()->LoadFromFile();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(s.report->Units(), utInches);
    EXPECT_NE(s.report->FindComponent(QStringLiteral("pp_descrizione")), nullptr);
}

TEST(ReportTemplate, RefusedNamingFileLineAndNameKeepingTheLayout)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString expected;
    };
    QByteArray unknown_element = good;
    unknown_element.replace("<dbtext", "<dbtext name=\"x\"/>\n    <tabella");
    QByteArray bad_number = good;
    // The middle character is a capital letter O, so the value looks like 100 but is not a number.
    bad_number.replace("width=\"100\"", "width=\"1O0\"");
    QByteArray unknown_attribute = good;
    // Only the dbtext matches, because the band's height is followed by a plain bracket and not by
    // a slash.
    unknown_attribute.replace("height=\"5\"/>", "height=\"5\" colore=\"rosso\"/>");
    QByteArray bad_colour = good;
    bad_colour.replace("height=\"5\"/>", "height=\"5\" color=\"red\"/>");
    QByteArray bad_kind = good;
    bad_kind.replace("kind=\"detail\"", "kind=\"dettaglio\"");
    QByteArray other_version = good;
    // The closing quote in the pattern keeps the XML declaration out of it: version="1.0" does not
    // match, so only the report element changes.
    other_version.replace("version=\"1\"", "version=\"2\"");
    QByteArray not_finite = good;
    not_finite.replace("width=\"100\"", "width=\"inf\"");
    QByteArray with_dtd = good;
    with_dtd.replace("<report version", "<!DOCTYPE report [<!ENTITY x \"y\">]>\n<report version");
    QByteArray broken = good;
    broken.replace("</band>", "");
    // The first case passes a length because its bytes contain a zero, which would otherwise end
    // the string. In the second, 0xE0 starts a three-byte UTF-8 sequence but a quote follows it.
    // The broken XML case expects only the line, since the rest of the text is not pinned down.
    const Case cases[] = {
        {"other format", QByteArray("TPF0\x0bTppReport\x00\x01\x02", 16), QStringLiteral("riga 1: non è un modello")},
        {"not UTF-8", QByteArray("<report version=\"1\" papername=\"\xe0\"/>"),
         QStringLiteral("riga 1: non è un modello")},
        {"unknown element", unknown_element, QStringLiteral("riga 5: elemento sconosciuto \"tabella\"")},
        {"bad number", bad_number, QStringLiteral("riga 4: valore non valido \"1O0\" per \"width\"")},
        {"unknown attribute", unknown_attribute, QStringLiteral("riga 4: attributo sconosciuto \"colore\"")},
        {"bad colour", bad_colour, QStringLiteral("riga 4: valore non valido \"red\" per \"color\"")},
        {"bad kind", bad_kind, QStringLiteral("riga 3: valore non valido \"dettaglio\" per \"kind\"")},
        {"other version", other_version, QStringLiteral("riga 2: valore non valido \"2\" per \"version\"")},
        {"not finite", not_finite, QStringLiteral("riga 4: valore non valido \"inf\" per \"width\"")},
        {"type declaration", with_dtd, QStringLiteral("riga 2: dichiarazione di tipo non ammessa")},
        {"broken XML", broken, QStringLiteral("riga 6")},
    };
    for (const Case& c : cases) {
        // A new report for each case, so that one refused load cannot affect the next.
        StampaDiProva s;
        s.label(s.report->TitleBand(), QStringLiteral("pp_esistente"), QStringLiteral("resta"));
        int loads = 0;
        s.report->Template()->OnLoadEnd = [&](QObject*) { ++loads; };
        const QString file = write(s, QStringLiteral("CATTIVO.RTM"), c.bytes);
        s.report->Template()->set_FileName(file);
        const QString error = error_of([&] { s.report->Template()->LoadFromFile(); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Modello di stampa ") + file))
            << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.expected)) << c.what << ": " << error.toStdString();
        // A refused load must not announce its end.
        EXPECT_EQ(loads, 0) << c.what;
        // The old label is still there, no new field was added and the units are still millimetres
        // although the template says inch: a load takes effect as a whole or not at all.
        EXPECT_NE(s.report->FindComponent(QStringLiteral("pp_esistente")), nullptr) << c.what;
        EXPECT_EQ(s.report->FindComponent(QStringLiteral("pp_descrizione")), nullptr) << c.what;
        EXPECT_EQ(s.report->Units(), utMillimeters) << c.what;
    }
}

TEST(ReportTemplate, MissingFileRaises)
{
    StampaDiProva s;
    s.report->Template()->set_FileName(s.folder.path(QStringLiteral("manca.rtm")));
    EXPECT_TRUE(error_of([&] {
                    s.report->Template()->LoadFromFile();
                }).startsWith(QStringLiteral("Impossibile leggere il modello di stampa")));
}
