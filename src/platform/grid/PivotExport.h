#pragma once
// A pivot grid written to a file as GridExport writes a table view: the
// pivot flattened with every group open, whatever the screen shows. The
// first header row gives the columns' titles, the other header rows follow
// as rows of texts, then one row per line of groups; the workbook keeps the
// sums and counts as numbers, summed in full.
#include <QString>

#include "GridExport.h"

namespace vcl {

class TDBPivotGrid;

ExportTable export_pivot(const TDBPivotGrid& grid, const QString& title = QString());
// "xls" (an xlsx workbook), "xlsx", "html", "xml" or "txt"; raises
// vcl::Exception for an unknown format or a file that cannot be written.
void export_pivot_file(const TDBPivotGrid& grid, const QString& format, const QString& file);

} // namespace vcl
