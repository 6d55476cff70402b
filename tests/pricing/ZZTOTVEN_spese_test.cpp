// The charges of the sales totals engine (extra, transport, stamp duty,
// collection) and the reduced VAT rate of a private person's significant
// goods, on small documents of the test company.
#include "ZZTOTVEN.h"

#include "Exception.h"
#include "TotaliVenditaDiProva.h"
#include "ausili_prezzi.h"
#include "generatore_righe_vendita.h"
#include "query_vx.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using vx_test::Campi;
using vx_test::riga_documento;
using vx_test::riga_iva;

// The generator's stand-in: writes the row into `fvr` through the
// document's connection, refusing a number that is taken.
class GeneratoreDiProva : public generatore_righe_vendita {
public:
    // The connection is borrowed: it is stored as a bare pointer, and nothing in this class closes
    // or deletes it.
    explicit GeneratoreDiProva(TMyConnection_vx* documento) : documento_(documento) {}

    // Ignores both arguments. The row is built entirely from the f_ fields, which the caller must
    // have filled beforehand, and the amount written is returned.
    double crea_riga(const QString&, const QString&) override
    {
        // The lookup comes before the insert so that a clash of row numbers ends the recomputation
        // with an exception. Without it, a wrongly chosen number could show up only as an odd row
        // in a later comparison.
        auto presente = db::query(documento_,
                                  QStringLiteral("select id from fvr where progressivo = :progressivo "
                                                 "and riga = :riga"));
        if (presente->apri({{"progressivo", f_progressivo}, {"riga", f_riga}}))
            throw vcl::Exception(QStringLiteral("la riga [%1] esiste già").arg(f_riga));
        // Values are bound by position, so their order must follow the column list. f_importo is
        // bound twice, for importo and importo_euro. Columns not listed, such as prezzo and
        // importo_sconto, keep the table's defaults, and for that reason a covered part shows
        // zeros there in the expected rows.
        documento_->ExecSQL(QStringLiteral("insert into fvr (progressivo, riga, id_origine, art_codice, descrizione1, "
                                           "tipo_movimento, tiv_codice, importo, importo_euro, tum_codice) values "
                                           "(:p, :r, :o, :a, :d, :t, :i, :m, :m2, :u)"),
                            {f_progressivo, f_riga, f_id_origine_righe, f_art_codice, f_art_descrizione1,
                             f_tipo_movimento, f_tiv_codice, f_importo, f_importo, f_tum_codice_righe});
        return f_importo;
    }

private:
    TMyConnection_vx* documento_;
};

// VAT codes: 22, 10, 04 (the reduced one), ES and E2 exempt and subject to
// stamp duty, BO the stamp's own code, FC and FX out of scope. Customers: C1 pays
// packaging, C2 does not, G1 transport once a day, M1 collection charges once
// a month, P1 a natural person, P2 a firm. Extra charges TA: 5 % and 2.00
// per parcel. Transport tables: TV value brackets, TP weight brackets, TM
// 7.00 below 200.00. Stamp 2.00 above 77.47. Collection charges 2.00 per
// bank receipt; terms R3 (three receipts), R1 (one), R0 (no charges).
class DbSpeseVendita : public vx_test::DbTotaliVenditaBase {
protected:
    // Writes the master data shared by the tests below. The tables hold for the whole of 2024 and
    // for EUR, so a document needs a date in that year and that currency to find them.
    void SetUp() override
    {
        DbTotaliVenditaBase::SetUp();
        // impostazione() changes settings with an update and never inserts, so both tables need a
        // row before it is called.
        for (const char* foglio : {"dit01", "dit03"})
            arc().arc->ExecSQL(QStringLiteral("insert into %1 (codice) values ('T1')").arg(QLatin1String(foglio)));
        // Reopened once the settings rows exist, just as impostazione() reopens after changing one
        // of them.
        riapri();
        codice_iva("22", 22, "si", "no");
        codice_iva("10", 10, "si", "no");
        codice_iva("04", 4, "si", "no");
        codice_iva("ES", 0, "si", "no", {{"bollo", "si"}});
        codice_iva("E2", 0, "si", "no", {{"bollo", "si"}});
        codice_iva("BO", 0, "no", "no");
        codice_iva("FC", 0, "no", "no", {{"tipo", "fuori campo"}});
        codice_iva("FX", 0, "no", "no", {{"tipo", "fuori campo"}});
        vendite->riga(QStringLiteral("tva"), {{"codice", "EUR"}, {"cambio", 1}, {"decimali_prezzo", 2}});
        vendite->cliente(QStringLiteral("C1"), {{"addebito_imballo", "si"}});
        vendite->cliente(QStringLiteral("C2"));
        vendite->cliente(QStringLiteral("G1"), {{"spese_trasporto_giornaliere", "si"}});
        vendite->cliente(QStringLiteral("M1"), {{"spese_incasso_mensili", "si"}});
        vendite->cliente(QStringLiteral("NT"), {{"no_spese_trasporto", "si"}});
        // percentuale_totale is what remains after the discount, not the discount itself: 90 takes
        // 10 % off, so 1000.00 is lowered by 100.00. The 98 of the next code takes 2 % off. That
        // code is also called C2, like a customer, but it lives in another table.
        vendite->riga(QStringLiteral("tsm"), {{"codice", "S10"}, {"percentuale_totale", 90}});
        vendite->riga(QStringLiteral("tsm"), {{"codice", "C2"}, {"percentuale_totale", 98}});
        const QDate inizio(2024, 1, 1), fine(2024, 12, 31);
        // Both parts add up: on 1000.00 with 3 parcels the charge is 1000.00 × 5 % + 3 × 2.00 =
        // 56.00.
        vendite->riga(QStringLiteral("tabadd"),
                      {{"tab_codice", "TA"},
                       {"tva_codice", "EUR"},
                       {"data_inizio", inizio},
                       {"data_fine", fine},
                       {"importo_percentuale", 5},
                       {"importo_assoluto", 2},
                       {"tipo_addebito", "colli"}});
        // Adds a table's own fields to the ones all transport tables share. The id is given
        // explicitly because the bracket rows below refer to it through id_tti.
        const auto tabella_trasporto = [&](int id, const char* codice, const Campi& campi) {
            vendite->riga(QStringLiteral("tti"),
                          Campi{{"id", id},
                                {"tst_codice", codice},
                                {"tva_codice", "EUR"},
                                {"data_inizio", inizio},
                                {"data_fine", fine}} +
                              campi);
        };
        // TV has no amounts of its own; its brackets are the ttisi rows with id_tti 1. A base
        // takes the lowest bracket that is not below it: 100.00 pays 10.00, 150.00 goes on to the
        // 300.00 bracket and pays 5.00, 400.00 finds none and pays nothing.
        tabella_trasporto(1, "TV", {});
        // The minimum works as a ceiling for charging: a base below it pays and a base that
        // reaches it does not. The weight case uses a base of 500.00 so that it stays under this
        // 1000.00.
        tabella_trasporto(2, "TP", {{"importo_minimo", 1000}});
        // With the minimum at 200.00, a base of 150.00 pays the flat 7.00 and a base of exactly
        // 200.00 pays nothing.
        tabella_trasporto(3, "TM", {{"importo_minimo", 200}, {"importo_assoluto", 7}});
        // Written out of key order: the engine reads them in key order.
        for (auto [scaglione, addebito] : {std::pair{300.0, 5.0}, std::pair{100.0, 10.0}})
            vendite->riga(QStringLiteral("ttisi"),
                          {{"id_tti", 1}, {"importo_scaglione", scaglione}, {"importo_addebito", addebito}});
        // The 50 kg bracket is written before the 10 kg one, so this table too is out of key
        // order. The case at 30 kg lies between the two and expects 28.00, which is more than 3.00
        // + 0.50 × 30 = 18.00: the unit price is not simply applied to the document's own weight.
        vendite->riga(QStringLiteral("ttisp"),
                      {{"id_tti", 2}, {"peso", 50}, {"importo_fisso", 3}, {"importo_unitario", 0.5}});
        vendite->riga(QStringLiteral("ttisp"),
                      {{"id_tti", 2}, {"peso", 10}, {"importo_fisso", 5}, {"importo_unitario", 1}});
        vendite->riga(QStringLiteral("tbo"),
                      {{"tva_codice", "EUR"},
                       {"data_inizio", inizio},
                       {"data_fine", fine},
                       {"importo_minimo", 77.47},
                       {"importo_addebito", 2}});
        // The payment terms below reach this charge through the code RB, which they carry in
        // tts_codice_fisse. The amount counts once per instalment, so R3 gives 3 × 2.00 = 6.00.
        vendite->riga(QStringLiteral("tsi"),
                      {{"tts_codice", "RB"},
                       {"tva_codice", "EUR"},
                       {"data_inizio", inizio},
                       {"data_fine", fine},
                       {"importo_assoluto", 2}});
        // R0 has three instalments and the same RB code as R3 and differs only in addebito_spese.
        // A zero charge under R0 therefore comes from that flag and not from a lack of receipts.
        for (auto [codice, rate, addebito] : {std::tuple{"R3", 3, "si"}, {"R1", 1, "si"}, {"R0", 3, "no"}})
            vendite->riga(QStringLiteral("tpa"),
                          {{"codice", codice},
                           {"numero_rate", rate},
                           {"tts_codice_fisse", "RB"},
                           {"giorni_prima_rata_fisse", 30},
                           {"giorni_rate_fisse", 30},
                           {"addebito_spese", addebito}});
    }

