// Values every article of the bench company twice: by "prezzo medio" at a
// date that is neither today nor the balance date (the dynamic average), and
// by "prezzo medio mensile" at the year's end, month by month.
//   vx_bench_valorizzazione <company database> <articles>
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD. Prints
// "valuation=<seconds> articles=<n> sum=<sum of the prices>".
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "DMARC.h"
#include "TApplication.h"
#include "TParams.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "ZZPRZINV.h"
#include "query_vx.h"
#include "scelta_ditta_esercizio.h"

namespace {

void collega(TMyConnection* c, const QString& database)
{
    c->set_Server(qEnvironmentVariable("VX_BENCH_DB_HOST"));
    c->set_Port(qEnvironmentVariable("VX_BENCH_DB_PORT").toInt());
    c->set_Username(qEnvironmentVariable("VX_BENCH_DB_USER"));
    c->set_Password(qEnvironmentVariable("VX_BENCH_DB_PASSWORD"));
    c->set_Database(database);
    c->Connect();
}

// Company B1, year 2024 with the previous year closed in stock.
void sessione(TARC& modulo, const QString& ditta)
{
    modulo.utente_attivo = QStringLiteral("BENCH");
    modulo.ditta_attiva = QStringLiteral("B1");
    modulo.esercizio_attivo = QStringLiteral("2024");
    modulo.data_inizio_esercizio = QDate(2024, 1, 1);
    modulo.data_fine_esercizio = QDate(2024, 12, 31);
    modulo.data_bilancio_esercizio = QDate(2024, 12, 31);
    modulo.esercizio_chiuso_magazzino_precedente = QStringLiteral("si");
    modulo.decimali_importo = 2;
    modulo.decimali_prezzo_acq = 4;
    collega(modulo.arc, QStringLiteral("arc"));
    collega(modulo.arcdit, ditta);
    imposta_variabili_ditta(modulo.arcdit, modulo);
    modulo.dit->ParamByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("B1"));
    modulo.dit->Open();
}

} // namespace

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: vx_bench_valorizzazione <company database> <articles>\n");
        return 2;
    }
    // The data module reads no configuration of its own here.
    QTemporaryDir cartella;
    QDir::setCurrent(cartella.path());
    mostra_login_suite = nullptr;
    auto modulo = std::make_unique<TARC>();
    sessione(*modulo, QString::fromLocal8Bit(argv[1]));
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
