// The write of the batch fulfilment on the test server: per order, the
// component unloading in proportion or in full, the finished load at its
// production cost, the order's, rows' and phases' progress, the postings of
// jobs and batches, the customer-order staging, and one transaction per
// order, so that an error keeps the orders committed before it.
#include "evasione_ordini.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "SchermataDiProva.h"
#include "TField.h"
#include "TVirtualTable.h"
#include "ZZVALDSB.h"

namespace {

using vx_test::Campi;

// Stores production orders in a test company, fulfils them through tevasione_ordini::esegui and
// reads the resulting tables back with SQL. The fixture creates deposits, articles and causals
// once per test, and its helpers build the order header, the component rows and the fulfilment row
// passed to esegui. A test that needs another setting changes the tables before creating the order
// or running it. Dialogs are replaced by callbacks on the engine, which record what they receive
// and may answer it. Other helpers render movements and progress as text joined by bars, so that
// one comparison covers several columns.
QString te(const char* testo) { return QString::fromUtf8(testo); }

// F made of C1 (2 a piece, cost 1.5) and C2 (0.5 a piece, cost 2) from
// deposit M1; SCA unloads, CAR loads; one phase costing 200 for the order.
class DbEvasioneOrdini : public vx_test::DbSchermata {
protected:
    // The engine is built on valdsb, and valdsb on the module of the base fixture. The declaration
    // order follows that dependency.
    std::unique_ptr<vx_test::OrdiniProduzione> p;
    std::unique_ptr<TVALDSB> valdsb;
    std::unique_ptr<tevasione_ordini> e;
    // Holds a copy of each batch request as it was when the callback received it.
    QList<richiesta_lotti_approntati> finestre_lotti;

    void SetUp() override
    {
        DbSchermata::SetUp();
        // Quantities are kept to 2 decimals and purchase prices to 4, which is why 400 over 90
        // pieces is expected as 4.4444.
        m->formati.decimali_quantita = 2;
        m->formati.decimali_prezzo_acq = 4;
        p = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        p->deposito(te("M1"));
        // MX is registered as an ignored deposit: a component lying there counts in the cost but
        // gets no stock movement.
        p->deposito_ignorato(te("MX"));
        p->tipo_ordine(te("T"));
        for (const char* a : {"F", "C1", "C2", "C3"})
            p->articolo(te(a), {{te("tipo_articolo"), te("fiscale")}});
        // The sign of a movement comes from esistenza: SCA lowers the stock and fills
        // quantita_uscite, CAR raises it and fills quantita_entrate.
        esegui_ditta(te("insert into tmo (codice, descrizione, esistenza) values ('SCA', 'scarico produzione', "
                        "'decrementa'), ('CAR', 'carico produzione', 'incrementa')"));
        valdsb = std::make_unique<TVALDSB>(*m);
        e = std::make_unique<tevasione_ordini>(m->arcdit, *valdsb);
        e->data_registrazione = QDate(2024, 6, 3);
        // This default callback records the request and leaves its quantity as it is; a test that
        // wants the batches placed installs its own.
        e->apri_lotti_approntati = [this](richiesta_lotti_approntati& r) { finestre_lotti << r; };
    }
    void TearDown() override
    {
        // Users go before what they use: the engine, then valdsb, then the order helper, and last
        // the base with the module they rest on.
        e.reset();
        valdsb.reset();
        p.reset();
        DbSchermata::TearDown();
    }

