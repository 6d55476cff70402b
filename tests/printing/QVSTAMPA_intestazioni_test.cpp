// The headers a run writes into the print form's report objects and the
// report events, printed to PDF with the base form's own templates and read
// back: list headings and the selections page, register headings, page
// numbers and lined page ends, the documents' letterhead by mode and their
// copy labels, margins from the printer table and alternate rows.
#include "QVSTAMPA.h"

#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "GraphicComponents.h"
#include "QVSTAMPAPROVA.h"
#include "StampaDiProva.h"
#include "StampaQString.h"
#include "TDataSource.h"
#include "TRzCheckBox.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TVirtualTable.h"
#include "TempFolder.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppGroup.h"
#include "TppReport.h"
#include "VerificaPdf.h"
#include "ppPrvDlg2.h"
#include "raizeedit_vx.h"

namespace {

using vx_test::pdf_pages;
using vx_test::pdf_text;

// Fixture for all the tests below. SetUp() fills the company and print settings, apri() launches
// the test program and loads a template, riga() adds data, and stampa_pdf() writes the headings
// and prints. The tests then read either the PDF or the report objects by name.
class DbIntestazioni : public vx_test::DbProgrammaStampa {
protected:
    // Holds the logo images and the printed PDFs, so both last as long as the test that reads
    // them.
    vx_test::TempFolder cartella;
    // Parent of the tables and data sources that apri() creates. They belong to the fixture and
    // not to the form, so a form closed inside a loop does not take its data with it.
    std::unique_ptr<QObject> dati_proprietario = std::make_unique<QObject>();
    // The table of the latest apri() call, owned by dati_proprietario. riga() writes here, so it
    // must follow a successful apri().
    TVirtualTable* dati = nullptr;
    // Counts the prints of one test to give each PDF its own name.
    int stampe = 0;

    void SetUp() override
    {
        DbProgrammaStampa::SetUp();
        esegui_ditta(QStringLiteral("insert into tna (codice, descrizione, codice_iso) values ('I', 'Italia', 'IT')"));
        m->esercizio.esercizio_attivo = QStringLiteral("2024");
        // The trailing space here and the leading one on the next line matter. The list header
        // keeps its space and shows "Velmora  / 2024" with two, while the joined name of the
        // documents must come out as "Velmora S.r.l." with one.
        m->intestazione.ditta_descrizione1 = QStringLiteral("Velmora ");
        m->intestazione.ditta_descrizione2 = QStringLiteral(" S.r.l.");
        m->intestazione.ditta_indirizzo = QStringLiteral("via Roma 1");
        m->intestazione.ditta_cap = QStringLiteral("20100");
        m->intestazione.ditta_citta = QStringLiteral("Milano");
        m->intestazione.ditta_provincia = QStringLiteral("MI");
        // Differs from ditta_citta on purpose: the list heading is expected to show Sesto and the
        // documents' letterhead Milano, so a mix-up of the two fields fails a test.
        m->intestazione.ditta_citta_intestazione = QStringLiteral("Sesto");
        m->intestazione.ditta_nazione = QStringLiteral("I");
        m->intestazione.ditta_codice_fiscale = QStringLiteral("VLMCF00");
        m->intestazione.ditta_partita_iva = QStringLiteral("01234567890");
        m->intestazione.ditta_registro_imprese = QStringLiteral("MI-4455");
        m->intestazione.ditta_telefono = QStringLiteral("02 111");
        m->intestazione.ditta_fax = QStringLiteral("02 222");
        m->intestazione.ditta_sito_web = QStringLiteral("www.velmora.it");
        m->intestazione.ditta_email = QStringLiteral("info@velmora.it");
        m->intestazione.ditta_capitale_sociale = 10000;
        m->intestazione.ditta_logo = logo(QStringLiteral("marchio.png"));
        // Position and size are in hundredths of the report's unit: 10, 20, 150 and 80 become 0.1,
        // 0.2, 1.5 and 0.8 on the image of the letterhead.
        m->intestazione.ditta_logo_sinistra = 10;
        m->intestazione.ditta_logo_alto = 20;
        m->intestazione.ditta_logo_larghezza = 150;
        m->intestazione.ditta_logo_altezza = 80;
        // A second file, apart from the company's logo, so that the list test can tell by file
        // name which of the two was loaded.
        m->stampa.logo_intestazione_elenchi = logo(QStringLiteral("elenchi.png"));
        m->stampa.intestazione_registri_fiscali = QStringLiteral("si");
    }

    // Writes a plain red 60 by 30 image into the test's folder and returns its path, because the
    // settings hold file names and the print needs a real file to load.
    QString logo(const QString& nome)
    {
        QImage immagine(60, 30, QImage::Format_RGB32);
        immagine.fill(QColor(200, 30, 30));
        const QString file = cartella.path(nome);
        immagine.save(file);
        return file;
    }

