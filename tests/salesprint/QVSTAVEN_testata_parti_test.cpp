// The document header of the sales print run, its second half: the four
// address blocks, the tax identifiers, number format and currency, the
// agent, the closing note and the transport start and reason.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "StampaQString.h"
#include "TField.h"
#include "TMyQuery.h"
#include "raizeedit_vx.h"
#include "staven_di_prova.h"

namespace {

using vx_test::Campi;
using vx_test::DbStaven;

// Gives customer C1 a seat in Milan and a legal address in Rome, so that the expected texts show
// which address a block was filled from. Tests add a document, run a print program and compare the
// columns it wrote; several then change one field and print again.
class DbStavenParti : public DbStaven {
protected:
    void SetUp() override
    {
        // The base set-up must run before the updates, which would change nothing if the rows of
        // IT and C1 were not there yet.
        DbStaven::SetUp();
        esegui_ditta(QStringLiteral("update tna set descrizione = 'Italia', codice_iso = 'IT', notazione_americana = "
                                    "'no' where codice = 'IT'"));
        esegui_ditta(QStringLiteral("update nom set descrizione1 = 'Zeta', descrizione2 = 'Spa', via = 'via Sede 1', "
                                    "cap = '20100', citta = 'Milano', provincia = 'MI', via_legale = 'via Legale 2', "
                                    "cap_legale = '00100', citta_legale = 'Roma', provincia_legale = 'RM', "
                                    "tna_codice_legale = 'IT', codice_fiscale = 'ZTESPA80A01F205X' where codice = "
                                    "'C1'"));
    }

