// Times the lookup window on a large article table against the mariadb
// client running the same SELECT: the window's opening (standard definition,
// "no filtro", positioned on a value) and one rerun after a typed "completo"
// filter. The client gets the window's own text with its values written in.
//   vx_bench_lookup <client options file> <system database> <company database>
// The server comes from VX_TEST_DB_HOST/PORT/USER/PASSWORD. Prints one line
// per step: "<step> vx_ms=<best of 5> client_ms=<best of 5> ratio=<vx/client>".
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "DMARC.h"
#include "FormKit.h"
#include "QVVISINH.h"
#include "TField.h"
#include "TParams.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

constexpr int kRounds = 5;

double best_ms(const std::function<void()>& step)
{
    double best = 1e300;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

void collega(TMyConnection* c, const QString& database)
{
    c->set_Server(qEnvironmentVariable("VX_TEST_DB_HOST"));
    c->set_Port(qEnvironmentVariableIntValue("VX_TEST_DB_PORT"));
    c->set_Username(qEnvironmentVariable("VX_TEST_DB_USER"));
    c->set_Password(qEnvironmentVariable("VX_TEST_DB_PASSWORD"));
    c->set_Database(database);
    c->Connect();
}

// The window's query with each parameter written as a literal (the bench's
// values hold no quote).
QString testo_con_valori(const TMyQuery_vx* q)
{
    QString testo = q->SQL().Text();
    for (int i = 0; i < q->ParamCount(); ++i) {
        const TParam* p = q->Params(i);
        const QVariant v = p->Value();
        const QString letterale = v.isNull() || !v.isValid() ? QStringLiteral("null")
                                  : v.typeId() == QMetaType::Double ? v.toString()
                                                                     : u'\'' + v.toString() + u'\'';
        testo.replace(u':' + p->Name(), letterale);
    }
    return testo;
}

double client_ms(const QString& opzioni, const QString& database, const QString& sql)
{
    return best_ms([&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("mariadb"), {QStringLiteral("--defaults-extra-file=") + opzioni,
                                            QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("-B"),
                                            database, QStringLiteral("-e"), sql});
        p.waitForFinished(-1);
        if (p.exitCode() != 0) {
            std::fprintf(stderr, "mariadb failed: %s\n", p.readAllStandardError().constData());
            std::exit(1);
        }
    });
}

void riga(const char* passo, double vx, double client, int righe)
{
    std::printf("%s rows=%d vx_ms=%.1f client_ms=%.1f ratio=%.2f\n", passo, righe, vx, client, vx / client);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vx_bench_lookup <client options file> <system database> <company database>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString opzioni = QString::fromLocal8Bit(argv[1]);
    const QString ditta = QString::fromLocal8Bit(argv[3]);
    QTemporaryDir cartella;
    QDir::setCurrent(cartella.path());
    parametri_connessione = tparametri_connessione();
    mostra_login_suite = nullptr;
    auto modulo = std::make_unique<TARC>();
    modulo->utente_attivo = QStringLiteral("MARIO");
    modulo->percentuale_zoom = 100;
    collega(modulo->arc, QString::fromLocal8Bit(argv[2]));
    collega(modulo->arcdit, ditta);
    for (auto [query, codice] : {std::pair{modulo->utn, "MARIO"}, std::pair{modulo->dit, "T1"}}) {
        query->ParamByName(QStringLiteral("codice"))->set_AsString(QString::fromLatin1(codice));
        query->Open();
    }
    inizializza_QVVISINH();

    vcl::form_ptr<TVISINH> f;
    int righe = 0;
    const double apertura = best_ms([&] {
        f.reset();
        modulo->valore_lookup = QStringLiteral("A050000");
        f = vcl::create_scoped_form<TVISINH>(nullptr);
        f->databasename = modulo->arcdit;
        f->nomelookup = QStringLiteral("ART");
        f->Show();
        QApplication::processEvents();
        righe = f->query->RecordCount();
    });
    if (f->query->FieldByName(QStringLiteral("codice"))->AsString() != QStringLiteral("A050000")) {
        std::fprintf(stderr, "the window is not positioned on the value\n");
        return 1;
    }
    riga("apertura", apertura, client_ms(opzioni, ditta, testo_con_valori(f->query)), righe);

    const double filtro = best_ms([&] {
        f->v_filtro->set_Text(QStringLiteral("5000"));
        f->imposta_tipo_filtro(QStringLiteral("completo"), false);
        QApplication::processEvents();
        righe = f->query->RecordCount();
    });
    riga("filtro_completo", filtro, client_ms(opzioni, ditta, testo_con_valori(f->query)), righe);
    f.reset();
    modulo.reset();
    return 0;
}
