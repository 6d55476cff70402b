// A new production order's bill exploded into its component rows and its
// article's cycle into its phases, on fixture bills of the test server: the
// explosion kinds, phantoms, variants, formula variables, equivalents,
// deposits, reservations and costs, and the refusals that leave nothing
// written.
#include "QVGESORDP.h"

#include <functional>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "Exception.h"
#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "QVVISEQU.h"
#include "TField.h"
#include "TMyTable.h"
#include "ZZCALFAS.h"
#include "esplosione_ordine.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"

namespace {

using prova_production::DbOrdineProduzione;
using vx_test::Campi;

// These strings go into the order's tipo_esplosione column as they stand, so they must match the
// stored values exactly. The kind without explosion is written out in its own case.
const QString primo_livello = QStringLiteral("solo primo livello");
const QString tutti_livelli = QStringLiteral("tutti i livelli fino alle materie prime");
const QString semilavorati = QStringLiteral("generazione ordini per tutti i semilavorati");

// A column with its value, the form in which the fixture's helpers take extra columns.
QPair<QString, QVariant> col(const char* nome, const QVariant& valore) { return {QLatin1String(nome), valore}; }

// Articles P (to produce), C1-C3 (plain), S1 (semi-finished: 3 of C3), R
// (raw material with a bill of its own), N (not fiscal), phantoms F (2 of
// C2 and one G) and G (1 of C3); unit NR with 2 decimals.
class DbEsplosioneOrdine : public DbOrdineProduzione {
public:
    // For the cases' preparations.
    using DbOrdineProduzione::esegui_ditta;
    using DbOrdineProduzione::impostazioni;

protected:
    void SetUp() override
    {
        // The helper object is built on the connection and database names of the base class, so
        // the base must be set up first.
        DbOrdineProduzione::SetUp();
        p = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        // The unit is entered before the articles that cite it; its 2 decimals decide the rounding
        // in the conversion case.
        p->riga(QStringLiteral("tum"), {col("codice", "NR"), col("decimali", 2)});
        for (const char* a : {"P", "C1", "C2", "C3", "S1"})
            p->articolo(QLatin1String(a), {col("tipo_articolo", "fiscale"), col("tum_codice", "NR")});
        // R has a bill but is flagged as raw material, which lets the cases check that the flag
        // wins over the bill.
        p->articolo(QStringLiteral("R"), {col("tipo_articolo", "fiscale"), col("materia_prima", "si")});
        p->articolo(QStringLiteral("N"), {col("tipo_articolo", "non fiscale")});
        p->fantasma(QStringLiteral("F"));
        p->fantasma(QStringLiteral("G"));
        p->distinta(QStringLiteral("S1"), QStringLiteral("C3"), 3);
        p->distinta(QStringLiteral("R"), QStringLiteral("C1"), 1);
        // One F therefore resolves to 2 of C2 and, through G, 1 of C3. The nesting is needed by
        // the phantom, phase and recursion tests.
        p->distinta(QStringLiteral("F"), QStringLiteral("C2"), 2);
        p->distinta(QStringLiteral("F"), QStringLiteral("G"), 1);
        p->distinta(QStringLiteral("G"), QStringLiteral("C3"), 1);
    }
    void TearDown() override
    {
        // Released before the base is torn down, the reverse of SetUp, as it was built on the
        // base's connection.
        p.reset();
        DbOrdineProduzione::TearDown();
    }

