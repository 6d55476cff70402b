// The location posting of a document row against the test company with its
// location rules: the row's one movement written directly, its movements
// removed, or the location screen opened.
#include "ZZLIBRERIE_ubicazioni.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVCARUBMINH.h"
#include "TMyConnection.h"
#include "ZZMOVMAG.h"
#include "magazzino_di_prova.h"

namespace {

// The same table name, document 5 and row 2 that movimento() stores by default, so a movement
// prepared there counts as this row's own.
const QVariantList origine_riga{QStringLiteral("movimenti magazzino"), 5, 2, 0};

// A load of 7 of A2 in deposit M2 (no fixed location) on location U2 (not
// single).
dati_movimenti_ubicazioni riga_carico()
{
    // As it stands this row leads to the screen, since nothing settles its location. Each case
    // changes only what sends it elsewhere.
    dati_movimenti_ubicazioni d;
    d.origine = origine_riga;
    d.art_codice = QStringLiteral("A2");
    d.tub_codice = QStringLiteral("U2");
    d.tipo_movimento = QStringLiteral("carico");
    d.tmo_codice = QStringLiteral("CAR");
    d.tma_codice = QStringLiteral("M2");
    d.data_registrazione = QDate(2024, 6, 3);
    d.quantita = 7;
    return d;
}

// What the screen was given when the posting opened it.
struct dialogo_aperto {
    // The origin as one value, the whole list and not just its first part.
    QVariant codice;
    QString tmo_codice, art_codice, tub_codice, tipo_movimento;
    QDate data_registrazione;
    double quantita = 0;

    // Compares every field, one added later included. Quantities are compared exactly, which holds
    // because the screen gets the very value of the row.
    bool operator==(const dialogo_aperto&) const = default;
};

// Fixture with multiple locations switched on and one location for each way a posting can go:
// single, neither single nor fixed, and fixed to a deposit.
class DbUbicazioniRiga : public prova_stock::DbMagazzino {
protected:
    void SetUp() override
    {
        DbMagazzino::SetUp();
        multipla(true);
        ditta(QStringLiteral("insert into tub (codice, descrizione, ubicazione_unica) values ('U1', 'scaffale 1', "
                             "'si'), ('U2', 'scaffale 2', 'no'), ('F1', 'baia fissa', 'no'), ('u''1\\\\', 'apice', "
                             "'si'), ('f''1\\\\', 'fissa con apice', 'no')"));
        // Both fixed locations are kept not single above, so a direct posting on them can only
        // come from the deposit.
        ditta(QStringLiteral("insert into tma (codice, descrizione, tub_codice) values ('M3', 'con baia', 'F1'), "
                             "('m''\\\\', 'deposito con apice', 'f''1\\\\')"));
    }
    void multipla(bool si)
    {
        imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")},
                {si ? QStringLiteral("si") : QStringLiteral("no")});
    }
    // A movement of 3 on U1 already stored for row `riga` of the origin.
    void movimento(const char* tmo, int riga = 2)
    {
        // Static, so the keys go on across cases and tests of the same run: 901, 902 and so on.
        static int progressivo = 900;
        // No registration date is stored, so movimenti() shows "-" for these rows and the real
        // date for those the posting writes.
        ditta(QStringLiteral("insert into ubm (progressivo, art_codice, tub_codice, tipo_movimento, quantita, "
                             "tmo_codice, documento_origine, doc_progressivo_origine, doc_riga_origine) values (:p, "
                             "'A2', 'U1', 'carico', 3, :c, 'movimenti magazzino', 5, :r)"),
              {++progressivo, QLatin1String(tmo), riga});
    }
    QStringList movimenti()
    {
        // concat_ws leaves out nulls, so a missing date would shorten the text without the
        // coalesce. Rows come by id.
        return righe(QStringLiteral("select concat_ws('|', tub_codice, tipo_movimento, quantita * 1e0, tmo_codice, "
                                    "doc_riga_origine, coalesce(data_registrazione, '-')) from ubm order by id"));
    }
    // The dialog expected: what it was given goes into `aperto`.
    void atteso_dialogo(dialogo_aperto& aperto)
    {
        // The handler keeps a reference to `aperto`, which must therefore live until the posting
        // has returned. It answers OK without entering anything, so a case that opens the screen
        // expects no new movement.
        driver->handle_form(QStringLiteral("CARUBMINH"), [&aperto](QWidget* w) {
            const auto* f = dynamic_cast<TCARUBMINH*>(w);
            aperto = {f->codice,         f->tmo_codice,         f->art_codice, f->tub_codice,
                      f->tipo_movimento, f->data_registrazione, f->quantita};
            return int(vcl::mrOk);
        });
    }
};

