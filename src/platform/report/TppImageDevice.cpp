/*
 * Renders the kept pages and writes one picture file for each. All pages are encoded before the
 * first is written, so a format Qt cannot save raises with no file touched.
 */
#include "TppImageDevice.h"

#include "Exception.h"
#include "PageRenderer.h"

#include <QBuffer>
#include <QImage>

namespace vcl {

namespace {
constexpr double picture_dpi = 150;
}

QString TppImageDevice::page_file(const QString& first, int n)
{
    if (n <= 1)
        return first;
    const qsizetype slash = first.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = first.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a directory: a.b/page gives a.b/page_2, while
    // a/page.png gives a/page_2.png.
    if (dot <= slash)
        dot = first.size();
    return first.left(dot) + QStringLiteral("_%1").arg(n) + first.mid(dot);
}

void TppImageDevice::finish()
{
    std::vector<std::pair<QString, QByteArray>> files;
    for (size_t i = 0; i < pages_.size(); ++i)
        files.emplace_back(page_file(target_, int(i) + 1), encode(page_image(pages_[i], picture_dpi)));
    write_whole_files(files);
}

QByteArray TppImageDevice::encode(const QImage& page) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!page.save(&buffer, format_))
        throw Exception(QStringLiteral("formato di file non disponibile: %1").arg(QLatin1String(format_)));
    return bytes;
}

} // namespace vcl
