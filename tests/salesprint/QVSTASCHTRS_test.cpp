// The transport sheet of a travelling sales document: the memo's lines
// over fixture transport-sheet rows, the sheet printed to a PDF and read
// back, the printer pressed by default, the form closed after the print,
// and the sales print's opener for the single document and for a batch.
#include "QVSTASCHTRS.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "ProgrammiDiProva.h"
#include "StampaDiProva.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "TextComponents.h"
#include "TppReport.h"
#include "VerificaPdf.h"
#include "raizeedit_vx.h"
#include "stampa_vendite_di_prova.h"

namespace {

using vx_test::Campi;

// What one sheet gave.
struct foglio {
    // Copied from the report's memo component after the print; it stays empty when the form has no
    // pp_Memo, so a test has to check it before taking its first or last line.
    QStringList memo;
    // The same sheet read back from the PDF on disk, which can differ from the memo when the print
    // clips or drops a line.
    QStringList pdf;
    // Overlapping words and words in the margins, as VerificaPdf finds them.
    QStringList difetti;
    int pagine = 0;
    bool stampante_premuta = false;
    bool chiusa = false;
    QString tipo, numero, serie, data;
};

// Each test files documents with ddt(), then prints them either through stampa(), which runs the
// sheet form alone, or through the sales print's opener. In both cases stampa_al_confermare() must
// be armed first, because the form is modal and its answer does the reading and the confirming.
class DbSchedaTrasporto : public vx_test::DbStampaVendite {
protected:
    void SetUp() override
    {
        DbStampaVendite::SetUp();
        cartelle.make_dir(QStringLiteral("c/base01/report"));
        // QFile::copy never overwrites, so this also needs a report folder without the model in
        // it. The assertion is fatal: without the model in place gtest skips the test's body.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_CARTELLA_REPORT "/STASCHTRS_STANDARD.RTM"),
                                cartelle.path() + QStringLiteral("/c/base01/report/STASCHTRS_STANDARD.RTM")));
        // The company gets two different addresses on purpose: the fiscal one is expected for the
        // principal and the loader, the operating one for the owner of the goods. Some values end
        // in a blank and others don't, yet both must come out with single blanks: "20100 " and
        // "Milano " give "20100 Milano MI", "20090" and "Segrate" give "20090 Segrate MI".
        imposta(QStringLiteral("dit"),
                {QStringLiteral("descrizione1"), QStringLiteral("descrizione2"), QStringLiteral("via_fiscale"),
                 QStringLiteral("cap_fiscale"), QStringLiteral("citta_fiscale"), QStringLiteral("provincia_fiscale"),
                 QStringLiteral("via"), QStringLiteral("cap"), QStringLiteral("citta"), QStringLiteral("provincia"),
                 QStringLiteral("telefono"), QStringLiteral("partita_iva")},
                {QStringLiteral("DITTA PROVA"), QStringLiteral("SPA"), QStringLiteral("Via Fisco 1"),
                 QStringLiteral("20100 "), QStringLiteral("Milano "), QStringLiteral("MI"),
                 QStringLiteral("Via Operativa 2"), QStringLiteral("20090"), QStringLiteral("Segrate"),
                 QStringLiteral("MI"), QStringLiteral("02 1234"), QStringLiteral("IT01234567890")});
        imposta(QStringLiteral("utn"), {QStringLiteral("descrizione")}, {QStringLiteral("Mario Rossi")});
        // The customer has only a legal address here. It serves twice in the memo: for the owner
        // of the goods when they are not the company's, and as the unloading place when neither
        // the document nor its sheet names one.
        vendite->cliente(QStringLiteral("C1"), {},
                         {{QStringLiteral("descrizione1"), QStringLiteral("CLIENTE ")},
                          {QStringLiteral("descrizione2"), QStringLiteral("SRL")},
                          {QStringLiteral("via_legale"), QStringLiteral("Via Legale 3")},
                          {QStringLiteral("cap_legale"), QStringLiteral("10100")},
                          {QStringLiteral("citta_legale"), QStringLiteral("Torino")},
                          {QStringLiteral("provincia_legale"), QStringLiteral("TO")},
                          {QStringLiteral("telefono"), QStringLiteral("011 55")},
                          {QStringLiteral("partita_iva"), QStringLiteral("IT09876543210")}});
        // The two carriers differ in nothing but code and kind, so when a document of V2 gives no
        // sheet the kind "mittente" is the only possible cause.
        for (const auto& [codice, tipo] : {std::pair{"V1", "vettore"}, std::pair{"V2", "mittente"}})
            vendite->riga(QStringLiteral("tsp"),
                          {{QStringLiteral("codice"), QLatin1String(codice)},
                           {QStringLiteral("tipo"), QLatin1String(tipo)},
                           {QStringLiteral("descrizione1"), QStringLiteral("TRASPORTI BIANCHI ")},
                           {QStringLiteral("descrizione2"), QStringLiteral("SNC")},
                           {QStringLiteral("via"), QStringLiteral("Via Camion 4")},
                           {QStringLiteral("cap"), QStringLiteral("40100 ")},
                           {QStringLiteral("citta"), QStringLiteral("Bologna ")},
                           {QStringLiteral("provincia"), QStringLiteral("BO")},
                           {QStringLiteral("telefono"), QStringLiteral("051 77")},
                           {QStringLiteral("partita_iva"), QStringLiteral("IT05555555555")},
                           {QStringLiteral("iscrizione_albo"), QStringLiteral("BO/1234")}});
        // The warehouse supplies the default loading place and, with the document's date, the
        // default place and date of compilation: "37100 Verona VR 03/03/2024".
        vendite->riga(QStringLiteral("tma"),
                      {{QStringLiteral("codice"), QStringLiteral("M1")},
                       {QStringLiteral("via"), QStringLiteral("Via Magazzino 5 ")},
                       {QStringLiteral("cap"), QStringLiteral("37100")},
                       {QStringLiteral("citta"), QStringLiteral("Verona")},
                       {QStringLiteral("provincia"), QStringLiteral("VR")}});
        // The description is what the form must show as the document's kind; the code DDT itself
        // is not what the tests look for.
        vendite->tipo_documento(QStringLiteral("DDT"), QStringLiteral("ddt"),
                                {{QStringLiteral("descrizione_documento"), QStringLiteral("Documento di trasporto")}});
    }

    // A DDT numbered `numero` carried by `vettore`, with its sheet row of
    // `scheda` unless `con_scheda` is false.
    int ddt(int numero, const Campi& testata = {}, const Campi& scheda = {}, bool con_scheda = true,
            const QString& vettore = QStringLiteral("V1"))
    {
        Campi t{{QStringLiteral("data_documento"), QDate(2024, 3, 3)},
                {QStringLiteral("numero_documento"), numero},
                {QStringLiteral("serie_documento"), QStringLiteral("A")},
                {QStringLiteral("tdo_codice"), QStringLiteral("DDT")},
                {QStringLiteral("tsp_codice"), vettore},
                {QStringLiteral("tma_codice"), QStringLiteral("M1")}};
        // The cases add only destination fields here, none of which repeats a default above.
        t += testata;
        const int progressivo = vendite->documento(QStringLiteral("ddt"), QStringLiteral("C1"), t);
        // Without the dvs row the document exists but has no sheet, which is how the batch test
        // gets a document to be passed over.
        if (con_scheda) {
            Campi s{{QStringLiteral("progressivo"), progressivo}};
            s += scheda;
            vendite->riga(QStringLiteral("dvs"), s);
        }
        // Printing goes by this key, not by `numero`, which is only what the sheet form shows.
        return progressivo;
    }

    // The sheet form's run to a PDF of the documents folder, as the user
    // confirms it; the result of each sheet appended to `fogli`.
    void stampa_al_confermare(std::vector<foglio>& fogli, int quanti)
    {
        // The answer runs later, inside the form's modal loop, so `fogli` is held by reference and
        // must outlive the print, while `quanti` is copied. A failed assertion in here leaves only
        // this answer: nothing is appended, and the callers notice by the number of sheets.
        rispondi_dialogo(QStringLiteral("TSTASCHTRS"), [this, &fogli, quanti](QWidget* w) {
            auto* f = qobject_cast<TSTASCHTRS*>(w);
            ASSERT_TRUE(f);
            foglio r;
            // Read before the PDF button is clicked, so that it tells the form's default and not
            // the choice made below.
            r.stampante_premuta = f->v_stampa->Down();
            r.tipo = f->v_tipo_documento->Text();
            r.numero = f->v_numero_documento->Text();
            r.serie = f->v_serie_documento->Text();
            r.data = f->v_data_documento->Text();
            f->tool_pdf->click();
            // Taken after PDF is chosen and before the confirmation, while the form is still open
            // for input.
            const QString pdf = f->nome_file_pdf();
            // The next sheet's answer is ready before this one closes.
            if (quanti > 1)
                stampa_al_confermare(fogli, quanti - 1);
            // The confirmation prints and closes within this call; the lines after it still use
            // the form, which therefore has to survive its own closing until the answer returns.
            f->v_conferma->click();
            r.chiusa = !f->isVisible();
            if (vcl::TppMemo* memo = f->pp_Memo())
                r.memo = memo->Lines();
            // The form gives a Windows path, while the test's drive C is the folder "c" under
            // `cartelle`. Slashes are turned and the two characters of the drive are cut:
            // "c:\docs\x.pdf" becomes "c:/docs/x.pdf", then "/docs/x.pdf" behind the "/c" of the
            // test folder.
            QString su_disco = pdf;
            su_disco.replace(u'\\', u'/');
            const QString file = cartelle.path() + QStringLiteral("/c") + su_disco.mid(2);
            r.pdf = vx_test::pdf_lines(file);
            r.pagine = vx_test::pdf_pages(file);
            // The margin is 0.4 inches in points, 0.4 * 72 = 28.8.
            const vx_test::VerificaPdf verifica(file, 0.4 * 72);
            r.difetti = verifica.difetti();
            verifica.salva_pagina(1, QStringLiteral("scheda"));
            fogli.push_back(r);
        });
    }

    // The sheet of the DDT `progressivo` printed through the form alone.
    foglio stampa(int progressivo)
    {
        // This form is never shown; it only lends the query text that the sales print would hand
        // to the sheet form.
        const auto ddt_form = vcl::create_scoped_form<TSTADDTV>(nullptr);
        const auto f = vcl::create_scoped_form<TSTASCHTRS>(nullptr);
        f->testo_query = ddt_form->testo_query_scheda_trasporto();
        f->progressivo_passato = progressivo;
        std::vector<foglio> fogli;
        const vx_test::ApritoreFinto apritore(cartelle);
        // Armed before ShowModal, which does not return until the form is closed.
        stampa_al_confermare(fogli, 1);
        f->ShowModal();
        // An empty result stands for a form whose answer never reached its end; its blank fields
        // then fail the caller's checks.
        return fogli.empty() ? foglio{} : fogli.front();
    }
};

