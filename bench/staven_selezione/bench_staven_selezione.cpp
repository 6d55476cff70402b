// Times the sales print's selection of a batch first print of invoices (the
// query built with every value bound and opened, as the run driver does),
// against the mariadb client running the same SELECT with its values
// written in.
//   vx_bench_staven_selezione <client options file> <system database> <company database>
// The server comes from VX_TEST_DB_HOST/PORT/USER/PASSWORD; the SELECT is
// written to VX_BENCH_SQL_DIR/selezione.sql for the script's EXPLAIN.
// Prints "selezione rows=<n> vx_ms=<best of 5> client_ms=<best of 5> ratio=<vx/client>".
#include <QFile>

#include "FormKit.h"
#include "ModalHook.h"
#include "QVSTAVEN.h"
#include "TParams.h"
#include "lookup/bench_finestre.h"
#include "raizeedit_vx.h"
#include "scelta_ditta_esercizio.h"
#include "testo_con_valori.h"

using namespace bench_finestre;

namespace {

// A message box would wait for a user nobody is: the bench stops with its text.
class messaggi_bench : public vcl::ModalInterceptor {
public:
    int message_box(const vcl::MessageRequest& r) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(r.text));
        std::exit(1);
    }
    bool modal_form(QWidget*, int&) override { return false; }
};

} // namespace

int main(int argc, char** argv)
{
    return esegui_bench(
        argc, argv, "vx_bench_staven_selezione", [](const QString& opzioni, const QString& ditta, TARC* modulo) {
            static messaggi_bench messaggi;
            vcl::set_modal_interceptor(&messaggi);
            modulo->ditta_attiva = QStringLiteral("T1");
            modulo->esercizio_attivo = QStringLiteral("2024");
            modulo->data_inizio_esercizio = QDate(2024, 1, 1);
            modulo->data_bilancio_esercizio = QDate(2024, 12, 31);
            modulo->divisa_di_conto = QStringLiteral("EUR");
            imposta_variabili_ditta(modulo->arcdit, QStringLiteral("T1"), QStringLiteral("2024"), QDate(2024, 1, 1),
                                    QDate(2024, 12, 31), QString(), QDate(), QDate(), 3, 3);
            auto f = vcl::create_scoped_form<TSTAFAIV>(nullptr);
            f->Show();
            QApplication::processEvents();
            f->v_dal_numero_documento->set_Value(0);
            f->v_al_numero_documento->set_Value(999999999);
            f->v_dalla_serie_documento->set_Text(QString());
            f->v_alla_serie_documento->set_Text(QStringLiteral("zzzz"));
            f->v_dalla_data_documento->set_Date(QDate(2024, 1, 1));
            f->v_alla_data_documento->set_Date(QDate(2024, 12, 31));
            f->v_ordinamento_numerazione->set_ItemIndex(
                int(f->v_ordinamento_numerazione->Items().indexOf(QStringLiteral("progressivo"))));
            int righe = 0;
            const double vx = best_ms([&] {
                f->costruisci_query_selezione();
                f->query->Open();
                righe = f->query->RecordCount();
            });
            const QString testo = testo_con_valori(f->query);
            QFile file(qEnvironmentVariable("VX_BENCH_SQL_DIR") + QStringLiteral("/selezione.sql"));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 1;
            file.write(testo.toUtf8());
            file.close();
            riga("selezione", vx, client_ms(opzioni, ditta, QStringLiteral("set @dit_codice = 'T1'; ") + testo), righe);
            f.reset();
            return 0;
        });
}