    // Order 1 of 10 P (or of the columns' article) by `modo`, loaded in the
    // screen and exploded as the posting does it.
    TGESORDP* esplodi(const QString& modo, const QString& colonne = {}, const QVariantList& valori = {},
                      const QString& variante = {})
    {
        // Names and values grow side by side and must stay in the same order: kind, deposit MP,
        // then P unless the caller names an article, then the caller's own columns.
        QString nomi = QStringLiteral("tipo_esplosione, tma_codice_materie_prime");
        QVariantList tutti{modo, QStringLiteral("MP")};
        // This is a plain search in the text, so any column name containing art_codice would also
        // keep P from being added.
        if (!colonne.contains(QLatin1String("art_codice"))) {
            nomi += QStringLiteral(", art_codice");
            tutti << QStringLiteral("P");
        }
        if (!colonne.isEmpty())
            nomi += QStringLiteral(", ") + colonne;
        ordine(1, QStringLiteral("T2"), nomi, tutti + valori);
        TGESORDP* f = apri();
        if (!f)
            return nullptr;
        leggi(f, 1);
        // These three fields are set before the explosion starts: the variant, the article to
        // produce and the order's number.
        f->tvr_codice = variante;
        // Taken from the loaded order rather than assumed to be P, because one case produces R.
        f->codice_finito = f->tabella->FieldByName(QStringLiteral("art_codice"))->AsString();
        f->progressivo_finito = 1;
        // Without `creazione_automatica`: the sub-orders that semi-finished
        // rows start belong to the store path and its tests.
        f->esplosione_ordine->esplodi_distinta();
        return f;
    }
    // Each row becomes one string in row order. concat_ws skips nulls but keeps empty strings, so
    // a null column would shorten the string while an empty one leaves two bars together.
    QStringList righe_ordine(const QString& colonne)
    {
        return righe(
            QStringLiteral("select concat_ws('|', %1) from opr where progressivo = 1 order by riga").arg(colonne));
    }

