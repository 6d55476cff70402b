// The lot posting of a document row against the company database with its
// lot rules: what it allocates, and which lot screens it opens after.
#include "ZZLIBRERIE_lotti.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVCARLTM.h"
#include "RegoleLotti.h"
#include "riga_di_prova.h"

namespace {

// One lot as in_stock() loads it. The cases fill it by position, so the order of the fields
// matters: {"A", 4} gives name and stock, while the "reserved skipped" case must spell out expiry
// and creation to reach approntato.
struct lotto_in_stock {
    const char* lotto;
    double esistenza;
    // "" keeps no expiry.
    const char* scadenza = "";
    // Older than the February and May dates the cases give to a second lot, so a lot left on this
    // default comes out first under "fifo". "oldest first" dates B in 2023 to turn the order
    // round.
    const char* creazione = "2024-01-01 08:00:00";
    // 0 writes no reservation movement at all.
    double approntato = 0;
};

// Fixture with the lot rules installed on the test company, one article A1 and one causal VEN.
// Tests load lots with in_stock(), post riga() and read the result back with movimenti().
class DbPostingLotti : public prova_stock::DbRigaDocumento {
protected:
    std::unique_ptr<vx_test::RegoleLotti> regole;
    // Source of the keys of the load movements: the first is 1001. azzera() leaves it alone, so
    // the keys keep growing from case to case.
    int progressivo_carico = 0;

    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        // Built from admin() and the company's name, so it comes after the base SetUp; TearDown
        // goes the other way round.
        regole = std::make_unique<vx_test::RegoleLotti>(admin(), names().ditta);
        // azzera() and the "manual serials" case set gestione_manuale_matricole on dit02, so the
        // table gets a row here.
        m->arc->ExecSQL(QStringLiteral("insert into dit02 (codice) values ('T1')"));
        riapri();
        ditta(QStringLiteral("insert into art (codice, descrizione) values ('A1', 'viti')"));
        ditta(QStringLiteral("insert into tmo (codice, descrizione) values ('VEN', 'vendita')"));
    }
    void TearDown() override
    {
        regole.reset();
        DbRigaDocumento::TearDown();
    }
    // The table's cases share one database, so each starts from here: no movements, stock or lots,
    // and every switch a case may have turned on put back. Without it the confirmation set by
    // "always shown" would open the grid in the cases after it.
    void azzera()
    {
        // Movements go first: whatever the lot rules do to ltp and lot on that delete is wiped by
        // the two deletes that follow.
        for (const char* t : {"ltm", "ltp", "lot"})
            ditta(QStringLiteral("delete from ") + QLatin1String(t));
        ditta(QStringLiteral("update art set scarico_lotti_automatico = 'nessuno', conferma_lotto_automatico = 'no'"));
        imposta(QStringLiteral("dit02"), {QStringLiteral("gestione_manuale_matricole")}, {QStringLiteral("no")});
    }
    // Loaded by another document in deposit M1, then reserved as asked.
    void in_stock(const lotto_in_stock& l)
    {
        // The key serves as the origin's number too, so each load comes from a document of its
        // own. The origin 'carico' keeps these rows out of movimenti(), which reads only 'ddt
        // ven'.
        const auto movimento = [&](const char* esistenza, double quantita) {
            ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                                 "documento_origine, doc_progressivo_origine) values (:p, 'A1', :l, 'M1', :e, :q, "
                                 "'carico', :p)"),
                  {++progressivo_carico + 1000, QLatin1String(l.lotto), QLatin1String(esistenza), quantita});
        };
        movimento("incrementa", l.esistenza);
        if (l.approntato > 0)
            movimento("approntato", l.approntato);
        // An update, because the fixture never inserts into lot: the row is there once the
        // movement above is written, so this must come after it. An empty scadenza is stored as
        // null.
        ditta(QStringLiteral("update lot set data_ora_creazione = :c, data_scadenza = nullif(:s, '') where lotto = :l"),
              {QLatin1String(l.creazione), QLatin1String(l.scadenza), QLatin1String(l.lotto)});
    }
    // An unload of 10 of A1 from M1; cases change only what they are about. Two calls give the
    // same origin, which the test of the second posting relies on.
    static dati_movimenti_lotti riga(double quantita = 10)
    {
        dati_movimenti_lotti d;
        d.origine = QVariantList{QStringLiteral("ddt ven"), 7, 1, 0};
        d.cfg_tipo = QStringLiteral("C");
        d.cfg_codice = QStringLiteral("C01");
        d.art_codice = QStringLiteral("A1");
        d.tma_codice = QStringLiteral("M1");
        d.tmo_codice = QStringLiteral("VEN");
        d.esistenza = QStringLiteral("decrementa");
        d.data_registrazione = QDate(2024, 6, 3);
        d.data_documento = QDate(2024, 6, 3);
        d.descrizione = QStringLiteral("vendita");
        d.quantita = quantita;
        return d;
    }
    // "lotto quantita" of the row's movements, in order.
    QStringList movimenti()
    {
        // Multiplying by 1e0 turns the decimal into a double, so 4.000000 reads "4". The order of
        // progressivo is the order in which the lots were taken.
        return righe(QStringLiteral("select concat(lotto, ' ', quantita * 1e0) from ltm where documento_origine = 'ddt "
                                    "ven' order by progressivo"));
    }
};

