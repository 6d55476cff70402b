// 100,000 rows grouped, with footer and group sums, exported from a table
// view to xlsx, against a bare libxlsxwriter loop writing the same cells
// (texts and numbers, group and sum rows) from memory. Best of three each.
//   vx_bench_grid [folder for the workbooks]
// Prints the milliseconds of each way and the ratio of the export to the loop.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <xlsxwriter.h>

#include "GridExport.h"
#include "TDBTableView.h"
#include "TDataSource.h"
#include "TVirtualTable.h"

using namespace vcl;

namespace {

constexpr int rows = 100000;

// Fields are read and written by position, so the order of these definitions fixes the column
// numbers main uses for its sums and grouping: 0 codice, 2 gruppo, 3 quantita, 4 prezzo.
void fill(TVirtualTable& t)
{
    t.FieldDefs().Add(QStringLiteral("codice"), ftString, 20);
    t.FieldDefs().Add(QStringLiteral("descrizione"), ftString, 60);
    t.FieldDefs().Add(QStringLiteral("gruppo"), ftString, 10);
    t.FieldDefs().Add(QStringLiteral("quantita"), ftInteger);
    t.FieldDefs().Add(QStringLiteral("prezzo"), ftFloat);
    t.Open();
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.Fields(0)->set_AsString(QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')));
        t.Fields(1)->set_AsString(QStringLiteral("Articolo di prova numero %1").arg(i));
        // Forty groups, G00 to G39, of 2,500 rows each. Neighbouring rows fall in different
        // groups, so the data does not arrive already grouped.
        t.Fields(2)->set_AsString(QStringLiteral("G%1").arg(i % 40, 2, 10, QLatin1Char('0')));
        t.Fields(3)->set_AsInteger(i % 97);
        // Row 12345 gets 345 + 45 / 100.0 = 345.45; the divisor must stay a double or the cents
        // would be lost.
        t.Fields(4)->set_AsFloat((i % 1000) + (i % 100) / 100.0);
        t.Post();
    }
    t.First();
}

// Keeps the smallest of three runs, which drops one-off delays such as a cold cache. The step's
// result is not returned: it has to leave it in captured variables.
template <class F> double best_ms(F step)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        step();
        best = std::min(best, double(clock.nsecsElapsed()) / 1e6);
    }
    return best;
}

// The same cells, written straight: captions, group texts, numbers, texts.
void bare(const ExportTable& table, const QByteArray& file)
{
    lxw_workbook* book = workbook_new(file.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (size_t c = 0; c < table.columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), table.columns[c].caption.toUtf8().constData(), nullptr);
    lxw_row_t row = 1;
    for (const ExportRow& r : table.rows) {
        // A group row fills column 0 alone but still takes a whole sheet row.
        if (r.is_group())
            worksheet_write_string(sheet, row, 0, r.group_text.toUtf8().constData(), nullptr);
        else
            for (int c = 0; c < int(r.texts.size()); ++c) {
                // Numeric cells of data rows go out as numbers even when their text is empty. Sums
                // in summary rows go out as their formatted text, and empty texts write no cell.
                if (!r.summary && table.columns[size_t(c)].kind == ExportColumn::Kind::number)
                    worksheet_write_number(sheet, row, lxw_col_t(c), r.values[c].toDouble(), nullptr);
                else if (!r.texts[c].isEmpty())
                    worksheet_write_string(sheet, row, lxw_col_t(c), r.texts[c].toUtf8().constData(), nullptr);
            }
        ++row;
    }
    // Closing is what assembles the xlsx file and frees the book, so it belongs inside the timed
    // step.
    workbook_close(book);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    // Declared before the source and the view, so it is destroyed after both of them.
    TVirtualTable data;
    fill(data);
    TDataSource source;
    source.set_DataSet(&data);
    TDBTableView view;
    view.set_DataSource(&source);
    view.set_footer_summary(4, {TDBTableView::summary_kind::sum, QStringLiteral(",0.00;-,0.00")});
    view.set_footer_summary(0, {TDBTableView::summary_kind::count, QString()});
    view.set_group_summary(4, {TDBTableView::summary_kind::sum, QStringLiteral(",0.00;-,0.00")});
    view.set_group_summary(3, {TDBTableView::summary_kind::sum, QString()});
    view.set_group_columns({2});

    const QString ours = folder + QStringLiteral("/bench_griglia.xlsx");
    // Lives outside the timed steps because the bare loop reads the rows the last of them left
    // here.
    ExportTable table;
    const double export_ms = best_ms([&] {
        table = export_table(view);
        export_file(table, QStringLiteral("xlsx"), ours);
    });
    // Times the first half of the export alone, to show how much of export_ms is not file writing.
    const double table_ms = best_ms([&] { table = export_table(view); });
    const QByteArray theirs = QFile::encodeName(folder + QStringLiteral("/bench_nuda.xlsx"));
    const double bare_ms = best_ms([&] { bare(table, theirs); });
    // The ratio sets the whole export, rows taken from the view included, against writing alone:
    // 900 ms against 600 ms prints 1.50.
    std::printf("rows=%d table_rows=%zu export_ms=%.0f (rows taken from the view: %.0f) libxlsxwriter_ms=%.0f "
                "ratio=%.2f\n",
                rows, table.rows.size(), export_ms, table_ms, bare_ms, export_ms / bare_ms);
    return 0;
}
