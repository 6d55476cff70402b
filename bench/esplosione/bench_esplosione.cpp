// A new production order of the bench company exploded at all levels two
// ways: GESORDP's explosion of order 1 through the user's work table into
// its component rows; and a bare Connector/C loop doing the same work by
// hand: the bill lines read once per parent, a work row inserted for each
// new component, updated when reached again and deleted when expanded,
// then one component row inserted per work row.
//   vx_bench_esplosione esplodi <company database>
//   vx_bench_esplosione nudo <company database>
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD; the work
// database is arc_ordinamento. Each prints "<way>=<seconds> righe=<rows>".
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <cstdio>
#include <mysql.h>
#include <vector>

#include "DMARC.h"
#include "FormKit.h"
#include "QVGESORDP.h"
#include "TApplication.h"
#include "connessione_nuda.h"
#include "modulo_bench.h"
#include "query_vx.h"
#include "risposta_automatica.h"

namespace {

double secondi(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

int righe_ordine(TARC& modulo)
{
    const auto q = db::query(modulo.arcdit, QStringLiteral("select count(*) n from opr where progressivo = 1"));
    q->Open();
    return q->FieldByName(QStringLiteral("n"))->AsInteger();
}

int esplodi(const QString& database)
{
    modulo_bench banco(database);
    TARC* modulo = banco.modulo.get();
    modulo_bench::collega(modulo->arcsor, QStringLiteral("arc_ordinamento"));
    modulo->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    modulo->esercizio.data_fine_esercizio = QDate(2024, 12, 31);
    modulo->esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    modulo->formati.divisa_di_conto = QStringLiteral("EUR");
    modulo->formati.decimali_quantita = 3;
    modulo->formati.decimali_prezzo_acq = 4;
    risposta_ok risposta;
    vcl::set_modal_interceptor(&risposta);
    inizializza_QVGESORDP();
    auto f = vcl::create_scoped_form<TGESORDP>(nullptr);
    f->Show();
    QApplication::processEvents();
    f->primo_record();
    f->codice_finito = QStringLiteral("P");
    f->progressivo_finito = 1;
    f->creazione_automatica = true;
    QElapsedTimer tempo;
    tempo.start();
    f->esplodi_distinta();
    const double s = secondi(tempo);
    f->creazione_automatica = false;
    std::printf("vx=%.3f righe=%d\n", s, righe_ordine(*modulo));
    f.reset();
    vcl::set_modal_interceptor(nullptr);
    return 0;
}

void esegui(MYSQL* c, const std::string& sql)
{
    if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), mysql_error(c));
        std::exit(1);
    }
}

struct riga_nuda {
    unsigned long long id = 0;
    double quantita = 0;
};

int nudo(const QString& database)
{
    MYSQL* ditta = collega(database);
    MYSQL* lavoro = collega(QStringLiteral("arc_ordinamento"));
    QElapsedTimer tempo;
    tempo.start();
    esegui(lavoro, "delete from gesordp where utn_codice = 'BENCH'");
    QHash<QString, riga_nuda> righe;
    std::vector<std::pair<QString, double>> da_espandere{{QStringLiteral("P"), 10}}, espandere;
    while (!da_espandere.empty()) {
        const auto [padre, quantita] = da_espandere.back();
        da_espandere.pop_back();
        esegui(ditta,
               testo("select dsb.art_codice_figlio, dsb.quantita, dsb.prezzo, dsb.descrizione, "
                     "(select count(*) from dsb d where d.art_codice_padre = dsb.art_codice_figlio) from dsb "
                     "where dsb.art_codice_padre = '%s' and (dsb.data_inizio is null or dsb.data_inizio <= "
                     "'2024-06-01') and (dsb.data_fine is null or dsb.data_fine >= '2024-06-01') order by "
                     "dsb.sequenza, dsb.id",
                     padre.toUtf8().constData()));
        MYSQL_RES* r = mysql_store_result(ditta);
        while (MYSQL_ROW l = mysql_fetch_row(r)) {
            const QString figlio = QString::fromUtf8(l[0]);
            const double q = std::atof(l[1]) * quantita;
            // Kept apart from the leaves: a parent is reached once in this bill.
            riga_nuda& w = righe[figlio];
            w.quantita += q;
            if (w.id == 0) {
                esegui(lavoro,
                       testo("insert into gesordp (utn_codice, sequenza, art_codice, quantita, "
                             "costo_unitario, note) values ('BENCH', 0, '%s', %.6f, %s, '%s')",
                             l[0], w.quantita, l[2], l[3] ? l[3] : ""));
                w.id = mysql_insert_id(lavoro);
            } else {
                esegui(lavoro,
                       testo("update gesordp set quantita = %.6f, costo_unitario = %s where id = %llu", w.quantita,
                             l[2], w.id));
            }
            if (std::atoi(l[4]) > 0)
                espandere.emplace_back(figlio, q);
        }
        mysql_free_result(r);
        // The parents met are expanded with all they gathered, their rows gone.
        for (const auto& [figlio, q] : espandere) {
            esegui(lavoro, testo("delete from gesordp where id = %llu", righe[figlio].id));
            righe.remove(figlio);
            da_espandere.emplace_back(figlio, q);
        }
        espandere.clear();
    }
    esegui(lavoro,
           "select art_codice, quantita, costo_unitario, note from gesordp where utn_codice = 'BENCH' order "
           "by sequenza, art_codice");
    MYSQL_RES* r = mysql_store_result(lavoro);
    int riga = 0;
    while (MYSQL_ROW w = mysql_fetch_row(r))
        esegui(ditta,
               testo("insert into opr (progressivo, riga, art_codice, quantita, semilavorato, costo_unitario, "
                     "tma_codice, note, sequenza_dsb) values (1, %d, '%s', %s, 'no', %s, 'M1', '%s', 0)",
                     ++riga, w[0], w[1], w[2], w[3]));
    mysql_free_result(r);
    std::printf("c=%.3f righe=%d\n", secondi(tempo), riga);
    mysql_close(lavoro);
    mysql_close(ditta);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::TApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vx_bench_esplosione esplodi|nudo <company database>\n");
        return 2;
    }
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString database = QString::fromLocal8Bit(argv[2]);
    if (modo == QLatin1String("esplodi"))
        return esplodi(database);
    if (modo == QLatin1String("nudo"))
        return nudo(database);
    return 2;
}