    QString testata_spesa(const QString& tipo, int progressivo, const char* colonna)
    {
        return testata(tipo, progressivo, QString::fromLatin1(colonna));
    }
    QString testata_bolla(int progressivo)
    {
        return testata_spesa(QStringLiteral("bolla"), progressivo, "importo_spese_trasporto");
    }

    // The update has no where clause, so it sets the column in whatever rows the table has, here
    // the one inserted by SetUp. Table and column names go into the SQL text and must be plain
    // identifiers, while the value is bound. Call it before the recomputation that is to see the
    // setting, since the connection is reopened afterwards.
    void impostazione(const char* foglio, const char* colonna, const QVariant& valore)
    {
        arc().arc->ExecSQL(QStringLiteral("update %1 set %2 = :v").arg(QLatin1String(foglio), QLatin1String(colonna)),
                           {valore});
        riapri();
    }
};

// Defaults that let a case name only what it is about. The date and currency match the tables of
// SetUp, and R0 keeps collection charges at zero unless a case chooses other terms. Without
// addebito_spese_fattura no extra or collection charge is made, which the last case of the table
// checks by not using these defaults.
const Campi kTestataSpese{{"addebito_spese_fattura", "si"},
                          {"tva_codice", "EUR"},
                          {"data_documento", QDate(2024, 5, 2)},
                          {"tpa_codice", "R0"}};

// The charge-bearing header with the case's own values in place of its.
Campi con_spese(const Campi& campi)
{
    // Concatenating the two lists would leave a field twice in the header, so a default is copied
    // only when the case does not name that field. With {"tpa_codice", "R3"} the first three
    // defaults are kept, R0 is dropped and R3 follows.
    Campi tutti;
    for (const auto& campo : kTestataSpese)
        if (std::none_of(campi.begin(), campi.end(), [&](const auto& c) { return c.first == campo.first; }))
            tutti << campo;
    return tutti + campi;
}

// A VAT-summary row that also states how much of its amount bears transport. The two can differ: a
// row of 40.00 with a transport base of 0 gets no share of a charge taken from the tables.
Campi trasporto(const char* codice, double importo, double imponibile_trasporto)
{
    return riga_iva(codice, importo) + Campi{{"importo_imponibile_trasporto", imponibile_trasporto}};
}

// One row of the case table: settings and document going in, VAT summary expected back.
struct CasoSpese {
    const char* nome;
    const char* tipo;
    const char* cliente;
    const char* ripartizione; // the company's ripartizione_spese_extra and _incasso
    Campi testata;
    QList<Campi> iva;
    // Goes into the select as it stands, so it may also be an expression: the last case adds
    // importo_extra and importo_incasso to check both with one value.
    const char* colonna;
    // Sorted by VAT code, with six decimals. It includes rows the recomputation adds itself when a
    // charge falls on a code the document did not have, such as BO for the stamp.
    QStringList atteso; // tiv_codice|tipo_movimento|column
};

