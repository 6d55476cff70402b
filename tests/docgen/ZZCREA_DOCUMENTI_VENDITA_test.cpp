/*
 * Runs the creation of customers, nominatives and articles by a tdocven generator against a test
 * database and compares the rows, messages, log lines and counters it leaves. A test stores its
 * starting rows, fills the in.cliente or in.articolo fields, calls crea_anagrafica or crea_art and
 * reads the tables back through righe. The second argument of both calls chooses the pass:
 * "verifica" checks and leaves the tables alone, while "crea" or an empty text writes. An error
 * found by a check stays in risultato().errore and turns later calls on that generator into
 * no-ops, so the case tables build a new generator for each case.
 */
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include <gtest/gtest.h>

#include <functional>

#include "GeneratoreVenditaDiProva.h"
#include "TField.h"
#include "TParams.h"
#include "TextFile.h"
#include "query_vx.h"

namespace {

using vx_test::Campi;

// Stored: customer C1 (Italian, tax code RSSMRA85T10A562S), nominative N4
// without a customer (tax code BNCLRA90A41F205I), and customer C2 (German,
// currency USD, VAT number DE123, price list L0, payment P0, bank B0).
class DbGeneratoreAnagrafiche : public vx_test::DbGeneratoreVendita {
protected:
    void SetUp() override
    {
        // The base fixture comes first because prepara_anagrafiche works through its ditta and
        // vendite helpers.
        DbGeneratoreVendita::SetUp();
        prepara_anagrafiche();
    }

    // Empties the tables before filling them, so it can run again at any time. The case tables
    // call it at the start of each case, which keeps the rows written by one case from becoming
    // the stored rows of the next.
    void prepara_anagrafiche()
    {
        ditta(QStringLiteral("delete from nom; delete from cli; delete from cfg"));
        // The first list of columns goes to the cli row and the second to the nom row of the same
        // code. C2 below shows the split: the price list and payment are in the first list, the
        // currency and legal nation in the second.
        vendite->cliente(QStringLiteral("C1"), {{"descrizione1", "Bianchi"}, {"codice_fiscale", "RSSMRA85T10A562S"}},
                         {{"descrizione1", "Bianchi"},
                          {"codice_fiscale", "RSSMRA85T10A562S"},
                          {"tna_codice", "I"},
                          {"tna_codice_legale", "I"}});
        // N4 gets a nom row only. A record that is matched to it by tax code therefore updates a
        // nominative but still has to create the customer.
        vendite->nominativo(
            QStringLiteral("N4"),
            {{"descrizione1", "Nero"}, {"codice_fiscale", "BNCLRA90A41F205I"}, {"tna_codice_legale", "I"}});
        vendite->cliente(QStringLiteral("C2"),
                         {{"descrizione1", "Vecchio"},
                          {"descrizione2", "Srl"},
                          {"citta", "Roma"},
                          {"partita_iva", "DE123"},
                          {"tna_codice", "D"},
                          {"tlv_codice", "L0"},
                          {"tpa_codice", "P0"},
                          {"tba_codice", "B0"}},
                         {{"descrizione1", "Vecchio"},
                          {"descrizione2", "Srl"},
                          {"citta", "Roma"},
                          {"partita_iva", "DE123"},
                          {"tva_codice", "USD"},
                          {"tna_codice", "D"},
                          {"tna_codice_legale", "D"}});
    }

