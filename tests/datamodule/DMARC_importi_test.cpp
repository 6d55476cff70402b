// Row amounts, VAT, the taxable part of an amount with VAT, cash-basis VAT
// and markups by price bands, against the test company database.
#include "DMARC.h"

#include "ModuloDiProva.h"
#include "query_vx.h"

#include <gtest/gtest.h>

namespace {

// Seeds the codes the calculations look up. The percentages in tsm are what is left after the
// discount, so S90 means that 90 percent of the amount is still to be paid. Amounts are rounded to
// two decimals, which the expected values below depend on.
class DbImporti : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        arc().formati.decimali_importo = 2;
        ditta(QStringLiteral("insert into tsm (codice, percentuale_totale) values ('S90', 90), ('S95', 95)"));
        ditta(QStringLiteral("insert into tum (codice, gestione_minuti) values ('ORE', 'si'), ('PZ', 'no')"));
        ditta(QStringLiteral("insert into tiv (codice, percentuale) values ('22', 22)"));
    }

    // The arguments of a row calculation, with defaults for a plain row: price without VAT,
    // pieces, exchange rate 1 and 22 percent VAT. The results start at -1, a value no case here
    // produces, so a result still at -1 was not written.
    struct riga {
        QString lordo = QStringLiteral("no");
        QString con_iva = QStringLiteral("no");
        QString tum = QStringLiteral("PZ");
        double quantita = 0;
        double prezzo = 0;
        double cambio = 1;
        double sconto = 0;
        QString tiv = QStringLiteral("22");
        QString tsm;
        QString tsm_art;
        bool solo_iva = false;
        // In and out.
        double importo = -1, importo_valuta = -1, imposta = -1, imposta_valuta = -1, importo_netto = -1;
    };
    // The row is taken by value and its copy is handed over by reference. The caller's row keeps
    // its inputs and can be changed and calculated again.
    riga calcola(riga r)
    {
        arc().calcola_importi_riga(r.lordo, r.con_iva, r.tum, r.quantita, r.prezzo, r.cambio, r.sconto, r.tiv, r.tsm,
                                   r.tsm_art, r.importo, r.importo_valuta, r.imposta, r.imposta_valuta, r.importo_netto,
                                   r.solo_iva);
        return r;
    }
};

TEST_F(DbImporti, TheChainMultiplierOfAMissingCodeIsOneHundred)
{
    EXPECT_DOUBLE_EQ(arc().percentuale_totale_sconto(QStringLiteral("S90")), 90);
    // An unknown or empty code gives 100, the multiplier that leaves an amount unchanged, and not
    // 0, which would wipe it out.
    EXPECT_DOUBLE_EQ(arc().percentuale_totale_sconto(QStringLiteral("NO")), 100);
    EXPECT_DOUBLE_EQ(arc().percentuale_totale_sconto(QString()), 100);
}

TEST_F(DbImporti, RowAmountsInCascadeOnTheGrossAmountAndInHoursAndMinutes)
{
    riga r;
    r.quantita = 2;
    r.prezzo = 10;
    r.tsm = QStringLiteral("S90");
    r.tsm_art = QStringLiteral("S95");
    const riga cascata = calcola(r);
    // The multipliers follow one another: 2 x 10 = 20, x 0.90 = 18, x 0.95 = 17.10. VAT is 17.10 x
    // 0.22 = 3.762, rounded to 3.76.
    EXPECT_DOUBLE_EQ(cascata.importo, 17.10);
    EXPECT_DOUBLE_EQ(cascata.importo_netto, 17.1);
    EXPECT_DOUBLE_EQ(cascata.importo_valuta, 17.10);
    EXPECT_DOUBLE_EQ(cascata.imposta, 3.76);
    EXPECT_DOUBLE_EQ(cascata.imposta_valuta, 3.76);

    // Now both discounts are measured on the full 20: 10 percent is 2 and 5 percent is 1, so 17
    // remains instead of 17.10.
    r.lordo = QStringLiteral("si");
    const riga lordo = calcola(r);
    EXPECT_DOUBLE_EQ(lordo.importo, 17);
    EXPECT_DOUBLE_EQ(lordo.importo_netto, 17);

    // With minutes enabled on the unit, the decimals of the quantity are minutes: 0.45 is 45
    // minutes, or 0.75 hours, and 0.75 x 60 = 45. Read as a decimal it would give 27.
    riga ore;
    ore.tum = QStringLiteral("ORE");
    ore.quantita = 0.45;
    ore.prezzo = 60;
    EXPECT_DOUBLE_EQ(calcola(ore).importo, 45);

    // A discount amount comes off the row; the document currency divides.
    riga sconto;
    sconto.quantita = 3;
    sconto.prezzo = 10.005;
    sconto.sconto = 5;
    sconto.cambio = 2;
    const riga scontata = calcola(sconto);
    // 3 x 10.005 - 5 = 25.015, which rounds to 25.02, while importo_netto keeps the unrounded
    // 25.015. Dividing by the rate of 2 gives 12.51, and VAT on 25.02 is 5.5044, rounded to 5.50.
    EXPECT_DOUBLE_EQ(scontata.importo, 25.02);
    EXPECT_NEAR(scontata.importo_netto, 25.015, 1e-9);
    EXPECT_DOUBLE_EQ(scontata.importo_valuta, 12.51);
    EXPECT_DOUBLE_EQ(scontata.imposta, 5.5);
    EXPECT_DOUBLE_EQ(scontata.imposta_valuta, 2.75);
}