// Builds one document per case, recomputes it and compares a single charge column of its VAT
// summary. The charges are checked one at a time here; how they combine is left to the test with
// all of them together.
TEST_F(DbSpeseVendita, SpeseCaseTable)
{
    // Asks for the charge from the transport tables. The cases with a typed amount set
    // spese_manuali_trasporto instead, and their charge is spread over the net amounts, with no
    // transport base needed.
    const Campi automatico{{"addebito_spese_trasporto", "si"}};
    // Spreading, in numbers. Extra 20.00: row 22 takes 20.00 × 700 / 1100 = 12.73 and row 10 the
    // other 7.27, not its bare share of 5.45. Transport 7.00 on bases 100.00 and 50.00: 4.67 and
    // 2.33. Typed transport 10.00 on 300.00 and 100.00: 7.50 and 2.50, with the negative row left
    // out. Collection 3 × 2.00 = 6.00 on 100.00 and 200.00: 2.00 and 4.00. With VAT-inclusive
    // prices the charge is grossed up: 2.00 × 1.22 = 2.44.
    const CasoSpese casi[] = {
        {"5 % on 1000.00 and 2.00 per parcel on 3 parcels",
         "fattura immediata",
         "C1",
         "no",
         con_spese({{"tab_codice", "TA"}, {"numero_colli", 3}, {"tiv_codice_spese_extra", "22"}}),
         {riga_iva("22", 600), riga_iva("10", 400)},
         "importo_extra",
         {"10|normale|0.000000", "22|normale|56.000000"}},
        {"a customer not charged packaging keeps the typed amount",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tab_codice", "TA"}, {"importo_spese_extra", 12.5}, {"tiv_codice_spese_extra", "10"}}),
         {riga_iva("22", 1000)},
         "importo_extra",
         {"10|normale|12.500000", "22|normale|0.000000"}},
        {"a typed 0 places nothing",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tiv_codice_spese_extra", "10"}}),
         {riga_iva("22", 1000)},
         "importo_extra",
         {"22|normale|0.000000"}},
        {"extra charges spread over the running base, out-of-scope rows left out",
         "fattura immediata",
         "C2",
         "si",
         con_spese({{"importo_spese_extra", 20}}),
         {riga_iva("10", 300), riga_iva("22", 700), riga_iva("FC", 100)},
         "importo_extra",
         // The base holds the out-of-scope net too: the residue goes to the first row.
         {"10|normale|7.270000", "22|normale|12.730000", "FC|normale|0.000000"}},
        {"a cash discount code makes the base 0: all on the first eligible row",
         "fattura immediata",
         "C2",
         "si",
         con_spese({{"importo_spese_extra", 20}, {"tsm_codice", "C2"}}),
         {riga_iva("FC", 100), riga_iva("10", 300), riga_iva("22", 700)},
         "importo_extra",
         {"10|normale|20.000000", "22|normale|0.000000", "FC|normale|0.000000"}},
        {"value brackets: 150.00 takes the 300.00 bracket",
         "fattura immediata",
         "C2",
         "no",
         con_spese(automatico + Campi{{"tst_codice", "TV"}}),
         {trasporto("22", 150, 150)},
         "importo_trasporto",
         {"22|normale|5.000000"}},
        {"value brackets: 100.00 takes its own bracket",
         "fattura immediata",
         "C2",
         "no",
         con_spese(automatico + Campi{{"tst_codice", "TV"}}),
         {trasporto("22", 100, 100)},
         "importo_trasporto",
         {"22|normale|10.000000"}},
        {"value brackets: 400.00 is above them all",
         "fattura immediata",
         "C2",
         "no",
         con_spese(automatico + Campi{{"tst_codice", "TV"}}),
         {trasporto("22", 400, 400)},
         "importo_trasporto",
         {"22|normale|0.000000"}},
        {"weight brackets at 30 kg",
         "fattura immediata",
         "C2",
         "no",
         con_spese(automatico + Campi{{"tst_codice", "TP"}, {"peso_netto", 30}}),
         {trasporto("22", 500, 500)},
         "importo_trasporto",
         {"22|normale|28.000000"}},
        {"a base equal to the minimum is not charged",
         "fattura immediata",
         "C2",
         "no",
         con_spese(automatico + Campi{{"tst_codice", "TM"}}),
         {trasporto("22", 200, 200)},
         "importo_trasporto",
         {"22|normale|0.000000"}},
        {"below the minimum, spread over the rows that bear transport",
         "fattura immediata",
         "C2",
         "no",
         con_spese(automatico + Campi{{"tst_codice", "TM"}}),
         {trasporto("22", 100, 100), trasporto("10", 50, 50), trasporto("04", 40, 0)},
         "importo_trasporto",
         {"04|normale|0.000000", "10|normale|2.330000", "22|normale|4.670000"}},
        {"no transport for a customer not charged it",
         "fattura immediata",
         "NT",
         "no",
         con_spese(automatico + Campi{{"tst_codice", "TM"}}),
         {trasporto("22", 100, 100)},
         "importo_trasporto",
         {"22|normale|0.000000"}},
        {"typed transport spread over the positive rows",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"spese_manuali_trasporto", "si"}, {"importo_spese_trasporto", 10}}),
         {riga_iva("22", 300), riga_iva("10", 100), riga_iva("04", -50)},
         "importo_trasporto",
         {"04|normale|0.000000", "10|normale|2.500000", "22|normale|7.500000"}},
        {"typed transport on out-of-scope rows only goes to the last row",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"spese_manuali_trasporto", "si"}, {"importo_spese_trasporto", 15}}),
         {riga_iva("FC", 100), riga_iva("FX", 50)},
         "importo_trasporto",
         {"FC|normale|0.000000", "FX|normale|15.000000"}},
        {"77.47 against a threshold of 77.47: no stamp",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tiv_codice_spese_bollo", "BO"}}),
         {riga_iva("ES", 77.47)},
         "importo_bollo",
         {"ES|normale|0.000000"}},
        {"77.48: the stamp on its own code",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tiv_codice_spese_bollo", "BO"}}),
         {riga_iva("ES", 77.48)},
         "importo_bollo",
         {"BO|normale|2.000000", "ES|normale|0.000000"}},
        // VAT-inclusive prices: each exempt amount scorporated at 0 % stays as
        // it is; 0.04 + 77.43 = 77.47 at two decimals, not above 77.47.
        {"VAT-inclusive 0.04 + 77.43 is the threshold itself: no stamp",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tiv_codice_spese_bollo", "BO"}, {"listino_con_iva", "si"}}),
         {riga_iva("E2", 0.04), riga_iva("ES", 77.43)},
         "importo_bollo",
         {"E2|normale|0.000000", "ES|normale|0.000000"}},
        // 0.05 + 77.43 = 77.48 > 77.47: 2.00, grossed up at BO's 0 %: 2.00.
        {"VAT-inclusive 0.05 + 77.43 is above it: the stamp",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tiv_codice_spese_bollo", "BO"}, {"listino_con_iva", "si"}}),
         {riga_iva("E2", 0.05), riga_iva("ES", 77.43)},
         "importo_bollo",
         {"BO|normale|2.000000", "E2|normale|0.000000", "ES|normale|0.000000"}},
        {"a credit note lowers its refund by the stamp",
         "nota credito",
         "C2",
         "no",
         con_spese({{"tiv_codice_spese_bollo", "BO"}}),
         {riga_iva("ES", 77.48)},
         "importo_bollo",
         {"BO|normale|-2.000000", "ES|normale|0.000000"}},
        {"no code subject to stamp duty: none, even with a typed amount",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tiv_codice_spese_bollo", "BO"}, {"importo_bollo", 2}}),
         {riga_iva("22", 500)},
         "importo_bollo",
         {"22|normale|0.000000"}},
        {"a typed stamp is placed as it stands",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tiv_codice_spese_bollo", "BO"}, {"importo_bollo", 2}, {"spese_manuali_bollo", "si"}}),
         {riga_iva("22", 10)},
         "importo_bollo",
         {"22|normale|0.000000", "BO|normale|2.000000"}},
        {"three bank receipts at 2.00 each",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tpa_codice", "R3"}, {"tiv_codice_spese_incasso", "22"}}),
         {riga_iva("22", 300)},
         "importo_incasso",
         {"22|normale|6.000000"}},
        {"terms without collection charges",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tpa_codice", "R0"}, {"tiv_codice_spese_incasso", "22"}}),
         {riga_iva("22", 300)},
         "importo_incasso",
         {"22|normale|0.000000"}},
        {"a VAT-inclusive 2.00 at 22 %",
         "fattura immediata",
         "C2",
         "no",
         con_spese({{"tpa_codice", "R1"}, {"tiv_codice_spese_incasso", "22"}, {"listino_con_iva", "si"}}),
         {riga_iva("22", 122)},
         "importo_incasso",
         {"22|normale|2.440000"}},
        {"collection charges spread",
         "fattura immediata",
         "C2",
         "si",
         con_spese({{"tpa_codice", "R3"}}),
         {riga_iva("10", 100), riga_iva("22", 200)},
         "importo_incasso",
         {"10|normale|2.000000", "22|normale|4.000000"}},
        {"no charges when the header says so",
         "fattura immediata",
         "C1",
         "no",
         {{"tab_codice", "TA"}, {"numero_colli", 3}, {"tiv_codice_spese_extra", "22"}, {"tpa_codice", "R3"}},
         {riga_iva("22", 1000)},
         "importo_extra + importo_incasso",
         {"22|normale|0.000000"}},
    };
    // In the caller's transaction the charges written by their own queries
    // must be read back all the same.
    for (const bool transazione : {false, true})
        for (const auto& c : casi) {
            // Set again for each case, because the value stays in the table and would otherwise
            // carry over from the case before. It must come before the recomputation, which reads
            // it to choose between spreading a charge and placing it on one code.
            for (const char* colonna : {"ripartizione_spese_extra", "ripartizione_spese_incasso"})
                impostazione("dit03", colonna, QString::fromUtf8(c.ripartizione));
            const QString tipo = QString::fromUtf8(c.tipo);
            // Each pass creates new documents, so the run in a transaction does not start from
            // rows the first pass had already computed. Documents pile up under the same
            // customers, but none of those used here has daily transport or monthly collection
            // charges, so an earlier document cannot take a charge away from a later one.
            const int progressivo = vendite->documento(tipo, QString::fromUtf8(c.cliente), c.testata, {}, c.iva);
            ricalcola(tipo, progressivo, false, transazione);
            // The message carries the case name and the pass, since the same line checks all cases
            // twice.
            EXPECT_EQ(iva(tipo, progressivo, QString::fromUtf8(c.colonna)), c.atteso)
                << c.nome << (transazione ? " in a transaction" : "");
        }
}