    // Takes a snapshot of both tables as one text, with nom before the # and cli after it. Tests
    // compare a snapshot from before a call with one from after it to show that nothing was
    // written.
    QString anagrafiche()
    {
        return righe(QStringLiteral("nom"), QStringLiteral("codice, descrizione1, tva_codice, tna_codice_legale")) +
            u'#' + righe(QStringLiteral("cli"), QStringLiteral("codice, descrizione1, citta, tlv_codice"));
    }
};

// Fills a record for C9, a code that prepara_anagrafiche does not store. It leaves the tax numbers
// and the nation empty, so tests that need them set them afterwards, and a test may also overwrite
// a field set here.
void rossi(tdocven& g)
{
    g.in.cliente.f_cli_nuovo_codice = QStringLiteral("C9");
    g.in.cliente.f_cli_descrizione1 = QStringLiteral("Rossi");
    g.in.cliente.f_cli_descrizione2 = QStringLiteral("Mario");
    g.in.cliente.f_cli_citta = QStringLiteral("Torino");
}

// One query on the tables after the write pass. The expected text holds the values of the listed
// columns in their order, separated by |, so an empty column shows as two adjacent bars, or as a
// trailing bar when it is the last one.
struct Controllo {
    const char* tabella;
    const char* colonne;
    const char* condizione;
    const char* atteso;
};

// One record taken through both passes. The function in campi runs twice, once before each pass,
// so it must set each field the case relies on and not depend on what the check left in the
// record.
struct CasoCliente {
    const char* nome;
    std::function<void(tdocven&)> campi;
    QStringList messaggi; // of the check pass
    bool errore;
    const char* codice_verificato; // f_cli_nuovo_codice after the check
    bool crea_cliente_verificato;
    std::vector<Controllo> scritto; // after the write pass; none: nothing changed
    int clienti_creati;
};

TEST_F(DbGeneratoreAnagrafiche, CustomerCheckAndWriteCaseTable)
{
    const CasoCliente casi[] = {
        {"stored customer with another tax code",
         [](tdocven& g) {
             // The given tax code differs from the one stored for C1, so the check reports an
             // error. The new name must not reach the tables in either pass.
             g.in.cliente.f_cli_nuovo_codice = QStringLiteral("C1");
             g.in.cliente.f_cli_descrizione1 = QStringLiteral("Bianchi nuovo");
             g.in.cliente.f_cli_codice_fiscale = QStringLiteral("BNCLRA90A41F205I");
         },
         {avviso(QStringLiteral("il cliente [C1] esiste gia' in anagrafica con dati fiscali diversi"))},
         true,
         "C1",
         false,
         {},
         0},
        {"stored customer with an empty tax code",
         [](tdocven& g) {
             // An empty tax code is not taken as "not given" here: compared with the stored
             // RSSMRA85T10A562S it counts as different, and the record fails like the case above.
             g.in.cliente.f_cli_nuovo_codice = QStringLiteral("C1");
             g.in.cliente.f_cli_descrizione1 = QStringLiteral("Bianchi nuovo");
         },
         {avviso(QStringLiteral("il cliente [C1] esiste gia' in anagrafica con dati fiscali diversi"))},
         true,
         "C1",
         false,
         {},
         0},
        {"new code with a stored nominative's tax code",
         [](tdocven& g) {
             // The tax code belongs to N4, so the check warns and replaces C9 with N4 in the
             // record, without raising an error. The write then renames the stored nominative to
             // Rossi and adds a customer N4, which is why one customer is counted. The condition
             // asks for both codes, so the single row returned also proves that C9 was not
             // created.
             rossi(g);
             g.in.cliente.f_cli_codice_fiscale = QStringLiteral("BNCLRA90A41F205I");
         },
         {avviso(QStringLiteral("nominativo [C9] gia' presente con codice [N4]\r\nverrà utilizzato il codice "
                                "nominativo già presente"))},
         false,
         "N4",
         false,
         {{"nom", "codice, descrizione1, tna_codice_legale", "codice in ('N4', 'C9')", "N4|Rossi|I"},
          {"cli", "codice, descrizione1, codice_fiscale", "codice in ('N4', 'C9')", "N4|Rossi|BNCLRA90A41F205I"}},
         1},
        {"new customer: currency, nation and the company's defaults",
         [](tdocven& g) {
             // Values given in the record win over the defaults: price list LX, zone ZX and AX are
             // stored as given, while the payment, left empty, becomes DTPA. The zone given
             // reaches only the cli row; the nom row gets ZNOM. Address fields fill both the plain
             // and the legal columns of nom, and the date 15/03/2024 is stored as 2024-03-15.
             rossi(g);
             g.in.cliente.f_cli_indirizzo = QStringLiteral("Via Roma 1");
             g.in.cliente.f_cli_cap = QStringLiteral("10100");
             g.in.cliente.f_cli_provincia = QStringLiteral("TO");
             g.in.cliente.f_pec = QStringLiteral("rossi@pec.it");
             g.in.cliente.f_cli_tlv_codice = QStringLiteral("LX");
             g.in.cliente.f_cli_tzo_codice = QStringLiteral("ZX");
             g.in.cliente.f_tar_codice = QStringLiteral("AX");
             g.in.cliente.f_cli_iban = QStringLiteral("IT60X0542811101000000123456");
             g.in.cliente.f_fattura_elettronica = QStringLiteral("si");
             g.in.cliente.f_data_esenzione_iva = QStringLiteral("15/03/2024");
         },
         {},
         false,
         "C9",
         true,
         {{"nom",
           "codice, descrizione1, descrizione2, via, via_legale, cap, cap_legale, citta, citta_legale, provincia, "
           "provincia_legale",
           "codice = 'C9'", "C9|Rossi|Mario|Via Roma 1|Via Roma 1|10100|10100|Torino|Torino|TO|TO"},
          {"nom", "tva_codice, tna_codice, tna_codice_legale, tzo_codice, tsc_codice, e_mail_pec, invio_mail",
           "codice = 'C9'", "EUR|I|I|ZNOM|SNOM|rossi@pec.it|no"},
          {"cli",
           "codice, descrizione1, descrizione2, via, citta, tna_codice, iban, fattura_elettronica, "
           "data_esenzione_iva",
           "codice = 'C9'", "C9|Rossi|Mario|Via Roma 1|Torino|I|IT60X0542811101000000123456|si|2024-03-15"},
          {"cli",
           "tba_codice, tcc_codice, ts1_codice, tpo_codice, tp1_codice, tpf_codice, tst_codice, tcg_codice, "
           "gen_codice, tag_codice, tsp_codice",
           "codice = 'C9'", "DTBA|DTCC|DTS1|DTPO|DTP1|DTPF|DTST|DTCG|DGEN|DTAG|DTSP"},
          {"cli", "tlv_codice, tpa_codice, tzo_codice, tsc_codice, tar_codice", "codice = 'C9'", "LX|DTPA|ZX|DTSC|AX"}},
         1},
        {"stored customer: only the given columns",
         [](tdocven& g) {
             // Repeating the stored VAT number DE123 keeps the tax data equal, so the check
             // passes. Fields left empty keep their stored values (Srl, L0, B0, currency USD,
             // nation D), and tcc_codice stays empty because an existing customer does not receive
             // the defaults of a new one. The nom row had no zone and does get ZNOM.
             g.in.cliente.f_cli_nuovo_codice = QStringLiteral("C2");
             g.in.cliente.f_cli_descrizione1 = QStringLiteral("Nuovo");
             g.in.cliente.f_cli_citta = QStringLiteral("Milano");
             g.in.cliente.f_cli_tpa_codice = QStringLiteral("P9");
             g.in.cliente.f_cli_partita_iva = QStringLiteral("DE123");
         },
         {},
         false,
         "C2",
         false,
         {{"cli", "descrizione1, descrizione2, via, citta, tna_codice, tlv_codice, tpa_codice, tba_codice, tcc_codice",
           "codice = 'C2'", "Nuovo|Srl||Milano|D|L0|P9|B0|"},
          {"nom",
           "descrizione1, descrizione2, citta, citta_legale, tva_codice, tna_codice, tna_codice_legale, tzo_codice",
           "codice = 'C2'", "Nuovo|Srl|Milano|Milano|USD|D|D|ZNOM"}},
         0},
        {"no code",
         [](tdocven& g) { g.in.cliente.f_cli_descrizione1 = QStringLiteral("Senza codice"); },
         {},
         false,
         "",
         false,
         {},
         0},
    };
    // Each case runs the check and then the write on the same generator, as the state left by the
    // check, above all its error, decides what the write does.
    for (const CasoCliente& c : casi) {
        prepara_anagrafiche();
        registro->messaggi.clear();
        // Taken after the tables are refilled and before the generator exists, so both passes are
        // measured against the same starting rows.
        const QString prima = anagrafiche();
        auto g = generatore();
        c.campi(*g);
        g->crea_anagrafica(QString(), QStringLiteral("verifica"));
        EXPECT_EQ(messaggi(), c.messaggi) << c.nome;
        EXPECT_EQ(g->risultato().errore, c.errore) << c.nome;
        // The check may change the code in the record: C9 becomes N4 when the tax code is already
        // stored. In the other cases the code must come back as it was given.
        EXPECT_EQ(g->in.cliente.f_cli_nuovo_codice.toStdString(), c.codice_verificato) << c.nome;
        EXPECT_EQ(g->crea_cliente(), c.crea_cliente_verificato) << c.nome;
        EXPECT_EQ(anagrafiche(), prima) << c.nome << ": the check pass writes nothing";

        // The import reads its record again for the write pass.
        c.campi(*g);
        // The fields were just set again, so in the N4 case the record says C9 once more. The
        // write pass has to arrive at N4 by itself rather than read it from the record.
        g->crea_anagrafica(QString(), QStringLiteral("crea"));
        if (c.scritto.empty()) {
            EXPECT_EQ(anagrafiche(), prima) << c.nome;
        }
        for (const Controllo& k : c.scritto)
            EXPECT_EQ(
                righe(QLatin1String(k.tabella), QLatin1String(k.colonne), QLatin1String(k.condizione)).toStdString(),
                k.atteso)
                << c.nome << ": " << k.tabella << " " << k.colonne;
        // Counts customers created, not records handled: updating C2 gives 0, while adding a
        // customer to the existing nominative N4 gives 1.
        EXPECT_EQ(g->risultato().f_numero_clienti, c.clienti_creati) << c.nome;
        if (c.errore)
            continue; // after a failed check the write pass does nothing at all
        EXPECT_TRUE(g->in.cliente.f_cli_nuovo_codice.isEmpty() && g->in.cliente.f_cli_descrizione1.isEmpty() &&
                    g->in.cliente.f_cli_citta.isEmpty() && g->in.cliente.f_data_esenzione_iva.isEmpty())
            << c.nome << ": the write pass empties the record's fields";
        // Both flags are true again after a write, also for the record without a code and for
        // those where the check had left crea_cliente false. The next record thus starts from the
        // same state.
        EXPECT_TRUE(g->crea_nominativo() && g->crea_cliente()) << c.nome;
    }
}

// Runs the write with no check before it and with an empty pass name. The nominative is still
// found by tax code: N4 is used in place of C9, and cliente_sostituito tells the caller which code
// was taken. The warning that the check gives for the same record does not appear.
TEST_F(DbGeneratoreAnagrafiche, TheWritePassTakesTheStoredNominativeOfTheSameTaxCode)
{
    auto g = generatore();
    rossi(*g);
    g->in.cliente.f_cli_codice_fiscale = QStringLiteral("BNCLRA90A41F205I");
    g->crea_anagrafica(QString(), QString());
    EXPECT_EQ(g->cliente_sostituito(), QStringLiteral("N4"));
    EXPECT_EQ(righe(QStringLiteral("nom"), QStringLiteral("codice"), QStringLiteral("codice = 'C9'")), QString());
    EXPECT_TRUE(messaggi().isEmpty()) << "the write pass reports nothing";
}

TEST_F(DbGeneratoreAnagrafiche, AWrongExemptionDateStopsTheRecordBeforeAnyWrite)
{
    const QString prima = anagrafiche();
    auto g = generatore();
    rossi(*g);
    // 31 February does not exist, so converting the text raises vcl::Exception. The equal
    // snapshots show that C9 was left in neither table, which a conversion made after the first
    // insert could not guarantee.
    g->in.cliente.f_data_esenzione_iva = QStringLiteral("31/02/2024");
    EXPECT_THROW(g->crea_anagrafica(QString(), QStringLiteral("crea")), vcl::Exception);
    EXPECT_EQ(anagrafiche(), prima);
}

TEST_F(DbGeneratoreAnagrafiche, AStoredNominativeWhoseNationIsNotOnFileIsUpdated)
{
    // XX is the legal nation of the nominative but is not a known nation code. The lookup of the
    // nation finding nothing must not stop the update: the name changes, XX stays as it is and the
    // customer row is still created.
    vendite->nominativo(QStringLiteral("C9"), {{"descrizione1", "Rossi"}, {"tna_codice_legale", "XX"}});
    auto g = generatore();
    rossi(*g);
    g->in.cliente.f_cli_descrizione1 = QStringLiteral("Rossi Mario");
    g->crea_anagrafica(QString(), QStringLiteral("crea"));
    EXPECT_EQ(righe(QStringLiteral("nom"), QStringLiteral("descrizione1, tna_codice_legale"),
                    QStringLiteral("codice = 'C9'")),
              QStringLiteral("Rossi Mario|XX"));
    EXPECT_EQ(righe(QStringLiteral("cli"), QStringLiteral("codice"), QStringLiteral("codice = 'C9'")),
              QStringLiteral("C9"));
}

// One record with its tax numbers and the messages expected from the write pass. An empty nation
// means that it is taken from elsewhere: from the stored nominative if there is one, otherwise
// from the company.
struct CasoFiscale {
    const char* nome;
    const char* nazione_memorizzata; // of a stored nominative C9, or null for none
    const char* nazione;
    const char* partita_iva;
    const char* codice_fiscale;
    QStringList messaggi;
};

TEST_F(DbGeneratoreAnagrafiche, TaxIdWarningsCaseTable)
{
    const QString riga_nominativo = QStringLiteral("\r\nnominativo [C9  ---  Rossi]");
    const QString partita_errata = QStringLiteral("ERRATA partita iva [01234567890]") + riga_nominativo;
    // The check digit of 01234567890 can be worked out by hand. The digits in odd places, 0 2 4 6
    // 8, add up to 20; those in even places, 1 3 5 7 9, are doubled, less 9 when above 9, giving 2
    // 6 1 5 9, which add up to 23. The total is 43, and 7 brings it to 50, so the right number is
    // 01234567897.
    const QString cifra = QStringLiteral("la cifra di controllo della partita iva deve essere: 7");
    // A wrong number gives two messages in a fixed order: first the expected check character, then
    // the number together with the nominative it belongs to. For a tax code the first of them is
    // of the error kind, for a VAT number both are warnings. Empty numbers give no message, and
    // for nation D neither number is checked.
    const CasoFiscale casi[] = {
        {"new Italian customer, wrong VAT number",
         nullptr,
         "I",
         "01234567890",
         "",
         {avviso(cifra), avviso(partita_errata)}},
        {"new Italian customer, wrong tax code",
         nullptr,
         "I",
         "",
         "RSSMRA85T10A562T",
         {errore(QStringLiteral("il carattere di controllo del codice fiscale deve essere: S")),
          avviso(QStringLiteral("ERRATO codice fiscale [RSSMRA85T10A562T]") + riga_nominativo)}},
        {"new customer of the company's nation",
         nullptr,
         "",
         "01234567890",
         "",
         {avviso(cifra), avviso(partita_errata)}},
        {"new German customer", nullptr, "D", "01234567890", "RSSMRA85T10A562T", {}},
        {"new Italian customer, right numbers", nullptr, "", "01234567897", "VRDGPP80A01H501U", {}},
        {"stored Italian nominative", "I", "", "01234567890", "", {avviso(cifra), avviso(partita_errata)}},
        {"stored German nominative keeps its nation", "D", "", "01234567890", "", {}},
    };
    for (const CasoFiscale& c : casi) {
        prepara_anagrafiche();
        // The nominative is stored before the messages are cleared and the generator is built, so
        // the message list holds only what the record itself causes. A null pointer leaves C9
        // unknown, and the record then creates it.
        if (c.nazione_memorizzata)
            vendite->nominativo(QStringLiteral("C9"),
                                {{"descrizione1", "Rossi"}, {"tna_codice_legale", c.nazione_memorizzata}});
        registro->messaggi.clear();
        auto g = generatore();
        rossi(*g);
        g->in.cliente.f_cli_tna_codice = QLatin1String(c.nazione);
        g->in.cliente.f_cli_partita_iva = QLatin1String(c.partita_iva);
        g->in.cliente.f_cli_codice_fiscale = QLatin1String(c.codice_fiscale);
        g->crea_anagrafica(QString(), QStringLiteral("crea"));
        EXPECT_EQ(messaggi(), c.messaggi) << c.nome;
        // Wrong check characters do not set the error flag, unlike tax data that differs from a
        // stored customer. The row below is therefore written with the wrong number exactly as
        // given.
        EXPECT_FALSE(g->risultato().errore) << c.nome;
        EXPECT_EQ(righe(QStringLiteral("cli"), QStringLiteral("codice, partita_iva"), QStringLiteral("codice = 'C9'")),
                  QStringLiteral("C9|") + QLatin1String(c.partita_iva))
            << c.nome << ": a warning does not stop the record";
    }
}

// Stored: article A1 (screw M6, unit PZ, weight 2.5, volume 1.2).
class DbGeneratoreArticoli : public vx_test::DbGeneratoreVendita {
protected:
    // Leaves A1 as the only article. This fixture has no SetUp of its own, so each test calls this
    // itself, and the case table calls it again for each case. The category C0, the alternative
    // code and the note are there to show that an update leaves them alone.
    void prepara_articoli()
    {
        ditta(QStringLiteral("delete from art"));
        vendite->articolo(QStringLiteral("A1"), QString(), QString(), {},
                          {{"descrizione1", "Vite"},
                           {"descrizione2", "M6"},
                           {"tum_codice", "PZ"},
                           {"peso_netto", 2.5},
                           {"volume", 1.2},
                           {"codice_alternativo", "ALT"},
                           {"note", "nota"},
                           {"tca_codice", "C0"}});
    }
};

// One article record and the row it should leave. Weight and volume are texts, as in the record,
// with a comma as decimal sign: "0,5" is stored as 0.500000.
struct CasoArticolo {
    const char* nome;
    const char* codice;
    const char* descrizione1;
    const char* descrizione2;
    const char* tum_codice;
    const char* tca_codice;
    const char* peso_netto;
    const char* volume;
    const char* note;
    const char* atteso; // the article's row, or null for no row
    int articoli_creati;
};

constexpr const char* kColonneArticolo =
    "codice, descrizione1, descrizione2, tum_codice, tca_codice, tsa_codice, peso_netto, volume, codice_alternativo, "
    "note";

TEST_F(DbGeneratoreArticoli, ArticleWriteCaseTable)
{
    // For a new article, empty fields take the company's defaults and given ones win, so category
    // CX is stored. For the stored A1 the category stays C0 even though the record gives CX, and
    // its empty tsa_codice is not filled with a default. A weight or volume of 0 counts as not
    // given and keeps 2.5 and 1.2, whereas 3,75 replaces the weight.
    const CasoArticolo casi[] = {
        {"new article: an empty unit takes the company's", "A9", "Dado", "M8", "", "", "0,5", "", "",
         "A9|Dado|M8|DTUM|DTCA|DTSA|0.500000|0.000000||", 1},
        {"new article: its own unit and category", "A9", "Dado", "", "KG", "CX", "", "2", "n",
         "A9|Dado||KG|CX|DTSA|0.000000|2.000000||n", 1},
        {"stored article: only the given columns", "A1", "Vite nuova", "", "", "CX", "", "", "altra nota",
         "A1|Vite nuova|M6|PZ|C0||2.500000|1.200000|ALT|altra nota", 0},
        {"stored article: a weight of 0 keeps the stored one", "A1", "Vite", "", "", "", "0", "0", "",
         "A1|Vite|M6|PZ|C0||2.500000|1.200000|ALT|nota", 0},
        {"stored article: a new weight", "A1", "Vite", "", "", "", "3,75", "", "",
         "A1|Vite|M6|PZ|C0||3.750000|1.200000|ALT|nota", 0},
        {"no code", "", "Senza codice", "", "", "", "", "", "", nullptr, 0},
    };
    for (const CasoArticolo& c : casi) {
        prepara_articoli();
        auto g = generatore();
        g->in.articolo.f_art_nuovo_codice = QLatin1String(c.codice);
        g->in.articolo.f_art_nuovo_descrizione1 = QLatin1String(c.descrizione1);
        g->in.articolo.f_art_nuovo_descrizione2 = QLatin1String(c.descrizione2);
        g->in.articolo.f_art_nuovo_tum_codice = QLatin1String(c.tum_codice);
        g->in.articolo.f_art_nuovo_tca_codice = QLatin1String(c.tca_codice);
        g->in.articolo.f_art_nuovo_peso_netto = QLatin1String(c.peso_netto);
        g->in.articolo.f_art_nuovo_volume = QLatin1String(c.volume);
        g->in.articolo.f_art_nuovo_note = QLatin1String(c.note);
        g->crea_art(QString(), QStringLiteral("crea"));
        const QString scritto = righe(QStringLiteral("art"), QLatin1String(kColonneArticolo),
                                      QStringLiteral("codice = '%1'").arg(QLatin1String(c.codice)));
        // A null expectation is compared as an empty text, which is what righe returns when no row
        // matches.
        EXPECT_EQ(scritto.toStdString(), c.atteso ? c.atteso : "") << c.nome;
        EXPECT_EQ(g->risultato().f_numero_articoli, c.articoli_creati) << c.nome;
        // The write empties the record and sets the flag again even when there was no code and
        // nothing was stored, so values of one article cannot carry over into the next.
        EXPECT_TRUE(g->in.articolo.f_art_nuovo_codice.isEmpty() && g->in.articolo.f_art_nuovo_note.isEmpty()) << c.nome;
        EXPECT_TRUE(g->crea_articolo()) << c.nome;
    }
}

TEST_F(DbGeneratoreArticoli, NewArticleTakesEveryCompanyDefault)
{
    prepara_articoli();
    auto g = generatore();
    // Only the code is given, so each value read back below must come from the company. The
    // defaults all differ from one another, which makes a value stored in the wrong column
    // visible.
    g->in.articolo.f_art_nuovo_codice = QStringLiteral("A9");
    g->crea_art(QString(), QString());
    EXPECT_EQ(righe(QStringLiteral("art"),
                    QStringLiteral("tub_codice, tiv_codice_vendite, tiv_codice_acquisti, taq_codice, tni_codice, "
                                   "tcm_codice, tgm_codice, tin_codice, ts3_codice, tp2_codice, frn_codice, "
                                   "taa_codice, tmr_codice, tiv_codice_editoria, tipo_articolo"),
                    QStringLiteral("codice = 'A9'")),
              QStringLiteral("DTUB|DVEN|DACQ|DTAQ|DTNI|DTCM|DTGM|DTIN|DTS3|DTP2|DFRN|DTAA|DTMR|DEDI|DART"));
}

TEST_F(DbGeneratoreArticoli, TheCheckPassAnnouncesTheArticleAndWritesNothing)
{
    prepara_articoli();
    auto g = generatore();
    // A9 is new and A1 is stored. Both are announced, in the order they were checked, and the
    // changed name Altro does not reach the row of A1.
    for (const char* codice : {"A9", "A1"}) {
        g->in.articolo.f_art_nuovo_codice = QLatin1String(codice);
        g->in.articolo.f_art_nuovo_descrizione1 = QStringLiteral("Altro");
        g->crea_art(QString(), QStringLiteral("verifica"));
    }
    EXPECT_EQ(g->articoli_annunciati(), (QStringList{QStringLiteral("A9"), QStringLiteral("A1")}));
    EXPECT_EQ(righe(QStringLiteral("art"), QStringLiteral("codice, descrizione1")), QStringLiteral("A1|Vite"));
    EXPECT_TRUE(g->crea_articolo());
    EXPECT_EQ(g->risultato().f_numero_articoli, 0);
}

// The error of a customer check also blocks the articles, because both kinds of record share the
// error flag of one generator.
TEST_F(DbGeneratoreArticoli, AfterAFailedCheckNothingIsCheckedOrWritten)
{
    prepara_articoli();
    ditta(QStringLiteral("delete from nom; delete from cli"));
    // The tax code is stored for C1 but left empty in the record below, which makes the check
    // fail. The assertion on errore must hold first, since the rest of the test would otherwise
    // prove nothing about a failed check.
    vendite->cliente(QStringLiteral("C1"), {{"codice_fiscale", "RSSMRA85T10A562S"}});
    auto g = generatore();
    g->in.cliente.f_cli_nuovo_codice = QStringLiteral("C1");
    g->crea_anagrafica(QString(), QStringLiteral("verifica"));
    ASSERT_TRUE(g->risultato().errore);
    // Drops the message of the failed check itself, so the empty list expected at the end speaks
    // only for the calls that follow.
    registro->messaggi.clear();

    // C9 and A9 would both be valid new records. Neither pass may report, announce, write or count
    // them, which leaves just C1 and A1 in the tables.
    rossi(*g);
    g->crea_anagrafica(QString(), QStringLiteral("verifica"));
    g->crea_anagrafica(QString(), QStringLiteral("crea"));
    g->in.articolo.f_art_nuovo_codice = QStringLiteral("A9");
    g->crea_art(QString(), QStringLiteral("verifica"));
    g->crea_art(QString(), QStringLiteral("crea"));
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_TRUE(g->articoli_annunciati().isEmpty());
    EXPECT_EQ(righe(QStringLiteral("nom"), QStringLiteral("codice")), QStringLiteral("C1"));
    EXPECT_EQ(righe(QStringLiteral("cli"), QStringLiteral("codice")), QStringLiteral("C1"));
    EXPECT_EQ(righe(QStringLiteral("art"), QStringLiteral("codice")), QStringLiteral("A1"));
    EXPECT_EQ(g->risultato().f_numero_clienti + g->risultato().f_numero_articoli, 0);
}

class DbGeneratoreAnalisi : public DbGeneratoreAnagrafiche {
protected:
    // Runs the statement in the separate work schema named by names().ordinamento, not in the
    // company's one used by ditta and righe.
    void lavoro(const QString& sql) { admin().exec(QStringLiteral("use `%1`; ").arg(names().ordinamento) + sql); }
    // Returns one text per row, with columns joined by | and rows by /, in order of id. concat_ws
    // skips NULL values together with their separator, so a trailing bar, as in ANNA|ALTRO|, means
    // that the last column is empty but not NULL.
    QString lavoro_utente(const QString& tabella, const QString& colonne)
    {
        return admin()
            .column(QStringLiteral("select concat_ws('|', utn_codice, campo_alfa, %1) from `%2`.%3 order by id")
                        .arg(colonne, names().ordinamento, tabella))
            .join(u'/');
    }
};

TEST_F(DbGeneratoreAnalisi, CreatedCustomersAndArticlesAreListedForTheUser)
{
    lavoro(QStringLiteral("insert into tabella (utn_codice, campo_alfa) values ('MARIO', 'VECCHIO'), "
                          "('ANNA', 'ALTRO'); insert into tabella_righe (utn_codice, campo_alfa) values "
                          "('MARIO', 'VECCHIO')"));
    // Building the generator with true already removes the rows left for MARIO in both work
    // tables. The row of ANNA must survive, since the tables are shared between users.
    auto g = generatore(true);
    EXPECT_EQ(lavoro_utente(QStringLiteral("tabella"), QStringLiteral("campo_alfa_01")), QStringLiteral("ANNA|ALTRO|"));
    EXPECT_EQ(lavoro_utente(QStringLiteral("tabella_righe"), QStringLiteral("campo_alfa_tabella")), QString());

    rossi(*g);
    g->crea_anagrafica(QString(), QString());
    // C2 already exists, so this write is an update and must not appear in the list of created
    // customers, nor in the count.
    g->in.cliente.f_cli_nuovo_codice = QStringLiteral("C2");
    g->in.cliente.f_cli_descrizione1 = QStringLiteral("Vecchio");
    g->in.cliente.f_cli_partita_iva = QStringLiteral("DE123");
    g->crea_anagrafica(QString(), QString());
    g->in.articolo.f_art_nuovo_codice = QStringLiteral("A9");
    g->in.articolo.f_art_nuovo_descrizione1 = QStringLiteral("Dado");
    g->in.articolo.f_art_nuovo_descrizione2 = QStringLiteral("M8");
    g->crea_art(QString(), QString());

    // The list text joins the two name parts and the city for a customer. For an article it joins
    // the descriptions and the unit, and DTUM shows that the unit is the one stored after the
    // company's default was applied, since the record gave none.
    EXPECT_EQ(lavoro_utente(QStringLiteral("tabella"), QStringLiteral("campo_alfa_01")),
              QStringLiteral("ANNA|ALTRO|/MARIO|C9|Rossi Mario Torino"));
    EXPECT_EQ(lavoro_utente(QStringLiteral("tabella_righe"), QStringLiteral("campo_alfa_tabella")),
              QStringLiteral("MARIO|A9|Dado M8 DTUM"));
    EXPECT_EQ(g->risultato().f_numero_clienti, 1);
    EXPECT_EQ(g->risultato().f_numero_articoli, 1);
}

// The import's log in the company's documents folder.
class DbGeneratoreRegistro : public DbGeneratoreAnagrafiche {
protected:
    void SetUp() override
    {
        DbGeneratoreAnagrafiche::SetUp();
        prova->cartella.make_dir(QStringLiteral("documenti"));
        // The folder path ends with a slash, so a file name can be appended to it directly.
        arc().cartelle.cartella_documenti_ditta = prova->cartella.path(QStringLiteral("documenti")) + u'/';
        // Fixes the clock, so the heading of the log can be compared exactly: 15 March 2024,
        // 9:05:07 is written as 15/03/2024 09.05.07.
        arc().data_ora_corrente = [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)); };
    }
    QString registro_importazione() const
    {
        return prova->cartella.path(QStringLiteral("documenti/log_importazione_documenti.txt"));
    }
};