// The memo's lines from `da` on, `quanti` of them.
QStringList righe_memo(const foglio& f, int da, int quanti) { return f.memo.mid(da, quanti); }

// The company's block with the fiscal address, expected wherever the sheet names no principal or
// loader.
const QStringList ditta_fiscale{"Ragione sociale: DITTA PROVA SPA", "Indirizzo: Via Fisco 1",
                                "Località: 20100 Milano MI", "Telefono: 02 1234", "Partita IVA: IT01234567890"};

struct caso_scheda {
    const char* nome;
    // Extra fields for the document and for its dvs row; both empty means that every value in the
    // memo is a fallback.
    Campi testata, scheda;
    bool merce_ditta;
    // Lines expected, each matched from its heading: heading, lines after it.
    std::vector<std::pair<const char*, QStringList>> attese;
};

TEST_F(DbSchedaTrasporto, TheMemoFallsBackOnTheCompanyWarehouseAndCustomer)
{
    // The last case fills several levels at once to show which wins: the sheet's unloading place
    // beats the document's "Via Consegna 8", and the sheet's owner beats the company although the
    // goods are the company's. Its loader has a name but no address, and the address line stays
    // blank: a block that the sheet names is not completed with the company's data.
    const caso_scheda casi[] = {
        {"empty sheet, goods of the customer",
         {},
         {},
         false,
         {{"DATI DEL VETTORE",
           {"Ragione Sociale: TRASPORTI BIANCHI SNC", "Indirizzo: Via Camion 4", "Località: 40100 Bologna BO",
            "Telefono: 051 77", "Partita IVA: IT05555555555", "Numero Iscrizione Albo Autotrasportatori: BO/1234", ""}},
          {"DATI DEL COMMITTENTE", ditta_fiscale + QStringList{""}},
          {"DATI DEL CARICATORE", ditta_fiscale + QStringList{""}},
          {"DATI DEL PROPRIETARIO DELLA MERCE",
           {"Ragione sociale: CLIENTE SRL", "Indirizzo: Via Legale 3", "Località: 10100 Torino TO", "Telefono: 011 55",
            "Partita IVA: IT09876543210", ""}},
          {"EVENTUALI DICHIARAZIONI", {"", "DATI MERCE TRASPORTATA"}},
          {"DATI MERCE TRASPORTATA",
           {"Tipologia: vedere dettaglio documento", "Quantità/Peso: vedere dettaglio documento",
            "Luogo carico merce: Via Magazzino 5 37100 Verona VR", "Luogo scarico merce: Via Legale 3 10100 Torino TO",
            ""}},
          {"OSSERVAZIONI VARIE", {"", "EVENTUALI ISTRUZIONI", "", "LUOGO E DATA COMPILAZIONE"}},
          {"LUOGO E DATA COMPILAZIONE",
           {"Luogo e data: 37100 Verona VR 03/03/2024", "Dati compilatore: Mario Rossi", "", "",
            "Firma ___________________________________________"}}}},
        {"empty sheet, goods of the company",
         {},
         {},
         true,
         {{"DATI DEL PROPRIETARIO DELLA MERCE",
           {"Ragione sociale: DITTA PROVA SPA", "Indirizzo: Via Operativa 2", "Località: 20090 Segrate MI",
            "Telefono: 02 1234", "Partita IVA: IT01234567890", ""}}}},
        {"the document's destination",
         {{QStringLiteral("via"), QStringLiteral("Via Consegna 8 ")},
          {QStringLiteral("cap"), QStringLiteral("30100")},
          {QStringLiteral("citta"), QStringLiteral("Venezia")},
          {QStringLiteral("provincia"), QStringLiteral("VE")}},
         {},
         false,
         {{"DATI MERCE TRASPORTATA",
           {"Tipologia: vedere dettaglio documento", "Quantità/Peso: vedere dettaglio documento",
            "Luogo carico merce: Via Magazzino 5 37100 Verona VR",
            "Luogo scarico merce: Via Consegna 8 30100 Venezia VE"}}}},
        {"the sheet's own data",
         {{QStringLiteral("via"), QStringLiteral("Via Consegna 8")}},
         {{QStringLiteral("descrizione_committente"), QStringLiteral("COMMITTENTE SPA")},
          {QStringLiteral("via_committente"), QStringLiteral("Via C 1")},
          {QStringLiteral("cap_citta_pr_committente"), QStringLiteral("00100 Roma RM")},
          {QStringLiteral("telefono_committente"), QStringLiteral("06 1")},
          {QStringLiteral("partita_iva_committente"), QStringLiteral("IT1")},
          {QStringLiteral("descrizione_caricatore"), QStringLiteral("CARICATORE SRL")},
          {QStringLiteral("descrizione_proprietario"), QStringLiteral("PROPRIETARIO SAS")},
          {QStringLiteral("dichiarazioni"), QStringLiteral("merce fragile")},
          {QStringLiteral("via_carico"), QStringLiteral("Via Carico 9 ")},
          {QStringLiteral("cap_citta_pr_carico"), QStringLiteral("50100 Firenze FI")},
          {QStringLiteral("via_scarico"), QStringLiteral("Via Scarico 10")},
          {QStringLiteral("cap_citta_pr_scarico"), QStringLiteral("60100 Ancona AN")},
          {QStringLiteral("osservazioni"), QStringLiteral("nessuna")},
          {QStringLiteral("istruzioni"), QStringLiteral("chiamare prima")},
          {QStringLiteral("luogo_data_compilazione"), QStringLiteral("Verona, 4 marzo")},
          {QStringLiteral("compilatore"), QStringLiteral("Luigi Verdi")}},
         true,
         {{"DATI DEL COMMITTENTE",
           {"Ragione sociale: COMMITTENTE SPA", "Indirizzo: Via C 1", "Località: 00100 Roma RM", "Telefono: 06 1",
            "Partita IVA: IT1"}},
          {"DATI DEL CARICATORE", {"Ragione sociale: CARICATORE SRL", "Indirizzo: "}},
          {"DATI DEL PROPRIETARIO DELLA MERCE", {"Ragione sociale: PROPRIETARIO SAS"}},
          {"EVENTUALI DICHIARAZIONI", {"merce fragile", ""}},
          {"DATI MERCE TRASPORTATA",
           {"Tipologia: vedere dettaglio documento", "Quantità/Peso: vedere dettaglio documento",
            "Luogo carico merce: Via Carico 9 50100 Firenze FI",
            "Luogo scarico merce: Via Scarico 10 60100 Ancona AN"}},
          {"OSSERVAZIONI VARIE", {"nessuna", ""}},
          {"EVENTUALI ISTRUZIONI", {"chiamare prima", ""}},
          {"LUOGO E DATA COMPILAZIONE", {"Luogo e data: Verona, 4 marzo", "Dati compilatore: Luigi Verdi"}}}},
    };
    int numero = 1;
    for (const caso_scheda& c : casi) {
        SCOPED_TRACE(c.nome);
        // Written for every case, "no" included, since the setting would otherwise carry over from
        // the case before; it has to be in place before stampa() makes the form.
        impostazione_foglio(QStringLiteral("dit05"), QStringLiteral("merce_proprieta_ditta"),
                            c.merce_ditta ? QStringLiteral("si") : QStringLiteral("no"));
        const foglio f = stampa(ddt(numero++, c.testata, c.scheda));
        // Guards the first and last line below, which an empty list does not have.
        ASSERT_FALSE(f.memo.isEmpty());
        EXPECT_EQ(f.memo.front(), QString());
        EXPECT_EQ(f.memo.last(), QStringLiteral("Firma ___________________________________________"));
        for (const auto& [titolo, seguito] : c.attese) {
            // Matches a whole line, not a part of one, and gives -1 for a missing heading.
            const int dove = int(f.memo.indexOf(QLatin1String(titolo)));
            // Greater than 0, not just found: the line before the heading is read next, and index
            // 0 has none.
            ASSERT_GT(dove, 0) << titolo;
            EXPECT_EQ(f.memo.at(dove - 1), QString()) << titolo;
            // Compares exactly as many lines as the case lists. The carrier's block lists seven,
            // the last one empty, so the blank line closing the block is checked too. A memo that
            // ends early gives a shorter list and fails here instead of reading past its end.
            EXPECT_EQ(righe_memo(f, dove + 1, int(seguito.size())), seguito) << titolo;
        }
    }
}

