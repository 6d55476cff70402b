/*
 * Turns a table view into a plain ExportTable and writes that table as text, HTML, XML or a
 * workbook. export_table does the reading of the view and its data set: columns, group rows, data
 * rows and summaries. The writers work from the ExportTable alone, so it can be built once and
 * written in several formats. export_file picks the writer by format name; the text formats share
 * GridExport_write_bytes, while the workbook has its own steps for replacing the target.
 */
#include "GridExport.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QXmlStreamWriter>

#include "Exception.h"
#include "SideFile.h"
#include "TDBTableView.h"
#include "TDataSet.h"
#include "TField.h"
#include "XlsxWriter.h"

namespace vcl {
namespace {

// Decides how a column's cells are typed in the workbook and named in the XML. A column without a
// field, or of a type not listed, is exported as text.
ExportColumn::Kind GridExport_kind(const TField* field)
{
    if (!field)
        return ExportColumn::Kind::text;
    switch (field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFloat: return ExportColumn::Kind::number;
    case ftDate: return ExportColumn::Kind::date;
    case ftDateTime: return ExportColumn::Kind::date_time;
    case ftBoolean: return ExportColumn::Kind::boolean;
    default: return ExportColumn::Kind::text;
    }
}

// The logical columns in the order shown, hidden ones left out.
std::vector<int> GridExport_shown_columns(const TDBTableView& view)
{
    std::vector<int> shown;
    const QHeaderView* header = view.table()->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // The header counts positions as shown, so a column the user moved is found through its
        // logical index, which is what the model and the view's cell functions take.
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && !header->isSectionHidden(logical))
            shown.push_back(logical);
    }
    return shown;
}

void GridExport_write_bytes(const QString& file, const QByteArray& bytes)
{
    SideFile out(file, false);
    out.write(bytes.constData(), bytes.size());
    // commit comes last, so an exception from write leaves this function before it.
    out.commit();
}

// A tab or line break inside a text would start a new cell or row in the tab-separated output. The
// pair "\r\n" is replaced before its single characters, so it becomes one space and not two.
QString GridExport_cell_line(const QString& text)
{
    QString t = text;
    t.replace(u'\t', u' ')
        .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(u'\r', u' ')
        .replace(u'\n', u' ');
    return t;
}

