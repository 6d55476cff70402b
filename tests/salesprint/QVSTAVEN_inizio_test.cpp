// The sales print run at a document's start: which rows of a deferred
// invoice print, the carrier's certificate, the minimum shipment amount,
// the balance note and the VAT summary with its totals.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "staven_di_prova.h"

namespace {

using vx_test::Campi;
using vx_test::DbStaven;

// Adds to DbStaven a reading of the work table that does not depend on the keys the documents were
// given. The certificate test further down has a fixture of its own because it takes parameters.
class DbStavenInizio : public DbStaven {
protected:
    // The keys and rows the run wrote, as "D<n>/row", n the place of the
    // document in `documenti`.
    QStringList chiavi_scritte(const QList<int>& documenti)
    {
        // A key is replaced by its 1-based place in `documenti`, so with keys {17, 18} the value
        // "18/4" becomes "D2/4". A key that is not in the list makes indexOf give -1 and comes out
        // as D0, which no expected list holds, so a foreign document fails the comparison.
        QStringList r;
        for (const QString& riga : colonna_staven(QStringLiteral("concat(progressivo, '/', riga_dettaglio)"))) {
            // The part from the slash on is kept as it is, slash included, which is why mid()
            // starts at b and not after it.
            const qsizetype b = riga.indexOf(u'/');
            r << QStringLiteral("D") + QString::number(documenti.indexOf(riga.left(b).toInt()) + 1) + riga.mid(b);
        }
        return r;
    }
};

// Two invoices go through one run, for two customers with opposite settings on delivery note
// detail, so the rows that survive can only be told apart by the customer and by what the rows
// hold.
TEST_F(DbStavenInizio, ADeferredInvoicePrintsOnlyTheRowsItsCustomerWants)
{
    vendite->tipo_documento(QStringLiteral("FD1"), QStringLiteral("fattura differita"));
    // C2 groups by article and wants the delivery note's rows in detail. C3, below, refuses the
    // detail, and that is what drops its plain goods row.
    vendite->cliente(QStringLiteral("C2"),
                     {{QStringLiteral("raggruppamento_fattura"), QStringLiteral("articolo")},
                      {QStringLiteral("dettaglio_righe_bolla_ddt"), QStringLiteral("si")}},
                     {{QStringLiteral("tna_codice"), QStringLiteral("IT")}});
    vendite->cliente(QStringLiteral("C3"), {{QStringLiteral("dettaglio_righe_bolla_ddt"), QStringLiteral("no")}},
                     {{QStringLiteral("tna_codice"), QStringLiteral("IT")}});
    const auto testata = [](const QDate& d) {
        return Campi{{QStringLiteral("tdo_codice"), QStringLiteral("FD1")},
                     {QStringLiteral("data_documento"), d},
                     {QStringLiteral("situazione"), QStringLiteral("inserito")},
                     {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                     {QStringLiteral("importo_totale"), 100}};
    };
    // The rows differ in quantity and price alone, and `stampare_riga` is "si" on each, so a row
    // missing from the output was dropped for its amounts and not for its print flag.
    const auto articolo = [](double quantita, double prezzo) {
        return Campi{{QStringLiteral("art_codice"), QStringLiteral("A1")},
                     {QStringLiteral("quantita"), quantita},
                     {QStringLiteral("prezzo"), prezzo},
                     {QStringLiteral("stampare_riga"), QStringLiteral("si")}};
    };
    // Builds a row that came from a sales delivery note. `riga_ddt` is "si" just on the reference
    // row; the destination row has "no" like the goods row, yet it prints, so the flag alone does
    // not decide.
    const auto da_ddt = [](const char* descrizione, const char* riga_ddt) {
        return Campi{{QStringLiteral("documento_origine"), QStringLiteral("ddt ven")},
                     {QStringLiteral("descrizione1"), QString::fromUtf8(descrizione)},
                     {QStringLiteral("riga_ddt"), QString::fromUtf8(riga_ddt)}};
    };
    // Either amount is enough to keep a row: (0, 0) is dropped, while (0, 5) and (2, 0) both
    // print.
    const int per_articolo = vendite->documento(QStringLiteral("fattura differita"), QStringLiteral("C2"),
                                                testata(QDate(2024, 3, 1)),
                                                {articolo(0, 0), articolo(0, 5), articolo(2, 0)});
    // The last row has no `documento_origine`, so the customer's refusal of detail does not touch
    // it and it prints along with the reference and the destination.
    const int senza_dettaglio = vendite->documento(
        QStringLiteral("fattura differita"), QStringLiteral("C3"), testata(QDate(2024, 3, 2)),
        {da_ddt("rif. ddt 5 del 01/02/2024", "si"), da_ddt("destinazione merce :", "no"), da_ddt("bulloni", "no"),
         Campi{{QStringLiteral("descrizione1"), QStringLiteral("trasporto")}}});
    TSTAVEN* f = selezionata(QStringLiteral("STAFADV"));
    ASSERT_TRUE(f);
    f->stampa();
    // The row numbers go up by two, so the third row is 6. For D1 the missing 2 is the (0, 0)
    // article; for D2 the missing 6 is "bulloni".
    EXPECT_EQ(chiavi_scritte({per_articolo, senza_dettaglio}), QStringList({"D1/4", "D1/6", "D2/2", "D2/4", "D2/8"}))
        << "no article row of neither quantity nor price; of a DDT not in detail, its reference and destination";
}

// One case of the certificate check. The second row of the table below is the one that blocks the
// document, and each other row differs from it in a single input, so it shows that this input
// alone lifts the block.
struct caso_durc {
    // Also becomes the suffix of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* nome;
    // The certificate's expiry, in days from the document's date.
    int scadenza;
    // Looked up among the items of the form's print type field, and also decides the state the
    // invoices are entered in.
    const char* tipo_stampa;
    const char* durc_obbligatorio;
    const char* tsp_tipo;
    // Whether the invoice with the carrier is expected to be left out, with one message.
    bool escluso;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// caso_durc. Without it a failure would show the struct as raw bytes.
void PrintTo(const caso_durc& c, std::ostream* os) { *os << c.nome; }

const caso_durc casi_durc[] = {
    {"ExpiringOnTheDocumentsDate", 0, "stampa", "si", "vettore", false},
    {"ExpiredTheDayBefore", -1, "stampa", "si", "vettore", true},
    {"AReprint", -1, "ristampa", "si", "vettore", false},
    {"NotRequiredByTheDocumentCode", -1, "stampa", "no", "vettore", false},
    {"NotACarrier", -1, "stampa", "si", "mittente", false},
};

class DbStavenDurc : public DbStaven, public ::testing::WithParamInterface<caso_durc> {};

// The first invoice has the carrier and three rows, the second has no carrier and one row.
// Blocking the first must give one message and not three, and must leave the second to print.
TEST_P(DbStavenDurc, AnExpiredCertificateLeavesTheDocumentOutOnce)
{
    const caso_durc& c = GetParam();
    esegui_ditta(QStringLiteral("update tdo set durc_obbligatorio = :d where codice = 'FT1'"),
                 {QString::fromUtf8(c.durc_obbligatorio)});
    const QDate data(2024, 3, 10);
    // The expiry is counted from the first invoice's date: 10 March with -1 gives 9 March, the
    // date quoted in the message below. With 0 the certificate expires on the day itself and still
    // holds.
    vendite->riga(QStringLiteral("tsp"),
                  {{QStringLiteral("codice"), QStringLiteral("V1")},
                   {QStringLiteral("tipo"), QString::fromUtf8(c.tsp_tipo)},
                   {QStringLiteral("data_scadenza_durc"), data.addDays(c.scadenza)}});
    // A reprint is tried on invoices already "evaso" and a first print on "inserito" ones, so that
    // the selection finds the same rows in every case.
    const bool ristampa = QLatin1String(c.tipo_stampa) == QLatin1String("ristampa");
    const Campi stato{{QStringLiteral("situazione"), ristampa ? QStringLiteral("evaso") : QStringLiteral("inserito")}};
    fattura(data, 3, "A", Campi{{QStringLiteral("tsp_codice"), QStringLiteral("V1")}} + stato);
    const int seguente = fattura(data.addDays(1), 1, "A", stato);
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    // The index is set before the handler is called, so the handler finds the new print type. Both
    // steps come before the selection is built.
    f->v_tipo_stampa->set_ItemIndex(f->v_tipo_stampa->Items().indexOf(QLatin1String(c.tipo_stampa)));
    f->v_tipo_stampaChange(f->v_tipo_stampa);
    intervalli_2024(f);
    f->costruisci_query_selezione();
    f->query->Open();
    // Three rows of the first invoice and one of the second. Checking this before the print proves
    // that a lower count afterwards comes from the print itself and not from the selection.
    ASSERT_EQ(f->query->RecordCount(), 4);
    // The answer is queued before stampa(), since the message appears while it runs.
    if (c.escluso)
        driver->answer_message(vcl::mrOk,
                               QStringLiteral("la data di validità del DURC dello spedizioniere "
                                              "[09/03/2024] è scaduta\ril documento non può essere "
                                              "stampato"));
    f->stampa();
    EXPECT_EQ(driver->messages().size(), c.escluso ? 1 : 0);
    EXPECT_EQ(colonna_staven(QStringLiteral("progressivo")).size(), c.escluso ? 1 : 4);
    if (c.escluso) {
        // The count alone could be right with the wrong document, so the key left in the work
        // table is checked too.
        EXPECT_EQ(colonna_staven(QStringLiteral("progressivo")), QStringList{QString::number(seguente)});
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, DbStavenDurc, ::testing::ValuesIn(casi_durc),
                         [](const auto& i) { return std::string(i.param.nome); });

// One round of the minimum amount test: the program to open, the kind of document it prints, the
// party's code, the minimum set on the customers and whether a warning is expected.
struct caso_minimo {
    const char* programma;
    const char* tipo;
    const char* parte;
    double minimo;
    bool avviso;
};

TEST_F(DbStavenInizio, ADeliveryBelowTheCustomersMinimumIsWarnedAndPrinted)
{
    vendite->fornitore(QStringLiteral("F1"), {}, {{QStringLiteral("tna_codice"), QStringLiteral("IT")}});
    // The document's taxable amount is 80, so a minimum of 100 warns. A minimum of 0 gives no
    // warning, and in the last case the party is a supplier, so the 100 set on the customers does
    // not count.
    const caso_minimo casi[] = {{"STADDTV", "ddt", "C1", 100, true},
                                {"STADDTV", "ddt", "C1", 0, false},
                                {"STADDTF", "ddt fornitori", "F1", 100, false}};
    for (const caso_minimo& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.minimo));
        // Every round uses code DD1 and number 15 again, and the code changes kind between rounds.
        // The earlier document, its rows and the code are removed first, so that one document is
        // left to print.
        esegui_ditta(QStringLiteral("delete from dvt"));
        esegui_ditta(QStringLiteral("delete from dvr"));
        esegui_ditta(QStringLiteral("delete from tdo where codice = 'DD1'"));
        esegui_ditta(QStringLiteral("update cli set importo_minimo_spedizione = :m"), {c.minimo});
        const QString tipo = QString::fromUtf8(c.tipo);
        vendite->tipo_documento(QStringLiteral("DD1"), tipo);
        // The total is 97.6 and the taxable amount 80. Both are below 100, but the message quotes
        // 80, which shows that the comparison is made before VAT.
        vendite->documento(tipo, QString::fromUtf8(c.parte),
                           {{QStringLiteral("tdo_codice"), QStringLiteral("DD1")},
                            {QStringLiteral("numero_documento"), 15},
                            {QStringLiteral("serie_documento"), QStringLiteral("A")},
                            {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                            {QStringLiteral("situazione"), QStringLiteral("inserito")},
                            {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                            {QStringLiteral("tva_codice"), QStringLiteral("EUR")},
                            {QStringLiteral("descrizione1"), QStringLiteral("Zeta")},
                            {QStringLiteral("citta"), QStringLiteral("Milano")},
                            {QStringLiteral("importo_totale"), 97.6},
                            {QStringLiteral("importo_totale_imponibile"), 80}},
                           {Campi{{QStringLiteral("descrizione1"), QStringLiteral("bulloni")}}});
        // The driver keeps the messages of earlier rounds, so their number is noted here and
        // mid(prima) below takes just those of this round.
        const int prima = int(driver->messages().size());
        if (c.avviso)
            driver->answer_message(vcl::mrOk);
        TSTAVEN* f = selezionata(QString::fromUtf8(c.programma));
        ASSERT_TRUE(f);
        f->stampa();
        const QStringList visti = driver->messages().mid(prima);
        if (c.avviso)
            EXPECT_EQ(visti,
                      QStringList{QStringLiteral("l'importo del documento 15 A del 01/03/2024 [80 EUR]\rdel "
                                                 "cliente C1 Zeta Milano\rè inferiore all'importo minimo di "
                                                 "spedizione [100 EUR]")});
        else
            EXPECT_TRUE(visti.isEmpty());
        // Adding 0 makes the database return a number, so the text compared is a plain "15".
        EXPECT_EQ(colonna_staven(QStringLiteral("numero_documento + 0")), QStringList{QStringLiteral("15")})
            << "printed all the same";
        f->Close();
    }
}

// One round of the balance note: the text set on the document code, what was paid and the note
// expected in the work table.
struct caso_saldo {
    const char* nome;
    const char* nota;
    // The payments on the two items due before the document.
    double pagato_1, pagato_2;
    const char* atteso;
};

TEST_F(DbStavenInizio, TheBalanceNoteTellsWhatIsOverdueAtTheDocumentsDate)
{
    vendite->cliente(QStringLiteral("C9"), {}, {{QStringLiteral("tna_codice"), QStringLiteral("IT")}});
    // The placeholder for the amount stands in the text twice on purpose. The expected result
    // replaces the first one and leaves the second, in brackets, as written.
    const char* nota = "scaduto al data_saldo euro importo_saldo (importo_saldo)";
    // The two items due come to 150. Paying 100 and 50 leaves nothing, and the note is empty even
    // though it has a text. Paying 50 and 0 leaves 100,00, dated 14/03/2024, the day before the
    // document.
    const caso_saldo casi[] = {{"no text", "", 0, 0, ""},
                               {"all paid", nota, 100, 50, ""},
                               {"overdue", nota, 50, 0, "scaduto al 14/03/2024 euro 100,00 (importo_saldo)"}};
    // Due before the document: 100 and 50; on its date, and another
    // customer's, left out.
    esegui_ditta(QStringLiteral(
        "insert into pat (progressivo, cfg_tipo, cfg_codice, data_scadenza, importo) values (1, 'C', 'C1', "
        "'2024-03-01', 100), (2, 'C', 'C1', '2024-03-14', 50), (3, 'C', 'C1', '2024-03-15', 500), (4, 'C', 'C9', "
        "'2024-03-01', 999)"));
    fattura(QDate(2024, 3, 15), 1);
    for (const caso_saldo& c : casi) {
        SCOPED_TRACE(c.nome);
        esegui_ditta(QStringLiteral("update tdo set note_saldo = :n where codice = 'FT1'"),
                     {QString::fromUtf8(c.nota)});
        // Payments are entered anew in each round, or those of the round before would still reduce
        // the balance. The one on item 4 belongs to C9 and must not count for C1.
        esegui_ditta(QStringLiteral("delete from pas"));
        // The first item's payment in two.
        esegui_ditta(QStringLiteral("insert into pas (pat_progressivo, importo) values (1, :a), (1, :b), (2, :c), "
                                    "(4, 999)"),
                     {c.pagato_1 / 2, c.pagato_1 / 2, c.pagato_2});
        TSTAVEN* f = selezionata();
        ASSERT_TRUE(f);
        f->stampa();
        // The single row is still there when no balance is due, with an empty note, hence a list
        // of one empty string and not an empty list.
        EXPECT_EQ(colonna_staven(QStringLiteral("note_saldo")), QStringList{QString::fromUtf8(c.atteso)});
        f->Close();
    }
}

// One invoice is printed twice, first with its header's own parties left out and then with them
// filled in, to show which record each lookup falls back to.
TEST_F(DbStavenInizio, TheDocumentsLookupsAreOpenedForItsParties)
{
    esegui_ditta(QStringLiteral("insert into tag (codice, descrizione, tag_codice_ca) values ('AG', 'agente', "
                                "'CA1'), ('CA1', 'capo area', ''), ('CA2', 'altro capo', '')"));
    esegui_ditta(QStringLiteral("insert into tcd (codice, note) values ('TF', 'testo fatture'), ('TO', 'testo "
                                "ordini')"));
    // Both texts are set on the customers, so opening the wrong one would show "testo ordini". C5
    // is added after this update and gets neither.
    esegui_ditta(QStringLiteral("update cli set tcd_codice_fatture = 'TF', tcd_codice_ordini = 'TO'"));
    vendite->cliente(QStringLiteral("C5"), {}, {{QStringLiteral("tna_codice"), QStringLiteral("IT")}});
    // C1's two descriptions meet at the invoice's date, 1 March 2024: the old one ends the day
    // before and the new one starts that very day, so the first day of a period has to count as
    // inside it.
    esegui_ditta(
        QStringLiteral("insert into nmd (nom_codice, data_inizio, data_fine, descrizione1) values ('C1', '2023-01-01', "
                       "'2024-02-29', 'vecchia'), ('C1', '2024-03-01', '2024-12-31', 'attuale'), ('C5', '2024-01-01', "
                       "'2024-12-31', 'fatturazione')"));
    const auto ricerche = [](TSTAVEN* f) {
        const auto testo = [](TMyQuery_vx* q, const char* campo) {
            // A lookup that was not opened and one that found nothing both read as "-", so the
            // expected lists treat them alike.
            return q->Active() && !q->IsEmpty() ? q->FieldText(QLatin1String(campo)) : QStringLiteral("-");
        };
        return QStringList{testo(f->tag, "descrizione"),
                           testo(f->tag_ca, "descrizione"),
                           testo(f->tcd_cli, "note"),
                           testo(f->nmd, "descrizione1"),
                           testo(f->nom_fatturazione, "codice"),
                           testo(f->nmd_fatturazione, "descrizione1")};
    };
    // The agent's area manager when the document names none.
    fattura(QDate(2024, 3, 1), 1, "", {{QStringLiteral("tag_codice"), QStringLiteral("AG")}});
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    f->stampa();
    EXPECT_EQ(ricerche(f), QStringList({"agente", "capo area", "testo fatture", "attuale", "-", "-"}));
    f->Close();
    // The area manager named on the document now wins over the agent's CA1, and a separate
    // invoicing customer opens the last two lookups, which were "-" before.
    esegui_ditta(QStringLiteral("update fvt set tag_codice_ca = 'CA2', cli_codice_fatturazione = 'C5'"));
    f = selezionata();
    ASSERT_TRUE(f);
    f->stampa();
    EXPECT_EQ(ricerche(f), QStringList({"agente", "altro capo", "testo fatture", "attuale", "C5", "fatturazione"}));
}

// Eight VAT rows are given to seven slots, so the test shows both the order in which slots are
// filled and that the totals do not depend on a row having found one.
TEST_F(DbStavenInizio, TheVatSummaryFillsSevenSlotsAndTotalsEveryRow)
{
    // The words for gifts and discounts come from the customer's language, so the slots below read
    // "iva 10 gift" and not an Italian text.
    esegui_arc(QStringLiteral("insert into deslin (codice, omaggio, omaggio_no_riv, sconto_merce) values ('01', "
                              "'gift', 'free gift', 'goods discount')"));
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '01' where codice = 'C1'"));
    esegui_ditta(QStringLiteral("delete from tiv"));
    esegui_ditta(QStringLiteral("insert into tiv (codice, descrizione, percentuale) values ('04', 'iva 4', 4), ('10', "
                                "'iva 10', 10), ('22', 'iva 22', 22)"));
    // Just the normal row at 10% has an adjustment: 19 of VAT and 1 of adjustment make the 20
    // expected in its slot.
    const auto riga_iva = [](const char* codice, const char* tipo, double imponibile, double iva, double importo,
                             double rettifica = 0) {
        return Campi{{QStringLiteral("tiv_codice"), QString::fromUtf8(codice)},
                     {QStringLiteral("tipo_movimento"), QString::fromUtf8(tipo)},
                     {QStringLiteral("importo_imponibile"), imponibile},
                     {QStringLiteral("importo_iva"), iva},
                     {QStringLiteral("importo_iva_rettifica"), rettifica},
                     {QStringLiteral("importo"), importo}};
    };
    // Written out of order: the slots follow the code, then the kind.
    const QList<Campi> iva_campi = {riga_iva("22", "sconto merce", 5, 1.1, 6.1),
                                    riga_iva("10", "normale", 200, 19, 220, 1),
                                    riga_iva("22", "normale", 100.06, 22.01, 122.07),
                                    riga_iva("10", "omaggio", 30, 3, 3),
                                    riga_iva("04", "normale", 50, 2, 52),
                                    riga_iva("10", "sconto merce", 10, 1, 0),
                                    riga_iva("10", "omaggio no rivalsa", 20, 2.005, 0),
                                    riga_iva("22", "omaggio", 40, 8.8, 8.8)};
    // The two rows tied to a CONAI origin row give 3.5 + 1.5 = 5 for importo_conai; the article's
    // 100 has no such link and stays out.
    QList<Campi> righe{{{QStringLiteral("art_codice"), QStringLiteral("A1")}, {QStringLiteral("importo"), 100}},
                       {{QStringLiteral("importo"), 3.5}, {QStringLiteral("riga_origine_conai"), 2}},
                       {{QStringLiteral("importo"), 1.5}, {QStringLiteral("riga_origine_conai"), 2}}};
    const int documento = vendite->documento(QStringLiteral("fattura immediata"), QStringLiteral("C1"),
                                             {{QStringLiteral("tdo_codice"), QStringLiteral("FT1")},
                                              {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                                              {QStringLiteral("situazione"), QStringLiteral("inserito")},
                                              {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                                              {QStringLiteral("tva_codice"), QStringLiteral("USD")},
                                              {QStringLiteral("cambio"), 2},
                                              {QStringLiteral("importo_totale"), 100}},
                                             righe, iva_campi);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    f->stampa();
    QStringList slot;
    for (const TSTAVEN::aliquota_iva& a : f->aliquote_iva)
        slot << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(a.tiv_codice, a.tiv_descrizione)
                    .arg(a.imponibile)
                    .arg(a.percentuale_iva)
                    .arg(a.iva);
    // The goods discount at 22% comes last in order and is the row without a slot; its 6.1 still
    // enters the total below.
    EXPECT_EQ(slot,
              QStringList({"04|iva 4|50|4|2", "10|iva 10|200|10|20", "10|iva 10 gift|30|10|3",
                           "10|iva 10 free gift|20|10|2.005", "10|iva 10 goods discount|10|10|1",
                           "22|iva 22|100.06|22|22.01", "22|iva 22 gift|40|22|8.8"}));
    EXPECT_DOUBLE_EQ(f->totale, 52 + 220 + 3 + 0 + 0 + 122.07 + 8.8 + 6.1) << "the eighth row too";
    EXPECT_DOUBLE_EQ(f->totale_imponibile, 50 + 200 + 100.06) << "the normal rows only";
    // The sum is 57.815. The two discount rows, with VAT of 1 and 1.1, are left out.
    EXPECT_DOUBLE_EQ(f->totale_iva, 2 + 20 + 3 + 2.005 + 22.01 + 8.8) << "goods discounts add no VAT";
    // The gift without recharge has VAT of 2.005, shown unrounded in its slot but rounded up to
    // 2.01 here.
    EXPECT_DOUBLE_EQ(f->iva_no_rivalsa, 2.01);
    EXPECT_DOUBLE_EQ(f->importo_conai, 5);
    EXPECT_DOUBLE_EQ(f->totale_imponibile_euro, 175.03) << "350.06 at rate 2";
    EXPECT_DOUBLE_EQ(f->totale_iva_euro, 28.91) << "57.815 at rate 2, rounded";

    // The same form prints again after its query is reopened, which is what brings in the new
    // currency. The euro amounts must go back to 0 and not keep 175.03 and 28.91 from the first
    // print.
    esegui_ditta(QStringLiteral("update fvt set tva_codice = 'EUR' where progressivo = :p"), {documento});
    f->query->Close();
    f->query->Open();
    f->stampa();
    EXPECT_EQ(f->totale_imponibile_euro, 0);
    EXPECT_EQ(f->totale_iva_euro, 0);
}

} // namespace
