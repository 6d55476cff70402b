// The sales print's run: the selection of the document rows (which
// documents, in which order, with which columns), the values typed into the
// ranges kept out of the SQL, the template, zero-total and numbering checks,
// the receipt before the output step, the work-table hook and the services
// of the per-document run.
#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVIMPALF.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "TestDatabase.h"
#include "raizeedit_vx.h"
#include "stampa_registrata.h"
#include "stampa_vendite_di_prova.h"
#include "tipi_documento_vendita.h"

namespace {

using vx_test::Campi;

// Test literals are written as UTF-8 text; the variant holds a QString, so that the same Campi
// list can carry texts, dates and numbers side by side.
QVariant v(const char* s) { return QString::fromUtf8(s); }

// `base` with the columns of `altri` in place of those it names too.
Campi unisci(Campi base, const Campi& altri)
{
    // Columns are taken in the order of `altri`. A name found in `base` keeps its position and
    // gets the new value; a new name goes to the end, where a later repeat of it in `altri` would
    // find it and win. For example, {situazione: inserito} joined with {situazione: evaso,
    // numero_documento: 4} gives {situazione: evaso, numero_documento: 4}.
    for (const auto& [colonna, valore] : altri) {
        auto trovata = std::find_if(base.begin(), base.end(), [&](const auto& c) { return c.first == colonna; });
        if (trovata != base.end())
            trovata->second = valore;
        else
            base << qMakePair(colonna, valore);
    }
    return base;
}

// A document row for one article. `sequenza` is the printing position and is separate from the row
// number, which the caller does not choose: the expected keys show that the rows of a document get
// 2, 4, 6 in the order they are listed.
Campi riga_art(const char* art, int sequenza, const Campi& altri = {})
{
    Campi c{{QStringLiteral("art_codice"), v(art)}, {QStringLiteral("sequenza"), sequenza}};
    // Plain concatenation, unlike unisci: `altri` must not repeat art_codice or sequenza, or the
    // column would stand in the list twice.
    return c + altri;
}

// Customers C1 "Zeta" (grouped under G1) and C2 "Alfa" (e-mail authorised),
// supplier S1, the causals of invoices, quotes (PR2 asks for acceptance),
// bolle and supplier notes, and a few articles.
class DbEsecuzione : public vx_test::DbStampaVendite {
protected:
    // The documents' names by header table and key.
    QMap<QString, QString> nomi;
    // Keys are unique only within a header table, so the table name is part of the map key:
    // invoice 1 is "fvt/1" and cannot be mistaken for document 1 of another table.
    static QString chiave(const QString& tabella, int progressivo)
    {
        return tabella + u'/' + QString::number(progressivo);
    }

