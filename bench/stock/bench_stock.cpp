// Writes stock movements on the bench company two ways, in one transaction
// each: the stock movement writer TMOVMAG with its job and lot postings, and
// a bare Connector/C loop sending the statements those come down to (the
// counter calls, the inserts into mmt, mmr, cmm and ltm, the locked read of
// the candidate lots). Every movement unloads 1 of each of the articles A01
// to A<rows> from deposit M1 on the job causal SCA; the odd articles take
// their lots first in first out.
//   vx_bench_stock reset|movmag|c <company database> [<movements> <rows>]
// The second pair of ways stores one new document of <rows> rows of the
// articles D0001 .. on causal CAR, whose linked movement (SCA into M2) and
// bill of materials (two components per article, unloaded from M3 by SCD)
// are generated: by the writer and the movement screen's generation, and by
// a bare loop of the same inserts and counter calls in one transaction.
//   vx_bench_stock documento|c_documento <company database> <rows>
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD. The writing
// ways print "<way>=<seconds> movements=<n> rows=<n>"; reset removes every
// movement written, which gives the lots their stock back.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mysql.h>
#include <string>
#include <vector>

#include "DMARC.h"
#include "ModalHook.h"
#include "ModalResult.h"
#include "QVGESMOV.h"
#include "TApplication.h"
#include "ZZMOVMAG.h"
#include "connessione_nuda.h"
#include "modulo_bench.h"

namespace {

QString articolo(int r) { return QStringLiteral("A%1").arg(r, 2, 10, QLatin1Char('0')); }

void scrivi_con_movmag(const QString& database, int movimenti, int righe)
{
    modulo_bench banco(database);
    TARC* modulo = banco.modulo.get();
    QElapsedTimer tempo;
    tempo.start();
    modulo->inizia_transazione(QStringLiteral("no"));
    TMOVMAG w(modulo->arcdit);
    for (int m = 1; m <= movimenti; ++m) {
        w.movmag_tmo_codice = QStringLiteral("SCA");
        w.movmag_tma_codice = QStringLiteral("M1");
        w.movmag_data_registrazione = QDate(2024, 6, 3);
        w.movmag_numero_documento = m;
        w.movmag_cms_codice = QStringLiteral("C1");
        w.movmag_tipologia = QStringLiteral("MAT");
        w.crea_mmt();
        for (int r = 1; r <= righe; ++r) {
            w.movmag_art_codice = articolo(r);
            w.movmag_tma_codice_mmr = QStringLiteral("M1");
            w.movmag_quantita = 1;
            w.movmag_importo = 10;
            w.crea_mmr(true, 0);
        }
    }
    modulo->conferma_transazione(QStringLiteral("movimenti non scritti"));
    std::printf("movmag=%.3f movements=%d rows=%d\n", tempo.nsecsElapsed() / 1e9, movimenti, righe);
}

// ---------------------------------------------------------------------------
// The bare loop

// The rows of the statement's last result, each its columns.
std::vector<std::vector<std::string>> esegui(MYSQL* c, const std::string& sql)
{
    if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        std::fprintf(stderr, "%s\n%s\n", mysql_error(c), sql.c_str());
        std::exit(1);
    }
    std::vector<std::vector<std::string>> righe;
    do {
        if (MYSQL_RES* r = mysql_store_result(c)) {
            righe.clear();
            const unsigned n = mysql_num_fields(r);
            while (MYSQL_ROW row = mysql_fetch_row(r)) {
                std::vector<std::string>& riga = righe.emplace_back();
                for (unsigned i = 0; i < n; ++i)
                    riga.emplace_back(row[i] ? row[i] : "");
            }
            mysql_free_result(r);
        }
    } while (mysql_next_result(c) == 0);
    return righe;
}

// The counter call as the data module sends it, on the system database.
long prossimo(MYSQL* arc, const char* contatore)
{
    const auto r = esegui(arc,
                          testo("CALL `P_OTTIENI_VALORE_GENERATORE`('S_%s', 'B1', @vx_o_valore); SELECT "
                                "@vx_o_valore",
                                contatore));
    return std::atol(r.at(0).at(0).c_str());
}