TEST_F(DbImporti, WithoutQuantityTheAmountPassedInIsKeptAndConverted)
{
    riga r;
    // A quantity of 0 switches the price off. The 50 passed in is divided by the rate to give 25,
    // and VAT is worked out on it. importo_netto stays at its -1 because no net amount is
    // calculated on this path.
    r.quantita = 0;
    r.prezzo = 10;
    r.importo = 50;
    r.cambio = 2;
    const riga fatto = calcola(r);
    EXPECT_DOUBLE_EQ(fatto.importo, 50);
    EXPECT_DOUBLE_EQ(fatto.importo_valuta, 25);
    EXPECT_DOUBLE_EQ(fatto.importo_netto, -1);
    EXPECT_DOUBLE_EQ(fatto.imposta, 11);
    EXPECT_DOUBLE_EQ(fatto.imposta_valuta, 5.5);
}

TEST_F(DbImporti, VatFromPricesWithVatOnlyVatAndAMissingVatCode)
{
    riga con_iva;
    con_iva.quantita = 1;
    con_iva.prezzo = 122;
    con_iva.con_iva = QStringLiteral("si");
    const riga inclusa = calcola(con_iva);
    // The amount stays at 122 with its VAT inside, and the tax is taken out of it: 122 x 22 / 122
    // = 22. Adding VAT on top would have given 26.84.
    EXPECT_DOUBLE_EQ(inclusa.importo, 122);
    EXPECT_DOUBLE_EQ(inclusa.imposta, 22);

    riga solo;
    solo.quantita = 2;
    solo.prezzo = 10;
    // Quantity times price would be 20. With solo_iva the 100 passed in stays and the tax is 22
    // percent of it, while the amount in currency is left alone.
    solo.importo = 100;
    solo.solo_iva = true;
    const riga iva = calcola(solo);
    EXPECT_DOUBLE_EQ(iva.importo, 100);
    EXPECT_DOUBLE_EQ(iva.importo_valuta, -1);
    EXPECT_DOUBLE_EQ(iva.imposta, 22);

    riga senza;
    senza.quantita = 2;
    senza.prezzo = 10;
    // No such VAT code: the amount is still calculated, but both taxes keep the values they came
    // in with.
    senza.tiv = QStringLiteral("XX");
    const riga mancante = calcola(senza);
    EXPECT_DOUBLE_EQ(mancante.importo, 20);
    EXPECT_DOUBLE_EQ(mancante.imposta, -1);
    EXPECT_DOUBLE_EQ(mancante.imposta_valuta, -1);
}

TEST(ScorporoIva, TheTaxablePartKeepsTheSignAndFourDecimals)
{
    EXPECT_DOUBLE_EQ(TARC::scorporo_iva(2, 122, 22), 100);
    EXPECT_DOUBLE_EQ(TARC::scorporo_iva(2, -122, 22), -100);
    // 100 / 1.10 = 90.90909, cut to 90.91 with two decimals. Asking for six still gives four,
    // 90.9091.
    EXPECT_DOUBLE_EQ(TARC::scorporo_iva(2, 100, 10), 90.91);
    EXPECT_DOUBLE_EQ(TARC::scorporo_iva(6, 100, 10), 90.9091);
    EXPECT_DOUBLE_EQ(TARC::scorporo_iva(2, 0, 22), 0);
}

TEST_F(DbImporti, MarkupsByPriceBands)
{
    // Each limit is paired with a rounding step: prices up to 20 go to steps of 0.5, prices up to
    // 1000 have step 0. The markup is 30 percent, so 10.1 becomes 13.13 before its step is
    // applied.
    ditta(QStringLiteral("insert into trl (codice, ricarico, limite_01, valore_01, limite_02, valore_02) values "
                         "('R30', 30, 20, 0.5, 1000, 0)"));
    const std::tuple<double, int, bool, double> casi[] = {
        {10, 2, false, 13},     // already a multiple of the step
        {10.1, 2, false, 13.0}, // 13.13 to the nearest half
        {10.1, 2, true, 13.5},  // and away from zero
        {100, 2, false, 130},   // a step of 0 keeps the price as it is
        {100.0001, 2, false, 130.00013},
        {2000.333, 2, false, 2600.43}, // above every limit: rounded to the decimals
        {2000.333, 2, true, 2600.44},
    };
    for (const auto& [prezzo, decimali, eccesso, atteso] : casi)
        EXPECT_NEAR(arc().ricarico_per_fascia(QStringLiteral("R30"), decimali, prezzo, eccesso), atteso, 1e-9)
            << prezzo << " " << eccesso;
    // Without the markup record the price comes back untouched, not even rounded up. The code with
    // a quote checks that such a character does not break the lookup.
    EXPECT_DOUBLE_EQ(arc().ricarico_per_fascia(QStringLiteral("NO"), 2, 10.1, true), 10.1);
    EXPECT_DOUBLE_EQ(arc().ricarico_per_fascia(QStringLiteral("R'0"), 2, 10.1, true), 10.1);
}

