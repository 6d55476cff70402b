// The file devices, chosen by the print dialog's file types: what each file
// holds, and that a failed run leaves no file.
#include "ErrorOf.h"
#include "StampaDiProva.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppReport.h"
#include "XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace vcl;
using vx_test::error_of;
using vx_test::StampaDiProva;

namespace {

// A file that cannot be opened gives empty bytes, so the checks on its beginning fail as ordinary
// test failures.
QByteArray bytes_of(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three records on one page; with `two_pages` the detail band starts a new
// page after the first record.
void three_records(StampaDiProva& s)
{
    // The text is chosen for its characters: "è" has a Latin-1 code while "€" has none, so a
    // device that uses the wrong encoding shows it here.
    s.add_row(QStringLiteral("A1"), QStringLiteral("Caffè € uno"), 1.5);
    s.add_row(QStringLiteral("B2"), QStringLiteral("due"), 2);
    s.add_row(QStringLiteral("C3"), QStringLiteral("tre"), 3);
    // Three columns that do not overlap, at 0, 30 and 140 mm, so that devices which rebuild rows
    // and cells from positions find three texts for each record.
    auto* codice = s.detail_text(QStringLiteral("codice"));
    codice->set_Width(20);
    auto* descrizione = s.detail_text(QStringLiteral("descrizione"));
    descrizione->set_Left(30);
    descrizione->set_Width(100);
    auto* importo = s.detail_text(QStringLiteral("importo"));
    importo->set_Left(140);
    importo->set_Width(30);
    s.label(s.report->TitleBand(), QStringLiteral("titolo"), QStringLiteral("Elenco articoli"));
    s.report->TitleBand()->set_Height(10);
}

// One row of the table of file types: the name shown in the dialog, the file to write, the
// function that fills the report and the one that reads the file back. For devices that write one
// file per page, the name given is that of the first page.
struct FileCase {
    const char* type;
    const char* file;
    std::function<void(StampaDiProva&)> prepare;
    std::function<void(const QString& file)> check;
};

void print_as(StampaDiProva& s, const FileCase& c)
{
    // Goes through the dialog's name and not the device's, so each case also checks that the name
    // leads to the right device.
    s.report->set_DeviceType(device_of_file_type(QString::fromUtf8(c.type)));
    const QString file = s.folder.path(QString::fromUtf8(c.file));
    // The same path is set under both names because the archive device takes its own name property
    // and the other devices take the text file's. The case then need not know which one applies.
    s.report->set_TextFileName(file);
    s.report->set_ArchiveFileName(file);
    // The values are company, document title and program, in that order. The checks look for them
    // again as author, title and creator of the file.
    s.report->PDFSettings() = {QStringLiteral("Ditta Rossi Milano"), QStringLiteral("Elenco"),
                               QStringLiteral("TSTAPROVA")};
    s.report->XLSSettings() = {QStringLiteral("Ditta Rossi Milano"), QStringLiteral("Elenco"), QString()};
    s.report->Print();
}

QString pdfinfo(const QString& file, const QStringList& extra = {})
{
    return QString::fromUtf8(vx_test::run_tool(QStringLiteral("pdfinfo"), extra + QStringList{file}));
}

// The title stays alone on the first page and the three records go to the second, so a test can
// tell from the texts which page it is reading.
void two_pages(StampaDiProva& s)
{
    three_records(s);
    s.report->TitleBand()->set_NewPage(true);
}

// Reads four bytes as a little-endian number, highest byte first: 01 02 00 00 gives 2 * 256 + 1 =
// 513. The cast to quint8 keeps bytes above 127 from being extended as negative numbers. The
// caller must make sure that four bytes follow the position.
quint32 u32_at(const QByteArray& b, qsizetype at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

// An Enhanced Metafile read as its reader reads it: the header's signature,
// record count and frame, then the records walked one by one to the end.
struct Metafile {
    QByteArray bytes;
    // The type of each record in file order. It stays empty when the header is not valid, which is
    // how the tests recognise a file that is no metafile.
    std::vector<quint32> types;
    // What the header states about the file, kept apart from what the walk finds so that the two
    // can be compared.
    quint32 header_records = 0, header_bytes = 0;
    qint32 frame_right = 0, frame_bottom = 0;

    explicit Metafile(const QString& file) : bytes(bytes_of(file))
    {
        // 88 bytes is the basic size of the header record, whose type is 1 and whose signature
        // stands at byte 40. This check also guarantees that the fixed offsets read below lie
        // inside the data.
        if (bytes.size() < 88 || u32_at(bytes, 0) != 1 || bytes.mid(40, 4) != " EMF")
            return;
        header_bytes = u32_at(bytes, 48);
        header_records = u32_at(bytes, 52);
        // The frame is four signed numbers from byte 24 on, left, top, right and bottom, so right
        // is at 32 and bottom at 36.
        frame_right = qint32(u32_at(bytes, 32));
        frame_bottom = qint32(u32_at(bytes, 36));
        for (qsizetype at = 0; at + 8 <= bytes.size();) {
            // Each record begins with its type and then its full size, these eight bytes included,
            // so adding the size leads to the next record.
            const quint32 size = u32_at(bytes, at + 4);
            types.push_back(u32_at(bytes, at));
            // A record cannot be smaller than its own eight bytes, and sizes are multiples of
            // four. Without this stop a size of zero would keep the loop on the same record for
            // ever.
            if (size < 8 || size % 4)
                break;
            at += size;
        }
    }
    long count(quint32 type) const { return std::count(types.begin(), types.end(), type); }
    bool holds_text(const QString& text) const
    {
        // Compares the raw UTF-16 bytes, two for each unit, so a text is found only if the device
        // wrote it whole and in one piece.
        return bytes.contains(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    }
};

// A word-processor document's texts as another reader finds them: unrtf's
// HTML, read back as plain text, one line per paragraph.
QStringList rtf_lines(const QString& file)
{
    // Going through a second program checks that the document can be read by others, and not
    // merely that it contains the expected codes.
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(vx_test::run_tool(QStringLiteral("unrtf"), {QStringLiteral("--html"), file})));
    QStringList lines;
    for (const QString& l : doc.toPlainText().split(u'\n'))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    return lines;
}

// The frame position ("\posx" or "\posy", in twips) of the paragraph that
// holds `text`.
int frame_position(const QByteArray& rtf, const char* key, const QByteArray& text)
{
    // Looks for the text first, then backwards for the opening of the frame paragraph around it,
    // and then forwards for the key inside that frame.
    const qsizetype at = rtf.indexOf(text);
    const qsizetype frame = rtf.lastIndexOf("{\\pard\\phpg", at);
    const qsizetype k = rtf.indexOf(key, frame);
    // A key found after the text belongs to a later frame, so it counts as missing. The answer -1
    // cannot be mistaken for a position, since only digits are read below.
    if (at < 0 || frame < 0 || k < 0 || k > at)
        return -1;
    // Reads the digits right after the key and stops at the first other character:
    // "\posx1701\posy" gives 1701.
    qsizetype end = k + qsizetype(strlen(key));
    while (end < rtf.size() && std::isdigit(uchar(rtf.at(end))))
        ++end;
    return rtf.mid(k + qsizetype(strlen(key)), end - k - qsizetype(strlen(key))).toInt();
}

// The title and then each record from left to right, the order in which a reader should meet them.
// Amounts are written as printed, without trailing zeros: 1.5 is "1,5" and 2 is "2".
const QStringList three_records_text{QStringLiteral("Elenco articoli"),
                                     QStringLiteral("A1"),
                                     QStringLiteral("Caffè € uno"),
                                     QStringLiteral("1,5"),
                                     QStringLiteral("B2"),
                                     QStringLiteral("due"),
                                     QStringLiteral("2"),
                                     QStringLiteral("C3"),
                                     QStringLiteral("tre"),
                                     QStringLiteral("3")};

const std::vector<FileCase>& file_cases()
{
    // Built at the first call and kept, so the reference returned stays valid for the whole run.
    static const std::vector<FileCase> cases{
        {"File di testo", "stampa.txt", three_records,
         [](const QString& f) {
             const QByteArray b = bytes_of(f);
             // The bytes are those of Windows-1252, where "è" is E8 and "€" is 80. The distances
             // between columns shrink to a single space in this plain form.
             EXPECT_TRUE(b.startsWith("Elenco articoli\r\nA1 Caff\xe8 \x80 uno 1,5\r\nB2 due 2\r\n")) << b.data();
             EXPECT_FALSE(b.contains("\n\n")) << "every line ends with CR LF";
             // One line end for the title and one for each of the three records.
             EXPECT_EQ(b.count("\r\n"), 4);
         }},
        {"Emulazione report su file di testo", "stampa.txt",
         [](StampaDiProva& s) {
             s.add_row(QStringLiteral("A1"), QStringLiteral("uno"));
             // With inches as the unit, the positions below translate directly into lines and
             // columns of the text grid.
             s.report->set_Units(utInches);
             auto& st = s.report->Settings();
             // Without margins, lines and columns count from the edge of the sheet, and the
             // label's place is the only thing that moves the text.
             st.MarginLeft = st.MarginTop = 0;
             auto* l = s.label(s.report->TitleBand(), QStringLiteral("a_un_pollice"), QStringLiteral("Pollice"), 1);
             l->set_Left(1);
             l->set_Width(2);
             l->set_Height(0.2);
             s.report->TitleBand()->set_Height(2);
         },
         [](const QString& f) {
             const QStringList lines = QString::fromLatin1(bytes_of(f)).split(QStringLiteral("\r\n"));
             // Stops before lines[6] is read if the file is shorter than the seventh line.
             ASSERT_GE(lines.size(), 7);
             // One inch from the top skips six lines, so the text is on the line with index 6, and
             // one inch from the left gives the ten spaces before it.
             EXPECT_EQ(lines[6], QStringLiteral("          Pollice")) << "6 lines and 10 columns per inch";
         }},
        {"XLS Data File", "stampa.xlsx", three_records,
         [](const QString& f) {
             XlsxReader xlsx(f);
             // The data form holds the records only, without the title, so A1 is in the first
             // cell. Indexes are sheet, row and column.
             EXPECT_EQ(xlsx.row_count(0), 3);
             EXPECT_EQ(xlsx.cell(0, 0, 0).toString(), QStringLiteral("A1"));
             EXPECT_EQ(xlsx.cell(0, 0, 1).toString(), QStringLiteral("Caffè € uno"));
             // The amount must arrive as the number 1.5 and not as the text "1,5", so that the
             // sheet can calculate with it.
             EXPECT_DOUBLE_EQ(xlsx.cell(0, 0, 2).toDouble(), 1.5);
             EXPECT_EQ(xlsx.cell(0, 2, 0).toString(), QStringLiteral("C3"));
             // An xlsx file is a zip archive; unzip -p writes one member to its output, here the
             // document properties.
             const QString core = QString::fromUtf8(vx_test::run_tool(
                 QStringLiteral("unzip"), {QStringLiteral("-p"), f, QStringLiteral("docProps/core.xml")}));
             EXPECT_TRUE(core.contains(QStringLiteral("Ditta Rossi Milano"))) << core.toStdString();
             EXPECT_TRUE(core.contains(QStringLiteral("<dc:title>Elenco</dc:title>"))) << core.toStdString();
         }},
        {"XLS Report File", "stampa.xlsx", three_records,
         [](const QString& f) {
             XlsxReader xlsx(f);
             // The report form copies the printed page: the title takes the first row and the
             // records start from the second. Amounts are texts as printed, hence "3" in the last
             // check.
             EXPECT_EQ(xlsx.cell(0, 0, 0).toString(), QStringLiteral("Elenco articoli"));
             EXPECT_EQ(xlsx.cell(0, 1, 0).toString(), QStringLiteral("A1"));
             EXPECT_EQ(xlsx.cell(0, 1, 1).toString(), QStringLiteral("Caffè € uno"));
             EXPECT_EQ(xlsx.cell(0, 3, 2).toString(), QStringLiteral("3"));
         }},
        {"HTML File", "stampa.html", three_records,
         [](const QString& f) {
             const QString html = QString::fromUtf8(bytes_of(f));
             EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
             // One page element, since title and records fit on a single page.
             EXPECT_EQ(html.count(QStringLiteral("class=\"pagina\"")), 1);
             EXPECT_TRUE(html.contains(QStringLiteral(">Caffè € uno</div>")));
         }},
        {"RTF File", "stampa.rtf", three_records,
         [](const QString& f) {
             const QByteArray rtf = bytes_of(f);
             EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
             // RTF writes characters outside ASCII as their decimal code, 232 for "è", followed by
             // a question mark for readers that do not know Unicode.
             EXPECT_TRUE(rtf.contains("Caff\\u232?")) << rtf.data();
             EXPECT_TRUE(rtf.contains("tre\\par}"));
         }},
        {"PDF File", "stampa.pdf", three_records,
         [](const QString& f) {
             const QString info = pdfinfo(f);
             // pdfinfo pads its labels with spaces to line up the values, so the pattern accepts
             // any number of them.
             EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author: +Ditta Rossi Milano\n"))))
                 << info.toStdString();
             EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +Elenco\n"))));
             EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator: +TSTAPROVA\n"))));
             EXPECT_TRUE(vx_test::pdf_text(f).contains(QStringLiteral("Caffè € uno")));
         }},
        {"PDF/A File", "stampa.pdf", three_records,
         [](const QString& f) {
             const QString meta = pdfinfo(f, {QStringLiteral("-meta")});
             // The metadata state the PDF/A part either as an attribute or as an element. The
             // pattern skips whatever is not a digit between the name and the number, so both
             // forms match.
             EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("pdfaid:part[^0-9]+1"))))
                 << meta.toStdString();
             EXPECT_TRUE(pdfinfo(f).contains(QStringLiteral("Ditta Rossi Milano")));
         }},
        {"PNG File", "pagina.png",
         [](StampaDiProva& s) {
             three_records(s);
             s.report->TitleBand()->set_NewPage(true);
         },
         [](const QString& f) {
             const QImage first(f);
             EXPECT_FALSE(first.isNull());
             // An A4 sheet is 210 mm wide: 210 / 25.4 * 150 is about 1240 dots, with 2 allowed for
             // rounding.
             EXPECT_NEAR(first.width(), 210 / 25.4 * 150, 2) << "150 dpi";
             // The first page takes the name as given, and the second gets "_2" before the
             // extension.
             EXPECT_TRUE(QFileInfo::exists(QFileInfo(f).path() + QStringLiteral("/pagina_2.png")));
         }},
        {"Bitmap File", "pagina.tif",
         [](StampaDiProva& s) {
             three_records(s);
             s.report->TitleBand()->set_NewPage(true);
         },
         [](const QString& f) {
             // These are the two beginnings of a TIFF file, for little-endian and big-endian data.
             EXPECT_TRUE(bytes_of(f).startsWith("II*") || bytes_of(f).startsWith("MM")) << "written as TIFF";
             EXPECT_FALSE(QImage(QFileInfo(f).path() + QStringLiteral("/pagina_2.tif")).isNull());
         }},
        {"JPEG File", "pagina.jpg", three_records,
         [](const QString& f) { EXPECT_TRUE(bytes_of(f).startsWith("\xff\xd8")); }},
        // Read back by Qt's own GIF reader: a page of A4 at 150 dpi, black
        // text on white, a second file for the second page.
        {"GIF File", "pagina.gif", two_pages,
         [](const QString& f) {
             // The four letters common to both versions of the format, GIF87a and GIF89a.
             EXPECT_TRUE(bytes_of(f).startsWith("GIF8")) << bytes_of(f).left(6).data();
             const QImage first(f, "GIF");
             ASSERT_FALSE(first.isNull());
             EXPECT_NEAR(first.width(), 210 / 25.4 * 150, 2) << "150 dpi";
             // A point in the corner, inside the margin where nothing prints, must show the white
             // of the paper.
             EXPECT_EQ(first.pixelColor(2, 2), QColor(Qt::white));
             const QImage second(QFileInfo(f).path() + QStringLiteral("/pagina_2.gif"), "GIF");
             ASSERT_FALSE(second.isNull());
             // Searches the second page for a single dark dot and stops at the first one. The
             // records are on that page, so an image left blank would fail here.
             bool dark = false;
             for (int y = 0; y < second.height() && !dark; ++y)
                 for (int x = 0; x < second.width() && !dark; ++x)
                     dark = qGray(second.pixel(x, y)) < 64;
             EXPECT_TRUE(dark) << "the records' texts are drawn";
         }},
        // One metafile per page: the header says EMF, counts its records and
        // frames A4 in hundredths of a millimetre; the last record is the end;
        // the texts go as Unicode text records (84), the second page's nine.
        {"Metafile", "pagina.emf", two_pages,
         [](const QString& f) {
             const Metafile first(f);
             ASSERT_FALSE(first.types.empty()) << "no EMF header";
             // The count in the header must agree with the records met by walking the file. A
             // wrong size in any of them would lead the walk astray and break this equality.
             EXPECT_EQ(first.header_records, first.types.size());
             EXPECT_EQ(first.header_bytes, quint32(first.bytes.size()));
             EXPECT_EQ(first.types.back(), 14u) << "EOF last";
             EXPECT_NEAR(first.frame_right, 21000, 2);
             EXPECT_NEAR(first.frame_bottom, 29700, 2);
             EXPECT_TRUE(first.holds_text(QStringLiteral("Elenco articoli")));
             const Metafile second(QFileInfo(f).path() + QStringLiteral("/pagina_2.emf"));
             ASSERT_FALSE(second.types.empty());
             EXPECT_EQ(second.header_records, second.types.size());
             EXPECT_EQ(second.count(84), 9) << "three texts of three records";
             EXPECT_TRUE(second.holds_text(QStringLiteral("Caffè € uno")));
             // The title belongs to the first page, so its absence here shows that each file holds
             // its own page only.
             EXPECT_FALSE(second.holds_text(QStringLiteral("Elenco articoli")));
         }},
        {"Word(doc) File", "stampa.doc", three_records,
         [](const QString& f) {
             // Despite the extension, the content is RTF, which word processors open under this
             // name too.
             EXPECT_TRUE(bytes_of(f).startsWith("{\\rtf1"));
             EXPECT_EQ(rtf_lines(f), three_records_text);
         }},
        // The same texts in order, each in a frame at its place: the
        // description 30 mm right of the code (1701 twips), the second
        // record below the first.
        {"Word(doc) Form File", "modulo.doc", three_records,
         [](const QString& f) {
             const QByteArray rtf = bytes_of(f);
             EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
             // A twip is 1/1440 of an inch: 210 mm / 25.4 * 1440 is about 11906, and 297 mm is
             // about 16838.
             EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh16838")) << "A4 in twips";
             EXPECT_EQ(rtf_lines(f), three_records_text);
             // The searched texts begin with the space that ends the control word before them,
             // which keeps them from matching inside other codes. "Caff" stops before the accented
             // letter because that one is written as a code.
             const int a1 = frame_position(rtf, "\\posx", " A1\\par");
             const int uno = frame_position(rtf, "\\posx", " Caff");
             const int due = frame_position(rtf, "\\posx", " due\\par");
             // A missing frame gives -1, which would make the difference below meaningless, so the
             // test stops here first.
             ASSERT_GE(a1, 0);
             EXPECT_NEAR(uno - a1, 1701, 1);
             EXPECT_EQ(due, uno);
             EXPECT_GT(frame_position(rtf, "\\posy", " B2\\par"), frame_position(rtf, "\\posy", " A1\\par"));
         }},
    };
    return cases;
}

} // namespace

