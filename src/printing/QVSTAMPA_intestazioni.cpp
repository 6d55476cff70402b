// The values a run writes into the report objects besides their data (the
// program, company, model and user labels, the documents' letterhead, the
// register headings) and the report events: margins from the printer
// table, alternate row colours, the selections page, register page numbers
// and lined page ends, the copy label of each printed document.
#include <QVariant>

#include "DMARC.h"
#include "GraphicComponents.h"
#include "QVSTAMPA.h"
#include "TField.h"
#include "TRzToolButton.h"
#include "TVirtualTable.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppGroup.h"
#include "TppPage.h"
#include "TppReport.h"
#include "campo_sessione.h"
#include "paths.h"
#include "query_vx.h"

namespace {

// Compared without regard to case. For this program the company headings are written whatever the
// setting says, and the page ends are left unlined.
const QString programma_registro_iva = QStringLiteral("STAREG");
// The device name a preview reports. The copy label of a document is skipped on it, on both its
// passes.
const QString dispositivo_schermo = QStringLiteral("Screen");
// The second background of alternate rows, a light blue.
constexpr quint32 colore_riga_alternata = 0xF0CAA6;
// Goes to all four sides when the printer has no row in the printer table. It is written
// unconverted, so it counts in whatever unit the report's settings use.
constexpr double margine_stampante_ignota = 0.25;

// A component of the kind the value needs, or nullptr: a template without
// the name (or with it on another kind) simply does not get the value.
template <class T> T* componente_intestazione(const vcl::TppReport* report, const QString& nome)
{
    // The cast decides by the real class, so asking for a TppLabel gives nullptr for an image of
    // the same name. A null report ends the same way, which is why callers test the result and
    // need no other check.
    return report ? dynamic_cast<T*>(report->FindComponent(nome)) : nullptr;
}

// Only labels are written: the same name on a variable or a memo keeps the text of the template.
void testo_intestazione(const vcl::TppReport* report, const QString& nome, const QString& testo)
{
    if (auto* l = componente_intestazione<vcl::TppLabel>(report, nome))
        l->set_Caption(testo);
}

// Looks for the base class, so one call serves labels, images, variables and shapes alike.
void visibile_intestazione(const vcl::TppReport* report, const QString& nome, bool visibile)
{
    if (auto* c = componente_intestazione<vcl::TppComponent>(report, nome))
        c->set_Visible(visibile);
}

// Captions compared trimmed, as the designers typed them.
void didascalia_intestazione(const vcl::TppReport* report, const QString& nome, const QString& da, const QString& a)
{
    // Only the expected wording is replaced, letter case included: " telefax: " becomes "fax:",
    // while a caption the designer worded otherwise stays. Once replaced, the caption no longer
    // matches, so running this again changes nothing.
    if (auto* l = componente_intestazione<vcl::TppLabel>(report, nome); l && l->Caption().trimmed() == da)
        l->set_Caption(a);
}

// All four at exactly zero means that the template sets no margins. A single non-zero side is
// enough to keep the template's margins as they are.
bool margini_tutti_nulli(const vcl::TppReportSettings& s)
{
    return s.MarginLeft == 0 && s.MarginTop == 0 && s.MarginRight == 0 && s.MarginBottom == 0;
}

// Goes through points, 72 to the inch: 3 mm is about 8.5 points, which in inches is about 0.118.
double millimetri_in_unita(double mm, vcl::TppUnitType unita)
{
    return vcl::from_points(vcl::to_points(mm, vcl::utMillimeters), unita);
}

} // namespace

// ---------------------------------------------------------------------------
// Events wired

