// What both totals engines do alike with the analytic entries of a header
// amount: a split over several centres follows a changed amount share by
// share and goes whole when the amount goes, and a causal without
// cost-centre accounting leaves the entries alone.
#include "analitica_testata.h"

#include "AnaliticaDiProva.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using vx_test::Campi;

// Each test runs its body over both rows of lati(), sales first and then purchases, within one
// fixture. The tables and registrazione carry over from the first pass to the second, so whatever
// a test counts overall has to be emptied at the end of a pass.
class DbAnaliticaTestataComune : public vx_test::DbAnaliticaTestata {
protected:
    // One header amount of one engine: the transport of a sales invoice, the
    // first expense of a purchase invoice.
    struct Lato {
        const char* nome;
        QString origine;
        QString tabella;
        const char* colonna;
        bool dare;
        std::function<int(const Campi&)> documento;
        std::function<void(int)> ricalcola;
    };

    std::vector<Lato> lati()
    {
        // The lambdas capture the fixture, so a Lato must not outlive it. The origin stored in the
        // entries and the type handed to the recalculation differ: "fattura immediata ven" against
        // "fattura immediata".
        return {{"vendite", QStringLiteral("fattura immediata ven"), QStringLiteral("fvt"), "importo_spese_trasporto",
                 false, [this](const Campi& c) { return vendita(c); },
                 [this](int p) { ricalcola(QStringLiteral("fattura immediata"), p); }},
                {"acquisti", QStringLiteral("fattura acq"), QStringLiteral("fat"), "importo_spese_01", true,
                 [this](const Campi& c) { return acquisto(c); },
                 [this](int p) { ricalcola_acquisto(QStringLiteral("fattura"), p); }}};
    }

    // The entries of origin row 900001: "cen|amount|accounting-currency amount".
    QStringList quote(const Lato& lato, int progressivo)
    {
        // Debit and credit are summed so that one expected string serves both sides. Ordering by
        // id gives the entries a fixed order, which the tests compare by position.
        return admin().column(QStringLiteral("select concat_ws('|', cen_codice, importo_dare + importo_avere, "
                                             "importo_dare_euro + importo_avere_euro) from `%1`.cem where "
                                             "documento_origine = '%2' and doc_progressivo_origine = %3 and "
                                             "doc_riga_origine = 900001 order by id")
                                  .arg(names().ditta, lato.origine)
                                  .arg(progressivo));
    }
    void imposta(const Lato& lato, int progressivo, double importo)
    {
        // The header is changed first, because the recalculation has to meet the new amount while
        // cem still holds the entries made for the old one.
        cambia_testata(lato.tabella, progressivo, {{QString::fromLatin1(lato.colonna), importo}});
        lato.ricalcola(progressivo);
    }
};

TEST_F(DbAnaliticaTestataComune, UnaRipartizioneSegueLImportoQuotaPerQuota)
{
    for (const Lato& lato : lati()) {
        // Shares are percentages: 60 and 40 of an amount of 50 are 30 and 20, and a cambio of 2
        // divides these to 15 and 10 in accounting currency.
        registrazione->quote = {{QStringLiteral("C1"), 60}, {QStringLiteral("C2"), 40}};
        const int progressivo = lato.documento({{lato.colonna, 50}, {"cambio", 2}});
        lato.ricalcola(progressivo);
        ASSERT_EQ(quote(lato, progressivo), (QStringList{"C1|30.000000|15.000000", "C2|20.000000|10.000000"}))
            << lato.nome;
        // Each entry is scaled by new over old total: 30 * 80 / 50 = 48 and 20 * 80 / 50 = 32.
        imposta(lato, progressivo, 80);
        EXPECT_EQ(quote(lato, progressivo), (QStringList{"C1|48.000000|24.000000", "C2|32.000000|16.000000"}))
            << lato.nome << ": the split's centres stay, the header's centre is not put on them";
        imposta(lato, progressivo, 0);
        EXPECT_TRUE(quote(lato, progressivo).isEmpty()) << lato.nome;
        // One registration in all: the change to 80 and the removal work on the entries already
        // there. The list is then cleared, or the second side would count 2.
        EXPECT_EQ(registrazione->registrate.size(), 1u) << lato.nome;
        registrazione->registrate.clear();
    }
}

TEST_F(DbAnaliticaTestataComune, IlResiduoDelleQuoteVaSullaPrima)
{
    for (const Lato& lato : lati()) {
        registrazione->quote = {
            {QStringLiteral("C1"), 100.0 / 3}, {QStringLiteral("C2"), 100.0 / 3}, {QStringLiteral("C3"), 100.0 / 3}};
        const int progressivo = lato.documento({{lato.colonna, 100}});
        lato.ricalcola(progressivo);
        // Halving thirds of 100 gives 16.67 for C2 and C3 after rounding; C1 takes what is left,
        // 50 - 33.34 = 16.66, so the sum stays exact.
        imposta(lato, progressivo, 50);
        EXPECT_EQ(quote(lato, progressivo),
                  (QStringList{"C1|16.660000|16.660000", "C2|16.670000|16.670000", "C3|16.670000|16.670000"}))
            << lato.nome;
    }
}

TEST_F(DbAnaliticaTestataComune, UnVecchioTotaleZeroLasciaLaPrimaConTuttoLImporto)
{
    for (const Lato& lato : lati()) {
        const int progressivo = lato.documento({{lato.colonna, 30}});
        // 10 and -10 add up to zero, so there is no old total to scale by. One entry is kept with
        // the whole 30 and the other goes.
        for (const double vecchio : {10.0, -10.0})
            voce_esistente(lato.origine, progressivo, 900001, QStringLiteral("TRA"), QStringLiteral("C1"), vecchio,
                           lato.dare);
        lato.ricalcola(progressivo);
        EXPECT_EQ(quote(lato, progressivo), QStringList{"CC1|30.000000|30.000000"})
            << lato.nome << ": alone, the entry takes the header's centre";
        EXPECT_TRUE(registrazione->registrate.empty()) << lato.nome;
    }
}

TEST_F(DbAnaliticaTestataComune, UnaCausaleSenzaAnaliticaNonScriveNullaELasciaLeVoci)
{
    for (const Lato& lato : lati()) {
        const Campi causale = lato.dare ? Campi{{"tda_codice", "TNO"}} : Campi{{"tdo_codice", "FNO"}};
        const int progressivo = lato.documento(causale + Campi{{lato.colonna, 30}, {"tsm_codice", "CA85"}});
        // The stored 5 on C9 differs from the header's 30, so a rewrite of amount or centre would
        // show.
        voce_esistente(lato.origine, progressivo, 900001, QStringLiteral("TRA"), QStringLiteral("C9"), 5, lato.dare);
        lato.ricalcola(progressivo);
        imposta(lato, progressivo, 0);
        EXPECT_EQ(quote(lato, progressivo), QStringList{"C9|5.000000|5.000000"}) << lato.nome;
        // Counts the whole table, since quote() would miss an entry written for another row or
        // document.
        EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from `%1`.cem").arg(names().ditta)),
                  QStringLiteral("1"))
            << lato.nome;
        EXPECT_TRUE(registrazione->registrate.empty()) << lato.nome;
        // Without this the second side would also count the first side's entry and find 2.
        admin().exec(QStringLiteral("delete from `%1`.cem").arg(names().ditta));
    }
}

} // namespace