    // Entries in altri replace the default of the same name or add to the set; one test turns
    // avanzamento_fasi from no to si this way.
    static Campi testata(const Campi& altri = {})
    {
        return vx_test::con_predefiniti({{te("top_codice"), te("T")},
                                         {te("tmo_codice_finiti"), te("CAR")},
                                         {te("tma_codice_finiti"), te("M1")},
                                         {te("tmo_codice_materie_prime"), te("SCA")},
                                         {te("tma_codice_materie_prime"), te("M1")},
                                         {te("data_documento"), QDate(2024, 5, 2)},
                                         {te("numero_documento"), 12},
                                         {te("avanzamento_fasi"), te("no")}},
                                        altri);
    }
    // The quantity is the total for the whole order, not per piece: 200 of C1 on an order of 100 F
    // means 2 each.
    static Campi componente(const char* art, double quantita, double costo, const Campi& altri = {})
    {
        return vx_test::con_predefiniti({{te("art_codice"), te(art)},
                                         {te("tma_codice"), te("M1")},
                                         {te("quantita"), quantita},
                                         {te("costo_unitario"), costo}},
                                        altri);
    }
    // The order of 100 F with its two components and its phase.
    int ordine_base(const Campi& altri = {}, const QList<Campi>& righe = {})
    {
        // An empty righe stands for the two standard components, so an order without components
        // cannot be made through this helper. The phase is added in either case.
        return p->ordine(te("F"), 100, testata(altri),
                         righe.isEmpty() ? QList<Campi>{componente("C1", 200, 1.5), componente("C2", 50, 2)} : righe,
                         {{{te("fas_codice"), te("FA")}, {te("costo_totale"), 200}, {te("quantita"), 100}}});
    }
    // quantita is what is still to make and prodotta what is made now. After 4 of 10 pieces the
    // next call therefore passes 6 and 6, not 10 and 6.
    static riga_evasione_ordine riga(int progressivo, double quantita, double prodotta, const char* saldo_acconto,
                                     bool saldo_mp = false, bool scarti = false)
    {
        riga_evasione_ordine r;
        r.progressivo = progressivo;
        r.quantita = quantita;
        r.quantita_evasa = prodotta;
        r.saldo_acconto = te(saldo_acconto);
        r.saldo_materie_prime = saldo_mp;
        r.scarti = scarti;
        r.tmo_codice_finiti = te("CAR");
        r.tma_codice_finiti = te("M1");
        r.tmo_codice_materie_prime = te("SCA");
        r.tma_codice_materie_prime = te("M1");
        return r;
    }
    // The movement rows of an order: article|quantity|price|amount|expenses|in|out|kind.
    QStringList movimenti(int progressivo)
    {
        // Rounding in SQL gives the text fixed decimals. concat_ws skips null arguments, so a null
        // column would shift the following ones instead of leaving an empty place. Ordering by
        // header and row puts the unloading before the load when it is written first.
        return righe(te("select concat_ws('|', mmr.art_codice, round(mmr.quantita, 2), round(mmr.prezzo, 4), "
                        "round(mmr.importo, 2), round(mmr.importo_spese, 2), round(mmr.quantita_entrate, 2), "
                        "round(mmr.quantita_uscite, 2), mmr.opt_tipo_articolo) from mmr inner join mmt on "
                        "mmt.progressivo = mmr.progressivo "
                        "where mmt.doc_progressivo_origine = :p and mmt.documento_origine = 'ordini produzione' "
                        "order by mmr.progressivo, mmr.riga"),
                     {progressivo});
    }
    QString stato_ordine(int progressivo)
    {
        return valore_ditta(te("select concat(situazione, '|', round(quantita_evasa, 2), '|', "
                               "round(quantita_scarto, 2)) from opt where progressivo = :p"),
                            {progressivo});
    }
    QStringList stato_righe(int progressivo)
    {
        return righe(te("select concat_ws('|', art_codice, round(quantita_evasa, 2), situazione) from opr where "
                        "progressivo = :p order by riga"),
                     {progressivo});
    }
};

TEST_F(DbEvasioneOrdini, PartialFulfilmentUnloadsInProportion)
{
    const int o = ordine_base();
    // 40 made of 100 is a ratio of 0.4, so the 200 of C1 become 80 and the 50 of C2 become 20.
    ASSERT_TRUE(e->esegui({riga(o, 100, 40, "acconto")}));
    // 80 × 1.5 + 20 × 2 = 160 over 40; phases 200 / 100 a piece.
    EXPECT_EQ(movimenti(o),
              (QStringList{te("C1|80.00|1.5000|120.00|0.00|0.00|80.00|componente"),
                           te("C2|20.00|2.0000|40.00|0.00|0.00|20.00|componente"),
                           te("F|40.00|4.0000|160.00|80.00|40.00|0.00|finito")}));
    EXPECT_EQ(stato_ordine(o), te("evaso parziale|40.00|0.00"));
    EXPECT_EQ(stato_righe(o), (QStringList{te("C1|80.00|evaso parziale"), te("C2|20.00|evaso parziale")}));
    EXPECT_EQ(valore_ditta(te("select group_concat(situazione) from opc where progressivo = :p"), {o}), te("iniziata"));
    // The finished header names the components' one.
    EXPECT_EQ(valore_ditta(te("select count(*) from mmt finito inner join mmt componenti on "
                              "componenti.progressivo = finito.progressivo_componenti where "
                              "finito.doc_progressivo_origine = :p and finito.tmo_codice = 'CAR' and "
                              "componenti.tmo_codice = 'SCA' and finito.opt_progressivo = :p"),
                           {o}),
              te("1"));
}

TEST_F(DbEvasioneOrdini, FinalFulfilmentWithWholeComponentsAndScrap)
{
    // Both cases make 90 of 100 as a final fulfilment with whole components. The scrap flag
    // changes the divisor of the 400 of materials: 400 / 90 = 4.4444 without it, 400 / 100 = 4
    // with it, and 4 × 90 = 360.
    const struct {
        const char* caso;
        bool scarti;
        const char* finito;
        const char* ordine;
    } casi[] = {
        // 300 + 100 over the 90 made; the expenses on the 100 ordered.
        {"saldo materie prime", false, "F|90.00|4.4444|400.00|200.00|90.00|0.00|finito", "evaso|90.00|0.00"},
        // Over the 100 still to make, the 10 not made scrap.
        {"scarti", true, "F|90.00|4.0000|360.00|200.00|90.00|0.00|finito", "evaso|90.00|10.00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // A new order for each case keeps its movements and progress apart from those of the case
        // before.
        const int o = ordine_base();
        ASSERT_TRUE(e->esegui({riga(o, 100, 90, "saldo", true, c.scarti)}));
        const QStringList r = movimenti(o);
        ASSERT_EQ(r.size(), 3);
        // The planned 200 and 50 are unloaded in full; in proportion to the 90 made they would be
        // 180 and 45.
        EXPECT_EQ(r[0], te("C1|200.00|1.5000|300.00|0.00|0.00|200.00|componente"));
        EXPECT_EQ(r[1], te("C2|50.00|2.0000|100.00|0.00|0.00|50.00|componente"));
        EXPECT_EQ(r[2], te(c.finito));
        EXPECT_EQ(stato_ordine(o), te(c.ordine));
        EXPECT_EQ(stato_righe(o), (QStringList{te("C1|200.00|evaso"), te("C2|50.00|evaso")}));
        EXPECT_EQ(valore_ditta(te("select group_concat(situazione) from opc where progressivo = :p"), {o}),
                  te("completata"));
        if (c.scarti) {
            // The inner join counts nothing when mmt_progressivo_scarto is empty or names no
            // header, so 1 shows that the order points to an existing loading movement.
            EXPECT_EQ(valore_ditta(te("select count(*) from opt inner join mmt on mmt.progressivo = "
                                      "opt.mmt_progressivo_scarto where opt.progressivo = :p and mmt.tmo_codice = "
                                      "'CAR'"),
                                   {o}),
                      te("1"));
        }
    }
}

TEST_F(DbEvasioneOrdini, RowsThatMoveNoStockStillAdvance)
{
    // NF is created without the type fiscale that the fixture gives its articles, while C2 is an
    // ordinary article in the ignored deposit. The two rows stay out of stock for different
    // reasons.
    p->articolo(te("NF"));
    const int o = ordine_base(
        {},
        {componente("C1", 200, 1.5), componente("NF", 50, 2), componente("C2", 50, 2, {{te("tma_codice"), te("MX")}})});
    ASSERT_TRUE(e->esegui({riga(o, 100, 40, "acconto")}));
    const QStringList r = movimenti(o);
    // Two rows are left, the unloading of C1 and the load of F.
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith(te("C1|80.00|")));
    // Their cost still counts: 120 + 40 + 40 over 40.
    EXPECT_EQ(r[1], te("F|40.00|5.0000|200.00|80.00|40.00|0.00|finito"));
    EXPECT_EQ(
        stato_righe(o),
        (QStringList{te("C1|80.00|evaso parziale"), te("NF|20.00|evaso parziale"), te("C2|20.00|evaso parziale")}));
}

TEST_F(DbEvasioneOrdini, PickedQuantityAndArticleReplaceThePlannedOnes)
{
    // The picked 3 takes the place of the calculated 80. The picked C3 changes the article alone,
    // and its quantity stays in proportion: 50 × 0.4 = 20.
    const int o = ordine_base({},
                              {componente("C1", 200, 1.5, {{te("quantita_prelevata"), 3}}),
                               componente("C2", 50, 2, {{te("art_codice_prelevato"), te("C3")}})});
    ASSERT_TRUE(e->esegui({riga(o, 100, 40, "acconto")}));
    const QStringList r = movimenti(o);
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[0].startsWith(te("C1|3.00|"))) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith(te("C3|20.00|"))) << r[1].toStdString();
    // The fulfilment consumes the picks: C3 becomes the row's article, C2 is kept as the standard
    // one, and both pick fields are reset. The empty places between the bars show empty strings,
    // since concat_ws would have dropped nulls.
    EXPECT_EQ(righe(te("select concat_ws('|', art_codice, art_codice_standard, art_codice_prelevato, "
                       "round(quantita_prelevata, 2)) from opr where progressivo = :p order by riga"),
                    {o}),
              (QStringList{te("C1|||0.00"), te("C3|C2||0.00")}));
}

