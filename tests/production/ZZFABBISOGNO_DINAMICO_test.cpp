// The shortage of an article in a deposit, against the test server.
#include "ZZFABBISOGNO_DINAMICO.h"

#include "ModuloDiProva.h"
#include "OrdiniProduzione.h"

#include <gtest/gtest.h>

namespace {

using vx_test::Campi;

QString tf(const char* testo) { return QString::fromLatin1(testo); }

// Deposits: A gathers B (stock, committed and ordered) and C (stock); C's
// own stock, gathered elsewhere, does not count under C.
// S: 10 in A, 3 in B, 5 in C. M: 10 in A, minimum 4. K: none in A, maximum 5.
// I: committed 5 on an order awaiting acceptance (not counted), 3 - 1 on a
// free order in B, and component rows of 4 and 6 in A.
// O: ordered 5 awaiting acceptance (not counted), 4 requested on 10/1 but
// confirmed on 1/3, 2 on 15/1, and a production order of 3 finished in A.
class DbFabbisogno : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        vx_test::OrdiniProduzione p(admin(), names().ditta);
        p.deposito(tf("A"));
        p.deposito(tf("B"), {{tf("tma_codice_genorda"), tf("A")}, {tf("tma_codice_impegnato_ordinato"), tf("A")}});
        p.deposito(tf("C"), {{tf("tma_codice_genorda"), tf("A")}});
        for (const char* a : {"S", "M", "K", "I", "O", "N"})
            p.articolo(tf(a));
        p.esistenza(tf("S"), tf("A"), 10);
        p.esistenza(tf("S"), tf("B"), 3);
        p.esistenza(tf("S"), tf("C"), 5);
        p.esistenza(tf("M"), tf("A"), 10, {{tf("scorta_minima"), 4}});
        p.esistenza(tf("K"), tf("A"), 0, {{tf("scorta_massima"), 5}});
        p.esistenza(tf("I"), tf("A"), 0);
        p.esistenza(tf("O"), tf("A"), 0);

        p.riga(tf("tdo"), {{tf("codice"), tf("ACC")}, {tf("richiesta_accettazione"), tf("si")}});
        p.riga(tf("tdo"), {{tf("codice"), tf("LIB")}, {tf("richiesta_accettazione"), tf("no")}});
        p.riga(tf("ovt"), {{tf("progressivo"), 1}, {tf("tdo_codice"), tf("ACC")}, {tf("accettato"), tf("no")}});
        p.riga(tf("ovt"), {{tf("progressivo"), 2}, {tf("tdo_codice"), tf("LIB")}});
        p.riga(tf("ovr"),
               {{tf("progressivo"), 1},
                {tf("riga"), 1},
                {tf("art_codice"), tf("I")},
                {tf("tma_codice"), tf("A")},
                {tf("tum_quantita_base"), 5},
                {tf("situazione"), tf("inserito")}});
        p.riga(tf("ovr"),
               {{tf("progressivo"), 2},
                {tf("riga"), 1},
                {tf("art_codice"), tf("I")},
                {tf("tma_codice"), tf("B")},
                {tf("tum_quantita_base"), 3},
                {tf("tum_quantita_evasa_base"), 1},
                {tf("situazione"), tf("evaso parziale")}});
        p.ordine(tf("S"), 1, {},
                 {Campi{{tf("art_codice"), tf("I")}, {tf("tma_codice"), tf("A")}, {tf("quantita"), 4}},
                  Campi{{tf("art_codice"), tf("I")}, {tf("tma_codice"), tf("A")}, {tf("quantita"), 6}}});
        id_opr =
            admin().scalar(QStringLiteral("select id from `%1`.opr where quantita = 6").arg(names().ditta)).toInt();

