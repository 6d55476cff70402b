// The row records of the sales print run: keys, descriptions in the
// document's language with the formula's values, notes, weights, the
// discount chain, net and hidden prices, subtotals, the consignment note
// records and the goods held for others.
#include <QFile>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "StampaQString.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TRzCheckBox.h"
#include "staven_di_prova.h"
#include "query_vx.h"

namespace {

using vx_test::Campi;
using vx_test::DbStaven;

// Runs the print from start to end and compares the records it leaves in staven. A test stores its
// master data and a document, calls stampa_righe with the columns it is about, and may then change
// a setting and call it again: the form is closed after each run, and the expected lists hold the
// records of the latest run alone. The derived fixtures add lots, CONAI articles and the
// comparison of the whole table.
class DbStavenRighe : public DbStaven {
protected:
    // An invoice of C1 of 1 March 2024 with `righe`, the header's columns
    // over the defaults; its key.
    int fattura_righe(const QList<Campi>& righe, const Campi& testata = {})
    {
        return vendite->documento(QStringLiteral("fattura immediata"), QStringLiteral("C1"),
                                  Campi{{QStringLiteral("tdo_codice"), QStringLiteral("FT1")},
                                        {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                                        {QStringLiteral("situazione"), QStringLiteral("inserito")},
                                        {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                                        {QStringLiteral("importo_totale"), 100}} +
                                      testata,
                                  righe);
    }
    // The program run on its selection (`prima` sets its form up) and
    // closed; the rows' columns joined by "|", in the order written.
    QStringList stampa_righe(const QStringList& colonne, const QString& programma = QStringLiteral("STAFAIV"),
                             const std::function<void(TSTAVEN*)>& prima = {})
    {
        // If the form does not open, the returned text makes the caller's comparison fail readably
        // instead of crashing on a null pointer.
        TSTAVEN* f = apri(programma);
        if (!f)
            return {QStringLiteral("(no form)")};
        intervalli_2024(f);
        // The options are set after the date ranges and before the query is built, so they can
        // affect both the selection and the print.
        if (prima)
            prima(f);
        f->costruisci_query_selezione();
        f->query->Open();
        f->stampa();
        f->close();
        // concat_ws skips NULL arguments together with their separator, which would shift the
        // later columns. Tests therefore wrap a column that may be NULL in coalesce.
        return colonna_staven(QStringLiteral("concat_ws('|', ") + colonne.join(QStringLiteral(", ")) + u')');
    }
    // The given fields come last and so replace the defaults. Without an explicit riga the rows of
    // a document are numbered 2, 4, 6 and so on, which is why the tests refer to a first row as 2
    // and to a second as 4.
    static Campi riga(const char* articolo, const Campi& campi = {})
    {
        return Campi{{QStringLiteral("art_codice"), QString::fromUtf8(articolo)},
                     {QStringLiteral("stampare_riga"), QStringLiteral("si")}} +
            campi;
    }
};

TEST_F(DbStavenRighe, KeysDescriptionsFormulaAndWeights)
{
    // The customer's language 02 picks the second of an article's translated descriptions. VIT has
    // an empty first one and Tornillo as the second; PAN has none and keeps its own text.
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '02' where codice = 'C1'"));
    vendite->articolo(QStringLiteral("PAN"), QStringLiteral("PZ"), {}, {},
                      {{QStringLiteral("descrizione1"), QStringLiteral("Pannello <L> x <H>")},
                       {QStringLiteral("peso_lordo"), 1.2345}});
    vendite->articolo(QStringLiteral("VIT"), QStringLiteral("PZ"), {}, {QString(), QStringLiteral("Tornillo")},
                      {{QStringLiteral("descrizione1"), QStringLiteral("Vite")},
                       {QStringLiteral("descrizione2"), QStringLiteral("zincata")}});
    const auto descrizioni = [](const char* d1, const char* d2) {
        return Campi{{QStringLiteral("descrizione1"), QString::fromUtf8(d1)},
                     {QStringLiteral("descrizione2"), QString::fromUtf8(d2)}};
    };
    // Rows 7 and 8 differ in the formula's last semicolon, rows 9 and 10 in whether the
    // description still equals the article's. In row 7 the formula turns <L> into 100 and <H> into
    // 20.
    fattura_righe({riga("PAN",
                        descrizioni("Pannello <L> x <H>", "") +
                            Campi{{QStringLiteral("riga"), 7},
                                  {QStringLiteral("formula"), QStringLiteral("L=100;H=20;")},
                                  {QStringLiteral("quantita"), 2.5}}),
                   riga("PAN",
                        descrizioni("Pannello <L> x <H>", "") +
                            Campi{{QStringLiteral("riga"), 8}, {QStringLiteral("formula"), QStringLiteral("L=100")}}),
                   riga("VIT", descrizioni("Vite", "zincata") + Campi{{QStringLiteral("riga"), 9}}),
                   riga("VIT", descrizioni("Vite speciale", "zincata") + Campi{{QStringLiteral("riga"), 10}})});
    // The weight of row 7 is 2.5 times 1.2345, that is 3.08625, rounded to four decimals as
    // 3.0863. The other rows have no quantity or no weight and give 0.
    EXPECT_EQ(
        stampa_righe({QStringLiteral("riga"), QStringLiteral("riga_dettaglio"), QStringLiteral("art_descrizione1"),
                      QStringLiteral("art_descrizione2"), QStringLiteral("cast(peso_lordo_riga as char)")}),
        QStringList({QStringLiteral("000007|7|Pannello 100 x 20||3.086300"),
                     QStringLiteral("000008|8|Pannello <L> x <H>||0.000000"),
                     QStringLiteral("000009|9|Tornillo|zincata|0.000000"),
                     QStringLiteral("000010|10|Vite speciale|zincata|0.000000")}))
        << "a pair without its \";\" replaces nothing; the second line keeps its text when only the first is "
           "translated; an edited description is not translated";

    esegui_ditta(QStringLiteral("update tdo set descrizioni_articolo_unite = 'si'"));
    // Element 3 is the edited row: its two lines are joined by a blank in the first description,
    // and the second becomes empty.
    EXPECT_EQ(stampa_righe({QStringLiteral("art_descrizione1"), QStringLiteral("art_descrizione2")}).value(3),
              QStringLiteral("Vite speciale zincata|"));
}

TEST_F(DbStavenRighe, TheArticlesNoteOnlyWithItsThreeFlags)
{
    // The text #13 and the blank at the end test the clean-up of notes: both are gone from the
    // printed text, in the article's note as in the row's.
    vendite->articolo(QStringLiteral("NOT"), QStringLiteral("PZ"), {}, {},
                      {{QStringLiteral("note"), QStringLiteral("fragile#13 ")},
                       {QStringLiteral("stampa_note_vendite"), QStringLiteral("si")}});
    // Both rows carry a note of their own, and the second also refuses the article's note. So
    // after the document code's flag is turned on, the first row alone gains the article's note.
    fattura_righe({riga("NOT", {{QStringLiteral("note"), QStringLiteral("consegna al piano")}}),
                   riga("NOT",
                        {{QStringLiteral("note"), QStringLiteral("consegna#13 al piano")},
                         {QStringLiteral("ignora_note_art"), QStringLiteral("si")}})});
    EXPECT_EQ(stampa_righe({QStringLiteral("note")}),
              QStringList({QStringLiteral("consegna al piano"), QStringLiteral("consegna al piano")}))
        << "the document code does not print the articles' notes";
    esegui_ditta(QStringLiteral("update tdo set note_articolo = 'si'"));
    // The article's note follows the row's own after a carriage return. The row with
    // ignora_note_art is the same as in the first run.
    EXPECT_EQ(stampa_righe({QStringLiteral("note")}),
              QStringList({QStringLiteral("consegna al piano\rfragile"), QStringLiteral("consegna al piano")}));
}

TEST_F(DbStavenRighe, TheCustomersArticleCodeAndAShipmentsData)
{
    esegui_ditta(QStringLiteral("update cli set stampa_codice_articolo_cliente = 'si' where codice = 'C1'"));
    vendite->riga(QStringLiteral("arcl"),
                  {{QStringLiteral("cli_codice"), QStringLiteral("C1")},
                   {QStringLiteral("art_codice"), QStringLiteral("A1")},
                   {QStringLiteral("codice_articolo_cliente"), QStringLiteral("X-1")},
                   {QStringLiteral("descrizione_articolo_cliente"), QStringLiteral("vite")},
                   {QStringLiteral("codice_barre"), QStringLiteral("800")}});
    // The shipment has loading data but no unloading date, so one record shows a date that is
    // filled and one that stays NULL.
    vendite->riga(QStringLiteral("spd"),
                  {{QStringLiteral("progressivo"), 9},
                   {QStringLiteral("data_carico"), QDate(2024, 2, 1)},
                   {QStringLiteral("cap_carico"), QStringLiteral("20100")},
                   {QStringLiteral("citta_carico"), QStringLiteral("Milano")},
                   {QStringLiteral("descrizione1"), QStringLiteral("Mittente ")},
                   {QStringLiteral("descrizione2"), QStringLiteral("Srl")},
                   {QStringLiteral("numero_documento_mittente"), QStringLiteral("44")},
                   {QStringLiteral("serie_documento_mittente"), QStringLiteral("B")}});
    // The second row has no article. It reaches the shipment through its origin, where 9 is the
    // progressivo stored above.
    fattura_righe({riga("A1"),
                   Campi{{QStringLiteral("documento_origine"), QStringLiteral("spedizioni")},
                         {QStringLiteral("doc_progressivo_origine"), 9}}});
    // The two dates go through coalesce, so a NULL shows as a dash and the columns after it keep
    // their place.
    const QStringList c{QStringLiteral("codice_articolo_cliente"),
                        QStringLiteral("descrizione_articolo_cliente"),
                        QStringLiteral("codice_barre_cliente"),
                        QStringLiteral("coalesce(spd_data_carico, '-')"),
                        QStringLiteral("spd_citta_carico"),
                        QStringLiteral("coalesce(spd_data_scarico, '-')"),
                        QStringLiteral("spd_cli_descrizione"),
                        QStringLiteral("cast(spd_numero_documento_mittente as signed)"),
                        QStringLiteral("spd_serie_documento_mittente")};
    EXPECT_EQ(stampa_righe(c),
              QStringList({QStringLiteral("X-1|vite|800|-||-||0|"),
                           QStringLiteral("|||2024-02-01|Milano|-|Mittente Srl|44|B")}))
        << "a row without article has no customer code; a date the shipment lacks stays null";
}

// One invoice row with the two ways of asking for a net price: netto_codice is stored on the
// customer, netto is the check box of the print form. The expected text holds the four columns
// named below, joined by bars.
struct caso_prezzo {
    const char* nome;
    double prezzo, quantita, importo;
    const char* tsm_codice;
    // The second discount code, applied to what the first has left. Empty means no discount of
    // that kind.
    const char* tsm_codice_art;
    const char* netto_codice;
    bool netto;
    // prezzo|tsm_percentuale|tsm_descrizione|descrizione_listino_scontato
    const char* atteso;
};

void PrintTo(const caso_prezzo& c, std::ostream* os) { *os << c.nome; }

// Chain: 90% and then 95% leave 85.5, so the discount is -14.5, shown as -15% in the price-list
// text. With the customer's flag the price takes in the first code, 10 times 0.9 = 9, and the 5%
// remains. By amount the price is 45 / 4 = 11.25, not the 10.80 that the code would give; with a
// quantity of 0 there is nothing to divide by and the price is 0.
const caso_prezzo casi_prezzo[] = {
    {"TheDiscountChain", 10, 1, 8.55, "S10", "S5", "no", false, "10.000000|-14.500000|10%+5%|LIST. 10,00 SC. -15%"},
    {"NetOfTheRowsCode", 10, 1, 8.55, "S10", "S5", "si", true, "9.000000|-5.000000|5%|LIST. 9,00 SC. -5%"},
    {"NetByAmount", 12, 4, 45, "S10", "", "no", true, "11.250000|0.000000||"},
    {"NetOfNoQuantity", 12, 0, 45, "S10", "", "no", true, "0.000000|0.000000||"},
    {"NoDiscount", 12, 1, 12, "", "", "no", false, "12.000000|0.000000||"},
};

class DbStavenPrezzi : public DbStavenRighe, public ::testing::WithParamInterface<caso_prezzo> {};

TEST_P(DbStavenPrezzi, PriceAndDiscount)
{
    const caso_prezzo& c = GetParam();
    // percentuale_totale is what remains of the price after the discount, so a discount of 10% is
    // stored as 90.
    vendite->riga(QStringLiteral("tsm"),
                  {{QStringLiteral("codice"), QStringLiteral("S10")},
                   {QStringLiteral("descrizione"), QStringLiteral("10%")},
                   {QStringLiteral("percentuale_totale"), 90}});
    vendite->riga(QStringLiteral("tsm"),
                  {{QStringLiteral("codice"), QStringLiteral("S5")},
                   {QStringLiteral("descrizione"), QStringLiteral("5%")},
                   {QStringLiteral("percentuale_totale"), 95}});
    esegui_ditta(QStringLiteral("update cli set stampa_prezzo_netto_tsm_codice = :n where codice = 'C1'"),
                 {QString::fromUtf8(c.netto_codice)});
    fattura_righe({riga("A1",
                        {{QStringLiteral("tum_codice"), QStringLiteral("PZ")},
                         {QStringLiteral("prezzo"), c.prezzo},
                         {QStringLiteral("quantita"), c.quantita},
                         {QStringLiteral("importo"), c.importo},
                         {QStringLiteral("tsm_codice"), QString::fromUtf8(c.tsm_codice)},
                         {QStringLiteral("tsm_codice_art"), QString::fromUtf8(c.tsm_codice_art)}})});
    const bool netto = c.netto;
    // The check box is set in both directions, so the result does not depend on the form's initial
    // state.
    EXPECT_EQ(stampa_righe({QStringLiteral("prezzo"), QStringLiteral("tsm_percentuale"),
                            QStringLiteral("tsm_descrizione"), QStringLiteral("descrizione_listino_scontato")},
                           QStringLiteral("STAFAIV"),
                           [netto](TSTAVEN* f) { f->v_stampa_prezzo_netto->set_Checked(netto); }),
              QStringList({QLatin1String(c.atteso)}));
}

INSTANTIATE_TEST_SUITE_P(Casi, DbStavenPrezzi, ::testing::ValuesIn(casi_prezzo),
                         [](const auto& i) { return std::string(i.param.nome); });

// The exchange-rate oscillation of a row that comes from a foreign-currency
// order row: rates of USD 1.1 on the order's date (1 February 2024) and
// 1.15 on the DDT's (20 February 2024).
struct caso_oscillazione {
    const char* nome;
    // The article's percentage acts as a switch: 0 leaves the columns empty, while a case with 2
    // prints the 3 that is stored on the order row.
    double perc_articolo;
    // Empty means that the order row is in the home currency.
    const char* valuta_ordine;
    bool tramite_ddt;
    // The rate stored on the currency itself; 0 means that it has none and the rate of the order's
    // date is used.
    double cambio_valuta;
    // tva_codice|percentuale|prezzo_ordine|cambio_documento|cambio_ordine
    const char* atteso;
};

void PrintTo(const caso_oscillazione& c, std::ostream* os) { *os << c.nome; }

// The last two numbers are the document's rate and the order's. In the direct cases the document's
// rate is 1.1, of the order's date, although 1.15 is the later rate before the invoice of 1 March.
// Through a DDT it becomes 1.15, of the DDT's date, while the order's rate stays 1.1. The
// currency's own 1.25 replaces the order's rate and leaves the document's alone.
const caso_oscillazione casi_oscillazione[] = {
    {"TheCurrencysOwnRate", 2, "USD", false, 1.25, "USD|3.000000|12.000000|1.100000|1.250000"},
    {"TheOrdersDateRateWhenTheCurrencyHasNone", 2, "USD", false, 0, "USD|3.000000|12.000000|1.100000|1.100000"},
    {"ThroughADdtTheDocumentRateOfItsDate", 2, "USD", true, 0, "USD|3.000000|12.000000|1.150000|1.100000"},
    {"AnArticleWithoutOscillation", 0, "USD", false, 1.25, "|0.000000|0.000000|0.000000|0.000000"},
    {"AnOrderRowInTheHomeCurrency", 2, "", false, 1.25, "|0.000000|0.000000|0.000000|0.000000"},
};

class DbStavenOscillazione : public DbStavenRighe, public ::testing::WithParamInterface<caso_oscillazione> {};

TEST_P(DbStavenOscillazione, TheOscillationColumnsOfTheOrderRow)
{
    const caso_oscillazione& c = GetParam();
    vendite->riga(QStringLiteral("tva"),
                  {{QStringLiteral("codice"), QStringLiteral("USD")},
                   {QStringLiteral("cambio_oscillazione_cambi"), c.cambio_valuta}});
    for (const auto& [data, cambio] : {std::pair{QDate(2024, 2, 1), 1.1}, std::pair{QDate(2024, 2, 20), 1.15}})
        vendite->riga(QStringLiteral("tvf"),
                      {{QStringLiteral("tva_codice"), QStringLiteral("USD")},
                       {QStringLiteral("data"), data},
                       {QStringLiteral("cambio"), cambio}});
    vendite->articolo(QStringLiteral("OSC"), QStringLiteral("PZ"), {}, {},
                      {{QStringLiteral("percentuale_oscillazione_cambio"), c.perc_articolo}});
    // These two follow the chain: they name the order first and, when there is a DDT, the DDT,
    // whose row in turn names the order. The invoice row built below takes whatever they name
    // last. The 2 is the number of the first row of each document.
    QString origine = QStringLiteral("ordine ven");
    int chiave = vendite->documento(QStringLiteral("ordine"), QStringLiteral("C1"),
                                    {{QStringLiteral("data_documento"), QDate(2024, 2, 1)}},
                                    {{{QStringLiteral("art_codice"), QStringLiteral("OSC")},
                                      {QStringLiteral("tva_codice"), QString::fromUtf8(c.valuta_ordine)},
                                      {QStringLiteral("prezzo"), 12},
                                      {QStringLiteral("percentuale_oscillazione_cambio"), 3}}});
    if (c.tramite_ddt) {
        chiave = vendite->documento(QStringLiteral("ddt"), QStringLiteral("C1"),
                                    {{QStringLiteral("data_documento"), QDate(2024, 2, 20)}},
                                    {{{QStringLiteral("art_codice"), QStringLiteral("OSC")},
                                      {QStringLiteral("documento_origine"), origine},
                                      {QStringLiteral("doc_progressivo_origine"), chiave},
                                      {QStringLiteral("doc_riga_origine"), 2}}});
        origine = QStringLiteral("ddt ven");
    }
    // The second row has the same article but no origin, so values left over from the first row
    // would show in its record.
    fattura_righe({riga("OSC",
                        {{QStringLiteral("documento_origine"), origine},
                         {QStringLiteral("doc_progressivo_origine"), chiave},
                         {QStringLiteral("doc_riga_origine"), 2}}),
                   riga("OSC")});
    // The currency code goes through coalesce to tell an empty string from NULL: the rows without
    // oscillation are expected to hold the empty string.
    EXPECT_EQ(
        stampa_righe({QStringLiteral("coalesce(tva_codice_oscillazione_cambio, 'null')"),
                      QStringLiteral("percentuale_oscillazione_cambio"), QStringLiteral("prezzo_ordine_oscill_cambio"),
                      QStringLiteral("cambio_documento_oscill_cambio"), QStringLiteral("cambio_ordine_oscill_cambio")}),
        QStringList({QLatin1String(c.atteso), QStringLiteral("|0.000000|0.000000|0.000000|0.000000")}))
        << "the next row without origin starts from empty columns";
}

INSTANTIATE_TEST_SUITE_P(Casi, DbStavenOscillazione, ::testing::ValuesIn(casi_oscillazione),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(DbStavenRighe, ADeliveryNoteHidesItsPricesUnlessFoodOrValuesArePrinted)
{
    // Four runs over one delivery note, with the changes adding up. The customer's flag hides the
    // prices at first; the print's check box shows them; the document's own stampa_prezzo 'no'
    // hides them again even with the box set.
    vendite->tipo_documento(QStringLiteral("BO1"), QStringLiteral("bolla"));
    esegui_ditta(QStringLiteral("update cli set valori_in_bolla = 'no' where codice = 'C1'"));
    vendite->documento(
        QStringLiteral("bolla"), QStringLiteral("C1"),
        {{QStringLiteral("tdo_codice"), QStringLiteral("BO1")},
         {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
         {QStringLiteral("situazione"), QStringLiteral("inserito")},
         {QStringLiteral("ese_codice"), QStringLiteral("2024")},
         {QStringLiteral("gestione_alimentari"), QStringLiteral("no")},
         {QStringLiteral("stampa_prezzo"), QStringLiteral("si")}},
        {riga("A1",
              {{QStringLiteral("prezzo"), 10}, {QStringLiteral("quantita"), 2}, {QStringLiteral("importo"), 20}})});
    const QStringList c{QStringLiteral("cast(prezzo as signed)"), QStringLiteral("cast(importo as signed)")};
    EXPECT_EQ(stampa_righe(c, QStringLiteral("STABOLV")), QStringList({QStringLiteral("0|0")}));
    EXPECT_EQ(stampa_righe(c, QStringLiteral("STABOLV"), [](TSTAVEN* f) { f->v_prezzo_ddt->set_Checked(true); }),
              QStringList({QStringLiteral("10|20")}));
    esegui_ditta(QStringLiteral("update bvt set stampa_prezzo = 'no'"));
    EXPECT_EQ(stampa_righe(c, QStringLiteral("STABOLV"), [](TSTAVEN* f) { f->v_prezzo_ddt->set_Checked(true); }),
              QStringList({QStringLiteral("0|0")}));
    esegui_ditta(QStringLiteral("update bvt set gestione_alimentari = 'si'"));
    // Here the document still has stampa_prezzo 'no' and the check box is not set, so the food
    // flag prevails over the document, the customer and the form.
    EXPECT_EQ(stampa_righe(c, QStringLiteral("STABOLV")), QStringList({QStringLiteral("10|20")}))
        << "food prices are always printed";
}

TEST_F(DbStavenRighe, FreeGoodsTakeTheLanguagesWord)
{
    // The customer's language 01 selects this record of words. A movement type that is neither of
    // the two, such as 'normale', is printed as it is stored.
    esegui_arc(QStringLiteral("insert into deslin (codice, omaggio, sconto_merce) values ('01', 'free', "
                              "'discount')"));
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '01' where codice = 'C1'"));
    fattura_righe({riga("A1", {{QStringLiteral("tipo_movimento"), QStringLiteral("omaggio")}}),
                   riga("A1", {{QStringLiteral("tipo_movimento"), QStringLiteral("sconto merce")}}),
                   riga("A1", {{QStringLiteral("tipo_movimento"), QStringLiteral("normale")}})});
    EXPECT_EQ(stampa_righe({QStringLiteral("tipo_movimento")}),
              QStringList({QStringLiteral("free"), QStringLiteral("discount"), QStringLiteral("normale")}));
}

TEST_F(DbStavenRighe, SubtotalsCountFromTheLastSubtotal)
{
    // A subtotal row has no article or amount of its own; what it prints is gathered from the rows
    // above it.
    const Campi subtotale{{QStringLiteral("totale_progressivo"), QStringLiteral("si")}};
    fattura_righe({riga("A1", {{QStringLiteral("quantita"), 2}, {QStringLiteral("importo"), 10}}),
                   riga("A1", {{QStringLiteral("quantita"), 3}, {QStringLiteral("importo"), 20}}), subtotale,
                   riga("A1", {{QStringLiteral("quantita"), 1}, {QStringLiteral("importo"), 5}}), subtotale});
    const QStringList c{QStringLiteral("cast(quantita as signed)"), QStringLiteral("cast(importo as signed)")};
    // The first subtotal is 10 + 20 = 30 and the second 5, not 35, because the sum starts again
    // after each subtotal. The quantity stays 0 without the setting.
    EXPECT_EQ(stampa_righe(c),
              QStringList({QStringLiteral("2|10"), QStringLiteral("3|20"), QStringLiteral("0|30"),
                           QStringLiteral("1|5"), QStringLiteral("0|5")}));
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("subtotale_quantita_vendite"), QStringLiteral("si"));
    // With the setting on, the quantities are summed in the same way: 2 + 3 = 5 for the first
    // subtotal and 1 for the second. mid(2) skips the two goods rows, which do not change.
    EXPECT_EQ(stampa_righe(c).mid(2),
              QStringList({QStringLiteral("5|30"), QStringLiteral("1|5"), QStringLiteral("1|5")}));
}

TEST_F(DbStavenRighe, AConsignmentInvoicePrintsEachChangeOfNoteOnce)
{
    // Ten characters longer than what is printed, to show the cut at 120.
    const QString lunga = QString(130, u'x');
    fattura_righe({riga("A1", {{QStringLiteral("note"), QStringLiteral("N1")}}),
                   riga("A1", {{QStringLiteral("note"), QStringLiteral("N1")}}),
                   riga("A1", {{QStringLiteral("note"), QStringLiteral("N2")}}),
                   riga("A1", {{QStringLiteral("note"), lunga}})},
                  {{QStringLiteral("fattura_conto_vendita"), QStringLiteral("si")}});
    // The consignment layout is asked for twice, by the document's own column and by the check box
    // of the print.
    const QStringList righe = stampa_righe(
        {QStringLiteral("riga"), QStringLiteral("riga_dettaglio"), QStringLiteral("sequenza"),
         QStringLiteral("art_descrizione1"), QStringLiteral("note")},
        QStringLiteral("STAFAIV"), [](TSTAVEN* f) { f->v_fattura_conto_vendita->set_Checked(true); });
    // Four goods rows and three note records. The second row repeats N1 and adds none, while N2
    // and the long note are changes.
    ASSERT_EQ(righe.size(), 7);
    // A note record comes after the goods row that brings the new note. It has an empty riga and 0
    // as riga_dettaglio, and the text stands in the description, not in the note column.
    EXPECT_EQ(
        righe.mid(0, 6),
        QStringList({QStringLiteral("000002|2|0||"), QStringLiteral("|0|0|N1|"), QStringLiteral("000004|4|0||"),
                     QStringLiteral("000006|6|0||"), QStringLiteral("|0|0|N2|"), QStringLiteral("000008|8|0||")}));
    EXPECT_EQ(righe[6], QStringLiteral("|0|0|") + QString(120, u'x') + u'|');
}

TEST_F(DbStavenRighe, GoodsHeldForOthersNameTheirLoadDocument)
{
    // The two load documents refer to rows 2 and 4 of this invoice, one load to a row.
    const int p = fattura_righe({riga("A1"), riga("A1")});
    esegui_ditta(QStringLiteral("insert into lct (progressivo, numero_documento, serie_documento, data_documento, "
                                "pezzatura) values (50, 15, 'A', '2024-02-03', 'grossa'), (51, 16, '', "
                                "'2024-02-04', '')"));
    esegui_ditta(QStringLiteral("insert into lcr (progressivo, documento_origine, doc_progressivo_origine, "
                                "doc_riga_origine) values (50, 'fattura immediata ven', :p1, 2), (51, 'fattura "
                                "immediata ven', :p2, 4)"),
                 {p, p});
    // A load with a series is written 15/A, and one without as 16, with no slash. The size goes to
    // its own column and may be empty.
    EXPECT_EQ(stampa_righe({QStringLiteral("documento_conto_terzi"), QStringLiteral("pezzatura_conto_terzi")}),
              QStringList({QStringLiteral("documento di carico: 15/A del 03/02/2024|grossa"),
                           QStringLiteral("documento di carico: 16 del 04/02/2024|")}));
}

// Adds a customer whose language has the words for lots and configurations, and a helper that
// stores lots for a document's row. The expected texts begin with 'Lotto:' because of the language
// record stored here.
class DbStavenLotti : public DbStavenRighe {
protected:
    void SetUp() override
    {
        DbStavenRighe::SetUp();
        esegui_arc(QStringLiteral("insert into deslin (codice, lotto_matricola, configurazione) values ('01', "
                                  "'Lotto:', 'Composto da')"));
        esegui_ditta(QStringLiteral("update nom set codice_lingua = '01' where codice = 'C1'"));
    }
    // Lots of `origine` row `riga` of document `progressivo`, with their
    // master records.
    void lotti(const QString& origine, int progressivo, int riga, const QList<QPair<QString, double>>& lotti)
    {
        // Each lot gets a movement that ties it to the document's row and a master record that
        // gives the description and the expiry seen in the print, as in 'lotto L3  31/01/2025'.
        // The movement's key is one above the highest in ltm, so repeated calls in a test do not
        // collide.
        for (const auto& [lotto, quantita] : lotti) {
            esegui_ditta(QStringLiteral(
                             "insert into ltm (progressivo, art_codice, lotto, quantita, documento_origine, "
                             "doc_progressivo_origine, doc_riga_origine) values ((select coalesce(max(l.progressivo), "
                             "0) + 1 from ltm l), 'A1', :lotto, :quantita, :origine, :doc, :riga)"),
                         {lotto, quantita, origine, progressivo, riga});
            esegui_ditta(QStringLiteral("insert into lot (art_codice, lotto, descrizione, data_scadenza) values ('A1', "
                                        ":lotto, :descrizione, '2025-01-31')"),
                         {lotto, QStringLiteral("lotto ") + lotto});
        }
    }
};

// The run reads the code tables once for consecutive documents that share
// a code, and which rows have lots once per document: neither may carry
// over to another document or to the next run.
TEST_F(DbStavenLotti, EachDocumentAndRunReadsItsOwnCodesAndLots)
{
    // Two payment codes are enough: the first two invoices share P1, so the second may reuse what
    // was read for the first, while the third must read P2.
    for (const char* codice : {"P1", "P2"})
        vendite->riga(QStringLiteral("tpa"),
                      {{QStringLiteral("codice"), QString::fromUtf8(codice)},
                       {QStringLiteral("descrizione"), QStringLiteral("pagamento ") + QString::fromUtf8(codice)},
                       {QStringLiteral("numero_rate"), 1},
                       {QStringLiteral("tipo_rate"), QStringLiteral("costanti")}});
    const auto fattura = [this](const char* tpa) {
        return fattura_righe(
            {riga("A1", {{QStringLiteral("quantita"), 2}}), riga("A1", {{QStringLiteral("quantita"), 2}})},
            {{QStringLiteral("tpa_codice"), QString::fromUtf8(tpa)}});
    };
    const int prima = fattura("P1");
    fattura("P1");
    const int terza = fattura("P2");
    // The lot belongs to the second row of the third invoice. If the rows with lots were
    // remembered from one document to the next, this one would be passed over, as the invoices
    // before it have none.
    lotti(QStringLiteral("fattura immediata ven"), terza, 4, {{"L3", 2}});
    const QStringList colonne{QStringLiteral("tpa_descrizione"), QStringLiteral("lotti_matricole")};
    const QString senza = QStringLiteral("pagamento P1|");
    // Six records, two for each invoice. The fifth belongs to the invoice with the lot but to its
    // other row, so it stays empty.
    EXPECT_EQ(stampa_righe(colonne),
              QStringList({senza, senza, senza, senza, QStringLiteral("pagamento P2|"),
                           QStringLiteral("pagamento P2|Lotto:  lotto L3  31/01/2025:  qtà=2  -")}));

    // Both changes fall between two runs: a new text under the same code P1, and a lot for an
    // invoice that had none.
    esegui_ditta(QStringLiteral("update tpa set descrizione = 'rimessa diretta' where codice = 'P1'"));
    lotti(QStringLiteral("fattura immediata ven"), prima, 2, {{"L1", 2}});
    // These are the two rows of the first invoice and the first row of the second. The lot appears
    // on the row it was stored for and not on the others.
    EXPECT_EQ(stampa_righe(colonne).mid(0, 3),
              QStringList({QStringLiteral("rimessa diretta|Lotto:  lotto L1  31/01/2025:  qtà=2  -"),
                           QStringLiteral("rimessa diretta|"), QStringLiteral("rimessa diretta|")}))
        << "the next run reads the changed code and the new lot";
}

TEST_F(DbStavenLotti, OneLotARecordWithStampaLottoSingolo)
{
    // Must be set before the run: it replaces the list of lots in one column with a separate
    // record for each lot.
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("stampa_lotto_singolo"), QStringLiteral("si"));
    const int p = fattura_righe({riga("A1", {{QStringLiteral("sequenza"), 3}, {QStringLiteral("quantita"), 6}}),
                                 riga("A1", {{QStringLiteral("sequenza"), 4}})});
    lotti(QStringLiteral("fattura immediata ven"), p, 2, {{"L1", 1}, {"L2", 2}, {"L3", 3}});
    // The three lots of 1, 2 and 3 pieces make up the row's 6. Their records share sequenza and
    // riga, but the first alone keeps riga_dettaglio 2 and the added ones have 0. The second row
    // has no lots and keeps its single record, with an empty lot and quantity 0.
    EXPECT_EQ(stampa_righe({QStringLiteral("sequenza"), QStringLiteral("riga"), QStringLiteral("riga_dettaglio"),
                            QStringLiteral("lot_codice"), QStringLiteral("cast(quantita_lotto as signed)")}),
              QStringList({QStringLiteral("3|000002|2|L1|1"), QStringLiteral("3|000002|0|L2|2"),
                           QStringLiteral("3|000002|0|L3|3"), QStringLiteral("4|000004|4||0")}))
        << "the next row takes no lot of the one before";
}

TEST_F(DbStavenLotti, TheListOfLotsAndSerials)
{
    // Serials given by the program, not typed.
    esegui_arc(QStringLiteral("insert into dit02 (codice, gestione_manuale_matricole) values ('T1', 'no')"));
    // Reopened after the setting has been inserted, so that the form opened below works with it.
    riapri();
    // The first row has quantity 1 with one serial, the second 3 shared between two lots, 2.5 and
    // 0.5.
    const int p = fattura_righe(
        {riga("A1", {{QStringLiteral("quantita"), 1}}), riga("A1", {{QStringLiteral("quantita"), 3}})});
    lotti(QStringLiteral("fattura immediata ven"), p, 2, {{"S1", 1}});
    lotti(QStringLiteral("fattura immediata ven"), p, 4, {{"A001", 2.5}, {"A002", 0.5}});
    const QStringList c{QStringLiteral("lotti_matricole")};
    // The list ends with a dash after each lot. Decimals use the comma, and a quantity below 1
    // loses its leading zero, so 0.5 is printed as ',5'.
    EXPECT_EQ(stampa_righe(c),
              QStringList({QStringLiteral("Lotto:  lotto S1  31/01/2025  -"),
                           QStringLiteral("Lotto:  lotto A001  31/01/2025:  qtà=2,5  -  lotto A002  "
                                          "31/01/2025:  qtà=,5  -")}))
        << "a serial without its quantity";
    // Two independent switches are changed together: the document code puts each lot on its own
    // line, split by a carriage return, and the sheet setting removes expiry and quantity.
    esegui_ditta(QStringLiteral("update tdo set lotti_singola_riga = 'si'"));
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("stampa_scadenza_quantita"), QStringLiteral("no"));
    EXPECT_EQ(stampa_righe(c).value(1), QStringLiteral("Lotto:  lotto A001  -\r  lotto A002  -"))
        << "no expiry and no quantities";
    esegui_ditta(QStringLiteral("update art set stampa_lotti_consecutivi = 'si' where codice = 'A1'"));
    lotti(QStringLiteral("fattura immediata ven"), p, 4, {{"A007", 1}});
    // The range is made of the first and the last code alone: A001 and A007 give A001-A007
    // although the codes between A002 and A007 have no lots here.
    EXPECT_EQ(stampa_righe(c).value(1), QStringLiteral("Lotto: A001-A007"));
}

TEST_F(DbStavenLotti, ADeferredInvoiceRowListsItsDeliveryNoteRowsLots)
{
    // The lots are stored under the DDT's row 6 and none under the invoice, so a filled list
    // proves that the print followed the row's origin. The customer's detail flag is set for this.
    vendite->tipo_documento(QStringLiteral("FD1"), QStringLiteral("fattura differita"));
    esegui_ditta(QStringLiteral("update cli set dettaglio_righe_bolla_ddt = 'si' where codice = 'C1'"));
    vendite->documento(QStringLiteral("fattura differita"), QStringLiteral("C1"),
                       {{QStringLiteral("tdo_codice"), QStringLiteral("FD1")},
                        {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                        {QStringLiteral("situazione"), QStringLiteral("inserito")},
                        {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                        {QStringLiteral("importo_totale"), 100}},
                       {riga("A1",
                             {{QStringLiteral("quantita"), 3},
                              {QStringLiteral("documento_origine"), QStringLiteral("ddt ven")},
                              {QStringLiteral("doc_progressivo_origine"), 77},
                              {QStringLiteral("doc_riga_origine"), 6}})});
    lotti(QStringLiteral("ddt ven"), 77, 6, {{"D1", 3}});
    EXPECT_EQ(stampa_righe({QStringLiteral("lotti_matricole")}, QStringLiteral("STAFADV")),
              QStringList({QStringLiteral("Lotto:  lotto D1  31/01/2025:  qtà=3  -")}));
}

TEST_F(DbStavenLotti, TheComponentsOfAConfiguredArticle)
{
    // The components differ in their type: K1 is fiscal and K2 is not, which decides the article
    // type printed beside them.
    vendite->articolo(QStringLiteral("K1"), QStringLiteral("PZ"), {}, {},
                      {{QStringLiteral("descrizione1"), QStringLiteral("Telaio")},
                       {QStringLiteral("tipo_articolo"), QStringLiteral("fiscale")}});
    vendite->articolo(QStringLiteral("K2"), QStringLiteral("PZ"), {}, {},
                      {{QStringLiteral("descrizione1"), QStringLiteral("Manuale")},
                       {QStringLiteral("tipo_articolo"), QStringLiteral("non fiscale")}});
    vendite->riga(QStringLiteral("tsm"),
                  {{QStringLiteral("codice"), QStringLiteral("S10")},
                   {QStringLiteral("descrizione"), QStringLiteral("10%")},
                   {QStringLiteral("percentuale_totale"), 90}});
    // Configuration 5 has two components marked for the document and a third that is not;
    // configuration 6 has a single one, not marked. Of K1 the amount 90 is 2 times 50 less the 10%
    // of S10, so the print can be checked against a real discount.
    esegui_ditta(QStringLiteral("insert into cnf (configurazione, sequenza, art_codice, quantita, prezzo, importo, "
                                "tsm_codice, stampa_documento) values (5, 1, 'K1', 2, 50, 90, 'S10', 'si'), (5, 2, "
                                "'K2', 1, 3, 3, '', 'si'), (5, 3, 'A1', 1, 1, 1, '', 'no'), (6, 1, 'K1', 1, 1, 1, "
                                "'', 'no')"));
    // Both rows ask for their configuration to be printed, but the first alone asks for the
    // components' prices as well.
    fattura_righe({riga("A1",
                        {{QStringLiteral("sequenza"), 1},
                         {QStringLiteral("configurazione"), QStringLiteral("5")},
                         {QStringLiteral("stampa_configurazioni"), QStringLiteral("si")},
                         {QStringLiteral("prezzi_configurazione"), QStringLiteral("si")}}),
                   riga("A1",
                        {{QStringLiteral("sequenza"), 2},
                         {QStringLiteral("configurazione"), QStringLiteral("6")},
                         {QStringLiteral("stampa_configurazioni"), QStringLiteral("si")}})});
    const QStringList c{QStringLiteral("sequenza"),
                        QStringLiteral("riga"),
                        QStringLiteral("riga_dettaglio"),
                        QStringLiteral("art_codice"),
                        QStringLiteral("art_descrizione1"),
                        QStringLiteral("tipo_articolo"),
                        QStringLiteral("cast(prezzo as signed)"),
                        QStringLiteral("cast(tsm_percentuale as signed)"),
                        QStringLiteral("tsm_descrizione"),
                        QStringLiteral("cast(importo as signed)")};
    // mid(1) skips the record of the configured article itself. A heading in the customer's
    // language comes next, then the marked components indented by four blanks, all with the
    // sequenza and riga of the row they belong to and riga_dettaglio 0. Row 4 prints its own
    // record and no heading, because its configuration has no marked component.
    EXPECT_EQ(
        stampa_righe(c).mid(1),
        QStringList({QStringLiteral("1|000002|0||Composto da||0|0||0"),
                     QStringLiteral("1|000002|0|    K1|Telaio|fuori magazzino|50|-10|10%|90"),
                     QStringLiteral("1|000002|0|    K2|Manuale||3|0||3"), QStringLiteral("2|000004|4|A1|||0|0||0")}))
        << "a configuration of no component marked for the document prints nothing";
    esegui_ditta(QStringLiteral("update fvr set prezzi_configurazione = 'no'"));
    // Element 2 is K1, after the article and the heading. Without the flag the price, discount and
    // amount are blanked, and the description and type remain.
    EXPECT_EQ(stampa_righe(c).value(2), QStringLiteral("1|000002|0|    K1|Telaio|fuori magazzino|0|0||0"));
}

// Prepares what the CONAI rows need: two articles priced 0.2 by a list valid for 2024, the
// company's record in tr0 that names this list, and a customer who wants the summary. Records are
// read in print order here, since the summary is placed by its sequenza and not by when it was
// written.
class DbStavenConai : public DbStavenRighe {
protected:
    void SetUp() override
    {
        DbStavenRighe::SetUp();
        vendite->articolo(QStringLiteral("CONAI1"), QStringLiteral("KG"));
        vendite->articolo(QStringLiteral("CONAI2"), QStringLiteral("KG"));
        // quantita_variabile starts at 'no'; the summary test overwrites it for each of its cases.
        vendite->riga(QStringLiteral("tr0"),
                      {{QStringLiteral("codice"), ARC->sessione.ditta_attiva},
                       {QStringLiteral("tlv_codice"), QStringLiteral("L1")},
                       {QStringLiteral("quantita_variabile"), QStringLiteral("no")}});
        for (const char* a : {"CONAI1", "CONAI2"})
            vendite->riga(QStringLiteral("lsv"),
                          {{QStringLiteral("art_codice"), QString::fromUtf8(a)},
                           {QStringLiteral("tlv_codice"), QStringLiteral("L1")},
                           {QStringLiteral("data_inizio"), QDate(2024, 1, 1)},
                           {QStringLiteral("data_fine"), QDate(2024, 12, 31)},
                           {QStringLiteral("prezzo"), 0.2}});
        esegui_ditta(QStringLiteral("update cli set riepilogo_conai = 'si' where codice = 'C1'"));
    }
    // A CONAI row of `articolo` for the goods row `origine`.
    static Campi conai(const char* articolo, int origine, double unitaria, double quantita, const char* nota = "")
    {
        // origine is the row number of a goods row, so the first goods row is 2. The amount is
        // fixed at 1, which makes a merged amount equal to the number of rows merged.
        return riga(articolo,
                    {{QStringLiteral("tum_codice"), QStringLiteral("KG")},
                     {QStringLiteral("riga_origine_conai"), origine},
                     {QStringLiteral("quantita_unitaria_conai"), unitaria},
                     {QStringLiteral("quantita_conai"), quantita},
                     {QStringLiteral("quantita"), quantita},
                     {QStringLiteral("importo"), 1},
                     {QStringLiteral("note"), QString::fromUtf8(nota)}});
    }
    // The user's records in print order (by sequenza, then as written).
    QStringList record_in_ordine(const QString& colonne)
    {
        // Sorting by id after sequenza keeps records with the same sequenza in the order they were
        // written; stampa_righe gives the written order throughout. The filter on the user leaves
        // out records of other users in the shared table.
        auto q = db::query(ARC->arcsor,
                           QStringLiteral("select concat_ws('|', ") + colonne +
                               QStringLiteral(") from staven where utn_codice = :u order by "
                                              "sequenza, id"));
        q->ParamByName(QStringLiteral("u"))->set_AsString(ARC->sessione.utente_attivo);
        q->Open();
        QStringList r;
        for (q->First(); !q->Eof(); q->Next())
            r << q->Fields(0)->AsString();
        return r;
    }
};

TEST_F(DbStavenConai, ACreditNotePrintsItsConaiRowsInPlace)
{
    vendite->tipo_documento(QStringLiteral("NC1"), QStringLiteral("nota credito"));
    // The first CONAI row comes before the goods row it refers to, the second after it. The second
    // also has an exemption of 10%, which adds to its note.
    vendite->documento(QStringLiteral("nota credito"), QStringLiteral("C1"),
                       {{QStringLiteral("tdo_codice"), QStringLiteral("NC1")},
                        {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                        {QStringLiteral("situazione"), QStringLiteral("inserito")},
                        {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                        {QStringLiteral("importo_totale"), 100}},
                       {conai("CONAI1", 4, 0.5, 5, "reso"), riga("A1"),
                        conai("CONAI1", 4, 0.5, 5) + Campi{{QStringLiteral("percentuale_esenzione_conai"), 10}}});
    stampa_righe({QStringLiteral("riga")}, QStringLiteral("STANOCV"));
    // Three rows give three records, with no summary even though the customer has it turned on.
    // The price 0.20 appears once a goods row has been met. The row's own note comes first, and
    // the CONAI text follows after a carriage return.
    EXPECT_EQ(record_in_ordine(QStringLiteral("riga, cast(prezzo as decimal(6,2)), note")),
              QStringList({QStringLiteral("000002|0.00|reso\rconai - quantità unitaria: KG 0,500000"),
                           QStringLiteral("000004|0.00|"),
                           QStringLiteral("000006|0.20|conai - quantità unitaria: KG 0,500000\rtotale: KG 5,000 "
                                          "esenzione: 10,00%")}))
        << "a CONAI row before any goods row has no reference date and no price";
}

struct caso_riepilogo {
    const char* nome;
    // Must equal one of the entries of the form's sort list, as the test looks it up by its text.
    const char* ordinamento;
    const char* quantita_variabile;
    const char* nota1;
    const char* nota2;
};

void PrintTo(const caso_riepilogo& c, std::ostream* os) { *os << c.nome; }

// The first two cases expect the same records from different sort orders. The totals are 3 times 5
// = 15 for CONAI1 and 2 times 2 = 4 for CONAI2. With variable quantities the notes n1 and n2 are
// those of the first row of each article; the later n1b, n1c and n2b are dropped.
const caso_riepilogo casi_riepilogo[] = {
    {"ByCustomerName", "descrizione cliente", "no", "quantità unitaria: KG 0,500000   totale: KG 15,0000",
     "quantità unitaria: KG 0,250000   totale: KG 4,0000"},
    {"ByDocumentDate", "data documento", "no", "quantità unitaria: KG 0,500000   totale: KG 15,0000",
     "quantità unitaria: KG 0,250000   totale: KG 4,0000"},
    {"VariableQuantitiesKeepTheirOwnNotes", "data documento", "si", "n1", "n2"},
};

class DbStavenRiepilogo : public DbStavenConai, public ::testing::WithParamInterface<caso_riepilogo> {};

TEST_P(DbStavenRiepilogo, TheConaiRowsOfAnArticleMergeIntoOneSummary)
{
    const caso_riepilogo& c = GetParam();
    esegui_ditta(QStringLiteral("update tr0 set quantita_variabile = :q"), {QString::fromUtf8(c.quantita_variabile)});
    // The rows of the two articles are interleaved, so merging has to find an earlier record of
    // the same article and cannot rely on the row just before.
    fattura_righe({riga("A1"), conai("CONAI1", 2, 0.5, 5, "n1"), conai("CONAI2", 2, 0.25, 2, "n2"),
                   conai("CONAI2", 2, 0.25, 2, "n2b"), conai("CONAI1", 2, 0.5, 5, "n1b"),
                   conai("CONAI1", 2, 0.5, 5, "n1c")});
    const QString ordinamento = QString::fromUtf8(c.ordinamento);
    // The reference is valid because stampa_righe calls this function before it returns. Choosing
    // the entry by its text keeps the test independent of the order of the list.
    stampa_righe({QStringLiteral("riga")}, QStringLiteral("STAFAIV"), [&ordinamento](TSTAVEN* f) {
        f->v_ordinamento->set_ItemIndex(f->v_ordinamento->Items().indexOf(ordinamento));
    });
    // The goods row comes first, then the heading at 999999990 and the summaries at 999999999,
    // which sort after the document's rows. Each summary keeps the riga_dettaglio of its article's
    // first row, 4 and 6; the amounts 3 and 2 are the counts of the merged rows.
    EXPECT_EQ(record_in_ordine(QStringLiteral("sequenza, riga, riga_dettaglio, art_codice, art_descrizione1, "
                                              "cast(quantita as signed), cast(quantita_conai as signed), "
                                              "cast(importo as signed), cast(prezzo as decimal(6,2)), note")),
              QStringList({QStringLiteral("0|000002|2|A1||0|0|0|0.00|"),
                           QStringLiteral("999999990|999999990|0||----------RIEPILOGO CONAI----------|0|0|0|0.00|"),
                           QStringLiteral("999999999|999999999|4|CONAI1||15|15|3|0.20|") + QString::fromUtf8(c.nota1),
                           QStringLiteral("999999999|999999999|6|CONAI2||4|4|2|0.20|") + QString::fromUtf8(c.nota2)}));
}

// The whole work table of two runs over documents of many kinds (two
// customers, one with the CONAI summary that reads the table back while it
// is written; goods, free-goods, subtotal, DDT, text and CONAI rows; VAT
// rows; three dates and series; a credit note), every column of every
// record as the server gives it back, against the tables the run wrote
// before its statements were reshaped. VX_SCRIVI_STAVEN_ATTESI=1 writes the
// expected file instead (only ever from a run that is known to be right).
class DbStavenCompleta : public DbStavenConai {
protected:
    // The user's records, one line per column: "<record> <column> <value>",
    // the value quoted by the server (NULL as NULL), the id left out.
    QStringList tabella_staven()
    {
        // The columns are taken from the server in table order, so a column added to staven is
        // compared too and the expected file has to be written again.
        const QStringList colonne = admin().column(
            QStringLiteral("select column_name from information_schema.columns where table_schema = '") +
            ARC->arcsor->Database() +
            QStringLiteral("' and table_name = 'staven' and column_name <> 'id' order by ordinal_position"));
        QStringList valori;
        // quote() gives the word NULL for a null value. Without it concat_ws would skip the value
        // and the columns after it would be labelled with the wrong names.
        for (const QString& c : colonne)
            valori << QStringLiteral("quote(`") + c + QStringLiteral("`)");
        const QStringList righe = admin().column(
            QStringLiteral("select concat_ws('\\t', ") + valori.join(QStringLiteral(", ")) + QStringLiteral(") from ") +
            ARC->arcsor->Database() + QStringLiteral(".staven where utn_codice = '") + ARC->sessione.utente_attivo +
            QStringLiteral("' order by id"));
        QStringList out;
        for (qsizetype r = 0; r < righe.size(); ++r) {
            const QStringList v = righe[r].split(u'\t');
            // Carriage returns and line feeds are written out as \r and \n, so each value stays on
            // one line of the expected file, which is split at line feeds. A value that the split
            // did not deliver shows as a question mark.
            for (qsizetype i = 0; i < colonne.size(); ++i)
                out << QString::number(r + 1) + u' ' + colonne[i] + u' ' +
                        QString(v.value(i, QStringLiteral("?")))
                            .replace(u'\r', QStringLiteral("\\r"))
                            .replace(u'\n', QStringLiteral("\\n"));
        }
        return out;
    }
    // The VAT row is worked out from the taxable amount: 100 would give 22 of VAT and 122 in all.
    static Campi iva_22(double imponibile)
    {
        return Campi{{QStringLiteral("tiv_codice"), QStringLiteral("22")},
                     {QStringLiteral("tipo_movimento"), QStringLiteral("normale")},
                     {QStringLiteral("importo_imponibile"), imponibile},
                     {QStringLiteral("importo_iva"), imponibile * 0.22},
                     {QStringLiteral("importo"), imponibile * 1.22}};
    }
    int documento(const char* tipo, const char* tdo, const char* cliente, const QDate& data, const char* serie,
                  const QList<Campi>& righe, double imponibile)
    {
        // The header's totals use the same factors as the VAT row, so the two agree for whatever
        // taxable amount is passed. The caller must pass the amount that fits its rows, as it is
        // not summed here.
        return vendite->documento(QString::fromUtf8(tipo), QString::fromUtf8(cliente),
                                  {{QStringLiteral("tdo_codice"), QString::fromUtf8(tdo)},
                                   {QStringLiteral("data_documento"), data},
                                   {QStringLiteral("serie_documento"), QString::fromUtf8(serie)},
                                   {QStringLiteral("situazione"), QStringLiteral("inserito")},
                                   {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                                   {QStringLiteral("importo_totale_imponibile"), imponibile},
                                   {QStringLiteral("importo_totale_iva"), imponibile * 0.22},
                                   {QStringLiteral("importo_totale"), imponibile * 1.22}},
                                  righe, {iva_22(imponibile)});
    }
    // The amount is quantity times price unless altri replaces it, since its fields are added
    // last.
    static Campi merce(double quantita, double prezzo, const Campi& altri = {})
    {
        return riga("A1",
                    Campi{{QStringLiteral("quantita"), quantita},
                          {QStringLiteral("prezzo"), prezzo},
                          {QStringLiteral("importo"), quantita * prezzo}} +
                        altri);
    }
};

TEST_F(DbStavenCompleta, EveryColumnOfEveryRecordOfARunOfManyKindsOfDocuments)
{
    // The ampersand, the apostrophe and the accented letter check that names reach the work table
    // and the file unchanged. This customer has a printed note and no CONAI summary set.
    vendite->cliente(QStringLiteral("C2"),
                     {{QStringLiteral("note"), QStringLiteral("nota cliente")},
                      {QStringLiteral("stampa_note"), QStringLiteral("si")}},
                     {{QStringLiteral("descrizione1"), QStringLiteral("Beta & figli")},
                      {QStringLiteral("via"), QStringLiteral("via dell'Orto 3")},
                      {QStringLiteral("citta"), QStringLiteral("Forlì")},
                      {QStringLiteral("tna_codice"), QStringLiteral("IT")}});
    const Campi subtotale{{QStringLiteral("totale_progressivo"), QStringLiteral("si")}};
    // The rows are numbered 2 to 12, so the CONAI rows refer to the goods rows 2 and 6. The
    // taxable 17.5 is 10 + 7.5: the free goods count, the discount in goods of 3.3 does not.
    documento("fattura immediata", "FT1", "C1", QDate(2024, 3, 1), "A",
              {merce(2, 5, {{QStringLiteral("note"), QStringLiteral("prima nota")}}), conai("CONAI1", 2, 0.5, 5),
               merce(1, 7.5, {{QStringLiteral("tipo_movimento"), QStringLiteral("omaggio")}}), subtotale,
               conai("CONAI2", 6, 0.25, 2),
               merce(3, 1.1, {{QStringLiteral("tipo_movimento"), QStringLiteral("sconto merce")}})},
              17.5);
    // Taxable 4 times 2.25 plus 99.99, that is 108.99; the free text row adds nothing. Its note
    // holds a carriage return, which tests the escaping in the file.
    documento("fattura immediata", "FT1", "C2", QDate(2024, 3, 2), "B",
              {merce(4, 2.25, {{QStringLiteral("riga_ddt"), QStringLiteral("si")}}),
               merce(1, 99.99, {{QStringLiteral("note"), QStringLiteral("perché sì\rseconda riga")}}),
               Campi{{QStringLiteral("descrizione1"), QStringLiteral("testo libero")},
                     {QStringLiteral("stampare_riga"), QStringLiteral("si")}}},
              108.99);
    documento("fattura immediata", "FT1", "C1", QDate(2024, 3, 2), "B", {merce(10, 0.333), conai("CONAI1", 2, 1, 10)},
              3.33);
    documento("fattura immediata", "FT1", "C1", QDate(2024, 4, 10), "",
              {merce(1, 12, {{QStringLiteral("tipo_movimento"), QStringLiteral("omaggio no rivalsa")}})}, 12);
    stampa_righe({QStringLiteral("riga")});
    // Copied before the second run, which replaces the user's records; the two tables are then
    // compared as one list, in this order.
    QStringList tabella = tabella_staven();
    vendite->tipo_documento(QStringLiteral("NC1"), QStringLiteral("nota credito"));
    documento("nota credito", "NC1", "C2", QDate(2024, 5, 5), "", {merce(2, 3.5), subtotale, merce(1, 0.01)}, 7.01);
    stampa_righe({QStringLiteral("riga")}, QStringLiteral("STANOCV"));
    tabella << tabella_staven();

    // The folder comes from a macro that must expand to a string literal, as it is joined to the
    // file name at compile time.
    const QString atteso = QStringLiteral(VX_CARTELLA_STAVEN "/molti_documenti.txt");
    // The run that writes the file ends as skipped, so it cannot be taken for a comparison that
    // passed.
    if (qEnvironmentVariableIntValue("VX_SCRIVI_STAVEN_ATTESI") == 1) {
        QFile f(atteso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((tabella.join(u'\n') + u'\n').toUtf8());
        GTEST_SKIP() << "expected table written: " << atteso.toStdString();
    }
    QFile f(atteso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << atteso.toStdString();
    const QStringList attese = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Guards against a file that is empty or cut short, which could not stand for both runs.
    ASSERT_GT(attese.size(), 1000) << "a table of both runs";
    // Has to stop the test when the sizes differ, because the loop below uses the indexes of the
    // expected list on the other one.
    ASSERT_EQ(tabella.size(), attese.size()) << "as many records and columns";
    int diverse = 0;
    // The loop goes on after a difference and gives up at the twentieth, so one change in a run
    // shows its extent without filling the log with thousands of lines.
    for (qsizetype i = 0; i < attese.size() && diverse < 20; ++i)
        if (tabella[i] != attese[i]) {
            ++diverse;
            ADD_FAILURE() << "expected " << attese[i].toStdString() << "\n     got " << tabella[i].toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Casi, DbStavenRiepilogo, ::testing::ValuesIn(casi_riepilogo),
                         [](const auto& i) { return std::string(i.param.nome); });

} // namespace