TEST_F(DbEvasioneOrdini, FirstPhaseUnloadingValuesWhatIsLeftOfTheComponents)
{
    // The case needs this flag on the order type together with avanzamento_fasi set to si on the
    // order.
    esegui_ditta(te("update top set scarico_prima_fase = 'si' where codice = 'T'"));
    const int o = p->ordine(te("F"), 10, testata({{te("avanzamento_fasi"), te("si")}}), {componente("C1", 20, 5)},
                            {{{te("fas_codice"), te("FA")}}});
    // What the first phase unloaded: 100.
    esegui_ditta(te("insert into mmt (progressivo, tmo_codice, documento_origine, doc_progressivo_origine) values "
                    "(900, 'SCA', 'ordini produzione', :p)"),
                 {o});
    esegui_ditta(te("insert into mmr (progressivo, riga, art_codice, quantita, importo) values (900, 1, 'C1', 20, "
                    "100)"));
    // The first run takes 4 / 10 of the 100 already unloaded, which is 40. The second makes the
    // remaining 6 pieces and takes the 60 left, so the two loads add up to the unloaded value.
    ASSERT_TRUE(e->esegui({riga(o, 10, 4, "acconto")}));
    ASSERT_TRUE(e->esegui({riga(o, 6, 6, "saldo")}));
    // A progressivo_componenti of 0 means that the load names no component header, as this
    // fulfilment writes none.
    EXPECT_EQ(righe(te("select concat(round(mmr.quantita, 2), '|', round(mmr.importo, 2), '|', "
                       "mmt.progressivo_componenti) from mmr inner join mmt on mmt.progressivo = mmr.progressivo "
                       "where mmt.doc_progressivo_origine = :p and mmr.opt_tipo_articolo = 'finito' order by "
                       "mmr.progressivo"),
                    {o}),
              (QStringList{te("4.00|40.00|0"), te("6.00|60.00|0")}));
    // No second unloading.
    EXPECT_EQ(
        valore_ditta(te("select count(*) from mmt where doc_progressivo_origine = :p and tmo_codice = 'SCA'"), {o}),
        te("1"));
}