TEST(FileDevices, EachFileTypeWritesWhatItsFileHolds)
{
    for (const FileCase& c : file_cases()) {
        // Adds the file type to the messages of failures, those inside the check function
        // included.
        SCOPED_TRACE(c.type);
        StampaDiProva s;
        c.prepare(s);
        print_as(s, c);
        const QString file = s.folder.path(QString::fromUtf8(c.file));
        // Ends the test when there is no file, since the checks that follow would only repeat the
        // same failure in other forms.
        ASSERT_TRUE(QFileInfo::exists(file));
        c.check(file);
    }
}

// Both spreadsheet devices must respect the kinds chosen in the settings. The report here has no
// component of the kinds left on, so the sheet must come out without values but still be a
// readable file.
TEST(FileDevices, SpreadsheetsTakeOnlyTheKindsTheSettingsExport)
{
    for (const char* device : {"XLSData", "XLSReport"}) {
        SCOPED_TRACE(device);
        StampaDiProva s;
        three_records(s);
        s.report->set_DeviceType(QString::fromUtf8(device));
        s.report->set_TextFileName(s.folder.path(QStringLiteral("stampa.xlsx")));
        // Plain texts left out: the report's texts and data fields are all plain.
        s.report->XLSSettings().ExportComponents = ecRichText | ecImage;
        s.report->Print();
        XlsxReader xlsx(s.report->TextFileName());
        // Without the filter these two cells would be filled in either layout: the data form would
        // have "A1" and "due" there, the report form the title and the first description.
        EXPECT_FALSE(xlsx.cell(0, 0, 0).isValid()) << xlsx.cell(0, 0, 0).toString().toStdString();
        EXPECT_FALSE(xlsx.cell(0, 1, 1).isValid());
    }
}

