// The batch fulfilment storing every order of the bench company as
// "saldo" two ways: EVAORDP from "memorizza produzione" over the rows left
// in its work table (as another program hands them over) to its close,
// every statement its connections send recorded (with the values bound,
// through the connection's before-statement event) into a file; and a bare
// Connector/C loop replaying that file, statement by statement, one
// transaction per order as recorded, on a fresh copy of the data.
//   vx_bench_evaordp evadi <company database> <record file>
//   vx_bench_evaordp nudo <company database> <record file>
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD; the work
// database is arc_ordinamento. "evadi" prints "vx=<seconds>
// statements=<n> orders=<n>", "nudo" prints "c=<seconds> statements=<n>".
#include <QApplication>
#include <QDataStream>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <mysql.h>

#include "DMARC.h"
#include "FormKit.h"
#include "TApplication.h"
#include "QVEVAORDP.h"
#include "TRzBitBtn.h"
#include "connessione_nuda.h"
#include "registro_istruzioni.h"
#include "replica_istruzioni.h"
#include "risposta_automatica.h"
#include "modulo_bench.h"
#include "query_vx.h"

namespace {

int evadi(const QString& database, const QString& registro)
{
    modulo_bench banco(database);
    TARC* modulo = banco.modulo.get();
    modulo_bench::collega(modulo->arcsor, QStringLiteral("arc_ordinamento"));
    modulo->data_odierna = [] { return QDate(2024, 6, 3); };
    modulo->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    modulo->esercizio.data_fine_esercizio = QDate(2024, 12, 31);
    modulo->esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    modulo->formati.divisa_di_conto = QStringLiteral("EUR");
    modulo->formati.decimali_quantita = 2;
    modulo->formati.decimali_prezzo_acq = 4;
    risposta_ok risposta;
    vcl::set_modal_interceptor(&risposta);
    inizializza_QVEVAORDP();

    registro_istruzioni registro_file(*modulo, registro);
    if (!registro_file.aperto())
        return 1;

    const auto conta = db::query(modulo->arcsor, QStringLiteral("select count(*) n from evaordp"));
    conta->Open();
    const int ordini = conta->FieldByName(QStringLiteral("n"))->AsInteger();
    modulo->passaggio.parametri_tra_programmi[29] = QStringLiteral("si");
    auto f = vcl::create_scoped_form<TEVAORDP>(nullptr);
    f->Show();
    QApplication::processEvents();
    QElapsedTimer tempo;
    tempo.start();
    registro_file.attivo = true;
    f->v_memorizza->click();
    registro_file.attivo = false;
    const double secondi = tempo.nsecsElapsed() / 1e9;
    std::printf("vx=%.3f statements=%d orders=%d\n", secondi, registro_file.istruzioni, ordini);
    f.reset();
    vcl::set_modal_interceptor(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::TApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: vx_bench_evaordp evadi|nudo <company database> <record file>\n");
        return 2;
    }
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString database = QString::fromLocal8Bit(argv[2]);
    const QString registro = QString::fromLocal8Bit(argv[3]);
    if (modo == QLatin1String("evadi"))
        return evadi(database, registro);
    if (modo == QLatin1String("nudo"))
        return ripeti_registro(database, registro);
    return 2;
}
