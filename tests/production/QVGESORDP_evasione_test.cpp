// The order screen's fulfilment against the company database: the refusals
// that write nothing, the dialog's proposal, the loads and unloads valued
// and posted for each kind of fulfilment, the linked sub-orders in one
// transaction with their own references, the staged batches, the shop
// floor's hand-over and the forced closing of a partly fulfilled order.
#include "QVGESORDP.h"

#include <QScopeGuard>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <memory>

#include "DMARC.h"
#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "QVCARLTMEVAPP.h"
#include "QVEVAORDP.h"
#include "QVEVAORDPINT.h"
#include "QVGESORDPEV.h"
#include "RegoleLotti.h"
#include "TField.h"
#include "TForm.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TVirtualTable.h"
#include "gesordp_di_prova.h"
#include "raizeedit_vx.h"
#include "tavanzamento_fasi.h"

namespace {

using vx_test::Campi;

// One column and its value; lists of these pairs make up a Campi, so a test row names just the
// columns it cares about.
QPair<QString, QVariant> ce(const char* colonna, const QVariant& valore) { return {QLatin1String(colonna), valore}; }
// For message texts with accents such as "è": the source literals are UTF-8, and QLatin1String
// would read each accented letter as two characters.
QString tu(const char* testo) { return QString::fromUtf8(testo); }

// The shop floor as the order screen opens it: it completes the order's
// phases when told to.
class TEVAFASPROVA : public vcl::TForm, public tavanzamento_fasi {
    Q_OBJECT
public:
    // The object name is the one the phase test passes to handle_form, while the class itself is
    // registered under "TEVAFAS"; the two strings differ on purpose and have to stay in step with
    // that test.
    explicit TEVAFASPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) { setObjectName(QStringLiteral("EVAFAS")); }
};

// What the fulfilment dialog is answered.
struct risposta_evasione {
    // The tests fill this struct by position, so the member order matters: {8, "saldo", true,
    // true} sets the raw materials balance and the scrap, {5, "acconto", false, false, true} the
    // linked orders.
    double quantita = 0;
    // Either "saldo", which closes the order even when less than the residual is made, or
    // "acconto", which leaves it partly fulfilled.
    const char* saldo_acconto = "saldo";
    bool saldo_materie_prime = false, scarti = false, collegati = false;
};

// Besides the screen's company: kinds SCA (out, batches) and CAR (in,
// batches); type TE (plain), TI (interactive unloading), TC (confirmation
// needed), TS (standard cost), TF (first-phase unloading); FIN made of C1
// (20, cost 1.5) and C2 (7 in whole pieces, cost 2) from M1, one phase of
// 100 for the order of 10.
class DbEvadiOrdine : public prova_production::DbOrdineProduzione {
protected:
    // Built in SetUp once the base fixture has its connection and company name, and released in
    // TearDown before the base fixture goes.
    std::unique_ptr<vx_test::OrdiniProduzione> ordini;
    // What the dialog proposed, and whether the linked box was open.
    double proposta = -1;
    // Written only when the dialog's handler runs, like the proposal: if no dialog opens, both
    // keep the value of the run before.
    bool collegati_aperto = false;

