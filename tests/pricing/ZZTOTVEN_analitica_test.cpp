// The analytic entries of the header charges and discounts that the sales
// totals engine keeps: created through the posting's slot, rewritten and
// deleted at each recomputation, signed by the accounting causal.
#include "ZZTOTVEN.h"

#include "AnaliticaDiProva.h"

#include <gtest/gtest.h>

namespace {

using vx_test::Campi;

const QString kFatturaVen = QStringLiteral("fattura immediata ven");

// An entry of an earlier recomputation; riga 0: none.
struct VocePrecedente {
    int riga = 0;
    const char* gen = "";
    const char* cen = "";
    // Where the entry is to be rewritten this differs from the new amount, 5 or 8 against 20, so
    // an untouched entry cannot pass for a rewritten one.
    double importo = 0;
};

// Sales amounts sit on the avere side, charges positive and discounts negative, and dare stays at
// zero. A decrementing causal turns the sign: stamp duty of 2.00 on the credit note is -2.00.
struct CasoAnaliticaVendita {
    const char* nome;
    const char* tipo;
    Campi testata;
    VocePrecedente prima;
    QStringList attese; // riga|gen|cen|descrizione|dare|avere|dare €|avere €|cfg_tipo|cfg_codice
    // Postings that went through the slot. An expected entry with 0 here is the earlier one,
    // either rewritten or left alone.
    int registrazioni;
};

class DbAnaliticaVendita : public vx_test::DbAnaliticaTestata {};

// Euro amounts are divided by cambio for posted and rewritten entries alike: 20.00 at rate 2 gives
// 10.00 on both paths, and rate 0 gives 20.00.
TEST_F(DbAnaliticaVendita, VociCaseTable)
{
    // What happens to an earlier entry depends on the header. Without transport it is deleted.
    // With PAT, which is not economico, it keeps centre CC9, its 5.00 and its blank customer
    // columns. With TRB it is rewritten but stays under TRA. A rewritten entry takes the header's
    // centre, CC9 becoming CC1, unless the header has none.
    const CasoAnaliticaVendita casi[] = {
        {"a document without transport deletes an earlier transport entry and writes none",
         "fattura immediata",
         {},
         {900001, "TRA", "CC9", 5},
         {},
         0},
        {"an account that is not economico gets no entry; an earlier one under it stays as it was",
         "fattura immediata",
         {{"gen_codice_trasporto", "PAT"}, {"importo_spese_trasporto", 20}},
         {900001, "PAT", "CC9", 5},
         {"900001|PAT|CC9|prima|0.000000|5.000000|0.000000|5.000000||"},
         0},
        {"an empty account gets no entry",
         "fattura immediata",
         {{"gen_codice_trasporto", ""}, {"importo_spese_trasporto", 20}},
         {},
         {},
         0},
        {"a credit note whose causal decrements: stamp duty 2.00 is -2.00",
         "nota credito",
         {{"tdo_codice", "NCA"}, {"importo_bollo", 2}},
         {},
         {"900002|BOL|CC1|Spese bollo|0.000000|-2.000000|0.000000|-2.000000|C|C1"},
         1},
        {"a cash discount of 15.00 is -15.00 on its account",
         "fattura immediata",
         {{"tsm_codice", "CA85"}},
         {},
         {"900005|SCC|CC1|Sconto cassa|0.000000|-15.000000|0.000000|-15.000000|C|C1"},
         1},
        {"the other discounts: -(percentage and amount discount)",
         "fattura immediata",
         {{"tsm_codice_sconto", "S10"}, {"importo_sconto", 5}},
         {},
         {"900006|SCF|CC1|Sconti finali|0.000000|-15.000000|0.000000|-15.000000|C|C1"},
         1},
        {"at rate 2 transport of 20.00 is created as 20.00 and 10.00",
         "fattura immediata",
         {{"cambio", 2}, {"importo_spese_trasporto", 20}},
         {},
         {"900001|TRA|CC1|Spese trasporto|0.000000|20.000000|0.000000|10.000000|C|C1"},
         1},
        {"at rate 2 transport of 20.00 is updated to 20.00 and 10.00, the header's centre on it",
         "fattura immediata",
         {{"cambio", 2}, {"importo_spese_trasporto", 20}},
         {900001, "TRA", "CC9", 8},
         {"900001|TRA|CC1|prima|0.000000|20.000000|0.000000|10.000000|C|C1"},
         0},
        {"a rate of 0 counts as 1",
         "fattura immediata",
         {{"cambio", 0}, {"importo_spese_trasporto", 20}},
         {},
         {"900001|TRA|CC1|Spese trasporto|0.000000|20.000000|0.000000|20.000000|C|C1"},
         1},
        {"an account changed on the header leaves the entry on its old account",
         "fattura immediata",
         {{"gen_codice_trasporto", "TRB"}, {"importo_spese_trasporto", 20}},
         {900001, "TRA", "CC9", 5},
         {"900001|TRA|CC1|prima|0.000000|20.000000|0.000000|20.000000|C|C1"},
         0},
        {"an empty header centre keeps the entry's own",
         "fattura immediata",
         {{"cen_codice", ""}, {"importo_spese_trasporto", 20}},
         {900001, "TRA", "CC9", 5},
         {"900001|TRA|CC9|prima|0.000000|20.000000|0.000000|20.000000|C|C1"},
         0},
    };
    for (const CasoAnaliticaVendita& c : casi) {
        const QString tipo = QString::fromUtf8(c.tipo);
        const QString origine = tipo + QStringLiteral(" ven");
        const int progressivo = vendita(c.testata, tipo);
        // The old entry has to be in place before the recomputation, under the same origin and
        // progressivo, or the engine would see a document without entries.
        if (c.prima.riga != 0)
            voce_esistente(origine, progressivo, c.prima.riga, QString::fromUtf8(c.prima.gen),
                           QString::fromUtf8(c.prima.cen), c.prima.importo, false);
        registrazione->registrate.clear();
        ricalcola(tipo, progressivo);
        EXPECT_EQ(voci(origine, progressivo), c.attese) << c.nome;
        EXPECT_EQ(int(registrazione->registrate.size()), c.registrazioni) << c.nome;
    }
}

// The first run posts six entries; the second, after the header has changed, rewrites four and
// deletes two.
TEST_F(DbAnaliticaVendita, UnaFatturaTieneLeSeiVociAlPassoDellaTestata)
{
    const int progressivo = vendita({{"importo_spese_trasporto", 20},
                                     {"importo_bollo", 2},
                                     {"importo_spese_incasso", 3},
                                     {"importo_spese_extra", 4},
                                     {"tsm_codice_sconto", "S10"},
                                     {"importo_sconto", 5},
                                     {"tsm_codice", "CA85"}});
    // On goods of 100.00, S10 takes 10.00 and importo_sconto 5.00, together entry 900006. Entry
    // 900005 is 15 % of the remaining 85.00, which is 12.75; the charges do not enter that base.
    ricalcola(QStringLiteral("fattura immediata"), progressivo);
    // The cash discount is 15 % of what is left after the other two.
    EXPECT_EQ(voci(kFatturaVen, progressivo),
              (QStringList{"900001|TRA|CC1|Spese trasporto|0.000000|20.000000|0.000000|20.000000|C|C1",
                           "900002|BOL|CC1|Spese bollo|0.000000|2.000000|0.000000|2.000000|C|C1",
                           "900003|INC|CC1|Spese incasso|0.000000|3.000000|0.000000|3.000000|C|C1",
                           "900004|EXT|CC1|Spese extra|0.000000|4.000000|0.000000|4.000000|C|C1",
                           "900005|SCC|CC1|Sconto cassa|0.000000|-12.750000|0.000000|-12.750000|C|C1",
                           "900006|SCF|CC1|Sconti finali|0.000000|-15.000000|0.000000|-15.000000|C|C1"}));

    // Stops the test if the number is wrong, so that front() has an element to refer to.
    ASSERT_EQ(registrazione->registrate.size(), 6u);
    // Refers into the recorded postings, so its checks come before the second recomputation, which
    // could grow the container and leave it dangling.
    const dati_registrazione_analitica& d = registrazione->registrate.front();
    // Document type, progressivo and entry row together identify the entry; the first posting
    // recorded must be the transport row, 900001.
    EXPECT_EQ(d.origine, QVariant(QVariantList{kFatturaVen, progressivo, 900001}));
    EXPECT_EQ(d.gen_codice, QStringLiteral("TRA"));
    EXPECT_TRUE(d.art_codice.isEmpty());
    // Both dates come from data_documento, so a later change of that column has to move both, as
    // the last check of this test requires.
    EXPECT_EQ(d.data_registrazione, QDate(2024, 5, 2)) << "the document's date";
    EXPECT_EQ(d.data_documento, QDate(2024, 5, 2));
    EXPECT_EQ(d.numero_documento, 7);
    EXPECT_EQ(d.serie_documento, QStringLiteral("A"));
    EXPECT_EQ(d.cfg_tipo + u'/' + d.cfg_codice, QStringLiteral("C/C1"));
    EXPECT_EQ(d.ese_codice, QStringLiteral("2024"));
    EXPECT_EQ(d.cen_codice + u'/' + d.tvc_codice, QStringLiteral("CC1/V1"));
    EXPECT_EQ(d.importo_avere, 20);
    EXPECT_EQ(d.importo_avere_valuta, 20);
    EXPECT_EQ(d.importo_dare + d.importo_dare_valuta, 0);
    EXPECT_EQ(d.cambio, 1);
    EXPECT_FALSE(d.esiste_documento_origine || d.solo_automatica || d.centro_automatico);
    EXPECT_TRUE(d.csp_codice.isEmpty());
    EXPECT_FALSE(d.data_competenza.isValid());

    // Two ways of losing an entry: importo_spese_extra at 0 removes 900004, and a blank tsm_codice
    // removes the cash discount, 900005. The new number and date must reach the four that stay.
    cambia_testata(QStringLiteral("fvt"), progressivo,
                   {{"importo_spese_trasporto", 30},
                    {"importo_spese_extra", 0},
                    {"tsm_codice", ""},
                    {"numero_documento", 9},
                    {"data_documento", QDate(2024, 5, 3)}});
    ricalcola(QStringLiteral("fattura immediata"), progressivo);
    EXPECT_EQ(voci(kFatturaVen, progressivo),
              (QStringList{"900001|TRA|CC1|Spese trasporto|0.000000|30.000000|0.000000|30.000000|C|C1",
                           "900002|BOL|CC1|Spese bollo|0.000000|2.000000|0.000000|2.000000|C|C1",
                           "900003|INC|CC1|Spese incasso|0.000000|3.000000|0.000000|3.000000|C|C1",
                           "900006|SCF|CC1|Sconti finali|0.000000|-15.000000|0.000000|-15.000000|C|C1"}));
    EXPECT_EQ(registrazione->registrate.size(), 6u) << "the entries were rewritten, not posted again";
    // The query reads the whole table, so it relies on this test having a single document. One
    // distinct line means that the number and both dates were updated on all the entries left.
    EXPECT_EQ(admin().column(QStringLiteral("select distinct concat_ws('|', numero_documento, data_documento, "
                                            "data_registrazione) from `%1`.cem")
                                 .arg(names().ditta)),
              QStringList{"9|2024-05-03|2024-05-03"});
}

} // namespace
