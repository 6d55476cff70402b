/*
 * Loads a whole .xlsx workbook in the constructor, after which the archive is closed and the
 * queries work from memory. The workbook part and its relations give the sheet names and the
 * entries that hold them; the shared strings and the styles are read next, because a sheet's cells
 * refer to both by index. Each sheet becomes a map from (row, column), both counted from 0, to a
 * value, with empty cells left out. The row and column counts rest on that ordering and on those
 * gaps.
 */
#include "XlsxReader.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <memory>
#include <zip.h>

#include "DateEpoch.h"
#include "Exception.h"

namespace vcl {

namespace {

struct ZipCloser {
    // The archive is only read, so it is discarded rather than closed with changes to write.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// A missing optional entry comes back as an empty array, which the parsers below turn into an
// empty list.
QByteArray read_entry(zip_t* archive, const QString& name, bool required)
{
    zip_stat_t st;
    const QByteArray utf8 = name.toUtf8();
    if (zip_stat(archive, utf8.constData(), 0, &st) != 0) {
        if (required)
            throw Exception(QStringLiteral("Cartella di lavoro senza ") + name);
        return QByteArray();
    }
    zip_file_t* file = zip_fopen(archive, utf8.constData(), 0);
    if (!file)
        throw Exception(QStringLiteral("Impossibile leggere ") + name);
    // Left uninitialized because the read must fill all of it; a shorter read is refused below,
    // after the entry has been closed.
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, data.data(), st.size);
    zip_fclose(file);
    if (read != zip_int64_t(st.size))
        throw Exception(QStringLiteral("Impossibile leggere ") + name);
    return data;
}

// "A1" -> (0, 0); "AB12" -> (11, 27).
std::pair<int, int> cell_position(const QString& reference)
{
    int column = 0;
    qsizetype i = 0;
    // The letters are digits in base 26 with A as 1, not 0: "AB" is 1 * 26 + 2 = 28, which less 1
    // gives column 27.
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
    return {reference.mid(i).toInt() - 1, column - 1};
}

// Characters XML cannot hold (CR among them) stand in texts as "_xHHHH_".
QString unescaped(const QString& text)
{
    if (!text.contains(QStringLiteral("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString result;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The text between two escapes is copied as it is, then the four hex digits become one
        // character: "a_x000D_b" gives "a", CR, "b".
        result += text.mid(from, m.capturedStart() - from) + QChar(m.captured(1).toUShort(nullptr, 16));
        from = m.capturedEnd();
    }
    return result + text.mid(from);
}

// The text of the element the reader stands on, its runs ("r/t") joined.
QString element_text(QXmlStreamReader& xml)
{
    QString text;
    // Remembered because the same function serves both "si" and "is"; the loop ends at the closing
    // tag of whichever it was called on.
    const QString end_name = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"t")
            text += unescaped(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        else if (xml.isEndElement() && xml.name() == end_name)
            break;
    }
    return text;
}

QStringList shared_strings(const QByteArray& data)
{
    QStringList strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        // Cells name a string by its position, so an item without text still has to add its empty
        // string, or the later ones would shift.
        if (xml.isStartElement() && xml.name() == u"si")
            strings << element_text(xml);
    }
    return strings;
}

// A number format shows a date or a time when it holds d, m, y, h or s
// outside quoted texts and brackets (colours, conditions).
bool is_date_format(const QString& code)
{
    bool quoted = false;
    bool bracket = false;
    // In "[Red]0.00" the d lies inside brackets and does not count, so the format is a plain
    // number; "dd/mm/yyyy" is a date at its first letter.
    for (const QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            bracket = true;
        else if (!quoted && c == u']')
            bracket = false;
        else if (!quoted && !bracket && QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
    }
    return false;
}

// Built-in formats are known by their number alone and need no formatCode in the file, so they
// cannot be tested by their text.
bool is_builtin_date_format(int id) { return (id >= 14 && id <= 22) || (id >= 45 && id <= 47); }

// For each cell style (index of cellXfs), whether it shows a date.
std::vector<bool> date_styles(const QByteArray& data)
{
    QSet<int> custom_dates;
    std::vector<bool> styles;
    QXmlStreamReader xml(data);
    bool in_cell_xfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            // The custom formats stand before cellXfs in the styles part, so the set is complete
            // when the cell styles look into it.
            if (is_date_format(xml.attributes().value(QLatin1String("formatCode")).toString()))
                custom_dates << xml.attributes().value(QLatin1String("numFmtId")).toInt();
        } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
            // Other lists, such as cellStyleXfs, hold "xf" elements too; counting those would
            // shift the index that cells use for their style.
            in_cell_xfs = true;
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            in_cell_xfs = false;
        } else if (in_cell_xfs && xml.isStartElement() && xml.name() == u"xf") {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            styles.push_back(is_builtin_date_format(id) || custom_dates.contains(id));
        }
    }
    return styles;
}

struct Workbook {
    QStringList names;
    QStringList targets;
};

