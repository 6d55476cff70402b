// The subcontract purchase order of a production order, against the test
// server: the short form's questions, the header, the reuse of an open
// order, the row's price, notes and account, and the transaction.
#include "ZZCREA_ORDA_CL.h"

#include "ContoLavoroDiProva.h"
#include "DMARC.h"
#include "ModalResult.h"
#include "QVIMPALF.h"
#include "query_vx.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

using vx_test::Campi;
using vx_test::lancio_cl;
using vx_test::lookup_cl;

// Decodes the literal as UTF-8, so accented texts such as "Quantità" compare correctly with what
// the forms and messages contain.
QString ocl(const char* testo) { return QString::fromUtf8(testo); }

// The arguments of one long-form call; the rest are the order's.
struct chiamata_cl {
    // The defaults describe a call for the whole order. A test changes just the fields it is about
    // and passes the rest on through lungo.
    QString frn_codice = ocl("F1");
    QString tda_codice = ocl("OCL");
    // 0 means no particular phase. Otherwise it is the id of a row of opc, and it ends up in
    // doc_riga_origine.
    int id = 0;
    double quantita = 10;
    // 0 means that the caller gives no price, so the run looks for one in the price list or the
    // components.
    double prezzo = 0;
    // Left null, the row takes the header's delivery date.
    QVariant consegna;
    // When true, the purchase-order screen is launched on the new row after the run, so the test
    // must announce it with atteso_lancio.
    bool gestione = false;
    QString fas_codice = ocl("F20");
    QString fas_descrizione = ocl("Verniciatura");
    QString note = ocl("nota fase");
};

class DbOrdineContoLavoro : public vx_test::DbContoLavoro {
protected:
    std::unique_ptr<TCREA_ORDA_CL> motore;

    void SetUp() override
    {
        DbContoLavoro::SetUp();
        motore = std::make_unique<TCREA_ORDA_CL>(*m);
    }
    void TearDown() override
    {
        // The engine was built on *m, so it is released before the base takes down its own side.
        motore.reset();
        DbContoLavoro::TearDown();
    }

    // The fixed arguments come back in the results: J1 and T1 as cms_codice and tipologia, 15 and
    // 1 June 2024 as the header's reference. The result tells whether the order was written; which
    // one it was is in motore->progressivo_passato.
    bool lungo(int progressivo, const chiamata_cl& c = {})
    {
        return motore->crea_ordine(c.frn_codice, c.tda_codice, ocl("SL"), ocl("PF"), ocl("20"), c.fas_codice,
                                   c.fas_descrizione, c.note, ocl("J1"), ocl("T1"), 15, QDate(2024, 6, 1), c.quantita,
                                   c.prezzo, progressivo, c.id, c.consegna, c.gestione);
    }
    // The phase of sequence `sequenza` of the order.
    int fase(int progressivo, const char* sequenza)
    {
        // The id is looked up by sequence, so the tests do not depend on the number a phase was
        // given.
        return valore_ditta(ocl("select id from opc where progressivo = :p and sequenza = :s"),
                            {progressivo, ocl(sequenza)})
            .toInt();
    }
    // An order of 10 with its in-house cut (10) and its outsourced painting
    // by F1 (20, delivery 20 June).
    int ordine_fasi(const Campi& testata = {})
    {
        // The phases are passed without a sequence; the tests find them as "10" and "20" in this
        // order. Only the second has a supplier and a delivery date of its own.
        return ordine(10, testata,
                      {{{ocl("fas_codice"), ocl("F10")}, {ocl("note"), ocl("a misura")}},
                       {{ocl("fas_codice"), ocl("F20")},
                        {ocl("frn_codice"), ocl("F1")},
                        {ocl("data_consegna"), QDate(2024, 6, 20)}}});
    }
    // The answer of the quantity dialog: `valore`, or Esc; `proposta` gets
    // what it proposed.
    void quantita(double valore, QVariant& proposta, bool escape = false)
    {
        // The handler runs later, inside crea_ordine, and writes through a reference, so
        // `proposta` must outlive that call. It is filled before the field is overwritten with the
        // answer.
        driver->handle_form(ocl("TIMPALF"), [valore, &proposta, escape](QWidget* w) {
            auto* d = static_cast<TIMPALF*>(w);
            proposta = d->valore_passato;
            EXPECT_EQ(d->v_form_caption, ocl("Quantità da ordinare"));
            // The value is set even for Esc, so a test can show that a cancelled quantity is
            // ignored.
            d->valore_passato = valore;
            d->premuto_escape = escape;
            return int(escape ? vcl::mrCancel : vcl::mrOk);
        });
    }
    void ordinati(int progressivo, double quantita)
    {
        // This row has no header in oat, so tests can still expect 0 orders there. What ties it to
        // the production order is documento_origine together with doc_progressivo_origine.
        esegui_ditta(ocl("insert into oar (progressivo, riga, quantita, documento_origine, doc_progressivo_origine) "
                         "values (50, 10, :q, 'produzione', :p)"),
                     {quantita, progressivo});
    }
    // The columns of the one row of a SELECT, by name.
    QMap<QString, QString> colonne(const QString& sql, const QVariantList& valori = {})
    {
        // The values are bound by position, so they must be listed in the order in which the
        // parameters appear in the SQL.
        auto q = db::query(m->arcdit, sql);
        for (int i = 0; i < valori.size(); ++i)
            q->Params(i)->set_Value(valori[i]);
        q->Open();
        QMap<QString, QString> r;
        // No row gives an empty map, and every lookup in it then yields an empty string. Expecting
        // an empty field therefore does not prove that the row exists.
        if (!q->IsEmpty())
            for (int i = 0; i < q->FieldCount(); ++i)
                r.insert(q->Fields(i)->FieldName(), q->Fields(i)->AsString());
        return r;
    }
    QMap<QString, QString> riga_ordine(int riga = 10)
    {
        // Reads the order of the latest run, so it has to be called before another run moves
        // progressivo_passato. Rows are numbered in tens: 10 is the first, 20 the second.
        return colonne(ocl("select * from oar where progressivo = :p and riga = :r"),
                       {motore->progressivo_passato, riga});
    }
};