void TSTAMPA::collega_eventi_report()
{
    // Wraps a report's own handler so that the band events are attached just before each run, to
    // the bands the report holds at that moment. Wired only once here, they would be missing on
    // bands that a template loaded later brings. The report and the handler are captured by value,
    // since the lambda outlives this call.
    const auto prima = [this](vcl::TppReport* r, void (TSTAMPA::*gestore)(QObject*)) {
        r->BeforePrint = [this, r, gestore](QObject* s) {
            collega_eventi_bande(r);
            (this->*gestore)(s);
        };
    };
    prima(ppReport, &TSTAMPA::ppReportBeforePrint);
    prima(ppReport_registri_fiscali, &TSTAMPA::ppReport_registri_fiscaliBeforePrint);
    prima(ppReport_documenti, &TSTAMPA::ppReport_documentiBeforePrint);
    prima(ppReport_etichette, &TSTAMPA::ppReport_etichetteBeforePrint);
    // Page events belong to the report object and not to its bands, so wiring them once is enough.
    ppReport_registri_fiscali->OnStartPage = [this](QObject* s) { ppReport_registri_fiscaliStartPage(s); };
    ppReport_registri_fiscali->OnEndPage = [this](QObject* s) { ppReport_registri_fiscaliEndPage(s); };
}

void TSTAMPA::collega_eventi_bande(vcl::TppReport* report)
{
    // The lists and the labels have no band events and pass through here unchanged.
    if (report == ppReport_registri_fiscali) {
        if (vcl::TppBand* testata = report->find_band(vcl::bkHeader))
            testata->BeforePrint = [this](QObject* s) { ppHeaderBand_registri_fiscaliBeforePrint(s); };
        // Each group gets the same handler, so whichever footer prints last on a page leaves its
        // position for the lining at the page's end.
        for (vcl::TppGroup* g : report->Groups())
            g->FooterBand()->AfterPrint = [this](QObject* s) { ppGroupFooterBand_registri_fiscaliAfterPrint(s); };
    } else if (report == ppReport_documenti) {
        if (vcl::TppBand* testata = report->find_band(vcl::bkHeader))
            testata->BeforePrint = [this](QObject* s) { ppHeaderBand_documenti_01BeforePrint(s); };
    }
}

// ---------------------------------------------------------------------------
// Headers written before a run

QString TSTAMPA::nome_template_visualizzato() const
{
    // Raised to capitals before the test, so that the extension is found however it was typed:
    // "fattura.rtm" shows as "FATTURA". A name without extension is kept whole.
    QString nome = nome_template.toUpper();
    if (nome.endsWith(QStringLiteral(".RTM")))
        nome.chop(4);
    return nome;
}

void TSTAMPA::imposta_intestazioni_report()
{
    // The choice goes by the identity of the active report object. With the labels report active
    // no branch matches and no heading is written.
    if (pp_report == ppReport)
        intestazioni_elenchi();
    else if (pp_report == ppReport_registri_fiscali)
        intestazioni_registri_fiscali();
    else if (pp_report == ppReport_documenti)
        intestazioni_documenti();
}

void TSTAMPA::intestazioni_elenchi()
{
    // The two names are the logo of the list and that of the selections page. A template may hold
    // either, both or none.
    for (const char* nome : {"pp_Image1", "pp_Image_parametri"})
        if (auto* logo = componente_intestazione<vcl::TppImage>(ppReport, QLatin1String(nome)))
            logo->LoadFromFile(ARC->stampa.logo_intestazione_elenchi);
    if (auto* logo = componente_intestazione<vcl::TppImage>(ppReport, QStringLiteral("pp_Image_parametri")))
        logo->set_Transparent(false);
    // The names ending in _parametri are the selections page's twins of the list's labels and take
    // the same values, so a change to one of a pair belongs in the other too. The company label
    // joins description and year: "DITTA" and "2024" give "DITTA / 2024".
    const std::pair<const char*, QString> etichette[] = {
        {"pp_Label1", programma},
        {"pp_Label8_parametri", programma},
        {"pp_Label2", descrizione_programma},
        {"pp_Label13_parametri", descrizione_programma},
        {"pp_Label3", nome_template_visualizzato()},
        {"pp_Label17_parametri", nome_template_visualizzato()},
        {"pp_Label4", ARC->sessione.ditta_attiva},
        {"pp_Label12_parametri", ARC->sessione.ditta_attiva},
        {"pp_Label5", ARC->intestazione.ditta_descrizione1 + QStringLiteral(" / ") + ARC->esercizio.esercizio_attivo},
        {"pp_Label14_parametri",
         ARC->intestazione.ditta_descrizione1 + QStringLiteral(" / ") + ARC->esercizio.esercizio_attivo},
        {"pp_Label6", ARC->intestazione.ditta_citta_intestazione},
        {"pp_Label16_parametri", ARC->intestazione.ditta_citta_intestazione},
        {"pp_utente", ARC->sessione.utente_attivo},
    };
    for (const auto& [nome, testo] : etichette)
        testo_intestazione(ppReport, QLatin1String(nome), testo);
}

