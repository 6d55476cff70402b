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
#include "stampa_fatture_bench.h"
#include "testo_con_valori.h"

using namespace bench_finestre;

int main(int argc, char** argv)
{
    return esegui_bench(
        argc, argv, "vx_bench_staven_selezione", [](const QString& opzioni, const QString& ditta, TARC* modulo) {
            auto f = stampa_fatture_2024(modulo);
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
