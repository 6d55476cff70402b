// The document header of the sales print run, its first half: the mail
// texts and account of the document code, the CUP/CIG note, what is paid
// and due, and the instalments with their twelve column pairs.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "StampaQString.h"
#include "query_vx.h"
#include "staven_di_prova.h"

namespace {

using vx_test::Campi;
using vx_test::DbStaven;

// Shared fixture: SetUp fills the document code, customer and user records, stampata carries a
// selection through to print, and the two readers turn the work table back into strings. A test
// changes the settings it needs first, adds its documents, prints, then compares either the form's
// fields or the columns of staven.
class DbStavenTestata : public DbStaven {
protected:
    // The updates only change rows that already exist, so the base SetUp has to run first.
    // Language 02 gets a subject but a deliberately empty text, and the ordinary and certified
    // accounts differ in host, port, user, password and address, so a mix-up between them shows.
    // Both passwords begin with the same letters, which the password test searches for.
    void SetUp() override
    {
        DbStaven::SetUp();
        esegui_ditta(QStringLiteral("update nom set descrizione1 = 'Rossi', descrizione2 = 'Srl' where codice = 'C1'"));
        esegui_ditta(QStringLiteral(
            "update tdo set oggetto_mail = 'Doc %numero% del %data% %cliente%', testo_mail = 'Gentile %cliente%', "
            "oggetto_mail_lingua_02 = 'Doc2 %numero%', testo_mail_lingua_02 = '', user_host = 'smtp.ditta.it', "
            "porta_smtp = 587, user_id = 'vendite', user_password = 'segreta', user_e_mail = 'vendite@ditta.it', "
            "user_host_pec = 'pec.ditta.it', porta_smtp_pec = 465, user_id_pec = 'pec', user_password_pec = "
            "'segretissima', user_e_mail_pec = 'ditta@pec.it', protocollo_tls = 'TLS1.2', no_tls = 'no' where "
            "codice = 'FT1'"));
        // The signature goes on the record of the active user; it is what the print falls back on
        // when the mail text comes out empty.
        esegui_arc(QStringLiteral("update utn set firma_email = 'Cordiali saluti' where codice = :u"),
                   {ARC->sessione.utente_attivo});
        riapri();
    }

    // The program of `codice` run on its selection of 2024.
    TSTAVEN* stampata(const QString& codice = QStringLiteral("STAFAIV"), bool pec = false)
    {
        // A failed selection comes back as null, so callers assert on the pointer before they read
        // any field.
        TSTAVEN* f = selezionata(codice);
        if (!f)
            return nullptr;
        // Has to be set before stampa, which picks the ordinary or the certified account by it.
        f->pec = pec;
        f->stampa();
        return f;
    }

    // Payment terms of `rate` constant instalments a month apart.
    void pagamento(const QString& codice, int rate, const QString& tts = QString(), const char* immediato = "no")
    {
        // Both day counts are 30, so instalment i falls 30 * i days after the document date, not
        // on the same day of the following months. An empty tts leaves the instalments without a
        // payment kind.
        vendite->riga(QStringLiteral("tpa"),
                      {{QStringLiteral("codice"), codice},
                       {QStringLiteral("numero_rate"), rate},
                       {QStringLiteral("tipo_rate"), QStringLiteral("costanti")},
                       {QStringLiteral("giorni_prima_rata_fisse"), 30},
                       {QStringLiteral("giorni_rate_fisse"), 30},
                       {QStringLiteral("tts_codice_fisse"), tts},
                       {QStringLiteral("pagamento_immediato"), QString::fromUtf8(immediato)}});
    }

