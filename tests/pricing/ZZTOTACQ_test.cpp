// The purchase totals engine on small purchase documents of the test
// company: header discounts and expenses with their residue, VAT, empty
// rows, split payment, intra and reverse-charge totals, and the families.
#include "ZZTOTACQ.h"

#include "DMARC.h"
#include "DialogDriver.h"
#include "DocumentiVendita.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using vx_test::Campi;

// VAT codes 22, 10 and 04 at their rate, RC a 22 % reverse-charge code, SP
// the company's split-payment reversal. Discount codes S10 (net 90).
// Purchase kinds: TNO plain, TSP with split payment.
class DbTotaliAcquisto : public vx_test::DbModuloCollegato {
protected:
    std::unique_ptr<vx_test::DocumentiVendita> righe;
    std::unique_ptr<TTOTACQ> motore;
    // Starts again at 1 for each test, as the framework builds a new fixture object; within a test
    // it keeps the documents apart.
    int prossimo = 1;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        // Amounts are rounded to cents, which the expected values rely on: 4 % of 29.99 is 1.1996
        // and is stored as 1.20.
        arc().formati.decimali_importo = 2;
        // The company's side of the split payment cases. SP is the code that receives the reversed
        // VAT, so it has to match a VAT code written below; the purchase kind TSP carries the
        // other flag.
        imposta(QStringLiteral("dit"),
                {QStringLiteral("split_payment"), QStringLiteral("tiv_codice_storno_enti_pubblici")},
                {QStringLiteral("si"), QStringLiteral("SP")});
        righe = std::make_unique<vx_test::DocumentiVendita>(admin(), names().ditta);
        struct codice_iva {
            const char* codice;
            int percentuale;
            const char* reverse_charge;
        };
        // RC has the same rate as 22 and differs in its reverse_charge flag alone. SP has rate 0,
        // so its -22.00 in the split payment case comes from the VAT being reversed and not from a
        // percentage.
        for (const codice_iva& c : {codice_iva{"22", 22, "no"}, codice_iva{"10", 10, "no"}, codice_iva{"04", 4, "no"},
                                    codice_iva{"RC", 22, "si"}, codice_iva{"SP", 0, "no"}})
            righe->riga(QStringLiteral("tiv"),
                        {{"codice", c.codice}, {"percentuale", c.percentuale}, {"reverse_charge", c.reverse_charge}});
        // The percentage is what remains, not what is taken off: 90 turns 100.00 into 90.00, a
        // discount of 10.00.
        righe->riga(QStringLiteral("tsm"), {{"codice", "S10"}, {"percentuale_totale", 90}});
        righe->riga(QStringLiteral("tda"), {{"codice", "TNO"}});
        righe->riga(QStringLiteral("tda"), {{"codice", "TSP"}, {"split_payment", "si"}});
        motore = std::make_unique<TTOTACQ>();
    }
    void TearDown() override
    {
        motore.reset();
        righe.reset();
        DbModuloCollegato::TearDown();
    }

    // A header of the family `famiglia` ("fa", "ra", ...) and its VAT rows.
    int documento(const QString& famiglia, const QString& tipo, Campi testata, const QList<Campi>& iva)
    {
        // This number links the header to its VAT rows and is returned so that the engine and the
        // two readers below can find the document. The family picks the tables by suffix: "fa"
        // writes the header to "fat" and the rows to "fai".
        const int progressivo = prossimo++;
        testata.prepend({QStringLiteral("tipo_documento"), tipo});
        testata.prepend({QStringLiteral("progressivo"), progressivo});
        // TNO is a default. A case that names its own kind, such as TSP, must not end up with the
        // column twice in its row.
        if (std::none_of(testata.begin(), testata.end(),
                         [](const auto& c) { return c.first == QLatin1String("tda_codice"); }))
            testata.append({QStringLiteral("tda_codice"), QStringLiteral("TNO")});
        righe->riga(famiglia + u't', testata);
        for (Campi riga : iva) {
            riga.prepend({QStringLiteral("progressivo"), progressivo});
            righe->riga(famiglia + u'i', riga);
        }
        return progressivo;
    }

    QStringList iva(const QString& famiglia, int progressivo)
    {
        // The sort fixes the order of the expected lists, with "normale" ahead of "omaggio" under
        // the same code. concat_ws skips nulls, so a null column would shorten the line and fail
        // the comparison.
        return admin().column(
            QStringLiteral("select concat_ws('|', tiv_codice, tipo_movimento, importo_sconto_percentuale, "
                           "importo_sconto, importo_spese_01, importo_spese_02, importo_imponibile, importo_iva) "
                           "from `%1`.%2i where progressivo = %3 order by tiv_codice, tipo_movimento")
                .arg(names().ditta, famiglia)
                .arg(progressivo));
    }
    QString testata(const QString& famiglia, int progressivo)
    {
        // The last field, modificato, is "no" in all the expected lines: a recomputed header must
        // not be marked as modified.
        return admin().scalar(
            QStringLiteral("select concat_ws('|', importo_sconto_finale, importo_sconto, importo_spese_01, "
                           "importo_spese_02, importo_totale_imponibile, importo_totale_iva, importo_totale, "
                           "importo_totale_euro, importo_totale_imponibile_euro, modificato) from `%1`.%2t where "
                           "progressivo = %3")
                .arg(names().ditta, famiglia)
                .arg(progressivo));
    }
};