// ---- the short form

TEST_F(DbOrdineContoLavoro, EverythingOrderedAlreadyIsToldAndNothingIsWritten)
{
    const int p = ordine(10);
    // 10 of 10 are already ordered, so no lookup or quantity dialog is announced: the run must end
    // at the message. The single oar row counted below is this one.
    ordinati(p, 10);
    driver->answer_message(vcl::mrOk,
                           ocl("sono già stati emessi ordini al fornitore per tutta la quantità dell'ordine "
                               "di produzione"));
    motore->crea_ordine(p, 10);
    EXPECT_EQ(valore_ditta(ocl("select count(*) from oat")), ocl("0"));
    EXPECT_EQ(valore_ditta(ocl("select count(*) from oar")), ocl("1"));
}

TEST_F(DbOrdineContoLavoro, APartOrderedIsToldAndTheRestIsProposedAndNotExceeded)
{
    listino_sl(4, ocl("A"));
    const int p = ordine(10);
    ordinati(p, 4);
    driver->answer_message(vcl::mrOk, ocl("sono già stati emessi ordini al fornitore\rper la quantità di 4"));
    QList<lookup_cl> lookup;
    atteso_lookup(lookup);
    QVariant proposta;
    // With 4 of 10 ordered, the dialog proposes 6. The answer of 9 goes beyond that, and the row
    // is written with 6.
    quantita(9, proposta);
    QList<lancio_cl> lanci;
    atteso_lancio(lanci);
    motore->crea_ordine(p, 10);
    EXPECT_EQ(proposta.toDouble(), 6);
    EXPECT_EQ(riga_ordine().value(ocl("quantita")), ocl("6"));
    ASSERT_EQ(lanci.size(), 1);
    EXPECT_EQ(lanci[0].codice, ocl("GESORDA"));
    EXPECT_EQ(lanci[0].parametro.toInt(), motore->progressivo_passato);
    EXPECT_EQ(lanci[0].riga.toInt(), 10);
    EXPECT_TRUE(lanci[0].ordine_confermato);
    // The whole order, with the order's own texts and delivery.
    const auto r = riga_ordine();
    EXPECT_EQ(r.value(ocl("doc_progressivo_origine")), QString::number(p));
    // The short form orders the whole production order, not a phase, hence row 0 as origin.
    EXPECT_EQ(r.value(ocl("doc_riga_origine")), ocl("0"));
    EXPECT_EQ(r.value(ocl("note")), ocl("telai per cancelli"));
    EXPECT_EQ(r.value(ocl("data_consegna")), ocl("01/07/2024"));
}

