#pragma once
// A small report over an in-memory table, printed to PDF in a temporary
// folder, and the PDF read back by the poppler tools.
#include "TempFolder.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class TDataSource;
class TVirtualTable;

namespace vcl {
class TppBand;
class TppDBPipeline;
class TppReport;
class TppLabel;
class TppDBText;
} // namespace vcl

namespace vx_test {

class StampaDiProva {
public:
    // A table of `codice` (text), `descrizione` (text), `importo` (float)
    // and `nota` (memo), a pipeline over it and a report in millimetres on
    // A4 with 10 mm margins, one pass, to "PDF" in the temporary folder.
    StampaDiProva();
    ~StampaDiProva();

    void add_row(const QString& codice, const QString& descrizione, double importo = 0, const QString& nota = {});
    // A detail band of 5 mm holding a DB text of `descrizione`.
    vcl::TppDBText* detail_text(const QString& field = QStringLiteral("descrizione"));
    vcl::TppLabel* label(vcl::TppBand* band, const QString& name, const QString& caption, double top = 0);

    // 120 rows of detail text, three pages; only the last row, on page 3,
    // reads "riga della terza pagina".
    void three_pages();

    // Prints; the PDF's path.
    QString print();
    QString pdf() const;

    TempFolder folder;
    std::unique_ptr<QObject> form;
    TVirtualTable* table = nullptr;
    TDataSource* source = nullptr;
    vcl::TppDBPipeline* pipeline = nullptr;
    vcl::TppReport* report = nullptr;
};

// The standard output of a tool run to its end.
QByteArray run_tool(const QString& program, const QStringList& args);
// The text of a PDF (pdftotext -layout), of one page when `page` > 0.
QString pdf_text(const QString& file, int page = 0);
// The non-empty lines of that text, trimmed.
QStringList pdf_lines(const QString& file, int page = 0);
int pdf_pages(const QString& file);
// An entry of pdfinfo's document information ("Author", "Creator", ...).
QString pdf_info(const QString& file, const QString& entry);
// The lines of pdfimages -list after its two heading lines.
QStringList pdf_images(const QString& file);
// A run of text of one page as pdftohtml places it: left and top in points,
// bold when the run's font is.
struct PdfText {
    QString text;
    int left = 0;
    int top = 0;
    bool bold = false;
};
QList<PdfText> pdf_texts(const QString& file, int page);
// A page as a picture at `dpi`.
QImage pdf_page_image(const QString& file, int page, int dpi);

// The test print server of scripts/test-cups-up (CUPS_SERVER): the
// attributes of every job of its queue VX_TEST as ipptool prints them, their
// count, the last job's value of one attribute, and the documents the server
// kept, newest last.
QString cups_jobs();
int cups_job_count(const QString& jobs);
QString cups_last_value(const QString& jobs, const QString& attribute);
QStringList cups_kept_documents();

} // namespace vx_test