    std::unique_ptr<vx_test::OrdiniProduzione> p;
};

// What a case adds to the fixture.
struct preparazione {
    // `colonne` and `valori` are parallel and extend the order; `letto` is the list of SQL
    // expressions read back from the rows, and `attese` holds the resulting strings in row order.
    const char* descrizione;
    std::function<void(vx_test::OrdiniProduzione&, DbEsplosioneOrdine&)> prepara;
    QString modo;
    QString colonne;
    QVariantList valori;
    QString variante;
    QString letto;
    QStringList attese;
};

TEST_F(DbEsplosioneOrdine, TheBillBecomesTheRowsOfItsKind)
{
    using P = vx_test::OrdiniProduzione;
    using D = DbEsplosioneOrdine;
    // Adding 0e0 turns the decimal into a floating-point number, so a stored quantity reads as 50
    // without trailing zeros.
    const QString base = QStringLiteral("art_codice, quantita + 0e0, sequenza_dsb");
    // Every quantity is for an order of 10. With L=2 and LL=3 the formula case gives 2 * 3 * 2 *
    // 10 = 120, which replacing L inside LL would spoil. With L=1,5 it gives 2 * 3 * 1.5 * 10 =
    // 90, so the unterminated L=9 is not used. SQRT(S) with S=16 gives 4 * 10 = 40.
    const preparazione casi[] = {
        {"no explosion",
         [](P& p, D&) { p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1); },
         QStringLiteral("nessuno"),
         {},
         {},
         {},
         base,
         {}},
        {"bill lines all of quantity 0",
         [](P& p, D&) {
             // A line of quantity 0 gives no row at all, rather than a row with quantity 0.
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 0);
             p.distinta(QStringLiteral("P"), QStringLiteral("C2"), 0);
         },
         primo_livello,
         {},
         {},
         {},
         base,
         {}},
        {"one component under two parents, all levels, summed",
         [](P& p, D&) {
             p.distinta(QStringLiteral("P"), QStringLiteral("S1"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("C3"), 2);
         },
         tutti_livelli,
         {},
         {},
         {},
         base + QStringLiteral(", semilavorato"),
         {QStringLiteral("C3|50|0|no")}},
        {"two lines of one component, one level",
         [](P& p, D&) {
             // At one level equal components are not merged: each line keeps its own row, quantity
             // and sequence.
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 2);
         },
         primo_livello,
         {},
         {},
         {},
         base,
         {QStringLiteral("C1|10|10"), QStringLiteral("C1|20|20")}},
        {"a raw material to produce, all levels",
         [](P&, D&) {},
         tutti_livelli,
         QStringLiteral("art_codice"),
         {QStringLiteral("R")},
         {},
         base,
         {QStringLiteral("R|10|0")}},
        {"phantoms give their components",
         [](P& p, D&) {
             // F gives 2 * 10 = 20 of C2 and, through G, 10 of C3. Both come out at sequence 0 and
             // take the place of F's line, ahead of C1, which keeps its 20. The next case expects
             // the same 20 and 10 at all levels; a second expansion would double them.
             p.distinta(QStringLiteral("P"), QStringLiteral("F"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
         },
         primo_livello,
         {},
         {},
         {},
         base,
         {QStringLiteral("C2|20|0"), QStringLiteral("C3|10|0"), QStringLiteral("C1|10|20")}},
        {"a phantom at all levels is expanded once",
         [](P& p, D&) { p.distinta(QStringLiteral("P"), QStringLiteral("F"), 1); },
         tutti_livelli,
         {},
         {},
         {},
         base,
         {QStringLiteral("C2|20|0"), QStringLiteral("C3|10|0")}},
        {"a supplier: fiscal rows only, its deposit unless ignored, the line's deposit first",
         [](P& p, D& d) {
             // N is not fiscal and is left out without a gap in the numbering, so C1 is row 1. The
             // order itself has deposit MP, yet C1 goes to FD with supplier F1.
             p.distinta(QStringLiteral("P"), QStringLiteral("N"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("C2"), 1, {col("tma_codice", "DT")});
             // DT carries the flag, but C2 still goes there because its bill line names it.
             d.esegui_ditta(QStringLiteral("update tma set ignora_articoli_produzione = 'si' where codice = 'DT'"));
         },
         primo_livello,
         QStringLiteral("frn_codice"),
         {QStringLiteral("F1")},
         {},
         QStringLiteral("riga, art_codice, tma_codice"),
         {QStringLiteral("1|C1|FD"), QStringLiteral("2|C2|DT")}},
        {"the line's deposit without a supplier",
         [](P& p, D&) { p.distinta(QStringLiteral("P"), QStringLiteral("C2"), 1, {col("tma_codice", "DT")}); },
         primo_livello,
         {},
         {},
         {},
         QStringLiteral("art_codice, tma_codice"),
         {QStringLiteral("C2|DT")}},
        {"the bill unit converted by 12 with * and /, to the unit's decimals",
         [](P& p, D& d) {
             // C1 becomes 1 * 10 * 12 = 120. C2 becomes 0.1 * 10 / 12 = 0.0833, stored as 0.08 by
             // the two decimals of NR.
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("C2"), 0.1);
             d.esegui_ditta(QStringLiteral("update art set tum_codice_dsb = 'KG', tum_coefficiente_dsb = 12, "
                                           "operazione_coefficiente_dsb = '*' where codice = 'C1'"));
             d.esegui_ditta(QStringLiteral("update art set tum_codice_dsb = 'KG', tum_coefficiente_dsb = 12, "
                                           "operazione_coefficiente_dsb = '/' where codice = 'C2'"));
         },
         primo_livello,
         {},
         {},
         {},
         base,
         {QStringLiteral("C1|120|10"), QStringLiteral("C2|0.08|20")}},
        {"semi-finished by their bills in one level",
         [](P& p, D&) {
             // Only S1 counts as semi-finished: it has a bill and is not a raw material. R has a
             // bill but carries the raw-material flag, and C1 has no bill.
             p.distinta(QStringLiteral("P"), QStringLiteral("S1"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("R"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
         },
         primo_livello,
         {},
         {},
         {},
         QStringLiteral("art_codice, semilavorato"),
         {QStringLiteral("S1|si"), QStringLiteral("R|no"), QStringLiteral("C1|no")}},
        {"a raw material with a bill stays a row at all levels",
         [](P& p, D&) { p.distinta(QStringLiteral("P"), QStringLiteral("R"), 1); },
         tutti_livelli,
         {},
         {},
         {},
         QStringLiteral("art_codice, semilavorato"),
         {QStringLiteral("R|no")}},
        {"variant V replaces the line, its line of quantity 0 skipped",
         [](P& p, D&) {
             // The variant's lines refer to the bill line by its id. Both replace C1: the C3 one
             // is dropped for its quantity 0, and the C2 one gives 2 * 10 = 20 at the replaced
             // line's sequence 10.
             const int id = p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
             p.variante(QStringLiteral("P"), QStringLiteral("V"), id, QStringLiteral("C3"), 0, 10);
             p.variante(QStringLiteral("P"), QStringLiteral("V"), id, QStringLiteral("C2"), 2, 20);
             // This line is not tied to the variant, so C3 still appears once, with 10 at sequence
             // 20.
             p.distinta(QStringLiteral("P"), QStringLiteral("C3"), 1);
         },
         primo_livello,
         {},
         {},
         QStringLiteral("V"),
         base,
         {QStringLiteral("C2|20|10"), QStringLiteral("C3|10|20")}},
        {"formula variables by whole names",
         [](P& p, D&) { p.distinta_formula(QStringLiteral("P"), QStringLiteral("C1"), 2, QStringLiteral("LL*L")); },
         primo_livello,
         QStringLiteral("formula"),
         {QStringLiteral("L=2;LL=3;")},
         {},
         QStringLiteral("art_codice, quantita + 0e0, formula"),
         {QStringLiteral("C1|120|2 * LL*L")}},
        {"a decimal comma, a piece after the last ; ignored",
         [](P& p, D&) { p.distinta_formula(QStringLiteral("P"), QStringLiteral("C1"), 2, QStringLiteral("LL*L")); },
         primo_livello,
         QStringLiteral("formula"),
         {QStringLiteral("L=1,5;LL=3;L=9")},
         {},
         QStringLiteral("art_codice, quantita + 0e0"),
         {QStringLiteral("C1|90")}},
        {"a variable inside a function name left alone",
         [](P& p, D&) { p.distinta_formula(QStringLiteral("P"), QStringLiteral("C1"), 1, QStringLiteral("SQRT(S)")); },
         primo_livello,
         QStringLiteral("formula"),
         {QStringLiteral("S=16;")},
         {},
         QStringLiteral("art_codice, quantita + 0e0"),
         {QStringLiteral("C1|40")}},
        {"reserved what the stock leaves free",
         [](P& p, D& d) {
             // The rows need 5, 8 and 5 pieces, chosen to fall below, above and outside what is
             // free.
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 0.5);
             p.distinta(QStringLiteral("P"), QStringLiteral("C2"), 0.8);
             p.distinta(QStringLiteral("P"), QStringLiteral("C3"), 0.5);
             // C1 and C2 each have 10 - 4 = 6 free, so C1 gets its full 5 and C2 only 6 of 8. C3
             // has 10 - 12 = -2 free, and the reservation stops at 0 instead of going negative.
             p.esistenza(QStringLiteral("C1"), QStringLiteral("MP"), 10, {col("approntato", 4)});
             p.esistenza(QStringLiteral("C2"), QStringLiteral("MP"), 10, {col("approntato", 4)});
             p.esistenza(QStringLiteral("C3"), QStringLiteral("MP"), 10, {col("approntato", 12)});
             d.impostazioni(QStringLiteral("assegnazione_produzione = 'si'"));
         },
         primo_livello,
         {},
         {},
         {},
         QStringLiteral("art_codice, quantita + 0e0, quantita_approntata + 0e0"),
         {QStringLiteral("C1|5|5"), QStringLiteral("C2|8|6"), QStringLiteral("C3|5|0")}},
        {"the line's price, else the purchase cost; the note from the line",
         [](P& p, D& d) {
             // C1 takes 3.5 and its note from the bill line. C2 has no price on its line and falls
             // back on the 4.25 entered as its purchase price in MP.
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1,
                        {col("prezzo", 3.5), col("descrizione", "da tagliare")});
             p.distinta(QStringLiteral("P"), QStringLiteral("C2"), 1);
             d.esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, data_carico, prezzo_carico) "
                                           "values ('C2', 'MP', '2024-05-01', 4.25)"));
             d.impostazioni(QStringLiteral("assegna_costo_gesordp = 'si'"));
         },
         primo_livello,
         {},
         {},
         {},
         QStringLiteral("art_codice, costo_unitario + 0e0, note"),
         {QStringLiteral("C1|3.5|da tagliare"), QStringLiteral("C2|4.25|")}},
        {"no purchase cost for a supplier's order",
         [](P& p, D& d) {
             // The same stock and setting as for C2 in the case before; the supplier on the order
             // is the only thing that turns the cost from 4.25 to 0.
             p.distinta(QStringLiteral("P"), QStringLiteral("C2"), 1);
             d.esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, data_carico, prezzo_carico) "
                                           "values ('C2', 'MP', '2024-05-01', 4.25)"));
             d.impostazioni(QStringLiteral("assegna_costo_gesordp = 'si'"));
         },
         primo_livello,
         QStringLiteral("frn_codice"),
         {QStringLiteral("F2")},
         {},
         QStringLiteral("art_codice, costo_unitario + 0e0"),
         {QStringLiteral("C2|0")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // The framework has already run SetUp once, so each case tears down first and then sets up
        // again. This keeps the calls paired, with the framework's final TearDown closing the last
        // case.
        TearDown();
        SetUp();
        // `p` is dereferenced only now because SetUp has just replaced the object. The bill must
        // be complete before the order is exploded.
        c.prepara(*p, *this);
        TGESORDP* f = esplodi(c.modo, c.colonne, c.valori, c.variante);
        ASSERT_TRUE(f);
        EXPECT_EQ(righe_ordine(c.letto), c.attese);
        EXPECT_FALSE(f->esplosione);
        // The work table may not exist at all, as the null check allows; where it does exist it
        // must have been closed.
        EXPECT_TRUE(!f->esplosione_ordine->tabella_lavoro() || !f->esplosione_ordine->tabella_lavoro()->Active())
            << "the work table closed";
    }
}