    // Adds the master data shared by all the fulfilment tests. The orders themselves are created
    // by each test through ordine(), so no test starts with an order of this fixture.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        // Needs the base SetUp to have run, since it works through the admin connection on the
        // company that step provides.
        ordini = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        for (const char* tabella : {"dit02", "dit03", "dit04"})
            esegui_arc(QStringLiteral("insert into ") + QLatin1String(tabella) +
                       QStringLiteral(" (codice) values ('T1')"));
        riapri();
        m->formati.decimali_importo = 2;
        // The type says "no" to phases, and ordine() writes the same on the order; cases that want
        // phases put "si" on the order's header and may keep type TE.
        ordini->tipo_ordine(QStringLiteral("TE"), {ce("avanzamento_fasi", "no")});
        ordini->tipo_ordine(QStringLiteral("TI"),
                            {ce("avanzamento_fasi", "no"), ce("scarico_componenti_interattivo", "si")});
        ordini->tipo_ordine(QStringLiteral("TC"), {ce("avanzamento_fasi", "no"), ce("conferma_evasione", "si")});
        ordini->tipo_ordine(QStringLiteral("TS"),
                            {ce("avanzamento_fasi", "no"), ce("valorizzazione_finito_costo_standard", "si")});
        ordini->tipo_ordine(QStringLiteral("TF"), {ce("avanzamento_fasi", "si"), ce("scarico_prima_fase", "si")});
        // The two kinds carry opposite signs and both handle batches, which is why the batch tests
        // expect "decrementa" on components and "incrementa" on the finished article.
        for (const auto& [codice, esistenza] : {std::pair{"SCA", "decrementa"}, std::pair{"CAR", "incrementa"}})
            ordini->riga(
                QStringLiteral("tmo"),
                {ce("codice", codice), ce("descrizione", codice), ce("esistenza", esistenza), ce("lotti", "si")});
        // No decimals: a component measured in PZ is unloaded in whole pieces, so a share of 2.8
        // is posted as 3.
        esegui_ditta(QStringLiteral("insert into tum (codice, descrizione, decimali) values ('PZ', 'pezzi', 0)"));
        // Rows on MX are left out of the stock movement but still count in the finished article's
        // cost.
        esegui_ditta(QStringLiteral("insert into tma (codice, descrizione, ignora_articoli_produzione) values "
                                    "('MX', 'ignorato', 'si')"));
        for (const char* codice : {"FIN", "C1", "C3", "SA", "SB", "CX"})
            ordini->articolo(QLatin1String(codice), {ce("tipo_articolo", "fiscale")});
        ordini->articolo(QStringLiteral("C2"), {ce("tipo_articolo", "fiscale"), ce("tum_codice", "PZ")});
        // A service has a cost but no stock, so it is valued in the finished price and gets no
        // movement row.
        ordini->articolo(QStringLiteral("C5"), {ce("tipo_articolo", "servizio")});
    }
    void TearDown() override
    {
        // Released first because it was built on the base fixture's connection, which has to
        // outlive it.
        ordini.reset();
        DbOrdineProduzione::TearDown();
    }

    static Campi riga(const char* art, double quantita, double costo, const Campi& altro = {})
    {
        // The columns in `altro` win over these defaults: passing tma_codice MX replaces M1, while
        // quantita_prelevata is simply added.
        return vx_test::con_predefiniti(
            {ce("art_codice", art), ce("tma_codice", "M1"), ce("quantita", quantita), ce("costo_unitario", costo)},
            altro);
    }
    // An order of `quantita` `art` of type TE dated 2 June 2024, number 7.
    int ordine(const Campi& testata = {}, const QList<Campi>& righe = {}, const QList<Campi>& fasi = {},
               const char* art = "FIN", double quantita = 10)
    {
        // Returns the order's progressivo, which is how every test finds it again, since number 7
        // is shared by all the orders. An empty list of rows or phases means the default ones, so
        // an order without rows or phases cannot be asked for here. Header columns passed by the
        // caller replace the defaults.
        return ordini->ordine(
            QLatin1String(art), quantita,
            vx_test::con_predefiniti({ce("top_codice", "TE"), ce("tmo_codice_finiti", "CAR"),
                                      ce("tma_codice_finiti", "M1"), ce("tmo_codice_materie_prime", "SCA"),
                                      ce("tma_codice_materie_prime", "M1"), ce("data_documento", QDate(2024, 6, 2)),
                                      ce("numero_documento", 7), ce("avanzamento_fasi", "no")},
                                     testata),
            righe.isEmpty() ? QList<Campi>{riga("C1", 20, 1.5), riga("C2", 7, 2)} : righe,
            fasi.isEmpty() ? QList<Campi>{{ce("fas_codice", "FA"), ce("costo_totale", 100), ce("quantita", 10)}}
                           : fasi);
    }
    // The next fulfilment dialog: its proposal kept, then answered.
    void dialogo(const std::optional<risposta_evasione>& r)
    {
        // Only registers the answer; it runs later, when the click opens the dialog. The answer is
        // therefore captured by value, because the parameter is gone by then.
        driver->handle_form(QStringLiteral("GESORDPEV"), [this, r](QWidget* w) {
            auto* d = static_cast<TGESORDPEV*>(w);
            // Read before anything is assigned, as the answer below overwrites the same member.
            proposta = d->quantita;
            collegati_aperto = d->v_evasione_collegati->isEnabled();
            // No answer means the dialog is left with Cancel, after the proposal has been kept;
            // nothing else in it is touched.
            if (!r)
                return int(vcl::mrCancel);
            d->conferma = true;
            d->quantita = r->quantita;
            d->saldo_acconto = QLatin1String(r->saldo_acconto);
            d->saldo_materie_prime = r->saldo_materie_prime;
            d->scarti = r->scarti;
            d->evasione_collegati = r->collegati;
            // A fixed date eight days after the order's own, so the run does not depend on the day
            // the test is executed.
            d->v_data->set_Date(QDate(2024, 6, 10));
            return int(vcl::mrOk);
        });
    }
    // `poi` expects what follows the dialog.
    void evadi(TGESORDP* f, int numero, const std::optional<risposta_evasione>& r,
               const std::function<void()>& poi = {})
    {
        // The order has to be loaded before the click, which works on the order on screen. The
        // answers are registered before the click too, since the dialogs open while the click is
        // still running.
        leggi(f, numero);
        dialogo(r);
        if (poi)
            poi();
        // Returns once the whole fulfilment is over, so the callers can check the database
        // straight after.
        f->v_evasioneClick(nullptr);
    }
    // article|quantity|price|amount|expenses|in|out|kind, by movement and row.
    QStringList movimenti(int numero)
    {
        // Components come before the finished article in the expected lists because their movement
        // has the lower progressivo. Movements name their origin 'ordini produzione', in the
        // plural, while sub-orders and reserved batches use the singular 'ordine produzione';
        // mixing the two finds no rows.
        return righe(QStringLiteral("select concat_ws('|', mmr.art_codice, round(mmr.quantita, 2), round(mmr.prezzo, "
                                    "4), round(mmr.importo, 2), round(mmr.importo_spese, 2), "
                                    "round(mmr.quantita_entrate, 2), round(mmr.quantita_uscite, 2), "
                                    "mmr.opt_tipo_articolo) from mmr inner join mmt on mmt.progressivo = "
                                    "mmr.progressivo where mmt.doc_progressivo_origine = :p and "
                                    "mmt.documento_origine = 'ordini produzione' order by mmr.progressivo, mmr.riga"),
                     {numero});
    }
    int testate(int numero)
    {
        // Counts headers without joining the rows, so a movement that has no row is counted as
        // well.
        return valore_ditta(QStringLiteral("select count(*) from mmt where documento_origine = 'ordini produzione' "
                                           "and doc_progressivo_origine = :p"),
                            {numero})
            .toInt();
    }
    // situation|fulfilled|scrap|scrap movement is the finished load.
    QString stato(int numero)
    {
        // The last field is 1 only when the order's scrap movement is its latest CAR movement. The
        // two fallbacks differ, 0 against -1, so an order with neither scrap nor load gives 0 and
        // not a false match.
        return valore_ditta(
            QStringLiteral("select concat_ws('|', situazione, round(quantita_evasa, 2), "
                           "round(quantita_scarto, 2), coalesce(mmt_progressivo_scarto, 0) = coalesce((select "
                           "max(progressivo) from mmt where doc_progressivo_origine = opt.progressivo "
                           "and tmo_codice = 'CAR'), -1)) from opt where progressivo = :p"),
            {numero});
    }
    // article|fulfilled|situation|picked quantity|planned article.
    QStringList stato_righe(int numero)
    {
        // concat_ws skips nulls, so without the coalesce a row with no planned article would lose
        // its closing bar and the expected strings would not match.
        return righe(
            QStringLiteral(
                "select concat_ws('|', art_codice, round(quantita_evasa, 2), situazione, "
                "round(quantita_prelevata, 2), coalesce(art_codice_standard, '')) from opr where progressivo = "
                ":p order by riga"),
            {numero});
    }
    QString fasi(int numero)
    {
        // The situations joined by commas in phase order; with the default single phase it is just
        // one word.
        return valore_ditta(
            QStringLiteral("select group_concat(situazione order by sequenza) from opc where progressivo = :p"),
            {numero});
    }
};