    // A document of `tipo` of C1 of 1 March 2024 with one row of A1; its
    // document code made at its first use (the fixture's FT1 is there).
    int documento(const QString& tipo, const QString& tdo, const Campi& testata = {})
    {
        // The check lets a test call this twice with the same code without inserting it twice.
        // When the code is already there, `tipo` goes only to the document and the existing row is
        // left as it is.
        if (!ARC->esiste_record(ARC->arcdit, QStringLiteral("tdo"), QStringLiteral("codice"), tdo))
            vendite->tipo_documento(tdo, tipo);
        return vendite->documento(tipo, QStringLiteral("C1"),
                                  Campi{{QStringLiteral("tdo_codice"), tdo},
                                        {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                                        {QStringLiteral("situazione"), QStringLiteral("inserito")},
                                        {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                                        {QStringLiteral("importo_totale"), 100}} +
                                      testata,
                                  {{{QStringLiteral("art_codice"), QStringLiteral("A1")}}});
    }
    // The program run on its selection and closed, so the next program
    // opens its own form; the first row's columns joined by "|".
    QString stampa_colonne(const QString& programma, const QStringList& colonne)
    {
        TSTAVEN* f = selezionata(programma);
        // Turns a missing form into a text that cannot match an expected value, so the test
        // reports a mismatch and goes on.
        if (!f)
            return QStringLiteral("(no form)");
        f->stampa();
        f->close();
        // A NULL column would vanish together with its bar, while an empty one keeps it, so
        // expected texts must count the bars: six columns give five. `value(0)` returns an empty
        // string when there are no rows.
        return colonna_staven(QStringLiteral("concat_ws('|', ") + colonne.join(QStringLiteral(", ")) + u')').value(0);
    }
    static QStringList destinazione()
    {
        // Callers depend on this order: `mid(0, 4)` keeps the two names, the street and the town,
        // and drops the country and the phone.
        return {QStringLiteral("cli_descrizione1_destinazione"), QStringLiteral("cli_descrizione2_destinazione"),
                QStringLiteral("cli_via_destinazione"),          QStringLiteral("cli_cap_citta_provincia_dest"),
                QStringLiteral("cli_tna_descrizione_dest"),      QStringLiteral("telefono_destinazione")};
    }
    static QStringList legale()
    {
        return {QStringLiteral("cli_descrizione1_legale"), QStringLiteral("cli_via_legale"),
                QStringLiteral("cli_cap_citta_provincia_legale"), QStringLiteral("cli_tna_descrizione_legale")};
    }
    void nmd(const QString& nominativo, const QDate& fine, const Campi& campi)
    {
        // The period starts well before the documents' date of 1 March 2024, so `fine` alone
        // decides whether the dated data apply to them.
        vendite->riga(QStringLiteral("nmd"),
                      Campi{{QStringLiteral("nom_codice"), nominativo},
                            {QStringLiteral("data_inizio"), QDate(2020, 1, 1)},
                            {QStringLiteral("data_fine"), fine}} +
                          campi);
    }
};

// Goes through three sources for one block, each replacing the one before: the customer's invoice
// address, the destination written on the document, and the address named by
// `ind_codice_fatturazione`. A different town or street at each step shows which one was used.
TEST_F(DbStavenParti, TheDestinationOfAnInvoice)
{
    esegui_ditta(QStringLiteral("update nom set via_fatturazione = 'via Fatture 3', cap_fatturazione = '10100', "
                                "citta_fatturazione = 'Torino', tna_codice_fatturazione = 'IT' where codice = 'C1'"));
    // D1 has a phone so that the second invoice, which names D1, can show that the phone column
    // stays empty all the same.
    vendite->indirizzo(QStringLiteral("C1"), QStringLiteral("D1"),
                       {{QStringLiteral("telefono"), QStringLiteral("02 111")}});
    // This address has no names and no country. In the last check the names therefore remain those
    // of the document, while the country comes out empty.
    vendite->indirizzo(QStringLiteral("C1"), QStringLiteral("F1"),
                       {{QStringLiteral("via"), QStringLiteral("via Pagamenti 4")},
                        {QStringLiteral("cap"), QStringLiteral("40100")},
                        {QStringLiteral("citta"), QStringLiteral("Bologna")},
                        {QStringLiteral("telefono"), QStringLiteral("051 222")}});
    const QStringList d = destinazione();
    documento(QStringLiteral("fattura immediata"), QStringLiteral("FT1"));
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAFAIV"), d),
              QStringLiteral("Zeta|Spa|via Fatture 3|10100 Torino|Italia|"))
        << "the customer's invoice address under its names";
    // Header and rows of the printed invoice are removed so that the first row of the next run
    // belongs to the new one.
    esegui_ditta(QStringLiteral("delete from fvt"));
    esegui_ditta(QStringLiteral("delete from fvr"));

    // Only the first name is given. The second is expected empty, so "Spa" from the registry must
    // not be mixed with the document's own destination.
    documento(QStringLiteral("fattura immediata"), QStringLiteral("FT1"),
              {{QStringLiteral("indirizzo"), QStringLiteral("D1")},
               {QStringLiteral("descrizione1"), QStringLiteral("Cantiere")},
               {QStringLiteral("via"), QStringLiteral("via Cantiere 5")},
               {QStringLiteral("cap"), QStringLiteral("20900")},
               {QStringLiteral("citta"), QStringLiteral("Monza")}});
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAFAIV"), d),
              QStringLiteral("Cantiere||via Cantiere 5|20900 Monza|Italia|"))
        << "the document's own destination over the invoice address; no phone on an invoice";
    esegui_ditta(QStringLiteral("delete from fvt"));
    esegui_ditta(QStringLiteral("delete from fvr"));

    // The document gives a street of its own and also an invoicing address code. Street and town
    // are expected from F1, and so is the phone, which the two earlier invoices left empty.
    documento(QStringLiteral("fattura immediata"), QStringLiteral("FT1"),
              {{QStringLiteral("descrizione1"), QStringLiteral("Cantiere")},
               {QStringLiteral("via"), QStringLiteral("via Cantiere 5")},
               {QStringLiteral("ind_codice_fatturazione"), QStringLiteral("F1")}});
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAFAIV"), d),
              QStringLiteral("Cantiere||via Pagamenti 4|40100 Bologna||051 222"))
        << "the invoicing address replaces both, the earlier names kept as it has none";
}

