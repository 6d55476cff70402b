/*
 * Exercises how a sales document header is checked, numbered, filled with defaults and stored. The
 * first fixture loads document kinds, codes and customers into a test company; a test then sets
 * the input fields of an engine and calls crea_testata, either with "verifica", which reports
 * messages and stores nothing, or with "scrivi", which inserts the row that the test reads back by
 * its key. The second fixture gets its headers through the import of a file of header, row and
 * footer records. Cases of one test share the company tables and the message register, so the
 * loops reset what would carry over into the next case.
 */
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include <gtest/gtest.h>

#include <functional>

#include "GeneratoreVenditaDiProva.h"
#include "ImportazioneDocvenDiProva.h"
#include "TField.h"
#include "ZZMOVMAG.h"
#include "query_vx.h"

namespace {

using vx_test::Campi;

// Fiscal year 2024. Kinds of every family; bolla "BO" (series B) moves
// stock with M1 from D1, M1 linked to M2 and D2. Customer C1 (nominative
// in USD, list L1 with VAT, port P1 with charges, transport S1 by the
// sender, payment PA with cash discount SC, default address X1 obsolete
// and address C1 in use); customer C3 names a price list that does not
// exist. An earlier delivery note, key 7, number 15, reference R1.
class DbGeneratoreTestata : public vx_test::DbGeneratoreVendita {
protected:
    void SetUp() override
    {
        DbGeneratoreVendita::SetUp();
        esercizio_2024();
        // These kinds get no defaults of their own, so a test that uses one of them sees blanks or
        // table defaults where "BO" and "OR" below would supply codes.
        const std::pair<const char*, const char*> tipi[] = {
            {"PR", "preventivo"},        {"PN", "preventivo nominativi"}, {"DD", "ddt"},
            {"DF", "ddt fornitori"},     {"CO", "corrispettivo"},         {"FA", "fattura accompagnatoria"},
            {"FI", "fattura immediata"}, {"FD", "fattura differita"},     {"NC", "nota credito"},
        };
        for (const auto& [codice, tipo] : tipi)
            vendite->tipo_documento(QLatin1String(codice), QString::fromUtf8(tipo));
        // The defaults test expects M1|D1|M2|D2|CB for a note with no codes given: M1, D1 and CB
        // come from this row, M2 and D2 from the M1 row further down. Changing a code here changes
        // that result and the stock movement test too.
        vendite->tipo_documento(
            QStringLiteral("BO"), QStringLiteral("bolla"),
            {{"numerazione", "B"}, {"tmo_codice", "M1"}, {"tma_codice", "D1"}, {"tco_codice", "CB"}});
        // The ten days give the delivery date of an order that names none: 15 March 2024 becomes
        // 25 March. The movement kind and deposit are set so that the stock movement test shows an
        // order producing no movement even though it has both.
        vendite->tipo_documento(QStringLiteral("OR"), QStringLiteral("ordine"),
                                {{"giorni_consegna_ordini", 10}, {"tmo_codice", "M1"}, {"tma_codice", "D1"}});
        vendite->riga(QStringLiteral("tmo"),
                      {{"codice", "M1"}, {"tmo_codice_collegato", "M2"}, {"tma_codice_collegato", "D2"}});
        vendite->riga(QStringLiteral("tmo"), {{"codice", "M2"}});
        vendite->riga(QStringLiteral("tma"), {{"codice", "D1"}});
        // The linked deposit needs a row of its own, because the "stored codes" check case passes
        // D2 as input and expects no message about it.
        vendite->riga(QStringLiteral("tma"), {{"codice", "D2"}});
        // The row holds what is left of the price: a header discount of 10 per cent looks for 100
        // - 10 = 90. The defaults test expects an input of 90 to end on this same code.
        vendite->riga(QStringLiteral("tsm"), {{"codice", "S90"}, {"percentuale_totale", 90}});
        vendite->riga(QStringLiteral("tlv"), {{"codice", "L1"}, {"iva_inclusa", "si"}});
        vendite->riga(QStringLiteral("tpo"), {{"codice", "P1"}, {"addebito", "si"}});
        vendite->riga(QStringLiteral("tsp"), {{"codice", "S1"}, {"tipo", "mittente"}});
        // S1 and S2 differ in who carries the goods. With port P1, which charges, S1 must give
        // addebito_spese_trasporto "si" and S2 "no".
        vendite->riga(QStringLiteral("tsp"), {{"codice", "S2"}, {"tipo", "destinatario"}});
        vendite->riga(QStringLiteral("tpa"), {{"codice", "PA"}, {"tsm_codice", "SC"}});
        vendite->riga(QStringLiteral("tva"), {{"codice", "USD"}, {"cambio", 1.25}});
        // The first list of columns belongs to the customer and the second to its nominative. The
        // currency is set only on the nominative, so a header in USD shows that the value was
        // taken from there.
        vendite->cliente(QStringLiteral("C1"),
                         {{"descrizione1", "Bianchi"},
                          {"tlv_codice", "L1"},
                          {"tpo_codice", "P1"},
                          {"tsp_codice", "S1"},
                          {"tst_codice", "T1"},
                          {"tpa_codice", "PA"},
                          {"ind_codice", "X1"},
                          {"iva_sospensione", "no"}},
                         {{"descrizione1", "Bianchi"}, {"tva_codice", "USD"}, {"tna_codice_legale", "I"}});
        vendite->indirizzo(QStringLiteral("C1"), QStringLiteral("X1"), {{"via", "Via Vecchia"}, {"obsoleto", "si"}});
        // The address code repeats the customer code on purpose: that is the address a header
        // falls back to when the default one, X1, is obsolete.
        vendite->indirizzo(QStringLiteral("C1"), QStringLiteral("C1"),
                           {{"descrizione1", "Sede"}, {"via", "Via Nuova 3"}, {"citta", "Torino"}});
        vendite->cliente(QStringLiteral("C3"), {{"tlv_codice", "ZZ"}, {"tpa_codice", "PA"}});
        // Number 15 serves two tests: the check must find it in use, and a counter standing at 14
        // must step over it to 16. The series and the 2024 date have to match those of the new
        // notes for the second to work.
        vendite->documento(QStringLiteral("bolla"), QStringLiteral("C1"),
                           {{"progressivo", 7},
                            {"numero_documento", 15},
                            {"serie_documento", "B"},
                            {"data_documento", "2024-02-01"},
                            {"riferimento", "R1"}});
    }