// Three delivery notes for a customer charged transport once a day, two of them on the same date.
// The charge is read from the header, where an earlier document's charge can be found by a later
// one.
TEST_F(DbSpeseVendita, IlTrasportoSiAddebitaUnaVoltaAlGiorno)
{
    const QString bolla = QStringLiteral("bolla");
    const Campi testata = con_spese({{"addebito_spese_trasporto", "si"}, {"tst_codice", "TV"}});
    // The first two notes are identical, and a base of 100.00 falls in the bracket that pays
    // 10.00. Only the other note can therefore explain a zero on the second.
    const int prima = vendite->documento(bolla, QStringLiteral("G1"), testata, {}, {trasporto("22", 100, 100)});
    const int seconda = vendite->documento(bolla, QStringLiteral("G1"), testata, {}, {trasporto("22", 100, 100)});
    // con_spese replaces the default 2 May with 3 May; all other fields are the same as in the
    // first two.
    const int altro_giorno = vendite->documento(
        bolla, QStringLiteral("G1"),
        con_spese({{"addebito_spese_trasporto", "si"}, {"tst_codice", "TV"}, {"data_documento", QDate(2024, 5, 3)}}),
        {}, {trasporto("22", 100, 100)});
    // The order matters: the first note must have its charge stored before the second is
    // recomputed, or the second would find nothing charged that day.
    for (int progressivo : {prima, seconda, altro_giorno})
        ricalcola(bolla, progressivo);
    EXPECT_EQ(testata_bolla(prima), QStringLiteral("10.000000"));
    EXPECT_EQ(testata_bolla(seconda), QStringLiteral("0.000000"));
    EXPECT_EQ(testata_bolla(altro_giorno), QStringLiteral("10.000000"));
    // The document must not count its own stored charge as the day's charge. If it did,
    // recomputing would turn 10.00 into 0.
    ricalcola(bolla, prima);
    EXPECT_EQ(testata_bolla(prima), QStringLiteral("10.000000")) << "the first keeps its charge";
}