TEST_F(DbUbicazioniRiga, PostsDirectlyDeletesOrOpensTheScreenAsTheLocationsSay)
{
    // One row of the table: what is stored before, the change to riga_carico(), the movements left
    // after and whether the screen must open.
    struct caso {
        const char* nome;
        std::function<void()> prima;
        std::function<void(dati_movimenti_ubicazioni&)> riga;
        // "tub|tipo|quantita|tmo|riga|data" by progressivo, after the posting.
        QStringList attese;
        bool dialogo = false;
    };
    const auto nulla = [] {};
    const auto come_e = [](dati_movimenti_ubicazioni&) {};
    // How movimenti() shows the row stored by movimento("CAR"); finding it again means the posting
    // left it alone.
    const QString gia = QStringLiteral("U1|carico|3|CAR|2|-");
    const caso casi[] = {
        {"without multiple locations nothing happens, whatever the row",
         [this] {
             // Quantity 0 would delete the stored movement if the switch were on. That it survives
             // shows the switch is looked at before the quantity.
             multipla(false);
             movimento("CAR");
         },
         [](dati_movimenti_ubicazioni& d) { d.quantita = 0; },
         {gia}},
        {"an empty kind has no movement", nulla, [](dati_movimenti_ubicazioni& d) { d.tipo_movimento.clear(); }, {}},
        {"quantity 0 deletes the row's movements of every causal, and only the row's",
         [this] {
             // Two movements of row 2 under different causals and one of row 3. The posting is for
             // CAR, yet SCA goes too, and only row 3 stays.
             movimento("CAR");
             movimento("SCA");
             movimento("CAR", 3);
         },
         [](dati_movimenti_ubicazioni& d) { d.quantita = 0; },
         {"U1|carico|3|CAR|3|-"}},
        {"a single location is posted directly",
         nulla,
         [](dati_movimenti_ubicazioni& d) { d.tub_codice = QStringLiteral("U1"); },
         {"U1|carico|7|CAR|2|2024-06-03"}},
        {"the deposit's fixed location wins over the row's",
         nulla,
         [](dati_movimenti_ubicazioni& d) {
             // U1 is single and would be enough to post directly, so F1 in the result shows that
             // the deposit is asked first.
             d.tub_codice = QStringLiteral("U1");
             d.tma_codice = QStringLiteral("M3");
         },
         {"F1|carico|7|CAR|2|2024-06-03"}},
        {"neither single nor fixed: the screen", nulla, come_e, {}, true},
        {"posted directly when asked, on the row's location",
         nulla,
         [](dati_movimenti_ubicazioni& d) { d.inserimento_diretto = true; },
         {"U2|carico|7|CAR|2|2024-06-03"}},
        {"a second posting of the row and causal opens the screen on the split",
         [this] { movimento("CAR"); },
         [](dati_movimenti_ubicazioni& d) {
             // Either of these would post directly on its own. The CAR movement already stored for
             // the row outweighs both: the screen opens and the 7 are not added to the 3.
             d.tub_codice = QStringLiteral("U1");
             d.inserimento_diretto = true;
         },
         {gia},
         true},
        {"another causal's movement does not count",
         [this] { movimento("SCA"); },
         [](dati_movimenti_ubicazioni& d) { d.tub_codice = QStringLiteral("U1"); },
         {"U1|carico|3|SCA|2|-", "U1|carico|7|CAR|2|2024-06-03"}},
        {"codes with a quote and a backslash are read and written as they are",
         nulla,
         [](dati_movimenti_ubicazioni& d) { d.tub_codice = QStringLiteral("u'1\\"); },
         {"u'1\\|carico|7|CAR|2|2024-06-03"}},
        {"a deposit code with a quote and a backslash finds its fixed location",
         nulla,
         [](dati_movimenti_ubicazioni& d) { d.tma_codice = QStringLiteral("m'\\"); },
         {"f'1\\|carico|7|CAR|2|2024-06-03"}},
        {"a location or deposit that does not exist is neither single nor fixed",
         nulla,
         [](dati_movimenti_ubicazioni& d) {
             // X9 is in neither table, so both lookups find nothing and the row goes to the screen
             // as if the answers were no.
             d.tub_codice = QStringLiteral("X9");
             d.tma_codice = QStringLiteral("X9");
         },
         {},
         true},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        svuota_movimenti();
        // Before `prima`, because the first case turns the switch off there and the following ones
        // need it on again.
        multipla(true);
        c.prima();
        dati_movimenti_ubicazioni d = riga_carico();
        c.riga(d);
        dialogo_aperto aperto;
        // A handler is set only where the screen is expected.
        if (c.dialogo)
            atteso_dialogo(aperto);
        crea_movimenti_ubicazioni(d);
        EXPECT_EQ(movimenti(), c.attese);
        if (c.dialogo) {
            // The screen gets the row as the caller filled it, including the location the row
            // asked for.
            EXPECT_EQ(aperto,
                      (dialogo_aperto{origine_riga, d.tmo_codice, d.art_codice, d.tub_codice, d.tipo_movimento,
                                      d.data_registrazione, d.quantita}))
                << "the whole origin and the row's own location";
        }
        // In no case may the posting show a message.
        EXPECT_TRUE(driver->messages().isEmpty());
    }
}