TEST_F(DbOrdineContoLavoro, EscInTheQuantityWritesNothing)
{
    const int p = ordine(10);
    QList<lookup_cl> lookup;
    atteso_lookup(lookup);
    QVariant proposta;
    // 5 is typed and then cancelled. The proposal is the full 10, since nothing has been ordered
    // yet.
    quantita(5, proposta, true);
    motore->crea_ordine(p, 10);
    EXPECT_EQ(proposta.toDouble(), 10);
    EXPECT_EQ(valore_ditta(ocl("select count(*) from oat")), ocl("0"));
    EXPECT_EQ(valore_ditta(ocl("select count(*) from oar")), ocl("0"));
}

TEST_F(DbOrdineContoLavoro, TheCausalIsTheUsersFirstOrderCausalElseTheCompanys)
{
    const int p = ordine(10);
    QVariant proposta;
    QList<lookup_cl> lookup;
    // No causal of the user: the company's, among all order causals.
    atteso_lookup(lookup);
    // Both runs stop with Esc at the quantity: only the lookups matter here, and no order is
    // written between them.
    quantita(0, proposta, true);
    motore->crea_ordine(p, 10);
    // BOL comes first among MARIO's causals but is not the one proposed, as the lookup is limited
    // to "ordine". OCL is given to LUCA only. That leaves OC2.
    esegui_ditta(ocl("insert into utntda (utn_codice, tda_codice) values ('MARIO', 'BOL'), ('MARIO', 'OC2'), "
                     "('LUCA', 'OCL')"));
    atteso_lookup(lookup);
    quantita(0, proposta, true);
    motore->crea_ordine(p, 10);
    // Both runs append to the same list, so entry 0 is the run without user causals and entry 1
    // the run with them.
    ASSERT_EQ(lookup.size(), 2);
    EXPECT_EQ(lookup[0].nome, ocl("TDZ"));
    EXPECT_EQ(lookup[0].filtro_01.toString(), ocl("ordine"));
    EXPECT_EQ(lookup[0].valore.toString(), ocl("OCL"));
    EXPECT_EQ(lookup[1].nome, ocl("TDAUTN"));
    EXPECT_EQ(lookup[1].filtro_01.toString(), ocl("ordine"));
    EXPECT_EQ(lookup[1].filtro_02.toString(), ocl("MARIO"));
    EXPECT_EQ(lookup[1].valore.toString(), ocl("OC2"));
}

TEST_F(DbOrdineContoLavoro, ACausalThatDoesNotExistEndsTheRunSilently)
{
    const int p = ordine(10);
    QList<lookup_cl> lookup;
    // The lookup answers with a code that is not in the table. No quantity dialog is announced,
    // because the run must end before reaching it.
    atteso_lookup(lookup, ocl("NONC"));
    motore->crea_ordine(p, 10);
    EXPECT_TRUE(driver->messages().isEmpty());
    EXPECT_EQ(valore_ditta(ocl("select count(*) from oat")), ocl("0"));
}

// ---- the header