// Two invoices, alike except for the price list, show which source the transport charge comes
// from. Both name table TV, so the one without a list has something to fall back on.
TEST_F(DbSpeseVendita, LArticoloTrasportoNelListinoPrevaleSulleTabelle)
{
    // Names the article whose price stands for the transport charge. The setting belongs to the
    // company, so it applies to both invoices.
    impostazione("dit01", "art_codice_spese_trasporto", QStringLiteral("TRA"));
    vendite->articolo(QStringLiteral("TRA"), {}, QStringLiteral("22"));
    // The list is net of VAT, so the 12.00 below reaches the VAT summary unchanged.
    vendite->riga(QStringLiteral("tlv"), {{"codice", "LV1"}, {"tva_codice", "EUR"}, {"iva_inclusa", "no"}});
    vendite->riga(QStringLiteral("lsv"),
                  {{"art_codice", "TRA"},
                   {"tlv_codice", "LV1"},
                   {"data_inizio", QDate(2024, 1, 1)},
                   {"data_fine", QDate(2024, 12, 31)},
                   {"prezzo", 12},
                   {"gestione_scaglioni", "nessuno"}});
    const QString tipo = QStringLiteral("fattura immediata");
    const Campi testata = con_spese({{"addebito_spese_trasporto", "si"}, {"tst_codice", "TV"}});
    // The list code can simply be appended because the default header has no tlv_codice, so no
    // field ends up twice.
    const int con_listino = vendite->documento(tipo, QStringLiteral("C2"), testata + Campi{{"tlv_codice", "LV1"}}, {},
                                               {trasporto("22", 100, 100)});
    const int senza_listino = vendite->documento(tipo, QStringLiteral("C2"), testata, {}, {trasporto("22", 100, 100)});
    ricalcola(tipo, con_listino);
    ricalcola(tipo, senza_listino);
    // 12.00 is the article's price in LV1. The second invoice has no price list to look the
    // article up in and pays 10.00, the TV bracket for 100.00.
    EXPECT_EQ(iva(tipo, con_listino, QStringLiteral("importo_trasporto")), QStringList{"22|normale|12.000000"});
    EXPECT_EQ(iva(tipo, senza_listino, QStringLiteral("importo_trasporto")), QStringList{"22|normale|10.000000"});
}

// Same idea as the daily transport, but by month and for collection charges. Here each invoice is
// checked straight after its own recomputation, so the checks follow the charge as it is placed.
TEST_F(DbSpeseVendita, LeSpeseDIncassoMensiliSullaPrimaFatturaDelMese)
{
    const QString fattura = QStringLiteral("fattura immediata");
    const Campi testata = con_spese({{"tpa_codice", "R1"}, {"tiv_codice_spese_incasso", "22"}});
    const auto incasso = [&](const QString& tipo, int progressivo) {
        return testata_spesa(tipo, progressivo, "importo_spese_incasso");
    };
    // Both May invoices have the same date and terms, so the date alone does not tell which is the
    // first; they differ only in their number. R1 has one receipt, hence 2.00.
    const int prima = vendite->documento(fattura, QStringLiteral("M1"), testata, {}, {riga_iva("22", 100)});
    const int seconda = vendite->documento(fattura, QStringLiteral("M1"), testata, {}, {riga_iva("22", 100)});
    const int giugno = vendite->documento(
        fattura, QStringLiteral("M1"),
        con_spese({{"tpa_codice", "R1"}, {"tiv_codice_spese_incasso", "22"}, {"data_documento", QDate(2024, 6, 3)}}),
        {}, {riga_iva("22", 100)});
    // The first invoice is recomputed while the second exists but has no charge yet: an invoice
    // merely present in the month does not take the charge away, only one that carries it.
    ricalcola(fattura, prima);
    EXPECT_EQ(incasso(fattura, prima), QStringLiteral("2.000000")) << "no earlier invoice carries the charge";
    ricalcola(fattura, seconda);
    EXPECT_EQ(incasso(fattura, seconda), QStringLiteral("0.000000")) << "the month's first invoice carries it";
    // Recomputing the first once more must leave its 2.00 in place. Its own stored charge does not
    // count as an earlier one, and the second invoice carries none.
    ricalcola(fattura, prima);
    EXPECT_EQ(incasso(fattura, prima), QStringLiteral("2.000000"));
    ricalcola(fattura, giugno);
    EXPECT_EQ(incasso(fattura, giugno), QStringLiteral("2.000000")) << "a new month";

    const QString bolla = QStringLiteral("bolla");
    // The note has the same header as the May invoices, including addebito_spese_fattura and terms
    // R1, so it differs from them only in document type.
    const int nota = vendite->documento(bolla, QStringLiteral("M1"), testata, {}, {riga_iva("22", 100)});
    ricalcola(bolla, nota);
    EXPECT_EQ(incasso(bolla, nota), QStringLiteral("0.000000")) << "a delivery note never is";
}