TEST_F(DbPostingLotti, AllocatesTheLotsOfTheDepositAndOpensTheScreensTheRowNeeds)
{
    // One row of the table: the stock before the posting, the article's mode, the change to the
    // default row, then the movements and dialogs expected.
    struct caso {
        const char* nome;
        std::vector<lotto_in_stock> lotti;
        const char* modo;
        std::function<void(dati_movimenti_lotti&)> riga;
        QStringList attesi;
        // The dialogs in order, "name" or "name:ignore" (left by "Manuale").
        QStringList dialoghi;
        // Runs after the lots are loaded and the mode is set, so it can override what azzera() put
        // back. Left empty, it is skipped.
        std::function<void()> prima = {};
    };
    const auto nulla = [](dati_movimenti_lotti&) {};
    // In "whole" the row asks 10: A gives its 4 and B the other 6, with no dialog. In "short" A
    // and B hold only 7, both are taken and the grid opens for the missing 3. In "expiry order" 12
    // are asked: B expires first and gives 10, A the last 2.
    const caso casi[] = {
        {"ignora", {{"A", 4}}, "fifo", [](dati_movimenti_lotti& d) { d.esistenza = QStringLiteral("ignora"); }, {}, {}},
        {"whole", {{"A", 4}, {"B", 10, "", "2024-02-01 08:00:00"}}, "fifo", nulla, {"A 4", "B 6"}, {}},
        {"short", {{"A", 4}, {"B", 3, "", "2024-02-01 08:00:00"}}, "fifo", nulla, {"A 4", "B 3"}, {"CARLTMINH"}},
        {"oldest first", {{"B", 4, "", "2023-01-01 08:00:00"}, {"A", 10}}, "fifo", nulla, {"B 4", "A 6"}, {}},
        {"no expiry first",
         {{"A", 10, "2024-07-01"}, {"B", 10, "", "2024-05-01 08:00:00"}},
         "data scadenza",
         nulla,
         {"B 10"},
         {}},
        {"expiry order",
         {{"A", 10, "2024-09-01"}, {"B", 10, "2024-08-01", "2024-05-01 08:00:00"}},
         "data scadenza",
         [](dati_movimenti_lotti& d) { d.quantita = 12; },
         {"B 10", "A 2"},
         {}},
        {"reserved skipped",
         {{"A", 5, "", "2024-01-01 08:00:00", 5}, {"B", 10, "", "2024-02-01 08:00:00"}},
         "fifo",
         [](dati_movimenti_lotti& d) {
             // A holds 5 with all 5 reserved, so nothing of it is free and B gives the 3, although
             // A is the older lot.
             d.esistenza = QStringLiteral("approntato");
             d.quantita = 3;
         },
         {"B 3"},
         {}},
        {"no stock", {}, "fifo", nulla, {}, {"CARLTM99INH"}},
        {"incoming",
         {{"A", 4}},
         "fifo",
         [](dati_movimenti_lotti& d) { d.esistenza = QStringLiteral("incrementa"); },
         {},
         {"CARLTM99INH"}},
        {"given lot",
         {},
         "nessuno",
         [](dati_movimenti_lotti& d) {
             // A load that names its lot is written whole on it, even with mode "nessuno" and no
             // such lot in stock. The "incoming" case, without a name, writes nothing and opens
             // CARLTM99INH.
             d.esistenza = QStringLiteral("incrementa");
             d.lotto = QStringLiteral("NUOVO");
         },
         {"NUOVO 10"},
         {}},
        {"mode nessuno", {{"A", 10}}, "nessuno", nulla, {}, {"CARLTM99INH"}},
        {"forced", {{"A", 10}}, "nessuno", [](dati_movimenti_lotti& d) { d.forza_automatico = true; }, {"A 10"}, {}},
        {"partial accepted",
         {{"A", 4}},
         "fifo",
         [](dati_movimenti_lotti& d) { d.accetta_parziale = true; },
         {"A 4"},
         {}},
        {"always shown",
         {{"A", 10}},
         "fifo",
         nulla,
         {"A 10"},
         {"CARLTMINH"},
         [this] { ditta(QStringLiteral("update art set conferma_lotto_automatico = 'si'")); }},
        {"manual serials",
         {},
         "fifo",
         nulla,
         {},
         {"CARLTMINH"},
         [this] {
             // Lots, mode and row are those of "no stock"; this setting alone makes the grid open
             // in place of CARLTM99INH.
             imposta(QStringLiteral("dit02"), {QStringLiteral("gestione_manuale_matricole")}, {QStringLiteral("si")});
         }},
        {"manuale", {}, "fifo", nulla, {}, {"CARLTM99INH:ignore", "CARLTMINH"}},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        azzera();
        for (const lotto_in_stock& l : c.lotti)
            in_stock(l);
        // After azzera(), which sets the mode to "nessuno".
        ditta(QStringLiteral("update art set scarico_lotti_automatico = :m"), {QLatin1String(c.modo)});
        if (c.prima)
            c.prima();
        QStringList aperti;
        for (const QString& d : c.dialoghi) {
            const QString nome = d.section(u':', 0, 0);
            const int risultato = d.endsWith(QLatin1String(":ignore")) ? int(vcl::mrIgnore) : int(vcl::mrOk);
            // Registered before the posting, which opens the dialogs while it runs. The name and
            // the result are captured by value because the handler outlives this turn of the loop.
            driver->handle_form(nome, [&aperti, nome, risultato](QWidget* w) {
                // A dialog that carries the row's fields but got quantity 0 is noted under a
                // longer name, which then fails the comparison with the bare names below. Other
                // dialogs give a null pointer and are noted by name alone.
                const auto* f = dynamic_cast<campi_riga_lotti*>(w);
                aperti << nome + (f && f->quantita == 0 ? QStringLiteral(" without quantity") : QString());
                return risultato;
            });
        }
        dati_movimenti_lotti d = riga();
        c.riga(d);
        crea_movimenti_lotti(d);
        EXPECT_EQ(movimenti(), c.attesi);
        QStringList attesi;
        for (const QString& a : c.dialoghi)
            attesi << a.section(u':', 0, 0);
        EXPECT_EQ(aperti, attesi);
    }
}