TEST_F(DbGeneratoreRegistro, InLogModeTheCheckMessagesAreLinesOfTheLog)
{
    // A log from an earlier run is already there. Its line must stay first, as a new run appends
    // to the file instead of replacing it.
    prova->cartella.write_text(QStringLiteral("documenti/log_importazione_documenti.txt"),
                               QStringLiteral("importazione precedente\r\n"));
    arc().archivio.modalita_registro = QStringLiteral("si");
    {
        auto g = generatore(false, QStringLiteral("file"));
        rossi(*g);
        g->in.cliente.f_cli_codice_fiscale = QStringLiteral("BNCLRA90A41F205I");
        g->crea_anagrafica(QString(), QStringLiteral("verifica"));
        // Only the code changes; the tax code from the first record is still set and differs from
        // the one of C1, so this check fails and adds the error line.
        g->in.cliente.f_cli_nuovo_codice = QStringLiteral("C1");
        g->crea_anagrafica(QString(), QStringLiteral("verifica"));
        EXPECT_TRUE(g->risultato().errore);
        g->segnala_messaggio(100, QStringLiteral("sono stati importati"));
        // Read while the generator still exists. The seven lines are the old one, the separator,
        // the heading, two for C9, whose message is split at its line break, one for C1 and the
        // one reported directly.
        EXPECT_EQ(vcl::read_text_lines(registro_importazione()).size(), 7) << "each line is in the file at once";
    }
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(vcl::read_text_lines(registro_importazione()),
              (QStringList{QStringLiteral("importazione precedente"), QStringLiteral("---"),
                           QStringLiteral("trasferimento del: 15/03/2024 09.05.07"),
                           QStringLiteral("nominativo [C9] gia' presente con codice [N4]"),
                           QStringLiteral("verrà utilizzato il codice nominativo già presente"),
                           QStringLiteral("il cliente [C1] esiste gia' in anagrafica con dati fiscali diversi"),
                           QStringLiteral("sono stati importati")}));
}