Campi riepilogo(const char* codice, double importo, const char* tipo = "normale")
{
    return {{"tiv_codice", codice}, {"tipo_movimento", tipo}, {"importo", importo}};
}

struct CasoAcquisto {
    const char* nome;
    const char* famiglia;
    const char* tipo;
    // Flags here decide whether VAT reaches the total. For intra and reverse charge the VAT row
    // keeps its 22.00 while the header shows 0.00. Reverse charge takes the flag on the header and
    // on the code: with reverse_change set but plain code 22, the total is still 122.00.
    Campi testata;
    // The set of rows can change. Expense 1 on code 10, with a row for 22 alone, adds a row for 10
    // holding the whole 50.00. Of two rows at zero, 10 is deleted and 22 stays, so the document
    // keeps one.
    QList<Campi> iva;
    // In the gift case S10 on 300.00 of normal rows gives 30.00. The gift row of 50.00 takes 5.00
    // as its share, so the first row drops from 10.00 to 5.00 and the shares still add up to
    // 30.00.
    QStringList atteso_iva; // codice|tipo|sconto %|sconto|spese 1|spese 2|imponibile|iva
    // The gift's 45.00 stays out of the header's taxable total, 95 + 180 = 275, but its VAT is in,
    // 9.50 + 39.60 + 9.90 = 59.00. Euro figures are divided by cambio: the quote's 122.00 at rate
    // 2 is 61.00.
    const char* atteso; // sconto finale|sconto|spese 1|spese 2|imponibile|iva|totale|totale €|imponibile €|modificato
    // Repeated runs expose amounts that build up, such as a second split payment reversal or an
    // expense grossed up from its own earlier result.
    int ricalcoli = 2; // a second recomputation must change nothing
};