// A movement header as the writer inserts it: its codes, number, year,
// origin and job; the rest empty.
struct testata_nuda {
    const char *tmo, *tma, *tmo_collegato, *tma_collegato;
    int numero;
    const char *esercizio, *origine;
    long progressivo_origine;
    const char *cms, *tipologia;
};

void inserisci_testata(MYSQL* ditta, long progressivo, const testata_nuda& t)
{
    esegui(ditta,
           testo("insert into mmt (progressivo, tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato, "
                 "data_registrazione, numero_documento, serie_documento, data_documento, cfg_tipo, cfg_codice, "
                 "ese_codice, tva_codice, cambio, tipo_documento, documento_origine, doc_progressivo_origine, "
                 "progressivo_collegato, descrizione, opt_progressivo, olt_progressivo, progressivo_collegato_dsb, "
                 "doc_riga_origine, doc_riga_dettaglio_origine, doc_riga_dettaglio_ult_origine, cms_codice, "
                 "tipologia, esportato_negozio) values (%ld, '%s', '%s', '%s', '%s', '2024-06-03', %d, '', NULL, '', "
                 "'', '%s', '', 0, '', '%s', %ld, 0, '', 0, 0, 0, 0, 0, 0, '%s', '%s', 'no')",
                 progressivo, t.tmo, t.tma, t.tmo_collegato, t.tma_collegato, t.numero, t.esercizio, t.origine,
                 t.progressivo_origine, t.cms, t.tipologia));
}

void scrivi_nudo(const QString& database, int movimenti, int righe)
{
    MYSQL* arc = collega(QStringLiteral("arc"));
    MYSQL* ditta = collega(database);
    QElapsedTimer tempo;
    tempo.start();
    esegui(ditta, "START TRANSACTION");
    for (int m = 1; m <= movimenti; ++m) {
        const long testata = prossimo(arc, "MMT_PROGRESSIVO");
        inserisci_testata(ditta, testata, {"SCA", "M1", "", "", m, "", "", 0, "C1", "MAT"});
        for (int r = 1; r <= righe; ++r) {
            const std::string art = articolo(r).toStdString();
            esegui(ditta,
                   testo("insert into mmr (progressivo, riga, art_codice, quantita, prezzo, importo, importo_euro, "
                         "importo_spese, importo_spese_euro, importo_sconto, quantita_entrate, quantita_uscite, "
                         "tsm_codice, tipo_movimento, tsm_codice_art, opt_tipo_articolo, olt_tipo_articolo, "
                         "punto_vendita, tma_codice, descrizione, doc_riga_origine, cms_codice, tipologia, "
                         "id_origine) values (%ld, %d, '%s', 1, 0, 10, 0, 0, 0, 0, 0, 1, '', '', '', '', '', '', "
                         "'M1', '', 0, '', '', 0)",
                         testata, r, art.c_str()));
            esegui(ditta,
                   testo("insert into cmm (progressivo, cms_codice, tipologia, data_registrazione, descrizione, "
                         "importo, doc_progressivo_origine, doc_riga_origine, documento_origine, art_codice, "
                         "cfg_tipo, cfg_codice, numero_documento, serie_documento, data_documento, costo_ricavo, "
                         "quantita, doc_riga_dettaglio_origine) values (%ld, 'C1', 'MAT', '2024-06-03', 'scarico', "
                         "10, %ld, %d, 'movimenti magazzino', '%s', '', '', %d, '', NULL, 'ricavo', 1, 0)",
                         prossimo(arc, "CMM_PROGRESSIVO"), testata, r, art.c_str(), m));
            if (r % 2 == 0)
                continue;
            const auto lotti = esegui(
                ditta,
                testo("select ltp.lot_codice, ltp.esistenza disponibilita from ltp inner join lot on "
                      "lot.art_codice = ltp.art_codice and lot.lotto = ltp.lot_codice where ltp.art_codice = "
                      "'%s' and ltp.tma_codice = 'M1' and ltp.esistenza > 0 order by lot.data_ora_creazione, "
                      "lot.data_scadenza, ltp.lot_codice for update",
                      art.c_str()));
            double resto = 1;
            for (const auto& lotto : lotti) {
                if (resto <= 0)
                    break;
                const double presa = std::min(resto, std::atof(lotto.at(1).c_str()));
                esegui(ditta,
                       testo("insert into ltm (progressivo, art_codice, lotto, tma_codice, data_registrazione, "
                             "esistenza, documento_origine, doc_progressivo_origine, doc_riga_origine, descrizione, "
                             "quantita, quantita_uscite, quantita_entrate, cfg_tipo, cfg_codice, data_documento, "
                             "serie_documento, numero_documento) values (%ld, '%s', '%s', 'M1', '2024-06-03', "
                             "'decrementa', 'movimenti magazzino', %ld, %d, 'scarico', %g, %g, 0, '', '', NULL, '', "
                             "%d)",
                             prossimo(arc, "LTM_PROGRESSIVO"), art.c_str(), lotto.at(0).c_str(), testata, r, presa,
                             presa, m));
                resto -= presa;
            }
        }
    }
    esegui(ditta, "COMMIT");
    std::printf("c=%.3f movements=%d rows=%d\n", tempo.nsecsElapsed() / 1e9, movimenti, righe);
    mysql_close(ditta);
    mysql_close(arc);
}