TEST_F(DbEvasioneOrdini, AValidStandardCostValuesTheLoad)
{
    esegui_ditta(te("update top set valorizzazione_finito_costo_standard = 'si' where codice = 'T'"));
    // The price is reached through three settings: the flag on the order type, the list code on
    // the deposit of the finished article, and a price row of that list for F.
    esegui_ditta(te("update tma set tla_codice_costo_standard = 'STD' where codice = 'M1'"));
    // The wide date range keeps the price valid both on the document date and on the registration
    // date of the fixture.
    p->riga(te("lsa"),
            {{te("art_codice"), te("F")},
             {te("tla_codice"), te("STD")},
             {te("prezzo"), 7.5},
             {te("data_inizio"), QDate(2000, 1, 1)},
             {te("data_fine"), QDate(2999, 12, 31)}});
    const int o = ordine_base();
    ASSERT_TRUE(e->esegui({riga(o, 100, 40, "acconto")}));
    // The load is worth 40 × 7.5 = 300, where the components would have given 160.
    EXPECT_TRUE(movimenti(o).last().startsWith(te("F|40.00|7.5000|300.00|")));
}

TEST_F(DbEvasioneOrdini, ADecrementingJobCausalPostsRevenue)
{
    // Job postings are switched on for SCA and not for CAR, so the two rows expected below come
    // from C1 and C2 and none from the finished article.
    esegui_ditta(te("update tmo set commesse = 'si' where codice = 'SCA'"));
    const int o = ordine_base({{te("cms_codice"), te("J1")}, {te("tipologia"), te("S1")}});
    ASSERT_TRUE(e->esegui({riga(o, 100, 40, "acconto")}));
    EXPECT_EQ(righe(te("select costo_ricavo, cms_codice from cmm order by id")),
              (QStringList{te("ricavo|J1"), te("ricavo|J1")}));
}

