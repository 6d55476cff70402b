// An order's cost total against the test server: the loads of a fulfilled
// order, the production cost calculation otherwise.
#include "ZZTOTORDP.h"

#include "DMARC.h"
#include "ModuloDiProva.h"
#include "OrdiniProduzione.h"
#include "ZZVALDSB.h"

#include <gtest/gtest.h>

namespace {

using vx_test::Campi;

QString tt(const char* testo) { return QString::fromLatin1(testo); }

// F made of A (typed cost 1.23456 a piece) with one phase of 10 over the
// order's 3 pieces: the calculation gives 3.3333... a piece of labour, so
// every figure it gives needs rounding.
class DbTotaleOrdine : public vx_test::DbModuloCollegato {
protected:
    std::unique_ptr<vx_test::OrdiniProduzione> p;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        arc().arc->ExecSQL(
            QStringLiteral("insert into dit05 (codice, costo_produzione) values ('T1', 'costo standard')"));
        riapri();
        arc().formati.decimali_importo = 2;
        arc().formati.decimali_prezzo_acq = 4;
        p = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        p->deposito(tt("M1"));
        p->articolo(tt("A"));
        p->articolo(tt("F"));
    }

    int ordine(const char* situazione)
    {
        return p->ordine(tt("F"), 3, {{tt("situazione"), tt(situazione)}},
                         {{{tt("art_codice"), tt("A")},
                           {tt("tma_codice"), tt("M1")},
                           {tt("quantita"), 1},
                           {tt("costo_unitario"), 1.23456}}},
                         {{{tt("costo_totale"), 10}, {tt("quantita"), 3}}});
    }

    // A stock movement of `origine` for the order, rows of (article, amount, expenses).
    void movimento(int numero, const char* origine, int ordine, const QList<std::tuple<const char*, double, double>>& r)
    {
        p->riga(tt("mmt"),
                {{tt("progressivo"), numero},
                 {tt("documento_origine"), tt(origine)},
                 {tt("doc_progressivo_origine"), ordine}});
        int n = 0;
        for (const auto& [articolo, importo, spese] : r)
            p->riga(tt("mmr"),
                    {{tt("progressivo"), numero},
                     {tt("riga"), ++n},
                     {tt("art_codice"), tt(articolo)},
                     {tt("importo"), importo},
                     {tt("importo_spese"), spese}});
    }
};

TEST_F(DbTotaleOrdine, AFulfilledOrderSumsTheLoadsOfItsArticle)
{
    const int o = ordine("evaso");
    // The component unloaded in the same movement, and a movement of
    // another origin pointing at the same number, are not the order's cost.
    movimento(1, "ordini produzione", o, {{"F", 100, 20}, {"A", 999, 99}});
    movimento(2, "ordini produzione", o, {{"F", 50, 10}});
    movimento(3, "movimenti magazzino", o, {{"F", 500, 50}});
    movimento(4, "ordini produzione", o + 1, {{"F", 700, 70}});
    double totale = -1, lavorazione = -1;
    totale_ordine_produzione(arc(), o, totale, lavorazione);
    EXPECT_DOUBLE_EQ(totale, 180);
    EXPECT_DOUBLE_EQ(lavorazione, 30);
}

TEST_F(DbTotaleOrdine, WithoutLoadsOrNotFulfilledTheCalculationRounded)
{
    const int senza_carichi = ordine("evaso");
    const int aperto = ordine("evaso parziale");
    // An open order's loads are not its cost yet.
    movimento(1, "ordini produzione", aperto, {{"F", 100, 20}});
    TVALDSB valdsb(arc());
    for (const int o : {senza_carichi, aperto}) {
        double totale = -1, lavorazione = -1;
        totale_ordine_produzione(arc(), o, totale, lavorazione);
        // 3 × 3.3333 + 1.2346 and 3 × 3.3333, to cents.
        EXPECT_DOUBLE_EQ(totale, 11.23) << o;
        EXPECT_DOUBLE_EQ(lavorazione, 10) << o;
        EXPECT_NE(valdsb.calcola_costo_produzione(o, 0, false, {}, {}), totale) << "the case needs rounding";
    }
}

TEST_F(DbTotaleOrdine, AMissingOrderCostsNothing)
{
    double totale = -1, lavorazione = -1;
    totale_ordine_produzione(arc(), 77, totale, lavorazione);
    EXPECT_EQ(totale, 0);
    EXPECT_EQ(lavorazione, 0);
}

} // namespace