TEST_F(DbEsplosioneOrdine, APhantomsPhasesFollowTheOrdersOwnOnce)
{
    // Both kinds must give the same phases, so a phantom's cycle must not be added again when all
    // levels are walked.
    for (const QString& modo : {primo_livello, tutti_livelli}) {
        SCOPED_TRACE(modo.toStdString());
        TearDown();
        SetUp();
        p->fase(QStringLiteral("FG"), QStringLiteral("globale"));
        // Phases of a global kind keep the cycle's quantity unscaled, so 1, 2 and 3 reveal which
        // article each phase came from.
        p->ciclo(QStringLiteral("P"), 10, QStringLiteral("FG"), 1);
        p->ciclo(QStringLiteral("F"), 10, QStringLiteral("FG"), 2);
        p->ciclo(QStringLiteral("G"), 10, QStringLiteral("FG"), 3);
        p->distinta(QStringLiteral("P"), QStringLiteral("F"), 1);
        // The order is built by hand instead of through `esplodi`, because the order's own cycle
        // has to be generated before the bill is exploded.
        ordine(1, QStringLiteral("T2"), QStringLiteral("art_codice, tipo_esplosione"), {QStringLiteral("P"), modo});
        TGESORDP* f = apri();
        ASSERT_TRUE(f);
        leggi(f, 1);
        driver->answer_message(vcl::mrOk, QStringLiteral("è stato generato il ciclo di lavorazione"));
        // This call writes sequence 10 and gives the one message. The explosion then appends the
        // phantoms' phases at 11 and 12, counting on from the last sequence and ignoring their own
        // 10.
        f->esplosione_ordine->genera_ciclo(QStringLiteral("P"), false);
        f->esplosione_ordine->esplodi_distinta();
        // Reading by id shows the order in which the phases were written, not only their sequence
        // numbers.
        EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', sequenza, quantita + 0e0) from opc where progressivo "
                                       "= 1 order by id")),
                  (QStringList{QStringLiteral("10|1"), QStringLiteral("11|3"), QStringLiteral("12|2")}))
            << "G's cycle first: its level ends inside F's";
        EXPECT_EQ(driver->messages().size(), 1) << "appended cycles are not told";
    }
}