TEST_F(DbTotaliAcquisto, CasiDelCalcolo)
{
    const char* fattura = "fattura";
    // Expense 2 is spread on 330.00, the rows plus expense 1: the 22 row gets 200 / 330 of 30.00,
    // which is 18.18, and the first row the other 11.82. With VAT-inclusive prices the expense of
    // 10.00 becomes 12.20 on the row, and (122.00 + 12.20) / 1.22 is the taxable 110.00; the
    // header keeps 10.00, so a later run starts from the same figure.
    const CasoAcquisto casi[] = {
        {"net 90 over 100 and 200",
         "fa",
         fattura,
         {{"tsm_codice_sconto", "S10"}},
         {riepilogo("10", 100), riepilogo("22", 200)},
         {"10|normale|10.000000|0.000000|0.000000|0.000000|90.000000|9.000000",
          "22|normale|20.000000|0.000000|0.000000|0.000000|180.000000|39.600000"},
         "30.000000|0.000000|0.000000|0.000000|270.000000|48.600000|318.600000|318.600000|270.000000|no"},
        {"a gift row shares the discount, the first row gives it back",
         "fa",
         fattura,
         {{"tsm_codice_sconto", "S10"}},
         {riepilogo("10", 100), riepilogo("22", 200), riepilogo("22", 50, "omaggio")},
         {"10|normale|5.000000|0.000000|0.000000|0.000000|95.000000|9.500000",
          "22|normale|20.000000|0.000000|0.000000|0.000000|180.000000|39.600000",
          "22|omaggio|5.000000|0.000000|0.000000|0.000000|45.000000|9.900000"},
         "30.000000|0.000000|0.000000|0.000000|275.000000|59.000000|334.000000|334.000000|275.000000|no"},
        {"a discount code not in tsm",
         "fa",
         fattura,
         {{"tsm_codice_sconto", "XX"}},
         {riepilogo("10", 100)},
         {"10|normale|0.000000|0.000000|0.000000|0.000000|100.000000|10.000000"},
         "0.000000|0.000000|0.000000|0.000000|100.000000|10.000000|110.000000|110.000000|100.000000|no"},
        {"amount discount 10.00 over three rows of 33.33",
         "fa",
         fattura,
         {{"importo_sconto", 10}},
         {riepilogo("04", 33.33), riepilogo("10", 33.33), riepilogo("22", 33.33)},
         {"04|normale|0.000000|3.340000|0.000000|0.000000|29.990000|1.200000",
          "10|normale|0.000000|3.330000|0.000000|0.000000|30.000000|3.000000",
          "22|normale|0.000000|3.330000|0.000000|0.000000|30.000000|6.600000"},
         "0.000000|10.000000|0.000000|0.000000|89.990000|10.800000|100.790000|100.790000|89.990000|no"},
        {"expense 1 whole on a code without a VAT row",
         "fa",
         fattura,
         {{"importo_spese_01", 50}, {"tiv_codice_spese_01", "10"}},
         {riepilogo("22", 100)},
         {"10|normale|0.000000|0.000000|50.000000|0.000000|50.000000|5.000000",
          "22|normale|0.000000|0.000000|0.000000|0.000000|100.000000|22.000000"},
         "0.000000|0.000000|50.000000|0.000000|150.000000|27.000000|177.000000|177.000000|150.000000|no"},
        {"expense 2 spread on a base holding expense 1",
         "fa",
         fattura,
         {{"importo_spese_01", 30},
          {"iva_ripartita_spese_01", "si"},
          {"importo_spese_02", 30},
          {"iva_ripartita_spese_02", "si"}},
         {riepilogo("10", 100), riepilogo("22", 200)},
         {"10|normale|0.000000|0.000000|10.000000|11.820000|121.820000|12.180000",
          "22|normale|0.000000|0.000000|20.000000|18.180000|238.180000|52.400000"},
         "0.000000|0.000000|30.000000|30.000000|360.000000|64.580000|424.580000|424.580000|360.000000|no"},
        {"VAT-inclusive expense grossed up on the row only, three times",
         "fa",
         fattura,
         {{"listino_con_iva", "si"}, {"importo_spese_01", 10}, {"tiv_codice_spese_01", "22"}},
         {riepilogo("22", 122)},
         {"22|normale|0.000000|0.000000|12.200000|0.000000|110.000000|24.200000"},
         "0.000000|0.000000|10.000000|0.000000|110.000000|24.200000|134.200000|134.200000|110.000000|no",
         3},
        {"one empty row is kept",
         "fa",
         fattura,
         {},
         {riepilogo("22", 0)},
         {"22|normale|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000"},
         "0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|no"},
        {"of two empty rows one is deleted",
         "fa",
         fattura,
         {},
         {riepilogo("10", 0), riepilogo("22", 0)},
         {"22|normale|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000"},
         "0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|no"},
        {"intra-community: VAT out of the total",
         "fa",
         fattura,
         {{"intra", "si"}},
         {riepilogo("22", 100)},
         {"22|normale|0.000000|0.000000|0.000000|0.000000|100.000000|22.000000"},
         "0.000000|0.000000|0.000000|0.000000|100.000000|0.000000|100.000000|100.000000|100.000000|no"},
        {"reverse charge header and code: VAT out of the total",
         "fa",
         fattura,
         {{"reverse_change", "si"}},
         {riepilogo("RC", 100)},
         {"RC|normale|0.000000|0.000000|0.000000|0.000000|100.000000|22.000000"},
         "0.000000|0.000000|0.000000|0.000000|100.000000|0.000000|100.000000|100.000000|100.000000|no"},
        {"split payment reverses the VAT on the company's code",
         "fa",
         fattura,
         {{"tda_codice", "TSP"}},
         {riepilogo("22", 100)},
         {"22|normale|0.000000|0.000000|0.000000|0.000000|100.000000|22.000000",
          "SP|normale|0.000000|0.000000|0.000000|0.000000|0.000000|-22.000000"},
         "0.000000|0.000000|0.000000|0.000000|100.000000|0.000000|100.000000|100.000000|100.000000|no",
         2},
        {"split payment: a reverse-charge header gets no reversal",
         "fa",
         fattura,
         {{"tda_codice", "TSP"}, {"reverse_change", "si"}},
         {riepilogo("22", 100)},
         {"22|normale|0.000000|0.000000|0.000000|0.000000|100.000000|22.000000"},
         "0.000000|0.000000|0.000000|0.000000|100.000000|22.000000|122.000000|122.000000|100.000000|no"},
        {"credit note",
         "fa",
         "nota credito",
         {},
         {riepilogo("22", 100)},
         {"22|normale|0.000000|0.000000|0.000000|0.000000|100.000000|22.000000"},
         "0.000000|0.000000|0.000000|0.000000|100.000000|22.000000|122.000000|122.000000|100.000000|no"},
        {"quote",
         "ra",
         "preventivo",
         {{"cambio", 2}},
         {riepilogo("22", 100)},
         {"22|normale|0.000000|0.000000|0.000000|0.000000|100.000000|22.000000"},
         "0.000000|0.000000|0.000000|0.000000|100.000000|22.000000|122.000000|61.000000|50.000000|no"},
        {"order, exchange rate 0 counts as 1",
         "oa",
         "ordine",
         {{"cambio", 0}},
         {riepilogo("10", 100)},
         {"10|normale|0.000000|0.000000|0.000000|0.000000|100.000000|10.000000"},
         "0.000000|0.000000|0.000000|0.000000|100.000000|10.000000|110.000000|110.000000|100.000000|no"},
        {"supplier transport document",
         "da",
         "ddt",
         {{"tsm_codice_sconto", "S10"}},
         {riepilogo("10", 100)},
         {"10|normale|10.000000|0.000000|0.000000|0.000000|90.000000|9.000000"},
         "10.000000|0.000000|0.000000|0.000000|90.000000|9.000000|99.000000|99.000000|90.000000|no"},
    };
    for (const CasoAcquisto& c : casi) {
        const QString famiglia = QString::fromUtf8(c.famiglia);
        const QString tipo = QString::fromUtf8(c.tipo);
        const int progressivo = documento(famiglia, tipo, c.testata, c.iva);
        // The last argument alternates, interactive first and then not, so a case with two runs
        // covers both modes on the same document.
        for (int i = 0; i < c.ricalcoli; ++i)
            motore->movacq_testata(arc().arcdit, tipo, progressivo, i % 2 == 0);
        EXPECT_EQ(iva(famiglia, progressivo), c.atteso_iva) << c.nome;
        // Converted to std::string so that the comparison with the const char* field is one of
        // text.
        EXPECT_EQ(testata(famiglia, progressivo).toStdString(), c.atteso) << c.nome;
    }
}