// ---------------------------------------------------------------------------
// A new document and the movements it generates

QString articolo_documento(int r) { return QStringLiteral("D%1").arg(r, 4, 10, QLatin1Char('0')); }

// The generation tells what it makes; the bench reads on.
class risposta_ok : public vcl::ModalInterceptor {
public:
    int message_box(const vcl::MessageRequest&) override { return vcl::mrOk; }
    bool modal_form(QWidget*, int& risultato) override
    {
        risultato = vcl::mrOk;
        return true;
    }
};

void documento_con_gesmov(const QString& database, int righe)
{
    modulo_bench banco(database);
    TARC* modulo = banco.modulo.get();
    risposta_ok risposta;
    vcl::set_modal_interceptor(&risposta);
    // The screen is made before the clock starts, as a user has it open.
    auto* f = new TGESMOV(nullptr);
    f->run_creation();
    f->Show();
    QApplication::processEvents();
    QElapsedTimer tempo;
    tempo.start();
    // The document as the screen stores it: header and rows, one transaction.
    modulo->inizia_transazione(QStringLiteral("no"));
    TMOVMAG w(modulo->arcdit);
    w.movmag_tmo_codice = QStringLiteral("CAR");
    w.movmag_tma_codice = QStringLiteral("M1");
    w.movmag_tmo_codice_collegato = QStringLiteral("SCA");
    w.movmag_tma_codice_collegato = QStringLiteral("M2");
    w.movmag_data_registrazione = QDate(2024, 6, 3);
    w.movmag_numero_documento = 1;
    w.movmag_ese_codice = QStringLiteral("2024");
    w.crea_mmt();
    const int origine = w.movmag_progressivo_mmt;
    for (int r = 1; r <= righe; ++r) {
        w.movmag_art_codice = articolo_documento(r);
        w.movmag_tma_codice_mmr = QStringLiteral("M1");
        w.movmag_quantita = 3;
        w.movmag_prezzo = 10;
        w.movmag_importo = w.movmag_importo_euro = 30;
        w.crea_mmr(false, 0);
    }
    modulo->conferma_transazione(QStringLiteral("documento non scritto"));
    f->tabella->apri({{"progressivo", origine}});
    f->crea_movimento_collegato();
    const double secondi = tempo.nsecsElapsed() / 1e9;
    vcl::set_modal_interceptor(nullptr);
    f->hide();
    vcl::TForm::Free(f);
    std::printf("documento=%.3f movements=3 rows=%d\n", secondi, righe);
}