        p.riga(tf("tda"), {{tf("codice"), tf("ACC")}, {tf("richiesta_accettazione"), tf("si")}});
        p.riga(tf("tda"), {{tf("codice"), tf("LIB")}});
        p.riga(tf("oat"), {{tf("progressivo"), 1}, {tf("tda_codice"), tf("ACC")}});
        p.riga(tf("oat"), {{tf("progressivo"), 2}, {tf("tda_codice"), tf("LIB")}});
        p.riga(tf("oar"),
               {{tf("progressivo"), 1},
                {tf("riga"), 1},
                {tf("art_codice"), tf("O")},
                {tf("tma_codice"), tf("A")},
                {tf("tum_quantita_base"), 5},
                {tf("situazione"), tf("inserito")}});
        p.riga(tf("oar"),
               {{tf("progressivo"), 2},
                {tf("riga"), 1},
                {tf("art_codice"), tf("O")},
                {tf("tma_codice"), tf("A")},
                {tf("tum_quantita_base"), 4},
                {tf("situazione"), tf("inserito")},
                {tf("data_consegna"), QDate(2024, 1, 10)},
                {tf("data_consegna_confermata"), QDate(2024, 3, 1)}});
        p.riga(tf("oar"),
               {{tf("progressivo"), 2},
                {tf("riga"), 2},
                {tf("art_codice"), tf("O")},
                {tf("tma_codice"), tf("A")},
                {tf("tum_quantita_base"), 2},
                {tf("situazione"), tf("inserito")},
                {tf("data_consegna"), QDate(2024, 1, 15)}});
        p.ordine(tf("O"), 3, {{tf("tma_codice_finiti"), tf("A")}});
    }
    int id_opr = 0;
};

TEST_F(DbFabbisogno, TheShortageByTheTermsSwitchedOn)
{
    // Terms: E stock, m minimum, M maximum cap, I committed, O ordered.
    const struct {
        const char* termini;
        const char* articolo;
        const char* deposito;
        double quantita;
        bool senza_riga; // the 6 of I's component rows left out
        QDate acquisti;
        double atteso;
    } casi[] = {
        {"", "M", "A", 8, false, {}, 8},
        {"", "M", "A", -3, false, {}, 0},
        {"", "M", "A", 0, false, {}, 0},
        {"Em", "M", "A", 8, false, {}, 2},
        {"E", "M", "A", 8, false, {}, 0},
        // B and C gathered under A; C's own stock only while it gathers itself.
        {"E", "S", "A", 20, false, {}, 2},
        {"E", "S", "C", 8, false, {}, 8},
        {"E", "S", "B", 8, false, {}, 8},
        // Committed: the free order's 2 (gathered from B) and both rows.
        {"I", "I", "A", 1, false, {}, 13},
        {"I", "I", "A", 1, true, {}, 7},
        // Ordered: 4 confirmed late, 2, the production order's 3.
        {"O", "O", "A", 10, false, QDate(2024, 2, 1), 5},
        {"O", "O", "A", 10, false, {}, 1},
        // No stock row: no ceiling.
        {"M", "N", "A", 7, false, {}, 7},
        {"EM", "K", "A", 8, false, {}, 5},
        {"EM", "K", "A", 4, false, {}, 4},
        {"EmIOM", "N", "A", 7, false, {}, 7},
    };
    for (const auto& c : casi) {
        const QString t = tf(c.termini);
        TFABDIN fabdin(arc(), t.contains('E'), t.contains('m'), t.contains('M'), t.contains('I'), t.contains('O'));
        EXPECT_DOUBLE_EQ(fabdin.fabbisogno(tf(c.articolo), tf(c.deposito), c.quantita, 0, c.senza_riga ? id_opr : 0,
                                           c.acquisti, {}, {}),
                         c.atteso)
            << c.termini << " " << c.articolo << " " << c.deposito << " " << c.quantita;
    }
}

TEST_F(DbFabbisogno, EachCallRebindsTheSameText)
{
    TFABDIN fabdin(arc(), true, true, false, false, false);
    const QString testo = fabdin.query->SQL().Text();
    EXPECT_DOUBLE_EQ(fabdin.fabbisogno(tf("M"), tf("A"), 8, 0, 0, {}, {}, {}), 2);
    EXPECT_DOUBLE_EQ(fabdin.fabbisogno(tf("S"), tf("A"), 20, 0, 0, {}, {}, {}), 2);
    EXPECT_EQ(fabdin.query->SQL().Text(), testo);
}

} // namespace