TEST_F(DbEsplosioneOrdine, TheFourthKindRecordsTheSemiFinishedComponents)
{
    // S1 is needed in 2 * 10 = 20 pieces, the quantity expected in the sub-order record.
    p->distinta(QStringLiteral("P"), QStringLiteral("S1"), 2);
    p->distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
    p->distinta(QStringLiteral("P"), QStringLiteral("R"), 1);
    // Outside a new order's store no sub-order screen starts: its creation
    // empties the table for the user.
    TGESORDP* f = esplodi(semilavorati);
    ASSERT_TRUE(f);
    const auto q = db::query(m->arcsor,
                             QStringLiteral("select art_codice, quantita, progressivo_finito, "
                                            "art_codice_finito from gesordp_semilavorati where "
                                            "utn_codice = :utente order by id"));
    // The work table holds rows of several users, so the query keeps to the active one.
    q->ParamByName(QStringLiteral("utente"))->set_AsString(m->sessione.utente_attivo);
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1) << "R is a raw material: no sub-order";
    EXPECT_EQ(q->FieldByName(QStringLiteral("art_codice"))->AsString(), QStringLiteral("S1"));
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("quantita"))->AsFloat(), 20);
    // The record points back to the order and article it was needed for, as set in `esplodi`.
    EXPECT_EQ(q->FieldByName(QStringLiteral("progressivo_finito"))->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("art_codice_finito"))->AsString(), QStringLiteral("P"));
    // The order's own rows stay at one level: S1 remains a row flagged as semi-finished, and its
    // C3 is not listed.
    EXPECT_EQ(righe_ordine(QStringLiteral("art_codice, semilavorato")),
              (QStringList{QStringLiteral("S1|si"), QStringLiteral("C1|no"), QStringLiteral("R|no")}));
}

