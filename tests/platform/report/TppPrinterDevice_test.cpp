// The printer device on the test print server's VX_TEST queue: the job's
// attributes as the server keeps them, and the kept document's text.
#include "ErrorOf.h"
#include "StampaDiProva.h"
#include "TppReport.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vcl;
using vx_test::error_of;
using vx_test::StampaDiProva;

namespace {

// An unset variable and an empty one both give an empty string, and either makes the tests skip.
QString cups_server() { return qEnvironmentVariable("CUPS_SERVER"); }

class CupsPrinter : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running, and the macro returns at once, so the
    // report is not prepared either. The print dialog is turned off because nothing here would
    // answer it.
    void SetUp() override
    {
        if (cups_server().isEmpty())
            GTEST_SKIP() << "CUPS_SERVER is not set: start the test print server with scripts/test-cups-up";
        s.add_row(QStringLiteral("A1"), QStringLiteral("Riga stampata in coda"));
        s.detail_text();
        s.report->set_DeviceType(QStringLiteral("Printer"));
        s.report->set_ShowPrintDialog(false);
    }
    // The framework builds a new fixture for each test, so printer settings made in one do not
    // reach the next.
    StampaDiProva s;
};

} // namespace

TEST_F(CupsPrinter, CopiesCollationAndDuplexReachTheJob)
{
    // This is a reference into the report, so the values set through it apply to the next Print,
    // and those not changed stay in force for the second run below.
    auto& setup = s.report->PrinterSetup();
    setup.PrinterName = QStringLiteral("VX_TEST");
    setup.Copies = 3;
    setup.Collation = true;
    setup.Duplex = dpVertical;
    setup.DocumentName = QStringLiteral("Elenco di prova verticale");
    s.report->Print();
    // The job list is a snapshot taken as text. It has to be fetched again after the second Print,
    // or the last value would still be that of the first job.
    QString jobs = vx_test::cups_jobs();
    EXPECT_EQ(vx_test::cups_last_value(jobs, QStringLiteral("copies")), QStringLiteral("3")) << jobs.toStdString();
    EXPECT_EQ(vx_test::cups_last_value(jobs, QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    EXPECT_EQ(vx_test::cups_last_value(jobs, QStringLiteral("job-name")), setup.DocumentName);
    // This must stop the test when no document was kept, because last() on an empty list is not
    // allowed.
    ASSERT_FALSE(vx_test::cups_kept_documents().isEmpty());
    EXPECT_TRUE(
        vx_test::pdf_text(vx_test::cups_kept_documents().last()).contains(QStringLiteral("Riga stampata in coda")));

    // Vertical duplex in the first run turned on the long edge; horizontal duplex on a landscape
    // page must reach the server as short edge.
    setup.Duplex = dpHorizontal;
    setup.Copies = 1;
    s.report->set_Orientation(poLandscape);
    s.report->Print();
    jobs = vx_test::cups_jobs();
    EXPECT_EQ(vx_test::cups_last_value(jobs, QStringLiteral("sides")), QStringLiteral("two-sided-short-edge"));
}

TEST_F(CupsPrinter, DefaultReachesTheServersDefaultQueue)
{
    // The server may already hold jobs from other tests, so the check is on the difference from
    // this count and not on a fixed number.
    const int before = vx_test::cups_job_count(vx_test::cups_jobs());
    s.report->PrinterSetup().PrinterName = QStringLiteral("Default");
    s.report->PrinterSetup().DocumentName = QStringLiteral("Alla predefinita");
    s.report->Print();
    const QString jobs = vx_test::cups_jobs();
    EXPECT_EQ(vx_test::cups_job_count(jobs), before + 1);
    EXPECT_EQ(vx_test::cups_last_value(jobs, QStringLiteral("job-name")), QStringLiteral("Alla predefinita"));
}

TEST_F(CupsPrinter, UnknownQueueIsNamedAndPrintsNothing)
{
    const int before = vx_test::cups_job_count(vx_test::cups_jobs());
    s.report->PrinterSetup().PrinterName = QStringLiteral("VX_ASSENTE; rm -rf /tmp/x");
    // The name contains a semicolon, blanks and slashes. It must be treated as one queue name and
    // come back whole in the message, and the count below shows that no job was added.
    EXPECT_EQ(error_of([&] { s.report->Print(); }),
              QStringLiteral("Stampante sconosciuta: \"VX_ASSENTE; rm -rf /tmp/x\""));
    EXPECT_EQ(vx_test::cups_job_count(vx_test::cups_jobs()), before);
}
