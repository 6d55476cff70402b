// The capacity scheduler planning every order two ways on the bench
// company: DATCONFAS from Conferma in "elabora tutti gli ordini di
// produzione" to its two grids filled, every statement its connections send
// recorded (with the values bound, through the connection's before-statement
// event) into a file; and a bare Connector/C loop replaying that file,
// statement by statement on the same databases, on a fresh copy of the data.
//   vx_bench_datconfas piano <company database> <record file>
//   vx_bench_datconfas nudo <company database> <record file>
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD; the work
// database is arc_ordinamento. "piano" prints "vx=<seconds> statements=<n>
// phases=<n> rows=<n>", "nudo" prints "c=<seconds> statements=<n>".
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
#include "QVDATCONFAS.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "connessione_nuda.h"
#include "registro_istruzioni.h"
#include "replica_istruzioni.h"
#include "risposta_automatica.h"
#include "modulo_bench.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The planning's calendar starts the day after this Wednesday.
const QDate oggi(2025, 1, 8);

int pianifica(const QString& database, const QString& registro)
{
    modulo_bench banco(database);
    TARC* modulo = banco.modulo.get();
    modulo_bench::collega(modulo->arcsor, QStringLiteral("arc_ordinamento"));
    modulo->data_odierna = [] { return oggi; };
    risposta_ok risposta;
    vcl::set_modal_interceptor(&risposta);
    inizializza_QVDATCONFAS();

    registro_istruzioni registro_file(*modulo, registro);
    if (!registro_file.aperto())
        return 1;

    auto f = vcl::create_scoped_form<TDATCONFAS>(nullptr);
    f->Show();
    QApplication::processEvents();
    f->v_tipo_elaborazione->set_ItemIndex(f->v_tipo_elaborazione->findText(TDATCONFAS::elabora_tutti));
    const auto conta = db::query(modulo->arcdit,
                                 QStringLiteral("select count(*) n from opc where situazione = 'inserita'"));
    conta->Open();
    const int fasi = conta->FieldByName(QStringLiteral("n"))->AsInteger();
    QElapsedTimer tempo;
    tempo.start();
    registro_file.attivo = true;
    f->v_conferma->click();
    f->tab_griglie->set_ActivePage(f->tab_griglia_02);
    registro_file.attivo = false;
    const double secondi = tempo.nsecsElapsed() / 1e9;
    std::printf("vx=%.3f statements=%d phases=%d rows=%d days=%d\n", secondi, registro_file.istruzioni, fasi,
                f->query_sor->RecordCount(), f->query_sor_fasi->RecordCount());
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
        std::fprintf(stderr, "usage: vx_bench_datconfas piano|nudo <company database> <record file>\n");
        return 2;
    }
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString database = QString::fromLocal8Bit(argv[2]);
    const QString registro = QString::fromLocal8Bit(argv[3]);
    if (modo == QLatin1String("piano"))
        return pianifica(database, registro);
    if (modo == QLatin1String("nudo"))
        return ripeti_registro(database, registro);
    return 2;
}
