// The validation of codes typed into linked fields.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "Exception.h"
#include "QVFORMBASE.h"
#include "TField.h"
#include "TParams.h"
#include "TRzPageControl.h"
#include "query_vx.h"
#include "schermate_di_prova.h"

namespace {

// Runs the form's validation of typed codes against real tables. controlla puts a text into a
// field and calls tabella_controllo with a query whose parameter is the code; the form may pad or
// convert the text, runs the query and either accepts the code, warns about it or opens the
// mandatory lookup. The outcome is read from the field's text and look, from the query, and from
// the lookup's call count, which adds up within a test. Messages and lookup answers have to be
// scripted before the check that triggers them.
class DbCodeCheck : public vx_test::DbSchermataDati {
protected:
    vcl::form_ptr<TANAEQU> f;
    std::unique_ptr<TMyQuery_vx> clienti;
    std::unique_ptr<TMyQuery_vx> articoli;

    void SetUp() override
    {
        DbSchermataDati::SetUp();
        f = crea();
        clienti = db::query(m->arcdit, QStringLiteral("select * from cli where codice = :codice"));
        articoli = db::query(m->arcdit, QStringLiteral("select * from art where codice = :codice"));
        mostra(f.get(), f->v_cliente);
        f->ActiveControlChange(f->v_cliente);
    }
    void TearDown() override
    {
        f->hide();
        f.reset();
        DbSchermataDati::TearDown();
    }
    // By default a customer is current and has no status code, so neither the obsolete warning nor
    // the status colours apply.
    void cliente(const QString& codice, const QString& obsoleto = QStringLiteral("no"),
                 const QString& stato = QString())
    {
        esegui_ditta(QStringLiteral("insert into cli (codice, obsoleto, tse_codice) values (:c, :o, :s)"),
                     {codice, obsoleto, stato});
    }
    void articolo(const QString& codice)
    {
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1) values (:c, :c)"), {codice});
    }
    // blocco true runs the full check, which may open the lookup; false runs the light one.
    // gestione is the dataset being maintained, and its state decides whether an obsolete code is
    // refused.
    void controlla(TMyQuery_vx* q, vcl::TRzEdit* campo, const QString& testo, bool blocco = true,
                   TDataSet* gestione = nullptr)
    {
        campo->set_Text(testo);
        f->tabella_controllo(false, q, campo, blocco, nullptr, nullptr, gestione);
    }
};

} // namespace

TEST_F(DbCodeCheck, NumberedCustomersArePaddedAndAMissingOneKeepsThePaddedCode)
{
    // With this setting customer codes are filled with zeros to 8 characters: 123 becomes
    // 00000123.
    m->codici.codice_nom_numerico = QStringLiteral("si");
    cliente(QStringLiteral("00000123"));
    controlla(clienti.get(), f->v_cliente, QStringLiteral("123"));
    EXPECT_EQ(f->v_cliente->Text(), QStringLiteral("00000123"));
    EXPECT_FALSE(clienti->IsEmpty());

    // The lookup is closed without a choice. The field keeps the padded 00000124, not the 124 that
    // was typed.
    rispondi_lookup(QVariant());
    controlla(clienti.get(), f->v_cliente, QStringLiteral("124"));
    EXPECT_EQ(lookup.volte, 1);
    EXPECT_TRUE(lookup.obbligatorio);
    EXPECT_EQ(f->v_cliente->Text(), QStringLiteral("00000124"));
    // After a refusal the query's parameter is emptied, so the query no longer stands on the
    // missing code.
    EXPECT_EQ(clienti->Params(0)->AsString(), QString());
}