bool TSTAMPA::registri_con_intestazione() const
{
    // True when this program has to write the headings itself: the setting is exactly "no", or the
    // program is the VAT register. The run's start and the header band's event both ask here, so
    // the labels hidden by one are never filled by the other.
    return ARC->stampa.intestazione_registri_fiscali == QLatin1String("no") ||
        programma.compare(programma_registro_iva, Qt::CaseInsensitive) == 0;
}

void TSTAMPA::intestazioni_registri_fiscali()
{
    vcl::TppReport* r = ppReport_registri_fiscali;
    if (!registri_con_intestazione()) {
        // Page number, register name and year are hidden along with the company data. The list
        // takes in shapes and fixed captions too, so that no lone caption or empty frame is left
        // on the page.
        for (const char* nome :
             {"pp_dit_descrizione1_registri_fiscali", "pp_dit_descrizione2_registri_fiscali",
              "pp_dit_via_registri_fiscali", "pp_dit_citta_registri_fiscali", "pp_dit_codice_fiscale_registri_fiscali",
              "pp_dit_codice_fiscale_registri_fiscali2", "pp_dit_partita_iva_registri_fiscali",
              "pp_dit_partita_iva_registri_fiscali2", "pp_registro_registri_fiscali",
              "pp_label_pagina_registri_fiscali", "pp_label_barra_registri_fiscali", "pp_anno_registri_fiscali",
              "pp_pagina_registri_fiscali", "pp_Shape4_registri_fiscali"})
            visibile_intestazione(r, QLatin1String(nome), false);
        return;
    }
    // Only what stays the same for the whole run is written here. Page, register and year can
    // change between pages and are written by ppHeaderBand_registri_fiscaliBeforePrint.
    const std::pair<const char*, QString> valori[] = {
        {"pp_dit_descrizione1_registri_fiscali", ARC->intestazione.ditta_descrizione1},
        {"pp_dit_descrizione2_registri_fiscali", ARC->intestazione.ditta_descrizione2},
        {"pp_dit_via_registri_fiscali", ARC->intestazione.ditta_indirizzo},
        {"pp_dit_citta_registri_fiscali", ARC->intestazione.ditta_citta},
        {"pp_dit_codice_fiscale_registri_fiscali2", ARC->intestazione.ditta_codice_fiscale},
        {"pp_dit_partita_iva_registri_fiscali2", ARC->intestazione.ditta_partita_iva},
    };
    for (const auto& [nome, testo] : valori)
        testo_intestazione(r, QLatin1String(nome), testo);
}

void TSTAMPA::intestazioni_documenti()
{
    // Three ways to print the letterhead: logo, plain text, or nothing. Any other value,
    // "prestampato" and an empty one included, ends in the last branch, so a new value needs its
    // own test here.
    if (descrizione_documenti == QLatin1String("marchio"))
        carta_intestata_marchio(paths::file_exists(ARC->intestazione.ditta_logo));
    else if (descrizione_documenti == QLatin1String("descrizione"))
        carta_intestata_descrizione();
    else
        nascondi_carta_intestata();
    // The share capital sits in a variable and not in a label, so its value is supplied when the
    // report calculates it. The handler reads descrizione_documenti at that moment, and on
    // preprinted stationery it returns an empty value.
    if (auto* capitale = componente_intestazione<vcl::TppVariable>(ppReport_documenti,
                                                                   QStringLiteral("pp_documenti_dit_capitale_sociale")))
        capitale->OnCalc = [this](QObject*, QVariant& valore) {
            valore = descrizione_documenti == QLatin1String("prestampato")
                ? QVariant()
                : QVariant(ARC->intestazione.ditta_capitale_sociale);
        };
}

