/*
 * Builds a small report over an in-memory table, prints it to a temporary PDF and reads the
 * outcome back with command-line tools. The constructor joins table, data source, pipeline and
 * report; a test then adds rows and band components, and print() runs the report and returns the
 * path that the pdf_ functions take. Those functions share no state: each call starts its tool
 * again through run_tool and parses what comes back. When a tool gives nothing they return empty
 * text, an empty list, a null image or -1 pages, so a failed tool shows up in the test's own
 * expectations.
 */
#include "StampaDiProva.h"

#include "TDataSource.h"
#include "TVirtualTable.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppReport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace vx_test {

// Waits up to 60 seconds and returns what arrived on standard output; a program that cannot start
// gives an empty array. The arguments go as a list, with no shell between, so a path with spaces
// needs no quoting.
QByteArray run_tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

StampaDiProva::StampaDiProva() : form(std::make_unique<QObject>())
{
    table = new TVirtualTable(form.get());
    table->FieldDefs().Add(QStringLiteral("codice"), ftString, 10);
    table->FieldDefs().Add(QStringLiteral("descrizione"), ftString, 60);
    table->FieldDefs().Add(QStringLiteral("importo"), ftFloat);
    table->FieldDefs().Add(QStringLiteral("nota"), ftMemo);
    table->Open();
    source = new TDataSource(form.get());
    source->set_DataSet(table);
    pipeline = new vcl::TppDBPipeline(form.get(), QStringLiteral("pp_righe"));
    pipeline->set_DataSource(source);
    report = new vcl::TppReport(form.get(), QStringLiteral("ppReport"));
    report->set_Units(vcl::utMillimeters);
    // Taken by reference, so the margins land in the report's own settings; the 10 is in the
    // millimetres set just above.
    auto& s = report->Settings();
    s.MarginLeft = s.MarginTop = s.MarginRight = s.MarginBottom = 10;
    report->set_DataPipeline(pipeline);
    report->set_DeviceType(QStringLiteral("PDF"));
    report->set_TextFileName(folder.path(QStringLiteral("stampa.pdf")));
}

// Defined here, where the component classes are complete. The members go in reverse order of
// declaration, so form is destroyed before folder, while the temporary files still exist.
StampaDiProva::~StampaDiProva() = default;

void StampaDiProva::add_row(const QString& codice, const QString& descrizione, double importo, const QString& nota)
{
    table->Append();
    table->FieldByName(QStringLiteral("codice"))->set_AsString(codice);
    table->FieldByName(QStringLiteral("descrizione"))->set_AsString(descrizione);
    table->FieldByName(QStringLiteral("importo"))->set_AsFloat(importo);
    table->FieldByName(QStringLiteral("nota"))->set_AsString(nota);
    table->Post();
}

// The component's name comes from the field, so calls for different fields give different names.
// No left or top is set: a caller that wants two texts side by side moves the returned one.
vcl::TppDBText* StampaDiProva::detail_text(const QString& field)
{
    vcl::TppBand* detail = report->DetailBand();
    detail->set_Height(5);
    auto* t = new vcl::TppDBText(detail);
    t->set_Name(QStringLiteral("pp_") + field);
    t->set_DataField(field);
    t->set_Width(150);
    t->set_Height(5);
    return t;
}

void StampaDiProva::three_pages()
{
    // An A4 page has 277 mm between the margins, room for 55 bands of 5 mm when no other band
    // takes space. 120 rows therefore fill two pages and leave rows 111 to 120 for the third. The
    // loop stops at 119 because the last row has its own text.
    for (int i = 1; i < 120; ++i)
        add_row(QString::number(i), QStringLiteral("riga %1").arg(i));
    add_row(QStringLiteral("120"), QStringLiteral("riga della terza pagina"));
    detail_text();
}

vcl::TppLabel* StampaDiProva::label(vcl::TppBand* band, const QString& name, const QString& caption, double top)
{
    auto* l = new vcl::TppLabel(band);
    l->set_Name(name);
    l->set_Caption(caption);
    l->set_Top(top);
    l->set_Width(150);
    l->set_Height(5);
    return l;
}

QString StampaDiProva::print()
{
    report->Print();
    return pdf();
}

// Asks the report rather than rebuilding the path, so a test that changes the text file name still
// gets the right file.
QString StampaDiProva::pdf() const { return report->TextFileName(); }

QString pdf_text(const QString& file, int page)
{
    QStringList args{QStringLiteral("-layout")};
    // Page 3 gives "-f 3 -l 3", first and last page alike; with 0 both are left out and the whole
    // document is read.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The closing "-" sends the text to standard output; without it pdftotext writes a file beside
    // the PDF and run_tool returns nothing.
    args << file << QStringLiteral("-");
    return QString::fromUtf8(run_tool(QStringLiteral("pdftotext"), args));
}

