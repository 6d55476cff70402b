// An article valued from its bill of materials and its cycles, against the
// test server.
#include "ZZVALDSB.h"

#include "Exception.h"
#include "ModuloDiProva.h"
#include "OrdiniProduzione.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using vx_test::Campi;

// Decodes as Latin-1, so it suits only the plain ASCII codes and names passed to it; the message
// with an accented letter further down is compared without it.
QString tv(const char* testo) { return QString::fromLatin1(testo); }

// Phases cost 1 an hour: FG "globale", FS "singola". Lines priced 5 by
// the bill itself unless a case says otherwise.
class DbValorizzazioneDistinta : public vx_test::DbModuloCollegato {
protected:
    // Builds one set of bills and cycles that the tests share. P1 to P4 try the coefficient, A a
    // nested bill, L and L2 the two per-unit operators, NB cycles alone, A2 cycles on two levels.
    // Changing a quantity or price here shifts the expected figures in the case tables.
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        // Names STD as the company's standard cost list. This is the list that prices P1 at 7.5
        // when costo_standard is on, even though the test passes LAV as its list.
        arc().arc->ExecSQL(
            QStringLiteral("insert into dit05 (codice, tla_codice_costo_standard) values ('T1', 'STD')"));
        // The company row is written before this call and the archive rows after it, the same
        // order as in the other fixture below.
        riapri();
        // Kept as a member, not a local, because the later tests add their own articles, bills and
        // cycles through it.
        p = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        p->fase(tv("FG"), tv("globale"), {}, {{tv("costo_orario"), 1}});
        p->fase(tv("FS"), tv("singola"), {}, {{tv("costo_orario"), 1}});
        // Coefficients 0, 4 "*", 4 "/", 4 with no operation.
        const struct {
            const char* padre;
            const char* figlio;
            double coefficiente;
            const char* operazione;
        } righe[] = {{"P1", "C1", 0, ""}, {"P2", "C2", 4, "*"}, {"P3", "C3", 4, "/"}, {"P4", "C4", 4, "x"}};
        // The coefficient sits on the component's article, while quantity 2 and price 5 sit on the
        // bill line. The expected materials are therefore 2 × 5 = 10 with coefficient 0, 2 × 4 × 5
        // = 40 with "*", 2 / 4 × 5 = 2.5 with "/", and 10 again for "x", where the 4 is ignored.
        for (const auto& r : righe) {
            p->articolo(tv(r.padre));
            p->articolo(
                tv(r.figlio),
                {{tv("tum_coefficiente_dsb"), r.coefficiente}, {tv("operazione_coefficiente_dsb"), tv(r.operazione)}});
            p->distinta(tv(r.padre), tv(r.figlio), 2, {{tv("prezzo"), 5}});
        }
        // S, 3 in A, holds 2 of X at 1.00.
        for (const char* a : {"A", "S", "X"})
            p->articolo(tv(a));
        // The line for S carries no price, so its cost has to come from its own bill: 3 × (2 ×
        // 1.00) = 6.
        p->distinta(tv("A"), tv("S"), 3);
        p->distinta(tv("S"), tv("X"), 2, {{tv("prezzo"), 1}});
        // Only P1 gets a row in STD. P2 has none, so asking for its standard cost still gives the
        // 40 of its bill.
        p->riga(tv("lsa"),
                {{tv("art_codice"), tv("P1")},
                 {tv("tla_codice"), tv("STD")},
                 {tv("prezzo"), 7.5},
                 {tv("data_inizio"), QDate(2000, 1, 1)},
                 {tv("data_fine"), QDate(2999, 12, 31)}});
        // L on one C1: FG 3 hours, FS 2 per unit, 1.50 a unit in list LAV.
        p->articolo(tv("L"));
        p->distinta(tv("L"), tv("C1"), 1, {{tv("prezzo"), 5}});
        // A phase without an operator counts its hours once, whatever the production: 3 for 10
        // pieces. The next one, with "*", grows with it: 2 × 10 = 20. Together they make the 23
        // expected in singoli.
        p->ciclo(tv("L"), 10, tv("FG"), 3);
        p->ciclo(tv("L"), 20, tv("FS"), 2, {{tv("operatore"), tv("*")}});
        // The price for the whole working of L, which ends up in globali: 1.50 × 10 = 15. No other
        // article has a row in LAV, so globali is 0 in the other cases.
        p->riga(tv("lsa"),
                {{tv("art_codice"), tv("L")},
                 {tv("tla_codice"), tv("LAV")},
                 {tv("prezzo"), 1.5},
                 {tv("data_inizio"), QDate(2000, 1, 1)},
                 {tv("data_fine"), QDate(2999, 12, 31)}});
        // L2: FS 2 units per cycle. NB: cycles and no bill.
        p->articolo(tv("L2"));
        p->distinta(tv("L2"), tv("C1"), 1, {{tv("prezzo"), 5}});
        // With "/" the quantity is the pieces made per cycle, so 10 pieces take 10 / 2 = 5 hours
        // at 1 an hour.
        p->ciclo(tv("L2"), 10, tv("FS"), 2, {{tv("operatore"), tv("/")}});
        p->articolo(tv("NB"));
        // Without a bill these 3 hours are not counted: the case for NB expects 0 in every figure.
        p->ciclo(tv("NB"), 10, tv("FG"), 3);
        // A2: FG 3 hours over S2, 2 in A2, with FS 1 per unit over X.
        p->articolo(tv("A2"));
        p->articolo(tv("S2"));
        p->distinta(tv("A2"), tv("S2"), 2);
        p->distinta(tv("S2"), tv("X"), 1, {{tv("prezzo"), 1}});
        p->ciclo(tv("A2"), 10, tv("FG"), 3);
        // Ten A2 need 10 × 2 = 20 S2, so this cycle costs 20 and A2's own phase adds 3, giving 23.
        // With livello_singolo the descent stops at A2 and only the 3 remains.
        p->ciclo(tv("S2"), 10, tv("FS"), 1, {{tv("operatore"), tv("*")}});
    }
    std::unique_ptr<vx_test::OrdiniProduzione> p;
};