TEST_F(DbStavenParti, QuotesAndOrdersTakeThePhonesOnlyWithAnAddressCode)
{
    esegui_ditta(QStringLiteral("update cli set codice_assegnato_cliente = 'K9' where codice = 'C1'"));
    vendite->indirizzo(
        QStringLiteral("C1"), QStringLiteral("D1"),
        {{QStringLiteral("telefono"), QStringLiteral("02 111")}, {QStringLiteral("fax"), QStringLiteral("02 999")}});
    // The same header columns serve the order and the quote, so differences between the two
    // results come from the document type and its print program alone.
    const Campi consegna{{QStringLiteral("indirizzo"), QStringLiteral("D1")},
                         {QStringLiteral("descrizione1"), QStringLiteral("Magazzino")},
                         {QStringLiteral("via"), QStringLiteral("via Porto 7")},
                         {QStringLiteral("cap"), QStringLiteral("16100")},
                         {QStringLiteral("citta"), QStringLiteral("Genova")},
                         {QStringLiteral("provincia"), QStringLiteral("GE")}};
    const QStringList c{QStringLiteral("cli_descrizione1_consegna"),
                        QStringLiteral("cli_via_consegna"),
                        QStringLiteral("cli_cap_citta_provincia_cons"),
                        QStringLiteral("telefono_destinazione"),
                        QStringLiteral("fax_destinazione"),
                        QStringLiteral("codice_assegnato_cliente")};
    // This block is expected with two spaces between postcode, town and province, where the
    // destination block has one. The code K9 comes from the customer's record.
    documento(QStringLiteral("ordine"), QStringLiteral("OR1"), consegna);
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAORDV"), c),
              QStringLiteral("Magazzino|via Porto 7|16100  Genova  GE|02 111|02 999|K9"));
    // The order is left in place, since STAPREV is expected to print the quote. The three bars at
    // the end stand for empty phone, fax and customer code, although D1 and K9 are still there.
    documento(QStringLiteral("preventivo"), QStringLiteral("PR1"), consegna);
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAPREV"), c),
              QStringLiteral("Magazzino|via Porto 7|16100  Genova  GE|||"))
        << "a quote has no destination phones and no code the customer gave us";
}

// Tests the end of a validity period from both sides. The document is of 1 March 2024: a period
// ending on 29 February, the day before, is ignored, while one ending on 1 March still applies, so
// the last day is included.
TEST_F(DbStavenParti, TheDatedRegistryDataValidAtTheDocumentsDate)
{
    // There is no second name here, and the second check expects it empty: a valid dated row is
    // not completed with "Spa" from the current registry.
    const Campi dati{{QStringLiteral("descrizione1"), QStringLiteral("Zeta Vecchia")},
                     {QStringLiteral("via"), QStringLiteral("via Antica 9")},
                     {QStringLiteral("cap"), QStringLiteral("50100")},
                     {QStringLiteral("citta"), QStringLiteral("Firenze")},
                     {QStringLiteral("via_legale"), QStringLiteral("via Storica 8")},
                     {QStringLiteral("tna_codice"), QStringLiteral("IT")}};
    nmd(QStringLiteral("C1"), QDate(2024, 2, 29), dati);
    documento(QStringLiteral("ddt"), QStringLiteral("DD1"));
    // Takes names, street and town of the destination and the name and street of the legal block,
    // so one string shows that both blocks switch to the dated data together.
    const QStringList colonne = destinazione().mid(0, 4) + legale().mid(0, 2);
    EXPECT_EQ(stampa_colonne(QStringLiteral("STADDTV"), colonne),
              QStringLiteral("Zeta|Spa|via Sede 1|20100 Milano MI|Zeta|via Legale 2"))
        << "a period that ended before the document: today's data";
    // Moves the end by one day and prints the same delivery note again. The update needs no
    // condition because the test has inserted a single dated row.
    esegui_ditta(QStringLiteral("update nmd set data_fine = '2024-03-01'"));
    EXPECT_EQ(stampa_colonne(QStringLiteral("STADDTV"), colonne),
              QStringLiteral("Zeta Vecchia||via Antica 9|50100 Firenze|Zeta Vecchia|via Storica 8"));
}

