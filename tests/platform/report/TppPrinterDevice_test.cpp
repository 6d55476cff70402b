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

QString cups_server() { return qEnvironmentVariable("CUPS_SERVER"); }

// The attributes of every job of the queue, as ipptool prints them.
QString jobs_of_queue()
{
    QTemporaryDir dir;
    const QString test = dir.path() + QStringLiteral("/jobs.test");
    QFile f(test);
    f.open(QIODevice::WriteOnly);
    f.write("{ OPERATION Get-Jobs GROUP operation-attributes-tag ATTR charset attributes-charset utf-8\n"
            "ATTR naturalLanguage attributes-natural-language en ATTR uri printer-uri $uri\n"
            "ATTR keyword which-jobs all ATTR keyword requested-attributes all }\n");
    f.close();
    return QString::fromUtf8(vx_test::run_tool(
        QStringLiteral("ipptool"),
        {QStringLiteral("-tv"), QStringLiteral("ipp://%1/printers/VX_TEST").arg(cups_server()), test}));
}

int job_count(const QString& jobs) { return int(jobs.count(QStringLiteral("job-id (integer)"))); }

// The last job's value of `attribute`.
QString last_value(const QString& jobs, const QString& attribute)
{
    const QRegularExpression re(attribute + QStringLiteral(" \\([^)]*\\) = ([^\\n]*)"));
    QString value;
    for (auto it = re.globalMatch(jobs); it.hasNext();)
        value = it.next().captured(1);
    return value.trimmed();
}

// The documents the server kept (PreserveJobFiles), newest last.
QStringList kept_documents()
{
    const QString spool = qEnvironmentVariable("VX_TEST_CUPS_DIR") + QStringLiteral("/spool");
    QDir dir(spool);
    QStringList out;
    for (const QString& name : dir.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

class CupsPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (cups_server().isEmpty())
            GTEST_SKIP() << "CUPS_SERVER is not set: start the test print server with scripts/test-cups-up";
        s.add_row(QStringLiteral("A1"), QStringLiteral("Riga stampata in coda"));
        s.detail_text();
        s.report->set_DeviceType(QStringLiteral("Printer"));
        s.report->set_ShowPrintDialog(false);
    }
    StampaDiProva s;
};

} // namespace

TEST_F(CupsPrinter, CopiesCollationAndDuplexReachTheJob)
{
    auto& setup = s.report->PrinterSetup();
    setup.PrinterName = QStringLiteral("VX_TEST");
    setup.Copies = 3;
    setup.Collation = true;
    setup.Duplex = dpVertical;
    setup.DocumentName = QStringLiteral("Elenco di prova verticale");
    s.report->Print();
    QString jobs = jobs_of_queue();
    EXPECT_EQ(last_value(jobs, QStringLiteral("copies")), QStringLiteral("3")) << jobs.toStdString();
    EXPECT_EQ(last_value(jobs, QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    EXPECT_EQ(last_value(jobs, QStringLiteral("job-name")), setup.DocumentName);
    ASSERT_FALSE(kept_documents().isEmpty());
    EXPECT_TRUE(vx_test::pdf_text(kept_documents().last()).contains(QStringLiteral("Riga stampata in coda")));

    setup.Duplex = dpHorizontal;
    setup.Copies = 1;
    s.report->set_Orientation(poLandscape);
    s.report->Print();
    jobs = jobs_of_queue();
    EXPECT_EQ(last_value(jobs, QStringLiteral("sides")), QStringLiteral("two-sided-short-edge"));
}

TEST_F(CupsPrinter, DefaultReachesTheServersDefaultQueue)
{
    const int before = job_count(jobs_of_queue());
    s.report->PrinterSetup().PrinterName = QStringLiteral("Default");
    s.report->PrinterSetup().DocumentName = QStringLiteral("Alla predefinita");
    s.report->Print();
    const QString jobs = jobs_of_queue();
    EXPECT_EQ(job_count(jobs), before + 1);
    EXPECT_EQ(last_value(jobs, QStringLiteral("job-name")), QStringLiteral("Alla predefinita"));
}

TEST_F(CupsPrinter, UnknownQueueIsNamedAndPrintsNothing)
{
    const int before = job_count(jobs_of_queue());
    s.report->PrinterSetup().PrinterName = QStringLiteral("VX_ASSENTE; rm -rf /tmp/x");
    EXPECT_EQ(error_of([&] { s.report->Print(); }),
              QStringLiteral("Stampante sconosciuta: \"VX_ASSENTE; rm -rf /tmp/x\""));
    EXPECT_EQ(job_count(jobs_of_queue()), before);
}