// In each case totale is the sum of the other three figures. tipo_costo chooses which of them are
// filled, but a standard cost found in the list overrides it: P1 gives 7.5 as componenti even for
// "lavorazioni".
TEST_F(DbValorizzazioneDistinta, MaterialsAndCyclesByCase)
{
    const struct {
        const char* articolo;
        bool costo_standard;
        const char* tipo_costo;
        // Pieces to produce. It scales the cycles but not the materials: L for 10 pieces has
        // componenti 5, the cost of one C1, beside 38 of working.
        double produzione;
        bool livello_singolo;
        double totale, componenti, singoli, globali;
    } casi[] = {
        {"P1", false, "tutti", 1, false, 10, 10, 0, 0},
        {"P2", false, "tutti", 1, false, 40, 40, 0, 0},
        {"P3", false, "tutti", 1, false, 2.5, 2.5, 0, 0},
        {"P4", false, "materiali", 1, false, 10, 10, 0, 0},
        // The semi-finished component counts for its quantity in A.
        {"A", false, "materiali", 1, false, 6, 6, 0, 0},
        {"P1", true, "tutti", 1, false, 7.5, 7.5, 0, 0},
        {"P1", true, "lavorazioni", 1, false, 7.5, 7.5, 0, 0},
        {"P2", true, "tutti", 1, false, 40, 40, 0, 0},
        // FG 3 + FS 2 × 10, and 1.50 × 10 from the list.
        {"L", false, "lavorazioni", 10, false, 38, 0, 23, 15},
        {"L", false, "tutti", 10, false, 43, 5, 23, 15},
        {"L", false, "materiali", 10, false, 5, 5, 0, 0},
        {"L2", false, "lavorazioni", 10, false, 5, 0, 5, 0},
        {"NB", false, "tutti", 10, false, 0, 0, 0, 0},
        // S2's cycle priced for 10 × its 2 in A2.
        {"A2", false, "lavorazioni", 10, false, 23, 0, 23, 0},
        {"A2", false, "lavorazioni", 10, true, 3, 0, 3, 0},
    };
    // One object serves all the cases, so a figure carried over from an earlier call would show up
    // as a wrong result in a later one.
    TVALDSB valdsb(arc());
    for (const auto& c : casi) {
        // Started at -1, a value no case expects, so that an output left unwritten fails even
        // where 0 is expected.
        double totale = -1, componenti = -1, singoli = -1, globali = -1;
        valdsb.valorizza_dsb(tv(c.articolo), tv("LAV"), c.costo_standard, totale, componenti, singoli, globali, {},
                             tv(c.tipo_costo), c.produzione, c.livello_singolo);
        const std::string caso = std::string(c.articolo) + " " + c.tipo_costo + (c.livello_singolo ? " singolo" : "");
        EXPECT_DOUBLE_EQ(totale, c.totale) << caso;
        EXPECT_DOUBLE_EQ(componenti, c.componenti) << caso;
        EXPECT_DOUBLE_EQ(singoli, c.singoli) << caso;
        EXPECT_DOUBLE_EQ(globali, c.globali) << caso;
    }
}

