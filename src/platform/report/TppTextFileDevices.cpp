/*
 * Turns the collected pages into one byte string, each device overriding contents(). Both take a
 * page's texts from page_text_lines() and end in cp1252_lines(), which encodes them and adds the
 * line ends. One joins the texts of a line with a space; the other first places them on a
 * character grid by their coordinates in points.
 */
#include "TppTextFileDevices.h"

#include "Cp1252.h"

#include <cmath>

namespace vcl {

namespace {

constexpr double points_per_column = 72.0 / 10;
constexpr double points_per_line = 72.0 / 6;

QByteArray cp1252_lines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += to_cp1252(line) + "\r\n";
    return out;
}

// Rounds to the nearest cell and puts negative positions in cell 0: a left edge of 75 points over
// a step of 7.2 gives 10.4, so column 10.
int grid(double points, double step) { return std::max(0, int(std::lround(points / step))); }

// One page as rows of characters; a later text overwrites an earlier one
// where they meet.
QStringList page_grid(const TppPage& page)
{
    QStringList rows;
    for (const TppTextLine& line : page_text_lines(page)) {
        const int row = grid(line.top, points_per_line);
        while (rows.size() <= row)
            rows << QString();
        QString& r = rows[row];
        for (const TppDrawItem* t : line.texts) {
            const QString text = item_text(*t).simplified();
            const int column = grid(t->rect.left(), points_per_column);
            // replace() does not extend a short row up to the column, so spaces are added first.
            if (r.size() < column + text.size())
                r = r.leftJustified(column + int(text.size()));
            r.replace(column, text.size(), text);
        }
    }
    return rows;
}

} // namespace

QByteArray TppTextFileDevice::contents()
{
    QStringList lines;
    for (const TppPage& page : pages_)
        for (const TppTextLine& line : page_text_lines(page)) {
            QStringList texts;
            for (const TppDrawItem* t : line.texts)
                texts << item_text(*t);
            lines << texts.join(QLatin1Char(' '));
        }
    return cp1252_lines(lines);
}

QByteArray TppReportTextFileDevice::contents()
{
    QByteArray out;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (i > 0)
            out += '\f';
        out += cp1252_lines(page_grid(pages_[i]));
    }
    return out;
}

} // namespace vcl
