// Times the sales print's emission pass over the work table of a batch
// first print of invoices (each invoice "evaso" with its stock movement,
// rows and contact entry, one transaction per invoice), against a bare
// Connector/C program doing the same header and row updates and the same
// mmt, mmr and ccf inserts in one transaction per invoice. The postings are
// undone between the tries.
//   vx_bench_emissione <client options file> <system database> <company database>
// Prints "emissione rows=<n> vx_ms=<best of 5> client_ms=<best of 5> ratio=<vx/client>".
#include <mysql.h>
#include <string>
#include <vector>

#include "DMARC.h"
#include "FormKit.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "lookup/bench_finestre.h"
#include "stampa_fatture_bench.h"

using namespace bench_finestre;

namespace {

// The emission pass and a hand-written SQL version of it are timed over the same invoices, and
// riga reports the two side by side. The print has to run first, since it fills the work table
// that the pass then reads. Before each try annulla_emissione deletes the postings and puts the
// invoices back to 'inserito', so each try starts from the same state; that undo counts in both
// times. This extra connection does the undo for both sides and carries the bare loop; it allows
// one statement per call.
MYSQL* connessione_emissione(const char* database)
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

void esegui_emissione(MYSQL* c, const std::string& sql)
{
    if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        std::fprintf(stderr, "query: %s\n", mysql_error(c));
        std::exit(1);
    }
    // The "for update" read returns rows, and these must be taken and freed before the connection
    // accepts the next statement. For inserts and updates the result is null.
    if (MYSQL_RES* r = mysql_store_result(c))
        mysql_free_result(r);
}

// The invoices back to their state before the pass.
void annulla_emissione(MYSQL* c)
{
    // These statements have no condition: they empty the three tables and reset all the invoices
    // of the database, so this belongs only on bench data.
    for (const char* sql : {"delete from mmr", "delete from mmt", "delete from ccf",
                            "update fvt set situazione = 'inserito'", "update fvr set situazione = 'inserito'"})
        esegui_emissione(c, sql);
}

} // namespace

int main(int argc, char** argv)
{
    return esegui_bench(argc, argv, "vx_bench_emissione", [](const QString&, const QString& ditta, TARC* modulo) {
        collega(modulo->arcsor, QStringLiteral("arc_ordinamento"));
        auto f = stampa_fatture_2024(modulo);
        // The order matters: the selection is built and opened, and the print then works through
        // it.
        f->costruisci_query_selezione();
        f->query->Open();
        f->stampa();
        // The sort keeps the lines of one invoice together, in document order, and the closing id
        // settles ties, so the pass meets the rows in the same order at each try.
        f->query_stampa->SQL().set_Text(QStringLiteral("select t.* from arc_ordinamento.staven t where t.utn_codice = "
                                                       ":utn_codice order by t.data_documento, t.progressivo, "
                                                       "t.sequenza, t.riga, t.id"));
        // Bound after the text is set, because the parameter comes from that text. It limits the
        // work table to the rows of the active user.
        f->query_stampa->ParamByName(QStringLiteral("utn_codice"))->set_AsString(modulo->sessione.utente_attivo);
        MYSQL* dit = connessione_emissione(ditta.toUtf8().constData());
        const double vx = best_ms([&] {
            annulla_emissione(dit);
            // Closed and opened again so that each try starts on a freshly read result instead of
            // where the last one stopped.
            f->query_stampa->Close();
            f->query_stampa->Open();
            f->emissione_documenti();
        });
        // Read before the form, which owns the query, is released. It counts work table rows, not
        // invoices.
        const int righe = f->query_stampa->RecordCount();
        f.reset();

        std::vector<int> fatture;
        // The list of invoices is read once, outside the timed part.
        const std::string elenco = "select progressivo from fvt order by progressivo";
        mysql_real_query(dit, elenco.data(), elenco.size());
        MYSQL_RES* r = mysql_store_result(dit);
        while (MYSQL_ROW row = mysql_fetch_row(r))
            fatture.push_back(std::atoi(row[0]));
        mysql_free_result(r);
        const double nudo = best_ms([&] {
            annulla_emissione(dit);
            // The numbers start over at each try, so the first invoice gets 100001 in both tables
            // every time. This works because the undo has just removed the rows that used them.
            int mmt = 100000, ccf = 100000;
            for (int p : fatture) {
                const std::string n = std::to_string(p);
                esegui_emissione(dit, "start transaction");
                // Locks the invoice until the commit.
                esegui_emissione(dit, "select * from fvt where progressivo = " + n + " for update");
                ++mmt;
                // The movement takes its header data straight from fvt on the server, with no
                // values passing through the client. The number raised just above is used again
                // for the movement's rows.
                esegui_emissione(dit,
                                 "insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, "
                                 "numero_documento, data_documento, cfg_tipo, cfg_codice, documento_origine, "
                                 "doc_progressivo_origine) select " +
                                     std::to_string(mmt) +
                                     ", tmo_codice, tma_codice, data_documento, numero_documento, "
                                     "data_documento, 'C', cli_codice, 'fattura immediata ven', progressivo "
                                     "from fvt where progressivo = " +
                                     n);
                // One movement row per invoice row: fvr's sequenza becomes the new riga, while its
                // own riga is kept in doc_riga_origine as the link back.
                esegui_emissione(dit,
                                 "insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, prezzo, "
                                 "importo, doc_riga_origine) select " +
                                     std::to_string(mmt) +
                                     ", sequenza, art_codice, 'M1', quantita, prezzo, importo, riga from fvr "
                                     "where progressivo = " +
                                     n);
                esegui_emissione(dit, "update fvt set situazione = 'evaso' where progressivo = " + n);
                // This counter is raised inside the statement because the contact number is needed
                // only once.
                esegui_emissione(dit,
                                 "insert into ccf (progressivo, cfg_codice, utn_codice, data, ora, ttc_codice, "
                                 "oggetto_contatto, note, documento_collegato, doc_progressivo_collegato) "
                                 "select " +
                                     std::to_string(++ccf) +
                                     ", cli_codice, 'MARIO', data_documento, '10:00:00', 'TC', 'cliente', "
                                     "'Emesso documento', 'fattura immediata', progressivo from fvt where "
                                     "progressivo = " +
                                     n);
                // The condition leaves rows in another state alone; after the undo all of them are
                // 'inserito', so here each row of the invoice changes.
                esegui_emissione(dit,
                                 "update fvr set situazione = 'evaso' where progressivo = " + n +
                                     " and situazione = 'inserito'");
                // Movement, contact and both changes of state become visible together, and the
                // lock on the invoice is released.
                esegui_emissione(dit, "commit");
            }
        });
        riga("emissione", vx, nudo, righe);
        mysql_close(dit);
        return 0;
    });
}