    // The document's first row in the work table, its columns joined by "|".
    QString colonne(const QStringList& nomi)
    {
        // concat_ws skips nulls together with their separator, so a null second column gives
        // "800.00" and not "800.00|". With no row at all, value(0) yields an empty string instead
        // of failing.
        return colonna_staven(QStringLiteral("concat_ws('|', ") + nomi.join(QStringLiteral(", ")) + u')').value(0);
    }
    // The twelve instalment pairs of each row, "amount date", "-" for an
    // empty date.
    QStringList scadenze_stampate()
    {
        // Each pair is built with concat, which is null as soon as the amount is null, and
        // concat_ws then drops that pair. An empty or null date becomes "-", so the date alone
        // can't make a pair vanish.
        QStringList colonne;
        // The column numbers are padded to two digits, 01 to 12, and one arg call fills both
        // places where %1 stands.
        for (int i = 1; i <= 12; ++i)
            colonne << QStringLiteral("concat(cast(importo_scadenza_%1 as decimal(18,2)), ' ', "
                                      "coalesce(nullif(data_scadenza_%1, ''), '-'))")
                           .arg(i, 2, 10, QLatin1Char('0'));
        return colonna_staven(QStringLiteral("concat_ws(';', ") + colonne.join(QStringLiteral(", ")) + u')');
    }
};

TEST_F(DbStavenTestata, TheMailSubjectTakesNumberSeriesDateAndCustomer)
{
    // The second argument is the number of rows of the invoice and the third its series; the list
    // adds or replaces header fields.
    fattura(QDate(2024, 2, 3), 1, "A", {{QStringLiteral("numero_documento"), 15}});
    TSTAVEN* f = stampata();
    ASSERT_TRUE(f);
    // %numero% becomes number and series joined by a slash, %data% the day/month/year date and
    // %cliente% the two description fields with a space between them.
    EXPECT_EQ(f->soggetto_mail_tdo, QStringLiteral("Doc 15/A del 03/02/2024 Rossi Srl"));
    EXPECT_EQ(f->soggetto_email, f->soggetto_mail_tdo);
    EXPECT_EQ(f->testo_mail_tdo, QStringLiteral("Gentile %cliente%")) << "the customer only in the subject";
    EXPECT_EQ(f->user_host, QStringLiteral("smtp.ditta.it"));
    EXPECT_EQ(f->porta_smtp, 587);
    EXPECT_EQ(f->user_id, QStringLiteral("vendite"));
    EXPECT_EQ(f->user_password, QStringLiteral("segreta"));
    EXPECT_EQ(f->user_mail, QStringLiteral("vendite@ditta.it"));
    EXPECT_EQ(f->protocollo_tls, QStringLiteral("TLS1.2"));
    EXPECT_EQ(f->no_tls, QStringLiteral("no"));
}

TEST_F(DbStavenTestata, WithoutASeriesTheNumberStandsAlone)
{
    // With an empty series the slash has to go as well: "15", not "15/".
    fattura(QDate(2024, 2, 3), 1, "", {{QStringLiteral("numero_documento"), 15}});
    TSTAVEN* f = stampata();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->soggetto_mail_tdo, QStringLiteral("Doc 15 del 03/02/2024 Rossi Srl"));
}

TEST_F(DbStavenTestata, TheLanguagesMailTextIsTakenEvenEmptyThenTheUsersSignature)
{
    // Language 02 has its own subject, without date or customer, and an empty text. That empty
    // text replaces the base one instead of falling back to "Gentile %cliente%", and only then
    // does the signature fill the gap.
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '02' where codice = 'C1'"));
    fattura(QDate(2024, 2, 3), 1, "A", {{QStringLiteral("numero_documento"), 15}});
    TSTAVEN* f = stampata();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->soggetto_mail_tdo, QStringLiteral("Doc2 15/A"));
    EXPECT_EQ(f->testo_mail_tdo, QStringLiteral("Cordiali saluti"));

    // The same document is printed again with the setting on: the text is still empty after the
    // language step, but now the signature is not put in.
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("collegamento_tobit"), QStringLiteral("si"));
    f = stampata();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->testo_mail_tdo, QString()) << "the mail server adds its own signature";
}

TEST_F(DbStavenTestata, ALanguageOutsideTheFiveKeepsTheBaseTexts)
{
    // Code 07 must not blank the texts as the empty text of 02 does: subject and body stay those
    // without a language.
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '07' where codice = 'C1'"));
    fattura(QDate(2024, 2, 3), 1, "A", {{QStringLiteral("numero_documento"), 15}});
    TSTAVEN* f = stampata();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->soggetto_mail_tdo, QStringLiteral("Doc 15/A del 03/02/2024 Rossi Srl"));
    EXPECT_EQ(f->testo_mail_tdo, QStringLiteral("Gentile %cliente%"));
}