    // An engine with a header of kind `tdo` for C1 on 15 March 2024.
    std::unique_ptr<tdocven> documento(const char* tdo, const char* cliente = "C1")
    {
        // A new engine for each call keeps inputs, error state and document counts of one case out
        // of the next. The kind is a field of the engine, while customer and date belong to the
        // header inputs, so a case can override either before running a pass.
        auto g = generatore();
        g->f_tdo_codice = QLatin1String(tdo);
        g->in.testata.f_cli_codice = QLatin1String(cliente);
        g->in.testata.f_data_documento = QDate(2024, 3, 15);
        return g;
    }
    // Runs the write pass alone. What the check pass would reject is therefore still written,
    // which the deferred invoice case of the defaults test relies on.
    static void scrivi(tdocven& g) { g.crea_testata(QString(), QStringLiteral("scrivi")); }
    // The columns of the header just written, "|" between them; a Null as "-".
    QString scritto(const tdocven& g, const QString& colonne)
    {
        QStringList coalesce;
        // Keeps a Null apart from an empty text: a reference date that cannot be read comes back
        // as "-", a port left blank as nothing between the bars. The split leaves a space in front
        // of the later names, hence the trim.
        for (const QString& c : colonne.split(u','))
            coalesce << QStringLiteral("coalesce(%1, '-')").arg(c.trimmed());
        // Table and key are both read from the engine, so this must be called on the engine that
        // wrote the header and before it writes another one.
        return righe(g.tabella_testata(), coalesce.join(u','), QStringLiteral("progressivo = %1").arg(g.f_progressivo));
    }
    // Sets the 2024 counter that "BO" documents of series B draw from. The value is the last
    // number given out: with 14 the next candidate is 15.
    void contatore(double progressivo)
    {
        vendite->riga(QStringLiteral("cnt"),
                      {{"anno", "2024"},
                       {"tipo", "BOLLE CLIENTI"},
                       {"sottotipo", "B"},
                       {"progressivo", progressivo},
                       {"data_aggiornamento", "2024-01-10"}});
    }
};

// One engine goes through the kinds in turn, so assegna_query has to replace the SQL left by the
// kind before it. Besides looking at the text, the test opens the queries, which makes the
// database reject a wrong table or column name.
TEST_F(DbGeneratoreTestata, EachKindChoosesItsFamilyTablesAndCounter)
{
    struct Caso {
        const char* tdo;
        const char* testata;
        const char* righe;
        const char* numeratore;
    };
    const Caso casi[] = {
        {"BO", "bvt", "bvr", "BOLLE CLIENTI"},      {"CO", "cvt", "cvr", "CORRISPETTIVI CLIENTI"},
        {"DD", "dvt", "dvr", "DDT CLIENTI"},        {"DF", "dvt", "dvr", "DDT CLIENTI"},
        {"OR", "ovt", "ovr", "ORDINI CLIENTI"},     {"PR", "pvt", "pvr", "PREVENTIVI CLIENTI"},
        {"PN", "pvt", "pvr", "PREVENTIVI CLIENTI"}, {"FA", "fvt", "fvr", "FATTURE DI VENDITA"},
        {"FI", "fvt", "fvr", "FATTURE DI VENDITA"}, {"FD", "fvt", "fvr", "FATTURE DI VENDITA"},
        {"NC", "fvt", "fvr", "FATTURE DI VENDITA"},
    };
    auto g = generatore();
    for (const Caso& c : casi) {
        g->f_tdo_codice = QLatin1String(c.tdo);
        g->assegna_query();
        EXPECT_EQ(g->tabella_testata().toStdString(), c.testata) << c.tdo;
        EXPECT_EQ(g->numeratore_documento().toStdString(), c.numeratore) << c.tdo;
        // The blanks around the table name make it match as a whole word right after "from", so a
        // longer name that merely begins with the same letters does not pass.
        for (TMyQuery_vx* q :
             {&g->query("testata"), &g->query("esiste_testata"), &g->query("esiste_testata_riferimento")})
            EXPECT_TRUE(q->SQL().Text().contains(QStringLiteral(" from ") + QLatin1String(c.testata) + u' ')) << c.tdo;
        for (TMyQuery_vx* q : {&g->query("righe"), &g->query("ultima_riga")})
            EXPECT_TRUE(q->SQL().Text().contains(QStringLiteral(" from ") + QLatin1String(c.righe) + u' ')) << c.tdo;
        // This query is expected to be open already after assegna_query, unlike the five below,
        // which the test opens itself once their parameters have a value.
        EXPECT_TRUE(g->query("testata").Active()) << c.tdo;
        for (TMyQuery_vx* q : {&g->query("cli"), &g->query("ind"), &g->query("esiste_testata"),
                               &g->query("esiste_testata_riferimento"), &g->query("ultima_riga")}) {
            // The "1" only has to let the statement run; whether a row is found does not matter
            // here.
            for (int i = 0; i < q->ParamCount(); ++i)
                q->Params(i)->set_AsString(QStringLiteral("1"));
            EXPECT_NO_THROW(q->Open()) << q->SQL().Text().toStdString();
        }
    }
    // With type "F" the party and address queries must move from the customer tables to frn and
    // inf. The document kind stays the last one of the loop.
    g->f_cfg_tipo = QStringLiteral("F");
    g->assegna_query();
    EXPECT_TRUE(g->query("cli").SQL().Text().contains(QStringLiteral("from frn")));
    EXPECT_TRUE(g->query("ind").SQL().Text().contains(QStringLiteral("from inf")));
    for (TMyQuery_vx* q : {&g->query("cli"), &g->query("ind")}) {
        for (int i = 0; i < q->ParamCount(); ++i)
            q->Params(i)->set_AsString(QStringLiteral("1"));
        EXPECT_NO_THROW(q->Open()) << q->SQL().Text().toStdString();
    }
}

// Three engines write BO, NC and BO. The two notes take keys 1 and 2 of the bvt sequence and the
// credit note key 1 of the fvt one, so the sequence continues across engines and the families do
// not disturb each other. The note with key 7 was put in by the fixture without moving the
// sequence.
TEST_F(DbGeneratoreTestata, TheKeyComesFromTheFamilySequence)
{
    for (const char* tdo : {"BO", "NC", "BO"}) {
        auto g = documento(tdo);
        scrivi(*g);
    }
    EXPECT_EQ(
        admin()
            .column(QStringLiteral("select concat(codice, '=', valore) from `%1`.prs order by codice").arg(names().arc))
            .join(u' '),
        QStringLiteral("S_BVT_PROGRESSIVO=2 S_FVT_PROGRESSIVO=1"));
    EXPECT_EQ(righe(QStringLiteral("bvt"), QStringLiteral("progressivo"), QStringLiteral("progressivo <> 7")),
              QStringLiteral("1/2"));
}

// One case of the check: campi alters a prepared "BO" header, messaggi is the full list of
// messages in order, errore the error flag of the result and scartati the number of discarded
// documents. The last two are independent: a duplicate discards the document without raising the
// error, while an unknown code raises the error and discards nothing.
struct CasoControlloTestataVendita {
    const char* nome;
    std::function<void(tdocven&)> campi;
    QStringList messaggi;
    bool errore;
    size_t scartati;
};

TEST_F(DbGeneratoreTestata, CheckPassCaseTable)
{
    // Builds a setter for cases that change nothing but the kind. The inner lambda copies the
    // pointer, since it runs after the outer one has returned.
    const auto tdo = [](const char* codice) { return [=](tdocven& g) { g.f_tdo_codice = QLatin1String(codice); }; };
    const CasoControlloTestataVendita casi[] = {
        {"unknown kind", tdo("XX"), {avviso(QStringLiteral("codice documento [XX] inesistente"))}, true, 0},
        {"deferred invoice",
         tdo("FD"),
         {avviso(QStringLiteral("tipo documento [fattura differita] non consentito"))},
         true,
         0},
        {"delivery note outside the year",
         [](tdocven& g) { g.in.testata.f_data_documento = QDate(2023, 12, 31); },
         {avviso(QStringLiteral("data  [31/12/2023] fuori dai limiti dell'esercizio fiscale"))},
         true,
         0},
        {"invoice outside the year",
         [](tdocven& g) {
             g.f_tdo_codice = QStringLiteral("FI");
             g.in.testata.f_data_documento = QDate(2025, 1, 1);
         },
         {avviso(QStringLiteral("data  [01/01/2025] fuori dai limiti dell'esercizio fiscale"))},
         true,
         0},
        {"order outside the year",
         [](tdocven& g) {
             // The fiscal year limits hold for delivery notes and invoices; an order, and a quote
             // in the next case, may be dated 31 December 2023 and still pass without a message.
             g.f_tdo_codice = QStringLiteral("OR");
             g.in.testata.f_data_documento = QDate(2023, 12, 31);
         },
         {},
         false,
         0},
        {"quote outside the year",
         [](tdocven& g) {
             g.f_tdo_codice = QStringLiteral("PR");
             g.in.testata.f_data_documento = QDate(2023, 12, 31);
         },
         {},
         false,
         0},
        {"number already used",
         [](tdocven& g) { g.in.testata.f_numero_documento = 15; },
         {avviso(QStringLiteral("il documento [bolla n. 15] esiste già con il progressivo [7]"))},
         false,
         1},
        {"a number of another family",
         [](tdocven& g) {
             // The number is looked up in the table of the document's own family. Note 15 sits in
             // bvt, a "DD" header looks in dvt, so nothing is found.
             g.in.testata.f_numero_documento = 15;
             g.f_tdo_codice = QStringLiteral("DD");
         },
         {},
         false,
         0},
        {"reference already used",
         [](tdocven& g) { g.in.testata.f_riferimento = QStringLiteral("R1"); },
         {avviso(QStringLiteral("il documento [bolla riferimento: R1] esiste già con il progressivo [7]"))},
         false,
         1},
        {"no number and no reference", [](tdocven&) {}, {}, false, 0},
        {"unknown movement kind",
         [](tdocven& g) { g.in.testata.f_tmo_codice = QStringLiteral("MX"); },
         {avviso(QStringLiteral("codice movimento magazzino [MX] inesistente"))},
         true,
         0},
        {"unknown deposit",
         [](tdocven& g) { g.in.testata.f_tma_codice = QStringLiteral("DX"); },
         {avviso(QStringLiteral("codice deposito [DX] inesistente"))},
         true,
         0},
        {"unknown linked kind",
         [](tdocven& g) { g.in.testata.f_tmo_codice_collegato = QStringLiteral("MY"); },
         {avviso(QStringLiteral("codice movimento magazzino collegato [MY] inesistente"))},
         true,
         0},
        {"unknown linked deposit",
         [](tdocven& g) { g.in.testata.f_tma_codice_collegato = QStringLiteral("DY"); },
         {avviso(QStringLiteral("codice deposito collegato [DY] inesistente"))},
         true,
         0},
        {"unknown header discount",
         [](tdocven& g) { g.in.testata.f_tsm_codice_sconto = QStringLiteral("SX"); },
         {avviso(QStringLiteral("codice sconto testata [SX] inesistente"))},
         true,
         0},
        {"stored codes",
         [](tdocven& g) {
             // M1, D2 and S90 all have rows from the fixture, which makes this the counterpart of
             // the five cases with unknown codes above.
             g.in.testata.f_tmo_codice = QStringLiteral("M1");
             g.in.testata.f_tma_codice_collegato = QStringLiteral("D2");
             g.in.testata.f_tsm_codice_sconto = QStringLiteral("S90");
         },
         {},
         false,
         0},
        {"unknown party",
         [](tdocven& g) { g.in.testata.f_cli_codice = QStringLiteral("C9"); },
         {avviso(QStringLiteral("cliente [C9] inesistente"))},
         true,
         0},
        {"party announced by a customer record",
         [](tdocven& g) {
             // No customer C9 is stored. The check of a customer record announces the code first,
             // and the header check then accepts it, so a new customer and its document can be
             // checked together. The announcement has to come before the header is checked.
             g.in.cliente.f_cli_nuovo_codice = QStringLiteral("C9");
             g.crea_anagrafica(QString(), QStringLiteral("verifica"));
             g.in.testata.f_cli_codice = QStringLiteral("C9");
         },
         {},
         false,
         0},
        {"party other than the one a customer record announced",
         [](tdocven& g) {
             // Announcing C8 vouches for C8 alone; a header for C9 is still refused.
             g.in.cliente.f_cli_nuovo_codice = QStringLiteral("C8");
             g.crea_anagrafica(QString(), QStringLiteral("verifica"));
             g.in.testata.f_cli_codice = QStringLiteral("C9");
         },
         {avviso(QStringLiteral("cliente [C9] inesistente"))},
         true,
         0},
        {"customer whose price list does not exist",
         [](tdocven& g) { g.in.testata.f_cli_codice = QStringLiteral("C3"); },
         {},
         false,
         0},
    };
    for (const CasoControlloTestataVendita& c : casi) {
        // The register outlives the engine, so without this the messages of earlier cases would be
        // compared as well.
        registro->messaggi.clear();
        // Reusing one engine would hide failures: after a failed check, later headers on that
        // engine are not checked at all.
        auto g = documento("BO");
        c.campi(*g);
        g->crea_testata(QString(), QStringLiteral("verifica"));
        EXPECT_EQ(messaggi(), c.messaggi) << c.nome;
        EXPECT_EQ(g->risultato().errore, c.errore) << c.nome;
        EXPECT_EQ(g->documenti_scartati(), c.scartati) << c.nome;
        // The check pass empties these inputs even when the case had set them, as "stored codes"
        // does with M1 and D2. The write pass behaves differently and leaves there the codes it
        // read back from the header.
        EXPECT_TRUE(g->in.testata.f_tmo_codice.isEmpty() && g->in.testata.f_tma_codice_collegato.isEmpty()) << c.nome;
    }
    EXPECT_EQ(righe(QStringLiteral("bvt"), QStringLiteral("progressivo")), QStringLiteral("7")) << "nothing written";
}

TEST_F(DbGeneratoreTestata, AfterAFailedCheckTheNextHeaderChecksNothing)
{
    auto g = documento("XX");
    g->crea_testata(QString(), QStringLiteral("verifica"));
    // "FD" would earn a message of its own on a new engine, as the case table shows. Its absence
    // from the list proves that the first failure stopped the checking.
    g->f_tdo_codice = QStringLiteral("FD");
    g->crea_testata(QString(), QStringLiteral("verifica"));
    EXPECT_EQ(messaggi(), QStringList{avviso(QStringLiteral("codice documento [XX] inesistente"))});
}

// Starts each case with the counter at 14 and note 15 on file. With no number given, 15 is taken,
// so 16 is written, the counter moves to 16 and a message appears. "ni" stores the 15 given, "si"
// stores 0, and both leave the counter at 14. A given 20 is stored and pulls the counter up from
// 14 to 20.
TEST_F(DbGeneratoreTestata, NumberingCaseTable)
{
    struct Caso {
        const char* nome;
        std::function<void(tdocven&)> campi;
        // Expected both as the number reported in the result and as the one stored in the header.
        double numero;
        const char* contatore;
        bool avvisi;
    };
    const Caso casi[] = {
        {"the counter skips a number used by hand", [](tdocven&) {}, 16, "16", true},
        {"ni writes the number given even when used",
         [](tdocven& g) {
             g.in.testata.f_salta_numerazione = QStringLiteral("ni");
             g.in.testata.f_numero_documento = 15;
         },
         15, "14", false},
        {"si writes no number", [](tdocven& g) { g.in.testata.f_salta_numerazione = QStringLiteral("si"); }, 0, "14",
         false},
        {"a number given goes to the counter",
         [](tdocven& g) {
             g.in.testata.f_numero_documento = 20;
             // A jump from 14 to 20 would raise a question about the number entered; this input
             // silences it for the one header, which is why the case expects no message.
             g.in.testata.f_avviso_numerazione = QStringLiteral("no");
         },
         20, "20", false},
    };
    for (const Caso& c : casi) {
        // Removes the counter and the headers of earlier cases but keeps key 7, whose number 15
        // the first case has to bump into.
        ditta(QStringLiteral("delete from cnt; delete from bvt where progressivo <> 7"));
        contatore(14);
        registro->messaggi.clear();
        auto g = documento("BO");
        c.campi(*g);
        scrivi(*g);
        EXPECT_EQ(g->risultato().f_numero_documento_assegnato, c.numero) << c.nome;
        EXPECT_EQ(scritto(*g, QStringLiteral("numero_documento, serie_documento")),
                  QString::number(c.numero) + QStringLiteral("|B"))
            << c.nome;
        EXPECT_EQ(righe(QStringLiteral("cnt"), QStringLiteral("progressivo")).toStdString(), c.contatore) << c.nome;
        EXPECT_EQ(!registro->messaggi.isEmpty(), c.avvisi) << c.nome << " " << messaggi().join(u'#').toStdString();
    }
}

// Enters number 20 against a counter at 14, once in each log mode. With "no" the question about
// the inserted number must appear; with "si" the register stays empty and 20 is taken without
// asking.
TEST_F(DbGeneratoreTestata, TheLogModeSilencesTheCounterQuestion)
{
    for (const char* modalita : {"no", "si"}) {
        ditta(QStringLiteral("delete from cnt; delete from bvt where progressivo <> 7"));
        contatore(14);
        registro->messaggi.clear();
        // The mode belongs to the shared archive settings, not to the engine, so it is set before
        // the engine is made and put back to "no" after the loop.
        arc().archivio.modalita_registro = QLatin1String(modalita);
        auto g = documento("BO");
        g->in.testata.f_numero_documento = 20;
        scrivi(*g);
        const bool domanda = messaggi().join(u'#').contains(QStringLiteral("il progressivo inserito [20 B]"));
        // Comparing through string_view looks at the characters; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(domanda, modalita == std::string_view("no")) << modalita;
        if (modalita == std::string_view("si")) {
            EXPECT_EQ(g->risultato().f_numero_documento_assegnato, 20);
            EXPECT_TRUE(registro->messaggi.isEmpty());
        }
    }
    arc().archivio.modalita_registro = QStringLiteral("no");
}

// colonne is the comma separated list handed to scritto, and atteso has one value per column
// between bars: nothing for an empty text, "-" for a Null.
struct CasoPredefinito {
    const char* nome;
    const char* tdo;
    std::function<void(tdocven&)> campi;
    const char* colonne;
    const char* atteso;
};

TEST_F(DbGeneratoreTestata, WritePassDefaultsCaseTable)
{
    // Values are compared as the database prints them, so a rate of 1.25 reads 1.250000. A
    // transport charge is owed when the port charges and the sender carries: P1 with S1 gives
    // "si", P1 with S2 "no". An immediate invoice takes neither code, hence "no". A transport
    // amount of 5 marks the transport charges as manual but not the collection ones. For C3 the
    // missing list ZZ is still written, with listino_con_iva "no".
    const CasoPredefinito casi[] = {
        {"a delivery note takes the customer's port, transport and carrier", "BO", [](tdocven&) {},
         "tpo_codice, tsp_codice, tst_codice, addebito_spese_trasporto", "P1|S1|T1|si"},
        {"an immediate invoice takes none of them", "FI", [](tdocven&) {},
         "tpo_codice, tsp_codice, tst_codice, addebito_spese_trasporto", "|||no"},
        {"transport by the receiver charges nothing", "BO",
         [](tdocven& g) { g.in.testata.f_tsp_codice = QStringLiteral("S2"); },
         "tpo_codice, tsp_codice, addebito_spese_trasporto", "P1|S2|no"},
        {"the customer's reference wins", "BO",
         [](tdocven& g) {
             // Both references are given to show which one is stored. The date arrives as text
             // with the day first, so 12/03/2024 must become 12 March.
             g.in.testata.f_riferimento = QStringLiteral("nostro");
             g.in.testata.f_riferimento_cliente = QStringLiteral("suo");
             g.in.testata.f_data_riferimento = QStringLiteral("12/03/2024");
         },
         "riferimento, data_riferimento", "suo|2024-03-12"},
        {"a reference date that is no date", "BO",
         [](tdocven& g) {
             g.in.testata.f_riferimento = QStringLiteral("nostro");
             // Text that is no date gives a Null date and leaves the reference itself in place.
             g.in.testata.f_data_riferimento = QStringLiteral("domani");
         },
         "riferimento, data_riferimento", "nostro|-"},
        {"an order without delivery date", "OR", [](tdocven&) {}, "data_consegna", "2024-03-25"},
        {"an order with its delivery date", "OR", [](tdocven& g) { g.in.testata.f_data_consegna = QDate(2024, 4, 1); },
         "data_consegna", "2024-04-01"},
        {"the nominative's currency and the rate of the day", "BO", [](tdocven&) {}, "tva_codice, cambio",
         "USD|1.250000"},
        {"a currency and a rate given", "BO",
         [](tdocven& g) {
             // C1 would bring USD at 1.25; values given in the header must not be overwritten by
             // it.
             g.in.testata.f_tva_codice = QStringLiteral("EUR");
             g.in.testata.f_cambio = 1;
         },
         "tva_codice, cambio", "EUR|1.000000"},
        {"a transport charge makes the charges manual", "BO",
         [](tdocven& g) { g.in.testata.f_importo_spese_trasporto = 5; },
         "importo_spese_trasporto, spese_manuali_trasporto, spese_manuali_incasso, addebito_spese_fattura",
         "5.000000|si|no|si"},
        {"a header discount of 10 per cent", "BO", [](tdocven& g) { g.in.testata.f_tsm_percentuale_sconto = 10; },
         "tsm_codice_sconto", "S90"},
        {"a discount of 90 per cent finds the same chain", "BO",
         [](tdocven& g) { g.in.testata.f_tsm_percentuale_sconto = 90; }, "tsm_codice_sconto", "S90"},
        {"list, payment and its cash discount", "BO", [](tdocven&) {},
         "tlv_codice, listino_con_iva, tpa_codice, tsm_codice, incasso_saldo", "L1|si|PA|SC|no"},
        {"a customer whose price list does not exist", "BO",
         [](tdocven& g) { g.in.testata.f_cli_codice = QStringLiteral("C3"); },
         "cli_codice, tlv_codice, listino_con_iva, tpa_codice", "C3|ZZ|no|PA"},
        {"movement kinds of the kind and of its movement kind", "BO", [](tdocven&) {},
         "tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato, tco_codice", "M1|D1|M2|D2|CB"},
        {"no movement kinds", "BO", [](tdocven& g) { g.in.testata.f_no_movmag = QStringLiteral("si"); },
         "tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato", "|||"},
        {"a deferred invoice written by a caller that does not check", "FD",
         [](tdocven& g) {
             // Port and list are given and must still end up blank, so for this kind the blanks
             // are enforced and not just a lack of defaults.
             g.in.testata.f_tpo_codice = QStringLiteral("P1");
             g.in.testata.f_tlv_codice = QStringLiteral("L1");
         },
         "tipo_documento, tlv_codice, tsp_codice, tpo_codice, tst_codice", "fattura differita||||"},
        {"the customer's cash-basis VAT", "BO", [](tdocven&) {}, "iva_sospensione", "no"},
        {"fiscal year, state and inputs written unchanged", "BO",
         [](tdocven& g) {
             g.in.testata.f_situazione = QStringLiteral("sospeso");
             g.in.testata.f_note = QStringLiteral("urgente");
             g.in.testata.f_peso_lordo = 2.5;
         },
         "ese_codice, situazione, note, peso_lordo, data_documento", "2024|sospeso|urgente|2.500000|2024-03-15"},
    };
    // The earlier delivery note would share a key with one of these.
    ditta(QStringLiteral("delete from bvt"));
    for (const CasoPredefinito& c : casi) {
        auto g = documento(c.tdo);
        c.campi(*g);
        scrivi(*g);
        EXPECT_EQ(scritto(*g, QLatin1String(c.colonne)).toStdString(), c.atteso) << c.nome;
    }
}

TEST_F(DbGeneratoreTestata, TheCompanyTurnsCashBasisVatOn)
{
    // Customer C1 says "no" here, and the defaults test stores that "no". The "si" expected below
    // can therefore come only from the company row, which overrides the customer.
    imposta(QStringLiteral("dit03"), {QStringLiteral("iva_sospensione")}, {QStringLiteral("si")});
    auto g = documento("BO");
    scrivi(*g);
    EXPECT_EQ(scritto(*g, QStringLiteral("iva_sospensione")), QStringLiteral("si"));
}

// The intra flag of the nominative's legal nation, as it stands at each
// header an engine outside an import writes.
TEST_F(DbGeneratoreTestata, TheIntraFlagIsTheLegalNationsAtEachHeader)
{
    // Any DE row is deleted first so that the insert cannot collide with it. The nominative is
    // then moved to that nation, because the flag is reached through its legal nation and not
    // through the customer.
    ditta(QStringLiteral("delete from tna where codice = 'DE'; insert into tna (codice, intra) values ('DE', 'si'); "
                         "update nom set tna_codice_legale = 'DE' where codice = 'C1'"));
    auto g = documento("FI");
    scrivi(*g);
    EXPECT_EQ(scritto(*g, QStringLiteral("cli_codice, intra")).toStdString(), "C1|si");
    // Changes the nation between two headers of the same engine. An engine that remembered the
    // flag from the first header would write "si" again.
    ditta(QStringLiteral("update tna set intra = 'no' where codice = 'DE'"));
    g->in.testata.f_cli_codice = QStringLiteral("C1");
    g->in.testata.f_data_documento = QDate(2024, 3, 15);
    scrivi(*g);
    EXPECT_EQ(scritto(*g, QStringLiteral("cli_codice, intra")).toStdString(), "C1|no");
}

TEST_F(DbGeneratoreTestata, DestinationCaseTable)
{
    struct Caso {
        const char* nome;
        const char* tdo;
        std::function<void(tdocven&)> campi;
        const char* atteso; // indirizzo, descrizione1, via, citta
    };
    // A code given by hand is respected even when it is unknown, with the address left blank, or
    // obsolete, as with X1. The fallback from X1 to C1 applies only when the header names no
    // destination. X1 shows blanks for name and town because its row holds just a street.
    const Caso casi[] = {
        {"an address code the customer lacks", "BO",
         [](tdocven& g) { g.in.testata.f_indirizzo = QStringLiteral("NO"); }, "NO|||"},
        {"an address code of the customer", "BO", [](tdocven& g) { g.in.testata.f_indirizzo = QStringLiteral("X1"); },
         "X1||Via Vecchia|"},
        {"a free destination", "BO",
         [](tdocven& g) {
             // A destination typed in leaves the address code blank; the default address of the
             // customer must not be mixed into it.
             g.in.testata.f_via = QStringLiteral("Via Libera 1");
             g.in.testata.f_descrizione1 = QStringLiteral("Cantiere");
             g.in.testata.f_citta = QStringLiteral("Asti");
         },
         "|Cantiere|Via Libera 1|Asti"},
        {"an obsolete default address gives the one coded like the customer", "BO", [](tdocven&) {},
         "C1|Sede|Via Nuova 3|Torino"},
        {"a delivery note to a supplier takes no default address", "DF", [](tdocven&) {}, "|||"},
    };
    for (const Caso& c : casi) {
        auto g = documento(c.tdo);
        c.campi(*g);
        scrivi(*g);
        EXPECT_EQ(scritto(*g, QStringLiteral("indirizzo, descrizione1, via, citta")).toStdString(), c.atteso) << c.nome;
    }
}

// A header written as "evaso" also creates a movement header, provided its kind moves stock and
// no_movmag does not forbid it. The order and the note with "si" are the two ways to get none.
TEST_F(DbGeneratoreTestata, AFulfilledDocumentGetsItsStockMovementHeader)
{
    struct Caso {
        const char* tdo;
        const char* no_movmag;
        int movimenti;
    };
    for (const Caso& c : {Caso{"BO", "", 1}, Caso{"OR", "", 0}, Caso{"BO", "si", 0}}) {
        // The earlier case may have left a movement behind, which would make a case that expects
        // none fail.
        ditta(QStringLiteral("delete from mmt"));
        auto g = documento(c.tdo);
        g->in.testata.f_situazione = QStringLiteral("evaso");
        g->in.testata.f_no_movmag = QLatin1String(c.no_movmag);
        scrivi(*g);
        // Compares presence only. That there is exactly one movement follows from the next check,
        // since a second row would be added to the text after a slash.
        EXPECT_EQ(righe(QStringLiteral("mmt"), QStringLiteral("id")).isEmpty(), c.movimenti == 0) << c.tdo;
        if (c.movimenti == 0)
            continue;
        EXPECT_EQ(righe(QStringLiteral("mmt"),
                        QStringLiteral("documento_origine, doc_progressivo_origine, tmo_codice, tma_codice, "
                                       "cfg_tipo, cfg_codice, numero_documento, data_documento")),
                  QStringLiteral("bolla ven|%1|M1|D1|C|C1|%2|2024-03-15")
                      .arg(g->f_progressivo)
                      .arg(g->risultato().f_numero_documento_assegnato));
        EXPECT_EQ(righe(QStringLiteral("mmt"), QStringLiteral("progressivo")),
                  QString::number(g->progressivo_movimento()));
        // Without this, an engine reporting 0 and a row holding 0 would satisfy the comparison
        // above.
        EXPECT_NE(g->progressivo_movimento(), 0);
    }
}

// Fills many inputs, writes twice on one engine and sees what survives. Customer, date, series,
// movement codes and the five inputs from cms_codice to situazione stay for the next document;
// reference, amounts, number, delivery date, bank, agent and address are cleared, so they cannot
// slip into a document that did not give them.
TEST_F(DbGeneratoreTestata, TheWritePassKeepsOnlyTheInputsOfTheNextDocument)
{
    auto g = documento("BO");
    g->in.testata.f_cms_codice = QStringLiteral("CM");
    g->in.testata.f_tipologia = QStringLiteral("ricavi");
    g->in.testata.f_iban = QStringLiteral("IT00");
    g->in.testata.f_cin = QStringLiteral("X");
    g->in.testata.f_situazione = QStringLiteral("evaso");
    g->in.testata.f_riferimento = QStringLiteral("R9");
    g->in.testata.f_importo_spese_trasporto = 5;
    g->in.testata.f_tsm_percentuale_sconto = 10;
    g->in.testata.f_lti_progressivo = 3;
    g->in.testata.f_data_consegna = QDate(2024, 4, 1);
    g->in.testata.f_numero_documento = 30;
    g->in.testata.f_tba_codice = QStringLiteral("B1");
    g->in.testata.f_tag_codice = QStringLiteral("AG");
    g->in.testata.f_indirizzo = QStringLiteral("C1");
    scrivi(*g);
    const int primo = g->f_progressivo;
    EXPECT_EQ(g->f_tdo_codice, QStringLiteral("BO"));
    EXPECT_EQ(g->in.testata.f_cli_codice, QStringLiteral("C1"));
    EXPECT_EQ(g->in.testata.f_data_documento, QDate(2024, 3, 15));
    // The test never sets the series; "B" comes from the numbering of the kind and is left in the
    // inputs by the write.
    EXPECT_EQ(g->in.testata.f_serie_documento, QStringLiteral("B"));
    EXPECT_EQ(g->in.testata.f_cms_codice + g->in.testata.f_tipologia + g->in.testata.f_iban + g->in.testata.f_cin +
                  g->in.testata.f_situazione,
              QStringLiteral("CMricaviIT00Xevaso"));
    // The joined text is empty only if all four fields are, so one comparison covers them.
    EXPECT_EQ(g->in.testata.f_riferimento + g->in.testata.f_tba_codice + g->in.testata.f_tag_codice +
                  g->in.testata.f_indirizzo,
              QString());
    EXPECT_EQ(g->in.testata.f_importo_spese_trasporto + g->in.testata.f_tsm_percentuale_sconto +
                  g->in.testata.f_numero_documento,
              0);
    EXPECT_EQ(g->in.testata.f_lti_progressivo, 0);
    EXPECT_FALSE(g->in.testata.f_data_consegna.isValid());
    EXPECT_EQ(g->in.testata.f_tmo_codice + u'|' + g->in.testata.f_tma_codice + u'|' +
                  g->in.testata.f_tmo_codice_collegato + u'|' + g->in.testata.f_tma_codice_collegato,
              QStringLiteral("M1|D1|M2|D2"))
        << "read back from the header";
    EXPECT_EQ(g->risultato().numero_documenti, 1);

    // Nothing is set again in between: the second header must be complete from the kept inputs
    // alone, with an empty reference and a transport amount of 0 where the first had R9 and 5.
    scrivi(*g);
    EXPECT_NE(g->f_progressivo, primo);
    EXPECT_EQ(scritto(*g,
                      QStringLiteral("cli_codice, data_documento, cms_codice, tipologia, iban, cin, situazione, "
                                     "riferimento, importo_spese_trasporto")),
              QStringLiteral("C1|2024-03-15|CM|ricavi|IT00|X|evaso||0.000000"));
    EXPECT_EQ(g->risultato().numero_documenti, 2);
}

} // namespace

