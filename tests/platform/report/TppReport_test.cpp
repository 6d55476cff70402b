/*
 * Runs small reports from start to end and checks what comes out: the preview form, the error
 * messages, the order of events, the text lines of the PDF and the print position. A test fills
 * the fixture's table, adds components to the bands, hooks lambdas to the events and then prints.
 * The lambdas write into local variables, which are compared once the run is over. They capture
 * those locals by reference, so a report must not print again after its test's variables are gone.
 */
#include <QDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "ErrorOf.h"
#include "StampaDiProva.h"
#include "TDataSource.h"
#include "TVirtualTable.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "TppSubReport.h"
#include "TppViewer.h"

using namespace vcl;
using vx_test::error_of;
using vx_test::pdf_lines;
using vx_test::StampaDiProva;

namespace {

// A second table of one text field `voce`.
struct AltraTabella {
    // The order of these members matters: they are destroyed in reverse, so the pipeline goes
    // before the source it reads and the source before its table.
    TVirtualTable table;
    TDataSource source;
    TppDBPipeline pipeline;
    explicit AltraTabella(QObject* form, const QStringList& voci) : pipeline(form, QStringLiteral("pp_voci"))
    {
        table.FieldDefs().Add(QStringLiteral("voce"), ftString, 30);
        // The field has to be defined before the table is opened, and the rows can be appended
        // only afterwards.
        table.Open();
        for (const QString& v : voci) {
            table.Append();
            table.FieldByName(QStringLiteral("voce"))->set_AsString(v);
            table.Post();
        }
        source.set_DataSet(&table);
        pipeline.set_DataSource(&source);
    }
};

} // namespace