// Each case stops the fulfilment at a different point, by a message or by leaving the dialog, and
// then checks that movements, order and rows are as they were at creation.
TEST_F(DbEvadiOrdine, RefusalsAndTheDialogLeftWriteNothing)
{
    struct caso {
        const char* nome;
        Campi testata;
        QList<Campi> fasi;
        bool esercizio_chiuso;
        int tipo_messaggio_risposta;
        // Null when no message is expected: the dialog then opens and is cancelled.
        const char* messaggio;
    };
    // A phase that is started but not completed, which blocks the fulfilment only because its case
    // also turns the phases on in the header.
    const QList<Campi> fase_aperta{{ce("fas_codice", "FA"), ce("situazione", "iniziata"), ce("quantita", 10)}};
    const caso casi[] = {
        {"da abilitare",
         {ce("top_codice", "TC"), ce("abilita_evasione", "no")},
         {},
         false,
         vcl::mrOk,
         "l'ordine non è abilitato all'evasione"},
        {"esercizio chiuso", {}, {}, true, vcl::mrOk, "l'esercizio di magazzino è chiuso"},
        {"fase aperta",
         {ce("avanzamento_fasi", "si")},
         fase_aperta,
         false,
         vcl::mrOk,
         "non sono state completate tutte le fasi di lavorazione"},
        {"dialogo lasciato", {}, {}, false, 0, nullptr},
    };
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    for (const caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const int numero = ordine(k.testata, {}, k.fasi);
        // Set in every round, both ways, because the screen and its settings are shared by the
        // cases: the closed year of the second would otherwise refuse the ones after it.
        m->esercizio.esercizio_chiuso_magazzino = k.esercizio_chiuso ? QStringLiteral("si") : QStringLiteral("no");
        leggi(f, numero);
        // A refusal comes before the dialog, so exactly one of the two is expected; that is why
        // this test does not go through evadi(), which always registers the dialog.
        if (k.messaggio)
            driver->answer_message(k.tipo_messaggio_risposta, tu(k.messaggio));
        else
            dialogo(std::nullopt);
        f->v_evasioneClick(nullptr);
        EXPECT_EQ(testate(numero), 0);
        // Still "inserito" with nothing fulfilled; the final 0 says there is no scrap movement.
        EXPECT_EQ(stato(numero), QStringLiteral("inserito|0.00|0.00|0"));
        EXPECT_EQ(stato_righe(numero), (QStringList{"C1|0.00|inserito|0.00|", "C2|0.00|inserito|0.00|"}));
    }
}

// The dialog is always cancelled here, as just its opening state matters: the quantity proposed
// and whether the linked orders can be ticked.
TEST_F(DbEvadiOrdine, TheDialogProposesTheResidualOrTheLastCompletedPhase)
{
    struct caso {
        const char* nome;
        Campi testata;
        QList<Campi> fasi;
        double proposta;
        bool collegati;
    };
    // A completed phase of 10 pieces; the cases vary its place in the sequence and the pieces it
    // produced.
    const auto fase = [](int sequenza, double prodotti) {
        return Campi{ce("fas_codice", "FA"), ce("sequenza", sequenza), ce("situazione", "completata"),
                     ce("quantita_prodotti", prodotti), ce("quantita", 10)};
    };
    // With 3 of 10 already fulfilled the residual 7 is proposed. With phases on, the phase of
    // sequence 20 decides, so 6 and not the 4 of the earlier one; when it has produced nothing the
    // proposal goes back to the residual, 10. Interactive unloading keeps the residual but
    // disables the linked box.
    const caso casi[] = {
        {"residuo", {ce("quantita_evasa", 3)}, {}, 7, true},
        {"ultima fase", {ce("avanzamento_fasi", "si")}, {fase(10, 4), fase(20, 6)}, 6, true},
        {"fase senza prodotti", {ce("avanzamento_fasi", "si")}, {fase(10, 4), fase(20, 0)}, 10, true},
        {"interattivo", {ce("top_codice", "TI")}, {}, 10, false},
    };
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    for (const caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const int numero = ordine(k.testata, {}, k.fasi);
        evadi(f, numero, std::nullopt);
        EXPECT_DOUBLE_EQ(proposta, k.proposta);
        EXPECT_EQ(collegati_aperto, k.collegati);
    }
}