    void SetUp() override
    {
        // The inherited set-up has to come first: the statements below already write through the
        // fixture's helpers.
        DbStampaVendite::SetUp();
        // The recorded output is shared state reached without an object, so it outlives a test.
        // Clearing it here lets each test count `volte` from zero; within one test the count keeps
        // growing from run to run.
        uscita_registrata::azzera();
        // The criteria are asked only through the filter buttons.
        impostazione_foglio(QStringLiteral("dit"), QStringLiteral("richiesta_filtri"), QStringLiteral("no"));
        vendite->riga(QStringLiteral("tna"), {{QStringLiteral("codice"), v("IT")}});
        // C1 and C2 are opposites on purpose of the ordering cases: by code C1 comes first, by
        // name "Alfa" (C2) comes before "Zeta" (C1). Just C1 carries the grouping code and just C2
        // the e-mail authorisation, so each filter splits the two.
        vendite->cliente(QStringLiteral("C1"), {{QStringLiteral("nom_codice_raggruppamento"), v("G1")}},
                         {{QStringLiteral("descrizione1"), v("Zeta")}, {QStringLiteral("tna_codice"), v("IT")}});
        vendite->cliente(QStringLiteral("C2"), {{QStringLiteral("autorizzazione_email"), v("si")}},
                         {{QStringLiteral("descrizione1"), v("Alfa")}, {QStringLiteral("tna_codice"), v("IT")}});
        vendite->fornitore(QStringLiteral("S1"), {}, {{QStringLiteral("tna_codice"), v("IT")}});
        vendite->tipo_documento(QStringLiteral("FT1"), QStringLiteral("fattura immediata"));
        vendite->tipo_documento(QStringLiteral("PR1"), QStringLiteral("preventivo"));
        vendite->tipo_documento(QStringLiteral("PR2"), QStringLiteral("preventivo"),
                                {{QStringLiteral("richiesta_accettazione"), v("si")}});
        vendite->tipo_documento(QStringLiteral("BO1"), QStringLiteral("bolla"));
        vendite->tipo_documento(QStringLiteral("DF1"), QStringLiteral("ddt fornitori"));
        vendite->tipo_documento(QStringLiteral("CO1"), QStringLiteral("corrispettivo"));
        vendite->articolo(QStringLiteral("A1"), QStringLiteral("PZ"), QStringLiteral("22"));
        vendite->articolo(QStringLiteral("A2"), QStringLiteral("PZ"), QStringLiteral("22"));
        // The one article marked as non-fiscal; the bolla cases switch its row on and off.
        vendite->articolo(QStringLiteral("NF"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                          {{QStringLiteral("tipo_articolo"), v("non fiscale")}});
    }

    // A document named `nome` in the keys the tests compare.
    int doc(const char* nome, const QString& tipo, const QString& parte, const Campi& testata,
            const QList<Campi>& righe, const QList<Campi>& iva = {})
    {
        // The key is given by the helper when the header is stored, so the name can be recorded
        // only afterwards.
        const int p = vendite->documento(tipo, parte, testata, righe, iva);
        // The table name built here must equal what the form's tipo()->testata() returns, since
        // selezione looks names up by that. If the two differed, the lookup would give an empty
        // name and a key such as "/2" instead of "F1/2".
        nomi[chiave(vx_test::famiglia_vendita(tipo) + QStringLiteral("vt"), p)] = QLatin1String(nome);
        return p;
    }
    // An invoice that a batch first print of 2024 selects unless `altri` says otherwise: right
    // causal, state "inserito", working year 2024. The total of 100 keeps the zero-total question
    // out of tests that are about something else.
    int fattura(const char* nome, const char* cliente, const QDate& data, const Campi& altri = {},
                const QList<Campi>& righe = {riga_art("A1", 1)}, const QList<Campi>& iva = {})
    {
        Campi t{{QStringLiteral("tdo_codice"), v("FT1")},
                {QStringLiteral("data_documento"), data},
                {QStringLiteral("situazione"), v("inserito")},
                {QStringLiteral("ese_codice"), v("2024")},
                {QStringLiteral("importo_totale"), 100}};
        // The defaults go through unisci because callers override them: passing situazione "evaso"
        // has to replace "inserito", not add a second column of that name.
        return doc(nome, QStringLiteral("fattura immediata"), QLatin1String(cliente), unisci(t, altri), righe, iva);
    }
    // Prints the program's batch form with the whole ranges of 2024.
    TSTAVEN* batch(const char* programma)
    {
        // Opened without a document key, which is what makes it a batch form. Nothing runs yet:
        // the caller changes the options it needs and then calls selezione or starts the run.
        TSTAVEN* f = apri(QLatin1String(programma));
        if (!f)
            return nullptr;
        // The ranges are filled before the caller sees the form, so a test that needs another
        // range, such as the reprint from 2023, sets it after this call.
        intervalli_2024(f);
        scegli(f->v_ordinamento_numerazione, QStringLiteral("progressivo"));
        return f;
    }
    // Static so that the option lambdas of the selection cases, which capture nothing, can call it
    // without a fixture object.
    static void scegli(trzcombobox_vx* lista, const QString& voce)
    {
        // The entry is looked up by its text, so the tests do not depend on the order of the list.
        // A text that is not in the list gives -1, which means no entry is chosen.
        lista->set_ItemIndex(int(lista->Items().indexOf(voce)));
    }
    // The keys of the selection's rows: document name / row.
    QStringList selezione(TSTAVEN* f)
    {
        // Builds the SQL from the form's present options, so options must be set before this call;
        // later changes do not reach the rows already read.
        f->costruisci_query_selezione();
        f->query->Open();
        QStringList chiavi;
        // The walk leaves the query open and past its last row. Tests with a single row read its
        // fields straight from there; those with more rows go back with First() before reading.
        for (f->query->First(); !f->query->Eof(); f->query->Next())
            chiavi << nomi.value(chiave(f->tipo()->testata(),
                                        f->query->FieldByName(QStringLiteral("progressivo"))->AsInteger())) +
                    u'/' + f->query->FieldByName(QStringLiteral("riga"))->AsString();
        return chiavi;
    }
    // Turns the keys noted at the output step, written as document key / row, into the names the
    // tests compare. With "1/4" and table "fvt" the part before the slash finds the document's
    // name, say F1, and the rest is put back after it: "F1/4".
    QStringList nominate(const QString& tabella, const QStringList& registrate) const
    {
        QStringList r;
        for (const QString& k : registrate)
            r << nomi.value(chiave(tabella, k.section(u'/', 0, 0).toInt())) + u'/' + k.section(u'/', 1);
        return r;
    }
    // Accepts null and a form that is already hidden. The pointer must not be used after this
    // call, because the form may have been deleted. Tests whose form closes by itself watch it
    // through a QPointer instead.
    void chiudi(TSTAVEN* f)
    {
        if (f && f->isVisible())
            f->Close();
        // Posted deletions wait for an event loop that the test does not run, so they are
        // delivered here by hand. Otherwise a closed form could still be alive when the next case
        // opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// ---------------------------------------------------------------------------
// The selection

struct caso_selezione {
    const char* nome;
    const char* programma;
    // Changes made to the batch form before its selection is built. It may be empty, meaning the
    // defaults of batch(); it is tested before use, as calling an empty std::function throws.
    std::function<void(TSTAVEN*)> opzioni;
    // Compared as a list, so the order of the rows counts as much as which rows are there.
    QStringList attese;
};

// One set of documents serves all the cases; each case opens a fresh form, so the options of one
// do not carry over into the next. Every document differs from a plain first print in one respect,
// which shows which condition let it in or kept it out.
TEST_F(DbEsecuzione, TheSelectionTakesTheKindsDocumentsInPrintOrder)
{
    // F1 and F2 of the working year wait for their first print (F2 earlier,
    // its rows out of sequence, one row not to invoice); F3 of last year
    // and F5 are printed; F4 is "inserito" of another year; F6 invoices a
    // consignment; F7 has a VAT row of code 10.
    fattura("F1", "C1", QDate(2024, 3, 1), {},
            {riga_art("A1", 2), riga_art("A2", 1), riga_art("A1", 3, {{QStringLiteral("no_fattura"), v("si")}})});
    // Added after F1 but dated a month before it. The first print lists F2 ahead of F1, so the
    // document date decides before the order in which the documents were stored.
    fattura("F2", "C2", QDate(2024, 2, 1));
    fattura("F3", "C1", QDate(2023, 5, 5),
            {{QStringLiteral("situazione"), v("evaso")}, {QStringLiteral("ese_codice"), v("2023")}});
    // State and year are checked together: F4 waits for its first print and has a 2024 date, yet
    // its year code 2023 keeps it out of the first print, and its state keeps it out of the
    // reprint.
    fattura("F4", "C1", QDate(2024, 4, 1), {{QStringLiteral("ese_codice"), v("2023")}});
    fattura("F5", "C2", QDate(2024, 5, 1), {{QStringLiteral("situazione"), v("evaso")}});
    fattura("F6", "C1", QDate(2024, 6, 1), {{QStringLiteral("fattura_conto_vendita"), v("si")}});
    // The last argument is the document's VAT rows, not its article rows. F7 is the one invoice
    // that has any, so the VAT code case must return it alone.
    fattura("F7", "C1", QDate(2024, 7, 1), {}, {riga_art("A1", 1)}, {{{QStringLiteral("tiv_codice"), v("10")}}});
    // Quotes: Q1's rows all cancelled, Q2 and Q3 ask for acceptance (Q3
    // accepted), Q4 without a date.
    const auto preventivo = [this](const char* nome, const char* tdo, const QVariant& data, const Campi& altri,
                                   const char* situazione_righe = "") {
        // No state and no year code are set on the quotes, and they are still expected in the
        // selection: for this kind those two header columns do not decide.
        Campi t{{QStringLiteral("tdo_codice"), v(tdo)}, {QStringLiteral("data_documento"), data}};
        doc(nome, QStringLiteral("preventivo"), QStringLiteral("C1"), t + altri,
            {riga_art("A1", 1, {{QStringLiteral("situazione"), v(situazione_righe)}})});
    };
    preventivo("Q1", "PR1", QDate(2024, 3, 1), {}, "annullato");
    preventivo("Q2", "PR2", QDate(2024, 3, 2), {});
    preventivo("Q3", "PR2", QDate(2024, 3, 3), {{QStringLiteral("accettato"), v("si")}});
    // A null value that still has the date type, so the header is stored without a date. A lower
    // date limit leaves such a quote out, and an empty limit lets it in.
    preventivo("Q4", "PR1", QVariant(QMetaType(QMetaType::QDate)), {});
    // A bolla with a non-fiscal article and a row without article; a
    // supplier's note of a customer that would not be authorised.
    doc("B1", QStringLiteral("bolla"), QStringLiteral("C1"),
        {{QStringLiteral("tdo_codice"), v("BO1")},
         {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
         {QStringLiteral("situazione"), v("inserito")},
         {QStringLiteral("ese_codice"), v("2024")}},
        {riga_art("A1", 1), riga_art("NF", 2), riga_art("", 3)});
    // Its causal and party differ from the customers' documents: DF1 and supplier S1. The supplier
    // has no e-mail authorisation, so the case that unticks the option shows that it has no effect
    // on this kind.
    doc("D1", QStringLiteral("ddt fornitori"), QStringLiteral("S1"),
        {{QStringLiteral("tdo_codice"), v("DF1")},
         {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
         {QStringLiteral("situazione"), v("inserito")},
         {QStringLiteral("ese_codice"), v("2024")}},
        {riga_art("A1", 1)});

    // Item 1 of the print type is the reprint. The start date moves back to 2023 so that F3, dated
    // 5 May 2023, falls in the range; the result is F3 and F5, the two "evaso" invoices, whatever
    // their year code.
    const auto ristampa = [](TSTAVEN* f) {
        f->v_tipo_stampa->set_ItemIndex(1);
        f->v_dalla_data_documento->set_Date(QDate(2023, 1, 1));
    };
    // The first case traced: F2 is of February, F1 of March and F7 of July. Within F1, row 4 has
    // sequence 1 and row 2 has sequence 2, so "F1/4" precedes "F1/2"; row 6 is marked no_fattura
    // and is missing. F3 and F5 are printed already, F4 has another year and F6 is a consignment
    // invoice.
    const caso_selezione casi[] = {
        {"first print", "STAFAIV", {}, {"F2/2", "F1/4", "F1/2", "F7/2"}},
        {"reprint, any year", "STAFAIV", ristampa, {"F3/2", "F5/2"}},
        {"by customer code",
         "STAFAIV",
         [](TSTAVEN* f) { scegli(f->v_ordinamento_numerazione, QStringLiteral("codice cliente")); },
         {"F1/4", "F1/2", "F7/2", "F2/2"}},
        {"by customer name",
         "STAFAIV",
         [](TSTAVEN* f) { scegli(f->v_ordinamento_numerazione, QStringLiteral("descrizione cliente")); },
         {"F2/2", "F1/4", "F1/2", "F7/2"}},
        {"authorised customers left out",
         "STAFAIV",
         [](TSTAVEN* f) { f->v_autorizzazione_email->set_Checked(false); },
         {"F1/4", "F1/2", "F7/2"}},
        {"grouping nominative",
         "STAFAIV",
         [](TSTAVEN* f) { f->v_nom_codice_raggruppamento->set_Text(QStringLiteral("G1")); },
         {"F1/4", "F1/2", "F7/2"}},
        {"VAT code", "STAFAIV", [](TSTAVEN* f) { f->v_tiv_codice->set_Text(QStringLiteral("10")); }, {"F7/2"}},
        {"consignment invoices",
         "STAFAIV",
         [](TSTAVEN* f) { f->v_fattura_conto_vendita->set_Checked(true); },
         {"F6/2"}},
        {"quotes for the customer",
         "STAPREV",
         [](TSTAVEN* f) {
             // For the customer, a causal that asks for acceptance needs an accepted quote: Q2
             // drops out and Q3 stays. Q4 needs no acceptance and, without a date, sorts first. Q1
             // is out because its row is cancelled. With the box unticked acceptance is not asked
             // for, and Q2 comes back.
             f->v_stampa_cliente->set_Checked(true);
             f->v_dalla_data_documento->set_Date(QDate());
         },
         {"Q4/2", "Q3/2"}},
        {"quotes, dated only",
         "STAPREV",
         [](TSTAVEN* f) { f->v_stampa_cliente->set_Checked(false); },
         {"Q2/2", "Q3/2"}},
        {"bolla without non-fiscal articles",
         "STABOLV",
         [](TSTAVEN* f) { f->stampa_ddt_articoli_non_fiscali = QStringLiteral("no"); },
         {"B1/2", "B1/6"}},
        {"bolla with them", "STABOLV", {}, {"B1/2", "B1/4", "B1/6"}},
        {"supplier notes ignore the e-mail option",
         "STADDTF",
         [](TSTAVEN* f) { f->v_autorizzazione_email->set_Checked(false); },
         {"D1/2"}},
    };
    for (const caso_selezione& c : casi) {
        SCOPED_TRACE(c.nome);
        TSTAVEN* f = batch(c.programma);
        ASSERT_TRUE(f);
        if (c.opzioni)
            c.opzioni(f);
        EXPECT_EQ(selezione(f), c.attese);
        chiudi(f);
    }
}

// Each kind's tables and party: one document of each is selected, batch
// and alone, and the run's other two queries open.
TEST_F(DbEsecuzione, EveryKindSelectsItsDocument)
{
    // N1 is needed just for the quotes to nominatives, whose party is neither a customer nor a
    // supplier.
    vendite->nominativo(QStringLiteral("N1"), {{QStringLiteral("tna_codice"), v("IT")}});
    impostazione_foglio(QStringLiteral("dit05"), QStringLiteral("template_documento_vendite"), QStringLiteral("si"));
    int quanti = 0;
    // The function returns the table of kinds and writes its length into `quanti`. A kind added to
    // that table is covered here without a change, as long as its party is one of the three chosen
    // below.
    const tipo_documento_vendita* tipi = tipi_documento_vendita(quanti);
    for (int i = 0; i < quanti; ++i) {
        const QString tipo = QLatin1String(tipi[i].tipo);
        SCOPED_TRACE(tipo.toStdString());
        // A causal of its own for each kind, K0, K1 and so on, so that the codes do not collide
        // with those made in SetUp.
        const QString tdo = QStringLiteral("K%1").arg(i);
        vendite->tipo_documento(tdo, tipo);
        // The party must match the kind, since the selection reads it from the table that belongs
        // to the kind: a supplier for "ddt fornitori", a nominative for "preventivo nominativi", a
        // customer for the rest.
        const QString parte = tipo == QLatin1String("ddt fornitori") ? QStringLiteral("S1")
            : tipo == QLatin1String("preventivo nominativi")         ? QStringLiteral("N1")
                                                                     : QStringLiteral("C1");
        // Every document is named X, also where several kinds share a header table. Finding
        // exactly one row below therefore also shows that the selection is limited to its own
        // kind.
        const int p = doc("X", tipo, parte,
                          {{QStringLiteral("tdo_codice"), tdo},
                           {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                           {QStringLiteral("situazione"), v("inserito")},
                           {QStringLiteral("ese_codice"), v("2024")},
                           {QStringLiteral("importo_totale"), 5}},
                          {riga_art("A1", 1)});
        TSTAVEN* f = batch(tipi[i].programma);
        ASSERT_TRUE(f);
        EXPECT_EQ(selezione(f), QStringList{QStringLiteral("X/2")});
        // The template and zero-total queries are built from the same form as the selection. One
        // document gives one template row, and its total of 5 keeps it out of the zero-total list.
        auto t = f->crea_query_template();
        t->Open();
        EXPECT_EQ(t->RecordCount(), 1);
        auto z = f->crea_query_totali_zero();
        z->Open();
        EXPECT_TRUE(z->IsEmpty());
        chiudi(f);
        // The same document again, this time opened by its key and without filling any range: the
        // key alone must be enough to select it.
        f = apri(QLatin1String(tipi[i].programma), p);
        ASSERT_TRUE(f);
        EXPECT_EQ(selezione(f), QStringList{QStringLiteral("X/2")});
        chiudi(f);
    }
}

// What the user types into the ranges and codes is a value, never SQL.
TEST_F(DbEsecuzione, TypedSeriesAndGroupingCodesSelectNothingAndChangeNothing)
{
    fattura("F1", "C1", QDate(2024, 3, 1));
    // F2 has series "A", the letter the first typed text begins with, so a match on part of the
    // text would show up as a selected row.
    fattura("F2", "C2", QDate(2024, 3, 2), {{QStringLiteral("serie_documento"), v("A")}});
    const QVariant prima = admin().scalar(QStringLiteral("select count(*) from arc_test.fvt"));
    // Joined into the SQL as text, the first pair would close the quote and add a condition that
    // is true for every row; as a value it is a series that no document has. The second puts a
    // backslash before the quote, which in MySQL can undo the doubling of quotes: \'' reads as an
    // escaped quote followed by the end of the string.
    for (const auto& [serie, gruppo] : {std::pair{"A' or '1'='1", ""}, std::pair{"", "x\\'; delete from fvt; --"}}) {
        SCOPED_TRACE(serie);
        TSTAVEN* f = batch("STAFAIV");
        ASSERT_TRUE(f);
        f->v_dalla_serie_documento->set_Text(QLatin1String(serie));
        f->v_alla_serie_documento->set_Text(QLatin1String(serie));
        f->v_nom_codice_raggruppamento->set_Text(QLatin1String(gruppo));
        // An empty result is the right one: F1 has no series and F2 has "A", and neither customer
        // has the typed grouping code.
        EXPECT_EQ(selezione(f), QStringList());
        impostazione_foglio(QStringLiteral("dit05"), QStringLiteral("template_documento_vendite"),
                            QStringLiteral("si"));
        auto t = f->crea_query_template();
        t->Open();
        EXPECT_TRUE(t->IsEmpty());
        auto z = f->crea_query_totali_zero();
        z->Open();
        EXPECT_TRUE(z->IsEmpty());
        chiudi(f);
    }
    // The count is read on the administrative connection before the first form and after the last,
    // so a deletion caused by any of the three queries would show.
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from arc_test.fvt")), prima);
}

// The print language: "stampa in italiano" first, then the user's own code
// when set, then the customer's; the user's row is never rewritten.
TEST_F(DbEsecuzione, TheUsersOwnLanguageComesBeforeTheCustomers)
{
    // The customer's language differs from the user's "01" and from Italian "00", so the value
    // read tells which of the three sources was used.
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '02' where codice = 'C1'"));
    fattura("F1", "C1", QDate(2024, 3, 1), {});
    const struct {
        const char* utente;
        bool italiano;
        const char* lingua;
    } casi[] = {{"01", false, "01"}, {"01", true, "00"}, {"", false, "02"}, {"", true, "00"}};
    // Traced: user "01" gives "01"; the same user with the Italian box ticked gives "00"; a user
    // without a code gives the customer's "02"; ticking the box there gives "00" again.
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.utente) + (c.italiano ? " italiano" : ""));
        esegui_arc(QStringLiteral("update utn set codice_lingua = :l where codice = :u"),
                   {QString::fromUtf8(c.utente), m->sessione.utente_attivo});
        TSTAVEN* f = batch("STAFAIV");
        ASSERT_TRUE(f);
        f->v_stampa_italiano->set_Checked(c.italiano);
        ASSERT_EQ(selezione(f).size(), 1);
        EXPECT_EQ(f->query->FieldByName(QStringLiteral("codice_lingua"))->AsString(), QLatin1String(c.lingua));
        chiudi(f);
        // Read again after the form has closed, so a change written at closing time would be seen
        // too. With the box ticked the selection says "00", while the user's row must still hold
        // the code set above.
        EXPECT_EQ(admin().scalar(QStringLiteral("select codice_lingua from arc.utn where codice = '") +
                                 m->sessione.utente_attivo + u'\''),
                  QLatin1String(c.utente));
    }
}

// Two invoices of one customer are compared column by column, in the customer's language and in
// Italian. They differ in where the bank is named: F1 gives a bank code in its header, F2 gives
// bank coordinates of its own.
TEST_F(DbEsecuzione, TheColumnsOfTheLanguageTheAddressTheBalanceAndTheBank)
{
    // No e_mail_fatture is set, and both the sales and the administration address are. The invoice
    // must take the sales one, which shows that it comes earlier in the chain.
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '02', e_mail_amministrazione = 'amm@c1.it', "
                                "e_mail_vendite = 'ven@c1.it' where codice = 'C1'"));
    // The balance expected below is this 40 plus the 15 of the bolla added further down, hence 55.
    esegui_ditta(QStringLiteral("update cfg set importo_saldo = 40 where tipo = 'C' and codice = 'C1'"));
    esegui_ditta(QStringLiteral("update cli set tba_codice = 'B2', cin = 'K', iban = 'IT00CLI' where codice = 'C1'"));
    vendite->banca(QStringLiteral("B1"), {{QStringLiteral("codice_abi"), v("01111")}});
    vendite->banca(QStringLiteral("B2"), {{QStringLiteral("codice_abi"), v("02222")}});
    // A bolla not yet invoiced counts on the customer's credit.
    doc("BX", QStringLiteral("bolla"), QStringLiteral("C1"),
        {{QStringLiteral("tdo_codice"), v("BO1")},
         {QStringLiteral("situazione"), v("evaso")},
         {QStringLiteral("importo_totale"), 15}},
        {});
    fattura("F1", "C1", QDate(2024, 3, 1), {{QStringLiteral("tba_codice"), v("B1")}});
    fattura("F2", "C1", QDate(2024, 3, 2), {{QStringLiteral("codice_abi"), v("03333")}});
    // The time stamp is read along with the language, so that rewriting the row with an unchanged
    // language would still be noticed. The coalesce is needed because concat gives NULL as soon as
    // one of its parts is NULL.
    const QString riga_utente = QStringLiteral("select concat(codice_lingua, '|', coalesce(data_ora, '')) from "
                                               "arc.utn where codice = '") +
        m->sessione.utente_attivo + u'\'';
    const QString utente_prima = admin().scalar(riga_utente);
    for (bool italiano : {false, true}) {
        SCOPED_TRACE(italiano);
        TSTAVEN* f = batch("STAFAIV");
        ASSERT_TRUE(f);
        f->v_stampa_italiano->set_Checked(italiano);
        ASSERT_EQ(selezione(f).size(), 2);
        TMyQuery* q = f->query;
        // selezione has walked to the end, so the query must go back to F1 before its columns are
        // read.
        q->First();
        const auto c = [q](const char* n) { return q->FieldByName(QLatin1String(n))->AsString(); };
        EXPECT_EQ(c("codice_lingua"), italiano ? QStringLiteral("00") : QStringLiteral("02"));
        EXPECT_EQ(c("email"), QStringLiteral("ven@c1.it")) << "an invoice falls back to the sales address";
        EXPECT_EQ(q->FieldByName(QStringLiteral("importo_saldo_cliente"))->AsFloat(), 55);
        // F1's bank code B1 wins over the customer's B2, but the header has no coordinates of its
        // own, so cin and iban still come from the customer.
        EXPECT_EQ(c("tba_codice_abi"), QStringLiteral("01111")) << "the header's bank";
        EXPECT_EQ(c("cin"), QStringLiteral("K")) << "the customer's";
        EXPECT_EQ(c("iban"), QStringLiteral("IT00CLI"));
        q->Next();
        // F2 is the reverse: it names no bank code, so the bank is the customer's B2. It does
        // carry its own codice_abi, and then the customer's cin and iban must stay out, or they
        // would be printed beside the coordinates of a different bank.
        EXPECT_EQ(c("tba_codice_abi"), QStringLiteral("02222")) << "the customer's bank";
        EXPECT_EQ(c("codice_abi"), QStringLiteral("03333"));
        EXPECT_EQ(c("cin"), QString()) << "the header names its own bank";
        EXPECT_EQ(c("iban"), QString());
        chiudi(f);
    }
    EXPECT_EQ(admin().scalar(riga_utente), utente_prima) << "the user's row is never written";
}

// Each kind tries its own address first. The invoice finds the invoice address and the quote the
// quotes address. The bolla has no address of its own here and the sales one is empty, so it ends
// at the administration address.
TEST_F(DbEsecuzione, TheEmailFollowsTheKindsChain)
{
    esegui_ditta(QStringLiteral("update nom set e_mail_amministrazione = 'amm@c1.it', e_mail_vendite = '', "
                                "e_mail_preventivi_clienti = 'prev@c1.it', e_mail_fatture = 'fat@c1.it' where "
                                "codice = 'C1'"));
    fattura("F1", "C1", QDate(2024, 3, 1));
    doc("Q1", QStringLiteral("preventivo"), QStringLiteral("C1"),
        {{QStringLiteral("tdo_codice"), v("PR1")}, {QStringLiteral("data_documento"), QDate(2024, 3, 1)}},
        {riga_art("A1", 1)});
    doc("B1", QStringLiteral("bolla"), QStringLiteral("C1"),
        {{QStringLiteral("tdo_codice"), v("BO1")},
         {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
         {QStringLiteral("situazione"), v("inserito")},
         {QStringLiteral("ese_codice"), v("2024")}},
        {riga_art("A1", 1)});
    for (const auto& [programma, attesa] :
         {std::pair{"STAFAIV", "fat@c1.it"}, std::pair{"STAPREV", "prev@c1.it"}, std::pair{"STABOLV", "amm@c1.it"}}) {
        SCOPED_TRACE(programma);
        TSTAVEN* f = batch(programma);
        ASSERT_TRUE(f);
        ASSERT_EQ(selezione(f).size(), 1);
        EXPECT_EQ(f->query->FieldByName(QStringLiteral("email"))->AsString(), QLatin1String(attesa));
        chiudi(f);
    }
}

// The origin order row's currency and rates: straight from an order row, or
// through the delivery note row that came from it.
TEST_F(DbEsecuzione, TheOscillationColumnsOfAnOrderAndADeliveryNoteOrigin)
{
    // Three different rates for one currency: 1.2 on the currency itself, 1.1 dated 10 January and
    // 1.3 dated 10 February. Any value read below can thus be traced to one source.
    vendite->riga(QStringLiteral("tva"),
                  {{QStringLiteral("codice"), v("USD")}, {QStringLiteral("cambio_oscillazione_cambi"), 1.2}});
    vendite->riga(QStringLiteral("tvf"),
                  {{QStringLiteral("tva_codice"), v("USD")},
                   {QStringLiteral("data"), QDate(2024, 1, 10)},
                   {QStringLiteral("cambio"), 1.1}});
    vendite->riga(QStringLiteral("tvf"),
                  {{QStringLiteral("tva_codice"), v("USD")},
                   {QStringLiteral("data"), QDate(2024, 2, 10)},
                   {QStringLiteral("cambio"), 1.3}});
    // The order has the date of the 1.1 rate. Its single row gets number 2, which is why
    // doc_riga_origine is 2 wherever a later document points at it.
    const int ordine = doc("O1", QStringLiteral("ordine"), QStringLiteral("C1"),
                           {{QStringLiteral("data_documento"), QDate(2024, 1, 10)}},
                           {{{QStringLiteral("art_codice"), v("A1")},
                             {QStringLiteral("tva_codice"), v("USD")},
                             {QStringLiteral("prezzo"), 9},
                             {QStringLiteral("percentuale_oscillazione_cambio"), 3}}});
    // The delivery note has the date of the 1.3 rate, and its row points back to the order row. An
    // invoice row that names the note reaches the order in two steps.
    const int ddt = doc("D1", QStringLiteral("ddt"), QStringLiteral("C1"),
                        {{QStringLiteral("data_documento"), QDate(2024, 2, 10)}},
                        {{{QStringLiteral("art_codice"), v("A1")},
                          {QStringLiteral("documento_origine"), v("ordine ven")},
                          {QStringLiteral("doc_progressivo_origine"), ordine},
                          {QStringLiteral("doc_riga_origine"), 2}}});
    // One row for each path: row 2 comes from the order, row 4 from the delivery note and row 6
    // from nothing.
    fattura("F1", "C1", QDate(2024, 3, 1), {},
            {riga_art("A1", 1,
                      {{QStringLiteral("documento_origine"), v("ordine ven")},
                       {QStringLiteral("doc_progressivo_origine"), ordine},
                       {QStringLiteral("doc_riga_origine"), 2}}),
             riga_art("A1", 2,
                      {{QStringLiteral("documento_origine"), v("ddt ven")},
                       {QStringLiteral("doc_progressivo_origine"), ddt},
                       {QStringLiteral("doc_riga_origine"), 2}}),
             riga_art("A1", 3)});
    TSTAVEN* f = batch("STAFAIV");
    ASSERT_TRUE(f);
    ASSERT_EQ(selezione(f), (QStringList{"F1/2", "F1/4", "F1/6"}));
    TMyQuery* q = f->query;
    const auto n = [q](const char* c) { return q->FieldByName(QLatin1String(c))->AsFloat(); };
    const auto t = [q](const char* c) { return q->FieldByName(QLatin1String(c))->AsString(); };
    q->First();
    EXPECT_EQ(t("tva_codice_oc"), QStringLiteral("USD"));
    EXPECT_EQ(n("prezzo_oc"), 9);
    EXPECT_EQ(n("perc_oscillazione_cambio_oc"), 3);
    EXPECT_DOUBLE_EQ(n("cambio_documento_oscill_cambio"), 1.1) << "on the order's date";
    EXPECT_DOUBLE_EQ(n("cambio_ordine_oscill_cambio_tva"), 1.2);
    EXPECT_DOUBLE_EQ(n("cambio_ordine_oscill_cambio"), 1.1);
    // Row 4 separates the two dates: the document rate follows the note it came from (1.3), while
    // the order rate still follows the order behind that note (1.1). On row 2 both documents are
    // the order, so both rates are 1.1.
    q->Next();
    EXPECT_EQ(t("tva_codice_oc"), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(n("cambio_documento_oscill_cambio"), 1.3) << "on the delivery note's date";
    EXPECT_DOUBLE_EQ(n("cambio_ordine_oscill_cambio"), 1.1);
    q->Next();
    EXPECT_TRUE(q->FieldByName(QStringLiteral("tva_codice_oc"))->IsNull());

    // The insert's parameters from the current row.
    f->query_sor->SQL().set_Text(QStringLiteral(
        "select :tva_codice_oscillazione_cambio, :percentuale_oscillazione_cambio, :prezzo_ordine_oscill_cambio, "
        ":cambio_documento_oscill_cambio, :cambio_ordine_oscill_cambio"));
    // Back on the row that comes straight from the order, since the method reads the values from
    // the query's current row.
    q->First();
    f->assegna_oscillazione_cambio();
    EXPECT_EQ(f->query_sor->ParamByName(QStringLiteral("tva_codice_oscillazione_cambio"))->AsString(),
              QStringLiteral("USD"));
    // Two order rates are available on this row, 1.2 from the currency and 1.1 from the dated
    // rates. The parameter takes the currency's.
    EXPECT_DOUBLE_EQ(f->query_sor->ParamByName(QStringLiteral("cambio_ordine_oscill_cambio"))->AsFloat(), 1.2)
        << "the currency's own oscillation rate first";
    EXPECT_DOUBLE_EQ(f->query_sor->ParamByName(QStringLiteral("prezzo_ordine_oscill_cambio"))->AsFloat(), 9);
    // A marker value: had the method written anything for row 6, even an empty text, the X would
    // be gone. Parameters set for an earlier row therefore stay as they are when a row has no
    // origin.
    f->query_sor->ParamByName(QStringLiteral("tva_codice_oscillazione_cambio"))->set_AsString(QStringLiteral("X"));
    q->Last();
    f->assegna_oscillazione_cambio();
    EXPECT_EQ(f->query_sor->ParamByName(QStringLiteral("tva_codice_oscillazione_cambio"))->AsString(),
              QStringLiteral("X"))
        << "a row without an origin order changes nothing";
}

// No order with key 77 is stored here, so both columns have to be read from the delivery note's
// row itself and not from the order that row refers to.
TEST_F(DbEsecuzione, ADeferredInvoiceRowNamesItsDeliveryNotesOrigin)
{
    const int ddt = doc("D1", QStringLiteral("ddt"), QStringLiteral("C1"),
                        {{QStringLiteral("data_documento"), QDate(2024, 2, 10)}},
                        {{{QStringLiteral("art_codice"), v("A1")},
                          {QStringLiteral("documento_origine"), v("ordine ven")},
                          {QStringLiteral("doc_progressivo_origine"), 77}}});
    vendite->tipo_documento(QStringLiteral("FD1"), QStringLiteral("fattura differita"));
    doc("F1", QStringLiteral("fattura differita"), QStringLiteral("C1"),
        {{QStringLiteral("tdo_codice"), v("FD1")},
         {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
         {QStringLiteral("situazione"), v("inserito")},
         {QStringLiteral("ese_codice"), v("2024")}},
        {riga_art("A1", 1,
                  {{QStringLiteral("documento_origine"), v("ddt ven")},
                   {QStringLiteral("doc_progressivo_origine"), ddt},
                   {QStringLiteral("doc_riga_origine"), 2}})});
    TSTAVEN* f = batch("STAFADV");
    ASSERT_TRUE(f);
    ASSERT_EQ(selezione(f).size(), 1);
    EXPECT_EQ(f->query->FieldByName(QStringLiteral("fadv_documento_origine"))->AsString(),
              QStringLiteral("ordine ven"));
    EXPECT_EQ(f->query->FieldByName(QStringLiteral("fadv_doc_progressivo_origine"))->AsInteger(), 77);
}

// ---------------------------------------------------------------------------
// The checks of the driver

TEST_F(DbEsecuzione, DocumentsWithDifferentTemplatesStopTheRun)
{
    impostazione_foglio(QStringLiteral("dit05"), QStringLiteral("template_documento_vendite"), QStringLiteral("si"));
    // Has to precede batch(): the class registered under this name is what opening the program
    // creates, and it is the one that records the output step.
    vcl::register_form<TSTAFAIVREG>(QStringLiteral("TSTAFAIV"));
    esegui_ditta(QStringLiteral("update art set template_fattura_immediata = 'ROSSO' where codice = 'A1'"));
    esegui_ditta(QStringLiteral("update art set template_fattura_immediata = 'VERDE' where codice = 'A2'"));
    fattura("F1", "C1", QDate(2024, 3, 1), {}, {riga_art("A1", 1)});
    fattura("F2", "C1", QDate(2024, 3, 2), {}, {riga_art("A2", 1)});
    TSTAVEN* f = batch("STAFAIV");
    ASSERT_TRUE(f);
    // The form closes itself during the run and may be deleted by the deferred deletions below.
    // The guarded pointer then becomes null, whereas `f` would be left dangling.
    QPointer<TSTAVEN> viva(f);
    // The expected text and its answer are set before the run starts, because the run waits inside
    // the message until it is answered. The template names are listed once each, separated by
    // carriage returns.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("sono presenti documenti con template di stampa diversi\rnon è "
                                          "possibile eseguire l'operazione\r\rROSSO\rVERDE"));
    f->esegui_elaborazione_documenti();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(uscita_registrata::volte, 0);
    EXPECT_TRUE(!viva || !viva->isVisible()) << "the form closes";
}

// The same single template is announced in different words according to how the form was opened: a
// batch speaks of the document code, a single document of the article.
TEST_F(DbEsecuzione, OneArticleTemplateReplacesTheModelWithANotice)
{
    impostazione_foglio(QStringLiteral("dit05"), QStringLiteral("template_documento_vendite"), QStringLiteral("si"));
    vcl::register_form<TSTAFAIVREG>(QStringLiteral("TSTAFAIV"));
    esegui_ditta(QStringLiteral("update art set template_fattura_immediata = 'rosso' where codice = 'A1'"));
    // A2 has no template and A1 has one. An empty name does not count as a different template, so
    // there is a single model and the run goes on.
    const int p = fattura("F1", "C1", QDate(2024, 3, 1), {}, {riga_art("A2", 1), riga_art("A1", 2)});
    TSTAVEN* f = batch("STAFAIV");
    ASSERT_TRUE(f);
    driver->answer_message(
        vcl::mrOk, QStringLiteral("per la stampa verrà utilizzato il modello presente nel codice documento\rrosso"));
    f->esegui_elaborazione_documenti();
    // The name is put in upper case and given its extension: "rosso" becomes "ROSSO.RTM".
    EXPECT_EQ(f->nome_template, QStringLiteral("ROSSO.RTM"));
    EXPECT_EQ(uscita_registrata::volte, 1);
    chiudi(f);

    // One document: the article's template, told as the article's.
    f = apri(QStringLiteral("STAFAIV"), p);
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("per la stampa verrà utilizzato il modello presente nell'articolo\rrosso"));
    f->esegui_elaborazione_documenti();
    EXPECT_EQ(f->nome_template, QStringLiteral("ROSSO.RTM"));
    chiudi(f);

    // One document whose code names the template: the chosen model stays.
    esegui_ditta(QStringLiteral("update art set template_fattura_immediata = ''"));
    esegui_ditta(QStringLiteral("update tdo set template = 'GIALLO' where codice = 'FT1'"));
    f = apri(QStringLiteral("STAFAIV"), p);
    ASSERT_TRUE(f);
    // A model the user is taken to have chosen already. No message is prepared for this run, and
    // the name must come through unchanged.
    f->nome_template = QStringLiteral("SCELTO.RTM");
    f->esegui_elaborazione_documenti();
    EXPECT_EQ(f->nome_template, QStringLiteral("SCELTO.RTM"));
    // The third output of this test: one from the batch and two from the single document.
    EXPECT_EQ(uscita_registrata::volte, 3);
}

// The warning lists 7 before 12. Sorting the keys as text would put "12" first, and so would
// sorting by date, since 12 is dated February and 7 March.
TEST_F(DbEsecuzione, ZeroTotalsAreAskedAboutInKeyOrder)
{
    vcl::register_form<TSTAFAIVREG>(QStringLiteral("TSTAFAIV"));
    vcl::register_form<TSTAPREVREG>(QStringLiteral("TSTAPREV"));
    for (int p = 1; p <= 12; ++p)
        esegui_ditta(QStringLiteral("insert into fvt (progressivo, tipo_documento) values (:p, 'altro')"), {p});
    // Twelve filler headers of another kind are stored, and two are removed again to make room for
    // documents with exactly these keys. The remaining ten are not of the invoice's kind and so do
    // not appear in the question.
    esegui_ditta(QStringLiteral("delete from fvt where progressivo in (7, 12)"));
    // Keys 12 and 7, the later one dated first.
    vendite->riga(QStringLiteral("fvt"),
                  {{QStringLiteral("progressivo"), 12},
                   {QStringLiteral("tipo_documento"), v("fattura immediata")},
                   {QStringLiteral("cli_codice"), v("C1")},
                   {QStringLiteral("tdo_codice"), v("FT1")},
                   {QStringLiteral("data_documento"), QDate(2024, 2, 1)},
                   {QStringLiteral("situazione"), v("inserito")},
                   {QStringLiteral("ese_codice"), v("2024")}});
    vendite->riga(QStringLiteral("fvt"),
                  {{QStringLiteral("progressivo"), 7},
                   {QStringLiteral("tipo_documento"), v("fattura immediata")},
                   {QStringLiteral("cli_codice"), v("C1")},
                   {QStringLiteral("tdo_codice"), v("FT1")},
                   {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                   {QStringLiteral("situazione"), v("inserito")},
                   {QStringLiteral("ese_codice"), v("2024")}});
    const QString domanda = QStringLiteral("i documenti con i progressivi indicati di seguito hanno totale uguale a "
                                           "zero\r\r7\r12\r\r\rproseguire nella stampa dei documenti");
    TSTAVEN* f = batch("STAFAIV");
    ASSERT_TRUE(f);
    QPointer<TSTAVEN> viva(f);
    driver->answer_message(vcl::mrNo, domanda);
    f->esegui_elaborazione_documenti();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(uscita_registrata::volte, 0);
    EXPECT_TRUE(!viva || !viva->isVisible()) << "No closes the form";

    f = batch("STAFAIV");
    ASSERT_TRUE(f);
    // The same question with the other answer. The first run stopped before any output, so the
    // documents are still there to be asked about.
    driver->answer_message(vcl::mrYes, domanda);
    f->esegui_elaborazione_documenti();
    EXPECT_EQ(uscita_registrata::volte, 1);
    chiudi(f);

    f = batch("STAFAIV");
    ASSERT_TRUE(f);
    f->stampa_diretta_pdf = true;
    f->esegui_elaborazione_documenti();
    EXPECT_EQ(uscita_registrata::volte, 2) << "straight to PDF: no question";
    chiudi(f);

    // A supplier's delivery note has no total to check.
    vcl::register_form<TSTADDTFREG>(QStringLiteral("TSTADDTF"));
    // Also stored without a total. With no message prepared, the run has to reach the output step
    // on its own and bring the count to three.
    doc("D1", QStringLiteral("ddt fornitori"), QStringLiteral("S1"),
        {{QStringLiteral("tdo_codice"), v("DF1")},
         {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
         {QStringLiteral("situazione"), v("inserito")},
         {QStringLiteral("ese_codice"), v("2024")}},
        {riga_art("A1", 1)});
    f = batch("STADDTF");
    ASSERT_TRUE(f);
    f->esegui_elaborazione_documenti();
    EXPECT_EQ(uscita_registrata::volte, 3);
}

// An invoice dated 1 April without a number would be numbered after number 4, which is already
// dated 1 May. An invoice is refused for this; a quote gets the message and is printed.
TEST_F(DbEsecuzione, AnUnnumberedInvoiceBeforeANumberedOneIsRefused)
{
    vcl::register_form<TSTAFAIVREG>(QStringLiteral("TSTAFAIV"));
    vcl::register_form<TSTAPREVREG>(QStringLiteral("TSTAPREV"));
    // Applied to all the document codes, the quotes' as well, so the different outcome below comes
    // from the kind of document and not from this setting.
    esegui_ditta(QStringLiteral("update tdo set numerazione_fiscale = 'si'"));
    const int numerata = fattura("F1", "C1", QDate(2024, 5, 1), {{QStringLiteral("numero_documento"), 4}});
    const int nuova = fattura("F2", "C1", QDate(2024, 4, 1));
    // The key named in the message is that of the later, numbered document, not of the one being
    // printed.
    const QString messaggio = QStringLiteral("sono presenti documenti in data successiva con numerazione non "
                                             "congruente\ril primo è il progressivo: ") +
        QString::number(numerata) + QStringLiteral("\rvariare la data o il numero del documento");
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"), nuova);
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, messaggio);
    // Started from the button and not by calling the run directly, because the state of the button
    // after the refusal is part of what is checked.
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    EXPECT_EQ(uscita_registrata::volte, 0);
    EXPECT_TRUE(f->isVisible()) << "the form stays";
    EXPECT_TRUE(f->v_conferma->isVisible() && f->v_conferma->isEnabled()) << "for another try";
    chiudi(f);

    const auto preventivo = [this](const char* nome, const QDate& data, int numero) {
        return doc(nome, QStringLiteral("preventivo"), QStringLiteral("C1"),
                   {{QStringLiteral("tdo_codice"), v("PR1")},
                    {QStringLiteral("importo_totale"), 100},
                    {QStringLiteral("data_documento"), data},
                    {QStringLiteral("numero_documento"), numero}},
                   {riga_art("A1", 1)});
    };
    const int q1 = preventivo("Q1", QDate(2024, 5, 1), 4);
    // Number 0 stands for a quote not numbered yet, and its date is earlier than that of Q1, which
    // has number 4: the same situation as with the two invoices.
    const int q2 = preventivo("Q2", QDate(2024, 4, 1), 0);
    f = apri(QStringLiteral("STAPREV"), q2);
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, QStringLiteral("il primo è il progressivo: ") + QString::number(q1));
    f->esegui_elaborazione_documenti();
    EXPECT_EQ(uscita_registrata::volte, 1) << "a quote goes on";
}

// ---------------------------------------------------------------------------
// The receipt and the output step

TEST_F(DbEsecuzione, ACorrispettivosReceiptIsWrittenBeforeTheOutputStep)
{
    vcl::register_form<TSTACORVREG>(QStringLiteral("TSTACORV"));
    vendite->riga(QStringLiteral("tts"),
                  {{QStringLiteral("codice"), v("CO")}, {QStringLiteral("tipo_venneg"), v("1")}});
    vendite->riga(QStringLiteral("tpa"),
                  {{QStringLiteral("codice"), v("P1")}, {QStringLiteral("tts_codice_fisse"), v("CO")}});
    vendite->riga(QStringLiteral("tng"),
                  {{QStringLiteral("codice"), v("TNG")},
                   {QStringLiteral("registratore"), v("registratore")},
                   {QStringLiteral("cartella_scontrini"), v("c:\\scontrini")},
                   {QStringLiteral("reparto_registratore_cassa"), v("1")},
                   {QStringLiteral("secondi_emissione_scontrino"), 0}});
    // The register code R1 becomes part of the file names used below: SCONTRR1.TXT for the command
    // and LASTSCOR1.TXT for the answer.
    esegui_arc(QStringLiteral("update utn set registratore_fiscale = 'R1'"));
    // Comes after the user and register rows have been written, so that what is opened from here
    // on finds them.
    riapri();
    // With scontrino_totale the receipt has one line for the whole document in place of one for
    // each article.
    esegui_ditta(QStringLiteral("update tdo set emissione_scontrino = 'si', scontrino_totale = 'si' where codice = "
                                "'CO1'"));
    cartelle.make_dir(QStringLiteral("c/scontrini"));
    // The first argument is the document's name for the tests; the customer is C1 in both calls.
    // The rows of 10 and 9 add up to the header's total of 19.
    const auto corrispettivo = [this](const char* nome, const char* situazione) {
        return doc(nome, QStringLiteral("corrispettivo"), QStringLiteral("C1"),
                   {{QStringLiteral("tdo_codice"), v("CO1")},
                    {QStringLiteral("tpa_codice"), v("P1")},
                    {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                    {QStringLiteral("situazione"), v(situazione)},
                    {QStringLiteral("ese_codice"), v("2024")},
                    {QStringLiteral("importo_totale"), 19}},
                   {riga_art("A1", 1, {{QStringLiteral("importo"), 10}, {QStringLiteral("quantita"), 1}}),
                    riga_art("A2", 2, {{QStringLiteral("importo"), 9}, {QStringLiteral("quantita"), 1}})});
    };
    const auto lotteria = [this] {
        // Stands in for the user at the input dialog: nothing entered, Esc not pressed, confirmed.
        // Prepared just for the first print, as the reprint is not expected to show it.
        driver->handle_form(QStringLiteral("TIMPALF"), [](QWidget* w) {
            auto* d = static_cast<TIMPALF*>(w);
            d->valore_passato = QString();
            d->premuto_escape = false;
            return int(vcl::mrOk);
        });
    };
    const QString comando = cartelle.path(QStringLiteral("c/scontrini/SCONTRR1.TXT"));
    // The register has answered already: the emitter reads it at once.
    cartelle.write_bytes(QStringLiteral("c/scontrini/LASTSCOR1.TXT"), "00010002\r\nMATR99\r\n");
    // The recorder looks for this file at the moment the output step runs. Checking for it after
    // the run could not tell whether the receipt came before or after the print.
    uscita_registrata::file_atteso = comando;
    const int p = corrispettivo("C1", "inserito");
    lotteria();
    TSTAVEN* f = apri(QStringLiteral("STACORV"), p);
    ASSERT_TRUE(f);
    f->esegui_elaborazione_documenti();
    EXPECT_EQ(uscita_registrata::volte, 1);
    EXPECT_TRUE(uscita_registrata::file_presente) << "written before the output step";
    QFile file(comando);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = file.readAll().split('\n');
    file.close();
    // Two article rows but a single line starting with "R,": the receipt carries the total alone.
    // The size is tested before the second line is read, so a short file fails the check without
    // reading past the end.
    EXPECT_EQ(std::count_if(righe.begin(), righe.end(), [](const QByteArray& r) { return r.startsWith("R,"); }), 1);
    EXPECT_TRUE(righe.size() > 1 && righe[1].contains("TOTALE SCONTRINO"));
    chiudi(f);

    // A reprint emits nothing.
    QFile::remove(comando);
    const int r = corrispettivo("C2", "evaso");
    f = apri(QStringLiteral("STACORV"), r);
    ASSERT_TRUE(f);
    f->esegui_elaborazione_documenti();
    EXPECT_EQ(uscita_registrata::volte, 2);
    EXPECT_FALSE(QFileInfo::exists(comando));
}

// The complete path from the confirm button. At the output step the selection must still be open,
// since the print reads its rows from there, and it must hold both rows of the invoice in sequence
// order.
TEST_F(DbEsecuzione, ABatchFirstPrintReachesTheOutputStepWithItsSelectionOpen)
{
    vcl::register_form<TSTAFAIVREG>(QStringLiteral("TSTAFAIV"));
    fattura("F1", "C1", QDate(2024, 3, 1), {}, {riga_art("A1", 1), riga_art("A2", 2)});
    TSTAVEN* f = batch("STAFAIV");
    ASSERT_TRUE(f);
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    EXPECT_EQ(uscita_registrata::volte, 1);
    EXPECT_TRUE(uscita_registrata::selezione_aperta);
    EXPECT_EQ(nominate(QStringLiteral("fvt"), uscita_registrata::righe), (QStringList{"F1/2", "F1/4"}));
}

TEST_F(DbEsecuzione, TheLanguageNamesOfTheSystemOrItalian)
{
    vcl::register_form<TSTAFAIVREG>(QStringLiteral("TSTAFAIV"));
    esegui_arc(QStringLiteral("insert into lin (codice, lingua_01, lingua_05) values ('LIN', 'inglese', 'russo')"));
    // The table may have been read before the new row was stored; closing it makes the next use
    // read it again.
    m->lin->Close();
    fattura("F1", "C1", QDate(2024, 3, 1));
    for (bool italiano : {false, true}) {
        SCOPED_TRACE(italiano);
        TSTAVEN* f = batch("STAFAIV");
        ASSERT_TRUE(f);
        f->v_stampa_italiano->set_Checked(italiano);
        f->esegui_elaborazione_documenti();
        // When printing in Italian every name is "italiano", also those with a value in the table.
        // Otherwise each one is read from its column, and lingua_02, which was not filled in,
        // stays empty.
        EXPECT_EQ(f->lingua_01, italiano ? QStringLiteral("italiano") : QStringLiteral("inglese"));
        EXPECT_EQ(f->lingua_02, italiano ? QStringLiteral("italiano") : QString());
        EXPECT_EQ(f->lingua_05, italiano ? QStringLiteral("italiano") : QStringLiteral("russo"));
        chiudi(f);
    }
}

// One sheet for each document, although each bolla has two rows in the selection: a change of
// document counts, not a change of row. The order is that of the selection, by date, so b2 of 1
// March precedes b1 of 2 March.
TEST_F(DbEsecuzione, OnlyTransportSheetsPrintTheSheetOfEachSelectedDocument)
{
    vcl::register_form<TSTABOLVREG>(QStringLiteral("TSTABOLV"));
    const auto bolla = [this](const char* nome, const QDate& data) {
        return doc(nome, QStringLiteral("bolla"), QStringLiteral("C1"),
                   {{QStringLiteral("tdo_codice"), v("BO1")},
                    {QStringLiteral("data_documento"), data},
                    {QStringLiteral("situazione"), v("inserito")},
                    {QStringLiteral("ese_codice"), v("2024")}},
                   {riga_art("A1", 1), riga_art("A2", 2)});
    };
    const int b1 = bolla("B1", QDate(2024, 3, 2));
    const int b2 = bolla("B2", QDate(2024, 3, 1));
    // The cast relies on the registration above: with a different class under that name the object
    // would not be a TSTABOLVREG and reading schede_documenti would be undefined.
    auto* f = static_cast<TSTABOLVREG*>(batch("STABOLV"));
    ASSERT_TRUE(f);
    scegli(f->v_scheda_trasporto, QStringLiteral("solo scheda trasporto"));
    f->esegui_elaborazione_documenti();
    EXPECT_EQ(f->schede_documenti, (QList<int>{b2, b1}));
    EXPECT_EQ(uscita_registrata::volte, 0) << "nothing else prints";
    // The key must be back at 0 after the sheets, because 0 is what marks a form opened for a
    // batch.
    EXPECT_EQ(f->progressivo_passato, 0) << "the form stays in batch mode";
}

TEST_F(DbEsecuzione, EscInTheAgentsDialogClosesTheFormAndStopsTheRun)
{
    vcl::register_form<TSTAFAIVREG>(QStringLiteral("TSTAFAIV"));
    // Overrides the "no" from SetUp, so that confirming the form opens the filter dialogs one
    // after the other.
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("richiesta_filtri"), QStringLiteral("si"));
    fattura("F1", "C1", QDate(2024, 3, 1));
    TSTAVEN* f = batch("STAFAIV");
    ASSERT_TRUE(f);
    QPointer<TSTAVEN> viva(f);
    // Both answers are prepared before the click, as the dialogs open inside it. The customers'
    // dialog is confirmed so that the run goes on to the agents' one, where Esc is pressed.
    rispondi_dialogo(QStringLiteral("TSELCLI"),
                     [](QWidget* d) { d->findChild<vcl::TRzBitBtn*>(QStringLiteral("v_conferma"))->click(); });
    rispondi_dialogo(QStringLiteral("TSELTAG"), [](QWidget* d) {
        QTest::keyClick(d->findChild<trzedit_vx*>(QStringLiteral("v_da_tag_codice")), Qt::Key_Escape);
    });
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    // Lets events still waiting run before the deferred deletions are delivered, so the form has
    // finished closing when it is checked.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(uscita_registrata::volte, 0);
    EXPECT_TRUE(!viva || !viva->isVisible());
}

// ---------------------------------------------------------------------------
// The services of the per-document run

TEST_F(DbEsecuzione, TheWorkTableHookSetsTheUserTheBarcodeAndTheSortValue)
{
    TSTAVEN* f = batch("STAFAIV");
    ASSERT_TRUE(f);
    // DO is a MySQL statement that evaluates its expressions and returns nothing, so executing it
    // touches no table. It names each parameter the hook reads or sets, and the values can be
    // examined after the execution.
    f->query_sor->SQL().set_Text(
        QStringLiteral("do :utn_codice, :barcode_documento, :ordinamento, :tdo_codice, :progressivo, "
                       ":cli_descrizione1_legale, :tag_codice, :cli_codice, :cli_tzo_codice, :cli_tps_codice, "
                       ":tub_codice, :nom_codice_raggruppamento"));
    const auto p = [f](const char* n) { return f->query_sor->ParamByName(QLatin1String(n)); };
    p("tdo_codice")->set_AsString(QStringLiteral("FT1"));
    p("progressivo")->set_AsInteger(123);
    // Each sort choice is paired with the parameter its value is copied from. A document date has
    // no such parameter, and the sort value is then expected to be empty.
    const std::pair<const char*, const char*> voci[] = {
        {"descrizione cliente", "cli_descrizione1_legale"},
        {"agente", "tag_codice"},
        {"cliente", "cli_codice"},
        {"zona", "cli_tzo_codice"},
        {"zona spedizione", "cli_tps_codice"},
        {"ubicazione", "tub_codice"},
        {"nominativo raggruppamento", "nom_codice_raggruppamento"},
        {"data documento", nullptr},
    };
    for (const auto& [voce, parametro] : voci) {
        SCOPED_TRACE(voce);
        // Every parameter gets a text containing its own name, and the texts of earlier rounds
        // stay in place. A value copied from the wrong parameter would therefore be recognised.
        if (parametro)
            p(parametro)->set_AsString(QStringLiteral("valore di ") + QLatin1String(parametro));
        // A leftover value that the hook must replace in each round, with an empty text in the
        // last one too.
        p("ordinamento")->set_AsString(QStringLiteral("prima"));
        scegli(f->v_ordinamento, QLatin1String(voce));
        // The hook runs as part of the execution: nothing else between the preparation and the
        // checks sets the user, the barcode or the sort value.
        f->query_sor->ExecSQL();
        EXPECT_EQ(p("utn_codice")->AsString(), m->sessione.utente_attivo);
        // Built from the document code and the key set above: "V-", then FT1, a dash and 123.
        EXPECT_EQ(p("barcode_documento")->AsString(), QStringLiteral("V-FT1-123"));
        EXPECT_EQ(p("ordinamento")->AsString(),
                  parametro ? QStringLiteral("valore di ") + QLatin1String(parametro) : QString());
    }
}

// 31 and 33 are named by the form and have no rows, so they go. 32 is named too but has a row and
// stays. 34 is empty but no field names it, which shows that the deletion is limited to the
// movements of this run.
TEST_F(DbEsecuzione, EmptyMovementsAreDeletedAndMovementsWithRowsKept)
{
    for (int p : {31, 32, 33, 34})
        vendite->riga(QStringLiteral("mmt"), {{QStringLiteral("progressivo"), p}});
    vendite->riga(QStringLiteral("mmr"), {{QStringLiteral("progressivo"), 32}, {QStringLiteral("riga"), 1}});
    TSTAVEN* f = batch("STAFAIV");
    ASSERT_TRUE(f);
    f->progressivo_mmt = 31;
    f->progressivo_mmt_collegato = 32;
    f->progressivo_mmt_dsb = 33;
    f->cancella_movimenti_vuoti();
    EXPECT_EQ(admin().scalar(QStringLiteral("select group_concat(progressivo order by progressivo) from arc_test.mmt")),
              QStringLiteral("32,34"));
}

TEST_F(DbEsecuzione, TotalsResetAndLanguageTexts)
{
    TSTAVEN* f = batch("STAFAIV");
    ASSERT_TRUE(f);
    f->totale = 5;
    f->iva_no_rivalsa = 2;
    // An entry in the middle of the VAT table, filled with both an amount and a code, shows that
    // the reset goes beyond the plain totals and clears texts as well as numbers.
    f->aliquote_iva[6].imponibile = 3;
    f->aliquote_iva[6].tiv_codice = QStringLiteral("22");
    f->azzera_totali();
    EXPECT_EQ(f->totale, 0);
    EXPECT_EQ(f->iva_no_rivalsa, 0);
    EXPECT_EQ(f->aliquote_iva[6].imponibile, 0);
    EXPECT_TRUE(f->aliquote_iva[6].tiv_codice.isEmpty());
    // Stored before the descriptions are opened, so the query for EN has a row to find.
    esegui_arc(QStringLiteral("insert into deslin (codice) values ('EN')"));
    f->apri_descrizioni_lingua(QStringLiteral("EN"));
    EXPECT_FALSE(f->query_descrizioni_lingua->IsEmpty());
}

} // namespace