void TSTAMPA::carta_intestata_marchio(bool con_file)
{
    vcl::TppReport* r = ppReport_documenti;
    // Two spaces stand between all three parts, as in "00100  ROMA  RM". The text letterhead puts
    // a single space after the postcode.
    const QString citta = ARC->intestazione.ditta_cap + QStringLiteral("  ") + ARC->intestazione.ditta_citta +
        QStringLiteral("  ") + ARC->intestazione.ditta_provincia;
    // With a logo file the two description lines give way to the one combined label. Without it
    // the combined label is hidden and the two lines are written, so the name never prints twice.
    if (con_file) {
        if (auto* logo = componente_intestazione<vcl::TppImage>(r, QStringLiteral("pp_documenti_marchio"))) {
            logo->set_Transparent(impostazione_ditta(QStringLiteral("marchio_trasparente")) == TFORMBASE::si);
            // Position and size are stored in hundredths of the report's unit: 150 becomes 1.5.
            // Dividing by 100.0 keeps the fraction even where the stored number is an integer.
            logo->set_Left(ARC->intestazione.ditta_logo_sinistra / 100.0);
            logo->set_Top(ARC->intestazione.ditta_logo_alto / 100.0);
            logo->set_Height(ARC->intestazione.ditta_logo_altezza / 100.0);
            logo->set_Width(ARC->intestazione.ditta_logo_larghezza / 100.0);
            logo->LoadFromFile(ARC->intestazione.ditta_logo);
        }
        visibile_intestazione(r, QStringLiteral("pp_documenti_dit_descrizione1"), false);
        visibile_intestazione(r, QStringLiteral("pp_documenti_dit_descrizione2"), false);
        // Both halves are trimmed before joining, so padding in the company record leaves no gap:
        // "ALFA   " and "BETA" give "ALFA BETA".
        testo_intestazione(r, QStringLiteral("pp_documenti_dit_descrizione"),
                           ARC->intestazione.ditta_descrizione1.trimmed() + u' ' +
                               ARC->intestazione.ditta_descrizione2.trimmed());
    } else {
        visibile_intestazione(r, QStringLiteral("pp_documenti_dit_descrizione"), false);
        testo_intestazione(r, QStringLiteral("pp_documenti_dit_descrizione1"), ARC->intestazione.ditta_descrizione1);
        testo_intestazione(r, QStringLiteral("pp_documenti_dit_descrizione2"), ARC->intestazione.ditta_descrizione2);
    }
    testo_intestazione(r, QStringLiteral("pp_documenti_dit_via"), ARC->intestazione.ditta_indirizzo);
    testo_intestazione(r, QStringLiteral("pp_documenti_dit_citta"), citta);
    carta_intestata_dati_comuni();
}

void TSTAMPA::carta_intestata_descrizione()
{
    vcl::TppReport* r = ppReport_documenti;
    visibile_intestazione(r, QStringLiteral("pp_documenti_marchio"), true);
    testo_intestazione(r, QStringLiteral("pp_documenti_dit_descrizione1"), ARC->intestazione.ditta_descrizione1);
    testo_intestazione(r, QStringLiteral("pp_documenti_dit_descrizione2"), ARC->intestazione.ditta_descrizione2);
    // The two lines above already carry the name, so the combined label is emptied to keep the
    // template's own caption from printing beside them.
    testo_intestazione(r, QStringLiteral("pp_documenti_dit_descrizione"), QString());
    testo_intestazione(r, QStringLiteral("pp_documenti_dit_via"), ARC->intestazione.ditta_indirizzo);
    testo_intestazione(r, QStringLiteral("pp_documenti_dit_citta"),
                       ARC->intestazione.ditta_cap + u' ' + ARC->intestazione.ditta_citta + QStringLiteral("  ") +
                           ARC->intestazione.ditta_provincia);
    carta_intestata_dati_comuni();
}