// Each case makes a fresh order, fulfils it once and compares the movements, the order, its rows
// and its phase, so that a wrong valuation and a wrong state show up separately.
TEST_F(DbEvadiOrdine, EachKindOfFulfilmentLoadsUnloadsAndAdvancesTheOrder)
{
    struct caso {
        const char* nome;
        Campi testata;
        // Left empty for the default rows C1 and C2.
        QList<Campi> righe;
        risposta_evasione risposta;
        QStringList movimenti;
        const char* stato;
        // The rows after the fulfilment: a picked quantity has been used up and is back to 0, and
        // a picked article has taken the row's place, with the planned one kept in the last field.
        QStringList righe_dopo;
        // "completata" once the order is closed, "iniziata" after a part of it.
        const char* fasi;
    };
    // Full balance: 20 × 1.5 + 7 × 2 = 44 over 10 pieces is 4.40 each, and the phase cost of 100
    // stays apart as expenses. A part of 4 takes 8 of C1 and 3 of C2, so 18 / 4 = 4.50, with
    // expenses 100 × 4 / 10 = 40. Closing all materials on 8 pieces gives 44 / 8 = 5.50; with
    // scrap the divisor is 10 again, so 4.40 × 8 = 35.20. With 3 of C1 picked the cost is 4.50 + 6
    // = 10.50, that is 2.625 each.
    const caso casi[] = {
        {"saldo del residuo",
         {},
         {},
         {10, "saldo"},
         {"C1|20.00|1.5000|30.00|0.00|0.00|20.00|componente", "C2|7.00|2.0000|14.00|0.00|0.00|7.00|componente",
          "FIN|10.00|4.4000|44.00|100.00|10.00|0.00|finito"},
         "evaso|10.00|0.00|0",
         {"C1|20.00|evaso|0.00|", "C2|7.00|evaso|0.00|"},
         "completata"},
        // 7 × 4 / 10 = 2.8 whole pieces.
        {"acconto",
         {},
         {},
         {4, "acconto"},
         {"C1|8.00|1.5000|12.00|0.00|0.00|8.00|componente", "C2|3.00|2.0000|6.00|0.00|0.00|3.00|componente",
          "FIN|4.00|4.5000|18.00|40.00|4.00|0.00|finito"},
         "evaso parziale|4.00|0.00|0",
         {"C1|8.00|evaso parziale|0.00|", "C2|3.00|evaso parziale|0.00|"},
         "iniziata"},
        // The expenses on the order's whole quantity.
        {"saldo materie prime",
         {},
         {},
         {8, "saldo", true},
         {"C1|20.00|1.5000|30.00|0.00|0.00|20.00|componente", "C2|7.00|2.0000|14.00|0.00|0.00|7.00|componente",
          "FIN|8.00|5.5000|44.00|100.00|8.00|0.00|finito"},
         "evaso|8.00|0.00|0",
         {"C1|20.00|evaso|0.00|", "C2|7.00|evaso|0.00|"},
         "completata"},
        // The cost over the residual; the two pieces short are the scrap.
        {"scarto",
         {},
         {},
         {8, "saldo", true, true},
         {"C1|20.00|1.5000|30.00|0.00|0.00|20.00|componente", "C2|7.00|2.0000|14.00|0.00|0.00|7.00|componente",
          "FIN|8.00|4.4000|35.20|100.00|8.00|0.00|finito"},
         "evaso|8.00|2.00|1",
         {"C1|20.00|evaso|0.00|", "C2|7.00|evaso|0.00|"},
         "completata"},
        {"quantita prelevata",
         {},
         {riga("C1", 20, 1.5, {ce("quantita_prelevata", 3)}), riga("C2", 7, 2)},
         {4, "acconto"},
         {"C1|3.00|1.5000|4.50|0.00|0.00|3.00|componente", "C2|3.00|2.0000|6.00|0.00|0.00|3.00|componente",
          "FIN|4.00|2.6250|10.50|40.00|4.00|0.00|finito"},
         "evaso parziale|4.00|0.00|0",
         {"C1|3.00|evaso parziale|0.00|", "C2|3.00|evaso parziale|0.00|"},
         "iniziata"},
        {"articolo prelevato",
         {},
         {riga("C1", 20, 1.5, {ce("art_codice_prelevato", "C3")}), riga("C2", 7, 2)},
         {10, "saldo"},
         {"C3|20.00|1.5000|30.00|0.00|0.00|20.00|componente", "C2|7.00|2.0000|14.00|0.00|0.00|7.00|componente",
          "FIN|10.00|4.4000|44.00|100.00|10.00|0.00|finito"},
         "evaso|10.00|0.00|0",
         {"C3|20.00|evaso|0.00|C1", "C2|7.00|evaso|0.00|"},
         "completata"},
        // Costed all the same, neither goes out of stock.
        {"servizio e deposito ignorato",
         {},
         {riga("C1", 20, 1.5, {ce("tma_codice", "MX")}), riga("C5", 2, 3)},
         {10, "saldo"},
         {"FIN|10.00|3.6000|36.00|100.00|10.00|0.00|finito"},
         "evaso|10.00|0.00|0",
         {"C1|20.00|evaso|0.00|", "C5|2.00|evaso|0.00|"},
         "completata"},
        {"costo standard senza listino valido",
         {ce("top_codice", "TS")},
         {},
         {10, "saldo"},
         {"C1|20.00|1.5000|30.00|0.00|0.00|20.00|componente", "C2|7.00|2.0000|14.00|0.00|0.00|7.00|componente",
          "FIN|10.00|4.4000|44.00|100.00|10.00|0.00|finito"},
         "evaso|10.00|0.00|0",
         {"C1|20.00|evaso|0.00|", "C2|7.00|evaso|0.00|"},
         "completata"},
    };
    // Names the price list that holds standard costs; only type TS, used by the last case, asks
    // for it.
    impostazioni(QStringLiteral("tla_codice_costo_standard = 'LS'"));
    // The price of 9 ended in 2023 and both the order and its fulfilment are of June 2024, so the
    // finished article falls back to the cost of its components, 4.40.
    esegui_ditta(QStringLiteral("insert into lsa (art_codice, tla_codice, prezzo, data_inizio, data_fine) values "
                                "('FIN', 'LS', 9, '2023-01-01', '2023-12-31')"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    for (const caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // A new order each time, so the movements read back by its progressivo belong to this case
        // alone.
        const int numero = ordine(k.testata, k.righe);
        evadi(f, numero, k.risposta);
        EXPECT_EQ(movimenti(numero), k.movimenti);
        EXPECT_EQ(stato(numero), QLatin1String(k.stato));
        EXPECT_EQ(stato_righe(numero), k.righe_dopo);
        EXPECT_EQ(fasi(numero), QLatin1String(k.fasi));
        // The component header is there even without a row.
        EXPECT_EQ(testate(numero), 2);
    }
}

// The window opened after the dialog lets the user change the quantities to unload. What it holds
// on OK is what gets posted, and the picked quantity on the order row is neither used nor cleared.
TEST_F(DbEvadiOrdine, InteractiveQuantitiesAreTheTablesAndLeaveThePickedQuantity)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    const int numero = ordine({ce("top_codice", "TI")},
                              {riga("C1", 20, 1.5, {ce("quantita_prelevata", 3)}), riga("C2", 7, 2)});
    QStringList proposte;
    const auto quantita = [&] {
        driver->handle_form(QStringLiteral("EVAORDPINT"), [&](QWidget* w) {
            TVirtualTable& t = *static_cast<TEVAORDPINT*>(w)->materie_prime;
            // Collects the calculated quantities before any edit, to show that C1 is proposed by
            // proportion, 20 × 4 / 10 = 8, and not as the 3 picked.
            for (t.First(); !t.Eof(); t.Next())
                proposte << t.FieldByName(QStringLiteral("art_codice"))->AsString() + u'|' +
                        QString::number(t.FieldByName(QStringLiteral("quantita_calcolata"))->AsFloat());
            // Row 2 is C2, the second row passed to ordine(); the key holds the order too.
            EXPECT_TRUE(t.Locate(QStringLiteral("progressivo;riga"), QVariantList{numero, 2}));
            t.Edit();
            // Only C2 is changed, from 3 to 1, so the posted rows show both an accepted proposal
            // and a corrected one.
            t.FieldByName(QStringLiteral("quantita"))->set_AsFloat(1);
            t.Post();
            return int(vcl::mrOk);
        });
    };
    evadi(f, numero, risposta_evasione{4, "acconto"}, quantita);
    EXPECT_EQ(proposte, (QStringList{"C1|8", "C2|3"}));
    // C1 at 8 × 1.5 = 12 and C2 at 1 × 2 = 2 make 14, over 4 pieces 3.50: the cost follows the
    // edited quantity.
    EXPECT_EQ(
        movimenti(numero),
        (QStringList{"C1|8.00|1.5000|12.00|0.00|0.00|8.00|componente", "C2|1.00|2.0000|2.00|0.00|0.00|1.00|componente",
                     "FIN|4.00|3.5000|14.00|40.00|4.00|0.00|finito"}));
    // C1 still shows 3 picked, while the same part without the window leaves 0.
    EXPECT_EQ(stato_righe(numero), (QStringList{"C1|8.00|evaso parziale|3.00|", "C2|1.00|evaso parziale|0.00|"}));
}

// The components went out with the first phase (100 in all): each load
// takes its share of what the earlier loads have not carried.
TEST_F(DbEvadiOrdine, TheFirstPhaseCostIsSharedAcrossTheLoads)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // A completed phase with the given pieces produced; the order has no other.
    const auto fase = [](double prodotti) {
        return QList<Campi>{{ce("fas_codice", "FA"), ce("situazione", "completata"), ce("quantita_prodotti", prodotti),
                             ce("quantita", 10)}};
    };
    const int numero = ordine({ce("top_codice", "TF"), ce("avanzamento_fasi", "si")}, {}, fase(4));
    // The unloading made with the first phase, written by hand as header and row: 100 of component
    // cost already out of stock before any load.
    esegui_ditta(QStringLiteral("insert into mmt (progressivo, tmo_codice, tma_codice, documento_origine, "
                                "doc_progressivo_origine) values (900, 'SCA', 'M1', 'ordini produzione', :o)"),
                 {numero});
    esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, importo, "
                                "opt_tipo_articolo) values (900, 1, 'C1', 'M1', 20, 100, 'componente')"));
    evadi(f, numero, risposta_evasione{4, "acconto"});
    // The first load took 100 × 4 / 10 = 40; this one closes the residual of 6 pieces and takes
    // the 60 left, so no part of the cost is lost or counted twice.
    evadi(f, numero, risposta_evasione{6, "saldo"});
    const QStringList carichi = righe(
        QStringLiteral("select concat_ws('|', round(mmr.quantita, 2), round(mmr.importo, 2), "
                       "mmt.progressivo_componenti) from mmr inner join mmt on mmt.progressivo = mmr.progressivo "
                       "where mmt.doc_progressivo_origine = :p and mmr.opt_tipo_articolo = 'finito' order by "
                       "mmt.progressivo"),
        {numero});
    // The last field is the linked component movement: 0, because these loads unload nothing
    // themselves.
    EXPECT_EQ(carichi, (QStringList{"4.00|40.00|0", "6.00|60.00|0"}));
    // The movement written by hand plus the two loads; here no component header is created, unlike
    // in the other types.
    EXPECT_EQ(testate(numero), 3);
    EXPECT_EQ(stato(numero), QStringLiteral("evaso|10.00|0.00|0"));
}