// Puts a discount and all four charges on one invoice to check how they combine, then recomputes
// to check that stored results are not fed back in as input.
TEST_F(DbSpeseVendita, UnaFatturaConOgniSpesaTornaERicalcolataDueVolteNonCambia)
{
    const QString tipo = QStringLiteral("fattura immediata");
    // The discount is 10 % of each row: 100.00 and 10.00. Extra charges are taken on the amounts
    // before it: 1100.00 × 5 % + 3 × 2.00 = 61.00. Transport looks only at its own base, 150.00,
    // which is below 200.00, so it is 7.00 although the row is worth 1000.00. The exempt row
    // exceeds 77.47 with or without its discount, so the stamp is due, and R3 adds 6.00.
    const int progressivo = vendite->documento(tipo, QStringLiteral("C1"),
                                               con_spese({{"tsm_codice_sconto", "S10"},
                                                          {"tab_codice", "TA"},
                                                          {"numero_colli", 3},
                                                          {"tiv_codice_spese_extra", "22"},
                                                          {"addebito_spese_trasporto", "si"},
                                                          {"tst_codice", "TM"},
                                                          {"tiv_codice_spese_bollo", "BO"},
                                                          {"tpa_codice", "R3"},
                                                          {"tiv_codice_spese_incasso", "22"}}),
                                               {}, {trasporto("22", 1000, 150), riga_iva("ES", 100)});
    // The order of the columns here is the order of the values in the expected strings below, and
    // the same goes for the header totals.
    const QString colonne = QStringLiteral(
        "importo_sconto_percentuale, importo_extra, importo_trasporto, importo_bollo, importo_incasso, "
        "importo_imponibile, importo_iva");
    const QString totali = QStringLiteral("importo_sconto_finale, importo_spese_extra, importo_spese_trasporto, "
                                          "importo_bollo, importo_spese_incasso, importo_totale_imponibile, "
                                          "importo_totale_iva, importo_totale");
    ricalcola(tipo, progressivo);
    const QStringList righe = iva(tipo, progressivo, colonne);
    // Row 22: 1000.00 - 100.00 + 61.00 + 7.00 + 6.00 = 974.00, with VAT of 214.28 at 22 %. Row BO
    // is not in the document as created; the recomputation adds it for the stamp.
    EXPECT_EQ(righe,
              (QStringList{"22|normale|100.000000|61.000000|7.000000|0.000000|6.000000|974.000000|214.280000",
                           "BO|normale|0.000000|0.000000|0.000000|2.000000|0.000000|2.000000|0.000000",
                           "ES|normale|10.000000|0.000000|0.000000|0.000000|0.000000|90.000000|0.000000"}));
    const QString testata_prima = testata(tipo, progressivo, totali);
    // The taxable total is 974.00 + 2.00 + 90.00 = 1066.00, and with VAT of 214.28 the document
    // comes to 1280.28.
    EXPECT_EQ(testata_prima,
              QStringLiteral("110.000000|61.000000|7.000000|2.000000|6.000000|1066.000000|214.280000|"
                             "1280.280000"));
    // This run starts with the charges stored and the BO row already there. A charge added on top
    // of the stored one, a discount taken twice or a second BO row would all show up as a
    // difference from the first result.
    ricalcola(tipo, progressivo);
    EXPECT_EQ(iva(tipo, progressivo, colonne), righe);
    EXPECT_EQ(testata(tipo, progressivo, totali), testata_prima);
}

// Checks that a correction stored on a VAT-summary row survives a recomputation and is added to
// the VAT, rather than being overwritten by the freshly computed tax.
TEST_F(DbSpeseVendita, LaRettificaDelGeneratoreEntraNelTotale)
{
    const QString tipo = QStringLiteral("fattura immediata");
    // The header is left empty, so no charge enters the figures: 200.00 net, plus 10.00 and 22.00
    // of VAT, makes 232.00.
    const int progressivo = vendite->documento(tipo, QStringLiteral("C2"), {}, {},
                                               {riga_iva("10", 100), riga_iva("22", 100)});
    ricalcola(tipo, progressivo, true);
    EXPECT_EQ(testata_spesa(tipo, progressivo, "importo_totale"), QStringLiteral("232.000000"));
    // The footer step of the generator: the difference from the required
    // total onto the last VAT-summary row, then the second recomputation.
    admin().exec(QStringLiteral("update %1.fvi set importo_iva_rettifica = importo_iva_rettifica + 0.01 where "
                                "progressivo = %2 and tiv_codice = '22'")
                     .arg(names().ditta)
                     .arg(progressivo));
    // The VAT itself is computed anew as 32.00 and the stored 0.01 is added to it, giving 32.01
    // and a total of 232.01.
    ricalcola(tipo, progressivo, true);
    EXPECT_EQ(testata_spesa(tipo, progressivo, "importo_totale"), QStringLiteral("232.010000"));
    // Read separately to show that the cent arrived through the VAT and not through the taxable
    // amount.
    EXPECT_EQ(testata_spesa(tipo, progressivo, "importo_totale_iva"), QStringLiteral("32.010000"));
}

} // namespace

// Reduced rate: ORD an ordinary good, SIG and SIG2 significant goods, ALT an
// article flagged neither way. Causal AGV names the reduced code 04, NAG
// none; P1 is a natural person, P2 a firm.
class DbIvaAgevolata : public DbSpeseVendita {
protected:
    // Adds to the charges fixture the articles, document causals and customers that decide whether
    // the reduced rate applies, and installs the row generator the splits need.
    void SetUp() override
    {
        DbSpeseVendita::SetUp();
        // The ordinary good starts at 22 so that its move to the reduced code 04 is visible. The
        // significant goods start at 10, the rate at which the part not covered must stay.
        vendite->articolo(QStringLiteral("ORD"), {}, QStringLiteral("22"), {},
                          {{"bene_significativo_iva_agevolata", "no"}});
        vendite->articolo(QStringLiteral("SIG"), {}, QStringLiteral("10"), {},
                          {{"bene_significativo_iva_agevolata", "si"}});
        vendite->articolo(QStringLiteral("SIG2"), {}, QStringLiteral("10"), {},
                          {{"bene_significativo_iva_agevolata", "si"}});
        // The flag is neither "si" nor "no" on purpose: such an article must not be treated as
        // ordinary or as significant.
        vendite->articolo(QStringLiteral("ALT"), {}, QStringLiteral("10"), {},
                          {{"bene_significativo_iva_agevolata", "x"}});
        vendite->tipo_documento(QStringLiteral("AGV"), QStringLiteral("fattura immediata"),
                                {{"tiv_codice_agevolata", "04"}});
        vendite->tipo_documento(QStringLiteral("NAG"), QStringLiteral("fattura immediata"));
        // persona_fisica is passed in the third argument, apart from the customer fields used for
        // C1 or G1 above.
        vendite->cliente(QStringLiteral("P1"), {}, {{"persona_fisica", "si"}});
        vendite->cliente(QStringLiteral("P2"));
        // The creator is given two connections and uses the second, the document's, so the new
        // rows are written through the same connection as the document being recomputed.
        imposta_creatore_generatore_righe_vendita(
            [](TMyConnection_vx*, TMyConnection_vx* documento) -> std::unique_ptr<generatore_righe_vendita> {
                return std::make_unique<GeneratoreDiProva>(documento);
            });
    }
    void TearDown() override
    {
        // The creator is installed through a free function and so outlives the fixture. It is
        // cleared here so that it does not remain in place for tests that run later in the same
        // process.
        imposta_creatore_generatore_righe_vendita({});
        DbSpeseVendita::TearDown();
    }