TEST_F(DbSchedaTrasporto, TheSheetPrintsToOnePdfPageAndTheFormCloses)
{
    const foglio f = stampa(ddt(15));
    EXPECT_TRUE(f.stampante_premuta);
    EXPECT_TRUE(f.chiusa);
    EXPECT_EQ(f.tipo, QStringLiteral("Documento di trasporto"));
    EXPECT_EQ(f.numero, QStringLiteral("15"));
    EXPECT_EQ(f.serie, QStringLiteral("A"));
    EXPECT_EQ(f.data, QStringLiteral("03/03/2024"));
    EXPECT_EQ(f.pagine, 1);
    const int vettore = int(f.pdf.indexOf(QStringLiteral("DATI DEL VETTORE")));
    // Position 0 is accepted here, unlike in the memo, because no line before the heading is read.
    ASSERT_GE(vettore, 0) << f.pdf.join(u'\n').toStdString();
    EXPECT_EQ(f.pdf.at(vettore + 1), QStringLiteral("Ragione Sociale: TRASPORTI BIANCHI SNC"));
    EXPECT_TRUE(f.pdf.contains(QStringLiteral("Luogo e data: 37100 Verona VR 03/03/2024")));
    // The signature being last also shows that nothing is printed after it.
    EXPECT_EQ(f.pdf.last(), QStringLiteral("Firma ___________________________________________"));
    EXPECT_EQ(f.difetti, QStringList());
}