// Fulfilling an order made for a customer's row also stages the pieces on that row, which can
// never hold more than is still open there.
TEST_F(DbEvadiOrdine, TheCustomerRowIsStagedUpToItsOpenQuantity)
{
    // Ten ordered, none delivered, four already staged as a part.
    esegui_ditta(QStringLiteral("insert into ovr (progressivo, riga, art_codice, quantita, quantita_evasa, "
                                "tum_quantita_base, quantita_approntata, tum_quantita_approntata_base, "
                                "saldo_acconto_approntato) values (70, 1, 'FIN', 10, 0, 10, 4, 4, 'acconto')"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    const int numero = ordine({ce("ovr_progressivo", 70), ce("ovr_riga", 1)});
    evadi(f, numero, risposta_evasione{8, "acconto"});
    // 4 + 8 would be 12, so the staged quantity stops at 10; the row is then full and turns to
    // "saldo", ready to be fulfilled. The values from before, 4 and "acconto", are kept in the two
    // doc_ columns.
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat_ws('|', round(quantita_approntata, 2), "
                                          "round(tum_quantita_approntata_base, 2), saldo_acconto_approntato, "
                                          "evadere_approntato, round(doc_quantita_approntata, 2), "
                                          "doc_saldo_acconto_approntato) from ovr where progressivo = 70")),
              QStringLiteral("10.00|10.00|saldo|si|4.00|acconto"));
}

// P (10) holds S1 (20 to make) holding S11 (5), and S2 from a supplier.
class DbEvadiCollegati : public DbEvadiOrdine {
protected:
    // The progressivi of the four orders, set in SetUp and used by the tests as links and in the
    // expected loads.
    int p = 0, s1 = 0, s11 = 0, s2 = 0;