// The group's address is expected in the destination columns, not only in a legal block: the
// customer's grouping code leads to G1, and its name, legal street and town take the place of
// those of C1.
TEST_F(DbStavenParti, AGroupedDocumentShowsTheGroupsLegalAddress)
{
    vendite->nominativo(QStringLiteral("G1"),
                        {{QStringLiteral("descrizione1"), QStringLiteral("Gruppo")},
                         {QStringLiteral("via_legale"), QStringLiteral("via Gruppo 1")},
                         {QStringLiteral("cap_legale"), QStringLiteral("30100")},
                         {QStringLiteral("citta_legale"), QStringLiteral("Venezia")},
                         {QStringLiteral("tna_codice_legale"), QStringLiteral("IT")}});
    esegui_ditta(QStringLiteral("update cli set nom_codice_raggruppamento = 'G1' where codice = 'C1'"));
    // The customer's own dated data are not the group's.
    nmd(QStringLiteral("C1"), QDate(2024, 12, 31), {{QStringLiteral("via_legale"), QStringLiteral("via Cliente")}});
    // The dated row above covers the document's date, so "via Cliente" would show up here if the
    // customer's dated data were applied to the group.
    documento(QStringLiteral("ddt"), QStringLiteral("DD1"));
    EXPECT_EQ(stampa_colonne(QStringLiteral("STADDTV"), destinazione()),
              QStringLiteral("Gruppo||via Gruppo 1|30100 Venezia|Italia|"));
}

// The flag is on the document, so two delivery notes of the same customer give different results:
// with it the four legal columns are empty, which makes three bars, and without it the legal
// address in Rome is printed.
TEST_F(DbStavenParti, OnlyTheDestinationLeavesTheLegalBlockEmpty)
{
    documento(QStringLiteral("ddt"), QStringLiteral("DD1"),
              {{QStringLiteral("stampa_solo_destinazione"), QStringLiteral("si")}});
    EXPECT_EQ(stampa_colonne(QStringLiteral("STADDTV"), legale()), QStringLiteral("|||"));
    // Without these deletes the flagged note would still be selected, and the first row might be
    // its own.
    esegui_ditta(QStringLiteral("delete from dvt"));
    esegui_ditta(QStringLiteral("delete from dvr"));
    documento(QStringLiteral("ddt"), QStringLiteral("DD1"));
    EXPECT_EQ(stampa_colonne(QStringLiteral("STADDTV"), legale()),
              QStringLiteral("Zeta|via Legale 2|00100 Roma RM|Italia"));
}

