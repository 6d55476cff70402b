// Values every article of the bench company twice: by "prezzo medio" at a
// date that is neither today nor the balance date (the dynamic average), and
// by "prezzo medio mensile" at the year's end, month by month.
//   vx_bench_valorizzazione <company database> <articles>
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD. Prints
// "valuation=<seconds> articles=<n> sum=<sum of the prices>".
#include <QElapsedTimer>
#include <cstdio>

#include "DMARC.h"
#include "TApplication.h"
#include "ZZPRZINV.h"
#include "modulo_bench.h"
#include "scelta_ditta_esercizio.h"

namespace {

// The year 2024 with the previous year closed in stock, its variables on
// the company connection.
void sessione(TARC& modulo)
{
    modulo.esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    modulo.esercizio.data_fine_esercizio = QDate(2024, 12, 31);
    modulo.esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    modulo.esercizio.esercizio_chiuso_magazzino_precedente = QStringLiteral("si");
    modulo.formati.decimali_importo = 2;
    modulo.formati.decimali_prezzo_acq = 4;
    imposta_variabili_ditta(modulo.arcdit, modulo);
}

} // namespace

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: vx_bench_valorizzazione <company database> <articles>\n");
        return 2;
    }
    modulo_bench banco(QString::fromLocal8Bit(argv[1]));
    TARC* modulo = banco.modulo.get();
    sessione(*modulo);
    const int articoli = QString::fromLocal8Bit(argv[2]).toInt();

    TPRZINV motore(*modulo);
    double somma = 0;
    QElapsedTimer tempo;
    tempo.start();
    for (int i = 1; i <= articoli; ++i) {
        const QString art = QStringLiteral("A%1").arg(i, 6, 10, QChar(u'0'));
        QString tipo = QStringLiteral("prezzo medio");
        double prezzo = 0;
        motore.przinv(art, QStringLiteral("M1"), tipo, QStringLiteral("2024"), QDate(2024, 9, 30), 0, prezzo,
                      QStringLiteral("no"), false);
        if (tipo != QLatin1String("prezzo medio dinamico")) {
            std::fprintf(stderr, "%s valued as %s\n", qPrintable(art), qPrintable(tipo));
            return 1;
        }
        somma += prezzo + motore.prezzo_medio_mensile(art, QDate(2024, 12, 30));
    }
    std::printf("valuation=%.3f articles=%d sum=%.6f\n", tempo.nsecsElapsed() / 1e9, articoli, somma);
    return 0;
}