TEST_F(DbOrdineContoLavoro, ANewHeaderTakesTheCausalTheSupplierAndTheOrder)
{
    // Number 1 of series CL is taken in 2024.
    esegui_ditta(ocl("insert into oat (progressivo, numero_documento, serie_documento, data_documento, frn_codice, "
                     "situazione, stampato) values (99, 1, 'CL', '2024-03-01', 'F2', 'inserito', 'si')"));
    const int p = ordine_fasi();
    // The first number tried is 1, which order 99 already holds in the same series and year. After
    // the message the header gets 2.
    driver->answer_message(vcl::mrOk, ocl("il numero [1] è già stato utilizzato nell'anno"));
    chiamata_cl c;
    // With the painting phase given, the delivery date expected below is the phase's 20 June and
    // not the order's 1 July.
    c.id = fase(p, "20");
    ASSERT_TRUE(lungo(p, c));
    // The values are compared as text, the way AsString gives them: dates as day/month/year, and
    // an empty string for a field without a value.
    const QMap<QString, QString> attesi{
        {ocl("ese_codice"), ocl("2024")},
        {ocl("tipo_documento"), ocl("ordine")},
        {ocl("situazione"), ocl("inserito")},
        {ocl("tda_codice"), ocl("OCL")},
        {ocl("data_registrazione"), ocl("14/06/2024")},
        {ocl("data_documento"), ocl("14/06/2024")},
        {ocl("cen_codice"), ocl("CE1")},
        {ocl("tvc_codice"), ocl("TV1")},
        {ocl("serie_documento"), ocl("CL")},
        {ocl("tcd_codice_apertura"), ocl("AP")},
        {ocl("tcd_codice_chiusura"), ocl("CH")},
        {ocl("numero_documento"), ocl("2")},
        {ocl("tma_codice"), QString()},
        {ocl("frn_codice"), ocl("F1")},
        {ocl("tla_codice"), ocl("LA1")},
        {ocl("tpa_codice"), ocl("P30")},
        {ocl("gen_codice_sconti_fattura"), ocl("G_SF")},
        {ocl("gen_codice_sconto_cassa"), ocl("G_SC")},
        {ocl("lti_progressivo"), ocl("3")},
        {ocl("tiv_codice"), ocl("L3")},
        {ocl("indirizzo"), ocl("D1")},
        {ocl("descrizione1"), ocl("Reparto forni")},
        {ocl("descrizione2"), ocl("capannone 2")},
        {ocl("via"), ocl("via Roma 1")},
        {ocl("cap"), ocl("23900")},
        {ocl("citta"), ocl("Lecco")},
        {ocl("provincia"), ocl("LC")},
        {ocl("tna_codice"), ocl("IT")},
        {ocl("tsp_codice"), ocl("TSD")},
        {ocl("tpo_codice"), ocl("POD")},
        {ocl("tva_codice"), ocl("EUR")},
        {ocl("cambio"), ocl("1")},
        {ocl("tsm_codice"), ocl("PG")},
        {ocl("listino_con_iva"), ocl("no")},
        {ocl("riferimento"), ocl("Ordine produzione: 15")},
        {ocl("data_riferimento"), ocl("01/06/2024")},
        {ocl("data_consegna"), ocl("20/06/2024")},
        {ocl("cms_codice"), ocl("J1")},
        {ocl("tipologia"), ocl("T1")},
        {ocl("tiv_codice_omaggi"), ocl("OM")},
    };
    // The whole header is read once and compared by column name. A column missing from the result
    // reads as empty, so it would fail every entry except tma_codice, which is expected to be
    // empty.
    const auto testata = colonne(ocl("select * from oat where progressivo = :p"), {motore->progressivo_passato});
    for (auto it = attesi.begin(); it != attesi.end(); ++it)
        EXPECT_EQ(testata.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_NE(motore->progressivo_passato, 99);
    // The row takes the header's exemption.
    EXPECT_EQ(riga_ordine().value(ocl("tiv_codice")), ocl("L3"));
}

TEST_F(DbOrdineContoLavoro, TheAddressIsTheSuppliersDestinationElseTheOneNamedAfterItAndTheRateHasSixDecimals)
{
    const int p = ordine(10);
    // F2 has an address named after itself. FU has none, so its address fields stay empty, and its
    // foreign currency shows the rate with six decimals.
    for (const char* fornitore : {"F2", "FU"}) {
        chiamata_cl c;
        c.frn_codice = ocl(fornitore);
        // A price from the caller keeps the price list and the components out of tests that are
        // about something else.
        c.prezzo = 1;
        ASSERT_TRUE(lungo(p, c));
    }
    // No phase is given, so both headers take the delivery date of the order, 1 July.
    EXPECT_EQ(
        righe(ocl("select frn_codice, indirizzo, descrizione1, tsp_codice, tpo_codice, tva_codice, cambio, "
                  "data_consegna from oat order by progressivo")),
        (QStringList{ocl("F2|F2|Zincature sede|TS2|PO2|EUR|1|01/07/2024"), ocl("FU|||||USD|1,234568|01/07/2024")}));
}

TEST_F(DbOrdineContoLavoro, WithoutTheOrderTheHeaderHasNoDeliveryDate)
{
    chiamata_cl c;
    c.prezzo = 1;
    // Order 777 does not exist. The run still succeeds, and it has no order from which to take a
    // delivery date.
    ASSERT_TRUE(lungo(777, c));
    // coalesce turns a null into a word, which tells a date that was never set from one stored as
    // empty text.
    EXPECT_EQ(valore_ditta(ocl("select coalesce(data_consegna, 'nessuna') from oat")), ocl("nessuna"));
    EXPECT_EQ(valore_ditta(ocl("select coalesce(data_consegna, 'nessuna') from oar")), ocl("nessuna"));
}

// ---- reuse of the supplier's open order

TEST_F(DbOrdineContoLavoro, ASecondRowGoesOnTheOpenUnprintedOrderAndAPrintedOneGetsANewOrder)
{
    const int p = ordine(10);
    chiamata_cl c;
    c.prezzo = 1;
    ASSERT_TRUE(lungo(p, c));
    const int primo = motore->progressivo_passato;
    // Same supplier, same causal and not yet printed: the row joins the open order as row 20.
    ASSERT_TRUE(lungo(p, c));
    EXPECT_EQ(motore->progressivo_passato, primo);
    EXPECT_EQ(righe(ocl("select riga from oar where progressivo = :p order by riga"), {primo}),
              (QStringList{ocl("10"), ocl("20")}));
    // Another causal is another order.
    c.tda_codice = ocl("OC2");
    ASSERT_TRUE(lungo(p, c));
    EXPECT_NE(motore->progressivo_passato, primo);
    c.tda_codice = ocl("OCL");
    // Once marked as printed, the first order no longer takes rows, although supplier and causal
    // match again.
    esegui_ditta(ocl("update oat set stampato = 'si' where progressivo = :p"), {primo});
    ASSERT_TRUE(lungo(p, c));
    const int terzo = motore->progressivo_passato;
    EXPECT_NE(terzo, primo);
    // The order with causal OC2, made in between, accounts for the missing number 2.
    EXPECT_EQ(righe(ocl("select numero_documento from oat where progressivo in (:a, :b) order by progressivo"),
                    {primo, terzo}),
              (QStringList{ocl("1"), ocl("3")}));
    // Row numbers start again from 10 on the new order.
    EXPECT_EQ(riga_ordine().value(ocl("riga")), ocl("10"));
}

// ---- the price

struct caso_prezzo_cl {
    // Names the case in the test's name, so it must be unique and contain only letters, digits and
    // underscores.
    const char* nome;
    // The price set up for phase F20; 0 sets up none.
    double prezzo_fase;
    double prezzo;
    // Puts article SL on the price list at 4 with code A.
    bool listino;
    // Links supplier F1 and article SL to another article, P1, for the subcontract work.
    bool arf;
    // Only with "no" are the components priced when no other source gives a price.
    const char* avanzamento_fasi;
    const char* atteso;
    const char* tsm_codice;
};

class DbPrezzoContoLavoro : public DbOrdineContoLavoro, public ::testing::WithParamInterface<caso_prezzo_cl> {};

// Each case also sets up the sources that must lose, so the expected price shows the precedence
// and not merely that a source works.
TEST_P(DbPrezzoContoLavoro, ThePhasePriceWinsThenTheCallersThenTheListThenTheComponents)
{
    const caso_prezzo_cl& k = GetParam();
    if (k.prezzo_fase != 0)
        prezzo_fase(ocl("F20"), k.prezzo_fase);
    if (k.listino)
        listino_sl(4, ocl("A"));
    if (k.arf)
        esegui_ditta(
            ocl("insert into arf (frn_codice, art_codice, art_codice_conto_lavoro) values ('F1', 'SL', 'P1')"));
    // The phase must exist before the call, as its id is what leads the run to the phase price.
    const int p = ordine_fasi({{ocl("avanzamento_fasi"), ocl(k.avanzamento_fasi)}});
    chiamata_cl c;
    c.id = fase(p, "20");
    c.prezzo = k.prezzo;
    ASSERT_TRUE(lungo(p, c));
    const auto r = riga_ordine();
    EXPECT_EQ(r.value(ocl("prezzo")), ocl(k.atteso));
    // Only a price taken from the list brings the list's code with it; the other sources leave it
    // empty.
    EXPECT_EQ(r.value(ocl("tsm_codice")), ocl(k.tsm_codice));
    EXPECT_EQ(r.value(ocl("tsm_codice_art")), QString());
}

// "fase" has 2.5, 3 and 4 available and takes 2.5; "chiamante" has 3 and 4 and takes 3.
// "lavorazione_propria" has SL listed at 4, but the link to P1 keeps that price from being used,
// so it gets 0. "componenti" has no list and no phase progress, so the components give 10,5.
INSTANTIATE_TEST_SUITE_P(Casi, DbPrezzoContoLavoro,
                         ::testing::Values(caso_prezzo_cl{"fase", 2.5, 3, true, false, "si", "2,5", ""},
                                           caso_prezzo_cl{"chiamante", 0, 3, true, false, "si", "3", ""},
                                           caso_prezzo_cl{"listino", 0, 0, true, false, "si", "4", "A"},
                                           caso_prezzo_cl{"lavorazione_propria", 0, 0, true, true, "si", "0", ""},
                                           caso_prezzo_cl{"componenti", 0, 0, false, false, "no", "10,5", ""}),
                         [](const ::testing::TestParamInfo<caso_prezzo_cl>& i) { return std::string(i.param.nome); });

// ---- the notes

TEST_F(DbOrdineContoLavoro, WithoutAPriceTheComponentsArePricedAndListed)
{
    const int p = ordine(10);
    // Neither the caller nor a list gives a price, so the components are priced and their
    // descriptions are added to the note.
    ASSERT_TRUE(lungo(p));
    const auto r = riga_ordine();
    EXPECT_EQ(r.value(ocl("prezzo")), ocl("10,5"));
    EXPECT_EQ(r.value(ocl("note")), ocl("nota fase\r\rLAVORAZIONI\rsabbiatura fine\rfondo grigio"));
    chiamata_cl c;
    c.note.clear();
    ASSERT_TRUE(lungo(p, c));
    // The second run joined the open order, hence row 20. With no note from the caller, the
    // heading comes first, without the leading breaks and with a colon.
    EXPECT_EQ(riga_ordine(20).value(ocl("note")), ocl("LAVORAZIONI:\rsabbiatura fine\rfondo grigio"));
}

TEST_F(DbOrdineContoLavoro, TheArticleNoteIsInTheSuppliersLanguage)
{
    // The article's note goes on the row only if the causal asks for it, so this is switched on
    // for OCL.
    esegui_ditta(ocl("update tda set note_art = 'si' where codice = 'OCL'"));
    esegui_ditta(ocl("update nom set lingua = 'tedesco' where codice = 'F1'"));
    esegui_ditta(ocl("update nom set lingua = 'francese' where codice = 'F2'"));
    const int p = ordine(10);
    chiamata_cl c;
    c.prezzo = 3;
    ASSERT_TRUE(lungo(p, c));
    // F1's language has a text of its own for the article. F2's, below, has none, so the base note
    // is used.
    EXPECT_EQ(riga_ordine().value(ocl("note")), ocl("Hinweis\rnota fase"));
    c.frn_codice = ocl("F2");
    ASSERT_TRUE(lungo(p, c));
    // A different supplier means a different order, so this row is again number 10.
    EXPECT_EQ(riga_ordine().value(ocl("note")), ocl("nota base\rnota fase"));
}

TEST_F(DbOrdineContoLavoro, WithPhaseProgressTheNoteNamesThePhase)
{
    esegui_ditta(ocl("update tda set note_art = 'si' where codice = 'OCL'"));
    const int p = ordine_fasi({{ocl("avanzamento_fasi"), ocl("si")}});
    chiamata_cl c;
    c.id = fase(p, "10");
    c.fas_codice = ocl("F10");
    c.fas_descrizione = ocl("Taglio");
    ASSERT_TRUE(lungo(p, c));
    const auto r = riga_ordine();
    // With phase progress the order of the parts changes: the phase, then the caller's note, then
    // the article's, parted by \r\n. Without it the article's note comes first and the break is a
    // lone \r.
    EXPECT_EQ(r.value(ocl("note")), ocl("tipo lavorazione: F10 Taglio\r\nnota fase\r\nnota base"));
    EXPECT_EQ(r.value(ocl("prezzo")), ocl("0")) << "no components are priced with phase progress";
}

TEST_F(DbOrdineContoLavoro, TheCompanyMayListEveryPhaseOfTheOrder)
{
    esegui_arc(ocl("update dit05 set genera_descrizione_cicli = 'si' where codice = 'T1'"));
    riapri();
    const int p = ordine_fasi();
    chiamata_cl c;
    c.prezzo = 3;
    ASSERT_TRUE(lungo(p, c));
    // Both phases are listed after the caller's note, although the call names no phase id. The cut
    // has a note and shows it under "note"; the painting has none, so its entry ends with a bare
    // break.
    EXPECT_EQ(riga_ordine().value(ocl("note")),
              ocl("nota fase\r\rtipo lavorazione: Taglio\rnote\ra misura\r\rtipo lavorazione: Verniciatura\r"));
}

// ---- account, delivery, totals, the purchase-order screen

TEST_F(DbOrdineContoLavoro, AMissingCounterAccountIsToldAndTheRowIsWrittenWithoutIt)
{
    esegui_ditta(ocl("update tda set proporre_contropartita = 'si' where codice = 'OCL'"));
    const int p = ordine(10);
    chiamata_cl c;
    c.prezzo = 3;
    // Announced once, for the first run only. The second run finds the account added below and
    // must not raise the message.
    driver->answer_message(vcl::mrOk, ocl("non è stata assegnata la contropartita contabile"));
    ASSERT_TRUE(lungo(p, c));
    EXPECT_EQ(riga_ordine().value(ocl("gen_codice")), QString());
    esegui_ditta(ocl("insert into cpa (tcf_codice, taq_codice, gen_codice) values ('CF', 'TQ', 'G_LAV')"));
    ASSERT_TRUE(lungo(p, c));
    // The second row goes on the same open order, as row 20; the first one is not completed
    // afterwards.
    EXPECT_EQ(riga_ordine(20).value(ocl("gen_codice")), ocl("G_LAV"));
}

TEST_F(DbOrdineContoLavoro, TheRowIsDeliveredWhenAskedElseWhenTheHeaderIs)
{
    const int p = ordine_fasi();
    chiamata_cl c;
    c.id = fase(p, "20");
    c.prezzo = 3;
    // No date is asked for, so this row takes the header's, which came from the phase. The next
    // call asks for 25 June and gets it on its own row only.
    ASSERT_TRUE(lungo(p, c));
    c.consegna = QDate(2024, 6, 25);
    ASSERT_TRUE(lungo(p, c));
    // The two comparisons return 1 when the origin matches, which checks the order and phase ids
    // without writing generated numbers into the expected rows.
    EXPECT_EQ(righe(ocl("select riga, data_consegna, cen_codice, tvc_codice, cms_codice, tipologia, documento_origine, "
                        "doc_progressivo_origine = :p, doc_riga_origine = :id from oar order by riga"),
                    {p, c.id}),
              (QStringList{ocl("10|20/06/2024|CE1|TV1|J1|T1|produzione|1|1"),
                           ocl("20|25/06/2024|CE1|TV1|J1|T1|produzione|1|1")}));
}

TEST_F(DbOrdineContoLavoro, TheTotalsAreRecomputedAndTheOrderIsShownOnItsNewRow)
{
    riepilogo_iva_ordini();
    const int p = ordine(10);
    chiamata_cl c;
    c.frn_codice = ocl("F2");
    c.prezzo = 3;
    c.gestione = true;
    QList<lancio_cl> lanci;
    // One launch is announced before each run, and both are collected in the same list.
    atteso_lancio(lanci);
    ASSERT_TRUE(lungo(p, c));
    atteso_lancio(lanci);
    ASSERT_TRUE(lungo(p, c));
    // 10 pieces at 3 make 30, with a tax of 6,6, which is 22%.
    EXPECT_EQ(righe(ocl("select importo, importo_iva, situazione, tipo_movimento, tum_codice, tum_coefficiente, "
                        "tum_quantita_base, descrizione1, descrizione2 from oar where riga = 20")),
              QStringList{ocl("30|6,6|inserito|normale|PZ|1|10|telaio|saldato")});
    // The header adds up both rows: 30+30=60, 6,6+6,6=13,2 and 73,2 in all.
    EXPECT_EQ(righe(ocl("select importo_totale_imponibile, importo_totale_iva, importo_totale from oat")),
              QStringList{ocl("60|13,2|73,2")});
    ASSERT_EQ(lanci.size(), 2);
    EXPECT_EQ(lanci[1].codice, ocl("GESORDA"));
    EXPECT_EQ(lanci[1].parametro.toInt(), motore->progressivo_passato);
    EXPECT_EQ(lanci[1].riga.toInt(), 20);
    EXPECT_TRUE(lanci[1].ordine_confermato);
}

// ---- the transaction and the bound codes

TEST_F(DbOrdineContoLavoro, ARefusedRowLeavesNoHeader)
{
    // The refusal hits the row and not the header, so an oat row left behind would show that the
    // two were not written in one transaction.
    rifiuta_inserimenti(ocl("oar"));
    const int p = ordine(10);
    chiamata_cl c;
    c.prezzo = 3;
    // The screen is asked for, but no launch is announced, since a failed run has no order to
    // show.
    c.gestione = true;
    driver->answer_message(vcl::mrNo, ocl("la transazione non è stata completata correttamente"));
    EXPECT_FALSE(lungo(p, c));
    EXPECT_EQ(valore_ditta(ocl("select count(*) from oat")), ocl("0"));
    // Level 0 shows that the failed run left no transaction open behind it.
    EXPECT_EQ(m->livelli_transazione(), 0);
}

TEST_F(DbOrdineContoLavoro, InsideTheCallersTransactionARefusedRowUndoesTheCallersWorkToo)
{
    rifiuta_inserimenti(ocl("oar"));
    const int p = ordine(10);
    m->inizia_transazione(ocl("no"));
    // A change made by the caller before the run, used below to see how far the rollback reaches.
    esegui_ditta(ocl("update opt set descrizione = 'cambiata'"));
    chiamata_cl c;
    c.prezzo = 3;
    // Inside a transaction opened by the caller, the failure is thrown and not turned into a
    // message and false, so ending the transaction is left to the caller.
    EXPECT_ANY_THROW(lungo(p, c));
    driver->answer_message(vcl::mrNo, ocl("la transazione non è stata completata correttamente"));
    EXPECT_FALSE(m->errore_transazione(ocl("rifiutato")));
    m->annulla_transazione();
    EXPECT_EQ(valore_ditta(ocl("select count(*) from oat")), ocl("0"));
    // The original text is back: the caller's own update went with the rollback, not just the
    // order's header.
    EXPECT_EQ(valore_ditta(ocl("select descrizione from opt")), ocl("telai per cancelli"));
}

TEST_F(DbOrdineContoLavoro, CodesWithAnApostropheAreBound)
{
    // The doubled apostrophe is SQL quoting; the code stored is T'1.
    esegui_arc(ocl("insert into dit04 (codice, art_codice_sconto_cassa_acq, art_codice_sconti_fattura_acq) values "
                   "('T''1', 'SF', 'SC')"));
    esegui_ditta(ocl("insert into utntda (utn_codice, tda_codice) values ('MA''RIO', 'OC2')"));
    // The session gets the plain codes, without doubling. They change after the engine was built,
    // so the run has to read them when it is called.
    m->sessione.ditta_attiva = ocl("T'1");
    m->sessione.utente_attivo = ocl("MA'RIO");
    const int p = ordine(10);
    QList<lookup_cl> lookup;
    atteso_lookup(lookup);
    QVariant proposta;
    quantita(10, proposta);
    QList<lancio_cl> lanci;
    atteso_lancio(lanci);
    motore->crea_ordine(p, 10);
    ASSERT_EQ(lookup.size(), 1);
    EXPECT_EQ(lookup[0].nome, ocl("TDAUTN"));
    EXPECT_EQ(lookup[0].filtro_02.toString(), ocl("MA'RIO"));
    // OC2 can come only from MA'RIO's row and the swapped accounts only from T'1's, so both codes
    // reached their queries intact.
    EXPECT_EQ(righe(ocl("select tda_codice, gen_codice_sconti_fattura, gen_codice_sconto_cassa from oat")),
              QStringList{ocl("OC2|G_SC|G_SF")})
        << "the accounts of the company T'1, whose articles are the other way round";
}

} // namespace