TEST_F(DbEsplosioneOrdine, AnEquivalentChosenInTheWindowReplacesTheComponent)
{
    impostazioni(QStringLiteral("utilizzo_equivalenti = 'si'"));
    p->distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
    p->distinta(QStringLiteral("P"), QStringLiteral("C2"), 1);
    // Only C1 is given an equivalent, so the window must open once and never for C2.
    p->riga(QStringLiteral("equ"), {col("art_codice", "C1"), col("art_codice_equivalente", "C3")});
    QStringList offerti;
    driver->handle_form(QStringLiteral("TVISEQU"), [&offerti](QWidget* w) {
        auto* v = dynamic_cast<TVISEQU*>(w);
        offerti << v->codice.toString();
        // The choice is made by writing the code into the window before confirming it; the
        // explosion reads it back from there.
        v->codice = QStringLiteral("C3");
        return int(vcl::mrOk);
    });
    ASSERT_TRUE(esplodi(primo_livello));
    EXPECT_EQ(offerti, QStringList{QStringLiteral("C1")}) << "only the component with equivalents";
    // C3 takes the place of C1, ahead of C2, instead of being added at the end.
    EXPECT_EQ(righe_ordine(QStringLiteral("art_codice")), (QStringList{QStringLiteral("C3"), QStringLiteral("C2")}));
}

TEST_F(DbEsplosioneOrdine, RefusalsLeaveNoRowsAndNoPhases)
{
    // FS is of the single kind, whose quantity depends on the order's, so a zero in the cycle can
    // end up as a divisor.
    p->fase(QStringLiteral("FS"), QStringLiteral("singola"));
    const struct {
        const char* descrizione;
        std::function<void(vx_test::OrdiniProduzione&, DbEsplosioneOrdine&)> prepara;
        QString modo;
        QString messaggio;
    } casi[] = {
        {"a zero coefficient under a division",
         [](vx_test::OrdiniProduzione& p, DbEsplosioneOrdine& d) {
             // C1 comes first and is valid, so the refusal arrives at the second line and the test
             // can show that C1 is not left behind.
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("C2"), 1);
             d.esegui_ditta(QStringLiteral("update art set tum_codice_dsb = 'KG', tum_coefficiente_dsb = 0, "
                                           "operazione_coefficiente_dsb = '/' where codice = 'C2'"));
         },
         primo_livello, QStringLiteral("coefficiente di conversione a zero per l'articolo C2")},
        {"a phantom's cycle quantity of 0 under a divisor",
         [](vx_test::OrdiniProduzione& p, DbEsplosioneOrdine&) {
             // G's cycle is handled before F's and multiplies, so it is valid. F's has no
             // operator, which means dividing by its quantity, here 0.
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("F"), 1);
             p.ciclo(QStringLiteral("G"), 10, QStringLiteral("FS"), 1, {col("operatore", "*")});
             p.ciclo(QStringLiteral("F"), 10, QStringLiteral("FS"), 0);
         },
         primo_livello, QStringLiteral("quantità del ciclo a zero per la fase FS dell'articolo F")},
        {"A into B into A, all levels",
         [](vx_test::OrdiniProduzione& p, DbEsplosioneOrdine&) {
             // The fixture already has C3 under S1, so this last line closes the circle S1, C3,
             // S1.
             p.distinta(QStringLiteral("P"), QStringLiteral("C1"), 1);
             p.distinta(QStringLiteral("P"), QStringLiteral("S1"), 1);
             p.distinta(QStringLiteral("C3"), QStringLiteral("S1"), 1);
         },
         tutti_livelli, QStringLiteral("la distinta base dell'articolo [S1] contiene se stessa")},
        {"a phantom holding itself through another",
         [](vx_test::OrdiniProduzione& p, DbEsplosioneOrdine&) {
             // The fixture already has G under F; adding F under G closes the circle. It is
             // refused even at one level, since phantoms are always opened.
             p.distinta(QStringLiteral("P"), QStringLiteral("F"), 1);
             p.distinta(QStringLiteral("G"), QStringLiteral("F"), 1);
         },
         primo_livello, QStringLiteral("la distinta base dell'articolo [F] contiene se stessa")},
        {"the article to produce in its own bill",
         [](vx_test::OrdiniProduzione& p, DbEsplosioneOrdine&) {
             // The article being produced counts as already open, so the first level is enough to
             // find it again.
             p.distinta(QStringLiteral("P"), QStringLiteral("P"), 1);
         },
         primo_livello, QStringLiteral("la distinta base dell'articolo [P] contiene se stessa")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.descrizione);
        TearDown();
        SetUp();
        // The set-up just run starts from a fresh fixture, so the phase has to be entered again
        // before the cycles that cite it.
        p->fase(QStringLiteral("FS"), QStringLiteral("singola"));
        c.prepara(*p, *this);
        try {
            esplodi(c.modo);
            // This records the failure without leaving the loop, so the table counts below are
            // still checked.
            ADD_FAILURE() << "not refused";
        } catch (const vcl::Exception& e) {
            EXPECT_EQ(e.Message(), c.messaggio);
        }
        // The count covers the whole table and not just order 1, so a row left under another
        // number would show too.
        EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from opr")), QStringLiteral("0"));
        EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from opc")), QStringLiteral("0"));
        // `esplodi` left by the exception and returned nothing, so the screen is looked up among
        // those opened.
        TGESORDP* f = lanciata<TGESORDP>();
        ASSERT_TRUE(f);
        // The flag must be lowered on the exception path as well as after a normal run.
        EXPECT_FALSE(f->esplosione);
    }
}

