// The copy of a printed sales document into the linked company T2 (its own
// database, reached with the login's server account): a DDT keeps the
// seller's number, an order takes T2's counter, rows take T2's units and
// accounts, totals are recomputed; a No, a missing supplier or type, a kind
// without purchase tables write nothing; a row T2 refuses leaves nothing
// and the counter as before.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DialogDriver.h"
#include "ErrorOf.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TestDatabase.h"
#include "stampa_vendite_di_prova.h"

namespace {

using vx_test::Campi;

// Exercises the copy of a sales document from the working company into the linked company T2. The
// fixture fills both databases, one helper writes a four-row sale and another creates the print
// form with its link to T2; the tests queue the dialog answers, run the import and read T2 through
// the admin connection. Answers must be queued before the import, because the messages come up
// while it runs. The last test reaches the import through emissione_documenti instead of calling
// it directly. This text is the question that opens each import, matched by the driver.
const QString domanda = QStringLiteral("importazione documento nella ditta: T2");

// Keeps two sets of data side by side: the inherited vendite writes the sales documents of the
// working company, t2 writes the records the import looks up in the linked one. The values differ
// on purpose between the two, so an expected text shows which side a field came from: series A
// belongs to the sale, series B to T2's order type.
class DbDittaCollegata : public vx_test::DbStampaVendite {
protected:
    // Created once T2's database exists and released in TearDown before the base class takes its
    // own set-up down.
    std::unique_ptr<vx_test::DocumentiVendita> t2;