TEST_F(DbEvasioneOrdini, LocationsTakeTheUnloadingAndTheLoad)
{
    // The multiple-location setting is stored before riapri(), so that the session the test goes
    // on with is opened with it in place.
    m->arc->ExecSQL(te("insert into dit04 (codice, ubicazione_multipla) values ('T1', 'si')"));
    riapri();
    esegui_ditta(te("insert into tub (codice, descrizione) values ('U1', 'scaffale')"));
    // Both articles get a location, because the test expects one location movement for the
    // unloading and one for the load.
    esegui_ditta(te("update art set tub_codice = 'U1' where codice in ('F', 'C1')"));
    const int o = ordine_base({}, {componente("C1", 200, 1.5)});
    ASSERT_TRUE(e->esegui({riga(o, 100, 40, "acconto")}));
    // The join goes through mmt because a location movement names the stock movement as its origin
    // and not the production order. Ordering by id also checks that the unloading is written
    // before the load.
    EXPECT_EQ(
        righe(te("select concat_ws('|', ubm.art_codice, ubm.tub_codice, ubm.tipo_movimento, "
                 "round(ubm.quantita, 2), ubm.documento_origine) from ubm inner join mmt on mmt.progressivo = "
                 "ubm.doc_progressivo_origine where mmt.doc_progressivo_origine = :o order by ubm.id"),
              {o}),
        (QStringList{te("C1|U1|scarico|80.00|movimenti magazzino"), te("F|U1|carico|40.00|movimenti magazzino")}));
}

TEST_F(DbEvasioneOrdini, ReservedBatchesAreTakenOverOrOfferedInTheWindow)
{
    // Batches need the flag on the causal and on the article. F is left without it, so its load
    // asks for none.
    esegui_ditta(te("update tmo set lotti = 'si'"));
    esegui_ditta(te("update art set lotti = 'si' where codice in ('C1', 'C2')"));
    p->lotto(te("C1"), te("M1"), te("L1"), 500);
    p->lotto(te("C1"), te("M1"), te("L2"), 500);
    p->lotto(te("C2"), te("M1"), te("L3"), 500);
    // A reservation is an ltm row with esistenza approntato tied to one order row. Its origin is
    // spelled ordine produzione, in the singular, while the movement headers use ordini
    // produzione.
    const auto riserva = [this](int progressivo, int ordine, int riga_opr, const char* lotto, const char* art,
                                double quantita) {
        esegui_ditta(te("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                        "documento_origine, doc_progressivo_origine, doc_riga_origine) values (:n, :a, :l, 'M1', "
                        "'approntato', :q, 'ordine produzione', :o, :r)"),
                     {progressivo, te(art), te(lotto), quantita, ordine, riga_opr});
    };
    // Final: C1's two reservations cover its 200; C2's single one is cut.
    const int saldo = ordine_base();
    riserva(801, saldo, 1, "L1", "C1", 120);
    riserva(802, saldo, 1, "L2", "C1", 80);
    // 70 are reserved but the row needs 50, so the reservation has to be lowered when it is taken
    // over.
    riserva(803, saldo, 2, "L3", "C2", 70);
    // Partial: two reservations go to the window, which places it all.
    const int acconto = ordine_base({}, {componente("C1", 200, 1.5)});
    // The request is copied before its quantity is set to 0, so the list keeps the 80 asked for
    // while the engine gets back 0 left to place.
    e->apri_lotti_approntati = [this](richiesta_lotti_approntati& r) {
        finestre_lotti << r;
        r.quantita = 0;
    };
    // The two reservations hold 100 against an unloading of 80, so neither one alone covers it nor
    // can both be used whole.
    riserva(804, acconto, 1, "L1", "C1", 50);
    riserva(805, acconto, 1, "L2", "C1", 50);
    ASSERT_TRUE(e->esegui({riga(saldo, 100, 100, "saldo"), riga(acconto, 100, 40, "acconto")}));
    // The reservations are not replaced by new rows: the same three records turn into decrementa,
    // take the movement row as their origin, and keep the order and its row in the approntato
    // columns. 803 drops from 70 to 50.
    EXPECT_EQ(righe(te("select concat_ws('|', ltm.progressivo, ltm.esistenza, round(ltm.quantita, 2), "
                       "ltm.documento_origine, mmr.art_codice, ltm.doc_progressivo_origine_approntato = :o, "
                       "ltm.doc_riga_origine_approntato) from ltm inner join mmr on mmr.progressivo = "
                       "ltm.doc_progressivo_origine and mmr.riga = ltm.doc_riga_origine where ltm.progressivo in "
                       "(801, 802, 803) order by ltm.progressivo"),
                    {saldo}),
              (QStringList{te("801|decrementa|120.00|movimenti magazzino|C1|1|1"),
                           te("802|decrementa|80.00|movimenti magazzino|C1|1|1"),
                           te("803|decrementa|50.00|movimenti magazzino|C2|1|2")}));
    // One window for two orders: the final one had its batches taken over without asking.
    ASSERT_EQ(finestre_lotti.size(), 1);
    EXPECT_EQ(finestre_lotti[0].codice, (QVariantList{te("ordine produzione"), acconto, 1, 0}));
    EXPECT_EQ(finestre_lotti[0].quantita, 80);
    EXPECT_EQ(finestre_lotti[0].saldo_acconto, te("acconto"));
}

