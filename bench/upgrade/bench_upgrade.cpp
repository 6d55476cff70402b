// Times one whole run of the upgrade tool on an installation: the window's
// start-up (connections, engine) and the run, as torvalen does them with
// the options of an installed release ("cancella e ricrea tutti").
//   vx_bench_upgrade <exe folder of the installation>
// The database account comes from VX_BENCH_DB_USER / VX_BENCH_DB_PASSWORD
// (the program would ask for it). Prints "seconds=<s>".
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "QVRELEASE.h"
#include "TApplication.h"

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vx_bench_upgrade <exe folder>\n");
        return 2;
    }
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    QElapsedTimer tempo;
    tempo.start();
    trelease* finestra = vcl::create_form<trelease>(nullptr, QStringList());
    finestra->utente_aggiornamento = qEnvironmentVariable("VX_BENCH_DB_USER");
    finestra->password_aggiornamento = qEnvironmentVariable("VX_BENCH_DB_PASSWORD");
    finestra->Show();
    finestra->esegui_aggiornamento();
    const bool terminato = finestra->aggiornamento_terminato;
    const double secondi = tempo.nsecsElapsed() / 1e9;
    vcl::TForm::Free(finestra);
    if (!terminato)
        return 1;
    std::printf("seconds=%.3f\n", secondi);
    return 0;
}