Workbook sheets_of(const QByteArray& workbook, const QByteArray& relations)
{
    std::map<QString, QString> target_of;
    QXmlStreamReader rel(relations);
    while (!rel.atEnd()) {
        rel.readNext();
        if (rel.isStartElement() && rel.name() == u"Relationship") {
            QString target = rel.attributes().value(QLatin1String("Target")).toString();
            // A target with a leading slash counts from the root of the archive, any other from
            // "xl/": "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
            target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            target_of[rel.attributes().value(QLatin1String("Id")).toString()] = target;
        }
    }
    Workbook result;
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet") {
            result.names << xml.attributes().value(QLatin1String("name")).toString();
            QString id;
            // The relation's id carries a namespace prefix, so it is matched by its local name;
            // "sheetId" is a different name and does not match.
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == u"id")
                    id = a.value().toString();
            result.targets << target_of[id];
        }
    }
    return result;
}

QVariant cell_value(const QString& type, const QString& raw, const QString& inline_text, bool date,
                    const QStringList& strings)
{
    // Inline text has no "v" element, so this must come before the test that takes a missing "v"
    // for an empty cell.
    if (type == u"inlineStr")
        return inline_text;
    if (raw.isNull())
        return QVariant();
    // The raw value is an index into the shared strings; one outside the list gives an empty
    // string.
    if (type == u"s")
        return strings.value(raw.toInt());
    // The result of a text formula and an error both stay text, so an error cell reads as its
    // code, such as "#DIV/0!".
    if (type == u"str" || type == u"e")
        return raw;
    if (type == u"b")
        return raw == u"1";
    const double number = raw.toDouble();
    return date ? QVariant(number_to_date(number)) : QVariant(number);
}

std::map<std::pair<int, int>, QVariant> read_cells(const QByteArray& data, const QStringList& strings,
                                                   const std::vector<bool>& dates)
{
    std::map<std::pair<int, int>, QVariant> cells;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"c")
            continue;
        // The attributes belong to the current element, so all three are taken before the inner
        // loop reads on.
        const auto position = cell_position(xml.attributes().value(QLatin1String("r")).toString());
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        const qsizetype style = xml.attributes().value(QLatin1String("s")).toInt();
        // A cell without a style attribute counts as style 0. Without a styles part the list is
        // empty and numbers stay numbers.
        const bool date = style >= 0 && style < qsizetype(dates.size()) && dates[size_t(style)];
        QString raw;
        QString inline_text;
        // Only "v" and "is" are kept; a formula's own text is passed over, so the cell yields the
        // result stored with it.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"v")
                raw = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == u"is")
                inline_text = element_text(xml);
            else if (xml.isEndElement() && xml.name() == u"c")
                break;
        }
        const QVariant value = cell_value(type, raw, inline_text, date, strings);
        // A cell with formatting but no value is not stored, so it does not stretch the sheet's
        // row or column count.
        if (value.isValid())
            cells[position] = value;
    }
    // The loops above also stop at broken XML, so without this check a damaged sheet would pass
    // for one with fewer cells.
    if (xml.hasError())
        throw Exception(QStringLiteral("Foglio non valido: ") + xml.errorString());
    return cells;
}

} // namespace

XlsxReader::XlsxReader(const QString& file)
{
    int code = 0;
    ZipPtr archive(zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &code));
    if (!archive)
        throw Exception(QStringLiteral("Cartella di lavoro non leggibile: ") + file);
    const Workbook book = sheets_of(read_entry(archive.get(), QStringLiteral("xl/workbook.xml"), true),
                                    read_entry(archive.get(), QStringLiteral("xl/_rels/workbook.xml.rels"), true));
    // Neither part is required: a workbook without shared texts or styles still loads.
    const QStringList strings = shared_strings(
        read_entry(archive.get(), QStringLiteral("xl/sharedStrings.xml"), false));
    const std::vector<bool> dates = date_styles(read_entry(archive.get(), QStringLiteral("xl/styles.xml"), false));
    names_ = book.names;
    // Sheets are added in the order of the names, so one index serves both sheet_names() and the
    // cell queries.
    for (const QString& target : book.targets)
        sheets_.push_back(read_cells(read_entry(archive.get(), target, true), strings, dates));
}

const XlsxReader::Cells& XlsxReader::sheet(int index) const
{
    if (index < 0 || index >= int(sheets_.size()))
        throw Exception(QStringLiteral("Foglio inesistente: %1").arg(index));
    return sheets_[size_t(index)];
}

int XlsxReader::row_count(int index) const
{
    const Cells& cells = sheet(index);
    // The keys sort by row first, so the last one holds the highest row: with B3 as the last cell
    // the key is (2, 1) and the count is 3.
    return cells.empty() ? 0 : cells.rbegin()->first.first + 1;
}

int XlsxReader::column_count(int index) const
{
    int count = 0;
    // The last key need not hold the highest column, so the whole sheet is scanned.
    for (const auto& [position, value] : sheet(index))
        count = std::max(count, position.second + 1);
    return count;
}

QVariant XlsxReader::cell(int index, int row, int column) const
{
    const Cells& cells = sheet(index);
    const auto it = cells.find({row, column});
    // A row or column outside the sheet reads as an empty cell; only a wrong sheet index raises.
    return it == cells.end() ? QVariant() : it->second;
}

QVariantList XlsxReader::row(int index, int number) const
{
    QVariantList values;
    const int columns = column_count(index);
    // Gaps are filled with invalid values, so a value's place in the list is its column, and every
    // row of a sheet has the same length.
    for (int c = 0; c < columns; ++c)
        values << cell(index, number, c);
    return values;
}

} // namespace vcl
