#pragma once
// The PDF devices: "PDF" and "PDFA" (PDF/A-1b) write the report's text file
// name with the author, title and creator of the PDF settings; "ArchiveFile"
// writes the pages as PDF under the archive name (".RAF"), reprintable and
// readable. Pages are drawn by the PDF writer, fonts embedded, the file
// written beside its name and renamed over it at the end.
#include "TppDevice.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace vcl {

class TppPdfDevice : public TppDevice {
public:
    enum Kind { Pdf, PdfA, Archive };
    explicit TppPdfDevice(Kind kind = Pdf);
    ~TppPdfDevice() override;
    void start(TppReport& report) override;
    void page(const TppPage& page) override;
    void finish() override;

    // `pdf` with an /Author entry in its document information (the writer
    // has none of its own), the cross references moved to match.
    static QByteArray with_author(const QByteArray& pdf, const QString& author);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vcl