QByteArray GridExport_txt(const ExportTable& table)
{
    QStringList lines;
    QStringList captions;
    for (const ExportColumn& c : table.columns)
        captions << GridExport_cell_line(c.caption);
    lines << captions.join(u'\t');
    for (const ExportRow& r : table.rows) {
        if (r.is_group()) {
            // The indent shows the level: a group of level 2 starts after two tabs.
            lines << QString(r.level, u'\t') + GridExport_cell_line(r.group_text);
            continue;
        }
        QStringList cells;
        for (const QString& t : r.texts)
            cells << GridExport_cell_line(t);
        lines << cells.join(u'\t');
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QByteArray GridExport_html(const ExportTable& table)
{
    QString h = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>") +
        table.title.toHtmlEscaped() + QStringLiteral("</title>\r\n</head>\r\n<body>\r\n<table border=\"1\">\r\n<tr>");
    for (const ExportColumn& c : table.columns)
        h += QStringLiteral("<th>") + c.caption.toHtmlEscaped() + QStringLiteral("</th>");
    h += QStringLiteral("</tr>\r\n");
    // At least 1, so a table with no shown columns still gets a valid colspan.
    const QString span = QString::number(qMax<size_t>(1, table.columns.size()));
    for (const ExportRow& r : table.rows) {
        if (r.is_group()) {
            // arg fills only the literal: the group's text is appended afterwards, so a "%1"
            // inside it stays as typed.
            h += QStringLiteral("<tr class=\"gruppo%1\"><td colspan=\"%2\">").arg(r.level).arg(span) +
                r.group_text.toHtmlEscaped() + QStringLiteral("</td></tr>\r\n");
            continue;
        }
        h += QStringLiteral("<tr>");
        for (const QString& t : r.texts)
            h += QStringLiteral("<td>") + t.toHtmlEscaped() + QStringLiteral("</td>");
        h += QStringLiteral("</tr>\r\n");
    }
    h += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return h.toUtf8();
}

// These names are the values of the "tipo" attribute, so programs that read the XML depend on
// their spelling.
QString GridExport_kind_name(ExportColumn::Kind kind)
{
    switch (kind) {
    case ExportColumn::Kind::number: return QStringLiteral("numero");
    case ExportColumn::Kind::date: return QStringLiteral("data");
    case ExportColumn::Kind::date_time: return QStringLiteral("data_ora");
    case ExportColumn::Kind::boolean: return QStringLiteral("logico");
    default: return QStringLiteral("testo");
    }
}

QByteArray GridExport_xml(const ExportTable& table)
{
    QByteArray bytes;
    QXmlStreamWriter x(&bytes);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("griglia"));
    x.writeAttribute(QStringLiteral("titolo"), table.title);
    x.writeStartElement(QStringLiteral("colonne"));
    for (const ExportColumn& c : table.columns) {
        x.writeStartElement(QStringLiteral("colonna"));
        x.writeAttribute(QStringLiteral("tipo"), GridExport_kind_name(c.kind));
        x.writeCharacters(c.caption);
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("righe"));
    for (const ExportRow& r : table.rows) {
        // Groups are written as siblings of the rows, not around them; "livello" and the order of
        // the elements tell which rows belong to which group.
        if (r.is_group()) {
            x.writeStartElement(QStringLiteral("gruppo"));
            x.writeAttribute(QStringLiteral("livello"), QString::number(r.level));
            x.writeCharacters(r.group_text);
            x.writeEndElement();
            continue;
        }
        x.writeStartElement(QStringLiteral("riga"));
        for (const QString& t : r.texts)
            x.writeTextElement(QStringLiteral("valore"), t);
        x.writeEndElement();
    }
    // Closes "righe"; the next call closes "griglia".
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return bytes;
}

void GridExport_xlsx_cell(XlsxWriter& book, int row, int column, ExportColumn::Kind kind, const QVariant& value,
                          const QString& text)
{
    // A missing value leaves the workbook cell empty; converted to a number it would show as 0.
    if (!value.isValid() || value.isNull())
        return;
    switch (kind) {
    case ExportColumn::Kind::number: book.write_number(0, row, column, value.toDouble()); return;
    case ExportColumn::Kind::date:
        // A false result means the date was not written; the break then leads to the text below.
        if (book.write_date(0, row, column, value.toDate()))
            return;
        break;
    case ExportColumn::Kind::date_time:
        if (book.write_date_time(0, row, column, value.toDateTime()))
            return;
        break;
    default: break;
    }
    // Texts, logical values and dates the workbook cannot hold: as shown.
    book.write_text(0, row, column, text);
}

void GridExport_xlsx(const ExportTable& table, const QString& file)
{
    // Written beside the target and renamed over it, so a failed write
    // leaves the old file or none.
    const QString side = SideFile::side_name(file);
    XlsxWriter book(side);
    book.add_sheet(table.title);
    for (size_t c = 0; c < table.columns.size(); ++c)
        book.write_text(0, 0, int(c), table.columns[c].caption);
    // Row 0 holds the captions, so the table's rows start at 1.
    int row = 1;
    for (const ExportRow& r : table.rows) {
        // A group's text goes in the column of its level, held to the last column: level 3 in a
        // table of two columns lands in column 1, and with no columns it lands in column 0.
        if (r.is_group())
            book.write_text(0, row, qMin<int>(r.level, qMax<int>(0, int(table.columns.size()) - 1)), r.group_text);
        else if (r.summary) {
            for (int c = 0; c < int(r.texts.size()); ++c)
                if (!r.texts[c].isEmpty())
                    book.write_text(0, row, c, r.texts[c]);
        } else
            for (size_t c = 0; c < table.columns.size(); ++c)
                GridExport_xlsx_cell(book, row, int(c), table.columns[c].kind, r.values.value(int(c)),
                                     r.texts.value(int(c)));
        ++row;
    }
    try {
        book.save();
    } catch (...) {
        // The exception goes on to the caller, but the partly written side file does not stay
        // behind.
        QFile::remove(side);
        throw;
    }
    // QFile::rename does not overwrite an existing file, so the target has to go first.
    QFile::remove(file);
    if (!QFile::rename(side, file)) {
        QFile::remove(side);
        throw Exception(QStringLiteral("Impossibile scrivere ") + file);
    }
}

// A row of summary texts under the shown columns.
ExportRow GridExport_summary_row(const std::vector<int>& shown, const QStringList& sums)
{
    // `sums` is indexed by logical column and the result follows the shown order: with columns 2
    // and 0 shown, the texts are sums[2], sums[0]. An index past the end gives an empty text, and
    // the invalid values keep both lists the same length.
    ExportRow row;
    row.summary = true;
    for (int c : shown) {
        row.texts << sums.value(c);
        row.values << QVariant();
    }
    return row;
}

} // namespace

