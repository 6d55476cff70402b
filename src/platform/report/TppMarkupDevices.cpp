/*
 * Turns the kept pages into one HTML or RTF document, which the base device writes when the run
 * ends. Each contents() goes through the pages and takes their texts in reading order from
 * page_text_lines(), so lines, shapes and pictures do not appear. HTML and the framed RTF keep
 * each text's position, while the plain RTF keeps just the order.
 */
#include "TppMarkupDevices.h"

#include "TppReport.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

QString css_font(const TppFont& f)
{
    return QStringLiteral("font-family:'%1';font-size:%2pt;%3%4color:%5")
        .arg(f.Name.toHtmlEscaped())
        .arg(f.Size)
        .arg(f.Bold ? QStringLiteral("font-weight:bold;") : QString())
        .arg(f.Italic ? QStringLiteral("font-style:italic;") : QString())
        .arg(f.Color.name());
}

QString html_page(const TppPage& page)
{
    QString out = QStringLiteral("<div class=\"pagina\" style=\"position:relative;width:%1pt;height:%2pt\">\n")
                      .arg(page.size().width())
                      .arg(page.size().height());
    // The blocks are placed absolutely, so the order matters to whoever reads or copies the text.
    // The pre style keeps runs of spaces and the line breaks of rich texts.
    for (const TppTextLine& line : page_text_lines(page))
        for (const TppDrawItem* t : line.texts)
            out += QStringLiteral("<div style=\"position:absolute;left:%1pt;top:%2pt;white-space:pre;%3\">%4</div>\n")
                       .arg(t->rect.left())
                       .arg(t->rect.top())
                       .arg(css_font(t->font), item_text(*t).toHtmlEscaped());
    return out + QStringLiteral("</div>\n");
}

// RTF text: the markup's own characters escaped, the rest of Latin-1 and
// beyond as Unicode escapes.
QByteArray rtf_text(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        // The Unicode escape takes a signed 16-bit number, so units above 32767 come out negative:
        // U+FFFD, 65533, is written as -3. The question mark is what readers without Unicode show.
        // A character beyond 16 bits goes out as its two surrogates.
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            out += '\\' + QByteArray(1, char(u));
        else if (u == '\n')
            out += "\\line ";
        else if (u < 0x80)
            out += char(u);
        else
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}

// The brace opened here is closed at the end of each contents(). The table holds a single font,
// and the texts' own font names are not written.
const QByteArray rtf_header = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\r\n";

// A text's character format: size in half points, bold, italic, underline.
QByteArray rtf_character_format(const TppFont& f)
{
    // Rounded to whole half points: 10.5 points give 21.
    QByteArray out = "\\fs" + QByteArray::number(int(std::lround(f.Size * 2)));
    if (f.Bold)
        out += "\\b";
    if (f.Italic)
        out += "\\i";
    if (f.Underline)
        out += "\\ul";
    // The space ends the last control word; without it a text starting with a digit would be read
    // as part of its number.
    return out + ' ';
}

// A twip is a twentieth of a point: 595.3 points give 11906.
int twips(double points) { return int(std::lround(points * 20)); }

QByteArray rtf_alignment(TppTextAlignment a) { return a == taRightJustify ? "\\qr" : a == taCenter ? "\\qc" : "\\ql"; }

// One text in a frame of its own at its place: position and size from the
// page's corner, exact height, no wrapping beyond the text's width.
QByteArray rtf_frame(const TppDrawItem& t)
{
    // Width and height are kept at 1 or more because RTF reads zero as automatic size. The minus
    // sign makes the height exact instead of a minimum.
    return "{\\pard\\phpg\\posx" + QByteArray::number(twips(t.rect.left())) + "\\pvpg\\posy" +
        QByteArray::number(twips(t.rect.top())) + "\\absw" + QByteArray::number(std::max(1, twips(t.rect.width()))) +
        "\\absh-" + QByteArray::number(std::max(1, twips(t.rect.height()))) + rtf_alignment(t.alignment) +
        rtf_character_format(t.font) + rtf_text(item_text(t)) + "\\par}\r\n";
}

} // namespace

QByteArray TppHtmlDevice::contents()
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                 "</head>\n<body>\n")
                      .arg(report_->PrinterSetup().DocumentName.toHtmlEscaped());
    for (const TppPage& page : pages_)
        out += html_page(page);
    return (out + QStringLiteral("</body>\n</html>\n")).toUtf8();
}

QByteArray TppRtfDevice::contents()
{
    QByteArray out = rtf_header;
    for (size_t i = 0; i < pages_.size(); ++i) {
        // The break goes between pages, so the document neither starts nor ends with one.
        if (i > 0)
            out += "\\page\r\n";
        for (const TppTextLine& line : page_text_lines(pages_[i]))
            for (const TppDrawItem* t : line.texts)
                out += "{\\pard\\fs" + QByteArray::number(int(t->font.Size * 2)) + (t->font.Bold ? "\\b " : " ") +
                    rtf_text(item_text(*t)) + "\\par}\r\n";
    }
    return out + "}\r\n";
}

// The paper of the first page for the document, margins nil: the frames'
// places are the page's own.
QByteArray TppRtfFormDevice::contents()
{
    QByteArray out = rtf_header;
    // A run without pages has no size to give and yields a document with no content.
    if (!pages_.empty())
        out += "\\paperw" + QByteArray::number(twips(pages_.front().size().width())) + "\\paperh" +
            QByteArray::number(twips(pages_.front().size().height())) + "\\margl0\\margr0\\margt0\\margb0\r\n";
    for (size_t i = 0; i < pages_.size(); ++i) {
        // The texts stand in positioned frames, so the page break gets an ordinary paragraph of
        // its own between two pages' frames.
        if (i > 0)
            out += "{\\pard\\plain\\page\\par}\r\n";
        for (const TppTextLine& line : page_text_lines(pages_[i]))
            for (const TppDrawItem* t : line.texts)
                out += rtf_frame(*t);
    }
    return out + "}\r\n";
}

} // namespace vcl