    void SetUp() override
    {
        DbEvadiOrdine::SetUp();
        // The parent comes first, as each sub-order stores its progressivo. The quantities made
        // match the rows that need them, 20 of SA and 10 of SB, except S11, which makes 5 of the
        // 20 C1 used by S1.
        p = ordine({}, {riga("SA", 20, 1), riga("SB", 10, 1)});
        s1 = ordine(origine(p), {riga("C1", 20, 1)}, {}, "SA", 20);
        s11 = ordine(origine(s1), {riga("C2", 5, 1)}, {}, "C1", 5);
        // The supplier is what sets S2 apart: the linked run passes over it.
        s2 = ordine(vx_test::con_predefiniti(origine(p), {ce("frn_codice", "F1")}), {riga("C1", 10, 1)}, {}, "SB", 10);
    }
    static Campi origine(int padre)
    {
        // The link from a sub-order to its parent, in the singular form 'ordine produzione'.
        return {ce("documento_origine", "ordine produzione"), ce("doc_progressivo_origine", padre)};
    }
    // order|finished quantity, in the order loaded.
    QStringList carichi()
    {
        // Reads the whole company and not one order, since the sequence across orders is what is
        // checked; it relies on nothing else having loaded finished articles.
        return righe(QStringLiteral("select concat_ws('|', mmt.doc_progressivo_origine, round(mmr.quantita, 2)) from "
                                    "mmr inner join mmt on mmt.progressivo = mmr.progressivo where "
                                    "mmr.opt_tipo_articolo = 'finito' order by mmt.progressivo"));
    }
    QString caricato(int numero, double quantita)
    {
        // Two fixed decimals, to match the text the query's round() gives: 2.5 becomes "2.50".
        return QString::number(numero) + u'|' + QString::number(quantita, 'f', 2);
    }
};

// The sub-orders are loaded before the order that uses them, each in proportion to its parent.
TEST_F(DbEvadiCollegati, LinkedOrdersGoDeepestFirstEachWithItsShare)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    evadi(f, p, risposta_evasione{5, "acconto", false, false, true});
    // Half of P asks half of S1, 20 × 5 / 10 = 10, and that half of S11, 5 × 10 / 20 = 2.5.
    EXPECT_EQ(carichi(), (QStringList{caricato(s11, 2.5), caricato(s1, 10), caricato(p, 5)}));
    EXPECT_EQ(stato(s2), QStringLiteral("inserito|0.00|0.00|0"));
}

// Two runs must add up exactly at every level. The first takes 4 of P's 10, so 8 of S1 and 2 of
// S11; the second takes the rest, 6, 12 and 3.
TEST_F(DbEvadiCollegati, APartThenTheRestCloseTheOrderAndItsSubOrders)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    evadi(f, p, risposta_evasione{4, "acconto", false, false, true});
    evadi(f, p, risposta_evasione{6, "saldo", false, false, true});
    EXPECT_EQ(carichi(),
              (QStringList{caricato(s11, 2), caricato(s1, 8), caricato(p, 4), caricato(s11, 3), caricato(s1, 12),
                           caricato(p, 6)}));
    EXPECT_EQ(stato(p), QStringLiteral("evaso|10.00|0.00|0"));
    EXPECT_EQ(stato(s1), QStringLiteral("evaso|20.00|0.00|0"));
    EXPECT_EQ(stato(s11), QStringLiteral("evaso|5.00|0.00|0"));
    // SB closes as well, although its sub-order S2 was never loaded: P's rows follow P's own
    // unloading.
    EXPECT_EQ(stato_righe(p), (QStringList{"SA|20.00|evaso|0.00|", "SB|10.00|evaso|0.00|"}));
}

TEST_F(DbEvadiCollegati, TheSupplierOfTheOrderCountsOnlyWithTheBox)
{
    // Gives P itself a supplier, the condition that kept S2 out of the linked run.
    esegui_ditta(QStringLiteral("update opt set frn_codice = 'F1' where progressivo = :p"), {p});
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // The box goes first because that run leaves P untouched; in the other order P would already
    // be partly fulfilled when the linked run starts.
    for (const bool box : {true, false}) {
        SCOPED_TRACE(box);
        // Clears the loads so that carichi() shows this run only; the orders keep the state the
        // previous run gave them.
        esegui_ditta(QStringLiteral("delete from mmr"));
        esegui_ditta(QStringLiteral("delete from mmt"));
        evadi(f, p, risposta_evasione{5, "acconto", false, false, box});
        // With the box P is passed over and only its sub-orders are loaded, in P's proportion;
        // without it the supplier does not count and P is loaded by itself.
        EXPECT_EQ(carichi(), box ? (QStringList{caricato(s11, 2.5), caricato(s1, 10)}) : QStringList{caricato(p, 5)});
    }
}

TEST_F(DbEvadiCollegati, EachOrderIsAskedAboutItsOwnReferencesAndNoSkipsItAlone)
{
    // Two requests on S1, one open and one fulfilled; for this kind the ovr_progressivo column
    // holds the production order's progressivo.
    esegui_ditta(QStringLiteral("insert into rda (progressivo, tipo_richiesta, ovr_progressivo, situazione, "
                                "art_codice_richiesta) values (41, 'ordini produzione', :s1, 'inserito', 'C1'), (42, "
                                "'ordini produzione', :s1, 'evaso', 'C1')"),
                 {s1});
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // Only request 41 is listed, as 42 is already fulfilled, and the question is expected once,
    // for S1: the other orders have no references.
    evadi(f, p, risposta_evasione{5, "acconto", false, false, true}, [this] {
        driver->answer_message(vcl::mrNo,
                               QStringLiteral("sono presenti i seguenti riferimenti aperti all'ordine di "
                                              "produzione\r\n\r\nprogressivo rda: 41 [articolo: C1]\r\n\r\n"
                                              "eseguire comunque l'evasione dell'ordine"));
    });
    // Answering No drops S1 alone. S11 below it and P above it are still loaded, and S11 still
    // gets the 2.5 worked out through S1.
    EXPECT_EQ(carichi(), (QStringList{caricato(s11, 2.5), caricato(p, 5)}));
    EXPECT_EQ(stato(s1), QStringLiteral("inserito|0.00|0.00|0"));
}