// SetUp's company row names no costo_produzione, unlike the one in DbCostoProduzione; setting it
// there would change the first case here.
TEST_F(DbValorizzazioneDistinta, AnUnpricedLineTakesTheForcedKindElseTheProductionOne)
{
    // V has no price on the line and 1.25 in the standard list; the company
    // values production at the last cost, 10.00 for 4 loaded.
    arc().formati.decimali_prezzo_acq = 4;
    p->articolo(tv("PV"));
    p->articolo(tv("V"));
    p->deposito(tv("M1"));
    // No price is given on this line, which is what sends the valuation to the forced or the
    // production kind.
    p->distinta(tv("PV"), tv("V"), 2);
    p->riga(tv("lsa"),
            {{tv("art_codice"), tv("V")},
             {tv("tla_codice"), tv("STD")},
             {tv("prezzo"), 1.25},
             {tv("data_inizio"), QDate(2000, 1, 1)},
             {tv("data_fine"), QDate(2999, 12, 31)}});
    // The movement kind that makes the load count: it increases the valuation and updates the last
    // values as a load. The movement's header refers to it by code, and its row hangs on the
    // header by progressivo.
    p->riga(tv("tmo"),
            {{tv("codice"), tv("CA")}, {tv("valorizzazione"), tv("incrementa")}, {tv("ultimi_valori"), tv("carico")}});
    p->riga(tv("mmt"),
            {{tv("progressivo"), 1},
             {tv("tmo_codice"), tv("CA")},
             {tv("tma_codice"), tv("M1")},
             {tv("data_registrazione"), QDate(2024, 1, 10)}});
    p->riga(tv("mmr"),
            {{tv("progressivo"), 1},
             {tv("riga"), 1},
             {tv("art_codice"), tv("V")},
             {tv("tma_codice"), tv("M1")},
             {tv("tipo_movimento"), tv("normale")},
             {tv("quantita"), 4},
             {tv("importo_euro"), 10}});
    const struct {
        const char* forzata;
        // For 2 of V: the last cost is 10 / 4 = 2.5 a piece, so 5; the forced standard cost is
        // 1.25 a piece, so 2.5.
        double atteso;
    } casi[] = {{"", 5}, {"costo standard", 2.5}};
    TVALDSB valdsb(arc());
    for (const auto& c : casi) {
        double t = -1, m = -1, cs = -1, cg = -1;
        // Only materials are asked for, so the total must equal them; the two cycle figures are
        // passed because the call needs them and are not checked.
        valdsb.valorizza_dsb(tv("PV"), {}, false, t, m, cs, cg, tv(c.forzata), tv("materiali"), 1, false);
        EXPECT_DOUBLE_EQ(m, c.atteso) << c.forzata;
        EXPECT_DOUBLE_EQ(t, c.atteso) << c.forzata;
    }
}