// Walks the view's rows once, putting group rows before and summary rows after the data rows they
// belong to. The title is left empty here for the caller to set.
ExportTable export_table(const TDBTableView& view)
{
    ExportTable table;
    const std::vector<int> shown = GridExport_shown_columns(view);
    const TDataSet* data = view.DataSet();
    const QAbstractItemModel* model = view.table()->model();
    // The fields of the shown columns; the values come from the records the
    // rows stand for (the view's own rows may hold group footers too).
    std::vector<const TField*> fields;
    for (int c : shown) {
        // Without an active data set or a matching field the pointer is null, which makes the
        // column text and its values invalid; the texts shown are still exported.
        const TField* f = data && data->Active() ? data->FindField(view.column_field(c)) : nullptr;
        fields.push_back(f);
        table.columns.push_back({model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), GridExport_kind(f)});
    }
    // Groups lead the view's sort: a group row opens wherever the grouped
    // values change, from the level that changed down.
    const std::vector<int> groups = view.group_columns();
    // A program's chosen summaries close each group and the table.
    std::vector<TDBTableView::group_footer> footers;
    if (view.group_summaries_chosen())
        footers = view.group_footers();
    size_t next_footer = 0;
    QStringList current_groups;
    for (int r = 0; r < view.row_count(); ++r) {
        QStringList values;
        for (int g : groups)
            values << view.cell_text(r, g);
        int changed = 0;
        // Counts the leading group values equal to the row before. Grouped by region and city,
        // going from (Nord, Milano) to (Nord, Torino) gives 1 and opens only a city group; going
        // to (Sud, Torino) gives 0 and opens both. The test on r comes first because
        // current_groups is empty at row 0.
        while (r > 0 && changed < int(groups.size()) && current_groups[changed] == values[changed])
            ++changed;
        for (int level = changed; level < int(groups.size()); ++level) {
            ExportRow group;
            group.level = level;
            group.group_text = model->headerData(groups[size_t(level)], Qt::Horizontal, Qt::DisplayRole).toString() +
                QStringLiteral(" : ") + values[level];
            table.rows.push_back(std::move(group));
        }
        current_groups = values;
        ExportRow row;
        // A negative record has no values to read, so its cells carry only their texts.
        const int record = view.record_of_row(r);
        for (size_t c = 0; c < shown.size(); ++c) {
            row.values << (fields[c] && record >= 0 ? data->value_at(record, fields[c]->Index()) : QVariant());
            row.texts << view.cell_text(r, shown[c]);
        }
        table.rows.push_back(std::move(row));
        // A footer is due once the last row of its group is out: first_row 3 with 2 rows closes
        // after row 4. next_footer only moves forward, so this relies on the footers coming in row
        // order.
        if (next_footer < footers.size() && footers[next_footer].first_row + footers[next_footer].rows == r + 1)
            table.rows.push_back(GridExport_summary_row(shown, footers[next_footer++].sums));
    }
    if (view.footer_summaries_chosen()) {
        QStringList sums;
        // Hidden columns are collected too, because GridExport_summary_row looks the texts up by
        // logical index.
        for (int c = 0; c < view.column_count(); ++c)
            sums << view.footer_text(c);
        table.rows.push_back(GridExport_summary_row(shown, sums));
    }
    return table;
}

bool export_format_known(const QString& format)
{
    // Keep this list in step with the branches of export_file, which tests the names on its own.
    static const QStringList known{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("html"),
                                   QStringLiteral("xml"), QStringLiteral("txt")};
    return known.contains(format.toLower());
}

void export_file(const ExportTable& table, const QString& format, const QString& file)
{
    const QString f = format.toLower();
    if (f == QStringLiteral("xls") || f == QStringLiteral("xlsx"))
        GridExport_xlsx(table, file);
    else if (f == QStringLiteral("html"))
        GridExport_write_bytes(file, GridExport_html(table));
    else if (f == QStringLiteral("xml"))
        GridExport_write_bytes(file, GridExport_xml(table));
    else if (f == QStringLiteral("txt"))
        GridExport_write_bytes(file, GridExport_txt(table));
    else
        throw Exception(QStringLiteral("formato di esportazione sconosciuto: ") + format);
}

} // namespace vcl
