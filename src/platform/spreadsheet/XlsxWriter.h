#pragma once
// Writing .xlsx workbooks: sheets of text, number and date cells. Nothing
// reaches the file before save(), which writes it whole.
#include <QString>
#include <memory>

class QDate;
class QDateTime;

namespace vcl {

class XlsxWriter {
public:
    // `file` is a Linux file name.
    explicit XlsxWriter(const QString& file);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // Adds a sheet and returns its index. A name the format refuses is cut
    // to what it accepts; an empty one, or one still refused (a name already
    // used), gets the format's own next name.
    int add_sheet(const QString& name = QString());
    QString sheet_name(int sheet) const;

    // False when the value cannot be written (a text beyond the cell's
    // length, a date before 1900): the cell stays empty.
    bool write_text(int sheet, int row, int column, const QString& text);
    bool write_number(int sheet, int row, int column, double value);
    bool write_date(int sheet, int row, int column, const QDate& date);
    bool write_date_time(int sheet, int row, int column, const QDateTime& value);

    // The workbook's document properties.
    void set_properties(const QString& author, const QString& title, const QString& subject = QString());

    // Writes the file; raises vcl::Exception with the reason when it cannot.
    // The writer is spent afterwards.
    void save();

    // What the format accepts of `name`: without the characters []:*?/\,
    // without apostrophes at its ends, at most 31 characters.
    static QString accepted_sheet_name(const QString& name);

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

} // namespace vcl
