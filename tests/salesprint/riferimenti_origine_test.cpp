// The origin texts of a work-table row: what the quote, order, bolla or DDT
// a row comes from prints, in the print language, and only on the first of
// the rows that repeat it.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"
#include "staven_di_prova.h"
#include "riferimenti_origine.h"

namespace {

using vx_test::Campi;

struct caso_riferimenti {
    // Also used as the suffix of the test's name, so it must be unique within the table and made
    // of letters and digits.
    const char* nome;
    // The print program and its kind.
    const char* programma;
    const char* tipo;
    // The origin kind of the printed rows: "ordine ven", "preventivo ven",
    // "bolla ven", or a kind the texts do not know.
    const char* origine;
    // The printed rows come from a DDT whose rows come from the origin.
    bool tramite_ddt;
    // Only the quote type gets a description in language 01. In the other cases the document keeps
    // its Italian description, as the quote printed in 03 does.
    const char* lingua;
    // Decides whether the origin document has its own reference, R9 of 20/01/2024. Without it the
    // texts are distributed differently, not merely shortened.
    bool con_riferimento;
    // Stored on the origin's document type. When false, the origin's note is left out even though
    // the document has one.
    bool note_documenti_derivati;
    int righe;
    // The three parameters start as "x", "y", "z" instead of empty.
    bool preimpostati;
    // Per row: documento_origine|riferimento_origine|note_riferimento.
    QStringList attesi;
};

// Lets GoogleTest show a failing case by its name instead of as raw bytes. It is found through the
// type's namespace, so it must stay in the same one as the struct.
void PrintTo(const caso_riferimenti& c, std::ostream* os) { *os << c.nome; }

// The two forms in which the same order is named, the first on a deferred invoice and the second
// on an immediate one. The comparison is exact, down to the double and triple spaces. Both
// constants must stay above the table, because objects in one source file are initialised in the
// order of their definition and the table copies them.
const QString da_ordine = QStringLiteral("ordine cliente 15 A del 01/02/2024");
const QString ordine_n = QStringLiteral("ordine cliente  n. 15/A   01/02/2024  N1");

// On a deferred invoice the order goes into the first text and its reference into the second;
// without a reference the order moves to the second and the first stays empty. On an immediate
// invoice the order's reference R9 comes first and the order itself second. Rows that repeat an
// origin give "||", three empty texts. The last three cases start from x, y, z and must end with
// them, showing that these combinations leave the parameters untouched rather than emptying them.
const caso_riferimenti casi_riferimenti[] = {
    {"DeferredFromADdtOfAnOrder",
     "STAFADV",
     "fattura differita",
     "ordine ven",
     true,
     "00",
     true,
     true,
     1,
     false,
     {da_ordine + QStringLiteral("|rif. - R9   20/01/2024  N1|nota ordine")}},
    {"DeferredWithoutReferenceMovesTheText",
     "STAFADV",
     "fattura differita",
     "ordine ven",
     true,
     "00",
     false,
     true,
     1,
     false,
     {QStringLiteral("|") + da_ordine + QStringLiteral("|nota ordine")}},
    {"ConsecutiveRowsOfOneOrderPrintOnce",
     "STAFAIV",
     "fattura immediata",
     "ordine ven",
     false,
     "00",
     true,
     true,
     3,
     false,
     {QStringLiteral("R9  20/01/2024|") + ordine_n + QStringLiteral("|nota ordine"), QStringLiteral("||"),
      QStringLiteral("||")}},
    {"NoNoteForDerivedDocuments",
     "STAFAIV",
     "fattura immediata",
     "ordine ven",
     false,
     "00",
     true,
     false,
     2,
     false,
     {QStringLiteral("R9  20/01/2024|") + ordine_n + u'|', QStringLiteral("||")}},
    {"QuoteInALanguageWithoutTranslationKeepsItalian",
     "STAORDV",
     "ordine",
     "preventivo ven",
     false,
     "03",
     true,
     true,
     1,
     false,
     {QStringLiteral("R9  20/01/2024|preventivo cliente  n. 15/A   01/02/2024  N1|nota ordine")}},
    {"QuoteInATranslatedLanguage",
     "STAORDV",
     "ordine",
     "preventivo ven",
     false,
     "01",
     true,
     true,
     1,
     false,
     {QStringLiteral("R9  20/01/2024|quote  n. 15/A   01/02/2024  N1|nota ordine")}},
    {"ABollaOnADdtGivesNoTexts",
     "STADDTV",
     "ddt",
     "bolla ven",
     false,
     "00",
     true,
     true,
     1,
     true,
     {QStringLiteral("x|y|z")}},
    {"ShipmentsLeaveTheParameters",
     "STAFAIV",
     "fattura immediata",
     "spedizioni",
     false,
     "00",
     true,
     true,
     1,
     true,
     {QStringLiteral("x|y|z")}},
    {"AnInvoiceOriginIsNotHandled",
     "STAFAIV",
     "fattura immediata",
     "fattura ven",
     false,
     "00",
     true,
     true,
     1,
     true,
     {QStringLiteral("x|y|z")}},
};

class DbStavenOrigini : public vx_test::DbStaven {
protected:
    // The origin document of the kind: number 15 A of 1 February 2024 with
    // its reference, our reference and note; its key.
    int origine(const QString& tipo_origine, bool con_riferimento, bool note_derivati)
    {
        // Removes the " ven" ending, so the kind must have it: "ordine ven" gives "ordine". The
        // type code is then O plus three capitals, OORD for an order and OPRE for a quote, which
        // keeps it apart from the P1 and DT1 that the tests create.
        const QString tipo = tipo_origine.chopped(4);
        const QString tdo = QStringLiteral("O") + tipo.left(3).toUpper();
        vendite->tipo_documento(
            tdo, tipo,
            {{QStringLiteral("descrizione_documento"), tipo + QStringLiteral(" cliente")},
             {QStringLiteral("descrizione_documento_lingua_01"),
              tipo == QLatin1String("preventivo") ? QStringLiteral("quote") : QString()},
             {QStringLiteral("note_documenti_derivati"), note_derivati ? QStringLiteral("si") : QStringLiteral("no")}});
        // These values are the source of the expected texts: 15 and A appear as "15 A" or "15/A"
        // depending on the form, N1 closes the reference or the order's line, and "nota ordine" is
        // the third text.
        Campi t{{QStringLiteral("tdo_codice"), tdo},
                {QStringLiteral("numero_documento"), 15},
                {QStringLiteral("serie_documento"), QStringLiteral("A")},
                {QStringLiteral("data_documento"), QDate(2024, 2, 1)},
                {QStringLiteral("nostro_riferimento"), QStringLiteral("N1")},
                {QStringLiteral("note"), QStringLiteral("nota ordine")}};
        if (con_riferimento)
            t += Campi{{QStringLiteral("riferimento"), QStringLiteral("R9")},
                       {QStringLiteral("data_riferimento"), QDate(2024, 1, 20)}};
        // The list is spelled out so that it holds one row without fields of its own, rather than
        // leaving the braces to be read as an empty list.
        return vendite->documento(tipo, QStringLiteral("C1"), t, QList<Campi>{Campi{}});
    }
};

// WithParamInterface adds just the parameter, since the database fixture already brings the
// testing::Test base. TestWithParam would bring a second one.
class DbStavenRiferimenti : public DbStavenOrigini, public ::testing::WithParamInterface<caso_riferimenti> {};

TEST_P(DbStavenRiferimenti, TheRowsGetTheirOriginTexts)
{
    const caso_riferimenti& c = GetParam();
    // Supplies the "rif." that opens the reference text in language 00.
    esegui_arc(QStringLiteral("insert into deslin (codice, rif) values ('00', 'rif.')"));
    const QString tipo_origine = QString::fromUtf8(c.origine);
    // Kept as the key when no origin document is created, as for spedizioni and "fattura ven".
    // Those cases expect unchanged parameters, so nothing depends on its value.
    int chiave = 7;
    QString origine_righe = tipo_origine;
    if (tipo_origine.endsWith(QLatin1String(" ven")) && tipo_origine != QLatin1String("fattura ven"))
        chiave = origine(tipo_origine, c.con_riferimento, c.note_documenti_derivati);
    // Puts a DDT between the origin and the printed rows. The DDT's row takes the origin's kind
    // and key, and chiave then becomes the DDT's own key; the old value is read as an argument
    // before the new one is assigned.
    if (c.tramite_ddt) {
        vendite->tipo_documento(QStringLiteral("DT1"), QStringLiteral("ddt"));
        chiave = vendite->documento(QStringLiteral("ddt"), QStringLiteral("C1"),
                                    {{QStringLiteral("tdo_codice"), QStringLiteral("DT1")}},
                                    {{{QStringLiteral("documento_origine"), tipo_origine},
                                      {QStringLiteral("doc_progressivo_origine"), chiave},
                                      {QStringLiteral("doc_riga_origine"), 2}}});
        origine_righe = QStringLiteral("ddt ven");
    }
    const QString tipo = QString::fromUtf8(c.tipo);
    vendite->tipo_documento(QStringLiteral("P1"), tipo);
    QList<Campi> righe;
    // The rows differ only in sequenza, so from the second on they repeat the origin of the row
    // before.
    for (int i = 1; i <= c.righe; ++i)
        righe << Campi{{QStringLiteral("documento_origine"), origine_righe},
                       {QStringLiteral("doc_progressivo_origine"), chiave},
                       {QStringLiteral("doc_riga_origine"), 2},
                       {QStringLiteral("riga_ddt"), QStringLiteral("no")},
                       {QStringLiteral("sequenza"), i}};
    vendite->documento(tipo, QStringLiteral("C1"),
                       {{QStringLiteral("tdo_codice"), QStringLiteral("P1")},
                        {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                        {QStringLiteral("situazione"), QStringLiteral("inserito")},
                        {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                        {QStringLiteral("importo_totale"), 100}},
                       righe);

    TSTAVEN* f = selezionata(QString::fromUtf8(c.programma));
    ASSERT_TRUE(f);
    // Stops here if a row did not reach the work table, since the comparison below would then
    // blame the texts for a problem of selection.
    ASSERT_EQ(f->query->RecordCount(), c.righe);
    // Looks a parameter up by name at each call. riferimenti->riga leaves its result in these
    // parameters of query_sor, so the test fills them before the call and reads them back after
    // it.
    const auto p = [f](const char* n) { return f->query_sor->ParamByName(QLatin1String(n)); };
    p("codice_lingua")->set_AsString(QString::fromUtf8(c.lingua));
    f->apri_descrizioni_lingua(QString::fromUtf8(c.lingua));
    QStringList visti;
    for (f->query->First(); !f->query->Eof(); f->query->Next()) {
        // Set again for each row, so that a text left by the previous row cannot pass for a result
        // of this one. Starting from x, y, z makes an untouched parameter distinguishable from an
        // emptied one.
        p("documento_origine")->set_AsString(c.preimpostati ? QStringLiteral("x") : QString());
        p("riferimento_origine")->set_AsString(c.preimpostati ? QStringLiteral("y") : QString());
        p("note_riferimento")->set_AsString(c.preimpostati ? QStringLiteral("z") : QString());
        // As the row step calls it: a deferred invoice's row of a DDT with
        // the DDT row's own origin.
        const QString fadv = f->query->FieldText(QStringLiteral("fadv_documento_origine"));
        // In the two cases that go through a DDT the row itself says "ddt ven", but these fields
        // hold the origin of the DDT's row, the order, and that is the document the expected texts
        // name.
        if (!fadv.isEmpty())
            f->riferimenti->riga(fadv,
                                 f->query->FieldByName(QStringLiteral("fadv_doc_progressivo_origine"))->AsFloat());
        else
            f->riferimenti->riga(f->query->FieldText(QStringLiteral("documento_origine")),
                                 f->query->FieldByName(QStringLiteral("doc_progressivo_origine"))->AsFloat());
        visti << p("documento_origine")->AsString() + u'|' + p("riferimento_origine")->AsString() + u'|' +
                p("note_riferimento")->AsString();
    }
    // The lists are compared whole, so a case needs as many expected strings as its righe.
    EXPECT_EQ(visti, c.attesi);
}

INSTANTIATE_TEST_SUITE_P(Casi, DbStavenRiferimenti, ::testing::ValuesIn(casi_riferimenti),
                         [](const auto& i) { return std::string(i.param.nome); });

// The origin texts that the run writes for the rows of a document printed
// from delivery notes: a deferred invoice names what the delivery note's row
// itself came from, a credit note the delivery note.
struct caso_differita {
    const char* nome;
    const char* programma;
    const char* tipo;
    // The kind of the delivery note the printed rows come from: "ddt" or
    // "bolla"; its row comes from the order when `da_ordine`.
    const char* consegna;
    bool da_ordine;
    // Copied onto all three rows of the printed document. With "si" the order's own description is
    // left out and just its reference and note remain.
    const char* riga_ddt;
    // Rows: two of the delivery note's row, then one without origin; each
    // documento_origine|riferimento_origine|note_riferimento.
    QStringList attesi;
};

void PrintTo(const caso_differita& c, std::ostream* os) { *os << c.nome; }

// Begins with "ref." because the customer prints in language 01 here. The order's description
// below stays Italian, as its type has no text for that language.
const QString rif_ordine = QStringLiteral("ref. - R9   20/01/2024  N1");
const QString del_ordine = QStringLiteral("ordine cliente 15 A del 01/02/2024");

// The second row repeats the first one's origin and the third has none, so both end as "||" in all
// the cases. When the delivery note's row has no origin, the note's own data appear instead: RD,
// with no date after it, and "nota ddt". The credit note puts that same reference in the first
// text instead of the second, even though its delivery note does come from an order.
const caso_differita casi_differita[] = {
    {"DeferredFromADdtOfAnOrder",
     "STAFADV",
     "fattura differita",
     "ddt",
     true,
     "no",
     {del_ordine + u'|' + rif_ordine + QStringLiteral("|nota ordine"), QStringLiteral("||"), QStringLiteral("||")}},
    {"DeferredFromABollaOfAnOrder",
     "STAFADV",
     "fattura differita",
     "bolla",
     true,
     "no",
     {del_ordine + u'|' + rif_ordine + QStringLiteral("|nota ordine"), QStringLiteral("||"), QStringLiteral("||")}},
    {"ADdtRowNamesOnlyTheOrdersReference",
     "STAFADV",
     "fattura differita",
     "ddt",
     true,
     "si",
     {u'|' + rif_ordine + QStringLiteral("|nota ordine"), QStringLiteral("||"), QStringLiteral("||")}},
    {"DeferredFromADdtWithoutOrigin",
     "STAFADV",
     "fattura differita",
     "ddt",
     false,
     "no",
     {QStringLiteral("|ref. - RD  |nota ddt"), QStringLiteral("||"), QStringLiteral("||")}},
    {"ACreditNoteNamesTheDdt",
     "STANOCV",
     "nota credito",
     "ddt",
     true,
     "no",
     {QStringLiteral("ref. - RD  ||nota ddt"), QStringLiteral("||"), QStringLiteral("||")}},
};

class DbStavenDifferite : public DbStavenOrigini, public ::testing::WithParamInterface<caso_differita> {};

TEST_P(DbStavenDifferite, TheRunWritesTheOriginOfTheDeliveryNotesRow)
{
    const caso_differita& c = GetParam();
    // This test goes through the whole run, so the language is not handed over as a parameter: it
    // comes from the customer's record, changed on the next line, and needs its "ref." in deslin.
    esegui_arc(QStringLiteral("insert into deslin (codice, rif) values ('01', 'ref.')"));
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '01' where codice = 'C1'"));
    // Every row of the delivery note reaches the invoice.
    esegui_ditta(QStringLiteral("update cli set dettaglio_righe_bolla_ddt = 'si' where codice = 'C1'"));
    // Created in all the cases, even when the delivery note does not come from it. An order text
    // in the case without origin would then show up as a difference.
    const int ordine = origine(QStringLiteral("ordine ven"), true, true);
    const QString consegna = QString::fromUtf8(c.consegna);
    vendite->tipo_documento(QStringLiteral("DT1"), consegna,
                            {{QStringLiteral("descrizione_documento"), consegna + QStringLiteral(" cliente")},
                             {QStringLiteral("note_documenti_derivati"), QStringLiteral("si")}});
    Campi riga_consegna{{QStringLiteral("art_codice"), QStringLiteral("A1")}};
    // Without these fields the delivery note's row has nothing behind it, and its texts must come
    // from the delivery note.
    if (c.da_ordine)
        riga_consegna += Campi{{QStringLiteral("documento_origine"), QStringLiteral("ordine ven")},
                               {QStringLiteral("doc_progressivo_origine"), ordine},
                               {QStringLiteral("doc_riga_origine"), 2}};
    // The reference RD is given without a date, which is why the expected texts end in "RD" and
    // two spaces.
    const int ddt = vendite->documento(consegna, QStringLiteral("C1"),
                                       {{QStringLiteral("tdo_codice"), QStringLiteral("DT1")},
                                        {QStringLiteral("numero_documento"), 4},
                                        {QStringLiteral("data_documento"), QDate(2024, 2, 20)},
                                        {QStringLiteral("riferimento"), QStringLiteral("RD")},
                                        {QStringLiteral("note"), QStringLiteral("nota ddt")}},
                                       {riga_consegna});
    // Builds a row of the printed document. Two calls with an origin and one without test both the
    // repeated origin and the row that must not inherit the texts of the one before.
    const auto riga = [&](int sequenza, bool con_origine) {
        Campi r{{QStringLiteral("art_codice"), QStringLiteral("A1")},
                {QStringLiteral("stampare_riga"), QStringLiteral("si")},
                {QStringLiteral("riga_ddt"), QString::fromUtf8(c.riga_ddt)},
                {QStringLiteral("sequenza"), sequenza}};
        if (con_origine)
            r += Campi{{QStringLiteral("documento_origine"), consegna + QStringLiteral(" ven")},
                       {QStringLiteral("doc_progressivo_origine"), ddt},
                       {QStringLiteral("doc_riga_origine"), 2}};
        return r;
    };
    const QString tipo = QString::fromUtf8(c.tipo);
    vendite->tipo_documento(QStringLiteral("P1"), tipo);
    vendite->documento(tipo, QStringLiteral("C1"),
                       {{QStringLiteral("tdo_codice"), QStringLiteral("P1")},
                        {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                        {QStringLiteral("situazione"), QStringLiteral("inserito")},
                        {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                        {QStringLiteral("importo_totale"), 100}},
                       {riga(1, true), riga(2, true), riga(3, false)});

    TSTAVEN* f = selezionata(QString::fromUtf8(c.programma));
    ASSERT_TRUE(f);
    // Unlike the other suite, which calls riferimenti->riga row by row, this runs the whole print
    // and then checks what was stored in the work table.
    f->stampa();
    f->close();
    // concat_ws skips null values together with their separator, so "||" also requires the three
    // columns to hold empty strings and not nulls.
    EXPECT_EQ(colonna_staven(QStringLiteral("concat_ws('|', documento_origine, riferimento_origine, "
                                            "note_riferimento)")),
              c.attesi);
}

INSTANTIATE_TEST_SUITE_P(Casi, DbStavenDifferite, ::testing::ValuesIn(casi_differita),
                         [](const auto& i) { return std::string(i.param.nome); });

} // namespace