// P is the last order of the run, so its failure comes when S11 and S1 have already been written;
// only a single transaction around all three can leave no trace of them.
TEST_F(DbEvadiCollegati, ARefusedRowOfTheThirdOrderLeavesNothingOfTheRun)
{
    esegui_ditta(QStringLiteral("update opr set art_codice = 'CX' where progressivo = :p and riga = 1"), {p});
    // Makes the database itself refuse any movement row of article CX, which just P's first row
    // uses, so the two sub-orders pass.
    admin().exec(QStringLiteral("create trigger `%1`.mmr_evadi_rifiutata before insert on `%1`.mmr for each row "
                                "begin if new.art_codice = 'CX' then signal sqlstate '45000' set message_text = "
                                "'riga rifiutata'; end if; end")
                     .arg(names().ditta));
    // Runs on every way out, including a failed ASSERT, which returns from the test early;
    // otherwise the trigger would stay on the table.
    const auto via = qScopeGuard(
        [this] { admin().exec(QStringLiteral("drop trigger if exists `%1`.mmr_evadi_rifiutata").arg(names().ditta)); });
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    evadi(f, p, risposta_evasione{5, "acconto", false, false, true},
          [this] { driver->answer_message(vcl::mrNo, tu("la transazione non è stata completata correttamente")); });
    EXPECT_TRUE(carichi().isEmpty());
    // Headers are checked besides the rows: they are inserted without touching the trigger and
    // would remain if only the failing order were undone.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmt")), QStringLiteral("0"));
    for (const int numero : {p, s1, s11})
        EXPECT_EQ(stato(numero), QStringLiteral("inserito|0.00|0.00|0"));
}

// Batches: C4 and the finished FL are batch-managed.
class DbEvadiLotti : public DbEvadiOrdine {
protected:
    void SetUp() override
    {
        DbEvadiOrdine::SetUp();
        // Batch handling is a property of the article, so these two need their own helper; C1 and
        // C2 stay without batches.
        ordini->articolo_lotti(QStringLiteral("C4"), {ce("tipo_articolo", "fiscale")});
        ordini->articolo_lotti(QStringLiteral("FL"), {ce("tipo_articolo", "fiscale")});
    }
    // Batch L`n` of C4 reserved for row 1 of order `numero`.
    void riservato(int numero, int n, double quantita)
    {
        // A reservation points at the order's row with kind 'approntato'. The progressivo depends
        // on n alone, so two orders cannot both hold batch n unless the table is emptied in
        // between.
        esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, "
                                    "quantita, documento_origine, doc_progressivo_origine, doc_riga_origine) values "
                                    "(:n, 'C4', :l, 'M1', 'approntato', :q, 'ordine produzione', :o, 1)"),
                     {8000 + n, QStringLiteral("L") + QString::number(n), quantita, numero});
    }
    // article|batch|quantity|kind|origin|reserved for the order, of the
    // order's movements.
    QStringList lotti(int numero)
    {
        // Only batches that belong to the order's movements: a reservation still waiting has
        // another origin and is not listed, so a batch appears here once it has been taken over.
        // The last field is 1 when it came from this order's reservation.
        return righe(QStringLiteral("select concat_ws('|', art_codice, lotto, round(quantita, 2), esistenza, "
                                    "documento_origine, coalesce(doc_progressivo_origine_approntato, 0) = :o) from "
                                    "ltm where documento_origine = 'movimenti magazzino' and doc_progressivo_origine "
                                    "in (select progressivo from mmt where doc_progressivo_origine = :o) order by "
                                    "art_codice, lotto"),
                     {numero});
    }
};

// Reserved batches can be taken over without asking when it is clear how much of each is needed;
// otherwise a window asks, and with no reservation the batch service does.
TEST_F(DbEvadiLotti, StagedBatchesAreRepointedOrAllocatedInTheWindow)
{
    struct caso {
        const char* nome;
        // Quantities of the batches reserved, named L1, L2 and so on in this order.
        QList<double> riservati;
        risposta_evasione risposta;
        // What the window was given (0: no window).
        double finestra;
        // Compared only for cases that open neither the window nor the service; for the others the
        // empty list stands for "not checked".
        QStringList lotti;
        // The batch service asked for the whole row.
        bool servizio = false;
    };
    // The row needs 20 for 10 pieces, so 5 pieces need 10. One batch of 30 covers that and is cut
    // to 10. Two batches of 12 and 8 make exactly the planned 20 and go whole, but for a need of
    // 10 the split is open and the window gets 10. A part asks as well, even with a single batch.
    const caso casi[] = {
        {"uno sopra il dovuto", {30}, {5, "saldo"}, 0, {"C4|L1|10.00|decrementa|movimenti magazzino|1"}},
        {"saldo del previsto con due",
         {12, 8},
         {10, "saldo"},
         0,
         {"C4|L1|12.00|decrementa|movimenti magazzino|1", "C4|L2|8.00|decrementa|movimenti magazzino|1"}},
        {"saldo fuori dal previsto con due", {12, 8}, {5, "saldo"}, 10, {}},
        {"acconto", {30}, {5, "acconto"}, 10, {}},
        {"nessuno", {}, {10, "saldo"}, 0, {}, true},
    };
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    for (const caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // Each case reuses the same batch progressivi, so the rows of the previous one have to go
        // first.
        esegui_ditta(QStringLiteral("delete from ltm"));
        const int numero = ordine({}, {riga("C4", 20, 1)});
        int n = 0;
        for (const double q : k.riservati)
            riservato(numero, ++n, q);
        // Stays 0 if the window never opens, which is what the cases without it expect.
        double data = 0;
        evadi(f, numero, k.risposta, [&] {
            if (k.finestra != 0)
                driver->handle_form(QStringLiteral("CARLTMEVAPP"), [&data](QWidget* w) {
                    auto* d = static_cast<TCARLTMEVAPP*>(w);
                    // Kept before the line below overwrites it: this is the quantity the window
                    // was asked to allocate.
                    data = d->quantita;
                    d->quantita = 0;
                    return int(vcl::mrOk);
                });
            if (k.servizio)
                driver->handle_form(QStringLiteral("CARLTM99INH"), [](QWidget*) { return int(vcl::mrOk); });
        });
        EXPECT_DOUBLE_EQ(data, k.finestra);
        if (k.finestra == 0 && !k.servizio) {
            EXPECT_EQ(lotti(numero), k.lotti);
        }
    }
}