TEST_F(DbPostingLotti, AnOriginWithLotsIsNotAllocatedAgainButShownInTheGrid)
{
    in_stock({"A", 10});
    ditta(QStringLiteral("update art set scarico_lotti_automatico = 'data scadenza'"));
    crea_movimenti_lotti(riga(3));
    ASSERT_EQ(movimenti(), QStringList{QStringLiteral("A 3")});
    bool griglia = false;
    driver->handle_form(QStringLiteral("CARLTMINH"), [&](QWidget*) {
        griglia = true;
        return int(vcl::mrOk);
    });
    // Same origin as the first posting but 5 instead of 3: the difference of 2 is not allocated,
    // and the movement stays as it was.
    crea_movimenti_lotti(riga(5));
    EXPECT_TRUE(griglia);
    EXPECT_EQ(movimenti(), QStringList{QStringLiteral("A 3")});
}

TEST_F(DbPostingLotti, AskedFirstAndAnsweredNoAllocatesNothing)
{
    in_stock({"A", 10});
    ditta(QStringLiteral("update art set scarico_lotti_automatico = 'fifo'"));
    // Answering no leaves the row without lots, and CARLTM99INH opens in place of the automatic
    // allocation.
    driver->answer_message(vcl::mrNo, QStringLiteral("la riga del documento è senza lotti"));
    driver->handle_form(QStringLiteral("CARLTM99INH"), [](QWidget*) { return int(vcl::mrOk); });
    dati_movimenti_lotti d = riga(3);
    d.chiedi_conferma = true;
    crea_movimenti_lotti(d);
    EXPECT_TRUE(movimenti().isEmpty());

    // The refusal wrote nothing, so the same row is still without lots and the question comes
    // again; this time yes allocates the 3.
    driver->answer_message(vcl::mrYes, QStringLiteral("confermare per crearli automaticamente"));
    crea_movimenti_lotti(d);
    EXPECT_EQ(movimenti(), QStringList{QStringLiteral("A 3")});
}

