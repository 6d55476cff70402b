/*
 * Collects a run's pages, writes the device's file when the run ends, and reads pages as lines of
 * text for the devices that need them. start() settles the target name, so a report that names no
 * file raises before the device gets a page. finish() asks the derived device for contents() and
 * passes the bytes on to write_whole_files().
 */
#include "TppFileDevice.h"

#include "Exception.h"
#include "SideFile.h"
#include "TppReport.h"
#include "paths.h"

#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace vcl {

void TppFileDevice::start(TppReport& report)
{
    report_ = &report;
    target_ = target_of(report);
}

void TppFileDevice::finish() { write_whole_files({{target_, contents()}}); }

QString TppFileDevice::target_of(const TppReport& report) const { return text_file_target(report); }

QString text_file_target(const TppReport& report)
{
    if (report.TextFileName().trimmed().isEmpty())
        throw Exception(QStringLiteral("Il nome del file da creare non è indicato"));
    return paths::native(report.TextFileName());
}

void write_whole_files(const std::vector<std::pair<QString, QByteArray>>& files)
{
    std::vector<std::unique_ptr<SideFile>> sides;
    for (const auto& [name, bytes] : files) {
        sides.push_back(std::make_unique<SideFile>(name, false));
        sides.back()->write(bytes.constData(), bytes.size());
    }
    // Commits begin once all the contents are written, so a write that raises does so before the
    // first of them.
    for (auto& side : sides)
        side->commit();
}

QString item_text(const TppDrawItem& item)
{
    if (item.kind != TppDrawItem::RichText)
        return item.text;
    QTextDocument doc;
    doc.setHtml(item.text);
    return doc.toPlainText();
}

// The lines point at the page's own items, so the page must outlive them.
std::vector<TppTextLine> page_text_lines(const TppPage& page)
{
    std::vector<const TppDrawItem*> texts;
    for (const TppDrawItem& item : page.items())
        if ((item.kind == TppDrawItem::Text || item.kind == TppDrawItem::RichText) && !item.text.isEmpty())
            texts.push_back(&item);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TppDrawItem* a, const TppDrawItem* b) { return a->rect.top() < b->rect.top(); });
    std::vector<TppTextLine> lines;
    for (const TppDrawItem* t : texts) {
        // Measured from the line's first text. At 10 points the limit is 5: tops of 100 and 104
        // share a line, 106 opens another.
        const double half_line = std::max(1.0, t->font.Size / 2);
        if (lines.empty() || t->rect.top() - lines.back().top > half_line)
            lines.push_back({t->rect.top(), {}});
        lines.back().texts.push_back(t);
    }
    for (TppTextLine& line : lines)
        std::stable_sort(line.texts.begin(), line.texts.end(),
                         [](const TppDrawItem* a, const TppDrawItem* b) { return a->rect.left() < b->rect.left(); });
    return lines;
}

} // namespace vcl
