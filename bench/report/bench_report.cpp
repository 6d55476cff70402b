// 20,000 rows of five fields (about 400 pages) to PDF: the report engine in
// one and in two passes, against a bare QPainter / QPdfWriter loop that
// draws the same texts at the same places. Best of three runs each.
//   vx_bench_report [folder for the PDFs]
// Prints the seconds of each way and the engine's ratios to the bare loop.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

#include "ReportText.h"
#include "TDataSource.h"
#include "TVirtualTable.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppReport.h"

using namespace vcl;

namespace {

constexpr int rows = 20000;
constexpr double margin_mm = 10, row_mm = 5.4, paper_w = 210, paper_h = 297;
const char* const names[] = {"codice", "descrizione", "quantita", "prezzo", "magazzino"};
constexpr double lefts_mm[] = {0, 25, 110, 135, 165};
constexpr double widths_mm[] = {24, 84, 24, 29, 25};

double pt(double mm) { return mm * 72.0 / 25.4; }

void fill(TVirtualTable& t)
{
    t.FieldDefs().Add(QString::fromLatin1(names[0]), ftString, 20);
    t.FieldDefs().Add(QString::fromLatin1(names[1]), ftString, 60);
    t.FieldDefs().Add(QString::fromLatin1(names[2]), ftString, 12);
    t.FieldDefs().Add(QString::fromLatin1(names[3]), ftString, 14);
    t.FieldDefs().Add(QString::fromLatin1(names[4]), ftString, 10);
    t.Open();
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.Fields(0)->set_AsString(QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')));
        t.Fields(1)->set_AsString(QStringLiteral("Articolo di prova numero %1 àèìòù").arg(i));
        t.Fields(2)->set_AsString(QString::number(i % 97));
        t.Fields(3)->set_AsString(QStringLiteral("%1,%2").arg(i % 1000).arg(i % 100, 2, 10, QLatin1Char('0')));
        t.Fields(4)->set_AsString(QStringLiteral("MAG%1").arg(i % 7));
        t.Post();
    }
}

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

double bare(TVirtualTable& table, const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    // In memory and written at the end, as the engine's PDF device does.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(720);
    writer.setPageSize(QPageSize(QSizeF(pt(paper_w), pt(paper_h)), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter p(&writer);
    p.scale(10, 10);
    TppFont f;
    QFont font = qfont_of(f);
    font.setPointSizeF(f.Size / 10);
    p.setFont(font);
    const double lh = line_height(f);
    double y = pt(margin_mm);
    const double bottom = pt(paper_h - margin_mm);
    for (table.First(); !table.Eof(); table.Next()) {
        if (y + pt(row_mm) > bottom + 0.01) {
            writer.newPage();
            y = pt(margin_mm);
        }
        for (int c = 0; c < 5; ++c)
            p.drawText(QRectF(pt(margin_mm + lefts_mm[c]), y, pt(widths_mm[c]), lh),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, table.Fields(c)->AsString());
        y += pt(row_mm);
    }
    p.end();
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(buffer.data()) != buffer.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    out.close();
    return timer.nsecsElapsed() / 1e9;
}

template <typename F> double best_of_three(F&& run)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, run());
    return best;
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
