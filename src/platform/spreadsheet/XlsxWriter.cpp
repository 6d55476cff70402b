/*
 * Builds an .xlsx workbook in memory through libxlsxwriter and writes it out on save(). The
 * constructor creates the workbook and its two date formats, add_sheet() hands out indexes, and
 * the write methods turn such an index back into a library pointer. All of them share one Data
 * record, whose workbook pointer is null once save() has taken it; from then on every lookup
 * throws.
 */
#include "XlsxWriter.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <vector>
#include <xlsxwriter.h>

#include "Exception.h"

namespace vcl {

namespace {

constexpr int kSheetNameMax = LXW_SHEETNAME_MAX;

// Milliseconds travel as a fraction of the seconds: 5 s and 250 ms become 5.25.
lxw_datetime to_lxw(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

} // namespace

// The workbook owns its sheets and formats, so these are plain pointers that must not be used
// after it is freed.
struct XlsxWriter::Data {
    lxw_workbook* workbook = nullptr;
    std::vector<lxw_worksheet*> sheets;
    lxw_format* date_format = nullptr;
    lxw_format* date_time_format = nullptr;

    lxw_worksheet* sheet(int index) const
    {
        if (index < 0 || index >= int(sheets.size()))
            throw Exception(QStringLiteral("Foglio inesistente: %1").arg(index));
        return sheets[size_t(index)];
    }
    lxw_workbook* open_workbook() const
    {
        if (!workbook)
            throw Exception(QStringLiteral("Cartella di lavoro già scritta"));
        return workbook;
    }
};

// The formats are made once here and shared by all date cells; they are freed along with the
// workbook.
XlsxWriter::XlsxWriter(const QString& file) : d_(std::make_unique<Data>())
{
    d_->workbook = workbook_new(QFile::encodeName(file).constData());
    if (!d_->workbook)
        throw Exception(QStringLiteral("Impossibile preparare la cartella di lavoro ") + file);
    d_->date_format = workbook_add_format(d_->workbook);
    format_set_num_format(d_->date_format, "dd/mm/yyyy");
    d_->date_time_format = workbook_add_format(d_->workbook);
    format_set_num_format(d_->date_time_format, "dd/mm/yyyy hh:mm:ss");
}

XlsxWriter::~XlsxWriter()
{
    // A writer never saved leaves no file behind: closing would write one.
    if (d_->workbook)
        lxw_workbook_free(d_->workbook);
}

// Forbidden characters go first, because removing one can bring an apostrophe to an end: "/'Q1"
// becomes "'Q1" and then "Q1".
QString XlsxWriter::accepted_sheet_name(const QString& name)
{
    QString kept;
    for (const QChar c : name)
        if (!QStringLiteral("[]:*?/\\").contains(c))
            kept += c;
    while (kept.startsWith(u'\''))
        kept.remove(0, 1);
    while (kept.endsWith(u'\''))
        kept.chop(1);
    // The limit counts whole characters, not UTF-16 units, so the cut cannot split a surrogate
    // pair.
    const QList<uint> characters = kept.toUcs4();
    if (characters.size() <= kSheetNameMax)
        return kept;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kSheetNameMax);
}

int XlsxWriter::add_sheet(const QString& name)
{
    lxw_workbook* workbook = d_->open_workbook();
    const QByteArray accepted = accepted_sheet_name(name).toUtf8();
    // Validation also refuses a name already used in this workbook. A null name then makes the
    // library choose its own.
    const bool usable = !accepted.isEmpty() &&
        workbook_validate_sheet_name(workbook, accepted.constData()) == LXW_NO_ERROR;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, usable ? accepted.constData() : nullptr);
    if (!sheet)
        throw Exception(QStringLiteral("Impossibile aggiungere il foglio ") + name);
    d_->sheets.push_back(sheet);
    // The index is the position in the list, and sheets are never removed one by one, so it holds
    // until save().
    return int(d_->sheets.size()) - 1;
}

QString XlsxWriter::sheet_name(int sheet) const { return QString::fromUtf8(d_->sheet(sheet)->name); }

bool XlsxWriter::write_text(int sheet, int row, int column, const QString& text)
{
    // A bad sheet index throws from Data::sheet(); a refusal by the library comes back as false.
    return worksheet_write_string(d_->sheet(sheet), lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                  nullptr) == LXW_NO_ERROR;
}

bool XlsxWriter::write_number(int sheet, int row, int column, double value)
{
    return worksheet_write_number(d_->sheet(sheet), lxw_row_t(row), lxw_col_t(column), value, nullptr) == LXW_NO_ERROR;
}

bool XlsxWriter::write_date(int sheet, int row, int column, const QDate& date)
{
    if (!date.isValid() || date.year() < 1900)
        return false;
    // Midnight gives the cell a whole day number, with no time part.
    lxw_datetime value = to_lxw(QDateTime(date, QTime(0, 0)));
    return worksheet_write_datetime(d_->sheet(sheet), lxw_row_t(row), lxw_col_t(column), &value, d_->date_format) ==
        LXW_NO_ERROR;
}

bool XlsxWriter::write_date_time(int sheet, int row, int column, const QDateTime& value)
{
    if (!value.isValid() || value.date().year() < 1900)
        return false;
    lxw_datetime cell = to_lxw(value);
    return worksheet_write_datetime(d_->sheet(sheet), lxw_row_t(row), lxw_col_t(column), &cell, d_->date_time_format) ==
        LXW_NO_ERROR;
}

void XlsxWriter::set_properties(const QString& author, const QString& title, const QString& subject)
{
    // The record below only points into these arrays, so they must live until the library call
    // returns.
    const QByteArray a = author.toUtf8(), t = title.toUtf8(), s = subject.toUtf8();
    lxw_doc_properties props{};
    props.author = const_cast<char*>(a.constData());
    props.title = const_cast<char*>(t.constData());
    props.subject = const_cast<char*>(s.constData());
    // The library keeps its own copies of the texts.
    if (workbook_set_properties(d_->open_workbook(), &props) != LXW_NO_ERROR)
        throw Exception(QStringLiteral("Impossibile impostare le proprietà della cartella di lavoro"));
}

void XlsxWriter::save()
{
    lxw_workbook* workbook = d_->open_workbook();
    // workbook_close() frees the workbook even when it fails. Clearing the pointer first keeps the
    // destructor from freeing it again, and emptying the list makes later writes throw instead of
    // reaching freed sheets.
    d_->workbook = nullptr;
    d_->sheets.clear();
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw Exception(QString::fromUtf8(lxw_strerror(error)));
}

} // namespace vcl