TEST(Report, ScreenShowsThePagesInTheRegisteredPreviewer)
{
    StampaDiProva s;
    s.add_row(QStringLiteral("A"), QStringLiteral("a video"));
    s.detail_text();
    s.report->set_DeviceType(QStringLiteral("Screen"));
    s.report->set_ModalPreview(false);
    // The form made here is a bare dialog with no viewer in it. The viewer found further down by
    // the name ppViewer must therefore have been put there by the report.
    vcl::RegisterPreviewer([](QWidget* owner) -> QWidget* {
        auto* d = new QDialog(owner);
        d->setObjectName(QStringLiteral("anteprima_di_prova"));
        return d;
    });
    QString created;
    // The handler asks the report for its form, so the form must already be set when this event
    // fires.
    s.report->OnPreviewFormCreate = [&](QObject*) { created = s.report->PreviewForm()->objectName(); };
    s.report->Print();
    // The registration is not tied to this report and would outlast it, so it is cleared before
    // any check that could end the test early.
    vcl::RegisterPreviewer(nullptr);
    EXPECT_EQ(created, QStringLiteral("anteprima_di_prova"));
    auto* viewer = s.report->PreviewForm()->findChild<TppViewer*>(QStringLiteral("ppViewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->PageCount(), 1);
    // With a preview that is not modal the form is still there after Print, and the test deletes
    // it.
    delete s.report->PreviewForm();
    EXPECT_FALSE(QFileInfo::exists(s.pdf()));
}

TEST(Report, DevicesAndRunsRefused)
{
    StampaDiProva s;
    EXPECT_EQ(error_of([&] { s.report->set_DeviceType(QStringLiteral("Stampante")); }),
              QStringLiteral("Dispositivo di stampa sconosciuto: \"Stampante\""));
    s.report->set_DeviceType(QStringLiteral("PDF"));
    s.add_row(QStringLiteral("A"), QStringLiteral("uno"));
    s.detail_text();
    QString nested;
    // The inner Print starts while the outer one is under way. error_of catches its exception
    // inside the handler, so the outer run is not interrupted and can finish.
    s.report->BeforePrint = [&](QObject*) { nested = error_of([&] { s.report->Print(); }); };
    s.report->Print();
    EXPECT_EQ(nested, QStringLiteral("La stampa è già in corso"));

    // The PDF device now has no file to write to. The test asks for some message, whatever its
    // words.
    s.report->set_TextFileName(QString());
    EXPECT_FALSE(error_of([&] { s.report->Print(); }).isEmpty());
}

TEST(Report, BandEventsRunInEachPassOnTheCurrentRecord)
{
    StampaDiProva s;
    s.add_row(QStringLiteral("A"), QStringLiteral("uno"));
    s.add_row(QStringLiteral("B"), QStringLiteral("due"));
    s.detail_text();
    s.report->set_PassSetting(psTwoPass);
    QStringList seen;
    int report_before = 0;
    s.report->BeforePrint = [&](QObject*) { ++report_before; };
    s.report->DetailBand()->BeforePrint = [&](QObject*) {
        // Each entry joins the pass number and the code of the current record, so 2A means the
        // first row in the second pass. Two rows, two passes and two events give the eight entries
        // expected below.
        seen << QStringLiteral("%1%2")
                    .arg(s.report->CurrentPass())
                    .arg(s.table->FieldByName(QStringLiteral("codice"))->AsString());
    };
    s.report->DetailBand()->AfterPrint = [&](QObject*) { seen << QStringLiteral("fine"); };
    s.print();
    // The report's own event fires once for the whole run, although the bands go through two
    // passes.
    EXPECT_EQ(report_before, 1);
    EXPECT_EQ(
        seen,
        (QStringList{QStringLiteral("1A"), QStringLiteral("fine"), QStringLiteral("1B"), QStringLiteral("fine"),
                     QStringLiteral("2A"), QStringLiteral("fine"), QStringLiteral("2B"), QStringLiteral("fine")}));
}

TEST(Report, OtherPipelinesCalculatedValuesAndSubReports)
{
    StampaDiProva s;
    s.add_row(QStringLiteral("A"), QStringLiteral("uno"));
    s.add_row(QStringLiteral("B"), QStringLiteral("due"));
    // Declared after the fixture, so it is destroyed first, while the form given to its pipeline
    // still exists.
    AltraTabella voci(s.form.get(), {QStringLiteral("voce 1"), QStringLiteral("voce 2")});
    s.detail_text();
    // A DB text on the other pipeline reads whatever record it stands on.
    voci.table.Last();
    auto* voce = new TppDBText(s.report->SummaryBand());
    voce->set_DataPipeline(&voci.pipeline);
    voce->set_DataField(QStringLiteral("voce"));
    voce->set_Width(50);
    voce->set_Height(5);
    s.report->SummaryBand()->set_Height(5);
    // A calculated variable counts the rows.
    auto* conta = new TppVariable(s.report->DetailBand());
    conta->set_Left(100);
    conta->set_Width(30);
    conta->set_Height(5);
    int rows = 0;
    // The counter grows with each call, so the expected n. 1 and n. 2 also prove that the value is
    // calculated just once per printed row.
    conta->OnCalc = [&](QObject*, QVariant& value) { value = QStringLiteral("n. %1").arg(++rows); };
    // A sub-report over the other pipeline prints every row of it in place.
    TppBand* title = s.report->TitleBand();
    auto* sub = new TppSubReport(title);
    sub->set_Width(100);
    // The sub-report is only 1 high, while its two rows need 5 each. The lines after it must still
    // follow in order, without overlapping.
    sub->set_Height(1);
    sub->set_DataPipeline(&voci.pipeline);
    auto* riga = new TppDBText(sub->band(bkDetail));
    riga->set_DataPipeline(&voci.pipeline);
    riga->set_DataField(QStringLiteral("voce"));
    riga->set_Width(50);
    riga->set_Height(5);
    sub->band(bkDetail)->set_Height(5);

    QStringList lines = pdf_lines(s.print());
    // Runs of blanks are reduced to one, because the gap between two columns on the same line
    // depends on their positions. The order expected is title with the sub-report, then the detail
    // rows, then the summary.
    lines.replaceInStrings(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("voce 1"), QStringLiteral("voce 2"), QStringLiteral("uno n. 1"),
                           QStringLiteral("due n. 2"), QStringLiteral("voce 2")}))
        << lines.join(u'|').toStdString();
}

TEST(Report, PrintPositionBeforeAndAfterEachBand)
{
    StampaDiProva s;
    for (const char* c : {"A", "B", "C"})
        s.add_row(QString::fromLatin1(c), QStringLiteral("riga"));
    s.detail_text();
    s.report->DetailBand()->set_Height(10);
    s.report->DetailBand()->set_Name(QStringLiteral("pp_dettaglio"));
    QList<int> before, after;
    // The name was given in lower case and is looked up in upper case, so the search must ignore
    // case. The assertion after it stops the test before a null band could be used.
    TppBand* detail = s.report->FindBand(QStringLiteral("PP_DETTAGLIO"));
    ASSERT_EQ(detail, s.report->DetailBand());
    detail->BeforePrint = [&](QObject*) { before << qRound(s.report->PrintPosition()); };
    detail->AfterPrint = [&](QObject*) { after << qRound(s.report->PrintPosition()); };
    s.print();
    // The first row starts at 10 and the band is 10 high, so each position after a band equals the
    // one before the next: 10 to 20, 20 to 30, 30 to 40.
    EXPECT_EQ(before, (QList<int>{10, 20, 30})); // millimetres from the top of the page
    EXPECT_EQ(after, (QList<int>{20, 30, 40}));
    EXPECT_EQ(s.report->FindBand(QStringLiteral("pp_assente")), nullptr);
}