// One case of the tax identifier test: the customer's VAT number, then the co-holder flag and VAT
// number of the address the invoice names, and the three columns expected.
struct caso_identificativo {
    // Becomes part of the test's name, so it must be unique among the cases and made of letters,
    // digits and underscores only, as googletest requires.
    const char* nome;
    const char* partita_iva;
    const char* cointestatario;
    const char* ind_partita_iva;
    // partita_iva|codice_fiscale|cli_codice_fiscale_partita_iva
    const char* atteso;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure would show the raw bytes of the case instead of its name.
void PrintTo(const caso_identificativo& c, std::ostream* os) { *os << c.nome; }

// IT is put before the customer's number, but an empty number gives an empty column and not a bare
// "IT"; the tax code then fills the third column. A co-holder's tax code is added after " - ". The
// address's VAT number is printed as it stands and also drops the co-holder's part. The second
// column is the customer's tax code in all four cases.
const caso_identificativo casi_identificativo[] = {
    {"VatNumberWithItsIsoCode", "01234567890", "no", "", "IT01234567890|ZTESPA80A01F205X|IT01234567890"},
    {"NoVatNumberTheTaxCode", "", "no", "", "|ZTESPA80A01F205X|ZTESPA80A01F205X"},
    {"ACoHolder", "01234567890", "si", "", "IT01234567890|ZTESPA80A01F205X|IT01234567890 - BNCMRA70A01H501Z"},
    {"TheAddressesVatNumberWins", "01234567890", "si", "IT99999999999", "IT99999999999|ZTESPA80A01F205X|IT99999999999"},
};

// The fixture already derives from the googletest base class, so only the parameter interface is
// added; `TestWithParam` would bring in that base a second time.
class DbStavenIdentificativi : public DbStavenParti, public ::testing::WithParamInterface<caso_identificativo> {};

TEST_P(DbStavenIdentificativi, TheTaxIdentifiers)
{
    const caso_identificativo& c = GetParam();
    esegui_ditta(QStringLiteral("update nom set partita_iva = :p where codice = 'C1'"),
                 {QString::fromUtf8(c.partita_iva)});
    // The address has a tax code in each case, so the cases with "no" also check that it is left
    // out unless the flag says there is a co-holder.
    vendite->indirizzo(QStringLiteral("C1"), QStringLiteral("D1"),
                       {{QStringLiteral("cointestatario"), QString::fromUtf8(c.cointestatario)},
                        {QStringLiteral("codice_fiscale"), QStringLiteral("BNCMRA70A01H501Z")},
                        {QStringLiteral("partita_iva"), QString::fromUtf8(c.ind_partita_iva)}});
    // The invoice must name D1, otherwise nothing would link it to the co-holder and the VAT
    // number stored there.
    documento(QStringLiteral("fattura immediata"), QStringLiteral("FT1"),
              {{QStringLiteral("indirizzo"), QStringLiteral("D1")}});
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAFAIV"),
                             {QStringLiteral("partita_iva"), QStringLiteral("codice_fiscale"),
                              QStringLiteral("cli_codice_fiscale_partita_iva")}),
              QLatin1String(c.atteso));
}

