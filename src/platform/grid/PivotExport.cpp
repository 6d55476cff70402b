/*
 * Flattens a pivot grid into a plain export table and hands that to the shared file writer. The
 * layout is taken from the grid with every group open, its first row becomes the column titles,
 * and the remaining rows are copied cell by cell.
 */
#include "PivotExport.h"

#include "Exception.h"
#include "PivotCube.h"
#include "TDBPivotGrid.h"

namespace vcl {

ExportTable export_pivot(const TDBPivotGrid& grid, const QString& title)
{
    const pivot_table t = grid.with_every_group_open();
    ExportTable table;
    table.title = title;
    for (int c = 0; c < t.columns; ++c)
        table.columns.push_back(
            {t.at(0, c).text, c < t.header_columns ? ExportColumn::Kind::text : ExportColumn::Kind::number});
    for (int r = 1; r < t.rows; ++r) {
        ExportRow row;
        // With three header rows, rows 1 and 2 are marked as summary and groups start at row 3.
        row.summary = r < t.header_rows;
        for (int c = 0; c < t.columns; ++c) {
            const pivot_cell& cell = t.at(r, c);
            row.texts << cell.text;
            // Header columns carry text, with blanks as null; the others keep the unformatted
            // value.
            row.values << (c < t.header_columns ? (cell.text.isEmpty() ? QVariant() : QVariant(cell.text))
                                                : cell.value);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

void export_pivot_file(const TDBPivotGrid& grid, const QString& format, const QString& file)
{
    if (!export_format_known(format))
        throw Exception(QStringLiteral("formato di esportazione sconosciuto: ") + format);
    export_file(export_pivot(grid), format, file);
}

} // namespace vcl