    void SetUp() override
    {
        DbStampaVendite::SetUp();
        // Must precede the use of names().ditta_t2 below, which is the database this company lives
        // in.
        aggiungi_seconda_ditta();
        // The login's own server account, the only one the linked company's
        // connection uses.
        const QString base = names().ditta_t2;
        // A server account outlives the test databases and TearDown does not drop it, so a later
        // test may find it there already; hence "if not exists".
        admin().exec(QStringLiteral("create user if not exists 'vx_login73'@'%' identified by 'pw-login-73'"));
        // Only %1 is replaced: the '%' of the host part has no digit after it, so arg leaves it
        // alone. The grant covers T2's database only.
        admin().exec(QStringLiteral("grant all on %1.* to 'vx_login73'@'%'").arg(base));
        m->credenziali_login.utente = QStringLiteral("vx_login73");
        m->credenziali_login.password = QStringLiteral("pw-login-73");
        m->esercizio.esercizio_attivo = QStringLiteral("2024");
        m->formati.decimali_importo = 2;
        imposta(QStringLiteral("dit"), {QStringLiteral("tva_codice"), QStringLiteral("tna_codice")},
                {QStringLiteral("EUR"), QStringLiteral("IT")});
        // The working company starts without cash-basis VAT, so the "si" the first test finds in
        // the copied header comes from supplier FT1 below.
        esegui_arc(QStringLiteral("insert into dit03 (codice, iva_sospensione) values ('T1', 'no')"));
        // These two articles exist to lead to the header's discount accounts. SCFAT has group GSF
        // in T2, which with the supplier's CF1 gives C200; SCCAS goes through GSC to C300.
        esegui_arc(QStringLiteral("insert into dit04 (codice, art_codice_sconti_fattura_acq, "
                                  "art_codice_sconto_cassa_acq) values ('T2', 'SCFAT', 'SCCAS')"));
        riapri();

        t2 = std::make_unique<vx_test::DocumentiVendita>(admin(), base);
        // Each code given here is expected again in the copied header, except CF1, which serves
        // with an article's group as the key to the accounts in cpa.
        t2->fornitore(QStringLiteral("FT1"),
                      {{QStringLiteral("tla_codice"), QStringLiteral("LA1")},
                       {QStringLiteral("tpa_codice"), QStringLiteral("RB")},
                       {QStringLiteral("tsp_codice"), QStringLiteral("VET")},
                       {QStringLiteral("tpo_codice"), QStringLiteral("PO1")},
                       {QStringLiteral("tcf_codice"), QStringLiteral("CF1")},
                       {QStringLiteral("iva_sospensione"), QStringLiteral("si")}});
        // One type for each outcome: DDA has no series and leaves the sale's number and series in
        // place, ORA numbers by series B, and NSP exists but its kind can't be imported.
        for (const auto& [codice, tipo, numerazione] :
             {std::tuple{"DDA", "ddt", ""}, std::tuple{"ORA", "ordine", "B"}, std::tuple{"NSP", "nota spese", ""}})
            t2->riga(QStringLiteral("tda"),
                     {{QStringLiteral("codice"), QLatin1String(codice)},
                      {QStringLiteral("tipo_documento"), QLatin1String(tipo)},
                      {QStringLiteral("numerazione"), QLatin1String(numerazione)},
                      {QStringLiteral("tmo_codice"), QStringLiteral("CAR")},
                      {QStringLiteral("tma_codice"), QStringLiteral("M2")},
                      {QStringLiteral("tco_codice"), QStringLiteral("TC1")}});
        t2->riga(QStringLiteral("tiv"),
                 {{QStringLiteral("codice"), QStringLiteral("22")}, {QStringLiteral("percentuale"), 22}});
        // ARTX is left out, so that a row with an article unknown to T2 can be followed through
        // the copy.
        for (const auto& [codice, tum, taq] :
             {std::tuple{"ART1", "PZ", "G1"}, std::tuple{"SCFAT", "", "GSF"}, std::tuple{"SCCAS", "", "GSC"}})
            t2->riga(QStringLiteral("art"),
                     {{QStringLiteral("codice"), QLatin1String(codice)},
                      {QStringLiteral("tum_codice"), QLatin1String(tum)},
                      {QStringLiteral("taq_codice"), QLatin1String(taq)}});
        // G1 has three accounts because ART1 appears in three kinds of row: C100 is the account of
        // every ART1 row, C101 the second one for free goods, C102 the second one for a goods
        // discount.
        for (const auto& [taq, gen, omaggi, sconti] :
             {std::tuple{"G1", "C100", "C101", "C102"}, std::tuple{"GSF", "C200", "", ""},
              std::tuple{"GSC", "C300", "", ""}})
            t2->riga(QStringLiteral("cpa"),
                     {{QStringLiteral("tcf_codice"), QStringLiteral("CF1")},
                      {QStringLiteral("taq_codice"), QLatin1String(taq)},
                      {QStringLiteral("gen_codice"), QLatin1String(gen)},
                      {QStringLiteral("gen_codice_omaggi"), QLatin1String(omaggi)},
                      {QStringLiteral("gen_codice_sconti"), QLatin1String(sconti)}});
        // T2's supplier-order counter of series B stands at 7.
        t2->riga(QStringLiteral("cnt"),
                 {{QStringLiteral("anno"), QStringLiteral("2024")},
                  {QStringLiteral("tipo"), QStringLiteral("ORDINI FORNITORI")},
                  {QStringLiteral("sottotipo"), QStringLiteral("B")},
                  {QStringLiteral("progressivo"), 7},
                  {QStringLiteral("data_aggiornamento"), QDate(2024, 1, 10)}});
        // Last values used, not next ones: the first DDT copied gets progressivo 41 and the first
        // order 71.
        esegui_arc(QStringLiteral("insert into prs (codice, codice_ditta, valore) values "
                                  "('S_DAT_PROGRESSIVO', 'T2', 40), ('S_OAT_PROGRESSIVO', 'T2', 70)"));
        vendite->cliente(QStringLiteral("C1"));
    }
    void TearDown() override
    {
        // Only one test creates this trigger, hence "if exists". Dropping it here works also when
        // that test stops early.
        admin().exec(QStringLiteral("drop trigger if exists %1.oar_rifiuta").arg(names().ditta_t2));
        t2.reset();
        DbStampaVendite::TearDown();
    }

