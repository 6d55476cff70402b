// The production engines on the bench company: the cost of order 1 (2,000
// component rows, each valued by "prezzo medio" at a date inside the year),
// the value of the three-level bill of R (1,000 leaves, a cycle on every
// bill) and the shortage of 2,000 articles in deposit M1 with every term on.
//   vx_bench_produzione <company database> <articles>
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD. Before each
// part it runs "select 'vx_bench <part>'", so that the script can cut the
// server's log into the three parts. Prints
// "costo=<s> distinta=<s> fabbisogno=<s> ordine=<cost> valore=<value> mancante=<sum>".
#include <QElapsedTimer>
#include <cstdio>

#include "DMARC.h"
#include "TApplication.h"
#include "ZZFABBISOGNO_DINAMICO.h"
#include "ZZVALDSB.h"
#include "modulo_bench.h"
#include "scelta_ditta_esercizio.h"
#include "query_vx.h"

namespace {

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

void segna(TARC& modulo, const char* parte)
{
    const auto q = db::query(modulo.arcdit, QStringLiteral("select 'vx_bench %1'").arg(QLatin1String(parte)));
    q->Open();
}

double secondi(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

} // namespace

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: vx_bench_produzione <company database> <articles>\n");
        return 2;
    }
    modulo_bench banco(QString::fromLocal8Bit(argv[1]));
    TARC* modulo = banco.modulo.get();
    sessione(*modulo);
    const int articoli = QString::fromLocal8Bit(argv[2]).toInt();

    TVALDSB valdsb(*modulo);
    TFABDIN fabdin(*modulo, true, true, true, true, true);

    segna(*modulo, "costo");
    QElapsedTimer tempo;
    tempo.start();
    const double ordine = valdsb.calcola_costo_produzione(1, 0, false, QDate(2024, 9, 30), QString());
    const double t_costo = secondi(tempo);

    segna(*modulo, "distinta");
    tempo.restart();
    double totale = 0, materiali = 0, singoli = 0, globali = 0;
    valdsb.valorizza_dsb(QStringLiteral("R"), QStringLiteral("LAV"), false, totale, materiali, singoli, globali,
                         QString(), QStringLiteral("tutti"), 10, false);
    const double t_distinta = secondi(tempo);

    segna(*modulo, "fabbisogno");
    tempo.restart();
    double mancante = 0;
    for (int i = 1; i <= articoli; ++i)
        mancante += fabdin.fabbisogno(QStringLiteral("C%1").arg(i, 6, 10, QChar(u'0')), QStringLiteral("M1"), 50, 0, 0,
                                      QDate(2024, 12, 31), QDate(2024, 12, 31), QDate(2024, 12, 31));
    const double t_fabbisogno = secondi(tempo);
    segna(*modulo, "fine");

    std::printf("costo=%.3f distinta=%.3f fabbisogno=%.3f ordine=%.4f valore=%.4f mancante=%.4f\n", t_costo, t_distinta,
                t_fabbisogno, ordine, totale, mancante);
    return 0;
}