TEST_F(DbEvasioneOrdini, TheOrdersBatchLoadsTheFinishedArticle)
{
    // Batches are enabled on both causals but only on the article F, so the components go out
    // without one.
    esegui_ditta(te("update tmo set lotti = 'si'"));
    esegui_ditta(te("update art set lotti = 'si' where codice = 'F'"));
    // The batch code comes from the order header, and the load creates its batch row from it
    // without opening a window.
    const int o = ordine_base({{te("lot_codice"), te("LF")}});
    ASSERT_TRUE(e->esegui({riga(o, 100, 40, "acconto")}));
    EXPECT_EQ(righe(te("select concat_ws('|', ltm.lotto, ltm.esistenza, round(ltm.quantita, 2), "
                       "ltm.documento_origine) from ltm "
                       "inner join mmt on mmt.progressivo = ltm.doc_progressivo_origine where ltm.art_codice = 'F' "
                       "and mmt.doc_progressivo_origine = :o"),
                    {o}),
              QStringList{te("LF|incrementa|40.00|movimenti magazzino")});
}

TEST_F(DbEvasioneOrdini, TheCustomerOrderRowIsStagedUpToWhatIsOpen)
{
    // The customer row has 10 ordered and 8 staged, so 2 are open.
    esegui_ditta(te("insert into ovt (progressivo, cli_codice) values (30, 'K1')"));
    esegui_ditta(te("insert into ovr (progressivo, riga, art_codice, quantita, tum_quantita_base, "
                    "quantita_approntata, tum_quantita_approntata_base, saldo_acconto_approntato) values (30, 1, "
                    "'F', 10, 10, 8, 8, 'acconto')"));
    const int o = ordine_base({{te("ovr_progressivo"), 30}, {te("ovr_riga"), 1}});
    // Of the 5 pieces made, 2 can be staged: 8 + 2 = 10, which turns the row into saldo. The doc_
    // columns keep the state before the run, 8 and acconto.
    ASSERT_TRUE(e->esegui({riga(o, 100, 5, "acconto")}));
    EXPECT_EQ(valore_ditta(te("select concat(round(quantita_approntata, 2), '|', round(tum_quantita_approntata_base, "
                              "2), '|', saldo_acconto_approntato, '|', evadere_approntato, '|', "
                              "round(doc_quantita_approntata, 2), '|', round(doc_tum_quantita_approntata_base, 2), "
                              "'|', doc_saldo_acconto_approntato) from ovr where progressivo = 30")),
              te("10.00|10.00|saldo|si|8.00|8.00|acconto"));
    // The movements name the customer.
    EXPECT_EQ(valore_ditta(te("select group_concat(distinct concat(cfg_tipo, cfg_codice)) from mmt where "
                              "doc_progressivo_origine = :o"),
                           {o}),
              te("CK1"));
}