TEST_F(DbStavenTestata, CertifiedMailTakesTheFivePecValuesAndKeepsTheTlsSettings)
{
    fattura(QDate(2024, 2, 3), 1, "A");
    // Selection and print are separate steps here because the TLS values have to be put on the
    // form between them.
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    // Both values differ from those of the document code, TLS1.2 and no, so a print that loaded
    // them for certified mail would be noticed.
    f->protocollo_tls = QStringLiteral("SSL");
    f->no_tls = QStringLiteral("si");
    f->pec = true;
    f->stampa();
    EXPECT_EQ(f->user_host, QStringLiteral("pec.ditta.it"));
    EXPECT_EQ(f->porta_smtp, 465);
    EXPECT_EQ(f->user_id, QStringLiteral("pec"));
    EXPECT_EQ(f->user_password, QStringLiteral("segretissima"));
    EXPECT_EQ(f->user_mail, QStringLiteral("ditta@pec.it"));
    EXPECT_EQ(f->protocollo_tls, QStringLiteral("SSL"));
    EXPECT_EQ(f->no_tls, QStringLiteral("si"));
}

TEST_F(DbStavenTestata, ADocumentCodeMissingFromTdoGivesEmptyTextsAndPortZero)
{
    fattura(QDate(2024, 2, 3), 1, "A");
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    // The selection must hold the document before its code is deleted, otherwise the print would
    // have nothing to do and the empty values below would prove nothing.
    ASSERT_FALSE(f->query->IsEmpty());
    // Gone after the selection read it.
    esegui_ditta(QStringLiteral("delete from tdo where codice = 'FT1'"));
    // Keeps the user's signature out of the empty mail text, so that testo_mail_tdo can be
    // expected empty.
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("collegamento_tobit"), QStringLiteral("si"));
    f->stampa();
    EXPECT_EQ(f->soggetto_mail_tdo, QString());
    EXPECT_EQ(f->testo_mail_tdo, QString());
    EXPECT_EQ(f->user_host, QString());
    EXPECT_EQ(f->user_password, QString());
    EXPECT_EQ(f->porta_smtp, 0);
    // The missing code doesn't stop the print: the document's row is still written and keeps its
    // code.
    EXPECT_EQ(colonna_staven(QStringLiteral("tdo_codice")), QStringList({QStringLiteral("FT1")}));
}

TEST_F(DbStavenTestata, TheAccountPasswordsReachNoColumnOfTheWorkTable)
{
    fattura(QDate(2024, 2, 3), 2, "A");
    // One run for each account, since the password loaded differs: "segreta" for ordinary mail,
    // "segretissima" for certified mail. The search text "segret" is found in both.
    for (bool pec : {false, true}) {
        TSTAVEN* f = stampata(QStringLiteral("STAFAIV"), pec);
        ASSERT_TRUE(f);
        auto q = db::query(ARC->arcsor, QStringLiteral("select * from staven where utn_codice = :u"));
        q->ParamByName(QStringLiteral("u"))->set_AsString(ARC->sessione.utente_attivo);
        q->Open();
        // Two rows, one for each row of the invoice. The check keeps the loop below from passing
        // on an empty table, and on the second run it also shows that the rows of the first are
        // gone.
        ASSERT_EQ(q->RecordCount(), 2);
        // The columns are walked by index from select *, so a column added to the table later is
        // checked too; the failure message names the one that holds the password.
        for (q->First(); !q->Eof(); q->Next())
            for (int i = 0; i < q->FieldCount(); ++i)
                EXPECT_FALSE(q->Fields(i)->AsString().contains(QStringLiteral("segret")))
                    << q->Fields(i)->FieldName().toStdString();
    }
}