// The last argument names each test after its case, for example `TheTaxIdentifiers/ACoHolder`,
// instead of giving it a number.
INSTANTIATE_TEST_SUITE_P(Casi, DbStavenIdentificativi, ::testing::ValuesIn(casi_identificativo),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(DbStavenParti, NumberFormatCurrencyAndPrintCode)
{
    vendite->riga(
        QStringLiteral("tva"),
        {{QStringLiteral("codice"), QStringLiteral("EUR")}, {QStringLiteral("simbolo_valuta"), QStringLiteral("€")}});
    vendite->riga(QStringLiteral("tcdc"), {{QStringLiteral("codice"), QStringLiteral("S1")}});
    documento(QStringLiteral("fattura immediata"), QStringLiteral("FT1"),
              {{QStringLiteral("tva_codice"), QStringLiteral("EUR")}});
    const QStringList c{QStringLiteral("separatore_migliaia"), QStringLiteral("separatore_decimali"),
                        QStringLiteral("simbolo_valuta"), QStringLiteral("tcdc_codice")};
    // The helper is not used here because the print code has to be typed into the open form after
    // the selection and before `stampa()`.
    TSTAVEN* f = selezionata();
    // An ASSERT leaves the test at once, so the lines below never use a null form.
    ASSERT_TRUE(f);
    f->v_tcdc_codice->set_Text(QStringLiteral("S1"));
    f->stampa();
    f->close();
    // Comparing the whole list also checks that the run wrote one row only. Nation IT was set to
    // "no" for the American notation, hence the point for thousands and the comma for decimals.
    EXPECT_EQ(colonna_staven(QStringLiteral("concat_ws('|', ") + c.join(u',') + u')'),
              QStringList({QStringLiteral(".|,|€|S1")}));

    // With "si" the two separators change places. The fourth column is empty this time because the
    // helper opens a new form, in which S1 has not been entered.
    esegui_ditta(QStringLiteral("update tna set notazione_americana = 'si'"));
    esegui_ditta(QStringLiteral("update fvt set tva_codice = 'USD'"));
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAFAIV"), c), QStringLiteral(",|.||"))
        << "a currency not in tva has no symbol";
}

TEST_F(DbStavenParti, TheAgentAndTheAreaManager)
{
    // The area manager is another row of the same table, reached through the agent's
    // `tag_codice_ca`. The invoice below names AG1 only, so CA1 and its description can come only
    // through the agent.
    vendite->riga(QStringLiteral("tag"),
                  {{QStringLiteral("codice"), QStringLiteral("AG1")},
                   {QStringLiteral("descrizione"), QStringLiteral("Bianchi")},
                   {QStringLiteral("e_mail"), QStringLiteral("bianchi@ditta.it")},
                   {QStringLiteral("tag_codice_ca"), QStringLiteral("CA1")}});
    vendite->riga(
        QStringLiteral("tag"),
        {{QStringLiteral("codice"), QStringLiteral("CA1")}, {QStringLiteral("descrizione"), QStringLiteral("Verdi")}});
    const QStringList c{QStringLiteral("tag_codice"), QStringLiteral("tag_descrizione"), QStringLiteral("email_agente"),
                        QStringLiteral("tag_codice_ca"), QStringLiteral("tag_descrizione_ca")};
    documento(QStringLiteral("fattura immediata"), QStringLiteral("FT1"),
              {{QStringLiteral("tag_codice"), QStringLiteral("AG1")}});
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAFAIV"), c), QStringLiteral("AG1|Bianchi|bianchi@ditta.it|CA1|Verdi"))
        << "the agent's area manager when the document names none";
    // The agent's code stays on the invoice, and the contract code alone empties the codes and
    // descriptions of agent and area manager. The e-mail column is still expected to be filled.
    esegui_ditta(QStringLiteral("update fvt set codice_contratto = 'CT1'"));
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAFAIV"), c), QStringLiteral("||bianchi@ditta.it||"))
        << "a contract's invoice prints no agent";
}

TEST_F(DbStavenParti, TheSuspensionNoteFollowsTheTranslatedClosingNote)
{
    vendite->riga(QStringLiteral("tcd"),
                  {{QStringLiteral("codice"), QStringLiteral("CH")},
                   {QStringLiteral("note"), QStringLiteral("Grazie")},
                   {QStringLiteral("note_lingua_01"), QStringLiteral("Thank you")}});
    // The suspension text is a setting and has no translation here, so it follows the English
    // closing note unchanged, after a carriage return. It needs `iva_sospensione` set to "si" on
    // the invoice.
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("note_iva_sospensione"), QStringLiteral("IVA sospesa"));
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '01' where codice = 'C1'"));
    documento(QStringLiteral("fattura immediata"), QStringLiteral("FT1"),
              {{QStringLiteral("tcd_codice_chiusura"), QStringLiteral("CH")},
               {QStringLiteral("iva_sospensione"), QStringLiteral("si")}});
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAFAIV"),
                             {QStringLiteral("tcd_codice_chiusura"), QStringLiteral("tcd_chi_note")}),
              QStringLiteral("CH|Thank you\rIVA sospesa"));
    vendite->riga(
        QStringLiteral("tna"),
        {{QStringLiteral("codice"), QStringLiteral("DE")}, {QStringLiteral("codice_iso"), QStringLiteral("DE")}});
    // The language code and the suspension flag are not touched, so the note is still the
    // translated one and the missing second part is due to the nation alone.
    esegui_ditta(QStringLiteral("update nom set tna_codice = 'DE' where codice = 'C1'"));
    EXPECT_EQ(stampa_colonne(QStringLiteral("STAFAIV"), {QStringLiteral("tcd_chi_note")}), QStringLiteral("Thank you"))
        << "no suspension note for a customer outside Italy";
}

