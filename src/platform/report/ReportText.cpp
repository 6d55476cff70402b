#include "ReportText.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QTextDocument>
#include <deque>

namespace vcl {

namespace {

// 720 dots per inch: ten device units to the point.
constexpr double dots_per_point = 10.0;

const QImage& measuring_device()
{
    static const QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int per_metre = int(72.0 * dots_per_point / 0.0254 + 0.5);
        i.setDotsPerMeterX(per_metre);
        i.setDotsPerMeterY(per_metre);
        return i;
    }();
    return device;
}

// A report's components use a handful of fonts, met in turn on every page:
// the metrics of the last few fonts asked for are kept.
const QFontMetricsF& metrics(const TppFont& font)
{
    constexpr size_t kept_fonts = 16;
    thread_local std::deque<std::pair<TppFont, QFontMetricsF>> kept;
    for (const auto& [f, m] : kept)
        if (f == font)
            return m;
    if (kept.size() == kept_fonts)
        kept.pop_front();
    return kept.emplace_back(font, QFontMetricsF(qfont_of(font), &measuring_device())).second;
}

// Breaks one paragraph into lines that fit.
void wrap_paragraph(const QFontMetricsF& fm, const QString& paragraph, double width, QStringList& out)
{
    const double limit = width * dots_per_point;
    QString line;
    const QStringList words = paragraph.split(u' ');
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (fm.horizontalAdvance(candidate) <= limit || (line.isEmpty() && fm.horizontalAdvance(word) <= limit)) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            out << line;
        line = word;
        while (line.size() > 1 && fm.horizontalAdvance(line) > limit) {
            int cut = line.size() - 1;
            while (cut > 1 && fm.horizontalAdvance(line.left(cut)) > limit)
                --cut;
            out << line.left(cut);
            line = line.mid(cut);
        }
    }
    out << line;
}

} // namespace

QFont qfont_of(const TppFont& f)
{
    QFont q(f.Name);
    q.setPointSizeF(f.Size > 0 ? f.Size : 10);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setStrikeOut(f.StrikeOut);
    // Without shaping, "fi" stays two letters: text taken from the PDF (a
    // search, a copy) reads as it was written, not as a ligature.
    q.setStyleStrategy(QFont::PreferNoShaping);
    return q;
}

double line_height(const TppFont& font) { return metrics(font).height() / dots_per_point; }

double text_width(const TppFont& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) / dots_per_point;
}

QStringList text_lines(const TppFont& font, const QString& text, double width, bool wrap)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList paragraphs = plain.split(u'\n');
    if (!wrap)
        return paragraphs;
    const QFontMetricsF& fm = metrics(font);
    QStringList out;
    for (const QString& p : paragraphs)
        wrap_paragraph(fm, p, width, out);
    return out;
}

void lay_out_rich_text(QTextDocument& doc, const QString& html, const TppFont& font, double width)
{
    static_assert(rich_text_scale == dots_per_point);
    doc.documentLayout()->setPaintDevice(const_cast<QImage*>(&measuring_device()));
    doc.setDefaultFont(qfont_of(font));
    doc.setHtml(html);
    doc.setTextWidth(width * dots_per_point);
}

double rich_text_height(const QString& html, const TppFont& font, double width)
{
    QTextDocument doc;
    lay_out_rich_text(doc, html, font, width);
    return doc.size().height() / dots_per_point;
}

} // namespace vcl
