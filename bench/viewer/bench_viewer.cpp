// The query viewer opened as an execute program opens it, on 100,000 rows:
// the program's situation column and join written into the query, the
// copy fetched, the columns, their titles and footer sums set, the user's
// default layout (a sort on the amount) restored, and the window shown with
// its footer sums counted. Against the mariadb client running the
// rewritten SELECT.
//   vx_bench_viewer <client options file> <system database> <company database>
// Prints "viewer rows=<n> vx_ms=<best of 5> client_ms=<best of 5> ratio=<vx/client>".
#include <QApplication>

#include "QVVISESEGUI.h"
#include "TDBTableView.h"
#include "lookup/bench_finestre.h"

namespace {

const QString sql_viewer = QStringLiteral(
    "select r.codice, r.descrizione, r.quantita, r.importo from righe r order by r.id");

} // namespace

int main(int argc, char** argv)
{
    return bench_finestre::esegui_bench(
        argc, argv, "vx_bench_viewer", [](const QString& opzioni, const QString& ditta, TARC* modulo) {
            TMyQuery_vx sorgente;
            sorgente.set_Connection(modulo->arcdit);
            const auto apri = [&] {
                sorgente.SQL().set_Text(sql_viewer);
                auto f = vcl::create_scoped_form<TVISESEGUI>(nullptr);
                f->query = &sorgente;
                f->programma_base = f->cod_programma = QStringLiteral("SITBENCH");
                f->descrizione_programma = QStringLiteral("VISESEGUI bench");
                f->Show();
                QApplication::processEvents();
                return f;
            };
            // The default layout of the runs: sorted by the amount, descending.
            {
                auto f = apri();
                vcl::TDBTableView* v = f->cx_griglia_tabella;
                for (int c = 0; c < v->column_count(); ++c)
                    if (v->column_field(c) == QStringLiteral("importo")) {
                        v->title_click(c, Qt::NoModifier);
                        v->title_click(c, Qt::NoModifier);
                    }
                f->salva_impostazione_default();
            }
            int righe = 0;
            QString somma;
            const double vx = bench_finestre::best_ms([&] {
                auto f = apri();
                vcl::TDBTableView* v = f->cx_griglia_tabella;
                righe = v->row_count();
                for (int c = 0; c < v->column_count(); ++c)
                    if (v->column_field(c) == QStringLiteral("importo"))
                        somma = v->footer_text(c);
                if (v->sort_keys().empty() || v->column_count() != 5)
                    righe = -1;
            });
            if (righe != 100000 || somma.isEmpty()) {
                std::fprintf(stderr, "the viewer showed %d rows, sum '%s'\n", righe, qPrintable(somma));
                return 1;
            }
            const QString riscritta = riscrivi_campi_situazione(
                sql_viewer, QStringLiteral("m.descrizione magazzino_descrizione"),
                QStringLiteral("left join magazzini m on m.codice = r.magazzino"));
            const double client = bench_finestre::client_ms(opzioni, ditta, riscritta);
            bench_finestre::riga("viewer", vx, client, righe);
            return 0;
        });
}