TEST_F(DbEsplosioneOrdine, AnotherUsersWorkRowsStay)
{
    // Both work tables are shared between users and told apart by utn_codice. A foreign row is put
    // in each before the explosion fills and empties them.
    m->arcsor->ExecSQL(QStringLiteral("insert into gesordp (utn_codice, art_codice, quantita) values ('ALTRO', "
                                      "'X', 7)"));
    m->arcsor->ExecSQL(QStringLiteral("insert into gesordp_semilavorati (utn_codice, art_codice, quantita) values "
                                      "('ALTRO', 'X', 7)"));
    p->distinta(QStringLiteral("P"), QStringLiteral("S1"), 1);
    // The kind with sub-orders is used because it writes to both tables, not only to the first.
    ASSERT_TRUE(esplodi(semilavorati));
    for (const char* tabella : {"gesordp", "gesordp_semilavorati"}) {
        const auto q = db::query(m->arcsor,
                                 QStringLiteral("select concat_ws('|', art_codice, quantita + 0e0) "
                                                "from %1 where utn_codice = 'ALTRO'")
                                     .arg(QLatin1String(tabella)));
        q->Open();
        ASSERT_EQ(q->RecordCount(), 1) << tabella;
        EXPECT_EQ(q->Fields(0)->AsString(), QStringLiteral("X|7")) << tabella;
    }
}

class DbCicloOrdine : public DbEsplosioneOrdine {
protected:
    // Order 1 of 10 P with phase progress; supplier F2 on the cycle's rows.
    TGESORDP* ordine_ciclo(const QString& avanzamento)
    {
        // No explosion kind is set: these tests call the cycle's generation directly and never
        // explode the bill.
        ordine(1, QStringLiteral("T2"), QStringLiteral("art_codice, avanzamento_fasi"),
               {QStringLiteral("P"), avanzamento});
        TGESORDP* f = apri();
        if (f)
            leggi(f, 1);
        return f;
    }
};