void TSTAMPA::carta_intestata_dati_comuni()
{
    // Stays empty when the company's country is not in the table, and the VAT number then prints
    // without a prefix. With the code "IT" and the number "123" the label reads "IT123".
    QString iso;
    if (tna->apri({{"codice", ARC->intestazione.ditta_nazione}}))
        iso = tna->FieldByName(QStringLiteral("codice_iso"))->AsString();
    const std::pair<const char*, QString> valori[] = {
        {"pp_documenti_dit_codice_fiscale", ARC->intestazione.ditta_codice_fiscale},
        {"pp_documenti_dit_partita_iva", iso + ARC->intestazione.ditta_partita_iva},
        {"pp_documenti_dit_registro_imprese", ARC->intestazione.ditta_registro_imprese},
        {"pp_documenti_dit_telefono", ARC->intestazione.ditta_telefono},
        {"pp_documenti_dit_fax", ARC->intestazione.ditta_fax},
        {"pp_documenti_dit_web", ARC->intestazione.ditta_sito_web},
        {"pp_documenti_dit_e_mail", ARC->intestazione.ditta_email},
    };
    for (const auto& [nome, testo] : valori)
        testo_intestazione(ppReport_documenti, QLatin1String(nome), testo);
}

// Stationery that carries the letterhead already: nothing of it prints,
// and no shape or line of the form either.
void TSTAMPA::nascondi_carta_intestata()
{
    // Values and their captions are both listed: hiding only the values would leave words such as
    // the fax caption printed over the stationery. A label added to the letterhead has to be added
    // here as well.
    for (const char* nome : {"pp_documenti_dit_descrizione1",
                             "pp_documenti_dit_descrizione2",
                             "pp_documenti_dit_descrizione",
                             "pp_documenti_dit_via",
                             "pp_documenti_dit_citta",
                             "pp_documenti_dit_codice_fiscale",
                             "pp_documenti_dit_partita_iva",
                             "pp_documenti_dit_capitale_sociale",
                             "pp_documenti_dit_registro_imprese",
                             "pp_documenti_dit_telefono",
                             "pp_documenti_dit_fax",
                             "pp_documenti_dit_web",
                             "pp_documenti_dit_e_mail",
                             "pp_documenti_marchio",
                             "pp_Label_partita_iva",
                             "pp_Label_codice_fiscale",
                             "pp_Label_capitale_sociale",
                             "pp_label_registro_imprese",
                             "pp_label_telefono",
                             "pp_label_fax",
                             "pp_label_web",
                             "pp_label_e_mail"})
        visibile_intestazione(ppReport_documenti, QLatin1String(nome), false);
    // By kind: the component classes share their base's meta-object.
    for (vcl::TppComponent* c : findChildren<vcl::TppComponent*>())
        if (c->Kind() == vcl::ckShape || c->Kind() == vcl::ckLine)
            c->set_Visible(false);
}

// ---------------------------------------------------------------------------
// Shared steps of the events

void TSTAMPA::righe_alternate()
{
    // Any value but "si" leaves the bands with the colours stored in the template.
    if (print_righe_evidenziate != TFORMBASE::si)
        return;
    // The search covers every band below the form in the object tree, not just those of the report
    // about to print. Only detail bands are coloured; headers, footers and titles keep their
    // background.
    for (vcl::TppBand* b : findChildren<vcl::TppBand*>())
        if (b->Kind() == vcl::bkDetail) {
            b->set_BackgroundColor1(Qt::white);
            // The constant is in the class library's colour order, blue first: F0 blue, CA green,
            // A6 red. Taken as red-green-blue it would give a pale orange, hence the conversion.
            b->set_BackgroundColor2(vcl::tcolor(colore_riga_alternata));
        }
}