TEST_F(DbSchedaTrasporto, WithoutAnInstalledModelTheDesignTimeFileBesideTheProgramPrints)
{
    // "..\REPORT\STASCHTRS_STANDARD.RTM" from the program's folder, found
    // whatever the case of its letters.
    ASSERT_TRUE(QFile::remove(cartelle.path() + QStringLiteral("/c/base01/report/STASCHTRS_STANDARD.RTM")));
    // This is the program's own folder, not the test drive under `cartelle` from which the model
    // was just removed.
    prova->cartella.make_dir(QStringLiteral("report"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VX_CARTELLA_REPORT "/STASCHTRS_STANDARD.RTM"),
                            prova->cartella.path(QStringLiteral("report/staschtrs_standard.rtm"))));
    const foglio f = stampa(ddt(15));
    EXPECT_EQ(f.pagine, 1);
    EXPECT_TRUE(f.pdf.contains(QStringLiteral("DATI DEL VETTORE")));
}

TEST_F(DbSchedaTrasporto, TheSalesPrintOpensTheSheetOfTheSingleDocument)
{
    const int con_vettore = ddt(15);
    const int senza_vettore = ddt(16, {}, {}, true, QStringLiteral("V2"));
    const vx_test::ApritoreFinto apritore(cartelle);
    std::vector<foglio> fogli;
    TSTAVEN* f = apri(QStringLiteral("STADDTV"), con_vettore);
    ASSERT_TRUE(f);
    // One answer only, used up by this print; the second document below must open no form.
    stampa_al_confermare(fogli, 1);
    f->apri_stampa_scheda_trasporto();
    ASSERT_EQ(fogli.size(), 1u);
    EXPECT_TRUE(fogli.front().pdf.contains(QStringLiteral("DATI DEL VETTORE")));
    EXPECT_EQ(fogli.front().pagine, 1);
    f->Close();
    // Qt holds a deferred deletion until an event loop delivers it, and none runs here between the
    // two forms. Delivering it now clears whatever the first form left pending before the second
    // one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A carrier of another kind: no row, no form (the driver fails on one).
    TSTAVEN* g = apri(QStringLiteral("STADDTV"), senza_vettore);
    ASSERT_TRUE(g);
    // Either a closed query or an open one without rows counts as no sheet.
    EXPECT_FALSE(g->schtrs->Active() && !g->schtrs->IsEmpty());
    g->apri_stampa_scheda_trasporto();
    g->Close();
}