// Log mode redirects the check messages, but not those about wrong tax numbers. With both numbers
// wrong there are four dialogs in order, VAT number before tax code, and the log holds nothing
// beyond its separator and heading.
TEST_F(DbGeneratoreRegistro, TaxIdWarningsAreDialogsAlsoInLogMode)
{
    arc().archivio.modalita_registro = QStringLiteral("si");
    {
        auto g = generatore(false, QStringLiteral("file"));
        rossi(*g);
        g->in.cliente.f_cli_partita_iva = QStringLiteral("01234567890");
        g->in.cliente.f_cli_codice_fiscale = QStringLiteral("RSSMRA85T10A562T");
        g->crea_anagrafica(QString(), QStringLiteral("crea"));
    }
    EXPECT_EQ(messaggi(),
              (QStringList{
                  avviso(QStringLiteral("la cifra di controllo della partita iva deve essere: 7")),
                  avviso(QStringLiteral("ERRATA partita iva [01234567890]\r\nnominativo [C9  ---  Rossi]")),
                  errore(QStringLiteral("il carattere di controllo del codice fiscale deve essere: S")),
                  avviso(QStringLiteral("ERRATO codice fiscale [RSSMRA85T10A562T]\r\nnominativo [C9  ---  Rossi]"))}));
    EXPECT_EQ(vcl::read_text_lines(registro_importazione()),
              (QStringList{QStringLiteral("---"), QStringLiteral("trasferimento del: 15/03/2024 09.05.07")}));
}