TEST_F(DbEvasioneOrdini, AnErrorKeepsTheOrdersCommittedBeforeIt)
{
    // FX gets the same type as F, so that its load really is inserted and meets the trigger.
    p->articolo(te("FX"), {{te("tipo_articolo"), te("fiscale")}});
    // The order that fails is the third of five, so the run has two orders before it and two after
    // it.
    std::vector<riga_evasione_ordine> righe_run;
    QList<int> ordini;
    for (int i = 0; i < 5; ++i) {
        const int o = p->ordine(te(i == 2 ? "FX" : "F"), 100, testata(), {componente("C1", 200, 1.5)});
        ordini << o;
        righe_run.push_back(riga(o, 100, 100, "saldo"));
    }
    // The trigger refuses the finished article and not C1, which is unloaded earlier in the same
    // order. The rollback therefore has a row already written to undo.
    admin().exec(te("create trigger `%1`.mmr_rifiutata before insert on `%1`.mmr for each row begin if "
                    "new.art_codice = 'FX' then signal sqlstate '45000' set message_text = 'riga rifiutata'; end "
                    "if; end")
                     .arg(names().ditta));
    // A trigger stays in the database after the connection that made it, so it is dropped on every
    // way out of the test.
    const auto via = qScopeGuard(
        [this] { admin().exec(te("drop trigger if exists `%1`.mmr_rifiutata").arg(names().ditta)); });
    // The answer is prepared before the run, because the message appears inside esegui. After mrNo
    // the run reports false, and the two following orders stay as they were.
    driver->answer_message(vcl::mrNo, te("la transazione non è stata completata correttamente"));
    EXPECT_FALSE(e->esegui(righe_run));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(valore_ditta(te("select situazione from opt where progressivo = :p"), {ordini[i]}),
                  i < 2 ? te("evaso") : te("inserito"));
        // A completed order has two rows, C1 and F. The failed one must have none, not even its
        // unloading of C1.
        EXPECT_EQ(movimenti(ordini[i]).size(), i < 2 ? 2 : 0);
        EXPECT_EQ(stato_righe(ordini[i]), QStringList{i < 2 ? te("C1|200.00|evaso") : te("C1|0.00|inserito")});
    }
}

TEST_F(DbEvasioneOrdini, InteractiveQuantitiesAreAskedBeforeTheTransaction)
{
    esegui_ditta(te("update top set scarico_componenti_interattivo = 'si' where codice = 'T'"));
    const int o = ordine_base({},
                              {componente("C1", 200, 1.5, {{te("quantita_prelevata"), 3}}), componente("C2", 50, 2)});
    // The -1 tells a callback that never ran from one that found no transaction open, which gives
    // 0.
    int livelli = -1;
    QStringList proposte;
    // The table is a proposal that the callback may change before anything is written. The row of
    // C2 is left in edit without a Post, and the movement of 25 shows that the engine still takes
    // the value.
    e->modifica_quantita = [&](TVirtualTable& t) {
        livelli = m->livelli_transazione();
        for (t.First(); !t.Eof(); t.Next())
            proposte << t.FieldByName(te("art_codice"))->AsString() + u'|' +
                    QString::number(t.FieldByName(te("quantita_calcolata"))->AsFloat());
        // Order number and row together identify a line; the row number alone could not tell two
        // orders apart.
        ASSERT_TRUE(t.Locate(te("progressivo;riga"), QVariantList{o, 2}));
        t.Edit();
        t.FieldByName(te("quantita"))->set_AsFloat(25);
    };
    ASSERT_TRUE(e->esegui({riga(o, 100, 40, "acconto")}));
    EXPECT_EQ(livelli, 0);
    // The picked quantity does not count in the interactive unloading.
    EXPECT_EQ(proposte, (QStringList{te("C1|80"), te("C2|20")}));
    const QStringList r = movimenti(o);
    ASSERT_EQ(r.size(), 3);
    // The entered 25 replaces the calculated 20 in the movement.
    EXPECT_TRUE(r[1].startsWith(te("C2|25.00|")));
    // The picked 3 is still on the row: the interactive unloading neither uses the pick nor resets
    // it, unlike the automatic one.
    EXPECT_EQ(valore_ditta(te("select round(quantita_prelevata, 2) from opr where progressivo = :p and riga = 1"), {o}),
              te("3"));
}

} // namespace
