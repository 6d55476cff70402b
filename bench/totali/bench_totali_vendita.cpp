// Recomputes one sales invoice of the bench company a number of times.
//   vx_bench_totali_vendita <company database> <progressivo> <recomputations>
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD. Prints
// "recompute=<seconds> rounds=<n> total=<document total>".
#include <QElapsedTimer>
#include <cstdio>

#include "DMARC.h"
#include "TApplication.h"
#include "ZZTOTVEN.h"
#include "ausili_prezzi.h"
#include "modulo_bench.h"
#include "query_vx.h"

// Connects to the company database, has one totals engine work on the same invoice giri times
// under a single clock, then reads importo_totale back from fvt so the timing is printed beside a
// figure to compare between runs.
int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: vx_bench_totali_vendita <company database> <progressivo> <recomputations>\n");
        return 2;
    }
    modulo_bench banco(QString::fromLocal8Bit(argv[1]));
    TARC* modulo = banco.modulo.get();
    modulo->formati.decimali_importo = 2;
    const int progressivo = QString::fromLocal8Bit(argv[2]).toInt();
    // toInt gives 0 for text that is not a number; with 0 rounds the loop is skipped and the total
    // already stored is printed.
    const int giri = QString::fromLocal8Bit(argv[3]).toInt();

    // Built before the clock starts and reused by every round, so its construction is not timed.
    TTOTVEN motore;
    QElapsedTimer tempo;
    tempo.start();
    for (int i = 0; i < giri; ++i)
        motore.movven_testata(modulo->arcdit, QStringLiteral("fattura immediata"), progressivo, false);
    // Taken before the select below, and covers all rounds together: 2.5 s over 100 rounds means
    // 25 ms each.
    const double secondi = tempo.nsecsElapsed() / 1e9;
    auto totale = db::query(modulo->arcdit,
                            QStringLiteral("select importo_totale from fvt where progressivo = %1").arg(progressivo));
    totale->Open();
    std::printf("recompute=%.3f rounds=%d total=%s\n", secondi, giri,
                qPrintable(totale->FieldByName(QStringLiteral("importo_totale"))->AsString()));
    return 0;
}
