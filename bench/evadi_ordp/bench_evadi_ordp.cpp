// The order screen fulfilling order 1 of the bench company with its linked
// sub-orders, two ways: GESORDP's "evadi" answered "saldo" of the whole
// quantity with "evasione ordini collegati", every statement its
// connections send recorded (with the values bound) into a file; and a
// bare Connector/C loop replaying that file, statement by statement, in
// the one transaction recorded, on a fresh copy of the data.
//   vx_bench_evadi_ordp evadi <company database> <record file>
//   vx_bench_evadi_ordp nudo <company database> <record file>
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD; the work
// database is arc_ordinamento. "evadi" prints "vx=<seconds>
// statements=<n>", "nudo" prints "c=<seconds> statements=<n>".
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <mysql.h>

#include "DMARC.h"
#include "FormKit.h"
#include "QVGESORDP.h"
#include "QVGESORDPEV.h"
#include "TApplication.h"
#include "connessione_nuda.h"
#include "modulo_bench.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "registro_istruzioni.h"
#include "replica_istruzioni.h"
#include "risposta_automatica.h"

namespace {

// The fulfilment dialog confirmed for the whole order and its linked ones.
class risposta_evasione_collegati : public risposta_ok {
public:
    bool modal_form(QWidget* form, int& risultato) override
    {
        if (auto* d = qobject_cast<TGESORDPEV*>(form)) {
            d->conferma = true;
            d->saldo_acconto = QStringLiteral("saldo");
            d->evasione_collegati = true;
            d->v_data->set_Date(QDate(2024, 6, 3));
            risultato = vcl::mrOk;
            return true;
        }
        return risposta_ok::modal_form(form, risultato);
    }
};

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
    risposta_evasione_collegati risposta;
    vcl::set_modal_interceptor(&risposta);
    inizializza_QVGESORDP();

    registro_istruzioni registro_file(*modulo, registro);
    if (!registro_file.aperto())
        return 1;
    auto f = vcl::create_scoped_form<TGESORDP>(nullptr);
    f->Show();
    QApplication::processEvents();
    f->primo_record();
    QElapsedTimer tempo;
    tempo.start();
    registro_file.attivo = true;
    f->v_evasioneClick(nullptr);
    registro_file.attivo = false;
    const double secondi = tempo.nsecsElapsed() / 1e9;
    std::printf("vx=%.3f statements=%d\n", secondi, registro_file.istruzioni);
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
        std::fprintf(stderr, "usage: vx_bench_evadi_ordp evadi|nudo <company database> <record file>\n");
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