TEST_F(DbTotaliAcquisto, UnTipoFuoriDalleFamiglieNonScriveNulla)
{
    // The rows are ones the engine could work on, and S10 would take 10.00 off the amount, so a
    // run that ignored the unknown type would change what is read back below.
    const int progressivo = documento(QStringLiteral("fa"), QStringLiteral("bolla"), {{"tsm_codice_sconto", "S10"}},
                                      {riepilogo("22", 100)});
    const QStringList prima = iva(QStringLiteral("fa"), progressivo);
    try {
        motore->movacq_testata(arc().arcdit, QStringLiteral("bolla"), progressivo, true);
        // Reached when the call returns normally; without it a missing error would let the test
        // pass.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "tipo documento di acquisto non previsto: bolla");
    }
    EXPECT_EQ(iva(QStringLiteral("fa"), progressivo), prima);
}

TEST_F(DbTotaliAcquisto, NonInterattivoDaGliStessiImportiEAvvisaLoStesso)
{
    for (const bool interattivo : {true, false}) {
        // lti_progressivo 9 points to a declaration that this test does not write, which is what
        // brings up the warning.
        const Campi testata_documento{{"lti_progressivo", 9},
                                      {"data_documento", "2024-05-02"},
                                      {"tsm_codice_sconto", "S10"},
                                      {"importo_spese_01", 30},
                                      {"iva_ripartita_spese_01", "si"}};
        const int progressivo = documento(QStringLiteral("fa"), QStringLiteral("fattura"), testata_documento,
                                          {riepilogo("10", 100), riepilogo("22", 200)});
        // The number in the second brackets is the document's progressivo, which differs between
        // the two passes, so the text can be built only after documento has returned.
        const QString avviso =
            QStringLiteral("la dichiarazione d'intento con progressivo [9] non esiste\r\noppure è stata emessa per un "
                           "anno diverso da quello del documento [%1]\r\n\r\nprovvedere manualmente "
                           "all'annullamento dell'assegnazione")
                .arg(progressivo);
        vx_test::DialogDriver driver;
        // Set before the call, because the message has to be answered while the recomputation is
        // still running.
        driver.answer_message(vcl::mrOk, avviso);
        motore->movacq_testata(arc().arcdit, QStringLiteral("fattura"), progressivo, interattivo);
        // Fatal, so that front() is not reached with an empty list; exactly one message also rules
        // out a repeated warning.
        ASSERT_EQ(driver.messages().size(), 1) << interattivo;
        EXPECT_EQ(driver.messages().front(), avviso) << interattivo;
        // Discount and spread expense cancel out: the 10 row is 100 - 10 + 10 = 100.00 and the 22
        // row 200 - 20 + 20 = 200.00, giving VAT of 10.00 and 44.00.
        EXPECT_EQ(iva(QStringLiteral("fa"), progressivo),
                  (QStringList{"10|normale|10.000000|0.000000|10.000000|0.000000|100.000000|10.000000",
                               "22|normale|20.000000|0.000000|20.000000|0.000000|200.000000|44.000000"}))
            << interattivo;
        EXPECT_EQ(testata(QStringLiteral("fa"), progressivo).toStdString(),
                  "30.000000|0.000000|30.000000|0.000000|300.000000|54.000000|354.000000|354.000000|300.000000|no")
            << interattivo;
    }
}

} // namespace