TEST_F(DbUbicazioniRiga, TheLocationRulesKeepTheStockByLocation)
{
    dati_movimenti_ubicazioni d = riga_carico();
    d.tub_codice = QStringLiteral("U1");
    crea_movimenti_ubicazioni(d);
    // A new origin for each posting: a second one for the same row and causal would open the
    // screen.
    d.origine = QVariantList{QStringLiteral("movimenti magazzino"), 6, 1};
    d.tipo_movimento = QStringLiteral("scarico");
    d.tmo_codice = QStringLiteral("SCA");
    d.quantita = 2.5;
    crea_movimenti_ubicazioni(d);
    d.origine = QVariantList{QStringLiteral("ordine ven"), 1, 1};
    // Reserved stock has its own column: this 1 goes to impegnato and leaves esistenza at 7 - 2.5
    // = 4.5.
    d.tipo_movimento = QStringLiteral("impegnato");
    d.quantita = 1;
    crea_movimenti_ubicazioni(d);
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', art_codice, tub_codice, esistenza * 1e0, impegnato * 1e0, "
                                   "ordinato * 1e0) from ubi")),
              QStringList{"A2|U1|4.5|1|0"});
    // Quantity 0 removes the movement of the last origin only, so impegnato goes back to 0 while
    // the load and the unload still make 4.5.
    d.quantita = 0;
    crea_movimenti_ubicazioni(d);
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', esistenza * 1e0, impegnato * 1e0) from ubi")),
              QStringList{"4.5|0"});
}

// The posting writes on the caller's connection, inside its transaction.
TEST_F(DbUbicazioniRiga, ACallersRollbackTakesThePostingWithIt)
{
    // A connection of its own, so that the queries of righe() see the posting from outside its
    // transaction.
    auto altra = connessione_ditta();
    altra->StartTransaction();
    dati_movimenti_ubicazioni d = riga_carico();
    d.tub_codice = QStringLiteral("U1");
    // Only lent to the posting: `altra` still owns the connection and ends the transaction itself.
    d.connessione = altra.get();
    crea_movimenti_ubicazioni(d);
    // A posting written on another connection would already show up here as 1.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from ubm")), QStringList{"0"}) << "not yet committed";
    altra->Rollback();
    EXPECT_EQ(righe(QStringLiteral("select count(*) from ubm")), QStringList{"0"});
    // The stock by location, kept by the database rules, is undone with the movement.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from ubi")), QStringList{"0"});
}

// A caller writes one movement through the writer and posts its row's
// location in the same transaction: stock, lots, job and location agree.
TEST_F(DbUbicazioniRiga, AMovementWrittenWithItsLocationLeavesEveryStockRight)
{
    auto altra = connessione_ditta();
    altra->StartTransaction();
    // Writer and location posting share `altra`, so one commit stores both.
    TMOVMAG w(altra.get());
    w.movmag_tmo_codice = QStringLiteral("SCA");
    w.movmag_tma_codice = QStringLiteral("M1");
    w.movmag_data_registrazione = QDate(2024, 6, 3);
    w.movmag_cms_codice = QStringLiteral("C1");
    w.movmag_tipologia = QStringLiteral("MAT");
    // The header comes first: the row written by crea_mmr() belongs to it.
    w.crea_mmt();
    w.movmag_art_codice = QStringLiteral("A1");
    w.movmag_tma_codice_mmr = QStringLiteral("M1");
    w.movmag_quantita = 6;
    w.movmag_importo = 60;
    w.crea_mmr(true, 0);
    dati_movimenti_ubicazioni d;
    // Document and row numbers are those the writer has just given, so the origin can be filled
    // only after crea_mmr().
    d.origine = QVariantList{QStringLiteral("movimenti magazzino"), w.movmag_progressivo_mmt, w.riga_scritta(), 0};
    d.art_codice = w.movmag_art_codice;
    d.tub_codice = QStringLiteral("U1");
    d.tipo_movimento = QStringLiteral("scarico");
    d.tmo_codice = w.movmag_tmo_codice;
    d.tma_codice = w.movmag_tma_codice_mmr;
    d.data_registrazione = w.movmag_data_registrazione;
    d.quantita = w.movmag_quantita;
    d.connessione = altra.get();
    crea_movimenti_ubicazioni(d);
    // Committed before the checks, which read from outside this connection.
    altra->Commit();

    // No stock of A1 was recorded in M1 before, so an unload of 6 leaves -6; the writer does not
    // refuse it.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', tma_codice, esistenza * 1e0) from mag where art_codice = "
                                   "'A1'")),
              QStringList{"M1|-6"});
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', lot_codice, esistenza * 1e0) from ltp order by lot_codice")),
              (QStringList{"L1|0", "L2|8"}))
        << "the older lot first";
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', costo_ricavo, quantita * 1e0, importo * 1e0) from cmm")),
              QStringList{"ricavo|6|60"});
    // One line back means one movement for the location, tied to row 1 of the document. U1 had
    // nothing of A1, hence -6 here too.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', tub_codice, esistenza * 1e0, doc_riga_origine) from ubi "
                                   "join ubm using (art_codice, tub_codice)")),
              QStringList{"U1|-6|1"});
}

} // namespace
