// The shipped sales document template printed as an office would send it:
// three invoices of a batch through the real run to one PDF, read back word
// by word with their boxes; every caption beside its own figure, nothing
// on top of anything else, nothing in the margins.
#include <QDate>
#include <string_view>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "VerificaPdf.h"
#include "staven_bande_di_prova.h"

namespace {

using vx_test::Campi;
using vx_test::CifreAttese;
using vx_test::VerificaPdf;

// Field values travel as QVariant because one row mixes text, numbers and dates; this turns a
// UTF-8 literal into the text kind. Numbers are passed bare, so that they reach the row as
// numbers.
QVariant t(const char* s) { return QString::fromUtf8(s); }

// 80 characters, the most a customer's name line holds.
const char* const nome_lungo = "Officine Meccaniche Riunite di Precisione e Costruzioni Elettromeccaniche S.p.A.";
// Also 80 characters long. It serves both as the article's own description and as the text of the
// first invoice row, and the test looks only for its opening words, which do not depend on where
// the printed text wraps.
const char* const descrizione_lunga =
    "Pannello isolante in fibra di legno ad alta densita per cappotto termico esterno";

// Holds the master data that all the invoices share and one method for each invoice. The texts
// given to codes here are the captions the tests later search for in the PDF, so a description
// changed in SetUp must be changed in the expected lists too.
class DbStavenModello : public vx_test::DbStavenBande {
protected:
    // Master data comes first and documents later: each test writes its own invoices, which refer
    // by code to the customers, articles, VAT codes and payment terms made here.
    void SetUp() override
    {
        // The base fixture has to run first, because the plain updates below change rows they
        // expect to find, such as customer C1, article A1 and document type FT1. An SQL update
        // whose where clause matches no row changes nothing.
        DbStavenBande::SetUp();
        impostazione_foglio(QStringLiteral("dit"), QStringLiteral("stampa_fatture_immediate"),
                            QStringLiteral("descrizione"));
        // Points the professional fund at article CASSA, created further down. The fee invoice has
        // no row for that article, only an amount in its header, yet its page must show the
        // article's description beside 40,00.
        impostazione_foglio(QStringLiteral("dit01"), QStringLiteral("art_codice_cassa_professionisti"),
                            QStringLiteral("CASSA"));
        esegui_ditta(QStringLiteral("update tna set codice_iso = 'IT', descrizione = 'Italia' where codice = 'IT'"));
        // Only the name is bound as a parameter; the rest is literal SQL, where the doubled
        // apostrophe stands for the single one in "Dell'Industria". The VAT number is stored bare,
        // while page 1 is expected to show it as IT01234567890.
        esegui_ditta(
            QStringLiteral(
                "update nom set descrizione1 = :n, via = 'Via dell''Industria 12', cap = "
                "'31033', citta = 'Castelfranco Veneto', provincia = 'TV', via_legale = 'Via dell''Industria 12', "
                "cap_legale = '31033', citta_legale = 'Castelfranco Veneto', provincia_legale = "
                "'TV', partita_iva = "
                "'01234567890', codice_fiscale = '01234567890' where codice = 'C1'"),
            {QString::fromUtf8(nome_lungo)});
        // C2 receives the professional's fee and C3 the split payment invoice. Both carry the same
        // VAT number, which no check reads, so it cannot be used to tell the two customers apart
        // on paper.
        for (const auto& [codice, nome] :
             {std::pair{"C2", "Studio Tecnico Bianchi"}, std::pair{"C3", "Unione dei Comuni del Camposampierese"}})
            vendite->cliente(QString::fromUtf8(codice), {},
                             {{QStringLiteral("descrizione1"), t(nome)},
                              {QStringLiteral("tna_codice"), t("IT")},
                              {QStringLiteral("partita_iva"), t("00987654321")}});
        // Each description is the caption by which a line of the VAT summary is found on the page.
        // Two codes have rate 0 for different reasons: E15 carries an exempt amount, while SP
        // carries a negative tax and no taxable amount.
        const std::tuple<const char*, double, const char*> aliquote[] = {{"22", 22, "Iva 22%"},
                                                                         {"10", 10, "Iva 10%"},
                                                                         {"4", 4, "Iva 4%"},
                                                                         {"E15", 0, "Esente art.15"},
                                                                         {"SP", 0, "Scissione pagamenti art.17-ter"}};
        for (const auto& [codice, percentuale, descrizione] : aliquote) {
            // Creating a code takes only its rate here, so the update that follows supplies the
            // description. It writes the rate again as well, which leaves code 22 and the new
            // codes in the same state.
            vendite->codice_iva(QString::fromUtf8(codice), percentuale);
            // The fixture's article made code 22 already.
            esegui_ditta(QStringLiteral("update tiv set descrizione = :d, percentuale = :p where codice = :c"),
                         {t(descrizione), percentuale, t(codice)});
        }
        vendite->articolo(QStringLiteral("A2"), QStringLiteral("PZ"), QStringLiteral("10"), {},
                          {{QStringLiteral("descrizione1"), t("Servizio di manutenzione")}});
        vendite->articolo(QStringLiteral("A3"), QStringLiteral("PZ"), QStringLiteral("4"), {},
                          {{QStringLiteral("descrizione1"), t("Manuale tecnico")}});
        vendite->articolo(QStringLiteral("A4"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                          {{QStringLiteral("descrizione1"), t("Consulenza tecnica")}});
        // Stamp duty is an ordinary article with an exempt VAT code, so it prints as a normal row
        // and also enters the VAT summary, with 2,00 taxable and no tax.
        vendite->articolo(QStringLiteral("BOL"), QStringLiteral("PZ"), QStringLiteral("E15"), {},
                          {{QStringLiteral("descrizione1"), t("Imposta di bollo")}});
        vendite->articolo(QStringLiteral("CASSA"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                          {{QStringLiteral("descrizione1"), t("Contributo integrativo 4%")}});
        // A1 comes from the base fixture, so it is updated and not created. The long text makes
        // its description as demanding for the layout as the customer's long name.
        esegui_ditta(QStringLiteral("update art set descrizione1 = :d where codice = 'A1'"), {t(descrizione_lunga)});
        // The total percentage is what remains after the chain, not what is taken off: 100 x 0,90
        // x 0,95 = 85,5, a discount of 14,5% and not 15%. The description "10+5" is the caption
        // the test uses to find the discounted row's figures.
        vendite->riga(QStringLiteral("tsm"),
                      {{QStringLiteral("codice"), t("S1")},
                       {QStringLiteral("descrizione"), t("10+5")},
                       {QStringLiteral("percentuale_totale"), 85.5}});
        // The description becomes the caption of the withheld amount in the totals. The amount
        // itself is not worked out from the 20% in this text: each invoice gives it in its header.
        vendite->riga(QStringLiteral("tpe"),
                      {{QStringLiteral("codice"), t("R20")},
                       {QStringLiteral("descrizione"), t("ritenuta d'acconto 20%")},
                       {QStringLiteral("in_fattura"), t("si")}});
        // Two instalments for the goods invoice, so that the split of the withholding is
        // exercised; the other two invoices use the single instalment of BB30.
        pagamento("RB2", 2, "Ri.Ba. 30/60 gg");
        pagamento("BB30", 1, "Bonifico 30 gg");
        vendite->riga(QStringLiteral("tab"),
                      {{QStringLiteral("codice"), t("SC")}, {QStringLiteral("descrizione"), t("scatole")}});
        vendite->riga(QStringLiteral("tpo"),
                      {{QStringLiteral("codice"), t("F")}, {QStringLiteral("descrizione"), t("franco")}});
        // Only the goods invoice refers to this code. The fee leaves it out, so the template is
        // printed both with and without it.
        vendite->riga(QStringLiteral("tsp"),
                      {{QStringLiteral("codice"), t("V1")},
                       {QStringLiteral("tipo"), t("mittente")},
                       {QStringLiteral("descrizione"), t("mittente")}});
        // This text is the title expected on page 1. It belongs to the document type and is
        // separate from the kind of document, which the second test varies.
        esegui_ditta(QStringLiteral("update tdo set descrizione_documento = 'Fattura immediata' where codice = 'FT1'"));
        // The seller's letterhead as text.
        ARC->intestazione.ditta_descrizione1 = QStringLiteral("Velmora Dimostrativa S.r.l.");
        ARC->intestazione.ditta_descrizione2 = QStringLiteral("forniture per l'edilizia");
        ARC->intestazione.ditta_indirizzo = QStringLiteral("Via Roma 1");
        // Postcode, town and province are separate fields here but are checked as one run of text,
        // "35010 Vigonza PD", so their order and spacing on the page matter.
        ARC->intestazione.ditta_cap = QStringLiteral("35010");
        ARC->intestazione.ditta_citta = QStringLiteral("Vigonza");
        ARC->intestazione.ditta_provincia = QStringLiteral("PD");
        ARC->intestazione.ditta_nazione = QStringLiteral("IT");
        // Stored without a country prefix, although the page must read IT04567890123.
        ARC->intestazione.ditta_partita_iva = QStringLiteral("04567890123");
        ARC->intestazione.ditta_codice_fiscale = QStringLiteral("04567890123");
        ARC->intestazione.ditta_registro_imprese = QStringLiteral("PD-398765");
        ARC->intestazione.ditta_telefono = QStringLiteral("049 1234567");
        ARC->intestazione.ditta_email = QStringLiteral("info@velmora.it");
        // A number and not text, so the page also proves the formatting: 50000 has to come out as
        // 50.000,00.
        ARC->intestazione.ditta_capitale_sociale = 50000;
        // Italian separators in the work table.
        prima_del_report({});
    }
    // Constant instalments a month apart, on 30 days.
    void pagamento(const char* codice, int rate, const char* descrizione)
    {
        // The intervals are days, not calendar months. From 3 February 2024, in a leap year, 30
        // days lead to 4 March and 30 more to 3 April, the two due dates expected for the goods
        // invoice; a calendar month would have given 3 March.
        vendite->riga(QStringLiteral("tpa"),
                      {{QStringLiteral("codice"), t(codice)},
                       {QStringLiteral("descrizione"), t(descrizione)},
                       {QStringLiteral("numero_rate"), rate},
                       {QStringLiteral("tipo_rate"), t("costanti")},
                       {QStringLiteral("giorni_prima_rata_fisse"), 30},
                       {QStringLiteral("giorni_rate_fisse"), 30},
                       {QStringLiteral("pagamento_immediato"), t("no")}});
    }
    // A row as the document screen writes it: the article's description,
    // its figures printed.
    static Campi riga(const char* articolo, const char* descrizione, double quantita, double prezzo, double importo,
                      const char* iva, const Campi& altre = {})
    {
        // The amount is taken as given and never computed from quantity and price, so a discounted
        // row must pass its net figure. The extra fields are joined on after the common ones; use
        // them for fields not already listed here.
        return Campi{{QStringLiteral("art_codice"), t(articolo)}, {QStringLiteral("descrizione1"), t(descrizione)},
                     {QStringLiteral("quantita"), quantita},      {QStringLiteral("prezzo"), prezzo},
                     {QStringLiteral("importo"), importo},        {QStringLiteral("tiv_codice"), t(iva)},
                     {QStringLiteral("tum_codice"), t("PZ")},     {QStringLiteral("stampare_riga"), t("si")}} +
            altre;
    }
    // One line of the VAT summary. The taxable base and the amount are separate because they can
    // differ: in the fee the base is 1.040,00 with the fund's share, while the rows alone amount
    // to 1.000,00.
    static Campi iva(const char* codice, double imponibile, double imposta, double importo)
    {
        return Campi{{QStringLiteral("tiv_codice"), t(codice)},
                     {QStringLiteral("tipo_movimento"), t("normale")},
                     {QStringLiteral("importo_imponibile"), imponibile},
                     {QStringLiteral("importo_iva"), imposta},
                     {QStringLiteral("importo"), importo}};
    }
    // Writes the header, rows and VAT summary of one invoice. Nothing is totalled here, so the
    // caller must supply header totals that agree with the summary lines. The number must differ
    // for each invoice, and the date should fall in 2024, the year fixed below.
    int documento(const char* cliente, const QDate& data, int numero, const Campi& testata, const QList<Campi>& righe,
                  const QList<Campi>& riepilogo)
    {
        // The rows are copied because each one gains a sequence number, counted from 1 in list
        // order. The caller's list stays as it was, and the order in which it was built becomes
        // the order of the rows.
        QList<Campi> r = righe;
        for (qsizetype i = 0; i < r.size(); ++i)
            r[i] << qMakePair(QStringLiteral("sequenza"), QVariant(int(i + 1)));
        // The caller's header fields are joined on after the ones common to every invoice. The
        // document starts in the state "inserito", which suits a first print; the second test
        // relies on this before it goes on to reprints.
        return vendite->documento(QStringLiteral("fattura immediata"), QString::fromUtf8(cliente),
                                  Campi{{QStringLiteral("tdo_codice"), t("FT1")},
                                        {QStringLiteral("data_documento"), data},
                                        {QStringLiteral("numero_documento"), numero},
                                        {QStringLiteral("situazione"), t("inserito")},
                                        {QStringLiteral("ese_codice"), t("2024")}} +
                                      testata,
                                  r, riepilogo);
    }

    // A goods invoice of 39 rows over two pages: a row discounted by the
    // chain 10+5, three VAT rates and stamp duty, a withholding, two
    // instalments, transport and a header note.
    //   row 1: 10 x 12,50 = 125,00, less 14,5% = 18,125 -> 18,13: 106,87 at 22%
    //   rows 2-37: 36 x 2,50 = 90,00 at 4%; row 38: 2 x 50,00 = 100,00 at 10%
    //   row 39: stamp duty 2,00, exempt
    //   VAT: 106,87 x 22% = 23,5114 -> 23,51; 100,00 x 10% = 10,00;
    //        90,00 x 4% = 3,60; taxable 298,87, VAT 37,11, total 335,98
    //   withholding 20,00: due 335,98 - 20,00 = 315,98
    //   two instalments of 335,98 / 2 = 167,99, each less its share of the
    //   withholding 20,00 x 167,99 / 335,98 = 10,00: 157,99 and 157,99
    void fattura_merci()
    {
        // The discount is rounded first and the net follows by subtraction: 125,00 - 18,13 =
        // 106,87. Rounding the net directly, 125,00 x 0,855 = 106,875, would give 106,88, and the
        // totals below would be a cent out.
        QList<Campi> righe{riga("A1", descrizione_lunga, 10, 12.5, 106.87, "22",
                                {{QStringLiteral("tsm_codice"), t("S1")}, {QStringLiteral("importo_sconto"), 18.13}})};
        // These identical rows are there for their number: they push the invoice onto a second
        // page, so that the totals can be checked as missing from the first and present on the
        // last.
        for (int i = 0; i < 36; ++i)
            righe << riga("A3", "Manuale tecnico", 1, 2.5, 2.5, "4");
        // Stamp duty stays last so that it lands on page 2, where its quantity, price and amount
        // are checked.
        righe << riga("A2", "Servizio di manutenzione", 2, 50, 100, "10")
              << riga("BOL", "Imposta di bollo", 1, 2, 2, "E15");
        // The header totals repeat the summary and must be changed with it: 106,87 + 100,00 +
        // 90,00 + 2,00 = 298,87 and 23,51 + 10,00 + 3,60 = 37,11. The series turns number 15 into
        // "15 / A". The net to pay is not stored here, so the 315,98 expected on the page has to
        // come from the print run.
        documento(
            "C1", QDate(2024, 2, 3), 15,
            {{QStringLiteral("serie_documento"), t("A")},
             {QStringLiteral("importo_totale"), 335.98},
             {QStringLiteral("importo_totale_imponibile"), 298.87},
             {QStringLiteral("importo_totale_iva"), 37.11},
             {QStringLiteral("tpe_codice"), t("R20")},
             {QStringLiteral("importo_ritenuta"), 20},
             {QStringLiteral("tpa_codice"), t("RB2")},
             {QStringLiteral("tab_codice"), t("SC")},
             {QStringLiteral("tpo_codice"), t("F")},
             {QStringLiteral("tsp_codice"), t("V1")},
             {QStringLiteral("causale_trasporto"), t("vendita")},
             {QStringLiteral("note"), t("consegna al piano terra")}},
            righe,
            {iva("22", 106.87, 23.51, 106.87), iva("10", 100, 10, 100), iva("4", 90, 3.6, 90), iva("E15", 2, 0, 2)});
    }
    // A professional's fee with the fund's 4% and a withholding on both:
    //   1.000,00 + 40,00 = 1.040,00 at 22% = 228,80; total 1.268,80
    //   withholding 20% of 1.040,00 = 208,00: due 1.060,80, one instalment
    //   of 1.268,80 less 208,00 x 1.268,80 / 1.268,80 = 1.060,80
    void parcella()
    {
        // The fund's 40,00 is given only in the header and in the 1.040,00 base; the single row
        // stays at 1.000,00. The transport fields look out of place on a fee, but the second test
        // prints this same document as a delivery note and other kinds, and checks them there.
        documento("C2", QDate(2024, 2, 5), 16,
                  {{QStringLiteral("importo_totale"), 1268.8},
                   {QStringLiteral("importo_totale_imponibile"), 1040},
                   {QStringLiteral("importo_totale_iva"), 228.8},
                   {QStringLiteral("importo_cassa_professionisti"), 40},
                   {QStringLiteral("percentuale_cassa_professionist"), 4},
                   {QStringLiteral("tpe_codice"), t("R20")},
                   {QStringLiteral("importo_ritenuta"), 208},
                   {QStringLiteral("tpa_codice"), t("BB30")},
                   {QStringLiteral("tab_codice"), t("SC")},
                   {QStringLiteral("tpo_codice"), t("F")},
                   {QStringLiteral("causale_trasporto"), t("conto visione")}},
                  {riga("A4", "Consulenza tecnica", 1, 1000, 1000, "22")}, {iva("22", 1040, 228.8, 1000)});
    }
    // A public body's invoice under split payment: 4 x 125,00 = 500,00 at
    // 22% = 110,00, the VAT reversed on its own row, so the body owes
    // 500,00, in one instalment.
    void fattura_ente_pubblico()
    {
        // The two VAT lines cancel out, 110,00 - 110,00 = 0, which is why the total equals the
        // taxable amount and no VAT total is set. Withholding and transport data are left out, so
        // this page also covers a document without them.
        documento("C3", QDate(2024, 2, 6), 17,
                  {{QStringLiteral("importo_totale"), 500},
                   {QStringLiteral("importo_totale_imponibile"), 500},
                   {QStringLiteral("tpa_codice"), t("BB30")}},
                  {riga("A1", "Fornitura arredi per uffici", 4, 125, 500, "22")},
                  {iva("22", 500, 110, 500), iva("SP", 0, -110, 0)});
    }
};

// One print run over all three invoices. The checks address pages by number, so they depend on the
// order of the documents: goods on pages 1 and 2, the fee on page 3, the public body on page 4.
TEST_F(DbStavenModello, ThreeInvoicesPrintEveryFigureBesideItsCaptionAndNothingOverlaps)
{
    fattura_merci();
    parcella();
    fattura_ente_pubblico();
    const QString pdf = stampa_pdf();
    ASSERT_FALSE(pdf.isEmpty());
    // The second argument is a length in PDF points, 72 to the inch: 0,3 x 72 = 21,6.
    const VerificaPdf v(pdf, 0.3 * 72);
    // The pages are saved before the page count is asserted, because a failed ASSERT leaves the
    // test at once and there would be no picture to look at.
    v.salva_pagina(1, QStringLiteral("fattura"));
    v.salva_pagina(2, QStringLiteral("fattura_totali"));
    // A wrong count stops the test, since every later check would then read the wrong page. The
    // checks after it use EXPECT, so one run reports the faults of all pages.
    ASSERT_EQ(v.pagine(), 4) << v.testo(1).toStdString();
    EXPECT_EQ(v.difetti(), QStringList());

    const QString p1 = v.testo(1);
    // The 80-character name is looked for in two pieces because it is expected to break after
    // "Costruzioni"; searching for it whole would depend on how the line break is read back.
    for (const char* atteso : {"Velmora Dimostrativa S.r.l.", "Via Roma 1", "35010 Vigonza PD", "Fattura immediata",
                               "Officine Meccaniche Riunite di Precisione e Costruzioni", "Elettromeccaniche S.p.A.",
                               "Pannello isolante in fibra di legno", "Manuale tecnico", "consegna al piano terra"})
        EXPECT_TRUE(p1.contains(QLatin1String(atteso))) << atteso << "\n" << p1.toStdString();
    // Each pair is a caption and the text expected beside it; the call returns the pairs that do
    // not match, so an empty list means success. For "10+5" the text is the rest of the row:
    // discount 18,13, net 106,87 and VAT code 22.
    EXPECT_EQ(v.cifre_errate(1,
                             {{QStringLiteral("partita IVA:"), QStringLiteral("IT04567890123")},
                              {QStringLiteral("capitale sociale:"), QStringLiteral("50.000,00")},
                              {QStringLiteral("R.E.A.:"), QStringLiteral("PD-398765")},
                              {QStringLiteral("numero"), QStringLiteral("15 / A")},
                              {QStringLiteral("P.IVA:"), QStringLiteral("IT01234567890")},
                              {QStringLiteral("pagamento:"), QStringLiteral("Ri.Ba. 30/60 gg")},
                              {QStringLiteral("10+5"), QStringLiteral("18,13 106,87 22")},
                              // The totals of a document print on its last page only.
                              {QStringLiteral("totale documento"), QString()}}),
              QStringList());

    // The due dates serve as captions for the instalments, which must add up to the net: 157,99 +
    // 157,99 = 315,98. The exempt line expects just its 2,00, with no zero tax after it.
    const CifreAttese merci{{QStringLiteral("Iva 22%"), QStringLiteral("22 106,87 23,51")},
                            {QStringLiteral("Iva 10%"), QStringLiteral("10 100,00 10,00")},
                            {QStringLiteral("Iva 4%"), QStringLiteral("4 90,00 3,60")},
                            {QStringLiteral("Esente art.15"), QStringLiteral("2,00")},
                            {QStringLiteral("totale imponibile"), QStringLiteral("298,87")},
                            {QStringLiteral("totale IVA"), QStringLiteral("37,11")},
                            {QStringLiteral("totale documento"), QStringLiteral("335,98")},
                            {QStringLiteral("ritenuta d'acconto 20%"), QStringLiteral("20,00")},
                            {QStringLiteral("netto a pagare"), QStringLiteral("315,98")},
                            {QStringLiteral("04/03/2024"), QStringLiteral("157,99")},
                            {QStringLiteral("03/04/2024"), QStringLiteral("157,99")},
                            {QStringLiteral("Imposta di bollo"), QStringLiteral("PZ 1 2,00 2,00")}};
    EXPECT_EQ(v.cifre_errate(2, merci), QStringList()) << v.testo(2).toStdString();

    // The single instalment equals the net to pay, 1.268,80 - 208,00 = 1.060,80, because it bears
    // the whole withholding. The due date is 5 February plus 30 days.
    const CifreAttese professionista{{QStringLiteral("Iva 22%"), QStringLiteral("22 1.040,00 228,80")},
                                     {QStringLiteral("totale imponibile"), QStringLiteral("1.040,00")},
                                     {QStringLiteral("totale IVA"), QStringLiteral("228,80")},
                                     {QStringLiteral("Contributo integrativo 4%"), QStringLiteral("40,00")},
                                     {QStringLiteral("totale documento"), QStringLiteral("1.268,80")},
                                     {QStringLiteral("ritenuta d'acconto 20%"), QStringLiteral("208,00")},
                                     {QStringLiteral("netto a pagare"), QStringLiteral("1.060,80")},
                                     {QStringLiteral("06/03/2024"), QStringLiteral("1.060,80")}};
    EXPECT_EQ(v.cifre_errate(3, professionista), QStringList()) << v.testo(3).toStdString();

    // The reversed VAT must print with its minus sign on its own line, while the ordinary line
    // still shows 110,00. Total and net are both 500,00 because nothing is withheld.
    const CifreAttese ente{{QStringLiteral("Iva 22%"), QStringLiteral("22 500,00 110,00")},
                           {QStringLiteral("Scissione pagamenti art.17-ter"), QStringLiteral("-110,00")},
                           {QStringLiteral("totale imponibile"), QStringLiteral("500,00")},
                           {QStringLiteral("totale documento"), QStringLiteral("500,00")},
                           {QStringLiteral("netto a pagare"), QStringLiteral("500,00")},
                           {QStringLiteral("07/03/2024"), QStringLiteral("500,00")}};
    EXPECT_EQ(v.cifre_errate(4, ente), QStringList()) << v.testo(4).toStdString();
}

// Every other kind the template serves prints the same document without a
// fault, its totals and transport data beside their captions.
TEST_F(DbStavenModello, EveryKindPrintsItsDocumentWithoutAFault)
{
    // The fee suits this test because it fits on one page and has a fund, a withholding and
    // transport data together. It is written once, and every pass of the loop prints that same
    // document.
    parcella();
    bool prima = true;
    for (const char* tipo : {"preventivo", "preventivo nominativi", "ordine", "bolla", "ddt", "ddt fornitori",
                             "corrispettivo", "fattura accompagnatoria", "fattura differita", "nota credito"}) {
        // All kinds run through the same lines, so the trace puts the kind's name into a failure
        // message.
        SCOPED_TRACE(tipo);
        // Only the kind given to the report changes; the stored document remains an immediate
        // invoice. The value is static, so it has to be set before each print and holds until it
        // is replaced.
        TSTAFAIVBANDE::tipo_nel_report = QLatin1String(tipo);
        // The first print emits the document; the others reprint it.
        const QString pdf = stampa_pdf(QStringLiteral("STAFAIV"),
                                       prima ? QStringLiteral("stampa") : QStringLiteral("ristampa"));
        prima = false;
        ASSERT_FALSE(pdf.isEmpty());
        const VerificaPdf v(pdf, 0.3 * 72);
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address. The match is exact, so "ddt fornitori" does not save a page over
        // this one.
        if (std::string_view(tipo) == "ddt")
            v.salva_pagina(1, QStringLiteral("ddt"));
        ASSERT_EQ(v.pagine(), 1);
        EXPECT_EQ(v.difetti(), QStringList());
        // The figures are the same for every kind, credit note included, with no change of sign.
        // The reason for transport is text from the header, while "scatole" and "franco" are the
        // descriptions behind codes SC and F.
        EXPECT_EQ(v.cifre_errate(1,
                                 {{QStringLiteral("totale documento"), QStringLiteral("1.268,80")},
                                  {QStringLiteral("netto a pagare"), QStringLiteral("1.060,80")},
                                  {QStringLiteral("causale trasporto:"), QStringLiteral("conto visione")},
                                  {QStringLiteral("aspetto dei beni:"), QStringLiteral("scatole")},
                                  {QStringLiteral("porto:"), QStringLiteral("franco")}}),
                  QStringList());
    }
    // The static kind outlives this test's fixture object, so it is emptied once the loop is done;
    // otherwise "nota credito", the last one set, would still be in place.
    TSTAFAIVBANDE::tipo_nel_report.clear();
}

} // namespace