void TSTAMPA::margini_da_stampante(vcl::TppReport* report)
{
    // A reference to the report's own settings: the assignments below take effect at once, with no
    // writing back.
    vcl::TppReportSettings& s = report->Settings();
    // The row is found by the printer name set in the report, so that name has to be in place
    // before the event runs.
    if (!prt->apri({{"stampante", report->PrinterSetup().PrinterName}})) {
        s.MarginLeft = s.MarginTop = s.MarginRight = s.MarginBottom = margine_stampante_ignota;
        return;
    }
    // The printer table holds a separate set of margins for each orientation, told apart by the
    // end of the column name.
    const QString verso = report->Orientation() == vcl::poLandscape ? QStringLiteral("_orizzontale")
                                                                    : QStringLiteral("_verticale");
    // Builds the column name from side and orientation: "alto" on a landscape report reads
    // margine_alto_orizzontale. The number goes into the settings as it stands, without conversion
    // of units.
    const auto margine = [this, &verso](const char* lato) {
        return prt->FieldByName(QStringLiteral("margine_") + QLatin1String(lato) + verso)->AsFloat();
    };
    s.MarginLeft = margine("sinistro");
    s.MarginRight = margine("destro");
    s.MarginTop = margine("alto");
    s.MarginBottom = margine("basso");
}

void TSTAMPA::margini_da_stampante_se_nulli(vcl::TppReport* report)
{
    // Margins set in the template win over the printer's. After a first filling they are normally
    // no longer zero, so a further call leaves them alone.
    if (margini_tutti_nulli(report->Settings()))
        margini_da_stampante(report);
}

// The title band lists the parameters query's columns (the company's
// apart) as "name:" and value, one pair under the other below the frame,
// and the list starts on the next page.
void TSTAMPA::pagina_selezioni_stampa()
{
    // Removes the labels an earlier run added, which would otherwise print under the new ones. The
    // list holds guarded pointers: a label already destroyed along with its band reads as null,
    // and deleting null does nothing.
    for (const QPointer<vcl::TppComponent>& c : etichette_selezioni)
        delete c.data();
    etichette_selezioni.clear();
    vcl::TppBand* banda = ppReport->FindBand(QStringLiteral("pp_selezioni_stampa"));
    if (!banda)
        return;
    banda->set_Visible(true);
    banda->set_NewPage(true);
    // The number of parameters varies from program to program, so the band has to grow with the
    // labels added below.
    banda->set_PrintHeight(vcl::phDynamic);
    auto* cornice = componente_intestazione<vcl::TppComponent>(ppReport, QStringLiteral("pp_Shape5_parametri"));
    auto* modello = componente_intestazione<vcl::TppComponent>(ppReport, QStringLiteral("pp_Label15_parametri"));
    // The query is built only the first time. Later it is closed and opened again, so that the
    // page shows the values of this run and not those of the one before.
    if (query_parametri->SQL().Text().trimmed().isEmpty())
        costruisci_query_parametri();
    else {
        query_parametri->Close();
        query_parametri->Open();
    }
    const double sinistra = cornice ? cornice->Left() : 0;
    // The first row starts 0.2 below the frame: a frame at 1.0 with a height of 0.8 gives 2.0.
    // Without a frame the rows start at 0.2 from the top and at the left edge.
    double alto = cornice ? cornice->Top() + cornice->Height() + 0.2 : 0.2;
    // Takes alto by reference, so the two labels of a pair share a row and the next pair follows
    // the value raised at the end of the loop. The band is the parent of each label and owns it.
    const auto etichetta = [&](const QString& testo, double x) {
        auto* l = new vcl::TppLabel(banda);
        l->set_Name(QString());
        l->set_Caption(testo);
        l->set_Left(x);
        l->set_Top(alto);
        // Font and height are copied from a label of the template, so the added rows look like the
        // designed ones. Without that label the defaults remain.
        if (modello) {
            l->set_Font(modello->Font());
            l->set_Height(modello->Height());
        }
        l->set_Width(1.5);
        etichette_selezioni << l;
        return l;
    };
    for (int i = 0; i < query_parametri->FieldCount(); ++i) {
        TField* campo = query_parametri->Fields(i);
        // Skipped before alto is raised, so the company's columns leave no blank row.
        if (campo->FieldName().startsWith(QStringLiteral("dit_")))
            continue;
        etichetta(campo->FieldName() + u':', sinistra);
        // The value begins where the 1.5 wide name ends and takes the rest of the frame, but never
        // less than 1.5: a frame 7 wide gives 5.5, one 2 wide gives 1.5. With no frame the width
        // is 4.
        etichetta(campo->AsString(), sinistra + 1.5)->set_Width(cornice ? std::max(cornice->Width() - 1.5, 1.5) : 4);
        alto += 0.2;
    }
    query_parametri->Close();
}

