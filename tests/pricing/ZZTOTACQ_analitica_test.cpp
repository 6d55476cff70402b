// The analytic entries of the header expenses and discounts that the
// purchase totals engine keeps: created through the posting's slot,
// rewritten and deleted at each recomputation, signed by the causal.
#include "ZZTOTACQ.h"

#include "AnaliticaDiProva.h"

#include <gtest/gtest.h>

namespace {

using vx_test::Campi;

const QString kFatturaAcq = QStringLiteral("fattura acq");

// Purchase amounts sit on the dare side and avere stays at zero. Expenses are positive and
// discounts negative, and a decrementing causal turns the sign: the 15.00 cash discount is -15 on
// an invoice and 15 on the credit note.
struct CasoAnaliticaAcquisto {
    const char* nome;
    const char* tipo;
    Campi testata;
    // Must lie just above 900000, because the loop builds the old entry's account from the
    // difference: 900002 becomes SP2.
    int prima;          // the origin row of an entry of an earlier recomputation, 0: none
    QStringList attese; // riga|gen|cen|descrizione|dare|avere|dare €|avere €|cfg_tipo|cfg_codice
    // Postings through the slot, not entries left in the table: 0 beside a non-empty attese means
    // the old entry was rewritten in place.
    int registrazioni;
    // Two runs with one registration, as in the case at rate 2, show that the second run finds the
    // first run's entry instead of posting another.
    int ricalcoli = 1;
};

class DbAnaliticaAcquisto : public vx_test::DbAnaliticaTestata {};

TEST_F(DbAnaliticaAcquisto, VociCaseTable)
{
    // Euro amounts are the document amounts divided by cambio: 100.00 at rate 2 gives 50.00, and
    // rate 0 leaves 100.00. For the final discounts, S10 takes 10.00 and importo_sconto 5.00,
    // hence -15.00. With account TRB on the header the old entry stays under SP4 but takes the new
    // amount and centre.
    const CasoAnaliticaAcquisto casi[] = {
        {"a cash discount of 15.00 at rate 1",
         "fattura",
         {{"tsm_codice", "CA85"}},
         0,
         {"900005|SCC|CC1|Sconto cassa|-15.000000|0.000000|-15.000000|0.000000|F|F1"},
         1},
        {"a cash discount of 15.00 on a credit note whose causal decrements",
         "nota credito",
         {{"tda_codice", "TNC"}, {"tsm_codice", "CA85"}},
         0,
         {"900005|SCC|CC1|Sconto cassa|15.000000|0.000000|15.000000|0.000000|F|F1"},
         1},
        {"at rate 2 expense 1 of 100.00 is 100.00 and 50.00, twice",
         "fattura",
         {{"cambio", 2}, {"importo_spese_01", 100}},
         0,
         {"900001|SP1|CC1|spesa 1|100.000000|0.000000|50.000000|0.000000|F|F1"},
         1,
         2},
        {"a rate of 0 counts as 1",
         "fattura",
         {{"cambio", 0}, {"importo_spese_01", 100}},
         0,
         {"900001|SP1|CC1|spesa 1|100.000000|0.000000|100.000000|0.000000|F|F1"},
         1},
        {"expense 2 back to 0 deletes its entry", "fattura", {}, 900002, {}, 0},
        {"an emptied account deletes the entry and creates none",
         "fattura",
         {{"importo_spese_01", 100}, {"gen_codice_spese_01", ""}},
         900001,
         {},
         0},
        {"no account, no entry", "fattura", {{"importo_spese_03", 100}, {"gen_codice_spese_03", ""}}, 0, {}, 0},
        {"the final discounts hold -(percentage and amount discount)",
         "fattura",
         {{"tsm_codice_sconto", "S10"}, {"importo_sconto", 5}},
         0,
         {"900006|SCF|CC1|Sconti finali|-15.000000|0.000000|-15.000000|0.000000|F|F1"},
         1},
        {"an entry of an earlier recomputation is rewritten on its own account",
         "fattura",
         {{"importo_spese_04", 40}, {"gen_codice_spese_04", "TRB"}},
         900004,
         {"900004|SP4|CC1|prima|40.000000|0.000000|40.000000|0.000000|F|F1"},
         0},
        {"an order keeps its entries too",
         "ordine",
         {{"importo_spese_02", 12}},
         0,
         {"900002|SP2|CC1|spesa 2|12.000000|0.000000|12.000000|0.000000|F|F1"},
         1},
    };
    for (const CasoAnaliticaAcquisto& c : casi) {
        const QString tipo = QString::fromUtf8(c.tipo);
        const QString famiglia = tipo == QLatin1String("ordine") ? QStringLiteral("oa") : QStringLiteral("fa");
        const QString origine = tipo + QStringLiteral(" acq");
        const int progressivo = acquisto(c.testata, tipo, famiglia);
        // Has to exist before the recomputation. Centre CC9 and amount 7 appear in no expected
        // row, so an entry left untouched would be noticed.
        if (c.prima != 0)
            voce_esistente(origine, progressivo, c.prima, QStringLiteral("SP%1").arg(c.prima - 900000),
                           QStringLiteral("CC9"), 7, true);
        registrazione->registrate.clear();
        for (int i = 0; i < c.ricalcoli; ++i)
            ricalcola_acquisto(tipo, progressivo);
        EXPECT_EQ(voci(origine, progressivo), c.attese) << c.nome;
        EXPECT_EQ(int(registrazione->registrate.size()), c.registrazioni) << c.nome;
    }
}

// The first run posts six entries; the second, after the header has changed, must rewrite four and
// delete two without posting anything.
TEST_F(DbAnaliticaAcquisto, UnaFatturaTieneLeSeiVociAlPassoDellaTestata)
{
    const int progressivo = acquisto({{"importo_spese_01", 10},
                                      {"importo_spese_02", 20},
                                      {"importo_spese_03", 30},
                                      {"importo_spese_04", 40},
                                      {"tsm_codice_sconto", "S10"},
                                      {"importo_sconto", 5},
                                      {"tsm_codice", "CA85"}});
    // The discounts work out on goods of 100.00: 10 % plus 5.00 makes 15.00, which leaves 85.00,
    // and 15 % of that is 12.75.
    ricalcola_acquisto(QStringLiteral("fattura"), progressivo);
    // The cash discount is 15 % of what is left after the other two.
    EXPECT_EQ(voci(kFatturaAcq, progressivo),
              (QStringList{"900001|SP1|CC1|spesa 1|10.000000|0.000000|10.000000|0.000000|F|F1",
                           "900002|SP2|CC1|spesa 2|20.000000|0.000000|20.000000|0.000000|F|F1",
                           "900003|SP3|CC1|spesa 3|30.000000|0.000000|30.000000|0.000000|F|F1",
                           "900004|SP4|CC1|spesa 4|40.000000|0.000000|40.000000|0.000000|F|F1",
                           "900005|SCC|CC1|Sconto cassa|-12.750000|0.000000|-12.750000|0.000000|F|F1",
                           "900006|SCF|CC1|Sconti finali|-15.000000|0.000000|-15.000000|0.000000|F|F1"}));

    // Fatal check, since front() on an empty container is undefined.
    ASSERT_EQ(registrazione->registrate.size(), 6u);
    // A reference into the recorded postings: read it before the second recomputation, which could
    // grow the container and leave it dangling.
    const dati_registrazione_analitica& d = registrazione->registrate.front();
    EXPECT_EQ(d.origine, QVariant(QVariantList{kFatturaAcq, progressivo, 900001}));
    EXPECT_EQ(d.gen_codice, QStringLiteral("SP1"));
    EXPECT_EQ(d.descrizione, QStringLiteral("spesa 1"));
    EXPECT_EQ(d.data_registrazione, QDate(2024, 5, 6)) << "the header's registration date";
    EXPECT_EQ(d.data_documento, QDate(2024, 5, 2));
    EXPECT_EQ(d.numero_documento, 8);
    EXPECT_EQ(d.serie_documento, QStringLiteral("B"));
    EXPECT_EQ(d.cfg_tipo + u'/' + d.cfg_codice, QStringLiteral("F/F1")) << "the supplier";
    EXPECT_EQ(d.ese_codice, QStringLiteral("2024"));
    EXPECT_EQ(d.cen_codice + u'/' + d.tvc_codice, QStringLiteral("CC1/V1"));
    EXPECT_EQ(d.importo_dare, 10);
    EXPECT_EQ(d.importo_dare_valuta, 10);
    EXPECT_EQ(d.importo_avere + d.importo_avere_valuta, 0);
    EXPECT_FALSE(d.esiste_documento_origine || d.solo_automatica || d.centro_automatico);

    // The zero amount removes 900003, and the emptied account removes 900004 although its 40.00 is
    // still on the header.
    cambia_testata(QStringLiteral("fat"), progressivo,
                   {{"importo_spese_01", 15},
                    {"importo_spese_03", 0},
                    {"gen_codice_spese_04", ""},
                    {"descrizione_spese_02", "trasporto"},
                    {"data_registrazione", QDate(2024, 5, 9)}});
    ricalcola_acquisto(QStringLiteral("fattura"), progressivo);
    // The cash discount stays at -12.75 while the expenses fall from 100.00 to 75.00 in all, so
    // they are not part of its base.
    EXPECT_EQ(voci(kFatturaAcq, progressivo),
              (QStringList{"900001|SP1|CC1|spesa 1|15.000000|0.000000|15.000000|0.000000|F|F1",
                           "900002|SP2|CC1|spesa 2|20.000000|0.000000|20.000000|0.000000|F|F1",
                           "900005|SCC|CC1|Sconto cassa|-12.750000|0.000000|-12.750000|0.000000|F|F1",
                           "900006|SCF|CC1|Sconti finali|-15.000000|0.000000|-15.000000|0.000000|F|F1"}))
        << "descriptions stay as posted";
    // The list was not cleared in between, so a seventh element would mean that an entry was
    // posted again.
    EXPECT_EQ(registrazione->registrate.size(), 6u);
    // There is no filter on the document, so the table must hold this invoice's entries alone; a
    // single distinct date shows that all of them took the new one.
    EXPECT_EQ(admin().column(QStringLiteral("select distinct data_registrazione from `%1`.cem").arg(names().ditta)),
              QStringList{"2024-05-09"});
}

} // namespace