TEST_F(DbValorizzazioneDistinta, ABillHoldingItselfOrAZeroPerUnitCycleRaises)
{
    p->articolo(tv("B"));
    // X already stands under S, so the path from A becomes A, S, X, B, X. The error names X, the
    // article met a second time, and not A, the one being valued.
    p->distinta(tv("X"), tv("B"), 1);
    p->distinta(tv("B"), tv("X"), 1);
    p->articolo(tv("Z"));
    p->distinta(tv("Z"), tv("C1"), 1, {{tv("prezzo"), 5}});
    // With "/" the production is divided by this quantity, so 0 has to be stopped with an error
    // before 10 / 0 is worked out.
    p->ciclo(tv("Z"), 10, tv("FS"), 0, {{tv("operatore"), tv("/")}});
    const struct {
        const char* articolo;
        const char* tipo_costo;
        const char* messaggio;
    } casi[] = {
        {"A", "materiali", "la distinta base dell'articolo [X] contiene se stessa"},
        {"A", "lavorazioni", "la distinta base dell'articolo [X] contiene se stessa"},
        {"Z", "lavorazioni", "quantità del ciclo a zero per la fase FS dell'articolo Z"},
    };
    // Used again after each error, so a failed call must not disturb the next: Z has to give its
    // own message after A has failed twice.
    TVALDSB valdsb(arc());
    for (const auto& c : casi) {
        double t = 0, m = 0, cs = 0, cg = 0;
        try {
            valdsb.valorizza_dsb(tv(c.articolo), {}, false, t, m, cs, cg, {}, tv(c.tipo_costo), 10, false);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << c.articolo << " " << c.tipo_costo << ": no error";
        } catch (const vcl::Exception& e) {
            // toStdString gives UTF-8, so the accented letter in the expected text matches as long
            // as this source is kept in UTF-8.
            EXPECT_EQ(e.Message().toStdString(), c.messaggio);
        }
    }
}

} // namespace

