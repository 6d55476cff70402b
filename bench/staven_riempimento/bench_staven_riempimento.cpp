// Times the sales print's run filling its work table staven for a batch
// first print of invoices (selection opened, the user's rows emptied, one
// insert per row; no report), against a bare Connector/C program doing the
// same: the selection with its values written in, the user's rows deleted
// and one prepared insert per row with the values the run wrote.
//   vx_bench_staven_riempimento <client options file> <system database> <company database>
// The server comes from VX_TEST_DB_HOST/PORT/USER/PASSWORD; with
// VX_BENCH_UNA_STAMPA=1 the program runs the print once and times nothing.
// Prints "riempimento rows=<n> vx_ms=<best of 5> client_ms=<best of 5> ratio=<vx/client>".
#include <QStringList>
#include <mysql.h>
#include <optional>
#include <string>
#include <vector>

#include "FormKit.h"
#include "ModalHook.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "lookup/bench_finestre.h"
#include "raizeedit_vx.h"
#include "scelta_ditta_esercizio.h"
#include "stampa_fatture_bench.h"
#include "testo_con_valori.h"

using namespace bench_finestre;

namespace {

MYSQL* connessione_nuda(const char* database)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(c, qgetenv("VX_TEST_DB_HOST"), qgetenv("VX_TEST_DB_USER"), qgetenv("VX_TEST_DB_PASSWORD"),
                            database, qEnvironmentVariable("VX_TEST_DB_PORT").toUInt(), nullptr, 0)) {
        std::fprintf(stderr, "connect: %s\n", mysql_error(c));
        std::exit(1);
    }
    return c;
}

void esegui(MYSQL* c, const std::string& sql)
{
    if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        std::fprintf(stderr, "query: %s\n", mysql_error(c));
        std::exit(1);
    }
    if (MYSQL_RES* r = mysql_store_result(c))
        mysql_free_result(r);
}

using riga_staven = std::vector<std::optional<std::string>>;

// The user's records as the run wrote them, every column but the id.
std::vector<riga_staven> righe_scritte(MYSQL* c, QStringList& colonne)
{
    const std::string sql = "select * from staven where utn_codice = 'MARIO' order by id";
    mysql_real_query(c, sql.data(), sql.size());
    MYSQL_RES* r = mysql_store_result(c);
    const unsigned n = mysql_num_fields(r);
    MYSQL_FIELD* campi = mysql_fetch_fields(r);
    for (unsigned i = 1; i < n; ++i)
        colonne << QString::fromUtf8(campi[i].name);
    std::vector<riga_staven> righe;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        unsigned long* l = mysql_fetch_lengths(r);
        riga_staven valori;
        for (unsigned i = 1; i < n; ++i)
            valori.push_back(row[i] ? std::optional<std::string>(std::string(row[i], l[i])) : std::nullopt);
        righe.push_back(std::move(valori));
    }
    mysql_free_result(r);
    return righe;
}

} // namespace

int main(int argc, char** argv)
{
    return esegui_bench(
        argc, argv, "vx_bench_staven_riempimento", [](const QString&, const QString& ditta, TARC* modulo) {
            collega(modulo->arcsor, QStringLiteral("arc_ordinamento"));
            auto f = stampa_fatture_2024(modulo);
            if (qEnvironmentVariableIntValue("VX_BENCH_UNA_STAMPA") == 1) {
                // One run and nothing else: what the server's log of it counts.
                f->costruisci_query_selezione();
                f->query->Open();
                f->stampa();
                return 0;
            }
            const double vx = best_ms([&] {
                f->costruisci_query_selezione();
                f->query->Open();
                f->stampa();
            });
            const std::string selezione =
                (QStringLiteral("set @dit_codice = 'T1'; ") + testo_con_valori(f->query)).toStdString();
            f.reset();

            MYSQL* sor = connessione_nuda("arc_ordinamento");
            QStringList colonne;
            const std::vector<riga_staven> righe = righe_scritte(sor, colonne);
            MYSQL* dit = connessione_nuda(ditta.toUtf8().constData());
            mysql_set_server_option(dit, MYSQL_OPTION_MULTI_STATEMENTS_ON);
            const std::string inserimento = ("insert into staven (" + colonne.join(u',') + ") values (" +
                                             QStringList(colonne.size(), QStringLiteral("?")).join(u',') + u')')
                                                .toStdString();
            const double nudo = best_ms([&] {
                if (mysql_real_query(dit, selezione.data(), selezione.size()) != 0)
                    std::exit(1);
                do {
                    if (MYSQL_RES* r = mysql_store_result(dit))
                        mysql_free_result(r);
                } while (mysql_next_result(dit) == 0);
                esegui(sor, "delete from staven where utn_codice = 'MARIO'");
                MYSQL_STMT* s = mysql_stmt_init(sor);
                if (mysql_stmt_prepare(s, inserimento.data(), inserimento.size()) != 0) {
                    std::fprintf(stderr, "prepare: %s\n", mysql_stmt_error(s));
                    std::exit(1);
                }
                std::vector<MYSQL_BIND> legami(size_t(colonne.size()));
                std::vector<unsigned long> lunghezze(legami.size());
                std::vector<my_bool> nulli(legami.size());
                for (const riga_staven& r : righe) {
                    for (size_t i = 0; i < legami.size(); ++i) {
                        legami[i] = MYSQL_BIND{};
                        legami[i].buffer_type = MYSQL_TYPE_STRING;
                        nulli[i] = !r[i].has_value();
                        legami[i].is_null = &nulli[i];
                        if (r[i]) {
                            legami[i].buffer = const_cast<char*>(r[i]->data());
                            lunghezze[i] = r[i]->size();
                            legami[i].buffer_length = lunghezze[i];
                            legami[i].length = &lunghezze[i];
                        }
                    }
                    if (mysql_stmt_bind_param(s, legami.data()) != 0 || mysql_stmt_execute(s) != 0) {
                        std::fprintf(stderr, "insert: %s\n", mysql_stmt_error(s));
                        std::exit(1);
                    }
                }
                mysql_stmt_close(s);
            });
            riga("riempimento", vx, nudo, int(righe.size()));
            mysql_close(dit);
            mysql_close(sor);
            return 0;
        });
}