TEST_F(DbStavenParti, TheTransportStartAndReason)
{
    // This description is the last resort for the reason of transport: it is expected only in the
    // third check, when the document type has no text of its own.
    vendite->riga(QStringLiteral("tmo"),
                  {{QStringLiteral("codice"), QStringLiteral("VE")},
                   {QStringLiteral("descrizione"), QStringLiteral("vendita merce")}});
    documento(QStringLiteral("ddt"), QStringLiteral("DD1"), {{QStringLiteral("tmo_codice"), QStringLiteral("VE")}});
    // Has to follow `documento()`, which creates the code DD1 at its first use; before that the
    // update would find no row. The two "si" ask for the current date and time when the document
    // has none.
    esegui_ditta(QStringLiteral("update tdo set data_inizio_trasporto = 'si', ora_inizio_trasporto = 'si', "
                                "causale_trasporto = 'vendita', causale_trasporto_lingua_01 = 'sale' where codice = "
                                "'DD1'"));
    const QStringList c{QStringLiteral("data_inizio_trasporto"), QStringLiteral("ora_inizio_trasporto"),
                        QStringLiteral("minuto_inizio_trasporto"), QStringLiteral("causale_trasporto")};
    TSTAVEN* f = selezionata(QStringLiteral("STADDTV"));
    ASSERT_TRUE(f);
    // The clock is replaced before `stampa()` so the result does not depend on when the test runs.
    // The date of 15 June differs from the document's 1 March, which shows that the start comes
    // from the clock.
    f->ora_corrente = [] { return QDateTime(QDate(2024, 6, 15), QTime(10, 42, 7, 300)); };
    f->stampa();
    EXPECT_EQ(colonna_staven(QStringLiteral("concat_ws('|', ") + c.join(u',') + u')'),
              QStringList({QStringLiteral("15/06/2024|10|42|vendita")}));
    // Seconds and milliseconds are read from the form's members, so this has to happen before
    // `close()`.
    EXPECT_EQ(f->secondo, 7);
    EXPECT_EQ(f->millisecondo, 300);
    f->close();

    // The document type still asks for the current time, but the start stored on the document is
    // expected to win. The helper's new form does not get the fixed clock, so a start taken from
    // the clock could not match.
    esegui_ditta(QStringLiteral("update dvt set data_inizio_trasporto = '2024-03-02', ora_inizio_trasporto = 8, "
                                "minuto_inizio_trasporto = 5"));
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '01' where codice = 'C1'"));
    EXPECT_EQ(stampa_colonne(QStringLiteral("STADDTV"), c), QStringLiteral("02/03/2024|8|5|sale"))
        << "the document's own start; the reason in the customer's language";
    // Both texts of the document type are emptied, as the customer now reads language 01. The
    // reason then comes from VE, whose untranslated description is used because it has no other.
    esegui_ditta(QStringLiteral("update tdo set causale_trasporto = '', causale_trasporto_lingua_01 = ''"));
    EXPECT_EQ(stampa_colonne(QStringLiteral("STADDTV"), {QStringLiteral("causale_trasporto")}),
              QStringLiteral("vendita merce"));
    // The document still names VE, so "reso" shows that a reason written on the document goes
    // before the description of its reason code.
    esegui_ditta(QStringLiteral("update dvt set causale_trasporto = 'reso'"));
    EXPECT_EQ(stampa_colonne(QStringLiteral("STADDTV"), {QStringLiteral("causale_trasporto")}), QStringLiteral("reso"));
}

} // namespace