QStringList pdf_lines(const QString& file, int page)
{
    QStringList out;
    for (const QString& line : pdf_text(file, page).split(u'\n')) {
        // pdftotext ends each page with a form feed, which would otherwise stick to the next
        // page's first line. A line holding only the feed becomes empty and is dropped.
        const QString t = line.trimmed().remove(u'\f');
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

int pdf_pages(const QString& file)
{
    bool numero = false;
    const int pagine = pdf_info(file, QStringLiteral("Pages")).toInt(&numero);
    // toInt gives 0 for text that is no number, so the flag is what tells a missing "Pages" entry,
    // returned as -1, from a real count.
    return numero ? pagine : -1;
}

QString pdf_info(const QString& file, const QString& entry)
{
    const QString info = QString::fromUtf8(run_tool(QStringLiteral("pdfinfo"), {file}));
    // The colon belongs to the match: "Page" looks for "Page:" and does not stop at "Pages:" or
    // "Page size:".
    const QString start = entry + u':';
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith(start))
            return line.mid(start.size()).trimmed();
    return QString();
}

QStringList pdf_images(const QString& file)
{
    QStringList lines = QString::fromUtf8(run_tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}))
                            .split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(2);
}

namespace {

// One <text> element of pdftohtml's XML, the reader on its start; poppler
// marks a bold face with <b> inside it.
PdfText pdf_text_run(QXmlStreamReader& xml)
{
    PdfText t;
    t.left = xml.attributes().value(QLatin1String("left")).toInt();
    t.top = xml.attributes().value(QLatin1String("top")).toInt();
    // Runs to the closing </text> and joins the pieces between nested tags: "<b>cod</b> art"
    // becomes "cod art", bold as a whole. atEnd is also true after an XML error, so truncated
    // output ends the loop.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("text"))
            break;
        if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("b"))
            t.bold = true;
        else if (token == QXmlStreamReader::Characters)
            t.text += xml.text();
    }
    t.text = t.text.trimmed();
    return t;
}

} // namespace

QList<PdfText> pdf_texts(const QString& file, int page)
{
    const QString p = QString::number(page);
    // Zoom 1 keeps the positions in points, where the tool's default would enlarge them; -i leaves
    // the pictures out.
    QXmlStreamReader xml(run_tool(QStringLiteral("pdftohtml"),
                                  {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                                   QStringLiteral("-q"), QStringLiteral("-zoom"), QStringLiteral("1"),
                                   QStringLiteral("-f"), p, QStringLiteral("-l"), p, file}));
    QList<PdfText> out;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            out << pdf_text_run(xml);
    return out;
}

QImage pdf_page_image(const QString& file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/pagina");
    run_tool(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
              QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"), QStringLiteral("-singlefile"), file,
              base});
    // -singlefile makes the name exactly "pagina.png", with no page number added. The image is
    // loaded in full before dir goes out of scope and removes the file.
    return QImage(base + QStringLiteral(".png"));
}

// The server keeps its jobs and their documents (PreserveJobFiles).
QString cups_jobs()
{
    QTemporaryDir dir;
    const QString test = dir.path() + QStringLiteral("/jobs.test");
    QFile f(test);
    f.open(QIODevice::WriteOnly);
    // ipptool replaces $uri with the address on its command line. "which-jobs all" is needed to
    // see finished jobs too, since Get-Jobs lists only the unfinished ones by default.
    f.write("{ OPERATION Get-Jobs GROUP operation-attributes-tag ATTR charset attributes-charset utf-8\n"
            "ATTR naturalLanguage attributes-natural-language en ATTR uri printer-uri $uri\n"
            "ATTR keyword which-jobs all ATTR keyword requested-attributes all }\n");
    // Closing flushes the request to disk before ipptool opens it.
    f.close();
    return QString::fromUtf8(vx_test::run_tool(
        QStringLiteral("ipptool"),
        {QStringLiteral("-tv"), QStringLiteral("ipp://%1/printers/VX_TEST").arg(qEnvironmentVariable("CUPS_SERVER")),
         test}));
}

int cups_job_count(const QString& jobs) { return int(jobs.count(QStringLiteral("job-id (integer)"))); }

QString cups_last_value(const QString& jobs, const QString& attribute)
{
    // From "job-name (nameWithoutLanguage) = prova" this captures "prova": the type in brackets is
    // skipped and the value ends with its line. Each match overwrites the one before, so the last
    // job listed wins, and no match gives an empty string.
    const QRegularExpression re(attribute + QStringLiteral(" \\([^)]*\\) = ([^\\n]*)"));
    QString value;
    for (auto it = re.globalMatch(jobs); it.hasNext();)
        value = it.next().captured(1);
    return value.trimmed();
}

QStringList cups_kept_documents()
{
    const QString spool = qEnvironmentVariable("VX_TEST_CUPS_DIR") + QStringLiteral("/spool");
    QDir dir(spool);
    QStringList out;
    // CUPS names document files with a leading d and control files with a leading c, so the filter
    // keeps the documents alone. The job numbers are padded with zeros, which makes name order
    // follow job order.
    for (const QString& name : dir.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

} // namespace vx_test
