// Times the pivot grid on 100,000 sales rows, zone by month with the sum of
// the amount and the record count, against the mariadb client running the
// plain SELECT of the same rows, in one run. The pivot's time holds the
// query's fetch and the counting until the grand total can be read.
//   vx_bench_pivot <client options file> <database>
// The server comes from VX_TEST_DB_HOST/PORT/USER/PASSWORD. Prints
// "pivot rows=<n> vx_ms=<best of 5> client_ms=<best of 5> ratio=<vx/client>
// counting_ms=<best of 5 of the pivot's own work after the fetch>".
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <functional>

#include "../tempi_client.h"
#include "TDBPivotGrid.h"
#include "TDataSource.h"
#include "TMyConnection.h"
#include "TMyQuery.h"

using bench_tempi::best_ms;

namespace {

const char* const kSelect = "select zona, mese, articolo, quantita, importo from vendite";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vx_bench_pivot <client options file> <database>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TMyConnection c;
    c.set_Server(qEnvironmentVariable("VX_TEST_DB_HOST"));
    c.set_Port(qEnvironmentVariableIntValue("VX_TEST_DB_PORT"));
    c.set_Username(qEnvironmentVariable("VX_TEST_DB_USER"));
    c.set_Password(qEnvironmentVariable("VX_TEST_DB_PASSWORD"));
    c.set_Database(QString::fromLocal8Bit(argv[2]));
    c.Connect();
    TMyQuery q;
    q.set_Connection(&c);
    q.SQL().set_Text(QString::fromLatin1(kSelect));
    TDataSource source;
    source.set_DataSet(&q);
    vcl::TDBPivotGrid grid;
    grid.set_DataSource(&source);
    for (const char* name : {"zona", "mese", "articolo", "quantita", "importo"}) {
        vcl::TPivotField* f = grid.create_field(QStringLiteral("v_griglia_") + QLatin1String(name));
        f->set_FieldName(QLatin1String(name));
    }
    grid.field_by_name(QStringLiteral("v_griglia_zona"))->set_Area(vcl::pivot_area::row);
    grid.field_by_name(QStringLiteral("v_griglia_mese"))->set_Area(vcl::pivot_area::column);
    vcl::TPivotField* importo = grid.field_by_name(QStringLiteral("v_griglia_importo"));
    importo->set_Area(vcl::pivot_area::data);
    importo->set_DisplayFormat(QStringLiteral("#,###0.00"));
    vcl::TPivotField* conta = grid.create_field(QStringLiteral("v_griglia_conta"));
    conta->set_SummaryType(vcl::pivot_summary::count);
    conta->set_Area(vcl::pivot_area::data);

    QString totale;
    int rows = 0;
    double counting = 1e300;
    const double vx = best_ms([&] {
        q.Close();
        q.Open();
        rows = q.RecordCount();
        QElapsedTimer t;
        t.start();
        totale = grid.cell_text(grid.row_count() - 1, grid.column_count() - 1);
        counting = std::min(counting, double(t.nsecsElapsed()) / 1e6);
    });
    if (totale != QString::number(rows)) {
        std::fprintf(stderr, "the pivot counted %s of %d rows\n", qPrintable(totale), rows);
        return 1;
    }
    const double client = bench_tempi::client_ms(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                                 QString::fromLatin1(kSelect));
    std::printf("pivot rows=%d vx_ms=%.1f client_ms=%.1f ratio=%.2f counting_ms=%.1f\n", rows, vx, client, vx / client,
                counting);
    return 0;
}