TEST_F(DbCodeCheck, AMissingCodeGoesBackToItsPageAndOpensTheMandatoryLookup)
{
    // The notebook shows another page than the one holding the field. The check has to bring
    // pagina_1 forward, or the user would be asked about a field out of sight.
    f->faldone->set_ActivePage(f->pagina_2);
    rispondi_lookup(QStringLiteral("C1"));
    f->v_cliente->set_Text(QStringLiteral(" XX "));
    f->tabella_controllo(false, clienti.get(), f->v_cliente, true, f->faldone, f->pagina_1, nullptr);
    EXPECT_EQ(f->faldone->ActivePage(), f->pagina_1);
    EXPECT_EQ(lookup.volte, 1);
    EXPECT_EQ(f->v_cliente->Text(), QStringLiteral("C1")); // the lookup's choice

    rispondi_lookup(QVariant());
    f->v_cliente->set_Text(QStringLiteral(" YY "));
    // Without notebook and page the check skips the page change and does the rest.
    f->tabella_controllo(false, clienti.get(), f->v_cliente, true, nullptr, nullptr, nullptr);
    EXPECT_EQ(f->v_cliente->Text(), QStringLiteral("YY")); // put back trimmed
}

TEST_F(DbCodeCheck, AnAcceptedEmptyFieldEmptiesTheQuery)
{
    cliente(QString());
    f->v_cliente->set_Text(QString());
    // The first argument accepts an empty field: the query is open afterwards and no lookup
    // appears, although the full check is asked for.
    f->tabella_controllo(true, clienti.get(), f->v_cliente, true, nullptr, nullptr, nullptr);
    EXPECT_TRUE(clienti->Active());
    EXPECT_EQ(lookup.volte, 0);
}

TEST_F(DbCodeCheck, NumericArticlesArePaddedAndShownAgainBeforeTheSearches)
{
    // Article codes are filled to 9 characters, so 123 becomes 000000123. The supplier search is
    // on as well, to show which form of the text it receives.
    m->codici.codice_articolo_numerico = QStringLiteral("si");
    m->codici.ricerca_codice_fornitore = QStringLiteral("si");
    articolo(QStringLiteral("000000123"));
    articolo(QStringLiteral("000000555"));
    // The supplier's code is stored as 124, without zeros. Searching it as 000000124 would find
    // nothing.
    esegui_ditta(QStringLiteral("insert into arf (frn_codice, art_codice, codice_articolo_fornitore) values ('F1', "
                                "'000000555', '124')"));
    controlla(articoli.get(), f->v_articolo, QStringLiteral("123"));
    EXPECT_EQ(f->v_articolo->Text(), QStringLiteral("000000123"));
    // 124 is no article; as typed it is a supplier's code of another one.
    controlla(articoli.get(), f->v_articolo, QStringLiteral("124"));
    EXPECT_EQ(f->v_articolo->Text(), QStringLiteral("000000555"));
    EXPECT_FALSE(articoli->IsEmpty());
}

TEST_F(DbCodeCheck, ArticleCodesTakeTheCompanyCase)
{
    articolo(QStringLiteral("ABC"));
    imposta(QStringLiteral("dit01"), {QStringLiteral("case_articoli")}, {QStringLiteral("maiuscolo")});
    controlla(articoli.get(), f->v_articolo, QStringLiteral("abc"));
    // The field's text is compared, because a database match alone would not prove the conversion
    // if the collation ignores case.
    EXPECT_EQ(f->v_articolo->Text(), QStringLiteral("ABC"));
}

TEST_F(DbCodeCheck, AnObsoleteCustomerBlocksOnlyARecordBeingEdited)
{
    cliente(QStringLiteral("C1"), QStringLiteral("si"));
    m->codici.blocco_codici_obsoleti = QStringLiteral("si");
    f->tabella->SQL().set_Text(QStringLiteral("select * from cli"));
    // The dataset is open but only browsing, so the obsolete customer brings a warning and is
    // still accepted.
    f->tabella->Open();

    driver->answer_message(vcl::mrOk, QStringLiteral("il cliente [C1] è stato dichiarato obsoleto"));
    controlla(clienti.get(), f->v_cliente, QStringLiteral("C1"), true, f->tabella);
    EXPECT_EQ(lookup.volte, 0);
    EXPECT_FALSE(clienti->IsEmpty());

    // Now a record is being changed. The same warning is followed by the mandatory lookup, because
    // the obsolete code must not enter the record.
    f->tabella->Edit();
    driver->answer_message(vcl::mrOk, QStringLiteral("il cliente [C1] è stato dichiarato obsoleto"));
    rispondi_lookup(QVariant());
    controlla(clienti.get(), f->v_cliente, QStringLiteral("C1"), true, f->tabella);
    EXPECT_EQ(lookup.volte, 1);
    f->tabella->Cancel();

    // With blocking off the warning remains but does not refuse, even during an edit; the count
    // stays at the 1 of the step before.
    m->codici.blocco_codici_obsoleti = QStringLiteral("no");
    f->tabella->Edit();
    driver->answer_message(vcl::mrOk, QStringLiteral("obsoleto"));
    controlla(clienti.get(), f->v_cliente, QStringLiteral("C1"), true, f->tabella);
    EXPECT_EQ(lookup.volte, 1);
}

