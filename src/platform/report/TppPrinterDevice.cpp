/*
 * Sends the pages to a system printer as one job. start finds the queue and passes on the job's
 * settings, the painter begins with the first page, later pages each ask the printer for a new
 * sheet, and finish ends the painter, which closes the job. A printer that cannot be found, begun,
 * advanced or ended raises an exception, and a device destroyed while still painting aborts its
 * job.
 */
#include "TppPrinterDevice.h"

#include "Exception.h"
#include "PageRenderer.h"
#include "TppPage.h"
#include "TppReport.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vcl {

namespace {

// An empty name or "Default", in upper or lower case, means the system's default printer. An
// unknown name throws instead of falling back to it, so a job does not come out on another printer
// unnoticed.
QPrinterInfo queue_named(const QString& name)
{
    if (name.isEmpty() || name.compare(QStringLiteral("Default"), Qt::CaseInsensitive) == 0) {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw Exception(QStringLiteral("Nessuna stampante predefinita nel sistema"));
        return info;
    }
    QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        throw Exception(QStringLiteral("Stampante sconosciuta: \"%1\"").arg(name));
    return info;
}

// Binding along the vertical edge turns over the long side, along the horizontal edge over the
// short one; other values print on one side.
QPrinter::DuplexMode duplex_of(TppDuplexType d)
{
    switch (d) {
    case dpVertical: return QPrinter::DuplexLongSide;
    case dpHorizontal: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
    }
}

} // namespace

struct TppPrinterDevice::Private {
    // Declared before the painter, so it is destroyed after it.
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    TppOrientation orientation = poPortrait;
    int pages = 0;
};

TppPrinterDevice::TppPrinterDevice() : d(std::make_unique<Private>()) {}

TppPrinterDevice::~TppPrinterDevice()
{
    // A run that failed halfway sends no part of it.
    if (d->painter.isActive() && d->printer)
        d->printer->abort();
}

void TppPrinterDevice::start(TppReport& report)
{
    const TppReportSettings& s = report.Settings();
    const TppPrinterSetup& setup = s.PrinterSetup;
    d->printer = std::make_unique<QPrinter>(queue_named(setup.PrinterName), QPrinter::HighResolution);
    d->printer->setOutputFormat(QPrinter::NativeFormat);
    // A copy count of 0 or less becomes 1.
    d->printer->setCopyCount(std::max(1, setup.Copies));
    d->printer->setCollateCopies(setup.Collation);
    d->printer->setDuplex(duplex_of(setup.Duplex));
    d->printer->setDocName(setup.DocumentName.isEmpty() ? report.Name() : setup.DocumentName);
    // Puts the origin at the paper's corner, from which page items are measured; the margins set
    // below then do not shift the drawing.
    d->printer->setFullPage(true);
    // Kept for page(), which is given the page but not the report.
    d->orientation = s.Orientation;
    d->printer->setPageMargins(QMarginsF(to_points(s.MarginLeft, s.Units), to_points(s.MarginTop, s.Units),
                                         to_points(s.MarginRight, s.Units), to_points(s.MarginBottom, s.Units)),
                               QPageLayout::Point);
}

void TppPrinterDevice::page(const TppPage& page)
{
    // Pages are laid out already turned; the paper is named upright.
    const QSizeF upright(std::min(page.size().width(), page.size().height()),
                         std::max(page.size().width(), page.size().height()));
    // A turned page of 842 by 595 points is named as paper of 595 by 842, and the orientation set
    // next turns it back. The fuzzy match lets a size that is slightly off still count as a
    // standard paper.
    d->printer->setPageSize(QPageSize(upright, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
    d->printer->setPageOrientation(d->orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The paper is set before begin and newPage because it applies to the sheet they start.
    if (d->pages == 0) {
        if (!d->painter.begin(d->printer.get()))
            throw Exception(
                QStringLiteral("Impossibile stampare sulla stampante \"%1\"").arg(d->printer->printerName()));
    } else if (!d->printer->newPage()) {
        throw Exception(QStringLiteral("Impossibile stampare sulla stampante \"%1\"").arg(d->printer->printerName()));
    }
    ++d->pages;
    render_page(d->painter, page);
}

void TppPrinterDevice::finish()
{
    // end can fail too, and its result is the last chance to report it. A run without pages never
    // began painting, so nothing is ended here.
    if (d->painter.isActive() && !d->painter.end())
        throw Exception(QStringLiteral("Impossibile stampare sulla stampante \"%1\"").arg(d->printer->printerName()));
}

} // namespace vcl