// Writing to the log needs both conditions: the generator built with "file" and modalita_registro
// set to "si". These are the three combinations where at least one is absent; each must show
// dialogs and must not create the log. The number passed decides the kind of dialog: 100 gives an
// information, 200 a warning.
TEST_F(DbGeneratoreRegistro, OutsideLogModeTheReporterShowsDialogsOfTheKindGiven)
{
    const struct {
        const char* modalita;
        const char* registro;
    } casi[] = {{"file", "no"}, {"", "si"}, {"", "no"}};
    for (const auto& c : casi) {
        arc().archivio.modalita_registro = QLatin1String(c.registro);
        registro->messaggi.clear();
        auto g = generatore(false, QLatin1String(c.modalita));
        g->segnala_messaggio(100, QStringLiteral("sono stati importati"));
        g->segnala_messaggio(200, QStringLiteral("attenzione"));
        EXPECT_EQ(messaggi(),
                  (QStringList{QString::number(int(vcl::mtInformation)) +
                                   QStringLiteral(":sono stati "
                                                  "importati"),
                               avviso(QStringLiteral("attenzione"))}))
            << c.modalita << " " << c.registro;
        EXPECT_FALSE(QFile::exists(registro_importazione())) << c.modalita << " " << c.registro;
    }
}

// Opens each listed query against the real tables, so a table or column name that does not match
// the schema fails here and not during an import. The values do not matter, as no row has to be
// found.
TEST_F(DbGeneratoreAnagrafiche, EveryQueryReadsTheSchema)
{
    auto g = generatore(true);
    for (TMyQuery_vx* q : {&g->query("dit"),
                           &g->query("tdo"),
                           &g->query("tmo"),
                           &g->query("tma"),
                           &g->query("tsm_codice"),
                           &g->query("tpa"),
                           &g->query("tsm"),
                           &g->query("art"),
                           &g->query("kit"),
                           &g->query("cpv"),
                           &g->query("tag"),
                           &g->query("nuovo_nom"),
                           &g->query("nom_piva_cfisc"),
                           &g->query("nuovo_cli"),
                           &g->query("nuovo_art"),
                           &g->query("tpo"),
                           &g->query("tsp"),
                           &g->query("tna"),
                           &g->query("tna_iso"),
                           &g->query("tabella"),
                           &g->query("tabella_righe")}) {
        // Closed first, so that Open runs the statement again with the new parameters even if the
        // query was already open.
        q->Close();
        for (int i = 0; i < q->ParamCount(); ++i)
            q->Params(i)->set_AsString(QStringLiteral("ZZ"));
        EXPECT_NO_THROW(q->Open()) << q->SQL().Text().toStdString();
    }
    // These queries have no SQL after construction because their tables depend on the document.
    // Their text must be set before they are opened, as the header address test does for testata.
    for (TMyQuery_vx* q :
         {&g->query("cli"), &g->query("ind"), &g->query("esiste_testata"), &g->query("esiste_testata_riferimento"),
          &g->query("testata"), &g->query("righe"), &g->query("ultima_riga")})
        EXPECT_TRUE(q->SQL().Text().trimmed().isEmpty()) << "given per document family";
}