// The archive file has its own extension but is an ordinary PDF inside, so the usual text
// extraction works on it.
TEST(FileDevices, ArchiveIsAReadablePdfUnderItsName)
{
    StampaDiProva s;
    three_records(s);
    s.report->set_DeviceType(QStringLiteral("ArchiveFile"));
    s.report->set_ArchiveFileName(s.folder.path(QStringLiteral("ROSSI_stampa.RAF")));
    s.report->Print();
    EXPECT_TRUE(vx_test::pdf_text(s.report->ArchiveFileName()).contains(QStringLiteral("Caffè € uno")));
    // The archive device writes only its own file; none may appear under the usual PDF name.
    EXPECT_FALSE(QFileInfo::exists(s.pdf()));
}

TEST(FileDevices, FolderThatCannotBeWrittenLeavesNoFile)
{
    for (const char* device : {"TextFile", "XLSData", "PNG", "PDF", "HTMLFile", "GIF", "Metafile", "DOCForm"}) {
        SCOPED_TRACE(device);
        StampaDiProva s;
        three_records(s);
        // A file where the folder should be: refused to root too.
        const QString blocked = s.folder.path(QStringLiteral("file_non_cartella"));
        // Creates an empty file and closes it at once, since the temporary object ends with the
        // statement. A path that goes through it as if it were a folder cannot be opened.
        QFile(blocked).open(QIODevice::WriteOnly);
        s.report->set_DeviceType(QString::fromUtf8(device));
        s.report->set_TextFileName(blocked + QStringLiteral("/stampa.out"));
        // The error must reach the caller of Print() with a text to show.
        EXPECT_FALSE(error_of([&] { s.report->Print(); }).isEmpty());
        // Hidden files are listed as well, so that a partial file left under a hidden name would
        // be noticed. Only the blocking file may be in the folder.
        EXPECT_EQ(QDir(s.folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file_non_cartella"});
        // The blocking file itself must still be empty: the device may not have written into it in
        // place of the wanted one.
        EXPECT_EQ(QFileInfo(blocked).size(), 0);
    }
}

TEST(FileDevices, FileTypesInTheDialogsOrder)
{
    // Stops here if the count is wrong, because first() and last() need a list that is not empty.
    ASSERT_EQ(print_file_types().size(), 15);
    EXPECT_EQ(print_file_types().first(), QStringLiteral("File di testo"));
    EXPECT_EQ(print_file_types().last(), QStringLiteral("Word(doc) Form File"));
    // The device keeps the name BMP although the file it writes is a TIFF, as the bitmap case of
    // the table shows.
    EXPECT_EQ(device_of_file_type(QStringLiteral("Bitmap File")), QStringLiteral("BMP"));
    // A type not in the list gives an empty device name and not a default one.
    EXPECT_TRUE(device_of_file_type(QStringLiteral("Excel")).isEmpty());
}