    // A sales document of the kind with four rows: a sale, a free-goods
    // row, a goods discount of an article T2 lacks and one of an article
    // it has.
    int vendita(const QString& tipo, const QString& ultimo_articolo = QStringLiteral("ARTX"))
    {
        // The unit price is derived, 100 / 2 = 50 for the first row, so a quantity of zero must
        // not be passed.
        const auto riga = [](int sequenza, const char* art, const char* movimento, double quantita, double importo) {
            return Campi{{QStringLiteral("sequenza"), sequenza},
                         {QStringLiteral("art_codice"), QLatin1String(art)},
                         {QStringLiteral("descrizione1"), QStringLiteral("riga ") + QString::number(sequenza)},
                         {QStringLiteral("tipo_movimento"), QLatin1String(movimento)},
                         {QStringLiteral("quantita"), quantita},
                         {QStringLiteral("prezzo"), importo / quantita},
                         {QStringLiteral("importo"), importo},
                         {QStringLiteral("importo_euro"), importo},
                         {QStringLiteral("tiv_codice"), QStringLiteral("22")}};
        };
        // The lambda takes plain char pointers, so the article is put in afterwards by position:
        // index 1 is art_codice, and moving the fields in the lambda would overwrite another one.
        // Despite its name this row goes in third, as sequenza 30.
        Campi ultima = riga(30, "", "sconto merce", 1, 5);
        ultima[1].second = ultimo_articolo;
        return vendite->documento(tipo, QStringLiteral("C1"),
                                  {{QStringLiteral("data_documento"), QDate(2024, 3, 3)},
                                   {QStringLiteral("numero_documento"), 15},
                                   {QStringLiteral("serie_documento"), QStringLiteral("A")},
                                   {QStringLiteral("tva_codice"), QStringLiteral("EUR")},
                                   {QStringLiteral("cambio"), 1},
                                   {QStringLiteral("listino_con_iva"), QStringLiteral("no")}},
                                  {riga(10, "ART1", "normale", 2, 100), riga(20, "ART1", "omaggio imponibile", 1, 30),
                                   ultima, riga(40, "ART1", "sconto merce", 1, 5)});
    }