namespace {

// Same job as tv under another name: both unnamed namespaces of a source file are one and the
// same, so a second tv would be a redefinition.
QString tc(const char* testo) { return QString::fromLatin1(testo); }

// A component row of an order. A costo of 0 means no typed cost, and the calculation then looks
// for a price in the lists or, failing that, in the movements.
Campi riga_ordine(const char* articolo, const char* deposito, double quantita, double costo)
{
    return {{tc("art_codice"), tc(articolo)},
            {tc("tma_codice"), tc(deposito)},
            {tc("quantita"), quantita},
            {tc("costo_unitario"), costo}};
}

// A phase of an order. The costo is for the whole quantita, and consuntivo is the part already
// made, which matters only for an order with phase progress.
Campi fase_ordine(double costo, double quantita, double consuntivo, const char* fornitore = "")
{
    return {{tc("costo_totale"), costo},
            {tc("quantita"), quantita},
            {tc("quantita_consuntivo"), consuntivo},
            {tc("frn_codice"), tc(fornitore)}};
}

// Production is valued at standard cost: A 3.00 in the company's list STD
// and 4.00 in DEP of deposit DP, B the same during 2024 only. The finished
// F is 2.00 in FIN during 2024.
class DbCostoProduzione : public vx_test::DbModuloCollegato {
protected:
    // The first test names these orders by number, 1 to 4 in the order they are created here, and
    // relies on 9 not existing. Add new orders after the last one.
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        // Sets the three things the calculation takes from the company: the standard cost list,
        // the list for the finished article and the kind of production cost.
        arc().arc->ExecSQL(QStringLiteral("insert into dit05 (codice, tla_codice_costo_standard, tla_codice, "
                                          "costo_produzione) values ('T1', 'STD', 'FIN', 'costo standard')"));
        riapri();
        arc().formati.decimali_importo = 2;
        // Typed costs are rounded to these four decimals: order 4 counts 0.3333 three times, not
        // 0.333333. The two decimals for amounts are not applied to the result, which stays
        // 2.9999.
        arc().formati.decimali_prezzo_acq = 4;
        vx_test::OrdiniProduzione p(admin(), names().ditta);
        p.deposito(tc("M1"));
        // DP has a standard list of its own; M1 has none and falls back on the company's STD. This
        // is why B costs 4 on a DP row and 3 on an M1 row.
        p.deposito(tc("DP"), {{tc("tla_codice_costo_standard"), tc("DEP")}});
        p.articolo(tc("A"));
        p.articolo(tc("B"));
        p.articolo(tc("F"));
        const struct {
            const char* articolo;
            const char* listino;
            double prezzo;
            QDate dal, al;
        } listini[] = {{"A", "STD", 3, {2000, 1, 1}, {2999, 12, 31}},
                       {"A", "DEP", 4, {2000, 1, 1}, {2999, 12, 31}},
                       {"B", "STD", 3, {2024, 1, 1}, {2024, 12, 31}},
                       {"B", "DEP", 4, {2024, 1, 1}, {2024, 12, 31}},
                       {"F", "FIN", 2, {2024, 1, 1}, {2024, 12, 31}}};
        // A's prices hold on any date a test may run, while those of B and F end with 2024. The
        // cases without a date depend on that gap to find no price for B and F.
        for (const auto& l : listini)
            p.riga(tc("lsa"),
                   {{tc("art_codice"), tc(l.articolo)},
                    {tc("tla_codice"), tc(l.listino)},
                    {tc("prezzo"), l.prezzo},
                    {tc("data_inizio"), l.dal},
                    {tc("data_fine"), l.al}});
        // 1: a typed cost, B by the deposit's list and by the company's, a
        // row on a missing deposit, A by today's standard cost whatever the
        // deposit; phases of 100 and 50 over 10.
        p.ordine(tc("F"), 10, {},
                 {riga_ordine("A", "M1", 2, 2.5), riga_ordine("B", "DP", 1, 0), riga_ordine("B", "M1", 3, 0),
                  riga_ordine("A", "ZZ", 100, 1), riga_ordine("A", "DP", 1, 0)},
                 {fase_ordine(100, 10, 0), fase_ordine(50, 10, 0)});
        // 2: with phase progress, 4 of 10 made inside and 50 outside.
        p.ordine(tc("F"), 10, {{tc("avanzamento_fasi"), tc("si")}}, {riga_ordine("A", "M1", 1, 1)},
                 {fase_ordine(100, 10, 4), fase_ordine(50, 10, 0, "F01")});
        // 3: quantity 0.
        p.ordine(tc("F"), 0, {}, {riga_ordine("A", "M1", 1, 1)}, {fase_ordine(100, 10, 0)});
        // 4: three thirds, rounded to the price decimals row by row.
        p.ordine(tc("F"), 1, {},
                 {riga_ordine("A", "M1", 1, 0.333333), riga_ordine("A", "M1", 1, 0.333333),
                  riga_ordine("A", "M1", 1, 0.333333)});
    }
};

// L is the list price of the finished F and G the phase cost per piece. Order 2 shows progress at
// work: 100 × 4 / 10 = 40 made inside plus 50 outside is 90, over 10 pieces 9, and with L 11; the
// whole order is 10 × 11 + 1 = 111. Order 3 has quantity 0, so G is left out and not divided: L
// alone gives 2, and the whole order is just its row, 1.
TEST_F(DbCostoProduzione, RowsCycleAndWholeOrder)
{
    const QDate nel_2024(2024, 6, 1);
    const struct {
        int progressivo;
        // 0 asks for the whole order, any other number for the unit cost of that row. With
        // solo_ciclo the whole order gives the cost of working one piece, and a row gives 0.
        int riga;
        bool solo_ciclo;
        QDate data;
        double atteso;
    } casi[] = {
        {1, 1, false, nel_2024, 2.5},
        {1, 1, true, nel_2024, 0},
        {1, 2, false, nel_2024, 4},
        {1, 3, false, nel_2024, 3},
        {1, 4, false, nel_2024, 0},
        {1, 5, false, nel_2024, 3},
        // No list row today: the average price, none without movements.
        {1, 3, false, {}, 0},
        {9, 0, false, nel_2024, 0},
        // L 2 + G 150 / 10; today F has no list price.
        {1, 0, true, nel_2024, 17},
        {1, 0, true, {}, 15},
        // 10 × 17 + 2 × 2.5 + 1 × 4 + 3 × 3 + 1 × 3.
        {1, 0, false, nel_2024, 191},
        {2, 0, true, nel_2024, 11},
        {2, 0, false, nel_2024, 111},
        {3, 0, true, nel_2024, 2},
        {3, 0, false, nel_2024, 1},
        {4, 0, false, nel_2024, 2.9999},
    };
    TVALDSB valdsb(arc());
    // Compared within 1e-9 because sums such as 0.3333 taken three times are not exact in binary.
    for (const auto& c : casi)
        EXPECT_NEAR(valdsb.calcola_costo_produzione(c.progressivo, c.riga, c.solo_ciclo, c.data, {}), c.atteso, 1e-9)
            << c.progressivo << "/" << c.riga << (c.solo_ciclo ? " ciclo" : "") << " "
            << c.data.toString().toStdString();
}

