// The stock movement writer against the company database with its stock
// rules: what each header and row stores, and the job and lot movements
// of its rows.
#include "ZZMOVMAG.h"

#include <QScopeGuard>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DateEpoch.h"
#include "ErrorOf.h"
#include "RegoleLotti.h"
#include "TestDatabase.h"
#include "magazzino_di_prova.h"

namespace {

using prova_stock::DbMagazzino;

// The suite adds nothing to DbMagazzino: the database rules, articles, movement types and lots L1
// and L2 are in place before a test body starts.
class DbScritturaMovimenti : public DbMagazzino {};

// One row of the table below: steps run on a writer, then a query whose result must equal the
// expected rows, in the same order. The table lives inside the test body, so its lambdas can hold
// the helpers and dates by reference.
struct caso_scrittura {
    const char* nome;
    std::function<void(TMOVMAG&)> scrivi;
    // A SELECT on what was written, and its rows.
    const char* sql;
    // One string per result row. The queries multiply decimal columns by 1e0 to make them doubles,
    // so concat prints 2 and not a 2 padded with zeros to the column's scale.
    QStringList atteso;
};

// Each case starts from a fresh writer on the company connection.
TEST_F(DbScritturaMovimenti, WhatTheHeaderAndTheRowsStore)
{
    // Fills the header fields, then writes the header. Afterwards movmag_progressivo_mmt holds its
    // key, which a case saves when it needs that movement again. Job C1 and type MAT are set each
    // time, so movement types with commesse 'si' have a job to post to.
    const auto testata = [](TMOVMAG& w, const char* tmo, int numero, QDate data) {
        w.movmag_tmo_codice = QLatin1String(tmo);
        w.movmag_tma_codice = QStringLiteral("M1");
        w.movmag_numero_documento = numero;
        w.movmag_data_registrazione = data;
        w.movmag_data_documento = data;
        w.movmag_cms_codice = QStringLiteral("C1");
        w.movmag_tipologia = QStringLiteral("MAT");
        w.crea_mmt();
    };
    // Fills the row fields, then writes the row. The lotti argument is the key of an earlier
    // movement whose lots are to be copied, and 0 names none. Price and expenses are not set here,
    // so a case that needs them sets them first.
    const auto riga = [](TMOVMAG& w, const char* art, double quantita, double importo = 10, int lotti = 0) {
        w.movmag_art_codice = QLatin1String(art);
        w.movmag_tma_codice_mmr = QStringLiteral("M1");
        w.movmag_quantita = quantita;
        w.movmag_importo = importo;
        w.crea_mmr(true, lotti);
    };
    const QDate maggio(2024, 5, 2), giugno(2024, 6, 3);
    const double nan = std::nan("");
    const caso_scrittura casi[] = {
        {"two headers: the second's first row is 1",
         [&](TMOVMAG& w) {
             // One writer creates all three rows, yet the numbers run 1, 2 under document 1 and
             // start again at 1 under document 2.
             testata(w, "CAR", 1, giugno);
             riga(w, "A2", 1);
             riga(w, "A2", 1);
             testata(w, "CAR", 2, giugno);
             riga(w, "A2", 1);
         },
         "select concat(m.numero_documento, ' ', r.riga) from mmr r join mmt m on m.progressivo = r.progressivo "
         "order by r.id",
         {"1 1", "1 2", "2 1"}},
        {"a row for an earlier header takes its type, dates and numbers",
         [&](TMOVMAG& w) {
             testata(w, "SCA", 11, maggio);
             riga(w, "A1", 2);
             const int prima = w.movmag_progressivo_mmt;
             testata(w, "CAR", 22, giugno);
             // The writer's own fields still hold CAR, June and 22 from the second header. The row
             // must nevertheless become number 2 of document 11: 2 units out, ricavo on the job,
             // decrementa on the lot, with 2 May and number 11 on both postings.
             w.movmag_progressivo = prima;
             riga(w, "A1", 2);
         },
         "select concat(r.riga, ' ', r.quantita_entrate * 1e0, ' ', r.quantita_uscite * 1e0, ' ', c.costo_ricavo, ' ', "
         "c.data_registrazione, ' ', c.numero_documento, ' ', l.esistenza, ' ', l.data_registrazione, ' ', "
         "l.numero_documento) from mmr r join mmt m on m.progressivo = r.progressivo join cmm c on "
         "c.doc_progressivo_origine = r.progressivo and c.doc_riga_origine = r.riga join ltm l on "
         "l.documento_origine = 'movimenti magazzino' and l.doc_progressivo_origine = r.progressivo and "
         "l.doc_riga_origine = r.riga where m.numero_documento = 11 order by r.riga",
         {"1 0 2 ricavo 2024-05-02 11 decrementa 2024-05-02 11",
          "2 0 2 ricavo 2024-05-02 11 decrementa 2024-05-02 11"}},
        {"NaN quantity and amounts are 0, and so are entrate and uscite",
         [&](TMOVMAG& w) {
             testata(w, "CAR", 1, giugno);
             // The row helper sets only quantity and amount, so expenses and price get their NaN
             // before it is called.
             w.movmag_importo_spese = nan;
             w.movmag_prezzo = nan;
             riga(w, "A2", nan, nan);
         },
         "select concat(quantita * 1e0, ' ', prezzo * 1e0, ' ', importo * 1e0, ' ', importo_spese * 1e0, ' ', "
         "quantita_entrate * 1e0, ' ', quantita_uscite * 1e0) from mmr",
         {"0 0 0 0 0 0"}},
        {"approntato and ignora move neither column",
         [&](TMOVMAG& w) {
             testata(w, "APP", 1, giugno);
             // The quantity itself is kept, 4 here and 5 below, while the in and out columns stay
             // 0, because the esistenza of APP and IGN is neither incrementa nor decrementa.
             riga(w, "A2", 4);
             testata(w, "IGN", 2, giugno);
             riga(w, "A2", 5);
         },
         "select concat(quantita * 1e0, ' ', quantita_entrate * 1e0, ' ', quantita_uscite * 1e0) from mmr order by id",
         {"4 0 0", "5 0 0"}},
        {"a document date of 0 stores none",
         [&](TMOVMAG& w) {
             // A null QDate and the zero date must both end as a database null, which the query
             // shows as '-'. The real date that follows proves the same writer stores one as soon
             // as it is given.
             w.movmag_data_documento = {};
             w.movmag_tmo_codice = QStringLiteral("CAR");
             w.crea_mmt();
             w.movmag_data_documento = vcl::zero_date();
             w.crea_mmt();
             w.movmag_data_documento = giugno;
             w.crea_mmt();
         },
         "select coalesce(data_documento, '-') from mmt order by progressivo",
         {"-", "-", "2024-06-03"}},
        {"esportato_negozio is si or no",
         [&](TMOVMAG& w) {
             // The match is exact: only the lower-case "si" is stored as si, while the empty text,
             // "SI" and "x" all become no.
             for (const char* valore : {"", "SI", "x", "si"}) {
                 w.movmag_esportato_negozio = QLatin1String(valore);
                 w.crea_mmt();
             }
         },
         "select esportato_negozio from mmt order by progressivo",
         {"no", "no", "no", "si"}},
        {"a non-fiscal article: no row, no posting, the counter unmoved",
         [&](TMOVMAG& w) {
             testata(w, "SCA", 1, giugno);
             // S1 is a service and X9 is not among the articles DbMagazzino inserts. Neither may
             // use up a number, so A1 still gets row 1. Its single unit comes out of L1 alone,
             // hence one lot movement; the fixture's own loads have origin 'carico' and are not
             // counted.
             riga(w, "S1", 2);
             riga(w, "X9", 2);
             riga(w, "A1", 1);
         },
         "select concat(r.art_codice, ' ', r.riga, ' ', (select count(*) from cmm), ' ', (select count(*) from ltm "
         "where documento_origine = 'movimenti magazzino')) from mmr r",
         {"A1 1 1 1"}},
        {"copying from a movement without lots writes nothing; with lots, what it holds",
         [&](TMOVMAG& w) {
             testata(w, "CAR", 1, giugno);
             riga(w, "A2", 2);
             // A2 is kept without lots, so this movement has none to hand on to the return that
             // names it.
             const int senza = w.movmag_progressivo_mmt;
             testata(w, "SCA", 2, maggio);
             // First in, first out takes all 4 of L1 and then 1 of L2. Return 4 must bring in the
             // same 4 and 1, dated June like itself and not May. The query covers documents 3 and
             // 4, so seeing only 4 proves that the other copy wrote nothing.
             riga(w, "A1", 5);
             const int con = w.movmag_progressivo_mmt;
             testata(w, "RES", 3, giugno);
             riga(w, "A1", 1, 10, senza);
             testata(w, "RES", 4, giugno);
             riga(w, "A1", 5, 10, con);
         },
         "select concat(m.numero_documento, ' ', l.lotto, ' ', l.quantita * 1e0, ' ', l.esistenza, ' ', "
         "l.quantita_entrate * 1e0, ' ', l.quantita_uscite * 1e0, ' ', l.data_registrazione, ' ', l.descrizione) from "
         "ltm l join mmt m on m.progressivo = l.doc_progressivo_origine where l.documento_origine = 'movimenti "
         "magazzino' and m.numero_documento > 2 order by l.progressivo",
         {"4 L1 4 incrementa 4 0 2024-06-03 reso", "4 L2 1 incrementa 1 0 2024-06-03 reso"}},
        {"the job side: decreasing posts ricavo, a forced other kind turns the sign",
         [&](TMOVMAG& w) {
             testata(w, "SCA", 1, giugno);
             riga(w, "A2", 2, 30);
             testata(w, "CAR", 2, giugno);
             riga(w, "A2", 2, 30);
             // RIC decreases stock, which for SCA posts ricavo, but its tipo_movimento_commesse is
             // 'costo'. The entry becomes a cost with amount and quantity reversed: 30 and 2 turn
             // into -30 and -2.
             testata(w, "RIC", 3, giugno);
             riga(w, "A2", 2, 30);
         },
         "select concat(costo_ricavo, ' ', importo * 1e0, ' ', quantita * 1e0, ' ', cms_codice, ' ', tipologia, ' ', "
         "descrizione) from cmm order by progressivo",
         {"ricavo 30 2 C1 MAT scarico", "costo 30 2 C1 MAT carico", "costo -30 -2 C1 MAT scarico al costo"}},
    };
    for (const caso_scrittura& c : casi) {
        SCOPED_TRACE(c.nome);
        // Several queries read whole tables, so rows left by the previous case would mix into the
        // result. This also puts L1 and L2 back to 4 and 10.
        svuota_movimenti();
        TMOVMAG w(m->arcdit);
        c.scrivi(w);
        EXPECT_EQ(righe(QLatin1String(c.sql)), c.atteso);
        // Whatever the case wrote, no lot balance may end below zero.
        EXPECT_EQ(righe(QStringLiteral("select count(*) from ltp where esistenza < 0")), QStringList{"0"});
    }
}

TEST_F(DbScritturaMovimenti, TheJobAmountFollowsTheCompanySettings)
{
    struct caso {
        const char* solo_spese;
        const char* solo_materiale;
        const char* atteso;
    };
    // The row carries 10 of amount and 2.5 of expenses. With both settings off the job gets the
    // sum, 12.5; with both on, only the expenses, 2.5; with solo_materiale alone, only the 10.
    for (const caso& c : {caso{"no", "no", "12.500000"}, caso{"si", "si", "2.500000"}, caso{"no", "si", "10.000000"}}) {
        SCOPED_TRACE(c.atteso);
        svuota_movimenti();
        // Written before the writer is built, so the test holds whether the settings are read at
        // construction or at the first row.
        imposta(QStringLiteral("dit04"),
                {QStringLiteral("solo_spese_mov_commesse"), QStringLiteral("solo_materiale_mov_commesse")},
                {QLatin1String(c.solo_spese), QLatin1String(c.solo_materiale)});
        TMOVMAG w(m->arcdit);
        w.movmag_tmo_codice = QStringLiteral("CAR");
        w.movmag_cms_codice = QStringLiteral("C1");
        w.movmag_tipologia = QStringLiteral("MAT");
        w.crea_mmt();
        w.movmag_art_codice = QStringLiteral("A2");
        w.movmag_quantita = 1;
        w.movmag_importo = 10;
        w.movmag_importo_spese = 2.5;
        w.crea_mmr(true, 0);
        EXPECT_EQ(righe(QStringLiteral("select importo * 1e0 from cmm")), QStringList{QLatin1String(c.atteso)});
    }
}

TEST_F(DbScritturaMovimenti, StockAndHeaderTotalsFollowTheRows)
{
    TMOVMAG w(m->arcdit);
    w.movmag_tmo_codice = QStringLiteral("CAR");
    w.crea_mmt();
    for (double quantita : {2.0, 3.5}) {
        w.movmag_art_codice = QStringLiteral("A2");
        w.movmag_tma_codice_mmr = QStringLiteral("M1");
        w.movmag_quantita = quantita;
        w.movmag_importo = 10;
        w.movmag_importo_euro = 5;
        w.movmag_importo_spese = 1;
        w.movmag_importo_spese_euro = 0.5;
        w.crea_mmr(false, 0);
    }
    // Two rows of 10 plus 1 make 22, of which 2 are expenses; in euro, 5 plus 0.5 twice makes 11
    // and 1. The quantities 2 and 3.5 add up to 5.5.
    EXPECT_EQ(
        righe(QStringLiteral("select concat(importo_totale_documento * 1e0, ' ', importo_totale_spese * 1e0, ' ', "
                             "importo_totale_documento_euro * 1e0, ' ', importo_totale_spese_euro * 1e0, ' ', "
                             "totale_quantita * 1e0) from mmt")),
        QStringList{"22 2 11 1 5.5"});
    EXPECT_EQ(righe(QStringLiteral("select esistenza * 1e0 from mag where art_codice = 'A2' and tma_codice = 'M1'")),
              QStringList{"5.500000"});
    // These two statements bypass the writer, so the database rules alone must keep the balances.
    // Moving row 2 takes 3.5 from M1, leaving 2, and gives it to M2. Deleting row 1 takes the last
    // 2, and the M1 record stays at 0.
    ditta(QStringLiteral("update mmr set tma_codice = 'M2' where riga = 2"));
    ditta(QStringLiteral("delete from mmr where riga = 1"));
    EXPECT_EQ(righe(QStringLiteral("select concat(tma_codice, ' ', esistenza * 1e0) from mag where art_codice = 'A2' "
                                   "order by tma_codice")),
              (QStringList{"M1 0", "M2 3.5"}));
    // One row is left, so the header falls back to 10 plus 1 and to a quantity of 3.5.
    EXPECT_EQ(
        righe(QStringLiteral("select concat(importo_totale_documento * 1e0, ' ', totale_quantita * 1e0) from mmt")),
        QStringList{"11 3.5"});
}

// The fifth row refused by a rule of the database: the caller's rollback
// leaves nothing, postings included, even on a connection of its own.
TEST_F(DbScritturaMovimenti, ARefusedRowRolledBackByTheCallerLeavesNothing)
{
    // The trigger refuses only row number 5, so four rows and their postings are already written
    // when the error comes. The single arg call fills both places marked %1.
    admin().exec(QStringLiteral("CREATE TRIGGER `%1`.T_PROVA_QUINTA BEFORE INSERT ON `%1`.mmr FOR EACH ROW BEGIN IF "
                                "NEW.riga = 5 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'quinta riga rifiutata'; "
                                "END IF; END")
                     .arg(names().ditta));
    // Runs even when the body is left by an exception; otherwise the trigger would stay on mmr and
    // refuse a fifth row to whatever uses this database next.
    const auto via = qScopeGuard(
        [this] { admin().exec(QStringLiteral("DROP TRIGGER IF EXISTS `%1`.T_PROVA_QUINTA").arg(names().ditta)); });
    // Balances are read before the writer starts and in a fixed order, so the same queries can be
    // compared with them at the end.
    const QStringList mag = righe(QStringLiteral("select concat(art_codice, tma_codice, ' ', esistenza * 1e0) from mag "
                                                 "order by art_codice, tma_codice")),
                      ltp = righe(QStringLiteral("select concat(lot_codice, ' ', esistenza * 1e0) from ltp order by "
                                                 "lot_codice"));
    // The writer gets its own connection and transaction, so the checks below, read through the
    // fixture, see what the rollback really left.
    auto altra = connessione_ditta();
    altra->StartTransaction();
    TMOVMAG w(altra.get());
    w.movmag_tmo_codice = QStringLiteral("SCA");
    w.movmag_cms_codice = QStringLiteral("C1");
    w.movmag_tipologia = QStringLiteral("MAT");
    w.crea_mmt();
    w.movmag_art_codice = QStringLiteral("A1");
    w.movmag_tma_codice_mmr = QStringLiteral("M1");
    // The fields are set once and serve all five calls. Four accepted rows of 1 use up the 4 of
    // L1, so the rollback has a lot balance to restore as well as rows to remove.
    w.movmag_quantita = 1;
    const QString errore = vx_test::error_of([&] {
        for (int i = 0; i < 5; ++i)
            w.crea_mmr(true, 0);
    });
    EXPECT_TRUE(errore.contains(QStringLiteral("quinta riga rifiutata"))) << errore.toStdString();
    altra->Rollback();
    // The last entry carries its own condition, since the fixture's loads of L1 and L2 remain in
    // ltm with origin 'carico'.
    for (const char* tabella : {"mmt", "mmr", "cmm", "ltm where documento_origine = 'movimenti magazzino'"})
        EXPECT_EQ(righe(QStringLiteral("select count(*) from ") + QLatin1String(tabella)), QStringList{"0"}) << tabella;
    EXPECT_EQ(righe(QStringLiteral("select concat(art_codice, tma_codice, ' ', esistenza * 1e0) from mag order by "
                                   "art_codice, tma_codice")),
              mag);
    EXPECT_EQ(righe(QStringLiteral("select concat(lot_codice, ' ', esistenza * 1e0) from ltp order by lot_codice")),
              ltp);
}

} // namespace