// ---------------------------------------------------------------------------
// The events

void TSTAMPA::ppReportBeforePrint(QObject*)
{
    righe_alternate();
    // Lists take the printer's margins at every run, even over those of the template; registers
    // and documents do so only when theirs are all zero.
    margini_da_stampante(ppReport);
    if (v_tool_selezioni_stampa->Down())
        pagina_selezioni_stampa();
}

void TSTAMPA::ppReport_registri_fiscaliBeforePrint(QObject*)
{
    margini_da_stampante_se_nulli(ppReport_registri_fiscali);
}

void TSTAMPA::ppHeaderBand_registri_fiscaliBeforePrint(QObject*)
{
    // The labels were hidden before the run in this case, and the page counter must not advance
    // for them.
    if (!registri_con_intestazione())
        return;
    vcl::TppReport* r = ppReport_registri_fiscali;
    // Only this kind of run numbers the pages. The counter is raised before it is written, so it
    // must hold the last page already used: from 41, the first page printed is 42.
    if (indice_tipo_stampa == 1) {
        ++pagina_registro;
        testo_intestazione(r, QStringLiteral("pp_pagina_registri_fiscali"), QString::number(pagina_registro));
    }
    testo_intestazione(r, QStringLiteral("pp_registro_registri_fiscali"), descrizione_registro);
    testo_intestazione(r, QStringLiteral("pp_anno_registri_fiscali"), anno_registro);
}

// A negative position marks a page on which no group footer has printed yet. The end-of-page event
// then draws no lines, since it cannot tell where the data stop.
void TSTAMPA::ppReport_registri_fiscaliStartPage(QObject*) { FCurrentPosition = -1; }

void TSTAMPA::ppGroupFooterBand_registri_fiscaliAfterPrint(QObject*)
{
    // Overwritten by each footer, so at the end of the page it holds the place reached by the last
    // one.
    FCurrentPosition = ppReport_registri_fiscali->PrintPosition();
}

// Below the page's last group footer the register is lined, a line every
// 3 mm from the bottom up, so that nothing can be written there later.
void TSTAMPA::ppReport_registri_fiscaliEndPage(QObject*)
{
    vcl::TppReport* r = ppReport_registri_fiscali;
    vcl::TppPage* pagina = r->Page();
    if (!pagina || FCurrentPosition < 0 || programma.compare(programma_registro_iva, Qt::CaseInsensitive) == 0)
        return;
    const vcl::TppReportSettings& s = r->Settings();
    // The page size is in points and the margins in the report's unit, so the size is converted
    // before they are taken off.
    const double larghezza = vcl::from_points(pagina->size().width(), s.Units) - s.MarginLeft - s.MarginRight;
    const double passo = millimetri_in_unita(3, s.Units);
    // In millimetres, with a page 297 high, a bottom margin of 10 and the last footer ending at
    // 201, lines fall at 287, 284 and so on up to 203, 29 in all. The next, at 200, would cross
    // the printed data and is left out.
    for (double y = vcl::from_points(pagina->size().height(), s.Units) - s.MarginBottom; y > FCurrentPosition;
         y -= passo) {
        vcl::TppDrawCommand riga;
        riga.Left = s.MarginLeft;
        riga.Top = y;
        riga.Width = larghezza;
        pagina->AddDrawCommand(riga);
    }
}

