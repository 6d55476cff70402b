#pragma once
// A grid's rows written to a file: the shown columns in the order shown, a
// title row of their captions, then every row the grid shows after its
// filters, in its order; grouped rows come expanded, each group opened by a
// row of its own. Formats: "xlsx" (and "xls", which writes the same xlsx
// workbook: the old binary format is not written), "html", "xml" and "txt"
// (tab-separated). Text files are UTF-8 and, like the workbook, reach their
// name only once written whole.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace vcl {

class TDBTableView;

struct ExportColumn {
    enum class Kind { text, number, date, date_time, boolean };
    QString caption;
    Kind kind = Kind::text;
};

struct ExportRow {
    // A group row: its level from 0 and its text; a data row: level -1, and
    // per column the value (for the workbook's typed cells) and the text shown.
    int level = -1;
    QString group_text;
    QVariantList values;
    QStringList texts;
    // A row of summaries: texts only, as the view shows them.
    bool summary = false;
    bool is_group() const { return level >= 0; }
};

struct ExportTable {
    QString title;
    std::vector<ExportColumn> columns;
    std::vector<ExportRow> rows;
};

// What the view shows, as said above; grouped by the view's group columns,
// a group row ("caption : value") opens each group at each level. Summaries
// a program chose come as rows of their texts: after each group of the
// first group column, and one after all rows for the footer.
ExportTable export_table(const TDBTableView& view);

// True for the formats export_file writes.
bool export_format_known(const QString& format);
// Raises vcl::Exception for an unknown format or a file that cannot be written.
void export_file(const ExportTable& table, const QString& format, const QString& file);

} // namespace vcl