TEST_F(DbPostingLotti, TheMovementsCarryTheRowAndTheirEnteredOrIssuedQuantity)
{
    in_stock({"A", 10});
    ditta(QStringLiteral("update art set scarico_lotti_automatico = 'fifo'"));
    crea_movimenti_lotti(riga(4));
    dati_movimenti_lotti carico = riga(2);
    carico.origine = QVariantList{QStringLiteral("ddt ven"), 7, 2};
    carico.esistenza = QStringLiteral("incrementa");
    carico.lotto = QStringLiteral("B");
    crea_movimenti_lotti(carico);
    // The unload's quantity is repeated in quantita_uscite and the load's in quantita_entrate, the
    // other column staying 0. Quantities are read raw here, hence the six decimals.
    EXPECT_EQ(righe(QStringLiteral("select art_codice, lotto, tma_codice, data_registrazione, esistenza, "
                                   "doc_progressivo_origine, doc_riga_origine, descrizione, quantita, quantita_uscite, "
                                   "quantita_entrate, cfg_tipo, cfg_codice, data_documento from ltm where "
                                   "documento_origine = 'ddt ven' order by progressivo")),
              (QStringList{"A1|A|M1|2024-06-03|decrementa|7|1|vendita|4.000000|4.000000|0.000000|C|C01|2024-06-03",
                           "A1|B|M1|2024-06-03|incrementa|7|2|vendita|2.000000|0.000000|2.000000|C|C01|2024-06-03"}));
    // A had 10 and gave 4; B did not exist before and was created by the load of 2.
    EXPECT_EQ(righe(QStringLiteral("select concat(lot_codice, ' ', esistenza * 1e0) from ltp order by lot_codice")),
              (QStringList{"A 6", "B 2"}));
    // The postings must leave no transaction open, neither in the module's count of levels nor on
    // the company connection.
    EXPECT_EQ(m->livelli_transazione(), 0);
    EXPECT_FALSE(m->arcdit->InTransaction());
}

} // namespace