TEST_F(DbGeneratoreAnagrafiche, TheJobMovementInsertBindsEveryColumnByName)
{
    auto g = generatore();
    TMyQuery_vx& cmm = g->query("cmm");
    const std::pair<const char*, QVariant> valori[] = {
        {"progressivo", 41},
        {"cms_codice", "CM1"},
        {"tipologia", "ricavi"},
        {"data_registrazione", QDate(2024, 3, 15)},
        {"descrizione", "fattura 7"},
        {"importo", 12.5},
        {"doc_progressivo_origine", 7},
        {"doc_riga_origine", 4},
        {"documento_origine", "fattura immediata ven"},
        {"art_codice", "A1"},
        {"cfg_tipo", "C"},
        {"cfg_codice", "C1"},
        {"numero_documento", 70},
        {"serie_documento", "B"},
        {"data_documento", QDate(2024, 3, 14)},
        {"costo_ricavo", "ricavo"},
        {"quantita", 3},
        {"doc_riga_dettaglio_origine", 2},
    };
    // A parameter added to or dropped from the insert stops the test here, before an incomplete
    // row is written. A new column needs an entry in the list above and in the query and expected
    // text below.
    ASSERT_EQ(cmm.ParamCount(), int(std::size(valori)));
    for (const auto& [nome, valore] : valori)
        cmm.ParamByName(QLatin1String(nome))->set_Value(valore);
    cmm.ExecSQL();
    EXPECT_EQ(righe(QStringLiteral("cmm"),
                    QStringLiteral("progressivo, cms_codice, tipologia, data_registrazione, descrizione, importo, "
                                   "doc_progressivo_origine, doc_riga_origine, documento_origine, art_codice, "
                                   "cfg_tipo, cfg_codice, numero_documento, serie_documento, data_documento, "
                                   "costo_ricavo, quantita, doc_riga_dettaglio_origine")),
              QStringLiteral("41|CM1|ricavi|2024-03-15|fattura 7|12.500000|7|4|fattura immediata ven|A1|C|C1|70|B|"
                             "2024-03-14|ricavo|3.000000|2"));
}