// A batch code on the order's header becomes the finished load's batch. In reader mode the
// movements are posted just the same, but without batches.
TEST_F(DbEvadiLotti, TheFinishedBatchCodeIsOneRowAndTheReaderPostsNoBatch)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    const int numero = ordine({ce("lot_codice", "LF1")}, {riga("C1", 20, 1)}, {}, "FL");
    evadi(f, numero, risposta_evasione{10, "saldo"});
    // The whole load of 10 is on one batch row; the final 0 says it did not come from a
    // reservation.
    EXPECT_EQ(lotti(numero), QStringList{"FL|LF1|10.00|incrementa|movimenti magazzino|0"});
    const int letto = ordine({ce("lot_codice", "LF2")}, {riga("C1", 20, 1)}, {}, "FL");
    // Switched on for this one fulfilment and off again right after, since it is a state of the
    // screen and not of the order.
    f->lettore = true;
    evadi(f, letto, risposta_evasione{10, "saldo"});
    f->lettore = false;
    EXPECT_TRUE(lotti(letto).isEmpty());
    // Both movements are there, so the missing batch is due to the reader mode and not to a
    // fulfilment that did not run.
    EXPECT_EQ(testate(letto), 2);
}

// The order screen opens the shop floor by its registered class, then looks at the phases again:
// if they are all completed it offers to fulfil the order through the batch screen.
TEST_F(DbEvadiOrdine, PhaseProgressHandsTheProducedQuantityToTheBatchFulfilment)
{
    // Has to come before the order is read, because the phase button is enabled only when this
    // class is registered.
    registra_classe<TEVAFASPROVA>(QStringLiteral("TEVAFAS"));
    struct caso {
        const char* nome;
        const char* situazione;
        bool domanda;
    };
    const caso casi[] = {{"fasi completate", "completata", true}, {"fase aperta", "iniziata", false}};
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    for (const caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const int numero = ordine({ce("avanzamento_fasi", "si")}, {},
                                  {{ce("fas_codice", "FA"), ce("situazione", "inserito"), ce("quantita", 10)}});
        leggi(f, numero);
        int visto = 0;
        driver->handle_form(QStringLiteral("EVAFAS"), [&, k](QWidget* w) {
            // The form is reached as a plain widget and the order number sits in the separate
            // interface, hence the dynamic_cast across the two bases.
            visto = dynamic_cast<tavanzamento_fasi*>(w)->progressivo;
            // Plays the shop floor's work by writing the phase straight to the database: 7 pieces
            // produced of 10, completed or only started depending on the case.
            esegui_ditta(QStringLiteral("update opc set situazione = :s, quantita_prodotti = 7 where progressivo = "
                                        ":p"),
                         {QLatin1String(k.situazione), numero});
            return int(vcl::mrOk);
        });
        // Both stay 0 when the batch screen is not opened, the result expected for the phase still
        // open.
        int evaordp = 0;
        double da_evadere = 0;
        if (k.domanda) {
            // Registered only for completed phases: with an open phase neither the question nor
            // the batch screen is expected.
            driver->answer_message(vcl::mrYes,
                                   QStringLiteral("le fasi sono completate\rconferma per evadere l'ordine"));
            driver->handle_form(QStringLiteral("EVAORDP"), [&](QWidget* w) {
                auto* e = static_cast<TEVAORDP*>(w);
                evaordp = e->progressivo;
                da_evadere = e->quantita_evadere;
                return int(vcl::mrOk);
            });
        }
        f->v_evasione_fasiClick(nullptr);
        EXPECT_EQ(visto, numero);
        EXPECT_EQ(evaordp, k.domanda ? numero : 0);
        // The quantity handed over is the 7 produced, not the 10 ordered.
        EXPECT_DOUBLE_EQ(da_evadere, k.domanda ? 7 : 0);
    }
}

// The order has phases, so what disables the button is the class that was not registered; ordinary
// fulfilment stays available.
TEST_F(DbEvadiOrdine, PhaseProgressIsDisabledWhileNoShopFloorIsRegistered)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, ordine({ce("avanzamento_fasi", "si")}));
    EXPECT_FALSE(f->v_evasione_fasi->isEnabled());
    EXPECT_TRUE(f->v_evasione->isEnabled());
}

// Closing by force posts no movement: it marks order and rows as fulfilled and gives back the
// stock still reserved for them.
TEST_F(DbEvadiOrdine, ClosingAPartlyFulfilledOrderFreesItsReservations)
{
    const vx_test::RegoleLotti regole(admin(), names().ditta);
    ordini->articolo_lotti(QStringLiteral("C4"), {ce("tipo_articolo", "fiscale")});
    // Four of ten made, so 8 of the 20 C4 are already out; 6 more are staged, matched by the
    // reserved batch inserted below.
    const int numero = ordine({ce("situazione", "evaso parziale"), ce("quantita_evasa", 4)},
                              {riga("C4", 20, 1, {ce("quantita_approntata", 6), ce("quantita_evasa", 8)})});
    esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                                "documento_origine, doc_progressivo_origine, doc_riga_origine) values (5, 'C4', 'L9', "
                                "'M1', 'approntato', 6, 'ordine produzione', :o, 1)"),
                 {numero});
    // The test never writes to ltp: its staged total follows the batch rows, 6 after the insert
    // and 0 once the reservation is deleted. Multiplying by 1e0 turns the decimal into a double,
    // so it prints "6" without trailing zeros.
    const auto approntato = [this] {
        return valore_ditta(
            QStringLiteral("select coalesce(sum(approntato), 0) * 1e0 from ltp where art_codice = 'C4'"));
    };
    EXPECT_EQ(approntato(), QStringLiteral("6"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, numero);
    // The closing button is enabled through this call, made after the order is loaded.
    f->abilita_chiusura_ordine(true);
    EXPECT_TRUE(f->v_evasione_saldo->isEnabled());
    f->v_evasione_saldoClick(nullptr);
    EXPECT_EQ(valore_ditta(QStringLiteral("select situazione from opt where progressivo = :p"), {numero}),
              QStringLiteral("evaso"));
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', situazione, quantita_approntata * 1e0) from opr where "
                                   "progressivo = :p"),
                    {numero}),
              QStringList{"evaso|0"});
    // The reservation is deleted, not just detached from the order.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ltm")), QStringLiteral("0"));
    EXPECT_EQ(approntato(), QStringLiteral("0"));
    // No header at all, so the order is "evaso" without a load for the six pieces that were not
    // made.
    EXPECT_EQ(testate(numero), 0);
    // Once closed, the order cannot be closed a second time from the screen.
    EXPECT_FALSE(f->v_evasione_saldo->isEnabled());
}

} // namespace

#include "QVGESORDP_evasione_test.moc"