TEST_F(DbSchedaTrasporto, ABatchPrintsOneSheetPerDocumentWithARow)
{
    // Two of the five must be passed over for different reasons: 22 has no sheet row, 24 has one
    // but a carrier of the wrong kind. That leaves 21, 23 and 25.
    const QList<int> documenti{ddt(21), ddt(22, {}, {}, false), ddt(23), ddt(24, {}, {}, true, QStringLiteral("V2")),
                               ddt(25)};
    const auto f = vcl::create_scoped_form<TSTADDTV>(nullptr);
    // No single document is set on the form, so the sheets can come only from the list passed
    // below.
    ASSERT_EQ(f->progressivo_passato, 0);
    const vx_test::ApritoreFinto apritore(cartelle);
    std::vector<foglio> fogli;
    // The count must match the sheets expected: each answer arms the next until three have been
    // given.
    stampa_al_confermare(fogli, 3);
    f->apri_stampa_scheda_trasporto(documenti);
    ASSERT_EQ(fogli.size(), 3u);
    for (const foglio& s : fogli)
        EXPECT_TRUE(s.pdf.contains(QStringLiteral("DATI DEL VETTORE")));
    // The numbers prove both which documents were printed and that they kept the order of the
    // list.
    EXPECT_EQ(fogli[0].numero, QStringLiteral("21"));
    EXPECT_EQ(fogli[1].numero, QStringLiteral("23"));
    EXPECT_EQ(fogli[2].numero, QStringLiteral("25"));
}

} // namespace
