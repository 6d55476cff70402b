// The batch fulfilment's work table on the test server: which orders a
// selection offers and with what quantity, the reader's lines taken or
// refused with their reason, the sort orders and the rows handed to the run.
#include "lavoro_evaordp.h"

#include <gtest/gtest.h>

#include "OrdiniProduzione.h"
#include "SchermataDiProva.h"
#include "TMyConnection.h"
#include "query_vx.h"

namespace {

using vx_test::Campi;

QString tl(const char* testo) { return QString::fromUtf8(testo); }

class DbLavoroEvaordp : public vx_test::DbSchermata {
protected:
    // Writes orders, types and articles through the administrator connection; it is created in
    // SetUp because it needs the names of the databases made there.
    std::unique_ptr<vx_test::OrdiniProduzione> p;

    void SetUp() override
    {
        DbSchermata::SetUp();
        m->arc->ExecSQL(tl("insert into dit05 (codice, avanzamento_fasi) values ('T1', 'si')"));
        riapri();
        p = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        p->tipo_ordine(tl("T"));
        // Orders of type TC wait for a confirmation: abilita_evasione has to be "si" before they
        // are offered, as orders 3 and 4 of the first test show.
        p->tipo_ordine(tl("TC"), {{tl("conferma_evasione"), tl("si")}});
        p->articolo(tl("A"));
        p->articolo(tl("B"));
    }
    void TearDown() override
    {
        // The helper works on what the base class set up, so it is released before the base tears
        // that down.
        p.reset();
        DbSchermata::TearDown();
    }
    // Writes one order of type T due on 10 May 2024; what stands in campi replaces these defaults,
    // even with a null, as the missing delivery date of order 2 does.
    int ordine(int numero, const char* art, double quantita, const Campi& campi, const QList<Campi>& fasi = {})
    {
        return p->ordine(
            tl(art), quantita,
            vx_test::con_predefiniti(
                {{tl("progressivo"), numero}, {tl("top_codice"), tl("T")}, {tl("data_consegna"), QDate(2024, 5, 10)}},
                campi),
            {}, fasi);
    }
    // Each row of the active user becomes one string, in the order of insertion. concat_ws leaves
    // out a NULL together with its separator, so the closing bar in "2|60.00|0.00|" also shows
    // that saldo_acconto is empty text and not NULL.
    QStringList lavoro()
    {
        QStringList r;
        const auto q = db::query(m->arcsor,
                                 tl("select concat_ws('|', progressivo, round(quantita, 2), "
                                    "round(quantita_evasa, 2), saldo_acconto) from evaordp where "
                                    "utn_codice = :u order by id"));
        q->Params(0)->set_AsString(m->sessione.utente_attivo);
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            r << q->Fields(0)->AsString();
        return r;
    }
};

TEST_F(DbLavoroEvaordp, TheSelectionOffersTheInternalOrdersThatCanBeFulfilled)
{
    const QList<Campi> aperta{{{tl("situazione"), tl("completata")}, {tl("quantita_prodotti"), 30}},
                              {{tl("situazione"), tl("iniziata")}}};
    // The two phases completed different quantities, so the expected 25 can come from the last one
    // and not from the first one's 30.
    const QList<Campi> completate{{{tl("situazione"), tl("completata")}, {tl("quantita_prodotti"), 30}},
                                  {{tl("situazione"), tl("completata")}, {tl("quantita_prodotti"), 25}}};
    ordine(1, "A", 100, {{tl("frn_codice"), tl("FOR")}});
    // Without a delivery date the order still passes the date limit, and it offers the open part:
    // 100 less 40 is 60.
    ordine(2, "A", 100, {{tl("data_consegna"), QVariant()}, {tl("quantita_evasa"), 40}});
    ordine(3, "A", 100, {{tl("top_codice"), tl("TC")}, {tl("abilita_evasione"), tl("no")}});
    ordine(4, "A", 100, {{tl("top_codice"), tl("TC")}, {tl("abilita_evasione"), tl("si")}});
    ordine(5, "A", 100, {{tl("situazione"), tl("evaso")}});
    ordine(6, "A", 100, {{tl("data_consegna"), QDate(2024, 7, 1)}});
    ordine(7, "B", 100, {{tl("avanzamento_fasi"), tl("si")}}, aperta);
    ordine(8, "B", 100, {{tl("avanzamento_fasi"), tl("si")}}, completate);
    // A partly fulfilled order offers its open quantity, 100 less 10, and not the 25 of its last
    // phase as order 8 does.
    ordine(9, "B", 100,
           {{tl("avanzamento_fasi"), tl("si")}, {tl("situazione"), tl("evaso parziale")}, {tl("quantita_evasa"), 10}},
           completate);

    selezione_evaordp s;
    // The limit lies between the default delivery date of 10 May and the 1 July of order 6.
    s.alla_data = QDate(2024, 6, 1);
    EXPECT_EQ(carica_evaordp(s), 4);
    // The subcontracted, refused, fulfilled and later ones are not offered;
    // a tracked order still "inserito" offers its last completed phase's 25.
    EXPECT_EQ(lavoro(),
              (QStringList{tl("2|60.00|0.00|"), tl("4|100.00|0.00|"), tl("8|25.00|0.00|"), tl("9|90.00|0.00|")}));
    // Order 7 has a phase still running, so it joins just now, with the 30 of the phase already
    // completed.
    s.solo_fasi_completate = false;
    EXPECT_EQ(carica_evaordp(s), 5);
    EXPECT_TRUE(lavoro().contains(tl("7|30.00|0.00|")));
    s.progressivo = 4;
    EXPECT_EQ(carica_evaordp(s), 1);
    // Zero switches the number filter off. Left at 4, it would narrow the next load too, and the
    // empty result would no longer depend on the article alone.
    s.progressivo = 0;
    s.art_codice = tl("Z");
    EXPECT_EQ(carica_evaordp(s), 0);
    // Loading replaces the user's earlier rows, so a selection that finds nothing leaves an empty
    // table.
    EXPECT_TRUE(lavoro().isEmpty());
}

TEST_F(DbLavoroEvaordp, ReaderLinesOfOrdersThatCannotBeFulfilledGiveNoRow)
{
    ordine(7, "A", 100, {});
    ordine(8, "A", 50, {{tl("quantita_evasa"), 10}});
    ordine(9, "A", 50, {{tl("situazione"), tl("evaso")}});
    ordine(10, "A", 50, {{tl("frn_codice"), tl("FOR")}});
    // A line holds article, order number as text, quantity and kind. Blanks around the number and
    // capitals in the kind are accepted: " 8 " with "ACCONTO" gives order 8 a row with 40 open (50
    // less 10) and 15 to fulfil.
    const QStringList scartate = importa_letture_evaordp({{tl("A"), tl("7"), 100, tl("saldo")},
                                                          {tl("A"), tl(" 8 "), 15, tl("ACCONTO")},
                                                          {tl("A"), tl("99"), 1, tl("saldo")},
                                                          {tl("A"), tl("9"), 1, tl("saldo")},
                                                          {tl("A"), tl("10"), 1, tl("saldo")},
                                                          {tl("B"), tl("7"), 1, tl("saldo")},
                                                          {tl("A"), tl("7"), 1, tl("xyz")},
                                                          {tl("A"), tl("7;drop"), 1, tl("saldo")}});
    EXPECT_EQ(lavoro(), (QStringList{tl("7|100.00|100.00|saldo"), tl("8|40.00|15.00|acconto")}));
    // The refusals keep the order of the lines read. Order 7 appears in two of them although its
    // first line was taken, so a bad line does not undo a good one.
    EXPECT_EQ(scartate,
              (QStringList{tl("ordine 99: inesistente"), tl("ordine 9: già evaso"), tl("ordine 10: in conto lavoro"),
                           tl("ordine 7: articolo diverso [B]"), tl("ordine 7: saldo/acconto non valido [xyz]"),
                           tl("ordine 7;drop: numero non valido")}));
}

TEST_F(DbLavoroEvaordp, SortOrdersAndTheRowsOfTheRun)
{
    // Each index starts with the user, as the table is shared between users, and ends with id,
    // which settles the order of equal rows.
    EXPECT_EQ(indice_evaordp(0), tl("utn_codice;art_codice;progressivo;id"));
    EXPECT_EQ(indice_evaordp(1), tl("utn_codice;art_descrizione;progressivo;id"));
    EXPECT_EQ(indice_evaordp(5), tl("utn_codice;data_consegna;art_codice;id"));
    EXPECT_EQ(indice_evaordp(6), tl("utn_codice;data_documento;numero_documento;id"));
    EXPECT_EQ(indice_evaordp(13), tl("utn_codice;avanzamento_fasi;progressivo;id"));

    ordine(7, "A", 100, {{tl("tmo_codice_finiti"), tl("CAR")}, {tl("tma_codice_materie_prime"), tl("M1")}});
    ordine(8, "A", 100, {});
    ordine(9, "A", 100, {});
    selezione_evaordp s;
    s.alla_data = QDate(2024, 6, 1);
    ASSERT_EQ(carica_evaordp(s), 3);
    // Order 8 keeps the zero quantity it was loaded with, so it is missing from the rows of the
    // run. The other two come back as 7 and 9, whatever the order in this list.
    m->arcsor->ExecSQL(tl("update evaordp set quantita_evasa = 40, saldo_acconto = 'acconto', scarti = 'si', "
                          "saldo_materie_prime = 'si' where progressivo in (9, 7)"));
    const std::vector<riga_evasione_ordine> r = righe_evaordp();
    // The size is asserted because the lines below index the vector, which is not checked at run
    // time.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].progressivo, 7);
    EXPECT_EQ(r[1].progressivo, 9);
    EXPECT_EQ(r[0].quantita_evasa, 40);
    // These codes were set on the order itself, so they show that its own deposits and movement
    // kinds reach the run.
    EXPECT_EQ(r[0].tmo_codice_finiti, tl("CAR"));
    EXPECT_EQ(r[0].tma_codice_materie_prime, tl("M1"));
    EXPECT_TRUE(r[0].scarti && r[0].saldo_materie_prime);
}

} // namespace
