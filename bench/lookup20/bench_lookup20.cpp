// Times the browse window on a large article table against the mariadb
// client: the opening ("no filtro", every row loaded) against the window's
// own SELECT, and a typed global filter against the same SELECT with the
// filter as an OR of LIKEs over the visible columns in its WHERE.
//   vx_bench_lookup20 <client options file> <system database> <company database>
// The server comes from VX_TEST_DB_HOST/PORT/USER/PASSWORD. Prints one line
// per step: "<step> rows=<n> vx_ms=<best of 5> client_ms=<best of 5> ratio=<vx/client>".
#include "FormKit.h"
#include "QVVIS20INH.h"
#include "TDBTableView.h"
#include "bench_finestre.h"
#include "raizeedit_vx.h"

using namespace bench_finestre;

int main(int argc, char** argv)
{
    return esegui_bench(
        argc, argv, "vx_bench_lookup20", [](const QString& opzioni, const QString& ditta, TARC* modulo) {
            inizializza_QVVIS20INH();
            vcl::form_ptr<TVIS20INH> f;
            int righe = 0;
            const double apertura = apertura_ms(
                f, modulo, QString(), [](TVIS20INH* w) { return w->cx_griglia_tabella->row_count(); }, righe);
            const QString select = f->query->SQL().Text();
            if (righe != 100000 || select.contains(QLatin1Char(':'))) {
                std::fprintf(stderr, "the window did not open on every row without parameters\n");
                return 1;
            }
            riga("apertura", apertura, client_ms(opzioni, ditta, select), righe);

            const QString testo = QStringLiteral("5000");
            const double filtro = best_ms([&] {
                f->v_filtro->set_Text(testo);
                f->applica_filtro_globale();
                QApplication::processEvents();
                righe = f->cx_griglia_tabella->row_count();
            });
            // The same filter on the server: each visible column like '%text%', or-ed.
            QStringList like;
            for (const QString& campo : f->campi_fisici)
                like << campo + QStringLiteral(" like '%") + testo + QStringLiteral("%'");
            riga("filtro_globale", filtro,
                 client_ms(opzioni, ditta, select + QStringLiteral("\r\nwhere ") + like.join(QStringLiteral(" or "))),
                 righe);
            return 0;
        });
}
