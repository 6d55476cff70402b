#include "TppPdfDevice.h"

#include "Exception.h"
#include "PageRenderer.h"
#include "SideFile.h"
#include "TppPage.h"
#include "TppReport.h"
#include "paths.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace vcl {

struct TppPdfDevice::Private {
    QString target;
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    int pages = 0;
};

TppPdfDevice::TppPdfDevice() : d(std::make_unique<Private>()) {}

TppPdfDevice::~TppPdfDevice()
{
    if (d->painter.isActive())
        d->painter.end();
}

void TppPdfDevice::start(TppReport& report)
{
    if (report.TextFileName().trimmed().isEmpty())
        throw Exception(QStringLiteral("Il nome del file PDF da creare non è indicato"));
    d->target = paths::native(report.TextFileName());
    d->buffer.open(QIODevice::WriteOnly);
    d->writer = std::make_unique<QPdfWriter>(&d->buffer);
    d->writer->setResolution(720);
    d->writer->setTitle(report.PDFSettings().Title.isEmpty() ? report.PrinterSetup().DocumentName
                                                             : report.PDFSettings().Title);
    d->writer->setCreator(report.PDFSettings().Creator);
}

void TppPdfDevice::page(const TppPage& page)
{
    const QPageSize size(page.size(), QPageSize::Point, QString(), QPageSize::ExactMatch);
    d->writer->setPageSize(size);
    d->writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    if (d->pages == 0) {
        if (!d->painter.begin(d->writer.get()))
            throw Exception(QStringLiteral("Impossibile creare il file PDF %1").arg(d->target));
    } else {
        d->writer->newPage();
    }
    ++d->pages;
    render_page(d->painter, page);
}

void TppPdfDevice::finish()
{
    if (d->painter.isActive())
        d->painter.end();
    const QByteArray& bytes = d->buffer.data();
    SideFile out(d->target, false);
    out.write(bytes.constData(), bytes.size());
    out.commit();
}

} // namespace vcl