TEST_F(DbCicloOrdine, TheCycleBecomesThePhasesByTheirKind)
{
    // Phase progress decides only whether the supplier reaches the phase: F2 with si, blank with
    // no. Everything else must be equal in both passes.
    for (const QString& avanzamento : {QStringLiteral("si"), QStringLiteral("no")}) {
        SCOPED_TRACE(avanzamento.toStdString());
        TearDown();
        SetUp();
        p->fase(QStringLiteral("FG"), QStringLiteral("globale"), QStringLiteral("M1"), {col("costo_orario", 60)});
        p->fase(QStringLiteral("FS"), QStringLiteral("singola"), QStringLiteral("M2"), {col("costo_orario", 60)});
        p->fase(QStringLiteral("FI"), QStringLiteral("ignora"));
        const Campi fornitore{col("frn_codice", "F2"), col("note", "a mano")};
        // For the order of 10, the global phase keeps its 3 as it is.
        p->ciclo(QStringLiteral("P"), 10, QStringLiteral("FG"), 3, fornitore);
        // With * the quantity is multiplied, 2 * 10 = 20. The next phase has no operator and
        // divides, 10 / 4 = 2.5.
        p->ciclo(QStringLiteral("P"), 20, QStringLiteral("FS"), 2, {col("operatore", "*")});
        p->ciclo(QStringLiteral("P"), 30, QStringLiteral("FS"), 4, {col("quantita_attrezzaggio", 1)});
        // A phase of the ignored kind still gets its row, but with quantity 0 instead of 5.
        p->ciclo(QStringLiteral("P"), 40, QStringLiteral("FI"), 5);
        TGESORDP* f = ordine_ciclo(avanzamento);
        ASSERT_TRUE(f);
        // The answer is prepared before the call because the message appears while the cycle is
        // being generated.
        driver->answer_message(vcl::mrOk,
                               QStringLiteral("è stato generato il ciclo di lavorazione\rper la gestione "
                                              "utilizzare il bottone apposito"));
        f->esplosione_ordine->genera_ciclo(QStringLiteral("P"), false);
        EXPECT_EQ(driver->messages().size(), 1);
        const QString terzista = avanzamento == QLatin1String("si") ? QStringLiteral("F2") : QString();
        EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', sequenza, fas_codice, frn_codice, mac_codice, "
                                       "tipo_operazione, quantita + 0e0, note) from opc where progressivo = 1 order "
                                       "by id")),
                  (QStringList{QStringLiteral("10|FG|%1|M1|globale|3|a mano").arg(terzista),
                               QStringLiteral("20|FS||M2|singola|20|"), QStringLiteral("30|FS||M2|singola|2.5|"),
                               QStringLiteral("40|FI|||ignora|0|")}));
        // Expected costs come from the screen's own calculator, so the test checks which arguments
        // the generation passes and not the cost formula itself.
        const auto costo = [f](const QString& frn, const QString& fase, const QString& mac, double q, double a) {
            return f->calfas->calcola_costo(frn, QStringLiteral("P"), QString(), fase, mac, QDate(2024, 6, 1), q, a, 0);
        };
        const QStringList costi = righe(QStringLiteral("select costo_totale + 0e0 from opc where progressivo = 1 "
                                                       "order by id"));
        ASSERT_EQ(costi.size(), 4);
        // F2 is passed in both passes: the cost follows the cycle's supplier even when the phase
        // row shows none.
        EXPECT_DOUBLE_EQ(costi[0].toDouble(),
                         costo(QStringLiteral("F2"), QStringLiteral("FG"), QStringLiteral("M1"), 3, 0));
        // Without this check, two zeros would satisfy the comparison below. That comparison uses
        // the divided quantity 2.5 and the set-up quantity 1.
        EXPECT_NE(costi[2].toDouble(), 0);
        EXPECT_DOUBLE_EQ(costi[2].toDouble(), costo({}, QStringLiteral("FS"), QStringLiteral("M2"), 2.5, 1));
    }
}

TEST_F(DbCicloOrdine, AppendedOrEmptyCyclesAreNotTold)
{
    p->fase(QStringLiteral("FG"), QStringLiteral("globale"));
    p->ciclo(QStringLiteral("P"), 10, QStringLiteral("FG"), 1);
    TGESORDP* f = ordine_ciclo(QStringLiteral("no"));
    ASSERT_TRUE(f);
    // C1 has no cycle, so even a call that is not an append gives neither rows nor a message.
    f->esplosione_ordine->genera_ciclo(QStringLiteral("C1"), false);
    // Appended phases are numbered from the last sequence plus one. On an empty order that gives 1
    // and then 2, not the cycle's own 10, and the second call adds to the first instead of
    // replacing it.
    f->esplosione_ordine->genera_ciclo(QStringLiteral("P"), true);
    f->esplosione_ordine->genera_ciclo(QStringLiteral("P"), true);
    EXPECT_TRUE(driver->messages().isEmpty());
    EXPECT_EQ(righe(QStringLiteral("select sequenza from opc where progressivo = 1 order by id")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

} // namespace
