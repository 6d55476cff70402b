// 20,000 rows of five fields (about 400 pages) to PDF: the report engine in
// one and in two passes, against a bare QPainter / QPdfWriter loop that
// draws the same texts at the same places. Best of three runs each.
//   vx_bench_report [folder for the PDFs]
// Prints the seconds of each way and the engine's ratios to the bare loop.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "TDataSource.h"
#include "TVirtualTable.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "righe_bench.h"

using namespace vcl;

namespace {

using namespace bench_righe;

double engine(TVirtualTable& table, TppPassSettingType passes, const QString& file)
{
    QObject form;
    TDataSource source;
    source.set_DataSet(&table);
    TppDBPipeline pipeline(&form, QStringLiteral("pp_righe"));
    pipeline.set_DataSource(&source);
    TppReport report(&form, QStringLiteral("ppReport"));
    report.set_Units(utMillimeters);
    auto& s = report.Settings();
    s.MarginLeft = s.MarginTop = s.MarginRight = s.MarginBottom = margin_mm;
    report.set_DataPipeline(&pipeline);
    report.set_PassSetting(passes);
    report.set_DeviceType(QStringLiteral("PDF"));
    report.set_TextFileName(file);
    TppBand* detail = report.DetailBand();
    detail->set_Height(row_mm);
    for (int f = 0; f < 5; ++f) {
        auto* t = new TppDBText(detail);
        t->set_DataField(QString::fromLatin1(names[f]));
        t->set_Left(lefts_mm[f]);
        t->set_Width(widths_mm[f]);
        t->set_Height(row_mm);
    }
    QElapsedTimer timer;
    timer.start();
    report.Print();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    TVirtualTable table;
    fill(table);
    const double b = best_of_three([&] { return bare(table, folder + QStringLiteral("/bench_bare.pdf")); });
    const double one = best_of_three(
        [&] { return engine(table, psOnePass, folder + QStringLiteral("/bench_one.pdf")); });
    const double two = best_of_three(
        [&] { return engine(table, psTwoPass, folder + QStringLiteral("/bench_two.pdf")); });
    std::printf("rows %d\n", rows);
    std::printf("bare QPainter/QPdfWriter loop %8.3f s\n", b);
    std::printf("report one pass               %8.3f s  ratio %.2fx\n", one, one / b);
    std::printf("report two passes             %8.3f s  ratio %.2fx\n", two, two / b);
    return 0;
}