// C has no list row: costed by "prezzo medio", the dynamic average at the
// registration date, the year's average when the date is today (or none).
TEST_F(DbCostoProduzione, WithoutAListRowTheAveragePriceAtTheDate)
{
    // Makes 2024 the active year, matching the ese_codice of the loads below, so that the year's
    // average has movements to work on.
    arc().esercizio.esercizio_attivo = tc("2024");
    arc().esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    arc().esercizio.data_fine_esercizio = QDate(2024, 12, 31);
    arc().esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    arc().esercizio.esercizio_chiuso_magazzino_precedente = tc("si");
    vx_test::OrdiniProduzione p(admin(), names().ditta);
    p.articolo(tc("C"));
    p.riga(tc("tmo"), {{tc("codice"), tc("CA")}, {tc("valorizzazione"), tc("incrementa")}});
    // 10 at 4.00 in February, 10 at 8.00 in September.
    const struct {
        int progressivo;
        QDate data;
        double importo;
    } carichi[] = {{901, {2024, 2, 1}, 40}, {902, {2024, 9, 1}, 80}};
    // On 1 June only the first load counts, 40 / 10 = 4; by 1 October both do, 120 / 20 = 6. The
    // year's average is also 6, so the June case is the one that tells the dynamic average from
    // it.
    for (const auto& c : carichi) {
        p.riga(tc("mmt"),
               {{tc("progressivo"), c.progressivo},
                {tc("tmo_codice"), tc("CA")},
                {tc("tma_codice"), tc("M1")},
                {tc("ese_codice"), tc("2024")},
                {tc("data_registrazione"), c.data}});
        p.riga(tc("mmr"),
               {{tc("progressivo"), c.progressivo},
                {tc("riga"), 1},
                {tc("art_codice"), tc("C")},
                {tc("tma_codice"), tc("M1")},
                {tc("tipo_movimento"), tc("normale")},
                {tc("quantita"), 10},
                {tc("quantita_entrate"), 10},
                {tc("importo_euro"), c.importo}});
    }
    // The number is taken from the return value because SetUp has already created orders. The
    // row's cost is 0, so C has to be priced from its movements.
    const int ordine = p.ordine(tc("F"), 1, {}, {riga_ordine("C", "M1", 2, 0)});
    TVALDSB valdsb(arc());
    const struct {
        QDate data;
        double atteso;
    } casi[] = {{{2024, 6, 1}, 4}, {{2024, 10, 1}, 6}, {QDate::currentDate(), 6}, {{}, 6}};
    for (const auto& c : casi)
        EXPECT_NEAR(valdsb.calcola_costo_produzione(ordine, 1, false, c.data, {}), c.atteso, 1e-9)
            << c.data.toString().toStdString();
    // The row counts 2 at the average of its date.
    EXPECT_NEAR(valdsb.calcola_costo_produzione(ordine, 0, false, QDate(2024, 6, 1), {}), 2 + 8, 1e-9);
}

} // namespace
