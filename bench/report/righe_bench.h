#pragma once
// What the report benches share: 20,000 rows of five text fields (about 400
// pages), where each field stands on the page, and the bare QPainter /
// QPdfWriter loop that draws those texts at those places, the baseline the
// report engine is measured against; the bare PDF set up and written as the
// engine's PDF device does, and the pages of a PDF as pdfinfo counts them.
// bench/stampa/run_bench.sh makes the same rows on the server.
#include <QBuffer>
#include <QFile>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <algorithm>
#include <cstdio>

#include "ReportText.h"
#include "TDataSet.h"
#include "TField.h"
#include "TVirtualTable.h"

namespace bench_righe {

using namespace vcl;

constexpr int rows = 20000;
constexpr double margin_mm = 10, row_mm = 5.4, paper_w = 210, paper_h = 297;
const char* const names[] = {"codice", "descrizione", "quantita", "prezzo", "magazzino"};
constexpr double lefts_mm[] = {0, 25, 110, 135, 165};
constexpr double widths_mm[] = {24, 84, 24, 29, 25};

inline double pt(double mm) { return mm * 72.0 / 25.4; }

// A writer at the engine's PDF resolution on pages of `w` x `h` points
// without margins.
inline void imposta_pdf(QPdfWriter& writer, double w, double h)
{
    writer.setResolution(720);
    writer.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// The PDF made in memory written whole to `file`, as the engine's PDF
// device writes it at the end.
inline void scrivi_pdf(const QBuffer& buffer, const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(buffer.data()) != buffer.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

// The pages of a PDF as pdfinfo counts them, "?" when it cannot tell.
inline QString pagine_pdf(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(-1);
    for (const QString& riga : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (riga.startsWith(QStringLiteral("Pages:")))
            return riga.mid(6).trimmed();
    return QStringLiteral("?");
}

inline void fill(TVirtualTable& t)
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

// Draws the rows of `table` from its first; the seconds it took, the PDF
// written at the end as the engine's PDF device writes it.
inline double bare(TDataSet& table, const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    // In memory and written at the end, as the engine's PDF device does.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    imposta_pdf(writer, pt(paper_w), pt(paper_h));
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
    scrivi_pdf(buffer, file);
    return timer.nsecsElapsed() / 1e9;
}

template <typename F> inline double best_of_three(F&& run)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, run());
    return best;
}

} // namespace bench_righe