TEST_F(DbStavenTestata, TheCupAndCigNoteComesBeforeTheHeadersNote)
{
    // The four invoices have rising dates and the expected notes follow that order: code alone,
    // CUP with a note, CIG with a note, note alone.
    fattura(QDate(2024, 3, 1), 1, "A", {{QStringLiteral("codice_cup"), QStringLiteral("X1")}});
    fattura(
        QDate(2024, 3, 2), 1, "A",
        {{QStringLiteral("codice_cup"), QStringLiteral("X1")}, {QStringLiteral("note"), QStringLiteral("urgente")}});
    fattura(
        QDate(2024, 3, 3), 1, "A",
        {{QStringLiteral("codice_cig"), QStringLiteral("G7")}, {QStringLiteral("note"), QStringLiteral("urgente")}});
    fattura(QDate(2024, 3, 4), 1, "A", {{QStringLiteral("note"), QStringLiteral("urgente")}});
    ASSERT_TRUE(stampata());
    // One code is enough to print both labels, the other left blank. The line break is added only
    // when a header note follows, and with neither code the note stands without any labels.
    EXPECT_EQ(colonna_staven(QStringLiteral("note_testata")),
              QStringList({QStringLiteral("CUP: X1  CIG: "), QStringLiteral("CUP: X1  CIG: \r\nurgente"),
                           QStringLiteral("CUP:   CIG: G7\r\nurgente"), QStringLiteral("urgente")}));
}

// One case of the paid and due amounts for a document of 1000. The yes/no settings are "si" or
// "no" as stored in the tables, and pagato_dovuto is the expected "paid|due" as colonne returns
// it.
struct caso_pagato {
    const char* nome;
    const char* immediato;
    double incassato;
    const char* incasso_saldo;
    double ritenuta;
    const char* in_fattura;
    double enasarco;
    const char* addebito_enasarco;
    double ecobonus;
    const char* pagato_dovuto;
};

// Makes GoogleTest print the case name instead of the bytes of the struct. It is found through the
// namespace of its argument, so it has to stay in the same one as caso_pagato.
void PrintTo(const caso_pagato& c, std::ostream* os) { *os << c.nome; }

// Immediate payment and collection in full both give 1000 - 200 = 800 paid; the 200 withheld is
// due only when it is not on the invoice. Collected in part, 300 is paid and 1000 - 300 - 50 = 650
// is due; with nothing collected, 1000 - 100 - 50 = 850. For the bonus, the advance is added back
// before the half is taken: (1000 + 100 + 22) * 50% = 561, while the due amount stays 1000.
const caso_pagato casi_pagato[] = {
    {"ImmediateNothingCollected", "si", 0, "no", 200, "si", 0, "no", 0, "800.00|0.00"},
    {"ImmediateWithholdingNotOnTheInvoice", "si", 0, "no", 200, "no", 0, "no", 0, "800.00|200.00"},
    {"CollectedInFull", "no", 300, "si", 200, "si", 0, "no", 0, "800.00|0.00"},
    {"PartlyCollectedWithEnasarco", "no", 300, "no", 0, "si", 50, "si", 0, "300.00|650.00"},
    {"NothingCollected", "no", 0, "no", 100, "si", 50, "si", 0, "0.00|850.00"},
    {"EnergyBonusWithoutVatNumber", "no", 0, "no", 0, "si", 0, "no", 50, "561.00|1000.00"},
};

class DbStavenPagato : public DbStavenTestata, public ::testing::WithParamInterface<caso_pagato> {};

