#include "TppMarkupDevices.h"

#include "TppReport.h"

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
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\r\n";
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (i > 0)
            out += "\\page\r\n";
        for (const TppTextLine& line : page_text_lines(pages_[i]))
            for (const TppDrawItem* t : line.texts)
                out += "{\\pard\\fs" + QByteArray::number(int(t->font.Size * 2)) + (t->font.Bold ? "\\b " : " ") +
                    rtf_text(item_text(*t)) + "\\par}\r\n";
    }
    return out + "}\r\n";
}

} // namespace vcl