TEST_F(DbGeneratoreAnagrafiche, TheHeaderTakesTheAddressFoundLast)
{
    vendite->indirizzo(QStringLiteral("C1"), QStringLiteral("D1"),
                       {{"descrizione1", "Magazzino"},
                        {"descrizione2", "Nord"},
                        {"via", "Via Po 2"},
                        {"via_01", "scala B"},
                        {"cap", "20100"},
                        {"citta", "Milano"},
                        {"tna_codice", "I"},
                        {"provincia", "MI"}});
    auto g = generatore();
    // The testata query has no SQL of its own until a document family is chosen, so the test gives
    // it the fvt table and then opens a new row for progressivo 1.
    g->query("testata").SQL().set_Text(QStringLiteral("select * from fvt where progressivo = :progressivo"));
    g->query("testata").ParamByName(QStringLiteral("progressivo"))->set_AsInteger(1);
    g->query("testata").Open();
    g->query("testata").Append();
    g->query("testata").FieldByName(QStringLiteral("progressivo"))->set_AsInteger(1);
    // This lookup is more than a check: assegna_indirizzo_testata takes no argument and uses the
    // address found by the last search. It must therefore come directly before that call, and a
    // failed search ends the test.
    ASSERT_TRUE(arc().esiste_record(arc().arcdit, QStringLiteral("ind"), QStringLiteral("cli_codice;indirizzo"),
                                    QVariantList{QStringLiteral("C1"), QStringLiteral("D1")}));
    // Called while the appended row is still being edited; the address reaches the table only with
    // the Post that follows.
    g->assegna_indirizzo_testata();
    g->query("testata").Post();
    EXPECT_EQ(righe(QStringLiteral("fvt"),
                    QStringLiteral("descrizione1, descrizione2, via, via_01, cap, citta, "
                                   "tna_codice, provincia")),
              QStringLiteral("Magazzino|Nord|Via Po 2|scala B|20100|Milano|I|MI"));
}

} // namespace
