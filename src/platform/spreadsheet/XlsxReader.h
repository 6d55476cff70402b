#pragma once
// Reading .xlsx workbooks: the sheets' names and their cells' values. Text
// cells come as QString, numbers as double, numbers shown with a date or
// time format as QDateTime, Boolean cells as bool; an empty cell is an
// invalid QVariant.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

namespace vcl {

class XlsxReader {
public:
    // Reads the whole workbook `file` (a Linux file name); raises
    // vcl::Exception when it is missing or not a workbook.
    explicit XlsxReader(const QString& file);

    QStringList sheet_names() const { return names_; }
    // Rows and columns up to the last cell that holds a value (0 when none).
    int row_count(int sheet) const;
    int column_count(int sheet) const;
    QVariant cell(int sheet, int row, int column) const;
    // A whole row as far as column_count.
    QVariantList row(int sheet, int row) const;

private:
    using Cells = std::map<std::pair<int, int>, QVariant>;
    const Cells& sheet(int index) const;
    QStringList names_;
    std::vector<Cells> sheets_;
};

} // namespace vcl