TEST_P(DbStavenPagato, WhatIsPaidAndDue)
{
    const caso_pagato& c = GetParam();
    // A single instalment, so that between cases the payment terms differ only in whether payment
    // is immediate.
    pagamento(QStringLiteral("P1"), 1, QString(), c.immediato);
    vendite->riga(QStringLiteral("tpe"),
                  {{QStringLiteral("codice"), QStringLiteral("R1")},
                   {QStringLiteral("descrizione"), QStringLiteral("ritenuta d'acconto")},
                   {QStringLiteral("in_fattura"), QString::fromUtf8(c.in_fattura)}});
    // An advance row of 100 + 22 VAT, which the bonus counts back.
    const QList<Campi> righe{{{QStringLiteral("art_codice"), QStringLiteral("A1")}, {QStringLiteral("importo"), 1100}},
                             {{QStringLiteral("descrizione1"), QStringLiteral("acconto")},
                              {QStringLiteral("importo"), -100},
                              {QStringLiteral("importo_iva"), -22}}};
    // The rows add up to the header total, 1100 - 100 = 1000. The 22 of VAT on the advance is not
    // part of that sum and shows only in the bonus case.
    vendite->documento(QStringLiteral("fattura immediata"), QStringLiteral("C1"),
                       {{QStringLiteral("tdo_codice"), QStringLiteral("FT1")},
                        {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                        {QStringLiteral("situazione"), QStringLiteral("inserito")},
                        {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                        {QStringLiteral("tpa_codice"), QStringLiteral("P1")},
                        {QStringLiteral("tpe_codice"), QStringLiteral("R1")},
                        {QStringLiteral("importo_totale"), 1000},
                        {QStringLiteral("importo_incassato"), c.incassato},
                        {QStringLiteral("incasso_saldo"), QString::fromUtf8(c.incasso_saldo)},
                        {QStringLiteral("importo_ritenuta"), c.ritenuta},
                        {QStringLiteral("importo_enasarco"), c.enasarco},
                        {QStringLiteral("soggetto_addebito_enasarco"), QString::fromUtf8(c.addebito_enasarco)},
                        {QStringLiteral("percentuale_ecobonus"), c.ecobonus}},
                       righe);
    ASSERT_TRUE(stampata());
    EXPECT_EQ(colonne({QStringLiteral("cast(importo_pagato as decimal(18,2))"),
                       QStringLiteral("cast(importo_dovuto as decimal(18,2))")}),
              QLatin1String(c.pagato_dovuto));
    // The document carries code R1 in each case, yet its description is expected only beside an
    // amount: "200.00|ritenuta d'acconto", but "0.00|" when nothing is withheld.
    EXPECT_EQ(colonne({QStringLiteral("cast(ritenuta as decimal(18,2))"), QStringLiteral("descrizione_ritenuta")}),
              c.ritenuta != 0 ? QStringLiteral("%1|ritenuta d'acconto").arg(c.ritenuta, 0, 'f', 2)
                              : QStringLiteral("0.00|"));
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Casi, DbStavenPagato, ::testing::ValuesIn(casi_pagato),
                         [](const auto& i) { return std::string(i.param.nome); });

// One case of the instalment columns: the payment terms, the amounts that reduce the instalments
// and the pairs expected.
struct caso_rate {
    const char* nome;
    int rate;
    const char* tts;
    double totale;
    double incassato;
    double ritenuta;
    double enasarco;
    // The pairs "amount date"; "D1", "D2" .. the dates a month apart from
    // the document's, "-" an empty date; the pairs not named are "0.00 -".
    const char* atteso;
};

void PrintTo(const caso_rate& c, std::ostream* os) { *os << c.nome; }

const caso_rate casi_rate[] = {
    {"PaidAmountOffTheFirst", 2, "", 1000, 700, 0, 0, "0.00 -;300.00 D2"},
    {"TwelveColumnsOfThirteen", 13, "", 1300, 1150, 0, 0,
     "0.00 -;0.00 -;0.00 -;0.00 -;0.00 -;0.00 -;0.00 -;0.00 -;0.00 -;0.00 -;0.00 -;50.00 D12"},
    {"TheKindsCodeForADate", 2, "RB", 1000, 0, 0, 0, "500.00 RB;500.00 RB"},
    {"WithholdingRoundingOnTheFirst", 3, "", 1000, 0, 100, 0, "299.99 D1;300.00 D2;300.01 D3"},
    {"WithholdingAndEnasarcoBothOnTheFirst", 3, "", 1000, 0, 100, 50, "279.99 D1;285.00 D2;285.01 D3"},
    {"NoInstalmentNoCorrection", 0, "", 1000, 0, 100, 50, ""},
};

class DbStavenRate : public DbStavenTestata, public ::testing::WithParamInterface<caso_rate> {};

TEST_P(DbStavenRate, TheInstalmentPairs)
{
    const caso_rate& c = GetParam();
    // With this setting on, the kind's code is printed where the date would stand. Cases with an
    // empty tts are not touched by it.
    vendite->riga(QStringLiteral("tts"),
                  {{QStringLiteral("codice"), QStringLiteral("RB")},
                   {QStringLiteral("stampa_descrizione_su_documenti"), QStringLiteral("si")}});
    pagamento(QStringLiteral("P1"), c.rate, QString::fromUtf8(c.tts));
    const QDate data(2024, 1, 10);
    // Two rows, to show that the header amounts are repeated on each. The enasarco charge is on in
    // all cases and counts only where its amount is not zero.
    fattura(data, 2, "A",
            {{QStringLiteral("tpa_codice"), QStringLiteral("P1")},
             {QStringLiteral("importo_totale"), c.totale},
             {QStringLiteral("importo_incassato"), c.incassato},
             {QStringLiteral("importo_ritenuta"), c.ritenuta},
             {QStringLiteral("importo_enasarco"), c.enasarco},
             {QStringLiteral("soggetto_addebito_enasarco"), QStringLiteral("si")}});
    TSTAVEN* f = stampata();
    ASSERT_TRUE(f);
    // The form's own table holds the full number of instalments, thirteen included; the limit of
    // twelve concerns the columns only.
    ASSERT_EQ(int(f->tabella_scadenze.size()), c.rate);
    // Skipping empty parts matters for the case without instalments: an empty string must give no
    // pairs, not one blank pair, before the list is filled up to twelve.
    QStringList coppie = QString::fromUtf8(c.atteso).split(u';', Qt::SkipEmptyParts);
    while (coppie.size() < 12)
        coppie << QStringLiteral("0.00 -");
    QString atteso = coppie.join(u';');
    // Counts down because "D1" is also the start of "D12": going up, the first replacement would
    // break the later marks. From 10 January 2024, D1 is 9 February and D2 is 10 March.
    for (int i = 12; i >= 1; --i)
        atteso.replace(QStringLiteral("D") + QString::number(i), TSTAVEN::data_stampa(data.addDays(30 * i)));
    EXPECT_EQ(scadenze_stampate(), QStringList({atteso, atteso})) << "the same pairs on both rows";
    EXPECT_EQ(colonna_staven(QStringLiteral("numero_rate")).value(0), QString::number(c.rate));
}

INSTANTIATE_TEST_SUITE_P(Casi, DbStavenRate, ::testing::ValuesIn(casi_rate),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(DbStavenTestata, DeliveryNotesAndQuotesBindNoInstalmentColumn)
{
    // The terms have two instalments, so empty columns below come from the kind of document and
    // not from terms without instalments.
    pagamento(QStringLiteral("P1"), 2);
    for (const auto& [codice, tipo, programma] :
         {std::tuple{"DD1", "ddt", "STADDTV"}, {"BO1", "bolla", "STABOLV"}, {"PR1", "preventivo", "STAPREV"}}) {
        vendite->tipo_documento(QLatin1String(codice), QLatin1String(tipo));
        vendite->documento(QLatin1String(tipo), QStringLiteral("C1"),
                           {{QStringLiteral("tdo_codice"), QLatin1String(codice)},
                            {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                            {QStringLiteral("situazione"), QStringLiteral("inserito")},
                            {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                            {QStringLiteral("tpa_codice"), QStringLiteral("P1")},
                            {QStringLiteral("importo_totale"), 1000}},
                           {{{QStringLiteral("art_codice"), QStringLiteral("A1")}}});
        TSTAVEN* f = stampata(QLatin1String(programma));
        ASSERT_TRUE(f) << tipo;
        EXPECT_TRUE(f->tabella_scadenze.empty()) << tipo;
        // Null is tested, not zero: an invoice without instalments prints "0.00 -", while here the
        // columns get no value at all. Each "is null" gives 1, hence "111" for the first pair and
        // the last amount.
        EXPECT_EQ(colonna_staven(QStringLiteral("concat(importo_scadenza_01 is null, data_scadenza_01 is null, "
                                                "importo_scadenza_12 is null)")),
                  QStringList({QStringLiteral("111")}))
            << tipo;
        EXPECT_EQ(colonna_staven(QStringLiteral("concat(tdo_codice, ' ', cast(totale_documento as signed))")),
                  QStringList({QLatin1String(codice) + QStringLiteral(" 1000")}))
            << tipo << ": the amounts still bound";
        // The next program opens a form of its own.
        f->close();
    }
}

} // namespace