void documento_nudo(const QString& database, int righe)
{
    MYSQL* arc = collega(QStringLiteral("arc"));
    MYSQL* ditta = collega(database);
    const auto riga = [ditta](long p, int r, const std::string& art, const char* tma, const char* quantita,
                              double importo, bool entra) {
        esegui(ditta,
               testo("insert into mmr (progressivo, riga, art_codice, quantita, prezzo, importo, importo_euro, "
                     "importo_spese, importo_spese_euro, importo_sconto, quantita_entrate, quantita_uscite, "
                     "tsm_codice, tipo_movimento, tsm_codice_art, opt_tipo_articolo, olt_tipo_articolo, "
                     "punto_vendita, tma_codice, descrizione, doc_riga_origine, cms_codice, tipologia, "
                     "id_origine) values (%ld, %d, '%s', %s, %g, %g, %g, 0, 0, 0, %s, %s, '', '', '', '', '', "
                     "'', '%s', '', 0, '', '', 0)",
                     p, r, art.c_str(), quantita, importo == 0 ? 0.0 : 10.0, importo, importo, entra ? quantita : "0",
                     entra ? "0" : quantita, tma));
    };
    QElapsedTimer tempo;
    tempo.start();
    esegui(ditta, "START TRANSACTION");
    const long origine = prossimo(arc, "MMT_PROGRESSIVO");
    inserisci_testata(ditta, origine, {"CAR", "M1", "SCA", "M2", 1, "2024", "", 0, "", ""});
    for (int r = 1; r <= righe; ++r)
        riga(origine, r, articolo_documento(r).toStdString(), "M1", "3", 30, true);
    const long collegato = prossimo(arc, "MMT_PROGRESSIVO");
    inserisci_testata(ditta, collegato, {"SCA", "M2", "", "", 1, "2024", "movimenti magazzino", origine, "", ""});
    for (int r = 1; r <= righe; ++r)
        riga(collegato, r, articolo_documento(r).toStdString(), "M2", "3", 30, false);
    const long distinta = prossimo(arc, "MMT_PROGRESSIVO");
    inserisci_testata(ditta, distinta, {"SCD", "M3", "", "", 1, "2024", "movimenti magazzino", origine, "", ""});
    for (int r = 1; r <= righe; ++r) {
        riga(distinta, 2 * r - 1, "K1", "M3", "6", 0, false);
        riga(distinta, 2 * r, "K2", "M3", "1.5", 0, false);
    }
    esegui(ditta, testo("update mmt set progressivo_collegato_dsb = %ld where progressivo = %ld", distinta, origine));
    esegui(ditta, "COMMIT");
    std::printf("c=%.3f movements=3 rows=%d\n", tempo.nsecsElapsed() / 1e9, righe);
    mysql_close(ditta);
    mysql_close(arc);
}

void azzera(const QString& database)
{
    MYSQL* ditta = collega(database);
    // The lot rules give the lots back their stock as the movements go.
    esegui(ditta, "delete from ltm where documento_origine = 'movimenti magazzino'");
    for (const char* tabella : {"mmr", "mmt", "cmm", "mag"})
        esegui(ditta, std::string("delete from ") + tabella);
    mysql_close(ditta);
}

} // namespace

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: vx_bench_stock reset|movmag|c <company database> [<movements> <rows>]\n"
                     "       vx_bench_stock documento|c_documento <company database> <rows>\n");
        return 2;
    }
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString database = QString::fromLocal8Bit(argv[2]);
    const int movimenti = argc > 3 ? std::atoi(argv[3]) : 1000;
    const int righe = argc > 4 ? std::atoi(argv[4]) : 20;
    if (modo == QLatin1String("reset"))
        azzera(database);
    else if (modo == QLatin1String("movmag"))
        scrivi_con_movmag(database, movimenti, righe);
    else if (modo == QLatin1String("c"))
        scrivi_nudo(database, movimenti, righe);
    else if (modo == QLatin1String("documento"))
        documento_con_gesmov(database, movimenti);
    else if (modo == QLatin1String("c_documento"))
        documento_nudo(database, movimenti);
    else
        return 2;
    return 0;
}
