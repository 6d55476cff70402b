/*
 * Draws the pages through a QPdfWriter into a memory buffer and writes the finished bytes to the
 * target at the end. The order is start, page for each page, finish: the painter begins with the
 * first page and has to be ended before the buffer holds a complete PDF. The author is then
 * spliced into those bytes, which pushes everything behind it back, so the cross-reference offsets
 * are moved by the same length.
 */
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
#include <QRegularExpression>

namespace vcl {

namespace {

// A PDF text string: UTF-16BE in hex with its byte-order mark.
QByteArray pdf_string(const QString& text)
{
    // Each UTF-16 unit takes four hex digits, so "A" gives <FEFF0041>; without the padding a
    // reader would split the digits wrongly.
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// Adds `delta` to every offset of the cross-reference table and to its own
// start when they lie after `from`.
void shift_xref(QByteArray& pdf, qsizetype from, qsizetype delta)
{
    const qsizetype start = pdf.lastIndexOf("\nxref\n");
    if (start < 0)
        return;
    static const QRegularExpression entry(QStringLiteral("(\\d{10}) (\\d{5}) n"));
    qsizetype pos = pdf.indexOf('\n', start + 6) + 1; // after "0 N"
    const qsizetype trailer = pdf.indexOf("trailer", pos);
    // An entry is 20 bytes: ten digits of offset, a space, five digits, a space, the letter at
    // index 17 and two bytes of line end. Without a trailer the loop does not run.
    while (pos > 0 && pos + 18 <= trailer) {
        const QByteArray offset = pdf.mid(pos, 10);
        bool ok = false;
        const qlonglong value = offset.toLongLong(&ok);
        // Free entries, marked 'f', hold no offset and stay. With 30 bytes inserted at 100,
        // 0000000250 becomes 0000000280 and 0000000015 stays; the padding to ten digits keeps the
        // later entries in place.
        if (ok && pdf.at(pos + 17) == 'n' && value > from)
            pdf.replace(pos, 10, QByteArray::number(value + delta).rightJustified(10, '0'));
        pos += 20;
    }
    const qsizetype sx = pdf.lastIndexOf("startxref");
    if (sx < 0)
        return;
    // This number has no fixed width, but it stands behind the table, so a change of its length
    // moves no offset.
    const qsizetype num = pdf.indexOf('\n', sx) + 1;
    const qsizetype end = pdf.indexOf('\n', num);
    const qlonglong value = pdf.mid(num, end - num).trimmed().toLongLong();
    if (value > from)
        pdf.replace(num, end - num, QByteArray::number(value + delta));
}

} // namespace

struct TppPdfDevice::Private {
    Kind kind = Pdf;
    QString target;
    QString author;
    QBuffer buffer;
    // Declared between buffer and painter: members are destroyed in reverse, so the painter goes
    // before the writer it draws on, and the writer before its buffer.
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    int pages = 0;
};

TppPdfDevice::TppPdfDevice(Kind kind) : d(std::make_unique<Private>()) { d->kind = kind; }

TppPdfDevice::~TppPdfDevice()
{
    if (d->painter.isActive())
        d->painter.end();
}

QByteArray TppPdfDevice::with_author(const QByteArray& pdf, const QString& author)
{
    // The new entry goes just ahead of /Creator, in the same dictionary; without that entry or an
    // author the bytes come back unchanged.
    const qsizetype at = pdf.indexOf("\n/Creator ");
    if (author.isEmpty() || at < 0)
        return pdf;
    const QByteArray entry = "\n/Author " + pdf_string(author);
    QByteArray out = pdf;
    out.insert(at, entry);
    // The table still holds the offsets from before the insertion, so they compare directly with
    // `at`.
    shift_xref(out, at, entry.size());
    return out;
}

void TppPdfDevice::start(TppReport& report)
{
    const QString name = d->kind == Archive ? report.ArchiveFileName() : report.TextFileName();
    if (name.trimmed().isEmpty())
        throw Exception(QStringLiteral("Il nome del file PDF da creare non è indicato"));
    d->target = paths::native(name);
    d->author = report.PDFSettings().Author;
    d->buffer.open(QIODevice::WriteOnly);
    d->writer = std::make_unique<QPdfWriter>(&d->buffer);
    // 720 dots per inch make ten device units to a point.
    d->writer->setResolution(720);
    if (d->kind == PdfA)
        d->writer->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    d->writer->setTitle(report.PDFSettings().Title.isEmpty() ? report.PrinterSetup().DocumentName
                                                             : report.PDFSettings().Title);
    d->writer->setCreator(report.PDFSettings().Creator);
}

void TppPdfDevice::page(const TppPage& page)
{
    const QPageSize size(page.size(), QPageSize::Point, QString(), QPageSize::ExactMatch);
    // Size and margins apply to the page started next, so they are set before begin or newPage;
    // this also lets pages differ in size.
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
    // Ending the painter makes the writer put out the cross references and trailer that
    // with_author looks through.
    if (d->painter.isActive())
        d->painter.end();
    const QByteArray bytes = with_author(d->buffer.data(), d->author);
    SideFile out(d->target, false);
    out.write(bytes.constData(), bytes.size());
    out.commit();
}

} // namespace vcl
