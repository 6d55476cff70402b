#pragma once
// What the benches of the lookup windows share: the best of five timings,
// the connection to the bench server, the mariadb client timed on one text,
// the printed line, the data module on the bench databases, the program's
// setting up and the window opened on the articles.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "../tempi_client.h"
#include "DMARC.h"
#include "FormKit.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"

namespace bench_finestre {

using bench_tempi::best_ms;
using bench_tempi::client_ms;
using bench_tempi::kRounds;

inline void collega(TMyConnection* c, const QString& database)
{
    c->set_Server(qEnvironmentVariable("VX_TEST_DB_HOST"));
    c->set_Port(qEnvironmentVariableIntValue("VX_TEST_DB_PORT"));
    c->set_Username(qEnvironmentVariable("VX_TEST_DB_USER"));
    c->set_Password(qEnvironmentVariable("VX_TEST_DB_PASSWORD"));
    c->set_Database(database);
    c->Connect();
}

inline void riga(const char* passo, double vx, double client, int righe)
{
    std::printf("%s rows=%d vx_ms=%.1f client_ms=%.1f ratio=%.2f\n", passo, righe, vx, client, vx / client);
}

// The data module of user MARIO and company T1 on the bench databases.
inline std::unique_ptr<TARC> modulo_bench(const QString& sistema, const QString& ditta)
{
    parametri_connessione = tparametri_connessione();
    mostra_login_suite = nullptr;
    auto modulo = std::make_unique<TARC>();
    modulo->sessione.utente_attivo = QStringLiteral("MARIO");
    modulo->aspetto.percentuale_zoom = 100;
    collega(modulo->arc, sistema);
    collega(modulo->arcdit, ditta);
    for (auto [query, codice] : {std::pair{modulo->utn, "MARIO"}, std::pair{modulo->dit, "T1"}}) {
        query->ParamByName(QStringLiteral("codice"))->set_AsString(QString::fromLatin1(codice));
        query->Open();
    }
    return modulo;
}

// A bench program's main: checks the arguments (<client options file>
// <system database> <company database>), makes the offscreen application,
// works in a scratch folder and hands `corpo` the client options, the company
// database and the data module; its result is the program's.
inline int esegui_bench(int argc, char** argv, const char* programma,
                        const std::function<int(const QString& opzioni, const QString& ditta, TARC* modulo)>& corpo)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <client options file> <system database> <company database>\n", programma);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString ditta = QString::fromLocal8Bit(argv[3]);
    QTemporaryDir cartella;
    QDir::setCurrent(cartella.path());
    auto modulo = modulo_bench(QString::fromLocal8Bit(argv[2]), ditta);
    const int esito = corpo(QString::fromLocal8Bit(argv[1]), ditta, modulo.get());
    modulo.reset();
    return esito;
}

// The best opening of window `F` on lookup "ART" started from `valore`, as
// the openers open it; `f` keeps the last one, `righe` its rows as `conta`
// counts them.
template <class F, class Conta>
double apertura_ms(vcl::form_ptr<F>& f, TARC* modulo, const QString& valore, Conta conta, int& righe)
{
    return best_ms([&] {
        f.reset();
        modulo->passaggio.valore_lookup = valore;
        f = vcl::create_scoped_form<F>(nullptr);
        f->databasename = modulo->arcdit;
        f->nomelookup = QStringLiteral("ART");
        f->Show();
        QApplication::processEvents();
        righe = conta(f.get());
    });
}

} // namespace bench_finestre