    // Creates an invoice whose VAT summary is derived from its rows, so the two agree before the
    // first recomputation. The header carries only the causal, hence no charges interfere.
    int fattura(const char* cliente, const char* causale, const QList<Campi>& righe)
    {
        return vendite->documento(kFattura, QString::fromLatin1(cliente), {{"tdo_codice", causale}}, righe,
                                  riepilogo(righe));
    }
    // One VAT-summary row per code of the rows, all of it bearing transport.
    static QList<Campi> riepilogo(const QList<Campi>& righe)
    {
        // The map gathers rows with the same code and keeps the codes sorted. A row of 1000.00 at
        // 22 and one of 1500.00 at 10 give two entries, while two significant goods share the one
        // for 10.
        QMap<QString, double> somme;
        for (const Campi& r : righe) {
            QString codice;
            double importo = 0;
            // A row is a list of name and value pairs, not a map, so its fields are found by
            // walking it. If a name occurred twice, the last value would count.
            for (const auto& [nome, valore] : r) {
                if (nome == QLatin1String("tiv_codice"))
                    codice = valore.toString();
                else if (nome == QLatin1String("importo"))
                    importo = valore.toDouble();
            }
            // A code met for the first time starts from 0, the value the map creates for a missing
            // key.
            somme[codice] += importo;
        }
        QList<Campi> uniche;
        for (auto it = somme.cbegin(); it != somme.cend(); ++it)
            uniche << trasporto(it.key().toLatin1().constData(), it.value(), it.value());
        return uniche;
    }
    // One string per row, in row order. An empty tsm_codice shows as two bars side by side,
    // whereas a NULL would vanish together with its separator, because concat_ws skips NULL
    // arguments. The last value, id_origine, is the number of the row a covered part was split
    // from, or 0.
    QStringList righe(int progressivo)
    {
        return admin().column(QStringLiteral("select concat_ws('|', riga, art_codice, tiv_codice, importo, prezzo, "
                                             "tsm_codice, importo_sconto, id_origine) from `%1`.fvr where "
                                             "progressivo = %2 order by riga")
                                  .arg(names().ditta)
                                  .arg(progressivo));
    }

    const QString kFattura = QStringLiteral("fattura immediata");
};

namespace {

// A significant good at code 10 with a price, a discount code and a discount. These make a split
// recognisable: a row covered whole keeps them, while both halves of a divided row show zero price
// and no discount. A row of 800.00 covered whole reads 80.000000|S10|3.000000.
Campi significativo(const char* articolo, double importo, int riga = 0)
{
    Campi r = riga_documento(articolo, "10", importo) +
        Campi{{"prezzo", importo / 10}, {"tsm_codice", "S10"}, {"importo_sconto", 3}};
    // A zero leaves the numbering to the document helper. As the expected rows show, it then
    // numbers them 2, 4, 6 and so on, which leaves a free number after each row.
    if (riga)
        r << qMakePair(QStringLiteral("riga"), QVariant(riga));
    return r;
}

} // namespace

// The ordinary goods set the limit up to which significant goods get the reduced rate; what
// exceeds it stays at 10 %. The test covers the split and the merge that has to come before
// splitting again.
TEST_F(DbIvaAgevolata, UnBeneSignificativoOltreLaCapienzaSiDivideESiRiuniscePrimaDiDividereAncora)
{
    // The capacity is 1000.00, so of the 1500.00 of SIG, 1000.00 moves to 04 and 500.00 stays at
    // 10.
    const int progressivo = fattura("P1", "AGV", {riga_documento("ORD", "22", 1000), significativo("SIG", 1500)});
    // The covered part takes number 5, free after its row 4, and points back to it with the final
    // 4. That link is what lets the next recomputation find the two halves and join them.
    const QStringList attese{"2|ORD|04|1000.000000|0.000000||0.000000|0", "4|SIG|10|500.000000|0.000000||0.000000|0",
                             "5|SIG|04|1000.000000|0.000000||0.000000|4"};
    ricalcola(kFattura, progressivo);
    EXPECT_EQ(righe(progressivo), attese);
    // The VAT summary follows the rows: code 22 disappears and 04 holds 1000.00 + 1000.00 =
    // 2000.00, with 80.00 of VAT. The transport base moves along with the amounts.
    EXPECT_EQ(
        iva(kFattura, progressivo, QStringLiteral("importo, importo_imponibile_trasporto, importo_iva")),
        (QStringList{"04|normale|2000.000000|2000.000000|80.000000", "10|normale|500.000000|500.000000|50.000000"}));
    ricalcola(kFattura, progressivo);
    EXPECT_EQ(righe(progressivo), attese) << "merged back and split again, not three rows";
    // The taxable amount is the same 2500.00 as before the split; with 80.00 and 50.00 of VAT the
    // total is 2630.00.
    EXPECT_EQ(testata(kFattura, progressivo, QStringLiteral("importo_totale_imponibile, importo_totale")),
              QStringLiteral("2500.000000|2630.000000"));
}

TEST_F(DbIvaAgevolata, LaCapienzaSiConsumaInOrdineDiRiga)
{
    // The capacity of 1000.00 goes to the goods in row order: SIG takes 800.00, SIG2 finds 200.00
    // left and is split into 300.00 and 200.00, and the last SIG finds nothing.
    const int progressivo = fattura("P1", "AGV",
                                    {riga_documento("ORD", "22", 1000), significativo("SIG", 800),
                                     significativo("SIG2", 500), significativo("SIG", 100)});
    ricalcola(kFattura, progressivo);
    EXPECT_EQ(righe(progressivo),
              (QStringList{"2|ORD|04|1000.000000|0.000000||0.000000|0", "4|SIG|04|800.000000|80.000000|S10|3.000000|0",
                           "6|SIG2|10|300.000000|0.000000||0.000000|0", "7|SIG2|04|200.000000|0.000000||0.000000|6",
                           "8|SIG|10|100.000000|10.000000|S10|3.000000|0"}))
        << "nothing left to cover: the last good keeps its row whole";
}