// Adds documents, causals and nations, each with a flag for exclusion from cash-basis VAT.
// Documents start with iva_sospensione at 'si', so a 'no' after the check can come just from the
// check. Some codes contain a quote, doubled here for SQL, to exercise the lookups with it.
class DbIvaCassa : public DbImporti {
protected:
    void SetUp() override
    {
        DbImporti::SetUp();
        ditta(QStringLiteral("create table doc_prova (id INT AUTO_INCREMENT NOT NULL PRIMARY KEY, "
                             "tco_codice VARCHAR(4) DEFAULT '', iva_sospensione VARCHAR(2) DEFAULT 'si')"));
        ditta(QStringLiteral("insert into tco (codice, escluso_iva_cassa) values ('ESC', 'si'), ('NOR', 'no'), "
                             "('E''1', 'si')"));
        ditta(QStringLiteral("insert into tna (codice, escluso_iva_cassa) values ('IT', 'no'), ('SM', 'si')"));
        ditta(QStringLiteral("insert into nom (codice, tna_codice) values ('N_IT', 'IT'), ('N_SM', 'SM'), "
                             "('N''X', 'SM')"));
    }
    // iva_sospensione after the check of a document with this causal (none:
    // a document without the field).
    QString controlla(const QString* tco_codice, const QString& nom_codice)
    {
        // The table holds one document at a time, so the query below lands on the one just
        // inserted.
        ditta(QStringLiteral("delete from doc_prova"));
        ditta(QStringLiteral("insert into doc_prova (tco_codice) values (:t)"), {tco_codice ? *tco_codice : QString()});
        TMyQuery_vx documento;
        documento.set_Connection(arc().arcdit);
        // Leaving tco_codice out of the select gives a dataset that lacks the field, though the
        // table has it.
        documento.SQL().set_Text(tco_codice ? QStringLiteral("select * from doc_prova")
                                            : QStringLiteral("select id, iva_sospensione from doc_prova"));
        documento.Open();
        // The check writes into the current record, so the document must be in edit first. The
        // value is read back from that pending edit, and nothing is posted.
        documento.Edit();
        arc().controllo_iva_cassa(&documento, nom_codice);
        return documento.FieldByName(QStringLiteral("iva_sospensione"))->AsString();
    }
};

TEST_F(DbIvaCassa, TheCausalOrTheNationOfTheNameExcludesTheDocument)
{
    const QString esc = QStringLiteral("ESC"), nor = QStringLiteral("NOR"), virgolette = QStringLiteral("E'1"),
                  ignota = QStringLiteral("ZZ");
    // Either side is enough to exclude: ESC does it with nation IT, and SM does it with causal
    // NOR. When neither excludes, or neither code is found, the 'si' is left as it was.
    EXPECT_EQ(controlla(&esc, QStringLiteral("N_IT")), QStringLiteral("no"));
    EXPECT_EQ(controlla(&nor, QStringLiteral("N_SM")), QStringLiteral("no"));
    EXPECT_EQ(controlla(&nor, QStringLiteral("N_IT")), QStringLiteral("si"));
    EXPECT_EQ(controlla(&ignota, QStringLiteral("NESSUNO")), QStringLiteral("si"));
    EXPECT_EQ(controlla(&virgolette, QStringLiteral("N_IT")), QStringLiteral("no"));
    EXPECT_EQ(controlla(&nor, QStringLiteral("N'X")), QStringLiteral("no"));
    // Without a causal field the nation still decides.
    EXPECT_EQ(controlla(nullptr, QStringLiteral("N_SM")), QStringLiteral("no"));
    EXPECT_EQ(controlla(nullptr, QStringLiteral("N_IT")), QStringLiteral("si"));
}

TEST_F(DbIvaCassa, ACompanyWithoutCausalCodesAsksTheNationOnly)
{
    // With the whole table gone the lookup must not fail: ESC no longer excludes anything, and the
    // nation SM still does.
    ditta(QStringLiteral("drop table tco"));
    const QString esc = QStringLiteral("ESC");
    EXPECT_EQ(controlla(&esc, QStringLiteral("N_IT")), QStringLiteral("si"));
    EXPECT_EQ(controlla(&esc, QStringLiteral("N_SM")), QStringLiteral("no"));
}

} // namespace