void TSTAMPA::ppReport_documentiBeforePrint(QObject*)
{
    righe_alternate();
    vcl::TppReport* r = ppReport_documenti;
    // Must come before the run draws the label, and acts only where the caption is still the
    // standard one.
    if (impostazione_ditta(QStringLiteral("capitale_interamente_versato")) == TFORMBASE::si)
        didascalia_intestazione(r, QStringLiteral("pp_Label_capitale_sociale"), QStringLiteral("capitale sociale:"),
                                QStringLiteral("cap. sociale i.v.:"));
    didascalia_intestazione(r, QStringLiteral("pp_label_registro_imprese"), QStringLiteral("C.C.I.A.A.:"),
                            QStringLiteral("R.E.A.:"));
    didascalia_intestazione(r, QStringLiteral("pp_label_fax"), QStringLiteral("telefax:"), QStringLiteral("fax:"));
    margini_da_stampante_se_nulli(r);
}

// The callers read 1 on a document's last page and 2 on the others, and
// print the totals at 1.
void TSTAMPA::ppHeaderBand_documenti_01BeforePrint(QObject*)
{
    vcl::TppReport* r = ppReport_documenti;
    // The page count is known only once the first pass is over, so the first pass leaves the value
    // as it was. In a document of three pages the second pass gives 2, 2 and 1.
    if (r->SecondPass())
        ultima_pagina_documento = r->PageNo() == r->PageCount() ? 1 : 2;
    testo_intestazione(r, QStringLiteral("ppnumero_pagina"), QString::number(r->PageNo()));
    if (r->SecondPass() && r->DeviceType() != dispositivo_schermo)
        etichetta_copia(r);
}

// The copies are counted per document while the form lives, on the pass
// that prints; a preview counts none, or the first paper copy would carry
// the second's label. From the fourth copy on the label stays the fourth's.
void TSTAMPA::etichetta_copia(vcl::TppReport* report)
{
    if (!tabella_nmc->Active())
        tabella_nmc->Open();
    const QString codice = QStringLiteral("codice_documento");
    const QString copia = QStringLiteral("copia");
    // The count goes up on page 1 only; the other pages of the same copy read it back and carry
    // the same label.
    if (report->PageNo() == 1) {
        if (tabella_nmc->Locate(codice, nmc_codice_documento)) {
            tabella_nmc->Edit();
        } else {
            // A document not met before starts from 0, and the shared step below brings it to 1.
            // The new row and the old one thus take the same path to Post.
            tabella_nmc->Append();
            tabella_nmc->FieldByName(codice)->set_AsString(nmc_codice_documento);
            tabella_nmc->FieldByName(copia)->set_AsInteger(0);
        }
        tabella_nmc->FieldByName(copia)->set_AsInteger(tabella_nmc->FieldByName(copia)->AsInteger() + 1);
        tabella_nmc->Post();
    }
    // Pages after the first come straight here, so the row has to be found again. If the document
    // has none, the label keeps its caption.
    if (!tabella_nmc->Locate(codice, nmc_codice_documento))
        return;
    const QString* etichette[] = {&nmc_descrizione_01, &nmc_descrizione_02, &nmc_descrizione_03, &nmc_descrizione_04};
    // The first copy takes nmc_descrizione_01; the fifth has a count of 5, held at 4, and takes
    // nmc_descrizione_04. The test on 1 keeps the index from going below the array.
    const int numero = std::min(tabella_nmc->FieldByName(copia)->AsInteger(), 4);
    if (numero >= 1)
        testo_intestazione(report, QStringLiteral("pp_label_copia_interna"), *etichette[numero - 1]);
}

void TSTAMPA::ppReport_etichetteBeforePrint(QObject*)
{
    // Labels are placed against the edge of the sheet: the margins are cleared at each run,
    // whatever the template or the printer table holds.
    vcl::TppReportSettings& s = ppReport_etichette->Settings();
    s.MarginLeft = s.MarginTop = s.MarginRight = s.MarginBottom = 0;
}