// No expected rows are given: each case is compared with its own rows as read before the
// recomputation.
struct CasoIntatto {
    const char* nome;
    const char* cliente;
    const char* causale;
    QList<Campi> righe;
};

// Each case lacks one condition for the reduced rate, so its rows must come back unchanged, codes
// included.
TEST_F(DbIvaAgevolata, RigheLasciateComeSono)
{
    // In the third case the second row points to row 2, the first good, as a covered part would.
    // With no ordinary goods in the document there is no capacity to share out, and the two must
    // not be joined into one row of 1800.00.
    const CasoIntatto casi[] = {
        {"a firm", "P2", "AGV", {riga_documento("ORD", "22", 1000), significativo("SIG", 1500)}},
        {"no reduced code", "P1", "NAG", {riga_documento("ORD", "22", 1000), significativo("SIG", 1500)}},
        {"only significant goods, an earlier split not merged",
         "P1",
         "AGV",
         {significativo("SIG", 1500), significativo("SIG", 300) + Campi{{"id_origine", 2}}}},
        {"flags other than si and no", "P1", "AGV", {riga_documento("ALT", "10", 1000)}},
    };
    for (const auto& c : casi) {
        const int progressivo = fattura(c.cliente, c.causale, c.righe);
        const QStringList prima = righe(progressivo);
        ricalcola(kFattura, progressivo);
        EXPECT_EQ(righe(progressivo), prima) << c.nome;
    }
    // Here the reduced rate does apply. ORD moves to 04 even though no significant good is
    // present, while ALT keeps its 10 and is neither counted as capacity nor covered by it.
    const int misto = fattura("P1", "AGV", {riga_documento("ALT", "10", 700), riga_documento("ORD", "22", 100)});
    ricalcola(kFattura, misto);
    EXPECT_EQ(righe(misto),
              (QStringList{"2|ALT|10|700.000000|0.000000||0.000000|0", "4|ORD|04|100.000000|0.000000||0.000000|0"}));
}

struct CasoNumeroRiga {
    const char* nome;
    QList<Campi> righe;
    QStringList attese;
};

// The covered part takes the number after its row, or, when the rows were
// keyed one after the other, the first number after the document's last
// row; a second recomputation merges it back and gives it the same number.
TEST_F(DbIvaAgevolata, LaParteCopertaPrendeUnNumeroDiRigaLibero)
{
    // Takes the row by value, so the number is appended to a copy. It serves riga_documento rows;
    // significativo accepts a number directly.
    const auto in_riga = [](Campi r, int riga) { return r << qMakePair(QStringLiteral("riga"), QVariant(riga)); };
    const CasoNumeroRiga casi[] = {
        // Capacity 1000.00: SIG keeps 1500.00 - 1000.00 = 500.00 at 10; 2 is
        // taken, the last row is 2, so the part goes to 3.
        {"rows 1 and 2",
         {significativo("SIG", 1500, 1), in_riga(riga_documento("ORD", "22", 1000), 2)},
         {"1|SIG|10|500.000000|0.000000||0.000000|0", "2|ORD|04|1000.000000|0.000000||0.000000|0",
          "3|SIG|04|1000.000000|0.000000||0.000000|1"}},
        // SIG 600.00 is covered whole (1000.00 - 600.00 = 400.00 left); SIG2
        // keeps 800.00 - 400.00 = 400.00 at 10, its part of 400.00 after row 3.
        {"rows 1, 2 and 3, the second good split",
         {significativo("SIG", 600, 1), significativo("SIG2", 800, 2), in_riga(riga_documento("ORD", "22", 1000), 3)},
         {"1|SIG|04|600.000000|60.000000|S10|3.000000|0", "2|SIG2|10|400.000000|0.000000||0.000000|0",
          "3|ORD|04|1000.000000|0.000000||0.000000|0", "4|SIG2|04|400.000000|0.000000||0.000000|2"}},
        {"rows 10 and 20: right after the row",
         {significativo("SIG", 1500, 10), in_riga(riga_documento("ORD", "22", 1000), 20)},
         {"10|SIG|10|500.000000|0.000000||0.000000|0", "11|SIG|04|1000.000000|0.000000||0.000000|10",
          "20|ORD|04|1000.000000|0.000000||0.000000|0"}},
    };
    for (const auto& c : casi) {
        const int progressivo = fattura("P1", "AGV", c.righe);
        ricalcola(kFattura, progressivo);
        EXPECT_EQ(righe(progressivo), c.attese) << c.nome;
        // The second run starts from rows already split. The old part has to be merged away before
        // a number is chosen, since its own number would otherwise count as taken: the new part
        // would end up elsewhere, or GeneratoreDiProva would throw.
        ricalcola(kFattura, progressivo);
        EXPECT_EQ(righe(progressivo), c.attese) << c.nome << ", recomputed";
    }
}

// Without a generator a split cannot be written. The test requires an error in that case, with the
// document left exactly as it was.
TEST_F(DbIvaAgevolata, SenzaGeneratoreNessunaRigaCambia)
{
    // Undoes the installation made in SetUp, so the invoice below, which needs a split, has no
    // generator to turn to.
    imposta_creatore_generatore_righe_vendita({});
    const int progressivo = fattura("P1", "AGV", {riga_documento("ORD", "22", 1000), significativo("SIG", 1500)});
    const QStringList prima = righe(progressivo);
    try {
        ricalcola(kFattura, progressivo);
        // Reached only when nothing was thrown. It records a failure without leaving the test, so
        // the comparison of the rows at the end still runs.
        ADD_FAILURE() << "a needed split was skipped silently";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "generatore documenti di vendita non disponibile");
    }
    // ORD would be moved to 04 by a recomputation that works, so finding it still at 22 shows that
    // the generator is looked for before the first row is touched.
    EXPECT_EQ(righe(progressivo), prima) << "checked before any row changes";
}