namespace {

// The import's header kinds of two families, FI into fvt and BO into bvt,
// whose payment-on-account flag has another default in each table.
class DbImportazioneTestata : public prova_docven::DbDocven {
protected:
    void SetUp() override
    {
        DbDocven::SetUp();
        vendite->tipo_documento(QStringLiteral("BO"), QStringLiteral("bolla"));
        // Gives bvt a default of "si" while the headers of this import carry "no". A "no" wrongly
        // left out of the insert would therefore show up as "si" in the stored row.
        ditta(QStringLiteral("alter table bvt alter column incasso_saldo set default 'si'"));
    }
    // Builds a header record by position: kind, four empty fields, date, number, customer. The "0"
    // leaves the number to the counter, so successive notes become 1 and 2.
    static QString testata_bolla(const QStringList& altri = {})
    {
        return prova_docven::record("T",
                                    QStringList{QStringLiteral("BO"),
                                                {},
                                                {},
                                                {},
                                                {},
                                                QStringLiteral("15/03/2024"),
                                                QStringLiteral("0"),
                                                QStringLiteral("C1")} +
                                        altri);
    }
};

// A header leaves out of its insert what equals its table's default: the
// next header, of another table, still writes a value equal to the first
// table's default but not to its own, and a header after it of the first
// table again leaves it to that table.
TEST_F(DbImportazioneTestata, EachHeaderLeavesToItsOwnTableOnlyThatTablesDefaults)
{
    const QString riga = prova_docven::riga("A1", "1", "10");
    const QString piede = prova_docven::record("P");
    // Alternates FI, BO, FI, BO so that each table follows the other. If the defaults of fvt were
    // still in use for the second header, its "no" would be skipped and bvt would store "si".
    file({prova_docven::testata("C1"), riga, piede, testata_bolla(), riga, piede, prova_docven::testata("C1"), riga,
          piede, testata_bolla(), riga, piede});
    EXPECT_FALSE(importa()->risultato().errore);
    const QString colonne = QStringLiteral("numero_documento, incasso_saldo, cambio, cli_codice");
    EXPECT_EQ(righe(QStringLiteral("fvt"), colonne).toStdString(), "1|no|1.000000|C1/2|no|1.000000|C1");
    EXPECT_EQ(righe(QStringLiteral("bvt"), colonne).toStdString(), "1|no|1.000000|C1/2|no|1.000000|C1");
}

// A header of kind FI with the number given.
QString fattura_numero(const char* numero)
{
    // Follows the same positions as testata_bolla, with the number in the seventh field, where "0"
    // there stands for none.
    return prova_docven::record("T",
                                QStringList{QStringLiteral("FI"),
                                            {},
                                            {},
                                            {},
                                            {},
                                            QStringLiteral("15/03/2024"),
                                            QLatin1String(numero),
                                            QStringLiteral("C1")});
}

// The write pass reads the numbers on file once: what it finds, what it
// wrote itself and what lies below the first number it checked are still
// used; a header of another year, series or table is not.
TEST_F(DbImportazioneTestata, TheCounterSkipsTheNumbersInUseCaseTable)
{
    const QString contatore_a_5 = QStringLiteral(
        "insert into cnt (anno, tipo, sottotipo, progressivo, data_aggiornamento) values "
        "('2024', 'FATTURE DI VENDITA', '', 5, '2024-01-10')");
    // Inserts a header directly, with key 90 and number 2, as if entered outside the import.
    // Table, series and date vary so that a case can make it miss on one of them; the key lets the
    // final query leave it out.
    const auto a_mano = [](const char* tabella, const char* serie, const char* data) {
        return QStringLiteral("insert into %1 (progressivo, tipo_documento, cli_codice, numero_documento, "
                              "serie_documento, data_documento) values (90, 'fattura immediata', 'C1', 2, '%2', '%3')")
            .arg(QLatin1String(tabella), QLatin1String(serie), QLatin1String(data));
    };
    const QString fattura = prova_docven::testata("C1");
    struct Caso {
        const char* nome;
        QString prima; // written on the company before the import
        QStringList testate;
        const char* numeri;
        const char* usato; // the number the check announces, if any
    };
    // Without a counter numbering starts at 1, so a 2 entered by hand gives 1, 3, 4. With the
    // counter at 5, the first given 2 is free and stored, and the second finds it in use and gets
    // 6. In the last case the counter gives 6 first, then 2 is stored although it lies below 6,
    // and its repeat gets 7.
    const Caso casi[] = {
        {"a number used by hand", a_mano("fvt", "", "2024-02-01"), {fattura, fattura, fattura}, "1/3/4", "2"},
        {"a number of another year", a_mano("fvt", "", "2023-02-01"), {fattura, fattura}, "1/2", nullptr},
        {"a number of another series", a_mano("fvt", "X", "2024-02-01"), {fattura, fattura}, "1/2", nullptr},
        {"a number of another table", a_mano("bvt", "", "2024-02-01"), {fattura, fattura}, "1/2", nullptr},
        {"a number the file wrote before", contatore_a_5, {fattura_numero("2"), fattura_numero("2")}, "2/6", "2"},
        {"a number below the first one checked",
         contatore_a_5,
         {fattura, fattura_numero("2"), fattura_numero("2")},
         "6/2/7",
         "2"},
    };
    arc().messaggi.avviso_incongruenza_numerazione = QStringLiteral("no");
    for (const Caso& c : casi) {
        ditta(QStringLiteral("delete from cnt; delete from fvt; delete from fvr; delete from fvi; delete from bvt"));
        // Must follow the deletes, which would otherwise remove the row or the counter it
        // prepares.
        ditta(c.prima);
        registro->messaggi.clear();
        QStringList linee;
        // Every header is followed by one row and a footer, so that each forms a complete
        // document.
        for (const QString& t : c.testate)
            linee << t << prova_docven::riga("A1", "1", "10") << prova_docven::record("P");
        file(linee);
        EXPECT_FALSE(importa()->risultato().errore) << c.nome;
        EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("numero_documento"), QStringLiteral("progressivo <> 90"))
                      .toStdString(),
                  c.numeri)
            << c.nome;
        const QString usato = QStringLiteral("il numero [%1] è già stato utilizzato").arg(QLatin1String(c.usato));
        // The count must be exactly one: in the first case three headers are written, but the
        // number in use is announced once. Cases without a clash must not produce the message at
        // all.
        EXPECT_EQ(messaggi().join(u'#').count(QStringLiteral("è già stato utilizzato")), c.usato ? 1 : 0) << c.nome;
        if (c.usato) {
            EXPECT_TRUE(messaggi().join(u'#').contains(usato)) << c.nome;
        }
    }
}

} // namespace