    // The program of the kind ("ddt" or "ordine") for the document, with its
    // link to T2.
    vcl::form_ptr<TSTAVEN> stampa(const QString& tipo, int progressivo,
                                  const QString& tipo_acquisto = QStringLiteral("DDA"),
                                  const QString& fornitore = QStringLiteral("FT1"))
    {
        // Any kind other than "ordine" gets the DDT form. Both branches are wrapped in the base
        // pointer type because the conditional operator needs a common type.
        vcl::form_ptr<TSTAVEN> f = tipo == QLatin1String("ordine")
            ? vcl::form_ptr<TSTAVEN>(vcl::create_form<TSTAORDV>(nullptr))
            : vcl::form_ptr<TSTAVEN>(vcl::create_form<TSTADDTV>(nullptr));
        // The link is set on the form directly, so these tests don't depend on how the program
        // finds it; the emission test at the end covers that with a tdocoll record.
        f->progressivo_passato = progressivo;
        f->dit_codice_collegato = QStringLiteral("T2");
        f->fornitore_collegato = fornitore;
        f->documento_acquisto_collegato = tipo_acquisto;
        return f;
    }
    // Texts compared as std::string, so a failure shows them.
    std::string t2_valore(const QString& sql) { return admin().scalar(sql.arg(names().ditta_t2)).toStdString(); }
    // Gives all rows of a T2 table as one text, in order of riga. The casts to double strip
    // trailing decimals, so a stored 2.0000 reads 2. concat_ws skips nulls but keeps empty
    // strings, so two bars in a row mean that the column holds an empty text, not null; a null
    // would shift the fields and fail the comparison.
    std::string righe_t2(const QString& tabella)
    {
        return t2_valore(QStringLiteral("select group_concat(concat_ws('|', riga, art_codice, tum_codice, "
                                        "cast(tum_coefficiente as double), cast(quantita as double), "
                                        "cast(tum_quantita_base as double), tma_codice, "
                                        "gen_codice, gen_codice_storno) order by riga separator ' ; ') from %1.") +
                         tabella);
    }
    // Counts headers and rows together over four pairs of purchase tables, so a header left
    // without rows, or rows without a header, shows up as well. A copied DDT with four rows gives
    // 5.
    int documenti_t2()
    {
        int n = 0;
        for (const char* t : {"dat", "dar", "fat", "far", "oat", "oar", "rat", "rar"})
            n += std::stoi(t2_valore(QStringLiteral("select count(*) from %1.") + QLatin1String(t)));
        return n;
    }
};

TEST_F(DbDittaCollegata, ASalesDdtBecomesAPurchaseDdtWithTheSellersNumber)
{
    auto f = stampa(QStringLiteral("ddt"), vendita(QStringLiteral("ddt")));
    // Two messages are expected in this order: the import question, then one whose text contains
    // "trigger". Both are answered Yes.
    driver->answer_message(vcl::mrYes, domanda);
    driver->answer_message(vcl::mrYes, QStringLiteral("trigger"));
    f->importa_documento_ditta_collegata();
    // The copy must travel on the login's own account and not on the one of the working company's
    // connection.
    EXPECT_EQ(f->arcdit->Username(), QStringLiteral("vx_login73"));
    EXPECT_EQ(f->arcdit->Database(), names().ditta_t2);
    // The fields come from three places. Number 15, series A and the date are the sale's; 41
    // follows the 40 stored in prs; type, warehouse and terms are T2's, from type DDA and supplier
    // FT1, with C200 and C300 found through the two discount articles.
    EXPECT_EQ(
        t2_valore(QStringLiteral(
            "select concat_ws('|', progressivo, cast(numero_documento as double), serie_documento, data_documento, "
            "data_registrazione, ese_codice, tda_codice, tipo_documento, tmo_codice, tma_codice, tco_codice, "
            "frn_codice, tla_codice, tpa_codice, tsp_codice, tpo_codice, iva_sospensione, "
            "gen_codice_sconti_fattura, gen_codice_sconto_cassa, tva_codice, cast(cambio as double)) from %1.dat")),
        std::string("41|15|A|2024-03-03|2024-03-03|2024|DDA|ddt|CAR|M2|TC1|FT1|LA1|RB|VET|PO1|si|C200|C300|"
                    "EUR|1"));
    // The first account is C100 for every ART1 row; the last field is empty for the sale, C101 for
    // the free goods and C102 for the discount. Row 30 keeps the article code ARTX, but with no
    // unit and no accounts, and its coefficient falls to 1.
    EXPECT_EQ(righe_t2(QStringLiteral("dar")),
              std::string("10|ART1|PZ|1|2|2|M2|C100| ; 20|ART1|PZ|1|1|1|M2|C100|C101 ; 30|ARTX||1|1|1|M2|| ; "
                          "40|ART1|PZ|1|1|1|M2|C100|C102"));
    // The totals engine went over the VAT summary made from the rows: the
    // goods at 22% and the VAT of the taxable free goods.
    EXPECT_EQ(t2_valore(QStringLiteral("select concat_ws('|', cast(importo_totale_imponibile as double), "
                                       "cast(importo_totale as double)) from %1.dat")),
              std::string("100|128.6"));
    // The sales document itself is not changed, and nothing went to T1.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from dat")), QStringLiteral("0"));
}

TEST_F(DbDittaCollegata, CashBasisVatFollowsTheWorkingCompany)
{
    // The reverse of the fixture's set-up: the company says "si" and the supplier, below, "no". A
    // "si" in the header can then come only from the company.
    impostazione_foglio(QStringLiteral("dit03"), QStringLiteral("iva_sospensione"), QStringLiteral("si"));
    t2->riga(QStringLiteral("tna"),
             {{QStringLiteral("codice"), QStringLiteral("XX")},
              {QStringLiteral("escluso_iva_cassa"), QStringLiteral("si")}});
    admin().exec(QStringLiteral("update %1.nom set tna_codice = 'XX' where codice = 'FT1'").arg(names().ditta_t2));
    admin().exec(QStringLiteral("update %1.frn set iva_sospensione = 'no' where codice = 'FT1'").arg(names().ditta_t2));
    auto f = stampa(QStringLiteral("ddt"), vendita(QStringLiteral("ddt")));
    driver->answer_message(vcl::mrYes, domanda);
    driver->answer_message(vcl::mrYes, QStringLiteral("trigger"));
    f->importa_documento_ditta_collegata();
    // "si" by the company, then refused by the supplier's nation in T2.
    EXPECT_EQ(t2_valore(QStringLiteral("select iva_sospensione from %1.dat")), std::string("no"));

    // Second round with the nation cleared and all else unchanged, so the different result is due
    // to the nation alone. The first header is deleted because the query reads dat without a
    // condition and expects one record.
    admin().exec(QStringLiteral("update %1.nom set tna_codice = '' where codice = 'FT1'").arg(names().ditta_t2));
    admin().exec(QStringLiteral("delete from %1.dat").arg(names().ditta_t2));
    // The second import asks its messages again, so both answers are queued once more.
    driver->answer_message(vcl::mrYes, domanda);
    driver->answer_message(vcl::mrYes, QStringLiteral("trigger"));
    f->importa_documento_ditta_collegata();
    EXPECT_EQ(t2_valore(QStringLiteral("select iva_sospensione from %1.dat")), std::string("si"));
}

TEST_F(DbDittaCollegata, ASalesOrderTakesTheLinkedCompanysOrderCounter)
{
    // The sale carries number 15 and series A; neither may reach the order, whose number and
    // series come from T2.
    auto f = stampa(QStringLiteral("ordine"), vendita(QStringLiteral("ordine")), QStringLiteral("ORA"));
    driver->answer_message(vcl::mrYes, domanda);
    driver->answer_message(vcl::mrYes, QStringLiteral("trigger"));
    f->importa_documento_ditta_collegata();
    // 71 follows the 70 in prs, and 8 follows the counter's 7 in series B, the series of type ORA.
    EXPECT_EQ(t2_valore(QStringLiteral(
                  "select concat_ws('|', progressivo, cast(numero_documento as double), serie_documento, "
                  "tipo_documento) from %1.oat")),
              std::string("71|8|B|ordine"));
    // The counter must be stored at the number just given, or the next order would get 8 again.
    EXPECT_EQ(
        t2_valore(QStringLiteral("select cast(progressivo as double) from %1.cnt where tipo = 'ORDINI FORNITORI'")),
        std::string("8"));
    // An order's rows carry no accounts.
    EXPECT_EQ(
        righe_t2(QStringLiteral("oar")),
        std::string("10|ART1|PZ|1|2|2|M2|| ; 20|ART1|PZ|1|1|1|M2|| ; 30|ARTX||1|1|1|M2|| ; 40|ART1|PZ|1|1|1|M2||"));
}

// One refused import: the purchase type and supplier the form is linked with, the answer to the
// opening question and the message expected afterwards. nome only labels the case in a failure.
struct caso_rifiuto {
    const char* nome;
    const char* tipo_acquisto;
    const char* fornitore;
    int risposta;
    const char* messaggio; // empty: none after the question
};

TEST_F(DbDittaCollegata, NoOrAMissingSupplierOrTypeWritesNothing)
{
    // Each case breaks one condition and keeps the others valid, so the message can be tied to its
    // cause: ZZZ is not among T2's types, FX is not among its suppliers, and NSP is a type of T2
    // whose kind is refused.
    const caso_rifiuto casi[] = {
        {"answer No", "DDA", "FT1", vcl::mrNo, ""},
        {"missing type", "ZZZ", "FT1", vcl::mrYes,
         "importazione non eseguita: nella ditta T2 non esiste il tipo documento [ZZZ]"},
        {"missing supplier", "DDA", "FX", vcl::mrYes,
         "importazione non eseguita: nella ditta T2 non esiste il fornitore [FX]"},
        {"kind without tables", "NSP", "FT1", vcl::mrYes,
         "importazione non eseguita: nella ditta T2 il tipo documento [NSP] non è importabile"},
    };
    // One sale serves all cases, since none of them may write anything to T2.
    const int progressivo = vendita(QStringLiteral("ddt"));
    for (const caso_rifiuto& c : casi) {
        SCOPED_TRACE(c.nome);
        // A driver for each case, so the messages counted and read below belong to that case only.
        vx_test::DialogDriver d;
        auto f = stampa(QStringLiteral("ddt"), progressivo, QLatin1String(c.tipo_acquisto), QLatin1String(c.fornitore));
        d.answer_message(c.risposta, domanda);
        // The "trigger" message comes only after a Yes, and before the reason for the refusal;
        // after a No the import ends with the question.
        if (c.risposta == vcl::mrYes)
            d.answer_message(vcl::mrYes, QStringLiteral("trigger"));
        // The text goes through fromUtf8 because it can hold accented letters, which a Latin-1
        // conversion would split into two characters each.
        if (*c.messaggio)
            d.answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        f->importa_documento_ditta_collegata();
        EXPECT_EQ(documenti_t2(), 0);
        // With a No, the one message recorded is the question itself.
        if (*c.messaggio)
            EXPECT_EQ(d.messages().last(), QString::fromUtf8(c.messaggio));
        else
            EXPECT_EQ(d.messages().size(), 1);
    }
}

TEST_F(DbDittaCollegata, ANominativesQuoteIsNeverCopied)
{
    vendite->nominativo(QStringLiteral("N1"));
    const int progressivo = vendite->documento(QStringLiteral("preventivo nominativi"), QStringLiteral("N1"),
                                               {{QStringLiteral("data_documento"), QDate(2024, 3, 3)}});
    // The link is complete and points to a supplier and a type that exist in T2, so only the kind
    // of document can be what stops the copy.
    auto f = vcl::form_ptr<TSTAVEN>(vcl::create_form<TSTAPREVNOM>(nullptr));
    f->progressivo_passato = progressivo;
    f->dit_codice_collegato = QStringLiteral("T2");
    f->fornitore_collegato = QStringLiteral("FT1");
    f->documento_acquisto_collegato = QStringLiteral("DDA");
    // No question: the driver fails on any message.
    f->importa_documento_ditta_collegata();
    EXPECT_TRUE(driver->messages().isEmpty());
    EXPECT_EQ(documenti_t2(), 0);
}

TEST_F(DbDittaCollegata, ARowTheLinkedServerRefusesLeavesNothingAndTheCounter)
{
    // The trigger refuses one article code only, which the sale below has in its third row; the
    // other three rows are acceptable to T2. Both %1 are replaced by the same database name.
    admin().exec(QStringLiteral("create trigger %1.oar_rifiuta before insert on %1.oar for each row "
                                "begin if new.art_codice = 'RIFIUTA' then signal sqlstate '45000' set "
                                "message_text = 'riga rifiutata'; end if; end")
                     .arg(names().ditta_t2));
    auto f = stampa(QStringLiteral("ordine"), vendita(QStringLiteral("ordine"), QStringLiteral("RIFIUTA")),
                    QStringLiteral("ORA"));
    driver->answer_message(vcl::mrYes, domanda);
    driver->answer_message(vcl::mrYes, QStringLiteral("trigger"));
    // The server's refusal must leave the import as an exception carrying the trigger's text, not
    // be swallowed or turned into a dialog.
    const QString errore = vx_test::error_of([&] { f->importa_documento_ditta_collegata(); });
    EXPECT_TRUE(errore.contains(QStringLiteral("riga rifiutata"))) << errore.toStdString();
    // Headers are counted too, so zero shows that the whole document was undone and not just the
    // refused row.
    EXPECT_EQ(documenti_t2(), 0);
    // Still 7: the number 8 taken for this order went back with the rest, and the next order will
    // get it.
    EXPECT_EQ(
        t2_valore(QStringLiteral("select cast(progressivo as double) from %1.cnt where tipo = 'ORDINI FORNITORI'")),
        std::string("7"));
    // A transaction left open on this connection would keep its locks in T2 and take in whatever
    // ran next.
    EXPECT_FALSE(f->arcdit->InTransaction());
}

// The emission pass of the single DDT printed for the first time: the copy
// into T2 comes only once the DDT's own postings are committed.
TEST_F(DbDittaCollegata, TheCopyFollowsTheCommittedEmissionOnly)
{
    esegui_ditta(QStringLiteral("insert into tmo (codice, descrizione, esistenza) values ('VEN', 'vendita', "
                                "'decrementa')"));
    // Only ART1 is added to the working company's articles; ARTX is not, which decides how many
    // stock rows are expected at the end.
    esegui_ditta(QStringLiteral("insert into art (codice, tipo_articolo) values ('ART1', 'fiscale')"));
    // Here the link comes from the data: type DD1 with customer C1 leads to company T2, supplier
    // FT1 and purchase type DDA. The form gets only the document's progressivo.
    esegui_ditta(QStringLiteral("insert into tdocoll (tdo_codice, cli_codice, dit_codice, codice_fornitore, "
                                "codice_documento) values ('DD1', 'C1', 'T2', 'FT1', 'DDA')"));
    // The successful round runs first, so the refused one starts with the same set-up and differs
    // only by the trigger. The tables emptied at the top hold the previous round's document and
    // postings.
    for (const bool rifiutata : {false, true}) {
        SCOPED_TRACE(rifiutata ? "refused" : "committed");
        esegui_ditta(QStringLiteral("delete from dvt"));
        esegui_ditta(QStringLiteral("delete from dvr"));
        esegui_ditta(QStringLiteral("delete from mmr"));
        esegui_ditta(QStringLiteral("delete from mmt"));
        const int p = vendita(QStringLiteral("ddt"));
        // vendita() leaves these fields out, while the emission needs the movement type, the
        // warehouse and a document type that matches the tdocoll record; "inserito" is the state
        // before the emission.
        esegui_ditta(QStringLiteral("update dvt set tmo_codice = 'VEN', tma_codice = 'M1', tdo_codice = 'DD1', "
                                    "situazione = 'inserito' where progressivo = :p"),
                     {p});
        esegui_ditta(QStringLiteral("update dvr set situazione = 'inserito' where progressivo = :p"), {p});
        // This trigger sits in the working company and refuses every mmr row, so the DDT's own
        // postings fail before T2 is involved.
        if (rifiutata)
            admin().exec(QStringLiteral("create trigger %1.mmr_rifiuta_ddt before insert on %1.mmr for each row "
                                        "signal sqlstate '45000' set message_text = 'riga rifiutata'")
                             .arg(names().ditta));
        auto f = vcl::form_ptr<TSTAVEN>(vcl::create_form<TSTADDTV>(nullptr));
        // Shown, the kind's queries are set up.
        f->show();
        f->progressivo_passato = p;
        // The work table's records of the DDT as the print leaves them.
        f->query_stampa->SQL().set_Text(QStringLiteral(
            "select d.progressivo, lpad(r.riga, 6, '0') riga, d.numero_documento, d.serie_documento, "
            "d.data_documento, 'inserito' situazione_testata, 'fiscale' tipo_articolo, d.tdo_codice, d.cli_codice, "
            "'T2' tdo_dit_codice_collegato, 'C1' tdo_cli_codice_collegato, '' data_inizio_trasporto, 0 "
            "ora_inizio_trasporto, 0 minuto_inizio_trasporto, '' data_inizio_trasporto_vettore, 0 "
            "ora_inizio_trasporto_vettore, 0 minuto_inizio_trasporto_vettore from dvt d inner join dvr r on "
            "r.progressivo = d.progressivo where d.progressivo = :p order by r.riga"));
        f->query_stampa->ParamByName(QStringLiteral("p"))->set_AsInteger(p);
        // The queued answers also state what may be asked: in the refused round only the failed
        // transaction is reported, and the import question would be an unexpected message.
        if (rifiutata) {
            driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata"));
        } else {
            driver->answer_message(vcl::mrYes, domanda);
            driver->answer_message(vcl::mrYes, QStringLiteral("trigger"));
        }
        f->emissione_documenti();
        // The state follows the transaction: "evaso" once the postings are committed, still
        // "inserito" when they are undone.
        EXPECT_EQ(valore_ditta(QStringLiteral("select situazione from dvt where progressivo = :p"), {p}),
                  rifiutata ? QStringLiteral("inserito") : QStringLiteral("evaso"));
        EXPECT_EQ(documenti_t2(), rifiutata ? 0 : 5) << "the purchase DDT's header and four rows";
        // Rows 10, 20 and 40 are ART1 and give a movement each; row 30, with the article missing
        // from art, gives none.
        EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmr inner join mmt on mmt.progressivo = "
                                              "mmr.progressivo where mmt.doc_progressivo_origine = :p"),
                               {p}),
                  rifiutata ? QStringLiteral("0") : QStringLiteral("3"))
            << "the rows of ART1";
        // Dropped inside the loop because TearDown removes only the trigger on T2.
        admin().exec(QStringLiteral("drop trigger if exists %1.mmr_rifiuta_ddt").arg(names().ditta));
        // T2 must be empty again before the refused round, or its expected count of 0 would meet
        // the five records of the committed one.
        admin().exec(QStringLiteral("delete from %1.dar").arg(names().ditta_t2));
        admin().exec(QStringLiteral("delete from %1.dat").arg(names().ditta_t2));
    }
}

} // namespace