TEST_F(DbCodeCheck, TheLightCheckRerunsNothingOnTheSameCode)
{
    cliente(QStringLiteral("C1"));
    controlla(clienti.get(), f->v_cliente, QStringLiteral("C1"));
    // The row is removed behind the query's back, which makes a rerun visible: it would come back
    // empty.
    esegui_ditta(QStringLiteral("delete from cli"));
    controlla(clienti.get(), f->v_cliente, QStringLiteral("C1"), false);
    EXPECT_FALSE(clienti->IsEmpty()); // still the row read before
    // Another code does rerun the query. It finds nothing, and the light check leaves it at that.
    controlla(clienti.get(), f->v_cliente, QStringLiteral("C2"), false);
    EXPECT_TRUE(clienti->IsEmpty());
    EXPECT_EQ(lookup.volte, 0); // the light check never opens the lookup
}

TEST_F(DbCodeCheck, CustomerStatusColoursAreSetAndTheFieldsLookRestored)
{
    imposta(QStringLiteral("dit01"), {QStringLiteral("semaforo_clienti")}, {QStringLiteral("si")});
    // The status decides the look: si gives red struck-out text, av blue underlined text, and no
    // leaves the field as it is.
    esegui_ditta(QStringLiteral("insert into tse (codice, blocco) values ('B', 'si'), ('N', 'no'), ('A', 'av')"));
    // Quote and backslash in the customer code show that the status is looked up with the code as
    // data, not as part of the SQL text.
    for (const char* codice : {"C'1", "C\\2"})
        cliente(QString::fromLatin1(codice), QStringLiteral("no"), QStringLiteral("B"));
    cliente(QStringLiteral("C3"), QStringLiteral("no"), QStringLiteral("N"));
    cliente(QStringLiteral("C4"), QStringLiteral("no"), QStringLiteral("A"));
    // Taken before the first check, while the field still has its own colour.
    const QColor proprio = f->v_cliente->palette().color(QPalette::Text);

    for (const char* codice : {"C'1", "C\\2"}) {
        controlla(clienti.get(), f->v_cliente, QString::fromLatin1(codice));
        EXPECT_EQ(f->v_cliente->palette().color(QPalette::Text), QColor(255, 0, 0)) << codice;
        EXPECT_TRUE(f->v_cliente->font().strikeOut());
    }
    controlla(clienti.get(), f->v_cliente, QStringLiteral("C4"));
    EXPECT_EQ(f->v_cliente->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_TRUE(f->v_cliente->font().underline());
    // Checked last, after both coloured states, so the original look has to be actively restored
    // and not merely left alone.
    controlla(clienti.get(), f->v_cliente, QStringLiteral("C3"));
    EXPECT_EQ(f->v_cliente->palette().color(QPalette::Text), proprio);
    EXPECT_FALSE(f->v_cliente->font().strikeOut());
    EXPECT_FALSE(f->v_cliente->font().underline());
}

TEST_F(DbCodeCheck, DestinationsWarnWhenObsoleteAndAMissingKeyAborts)
{
    esegui_ditta(QStringLiteral("insert into ind (cli_codice, indirizzo, obsoleto) values ('C1', 'D1', 'si')"));
    // A key in two parts: the overload with two fields fills the parameters in order, the customer
    // from v_cliente and the destination from v_codice.
    auto destinazioni = db::query(
        m->arcdit, QStringLiteral("select * from ind where cli_codice = :cli_codice and indirizzo = :indirizzo"));
    f->v_cliente->set_Text(QStringLiteral("C1"));
    f->v_codice->set_Text(QStringLiteral("D1"));
    driver->answer_message(vcl::mrOk, QStringLiteral("la filiale [C1/D1] è stata dichiarata obsoleta"));
    // No dataset under maintenance is passed, so the obsolete branch is announced and accepted.
    f->tabella_controllo(false, destinazioni.get(), f->v_cliente, f->v_codice, true, nullptr, nullptr, nullptr);
    EXPECT_FALSE(destinazioni->IsEmpty());

    f->v_codice->set_Text(QStringLiteral("D2"));
    rispondi_lookup(QVariant());
    // When the lookup for a two-part key ends without a choice the check throws EAbort, which
    // stops the caller's remaining steps. The check on a single code returns normally in the same
    // case.
    EXPECT_THROW(
        f->tabella_controllo(false, destinazioni.get(), f->v_cliente, f->v_codice, true, nullptr, nullptr, nullptr),
        vcl::EAbort);
    EXPECT_EQ(lookup.volte, 1);
    // The second parameter is emptied, like the only one of a refused single code.
    EXPECT_EQ(destinazioni->Params(1)->AsString(), QString());
}

TEST_F(DbCodeCheck, ALotMayBeTypedByItsDescription)
{
    esegui_ditta(QStringLiteral("insert into lot (art_codice, lotto, descrizione) values ('A1', 'L1', 'primo')"));
    auto lotti = db::query(m->arcdit,
                           QStringLiteral("select * from lot where art_codice = :art_codice and lotto = :lotto"));
    f->v_articolo->set_Text(QStringLiteral("A1"));
    // primo is no lot code. The check then tries it as a description within article A1, finds L1,
    // and replaces the text with that code.
    f->v_codice->set_Text(QStringLiteral("primo"));
    f->tabella_controllo(false, lotti.get(), f->v_articolo, f->v_codice, true, nullptr, nullptr, nullptr);
    EXPECT_EQ(f->v_codice->Text(), QStringLiteral("L1"));
    EXPECT_FALSE(lotti->IsEmpty());

    f->v_codice->set_Text(QStringLiteral("nessuno")); // neither way: left as typed, no refusal
    f->tabella_controllo(false, lotti.get(), f->v_articolo, f->v_codice, true, nullptr, nullptr, nullptr);
    EXPECT_EQ(f->v_codice->Text(), QStringLiteral("nessuno"));
    EXPECT_EQ(lookup.volte, 0);
}

TEST_F(DbCodeCheck, TheGridCheckFlagsMissingAndBlockedObsoleteCodes)
{
    cliente(QStringLiteral("C1"));
    cliente(QStringLiteral("C2"), QStringLiteral("si"));
    // The query selects obsoleto itself, so the grid check can read the state from the row it
    // finds.
    auto q = db::query(m->arcdit, QStringLiteral("select codice, obsoleto from cli where codice = :codice"));
    // An empty cell passes when the first argument accepts it.
    EXPECT_TRUE(f->tabella_controllo_griglia(true, f->v_griglia, QString(), q.get()));
    EXPECT_TRUE(f->tabella_controllo_griglia(false, f->v_griglia, QStringLiteral("C1"), q.get()));
    EXPECT_FALSE(f->errore_controllo_griglia);
    // A missing code is reported twice: by the result and by errore_controllo_griglia, which the
    // grid code can read later.
    EXPECT_FALSE(f->tabella_controllo_griglia(false, f->v_griglia, QStringLiteral("C9"), q.get()));
    EXPECT_TRUE(f->errore_controllo_griglia);

    // Set back by hand, so that the last expectation can only be met by its own check.
    f->errore_controllo_griglia = false;
    m->codici.blocco_codici_obsoleti = QStringLiteral("si");
    driver->answer_message(vcl::mrOk, QStringLiteral("il codice è stato dichiarato obsoleto"));
    // The result says the code exists, the flag says it is refused. A caller that looks only at
    // the result would let a blocked obsolete code through.
    EXPECT_TRUE(f->tabella_controllo_griglia(false, f->v_griglia, QStringLiteral("C2"), q.get()));
    EXPECT_TRUE(f->errore_controllo_griglia);
}

TEST_F(DbCodeCheck, TheObsoleteColumnGoesOnlyBeforeTheMainFrom)
{
    esegui_ditta(QStringLiteral("insert into nom (codice, obsoleto) values ('N1', 'si')"));
    // These queries do not select obsoleto, so the check adds the column to their SQL. The second
    // case has a from inside a sub-select before the main one, the third has one after it;
    // inserting at the wrong place would break the statement or read the wrong table.
    struct Caso {
        const char* sql;
        const char* atteso;
    } casi[] = {
        {"select codice from nom where codice = :codice",
         "select codice ,nom.obsoleto from nom where codice = :codice"},
        {"select codice, (select count(*) from lot) conta from nom where codice = :codice",
         "select codice, (select count(*) from lot) conta ,nom.obsoleto from nom where codice = :codice"},
        {"select codice from nom where codice = :codice and codice in (select codice from nom)",
         "select codice ,nom.obsoleto from nom where codice = :codice and codice in (select codice from nom)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sql);
        auto q = db::query(m->arcdit, QString::fromLatin1(c.sql));
        // The warning can appear only if the added column was really read, so it tests more than
        // the SQL text.
        driver->answer_message(vcl::mrOk, QStringLiteral("il nominativo [N1] è stato dichiarato obsoleto"));
        controlla(q.get(), f->v_codice, QStringLiteral("N1"));
        // The query object itself is changed and keeps the longer statement. Trimmed, because the
        // text of a string list ends with a line break.
        EXPECT_EQ(q->SQL().Text().trimmed(), QString::fromLatin1(c.atteso));
        EXPECT_FALSE(q->IsEmpty());
    }
}

TEST_F(DbCodeCheck, PlantCodesBindTheCompanyAndTheDeliveryCode)
{
    auto impianti = db::query(m->arcdit, QStringLiteral("select * from pvvr where punto_vendita = :codice"));
    esegui_ditta(
        QStringLiteral("insert into pvvr (progressivo, riga, punto_vendita) values (1, 1, '000042'), (2, 1, 'P9')"));
    // The delivery codes hang on progressivo 2, riga 1, which is the row of plant P9; that pair is
    // the way from a delivery code to its plant.
    esegui_ditta(
        QStringLiteral("insert into pvvd (progressivo, riga, lot_codice) values (2, 1, 'L''1'), (2, 1, 'L\\\\2')"));
    // The active company's code contains a quote, so its tve row is found only if the company is
    // bound as a value.
    m->sessione.ditta_attiva = QStringLiteral("A'1");
    esegui_ditta(QStringLiteral("insert into tve (codice, punto_vendita_numerico) values (:c, 'si')"),
                 {m->sessione.ditta_attiva});
    // With numeric plant codes on for the company, 42 is filled to 6 characters and matches
    // 000042.
    controlla(impianti.get(), f->v_codice, QStringLiteral("42"));
    EXPECT_EQ(f->v_codice->Text(), QStringLiteral("000042"));
    EXPECT_FALSE(impianti->IsEmpty());

    // Numbering is switched off, so the delivery codes are searched as typed. Each belongs to P9,
    // and the field ends up with the plant's code in place of the delivery's.
    esegui_ditta(QStringLiteral("update tve set punto_vendita_numerico = 'no'"));
    for (const char* consegna : {"L'1", "L\\2"}) {
        controlla(impianti.get(), f->v_codice, QString::fromLatin1(consegna));
        EXPECT_EQ(f->v_codice->Text(), QStringLiteral("P9")) << consegna;
    }
}