    // The program opened with a pipeline on `report`, its data the rows of
    // `colonne` added with riga(), the base form's template `modello` loaded.
    TSTAMPAPROVA* apri(const char* report, const char* modello, const QStringList& colonne)
    {
        // Set before the launch, so that the form opens with the wanted report as its active one.
        prova_stampa.report = QLatin1String(report);
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void. A
        // failed launch goes on to the null return below, which callers stop on with their own
        // ASSERT_TRUE.
        EXPECT_TRUE(m->esegui_programma(QStringLiteral("stampaprova"), QVariant(), false));
        TSTAMPAPROVA* f = lanciata<TSTAMPAPROVA>();
        if (!f)
            return nullptr;
        dati = new TVirtualTable(dati_proprietario.get());
        // Every column is a string of 60, dates included. Their order here is the order in which
        // riga() takes its values.
        for (const QString& c : colonne)
            dati->FieldDefs().Add(c, ftString, 60);
        // The fields must be defined before the table opens; the rows come later, through riga().
        dati->Open();
        auto* sorgente = new TDataSource(dati_proprietario.get());
        sorgente->set_DataSet(dati);
        f->ppDBTabella->set_DataSource(sorgente);
        // The template is loaded before the form is handed back, so callers add their own texts
        // and set margins on the loaded layout.
        f->pp_report->Template()->set_FileName(QStringLiteral(VX_CARTELLA_REPORT "/") + QLatin1String(modello));
        f->pp_report->Template()->LoadFromFile();
        return f;
    }
    // Values go to the fields by position, so there must be no more of them than columns given to
    // apri(). Fields beyond the last value are left unset.
    void riga(const QStringList& valori)
    {
        dati->Append();
        for (int i = 0; i < valori.size(); ++i)
            dati->Fields(i)->set_AsString(valori[i]);
        dati->Post();
    }
    // A text of the field on the report's detail band, narrow at the left.
    static void testo_dettaglio(vcl::TppReport* r, const QString& campo)
    {
        // Created on the detail band of the report passed in, so the text repeats with each row.
        // Call it after apri(), once the template's bands are loaded.
        auto* t = new vcl::TppDBText(r->DetailBand());
        t->set_Name(QStringLiteral("pp_prova_") + campo);
        t->set_DataField(campo);
        // Keeps the rows' text in the left part of the page. The pixel checks at 4, 4.5 and 6.5
        // inches rely on finding no text there.
        t->set_Width(2.5);
    }
    // The headers written and the active report printed to a new PDF.
    QString stampa_pdf(TSTAMPA* f)
    {
        // Comes before Print(), as the print shows whatever captions, images and margins this call
        // leaves in the report objects. A test that prints twice therefore also writes its
        // headings twice.
        f->imposta_intestazioni_report();
        f->pp_report->set_DeviceType(QStringLiteral("PDF"));
        // No dialog may open, as nobody would answer it during a test.
        f->pp_report->set_ShowPrintDialog(false);
        // The first print gives stampa_1.pdf, the second stampa_2.pdf, so a later run does not
        // overwrite a file still being compared.
        const QString file = cartella.path(QStringLiteral("stampa_%1.pdf").arg(++stampe));
        f->pp_report->set_TextFileName(file);
        f->pp_report->Print();
        return file;
    }
    // Finds an object of the active report by its template name. The result is null both when the
    // name is missing and when the object is of another type.
    template <class T> static T* componente(TSTAMPA* f, const char* nome)
    {
        return dynamic_cast<T*>(f->pp_report->FindComponent(QLatin1String(nome)));
    }
    // A missing label gives a text that no caption matches, so the comparison fails with a
    // readable message. It also keeps a missing label apart from one with an empty caption, which
    // one letterhead case expects.
    static QString didascalia(TSTAMPA* f, const char* nome)
    {
        auto* l = componente<vcl::TppLabel>(f, nome);
        return l ? l->Caption() : QStringLiteral("<assente>");
    }
    // An object that is not on the report counts as hidden, just like one whose Visible is off.
    static bool visibile(TSTAMPA* f, const char* nome)
    {
        auto* c = componente<vcl::TppComponent>(f, nome);
        return c && c->Visible();
    }
    // Searches for the pattern anywhere in the text. Patterns are used where the spacing between
    // two printed items may vary in the text read back from a PDF.
    static bool contiene(const QString& testo, const QString& modello)
    {
        return testo.contains(QRegularExpression(modello));
    }
};

// Dark rows of a page's pixel column `x` between two heights (pixels).
int righe_scure(const QImage& pagina, int x, int da, int a)
{
    // Counts runs of dark pixels and not the pixels themselves, so a line two or three pixels
    // thick counts once. A column read as light, dark, dark, light, dark gives 2.
    int righe = 0;
    bool dentro = false;
    // The range is cut to the image; da is included and a is not.
    for (int y = std::max(da, 0); y < std::min(a, pagina.height()); ++y) {
        // The threshold sits well above black because thin lines are smoothed to grey when the
        // page is rendered.
        const bool scura = qGray(pagina.pixel(x, y)) < 160;
        if (scura && !dentro)
            ++righe;
        dentro = scura;
    }
    return righe;
}

// ------------------------------------------------------------------ lists

TEST_F(DbIntestazioni, AListCarriesProgramCompanyModelUserAndLogo)
{
    // A QPointer turns null when the form is deleted, so a closed form does not leave a dangling
    // pointer behind.
    QPointer<TSTAMPAPROVA> f = apri("ppReport", "stdvert.rtm", {QStringLiteral("descrizione")});
    ASSERT_TRUE(f);
    testo_dettaglio(f->ppReport, QStringLiteral("descrizione"));
    riga({QStringLiteral("prima riga")});
    // Given in lower case and expected in capitals on the page, as MODELLO1.
    f->nome_template = QStringLiteral("modello1.rtm");
    const QString pdf = stampa_pdf(f);
    const QString testo = pdf_text(pdf);
    for (const char* atteso :
         {"STAMPAPROVA", "stampa di prova", "MODELLO1", "T1", "/ 2024", "Sesto", "MARIO", "prima riga"})
        EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
    // Two spaces: one ends the company name, the other comes before the slash.
    EXPECT_EQ(didascalia(f, "pp_Label5"), QStringLiteral("Velmora  / 2024"));
    EXPECT_EQ(componente<vcl::TppImage>(f, "pp_Image1")->FileName(), m->stampa.logo_intestazione_elenchi);
    EXPECT_EQ(vx_test::pdf_images(pdf).size(), 1) << "the logo of the list header";

    // A template without one of the names prints all the rest.
    delete f->ppReport->FindComponent(QStringLiteral("pp_Label4"));
    // The headings are written again with the label gone, which shows that the lookup by name
    // copes with a missing object.
    const QString senza = pdf_text(stampa_pdf(f));
    EXPECT_TRUE(senza.contains(QStringLiteral("STAMPAPROVA")));
    EXPECT_TRUE(senza.contains(QStringLiteral("MARIO")));
    // T1 was on the first print, so its absence here ties it to the deleted label.
    EXPECT_FALSE(senza.contains(QStringLiteral("T1")));
}

// The base templates of the four reports, printed with their headings and
// a row: no word on another, every word within the margins the run used.
TEST_F(DbIntestazioni, TheBaseTemplatesPrintWithoutAFault)
{
    // The label model prints the row's description itself; the others get
    // a text of it on their empty detail band.
    const struct {
        const char* report;
        const char* modello;
        bool con_dettaglio;
    } modelli[] = {{"ppReport", "stdvert.rtm", true},
                   {"ppReport_documenti", "documenti.rtm", true},
                   {"ppReport_registri_fiscali", "STAMPAR.rtm", true},
                   {"ppReport_etichette", "ETIDOC_STANDARD.RTM", false}};
    // Each template gets its own form, opened, printed and closed within one turn of the loop.
    for (const auto& c : modelli) {
        SCOPED_TRACE(c.modello);
        QPointer<TSTAMPAPROVA> f = apri(c.report, c.modello, {QStringLiteral("descrizione")});
        ASSERT_TRUE(f);
        if (c.con_dettaglio)
            testo_dettaglio(f->pp_report, QStringLiteral("descrizione"));
        riga({QStringLiteral("riga del modello")});
        const QString pdf = stampa_pdf(f);
        // Read after the print, because writing the headings may have replaced the margins that
        // came with the template.
        const vcl::TppReportSettings& s = f->pp_report->Settings();
        // Margins are in inches and the check works in points, 72 to the inch: four margins of
        // 0.25 give 18. One value serves all sides, so the smallest margin is taken.
        const vx_test::VerificaPdf verifica(pdf,
                                            72 * std::min({s.MarginLeft, s.MarginTop, s.MarginRight, s.MarginBottom}));
        verifica.salva_pagina(1, QLatin1String(c.modello));
        EXPECT_TRUE(verifica.testo(1).contains(QStringLiteral("riga del modello"))) << verifica.testo(1).toStdString();
        // Compared with an empty list instead of tested for emptiness, so that a failure prints
        // the defects found.
        EXPECT_EQ(verifica.difetti(), QStringList());
        f->Close();
        // Delivers the pending deferred deletions at once instead of waiting for an event loop, so
        // the closed form is gone before the next turn launches another of the same type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Two controls and one filter are given values, the selections button is pressed, and the list is
// printed. Page 1 must hold the parameters alone and page 2 the rows.
TEST_F(DbIntestazioni, TheSelectionsPageListsTheParametersButTheCompanysAndBreaksAfterIt)
{
    QPointer<TSTAMPAPROVA> f = apri("ppReport", "stdvert.rtm", {QStringLiteral("descrizione")});
    ASSERT_TRUE(f);
    testo_dettaglio(f->ppReport, QStringLiteral("descrizione"));
    riga({QStringLiteral("riga dell'elenco")});
    // The control is named v_codice but listed as codice, so the prefix is expected to be dropped.
    vcl::componente<trzedit_vx>(f->pannello_parametri, QStringLiteral("v_codice"), {10, 40, 100, 21})
        ->set_Text(QStringLiteral("A1"));
    vcl::componente<vcl::TRzCheckBox>(f->pannello_parametri, QStringLiteral("v_flag"), {10, 70, 100, 21}, "flag");
    // Widgets added to a parent that is already visible stay hidden until shown, so they are shown
    // here as on an open form.
    for (QWidget* w : f->pannello_parametri->findChildren<QWidget*>())
        w->show();
    // The selections belong to the shared main object and not to the form. They are emptied before
    // the test fills one and again after the print, so that nothing is carried over.
    m->svuota_filtri_selezioni();
    m->selezioni.filtro_articoli = QStringLiteral("articoli da A a B");
    f->v_tool_selezioni_stampa->set_Down(true);

    const QString pdf = stampa_pdf(f);
    m->svuota_filtri_selezioni();
    ASSERT_EQ(pdf_pages(pdf), 2);
    const QString selezioni = pdf_text(pdf, 1);
    // The unticked box must read as "no", and testo must be listed with its name whether or not it
    // has a value.
    for (const char* coppia : {R"(codice:\s+A1)", R"(flag:\s+no)", R"(filtro_articoli:\s+articoli da A a B)",
                               R"(utn_codice:\s+MARIO)", R"(testo:)"})
        EXPECT_TRUE(contiene(selezioni, QLatin1String(coppia))) << coppia << "\n" << selezioni.toStdString();
    // Parameters whose names start with dit_ are the company's and must stay off the page.
    EXPECT_FALSE(selezioni.contains(QStringLiteral("dit_")));
    EXPECT_FALSE(selezioni.contains(QStringLiteral("riga dell'elenco")));
    EXPECT_TRUE(pdf_text(pdf, 2).contains(QStringLiteral("riga dell'elenco")));
    EXPECT_FALSE(f->query_parametri->Active());

    // Name and value side by side, each pair 0.2 below the last, the first
    // 0.2 below the frame.
    const auto* cornice = componente<vcl::TppShape>(f, "pp_Shape5_parametri");
    // The labels form one flat list of pairs: 0 is the first name, 1 its value, 2 the second name.
    // The reference follows the form's own list, so it also shows what a later run does to it.
    const auto& e = f->etichette_selezioni;
    // Two full pairs are needed before the indexes below may be used.
    ASSERT_GE(e.size(), 4);
    EXPECT_DOUBLE_EQ(e[0]->Top(), cornice->Top() + cornice->Height() + 0.2);
    EXPECT_DOUBLE_EQ(e[0]->Left(), cornice->Left());
    EXPECT_DOUBLE_EQ(e[1]->Left(), cornice->Left() + 1.5);
    EXPECT_DOUBLE_EQ(e[1]->Top(), e[0]->Top());
    EXPECT_DOUBLE_EQ(e[2]->Top(), e[0]->Top() + 0.2);
    // The listed labels take their look from a label already on the template.
    EXPECT_EQ(e[0]->Font(), componente<vcl::TppLabel>(f, "pp_Label15_parametri")->Font());

    // A second run lists them once again, not twice.
    const qsizetype prima = e.size();
    stampa_pdf(f);
    EXPECT_EQ(f->etichette_selezioni.size(), prima);
    // The band holds nine objects besides the listed labels. Labels left over from the first run
    // would raise this count even if the form's own list had been emptied.
    EXPECT_EQ(f->ppReport->FindBand(QStringLiteral("pp_selezioni_stampa"))->Components().size(), prima + 9);
}

// Prints the same three rows with the option off and then on, and compares one background pixel of
// the second row.
TEST_F(DbIntestazioni, HighlightedRowsAlternateTheirBackgroundOnlyWhenAsked)
{
    QPointer<TSTAMPAPROVA> f = apri("ppReport", "stdvert.rtm", {QStringLiteral("descrizione")});
    ASSERT_TRUE(f);
    testo_dettaglio(f->ppReport, QStringLiteral("descrizione"));
    for (const char* r : {"uno", "due", "tre"})
        riga({QLatin1String(r)});
    // Rows start below the 0.25 margin and the 0.9 header, 0.2 each; the
    // second row's middle, far right of its text, at 50 dpi.
    const auto sfondo_seconda_riga = [&] {
        const QImage pagina = vx_test::pdf_page_image(stampa_pdf(f), 1, 50);
        // The first row runs from 1.15 to 1.35 and the second to 1.55, so its middle is at 1.45.
        // At 50 dpi that is pixel 325 across and 72 down.
        return QColor(pagina.pixel(int(6.5 * 50), int((0.25 + 0.9 + 0.3) * 50)));
    };
    f->print_righe_evidenziate = QStringLiteral("no");
    EXPECT_EQ(sfondo_seconda_riga(), QColor(Qt::white));
    f->print_righe_evidenziate = QStringLiteral("si");
    const QColor azzurro = sfondo_seconda_riga();
    // A few levels of tolerance on each colour, as rendering the PDF may shift them slightly.
    EXPECT_NEAR(azzurro.red(), 166, 6);
    EXPECT_NEAR(azzurro.green(), 202, 6);
    EXPECT_NEAR(azzurro.blue(), 240, 6);
}

// ------------------------------------------------------------------ margins

TEST_F(DbIntestazioni, MarginsComeFromThePrinterTableByOrientation)
{
    // All eight margins differ, so a swapped side or the wrong orientation cannot give the
    // expected numbers by chance.
    esegui_arc(QStringLiteral(
        "insert into prt (codice, stampante, margine_sinistro_verticale, margine_destro_verticale, "
        "margine_alto_verticale, margine_basso_verticale, margine_sinistro_orizzontale, margine_destro_orizzontale, "
        "margine_alto_orizzontale, margine_basso_orizzontale) values ('P1', 'Laser', 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, "
        "0.9, 1.0)"));
    // One print: the report, template, printer and orientation, the left margin set beforehand,
    // and the four margins expected afterwards.
    struct caso {
        const char* report;
        const char* modello;
        const char* stampante;
        vcl::TppOrientation verso;
        double margine_modello; // the template's left margin, the others 0
        double sinistro, destro, alto, basso;
    };
    // The list gets 0.25 all round on the Default printer even where 0.5 was set. Documents and
    // registers take the printer's margins only while their own are all 0: a left margin of 0.1 or
    // 0.2 keeps the template's set. A printer not in the table gives 0.25. Labels end with all
    // four at 0, even from 0.5.
    const caso casi[] = {
        {"ppReport", "stdvert.rtm", "Default", vcl::poPortrait, 0.5, 0.25, 0.25, 0.25, 0.25},
        {"ppReport", "stdvert.rtm", "Laser", vcl::poPortrait, 0, 0.3, 0.4, 0.5, 0.6},
        {"ppReport", "stdvert.rtm", "Laser", vcl::poLandscape, 0, 0.7, 0.8, 0.9, 1.0},
        {"ppReport_documenti", "documenti.rtm", "Laser", vcl::poPortrait, 0, 0.3, 0.4, 0.5, 0.6},
        {"ppReport_documenti", "documenti.rtm", "Laser", vcl::poPortrait, 0.1, 0.1, 0, 0, 0},
        {"ppReport_documenti", "documenti.rtm", "Nessuna", vcl::poPortrait, 0, 0.25, 0.25, 0.25, 0.25},
        {"ppReport_registri_fiscali", "STAMPAR.rtm", "Laser", vcl::poLandscape, 0, 0.7, 0.8, 0.9, 1.0},
        {"ppReport_registri_fiscali", "STAMPAR.rtm", "Laser", vcl::poPortrait, 0.2, 0.2, 0, 0, 0},
        {"ppReport_etichette", "ETIDOC_STANDARD.RTM", "Laser", vcl::poPortrait, 0.5, 0, 0, 0, 0},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(std::string(c.report) + " " + c.stampante + " " + std::to_string(c.margine_modello));
        QPointer<TSTAMPAPROVA> f = apri(c.report, c.modello, {QStringLiteral("descrizione")});
        ASSERT_TRUE(f);
        riga({QStringLiteral("x")});
        // A reference to the report's live settings: the starting margins are written through it
        // and the results read back through it after the print.
        vcl::TppReportSettings& s = f->pp_report->Settings();
        s.MarginLeft = c.margine_modello;
        // The other three sides start at 0, so the left margin alone decides whether the template
        // counts as having margins of its own.
        s.MarginRight = s.MarginTop = s.MarginBottom = 0;
        f->pp_report->PrinterSetup().PrinterName = QLatin1String(c.stampante);
        f->pp_report->set_Orientation(c.verso);
        stampa_pdf(f);
        EXPECT_DOUBLE_EQ(s.MarginLeft, c.sinistro);
        EXPECT_DOUBLE_EQ(s.MarginRight, c.destro);
        EXPECT_DOUBLE_EQ(s.MarginTop, c.alto);
        EXPECT_DOUBLE_EQ(s.MarginBottom, c.basso);
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ------------------------------------------------------------------ registers

class DbIntestazioniRegistri : public DbIntestazioni {
protected:
    // Opens the register report with a date and a description column, then fills in what its
    // heading and page numbers draw on. Returns null when the launch failed, like apri().
    TSTAMPAPROVA* apri_registro(const QString& programma)
    {
        TSTAMPAPROVA* f = apri("ppReport_registri_fiscali", "STAMPAR.rtm",
                               {QStringLiteral("data_registrazione"), QStringLiteral("descrizione")});
        if (!f)
            return nullptr;
        // Replaced after the launch: the same test form then passes for the register print STAREG
        // or for any other program.
        f->programma = programma;
        f->descrizione_registro = QStringLiteral("Registro IVA vendite");
        f->anno_registro = QStringLiteral("2024");
        testo_dettaglio(f->ppReport_registri_fiscali, QStringLiteral("descrizione"));
        return f;
    }
};

TEST_F(DbIntestazioniRegistri, HeadingAndPageNumbersBySettingProgramAndFinalPrint)
{
    // The first three fields are the setting, the program name and whether the print is final; the
    // last two say whether the heading and the page numbers must appear.
    struct caso {
        const char* impostazione;
        const char* programma;
        bool definitiva;
        bool intestazione, numeri;
    };
    // The heading is left out only where the setting is "si" and the program is not STAREG. Page
    // numbers need both the heading and a final print, so a trial print shows the heading without
    // numbers.
    const caso casi[] = {
        {"no", "STAMPAPROVA", true, true, true},   {"no", "STAMPAPROVA", false, true, false},
        {"si", "STAREG", true, true, true},        {"si", "STAREG", false, true, false},
        {"si", "STAMPAPROVA", true, false, false},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(std::string(c.impostazione) + " " + c.programma + (c.definitiva ? " finale" : " prova"));
        m->stampa.intestazione_registri_fiscali = QLatin1String(c.impostazione);
        QPointer<TSTAMPAPROVA> f = apri_registro(QLatin1String(c.programma));
        ASSERT_TRUE(f);
        riga({QStringLiteral("2024-01-10"), QStringLiteral("fattura 1")});
        // Index 1 stands for the final print and 0 for the trial one.
        f->indice_tipo_stampa = c.definitiva ? 1 : 0;
        // Holds the last page number already used, so a numbered print of one page must show 8.
        f->pagina_registro = 7;
        const QString testo = pdf_text(stampa_pdf(f));
        EXPECT_TRUE(testo.contains(QStringLiteral("fattura 1")));
        EXPECT_EQ(testo.contains(QStringLiteral("Velmora")), c.intestazione) << testo.toStdString();
        EXPECT_EQ(testo.contains(QStringLiteral("01234567890")), c.intestazione);
        EXPECT_EQ(testo.contains(QStringLiteral("Registro IVA vendite")), c.intestazione);
        EXPECT_EQ(testo.contains(QStringLiteral("pagina:")), c.intestazione);
        EXPECT_EQ(contiene(testo, QStringLiteral(R"(2024\s*/\s*8)")), c.numeri) << testo.toStdString();
        // The counter moves only when numbers are printed; a trial print or one without heading
        // leaves it at 7.
        EXPECT_EQ(f->pagina_registro, c.numeri ? 8 : 7);
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DbIntestazioniRegistri, TheRegisterPrintNumbersItsPagesOnOverRuns)
{
    QPointer<TSTAMPAPROVA> f = apri_registro(QStringLiteral("STAREG"));
    ASSERT_TRUE(f);
    // Enough rows for two pages, so the count is followed across a page break as well as across
    // runs.
    for (int i = 1; i <= 70; ++i)
        riga({QStringLiteral("2024-01-10"), QStringLiteral("riga %1").arg(i)});
    f->indice_tipo_stampa = 1;
    const QString prima = stampa_pdf(f);
    ASSERT_EQ(pdf_pages(prima), 2);
    // The closing word boundary keeps page 1 from matching 10 or 12.
    EXPECT_TRUE(contiene(pdf_text(prima, 1), QStringLiteral(R"(2024\s*/\s*1\b)")));
    EXPECT_TRUE(contiene(pdf_text(prima, 2), QStringLiteral(R"(2024\s*/\s*2\b)")));
    // The same form prints again without a reset: the first run used 1 and 2, so this one must go
    // on with 3 and 4.
    const QString seconda = stampa_pdf(f);
    EXPECT_TRUE(contiene(pdf_text(seconda, 1), QStringLiteral(R"(2024\s*/\s*3\b)")));
    EXPECT_TRUE(contiene(pdf_text(seconda, 2), QStringLiteral(R"(2024\s*/\s*4\b)")));
    EXPECT_EQ(f->pagina_registro, 4);
}

// Below the page's last group footer, lines every 3 mm from the page's
// bottom up; none above it, none on a page that closes no group, none for
// the register print itself.
TEST_F(DbIntestazioniRegistri, PageEndsBelowTheLastGroupFooterAreLined)
{
    for (const char* programma : {"STAMPAPROVA", "STAREG"}) {
        SCOPED_TRACE(programma);
        // The register print has the same rows and page ends but must come out without the filling
        // lines, so its expected count is 0.
        const bool righe_attese = QLatin1String(programma) != QLatin1String("STAREG");
        QPointer<TSTAMPAPROVA> f = apri_registro(QLatin1String(programma));
        ASSERT_TRUE(f);
        // Page 1 is all the first day; page 2 ends it and holds the second.
        for (int i = 1; i <= 60; ++i)
            riga({QStringLiteral("2024-01-10"), QStringLiteral("riga %1").arg(i)});
        for (int i = 1; i <= 3; ++i)
            riga({QStringLiteral("2024-01-11"), QStringLiteral("altra %1").arg(i)});
        // The Default printer gives margins of 0.25, the value that the page bottom computed below
        // is based on.
        f->ppReport_registri_fiscali->PrinterSetup().PrinterName = QStringLiteral("Default");
        const QString pdf = stampa_pdf(f);
        ASSERT_EQ(pdf_pages(pdf), 2);
        const double fine_gruppo = f->FCurrentPosition; // the last page's, in inches
        constexpr int dpi = 150;
        // Four inches across, right of the rows' text, so only drawn lines can darken this column.
        const int x = int(4 * dpi);
        // The height of an A4 page, 297 mm or 11.6929 inches, less the bottom margin: 11.4429
        // inches is pixel 1716 at 150 dpi. Two more pixels take in the thickness of a line lying
        // on that edge.
        const int fondo = int((11.6929 - 0.25) * dpi) + 2;
        const QImage prima = vx_test::pdf_page_image(pdf, 1, dpi);
        const QImage seconda = vx_test::pdf_page_image(pdf, 2, dpi);
        // Page 1: its last row ends above the bottom, and nothing is below.
        EXPECT_EQ(righe_scure(prima, x, int(10.8 * dpi), fondo), 0);
        // Three millimetres in inches, about 0.118.
        const double passo = 3 / 25.4;
        int attese = 0;
        // Works out the number of lines from the bottom up, the first on the margin itself. With a
        // group ending at 5 inches, 6.44 inches remain and 55 lines fit.
        for (double y = 11.6929 - 0.25; y > fine_gruppo; y -= passo)
            ++attese;
        // Makes sure enough of the page is left below the footer for the comparison to mean
        // something.
        ASSERT_GT(attese, 10);
        EXPECT_EQ(righe_scure(seconda, x, int(fine_gruppo * dpi) - 2, fondo), righe_attese ? attese : 0);
        // Above the footer only the rows' texts (at the left) and the
        // footers' own lines.
        EXPECT_LE(righe_scure(seconda, x, int(1.25 * dpi), int(fine_gruppo * dpi) - 3), 2);
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ------------------------------------------------------------------ documents

class DbIntestazioniDocumenti : public DbIntestazioni {
protected:
    // Opens the documents report in the given mode, with four copy labels in the order in which
    // successive copies must use them. The mode is set before any headings are written, because it
    // decides the letterhead.
    TSTAMPAPROVA* apri_documenti(const QString& modo)
    {
        TSTAMPAPROVA* f = apri(
            "ppReport_documenti", "documenti.rtm",
            {QStringLiteral("progressivo"), QStringLiteral("descrizione"), QStringLiteral("totale")});
        if (!f)
            return nullptr;
        f->descrizione_documenti = modo;
        f->nmc_descrizione_01 = QStringLiteral("ORIGINALE");
        f->nmc_descrizione_02 = QStringLiteral("COPIA CLIENTE");
        f->nmc_descrizione_03 = QStringLiteral("COPIA VETTORE");
        f->nmc_descrizione_04 = QStringLiteral("COPIA INTERNA");
        testo_dettaglio(f->ppReport_documenti, QStringLiteral("descrizione"));
        return f;
    }
    // Document `progressivo` with `righe` rows.
    void documento(const QString& progressivo, int righe)
    {
        // All rows of one document repeat its number and its total, so the total reads the same
        // whichever row is current when a footer prints. Rows are added one after another, which
        // keeps each document together.
        for (int i = 1; i <= righe; ++i)
            riga({progressivo, QStringLiteral("riga %1 del documento %2").arg(i).arg(progressivo),
                  QStringLiteral("TOTALE %1").arg(progressivo)});
    }
};

TEST_F(DbIntestazioniDocumenti, TheLetterheadFollowsTheDocumentsMode)
{
    // In the caption fields a null pointer means a hidden label, while an empty text means a
    // visible label with nothing in it.
    struct caso {
        const char* modo;
        bool con_file;
        const char* descrizione;  // pp_documenti_dit_descrizione, nullptr: hidden
        const char* descrizione1; // nullptr: hidden
        const char* citta;
        bool logo;
    };
    // With a logo file the marchio mode shows the image and the joined name. Without the file it
    // falls back to the two separate name labels, but keeps its own spacing of the city line. The
    // descrizione mode shows the two labels and no logo, although the file exists.
    const caso casi[] = {
        {"marchio", true, "Velmora S.r.l.", nullptr, "20100  Milano  MI", true},
        {"marchio", false, nullptr, "Velmora ", "20100  Milano  MI", false},
        {"descrizione", true, "", "Velmora ", "20100 Milano  MI", false},
    };
    // Kept aside because the loop overwrites the setting with a path to a file that was never
    // made.
    const QString logo_ditta = m->intestazione.ditta_logo;
    for (const caso& c : casi) {
        SCOPED_TRACE(std::string(c.modo) + (c.con_file ? " con file" : " senza file"));
        m->intestazione.ditta_logo = c.con_file ? logo_ditta : cartella.path(QStringLiteral("assente.png"));
        QPointer<TSTAMPAPROVA> f = apri_documenti(QLatin1String(c.modo));
        ASSERT_TRUE(f);
        documento(QStringLiteral("1"), 2);
        const QString pdf = stampa_pdf(f);
        const QString testo = pdf_text(pdf);
        EXPECT_EQ(visibile(f, "pp_documenti_dit_descrizione"), c.descrizione != nullptr);
        if (c.descrizione) {
            EXPECT_EQ(didascalia(f, "pp_documenti_dit_descrizione"), QString::fromUtf8(c.descrizione));
        }
        EXPECT_EQ(visibile(f, "pp_documenti_dit_descrizione1"), c.descrizione1 != nullptr);
        // Both halves of the name share one expectation, since they are shown or hidden together.
        EXPECT_EQ(visibile(f, "pp_documenti_dit_descrizione2"), c.descrizione1 != nullptr);
        if (c.descrizione1) {
            EXPECT_EQ(didascalia(f, "pp_documenti_dit_descrizione1"), QString::fromUtf8(c.descrizione1));
            EXPECT_EQ(didascalia(f, "pp_documenti_dit_descrizione2"), QStringLiteral(" S.r.l."));
        }
        EXPECT_EQ(didascalia(f, "pp_documenti_dit_via"), QStringLiteral("via Roma 1"));
        EXPECT_EQ(didascalia(f, "pp_documenti_dit_citta"), QString::fromUtf8(c.citta));
        EXPECT_EQ(didascalia(f, "pp_documenti_dit_partita_iva"), QStringLiteral("IT01234567890"));
        // The two parts of the name are searched for separately, so the check holds for one joined
        // label as well as for two. The share capital of 10000 must print in Italian form, as
        // 10.000,00.
        for (const char* atteso : {"Velmora", "S.r.l.", "via Roma 1", "VLMCF00", "IT01234567890", "MI-4455", "02 111",
                                   "02 222", "www.velmora.it", "info@velmora.it", "10.000,00"})
            EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
        EXPECT_EQ(vx_test::pdf_images(pdf).size(), c.logo ? 1 : 0);
        if (c.logo) {
            const auto* marchio = componente<vcl::TppImage>(f, "pp_documenti_marchio");
            EXPECT_DOUBLE_EQ(marchio->Left(), 0.1);
            EXPECT_DOUBLE_EQ(marchio->Top(), 0.2);
            EXPECT_DOUBLE_EQ(marchio->Width(), 1.5);
            EXPECT_DOUBLE_EQ(marchio->Height(), 0.8);
            EXPECT_TRUE(marchio->Transparent() == false) << "marchio_trasparente is \"no\"";
        }
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// For paper that already carries the letterhead: only the rows may print. This is checked in the
// text, the images, the Visible flags and finally the pixels.
TEST_F(DbIntestazioniDocumenti, StationeryPrintsNoLetterheadShapeLineOrShareCapital)
{
    QPointer<TSTAMPAPROVA> f = apri_documenti(QStringLiteral("prestampato"));
    ASSERT_TRUE(f);
    documento(QStringLiteral("1"), 2);
    const QString pdf = stampa_pdf(f);
    const QString testo = pdf_text(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("riga 1 del documento 1"))) << testo.toStdString();
    for (const char* assente :
         {"Velmora", "via Roma", "codice fiscale", "capitale", "10.000", "telefax", "02 111", "www.velmora.it"})
        EXPECT_FALSE(testo.contains(QLatin1String(assente))) << assente;
    EXPECT_TRUE(vx_test::pdf_images(pdf).isEmpty());
    // Goes through all the form's report objects and not just the ones known by name, so a shape
    // or line added to the template is covered too.
    for (vcl::TppComponent* c : f->findChildren<vcl::TppComponent*>())
        if (c->Kind() == vcl::ckShape || c->Kind() == vcl::ckLine) {
            EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
        }
    // Nothing drawn: the page's pixels far right of the rows' texts are white.
    const QImage pagina = vx_test::pdf_page_image(pdf, 1, 50);
    // A column 4.5 inches across, scanned over the full height of the page.
    EXPECT_EQ(righe_scure(pagina, int(4.5 * 50), 0, pagina.height()), 0);
}

TEST_F(DbIntestazioniDocumenti, CaptionsFollowTheCompanySettings)
{
    // Set before the form opens and changed again before the second opening, so each print is made
    // by a form that starts with the value under test.
    impostazione(QStringLiteral("capitale_interamente_versato"), QStringLiteral("si"));
    QPointer<TSTAMPAPROVA> f = apri_documenti(QStringLiteral("descrizione"));
    ASSERT_TRUE(f);
    documento(QStringLiteral("1"), 1);
    const QString testo = pdf_text(stampa_pdf(f));
    for (const char* atteso : {"cap. sociale i.v.:", "R.E.A.:", "fax:"})
        EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso;
    EXPECT_FALSE(testo.contains(QStringLiteral("C.C.I.A.A.")));
    // Needed beside the check above, because "telefax:" also contains "fax:" and would satisfy it.
    EXPECT_FALSE(testo.contains(QStringLiteral("telefax")));

    impostazione(QStringLiteral("capitale_interamente_versato"), QStringLiteral("no"));
    f->Close();
    // The old form must be gone before another is opened, after which f is pointed at the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = apri_documenti(QStringLiteral("descrizione"));
    ASSERT_TRUE(f);
    documento(QStringLiteral("1"), 1);
    EXPECT_TRUE(pdf_text(stampa_pdf(f)).contains(QStringLiteral("capitale sociale:")));
}

// Totals print on a document's last page: the footer reads the flag the
// header handler sets, as the sales print's footer does.
TEST_F(DbIntestazioniDocumenti, ATwoPageDocumentNumbersItsPagesAndTotalsTheLast)
{
    QPointer<TSTAMPAPROVA> f = apri_documenti(QStringLiteral("descrizione"));
    ASSERT_TRUE(f);
    // Sixty rows run over to a second page, giving one page that is not the last and one that is.
    documento(QStringLiteral("1"), 60);
    vcl::TppBand* piede = f->ppReport_documenti->find_band(vcl::bkFooter);
    auto* totale = new vcl::TppDBText(piede);
    totale->set_Name(QStringLiteral("pp_totale"));
    totale->set_DataField(QStringLiteral("totale"));
    totale->set_Top(0.2);
    totale->set_Width(2);
    // Records the flag at each footer, in the order the footers are produced.
    QList<int> letti;
    // The handler captures the test's local variables by reference, so the band may print only
    // while this test is running.
    piede->BeforePrint = [&](QObject*) {
        letti << f->ultima_pagina_documento;
        // Only the database texts are switched; other objects of the footer keep their own
        // visibility.
        for (vcl::TppComponent* c : piede->Components())
            if (c->Kind() == vcl::ckDBText)
                c->set_Visible(f->ultima_pagina_documento == 1);
    };
    const QString pdf = stampa_pdf(f);
    ASSERT_EQ(pdf_pages(pdf), 2);
    EXPECT_TRUE(contiene(pdf_text(pdf, 1), QStringLiteral(R"(pagina\s+1\b)")));
    EXPECT_TRUE(contiene(pdf_text(pdf, 2), QStringLiteral(R"(pagina\s+2\b)")));
    EXPECT_FALSE(pdf_text(pdf, 1).contains(QStringLiteral("TOTALE 1")));
    EXPECT_TRUE(pdf_text(pdf, 2).contains(QStringLiteral("TOTALE 1")));
    // The first pass reads what the form started with; the second 2, then 1.
    EXPECT_EQ(letti, (QList<int>{0, 0, 2, 1}));
}

TEST_F(DbIntestazioniDocumenti, EachPrintedCopyGetsTheNextLabelAndAPreviewNone)
{
    QPointer<TSTAMPAPROVA> f = apri_documenti(QStringLiteral("prestampato"));
    ASSERT_TRUE(f);
    // Two pages for this document and one for the next make the three pages expected of each
    // print.
    documento(QStringLiteral("1"), 60);
    documento(QStringLiteral("2"), 1);

    registra_anteprima_propria();
    // Runs on every way out of the test, including an early return from a failed ASSERT, so the
    // preview registration does not reach other tests.
    const auto ritira = qScopeGuard([] { ritira_anteprima_propria(); });
    int anteprime = 0;
    // Answers the preview window in place of a user: it counts the opening and cancels, so Print()
    // can return.
    driver->handle_form(QStringLiteral("TppPrintPreview2"), [&](QWidget*) {
        ++anteprime;
        return int(vcl::mrCancel);
    });
    // Same steps as stampa_pdf(), but with the screen as device, so the preview takes the place of
    // a file.
    f->imposta_intestazioni_report();
    f->ppReport_documenti->set_DeviceType(QStringLiteral("Screen"));
    f->ppReport_documenti->Print();
    EXPECT_EQ(anteprime, 1);
    EXPECT_EQ(f->tabella_nmc->RecordCount(), 0) << "a preview counts no copy";

    // Five prints for four labels: once the last label is reached, further copies keep it.
    const char* attese[] = {"ORIGINALE", "COPIA CLIENTE", "COPIA VETTORE", "COPIA INTERNA", "COPIA INTERNA"};
    for (const char* etichetta : attese) {
        SCOPED_TRACE(etichetta);
        const QString pdf = stampa_pdf(f);
        ASSERT_EQ(pdf_pages(pdf), 3);
        // The label belongs to the copy, so it must be on all pages of both documents and not just
        // on the first.
        for (int pagina = 1; pagina <= 3; ++pagina)
            EXPECT_TRUE(pdf_text(pdf, pagina).contains(QLatin1String(etichetta))) << pagina;
    }
    // One record for each document, not for each print: five prints of two documents still leave 2
    // and not 10.
    EXPECT_EQ(f->tabella_nmc->RecordCount(), 2);
}

} // namespace
