/*
 * Builds the base print form and brings it to the state in which the user can press Conferma.
 * CreateComponents makes the tool bar, panels, reports and queries, then wires the events. At
 * show, FormShow reads the print settings of user and program, turns them into enabled and pressed
 * output buttons, picks the active report and sets its template. The settings travel in the
 * print_* fields, which later steps read, so the order matters: defaults, settings row, denied
 * outputs, chosen output, report, template, printer. A program takes part by connecting a data
 * pipeline to one of the four reports.
 */
#include "QVSTAMPA.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "QVELABORA.h"
#include "SysUtils.h"
#include "TDataSource.h"
#include "TOpenDialog.h"
#include "TProgressBar.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TStatusPanel.h"
#include "TVirtualTable.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "ZZPARSEL.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "ppPrvDlg2.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// Only this exact word denies something; an empty or unknown setting counts as allowed.
const QString no_stampa = QStringLiteral("no");
// One exclusive group for the four outputs; every check button of the tool
// bar has a group of its own.
constexpr int gruppo_uscite = 100;

} // namespace

TSTAMPA::TSTAMPA(QWidget* owner) : TFORMBASE(owner) {}

TSTAMPA::~TSTAMPA() = default;

// ---------------------------------------------------------------------------
// Designed components

void TSTAMPA::CreateComponents()
{
    // The base goes first because toolbar and statusbar, used below, come from it; the wiring goes
    // last because it dereferences the controls made by the four creation steps.
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("STAMPA"));
    crea_bottoni_barra();
    crea_pannelli();
    crea_report();
    crea_dati();
    collega_eventi();
    collega_eventi_report();
    statusbar->OnDrawPanel = [this](vcl::TRzStatusBar* b, vcl::TStatusPanel* p, const QRect& r) {
        statusbarDrawPanel(b, p, r);
    };
}

void TSTAMPA::crea_bottoni_barra()
{
    int gruppo = 0;
    // With `spunta` the button works as a switch: a group number of its own lets it stay down, and
    // AllowAllUp lets a second click release it. The numbers run from 1 for
    // v_tool_selezioni_stampa to 9 for tool_fronte_retro, below gruppo_uscite. Without `spunta`
    // the button only clicks.
    const auto bottone = [&](const char* nome, int immagine, const QString& suggerimento, bool spunta) {
        auto* b = vcl::componente<vcl::TRzToolButton>(toolbar, QLatin1String(nome));
        b->set_ImageIndex(immagine);
        b->set_Hint(suggerimento);
        b->resize(31, 30);
        if (spunta) {
            b->set_GroupIndex(++gruppo);
            b->set_AllowAllUp(true);
        }
        return b;
    };
    v_tool_selezioni_stampa = bottone("v_tool_selezioni_stampa", 43,
                                      QStringLiteral("stampa parametri di selezione [Ctrl+F5]"), true);
    tool_email = bottone("tool_email", 44, QStringLiteral("invio documenti per e-mail"), true);
    // Both document e-mail buttons start disabled, whereas tool_email_report starts enabled and
    // FormShow switches it off when posta_utente_impostata says no.
    tool_email->setEnabled(false);
    tool_email_interattivo = bottone("tool_email_interattivo", 45,
                                     QStringLiteral("invio documenti per e-mail interattivo"), true);
    tool_email_interattivo->setEnabled(false);
    tool_email_report = bottone("tool_email_report", 46, QStringLiteral("invio stampa per e-mail"), true);
    tool_pdf = bottone("tool_pdf", 47, QStringLiteral("stampa documenti in formato PDF"), true);
    tool_stampa_pdf = bottone("tool_stampa_pdf", 47, QStringLiteral("stampa PDF"), true);
    tool_stampa_pdf->setVisible(false);
    tool_stampa_pdf->setEnabled(false);
    tool_leggi_parsel = bottone("tool_leggi_parsel", 40, QStringLiteral("assegna i parametri di stampa memorizzati"),
                                false);
    tool_leggi_parsel->setEnabled(false);
    tool_salva_parsel = bottone("tool_salva_parsel", 41, QStringLiteral("memorizza i parametri di stampa"), false);
    tool_salva_parsel->setEnabled(false);
    tool_salva_query = bottone("tool_salva_query", 48, QStringLiteral("memorizza la query di stampa"), false);
    tool_salva_query->setVisible(false);
    toolbar->AddSeparator();
    tool_visualizza_file = bottone("tool_visualizza_file", 49, QStringLiteral("apri il file prodotto"), true);
    tool_visualizza_file->set_Down(true);
    tool_filtro_sel = bottone("tool_filtro_sel", 42,
                              QStringLiteral("abilita/disabilita richiesta filtri SEL... [Ctrl+Q]"), true);
    toolbar->AddSeparator();
    tool_fronte_retro = bottone("tool_fronte_retro", 50, QStringLiteral("stampa fronte/retro"), true);
}

void TSTAMPA::crea_pannelli()
{
    pannello_selezione = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_selezione"));
    pannello_selezione->resize(pannello_selezione->width(), 72);
    pannello_selezione->set_Align(vcl::alBottom);
    pannello_selezione->set_BorderOuter(vcl::fsNone);
    // The outputs share one group without AllowAllUp, so pressing one releases the others and the
    // pressed one cannot be released by itself.
    const auto uscita = [this](const char* nome, int x, const QString& suggerimento) {
        auto* b = vcl::componente<vcl::TRzToolButton>(pannello_selezione, QLatin1String(nome), QRect(x, 8, 31, 30));
        b->set_Hint(suggerimento);
        b->set_GroupIndex(gruppo_uscite);
        return b;
    };
    v_visualizza = uscita("v_visualizza", 8, QStringLiteral("anteprima di stampa"));
    v_stampa = uscita("v_stampa", 40, QStringLiteral("stampa"));
    v_file = uscita("v_file", 72, QStringLiteral("archivia su file"));
    v_excel = uscita("v_excel", 104, QStringLiteral("esporta in excel"));
    v_excel->setEnabled(false);
    // One output must be down from the start; FormShow may move the choice.
    v_visualizza->set_Down(true);
    lbl_modello = vcl::componente<vcl::TRzLabel>(pannello_selezione, QStringLiteral("lbl_modello"),
                                                 QRect(144, 4, 120, 13), QStringLiteral("modello di stampa"));
    v_modello = vcl::componente<trzcombobox_vx>(pannello_selezione, QStringLiteral("v_modello"),
                                                QRect(144, 18, 240, 21));
    // A template can only be picked from the list, not typed.
    v_modello->set_Style(vcl::csDropDownList);
    v_conferma = vcl::componente<vcl::TRzBitBtn>(pannello_selezione, QStringLiteral("v_conferma"),
                                                 QRect(400, 14, 90, 25), QStringLiteral("Conferma"));
    v_esci = vcl::componente<vcl::TRzBitBtn>(pannello_selezione, QStringLiteral("v_esci"), QRect(496, 14, 90, 25),
                                             QStringLiteral("Esci"));
    v_interrompi = vcl::componente<vcl::TRzBitBtn>(pannello_selezione, QStringLiteral("v_interrompi"),
                                                   QRect(592, 14, 90, 25), QStringLiteral("Interrompi"));
    v_interrompi->setVisible(false);

    pannello_parametri = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_parametri"));
    pannello_parametri->set_Align(vcl::alClient);
    pannello_parametri->set_BorderOuter(vcl::fsNone);
    // Size and place are provisional: FormCreate ties the bar to the status bar, and
    // statusbarDrawPanel places it whenever the panel is drawn.
    ProgressBar = vcl::componente<vcl::TProgressBar>(pannello_parametri, QStringLiteral("ProgressBar"),
                                                     QRect(0, 0, 16, 16));
    ProgressBar->set_Step(20);
    ProgressBar->setVisible(false);
}

void TSTAMPA::crea_report()
{
    ppReport = new vcl::TppReport(this, QStringLiteral("ppReport"));
    // Two passes let the report know its total page count before the pages are output.
    ppReport->set_PassSetting(vcl::psTwoPass);
    ppReport_registri_fiscali = new vcl::TppReport(this, QStringLiteral("ppReport_registri_fiscali"));
    ppReport_documenti = new vcl::TppReport(this, QStringLiteral("ppReport_documenti"));
    ppReport_documenti->set_PassSetting(vcl::psTwoPass);
    ppReport_etichette = new vcl::TppReport(this, QStringLiteral("ppReport_etichette"));
    ppDBTabella = new vcl::TppDBPipeline(this, QStringLiteral("ppDBTabella"));
    // Of the four reports only ppReport is given a pipeline here. As scegli_report_attivo takes
    // the first report that has one, a program that prints with another report must take the
    // pipeline away from ppReport.
    ppDBTabella->set_DataSource(query_ds);
    ppReport->set_DataPipeline(ppDBTabella);
    // `r` is captured by value, so each template load applies imposta_report to the report it
    // belongs to. This happens at load end because a loaded template brings its own settings,
    // which would overwrite any made earlier.
    for (vcl::TppReport* r : {ppReport, ppReport_registri_fiscali, ppReport_documenti, ppReport_etichette}) {
        r->Template()->OnLoadEnd = [this, r](QObject*) { imposta_report(r); };
        r->OnPreviewFormCreate = [this](QObject* s) { ppReportPreviewFormCreate(s); };
    }
    // The design-time templates, from the program's folder: the first run's
    // layout while no template folder holds the chosen model.
    ppReport->Template()->set_FileName(QStringLiteral("..\\report\\stdvert.rtm"));
    ppReport_registri_fiscali->Template()->set_FileName(QStringLiteral("..\\REPORT\\STAMPAR.rtm"));
    ppReport_documenti->Template()->set_FileName(QStringLiteral("..\\report\\documenti.rtm"));
    ppReport_etichette->Template()->set_FileName(QStringLiteral("..\\REPORT\\ETIDOC_STANDARD.RTM"));
}

void TSTAMPA::crea_dati()
{
    // The left join keeps the user's row when it names no printer; an inner join would lose its
    // other settings too.
    QryUtp = vcl::query(this, QStringLiteral("QryUtp"), ARC->arc,
                        QStringLiteral("select utp.*, prt.stampante from utp inner join prg on prg.codice = "
                                       "utp.prg_codice left join prt on prt.codice = utp.prt_codice where "
                                       "utp.utn_codice = :utn_codice and utp.prg_codice = :prg_codice"));
    prp = vcl::query(this, QStringLiteral("prp"), ARC->arc);
    prt_stampa = vcl::query(this, QStringLiteral("prt_stampa"), ARC->arc);
    prt = vcl::query(this, QStringLiteral("prt"), ARC->arc,
                     QStringLiteral("select * from prt where stampante = :stampante"));
    query_parametri = vcl::query(this, QStringLiteral("query_parametri"), ARC->arcdit);
    query_parametri_ds = create_ds(query_parametri, QStringLiteral("query_parametri_ds"));
    pp_tabella_parametri = new vcl::TppDBPipeline(this, QStringLiteral("pp_tabella_parametri"));
    pp_tabella_parametri->set_DataSource(query_parametri_ds);
    query_stampa = vcl::query(this, QStringLiteral("query_stampa"), ARC->arcdit);
    query_righe = vcl::query(this, QStringLiteral("query_righe"), ARC->arcdit);
    query_iva = vcl::query(this, QStringLiteral("query_iva"), ARC->arcdit);
    query_sor = vcl::query(this, QStringLiteral("query_sor"), ARC->arcsor);
    query_eti = vcl::query(this, QStringLiteral("query_eti"), ARC->arcdit);
    query_invio_email = vcl::query(this, QStringLiteral("query_invio_email"), ARC->arcdit);
    // The field definitions have to stand before the table is opened; scegli_report_attivo opens
    // it, and only for the documents report.
    tabella_nmc = vcl::componente<TVirtualTable>(this, QStringLiteral("tabella_nmc"));
    tabella_nmc->FieldDefs().Add(QStringLiteral("codice_documento"), ftString, 30);
    tabella_nmc->FieldDefs().Add(QStringLiteral("copia"), ftInteger);
    tabella_nmc->set_IndexFieldNames(QStringLiteral("codice_documento"));
    OpenDialog = new vcl::TOpenDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
}

void TSTAMPA::collega_eventi()
{
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_conferma->OnEnter = [this](QObject* s) { v_confermaEnter(s); };
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
    v_interrompi->OnClick = [this](QObject* s) { v_interrompiClick(s); };
    tool_email->OnClick = [this](QObject* s) { tool_emailClick(s); };
    tool_email_interattivo->OnClick = [this](QObject* s) { tool_email_interattivoClick(s); };
    tool_email_report->OnClick = [this](QObject* s) { tool_email_reportClick(s); };
    tool_pdf->OnClick = [this](QObject* s) { tool_pdfClick(s); };
    tool_leggi_parsel->OnClick = [this](QObject* s) { tool_leggi_parselClick(s); };
    tool_salva_parsel->OnClick = [this](QObject* s) { tool_salva_parselClick(s); };
    tool_filtro_sel->OnClick = [this](QObject* s) { tool_filtro_selClick(s); };
    // These three buttons share one handler, which can tell them apart by the sender.
    for (vcl::TRzToolButton* b : {v_visualizza, v_file, v_excel})
        b->OnClick = [this](QObject* s) { v_uscitaClick(s); };
    pannello_parametri->OnEnter = [this](QObject* s) { pannello_parametriEnter(s); };
    pannello_parametri->OnExit = [this](QObject* s) { pannello_parametriExit(s); };
    pannello_selezione->OnEnter = [this](QObject* s) { pannello_selezioneEnter(s); };
    pannello_selezione->OnExit = [this](QObject* s) { pannello_selezioneExit(s); };
    v_modello->OnExit = [this](QObject* s) { v_modelloExit(s); };
}

// ---------------------------------------------------------------------------
// Creation

void TSTAMPA::FormCreate()
{
    TFORMBASE::FormCreate();
    visualizzazione_diretta_pdf = true;
    esiste_parsel = esiste_parsel_visibile(ARC->sessione.utente_attivo, programma);
    copia_interna = 0;
    ultima_pagina_documento = 0;
    prima_esecuzione = true;
    nome_file_di_testo.clear();
    imposta_cartella_stampe();
    marchio_percorso = impostazione_ditta(QStringLiteral("marchio_documento"));
    barra_in_pannello_stato(statusbar, ProgressBar);
}

void TSTAMPA::imposta_schermata()
{
    TFORMBASE::imposta_schermata();
    tipo_programma = QStringLiteral("stampa");
    query_torder = vcl::query(
        this, QStringLiteral("query_torder"), ARC->arc,
        QStringLiteral("select * from torder where prg_codice = :prg_codice order by descrizione"));
    query_twhere = vcl::query(
        this, QStringLiteral("query_twhere"), ARC->arc,
        QStringLiteral("select * from twhere where prg_codice = :prg_codice order by descrizione"));
    // Keyed by program and company, because apri_impostazioni may open it a second time with an
    // empty company.
    prp->SQL().set_Text(
        QStringLiteral("select * from prp where prg_codice = :prg_codice and dit_codice = :dit_codice"));
    prt_stampa->SQL().set_Text(QStringLiteral("select stampante from prt where codice = :codice"));
    tna = vcl::query(this, QStringLiteral("tna"), ARC->arcdit,
                     QStringLiteral("select codice_iso from tna where codice = :codice"));
    nom = vcl::query(this, QStringLiteral("nom"), ARC->arcdit,
                     QStringLiteral("select * from nom where codice = :codice"));
    // nml_ind reads the contacts tied to one address of a name; nml, below, reads those tied to
    // none, where coalesce treats a null and an empty address code alike.
    nml_ind = vcl::query(this, QStringLiteral("nml_ind"), ARC->arcdit,
                         QStringLiteral("select descrizione, mansione, email, email_pec from nml where nom_codice = "
                                        ":nom_codice and ind_codice = :ind_codice order by id"));
    nml = vcl::query(this, QStringLiteral("nml"), ARC->arcdit,
                     QStringLiteral("select descrizione, mansione, email, email_pec from nml where nom_codice = "
                                    ":nom_codice and coalesce(ind_codice, '') = '' order by id"));
    query_email_pdf = vcl::query(this, QStringLiteral("query_email_pdf"), ARC->arcdit);
}

// A custom folder wins; otherwise a folder already set is kept, and only an empty one gets the
// default. The base folder is joined as it is and must end with a separator: "C:\dati\" gives
// "C:\dati\stampe\". The result is written to ARC, so other users of ARC see it too.
void TSTAMPA::imposta_cartella_stampe()
{
    if (!ARC->cartelle.cartella_stampe_personalizzata.isEmpty())
        ARC->cartelle.cartella_stampe = ARC->cartelle.cartella_stampe_personalizzata;
    else if (ARC->cartelle.cartella_stampe.isEmpty())
        ARC->cartelle.cartella_stampe = ARC->cartelle.cartella_base_01 + QStringLiteral("stampe\\");
}

void TSTAMPA::statusbarDrawPanel(vcl::TRzStatusBar* bar, vcl::TStatusPanel* panel, const QRect& rect)
{
    colloca_barra_in_pannello(bar, panel, rect, ProgressBar);
}

// ---------------------------------------------------------------------------
// Show

void TSTAMPA::FormShow()
{
    TFORMBASE::FormShow();
    apri_impostazioni();
    // A request left in ARC holds for one show: it is moved into stampa_diretta_pdf and cleared,
    // so that the next print form does not inherit it.
    if (ARC->stampa.richiesta_stampa_diretta_pdf == TFORMBASE::si) {
        stampa_diretta_pdf = true;
        ARC->stampa.richiesta_stampa_diretta_pdf.clear();
    }
    // The defaults come before the settings because applica_impostazioni changes some fields only
    // when the row has a value: copie stays 1 if the row holds 0, and print_stampante is kept if
    // the row yields no printer.
    riesegui_stampa = true;
    print_stampante.clear();
    copie = 1;
    // The user's general printer goes in first; a printer named by the settings row then replaces
    // it.
    leggi_stampante_utente();
    if (TMyQuery_vx* riga = sorgente_impostazioni())
        applica_impostazioni(riga);
    // Denied outputs must be disabled before uscita_predefinita, which presses only enabled
    // buttons.
    disabilita_uscite_negate();
    uscita_predefinita();
    tool_filtro_sel->setVisible(pannello_bottoni_presente &&
                                impostazione_ditta(QStringLiteral("richiesta_filtri")) != no_stampa);
    invio_ftp = false;
    abilita_excel = !metadato("testo_query").trimmed().isEmpty();
    // The preview is down by default; when it is denied, the choice moves to printing or, if that
    // is off as well, to the file.
    if (!v_visualizza->isEnabled())
        (v_stampa->isEnabled() ? v_stampa : v_file)->set_Down(true);
    // The program's own "no" holds over its query text: only the preview
    // stays for Ctrl+P then.
    if (abilita_excel) {
        v_excel->setEnabled(print_excel != no_stampa);
        nome_file_excel = programma.toLower();
    }
    // A direct PDF overrides the settings: printing is pressed even if another output was the
    // default, and tool_pdf is pressed before it is locked, so the user cannot release it.
    if (stampa_diretta_pdf) {
        v_stampa->set_Down(true);
        tool_pdf->set_Down(true);
        imposta_modo_pdf(true);
        ARC->disabilita_campo(tool_pdf);
    }
    scegli_report_attivo();
    // scegli_report_attivo has already told the user and closed the form; the steps below need a
    // report.
    if (!pp_report)
        return;
    imposta_modello();
    // Of the two settings rows only the user's counts here: a printer that comes from prp does not
    // by itself lead to forzatura_stampante.
    if (invio_email || utp_con_stampante() || stampa_diretta_pdf || stampa_diretta_documenti)
        forzatura_stampante();
    if (!posta_utente_impostata())
        tool_email_report->setEnabled(false);
}

// The program's row for the active company is tried first; when apri finds none, the row with an
// empty company code serves as the general one.
void TSTAMPA::apri_impostazioni()
{
    QryUtp->apri({{"utn_codice", ARC->sessione.utente_attivo}, {"prg_codice", programma}});
    if (!prp->apri({{"prg_codice", programma}, {"dit_codice", ARC->sessione.ditta_attiva}}))
        prp->apri({{"prg_codice", programma}, {"dit_codice", QString()}});
}

// One row is used whole: a user's row hides prp even where its fields are empty. With neither row
// the result is null and FormShow skips applica_impostazioni.
TMyQuery_vx* TSTAMPA::sorgente_impostazioni() const
{
    if (QryUtp->Active() && !QryUtp->IsEmpty())
        return QryUtp;
    if (prp->Active() && !prp->IsEmpty())
        return prp;
    return nullptr;
}

bool TSTAMPA::utp_con_stampante() const
{
    return QryUtp->Active() && !QryUtp->IsEmpty() &&
        !QryUtp->FieldByName(QStringLiteral("prt_codice"))->AsString().isEmpty();
}

// Empty for an empty code, which is not looked up, and for a code without a record, so callers
// need only test the result.
QString TSTAMPA::stampante_di(const QString& codice)
{
    if (codice.isEmpty() || !prt_stampa->apri({{"codice", codice}}))
        return QString();
    return prt_stampa->FieldByName(QStringLiteral("stampante"))->AsString();
}

void TSTAMPA::leggi_stampante_utente()
{
    const QString stampante = stampante_di(impostazione_utente(QStringLiteral("prt_codice")));
    if (!stampante.isEmpty())
        print_stampante = stampante;
}

void TSTAMPA::applica_impostazioni(TMyQuery_vx* riga)
{
    const auto campo = [riga](const char* nome) { return riga->FieldByName(QLatin1String(nome))->AsString(); };
    // An absent value has two meanings: riesegui_stampa is on unless the row says "no", while the
    // selection print and the PDF need an explicit "si" and are not switched off here.
    riesegui_stampa = campo("riesegui_stampa") != no_stampa;
    if (campo("stampare_parametri_selezione") == TFORMBASE::si)
        v_tool_selezioni_stampa->set_Down(true);
    if (campo("stampa_pdf") == TFORMBASE::si)
        stampa_contestuale_pdf = true;
    print_righe_evidenziate = campo("righe_evidenziate");
    print_template = campo("template");
    print_standard_output = campo("standard_output");
    print_visualizza = campo("consenti_anteprima");
    print_stampa = campo("consenti_stampa");
    print_file = campo("consenti_archiviazione");
    print_excel = campo("consenti_excel");
    const QString stampante = stampante_di(campo("prt_codice"));
    if (!stampante.isEmpty())
        print_stampante = stampante;
    // 0, which is also how an empty field reads, leaves copie at the 1 set by FormShow.
    const int copie_riga = riga->FieldByName(QStringLiteral("copie"))->AsInteger();
    if (copie_riga != 0)
        copie = quint16(copie_riga);
}

void TSTAMPA::disabilita_uscite_negate()
{
    // The pairs point at the fields themselves, so the loop reads the values applica_impostazioni
    // has stored.
    const std::pair<const QString*, vcl::TRzToolButton*> uscite[] = {
        {&print_visualizza, v_visualizza}, {&print_stampa, v_stampa}, {&print_file, v_file}, {&print_excel, v_excel}};
    for (const auto& [impostazione, bottone] : uscite)
        if (*impostazione == no_stampa)
            ARC->disabilita_campo(bottone);
}

void TSTAMPA::uscita_predefinita()
{
    // An unknown word, or one whose output is disabled, presses nothing and leaves the button that
    // was down.
    const std::pair<const char*, vcl::TRzToolButton*> predefinite[] = {
        {"video", v_visualizza}, {"stampante", v_stampa}, {"disco", v_file}};
    for (const auto& [valore, bottone] : predefinite)
        if (print_standard_output == QLatin1String(valore) && bottone->isEnabled())
            bottone->set_Down(true);
}

void TSTAMPA::scegli_report_attivo()
{
    // The result is left in pp_report, where null tells FormShow to stop. When several reports
    // have a pipeline, their order in the list decides.
    pp_report = nullptr;
    for (vcl::TppReport* r : {ppReport, ppReport_registri_fiscali, ppReport_documenti, ppReport_etichette})
        if (r->DataPipeline()) {
            pp_report = r;
            break;
        }
    if (!pp_report) {
        mostra_messaggio(200, QStringLiteral("non è stata assegnata la pipeline (fonte dati)"));
        Close();
        return;
    }
    // Labels are set for the printer, not the screen, so a user without the right to print is
    // warned; the report stays chosen all the same.
    if (pp_report == ppReport_etichette) {
        pp_report->set_DeviceType(QStringLiteral("Printer"));
        if (!v_stampa->isEnabled())
            mostra_messaggio(0, QStringLiteral("il programma non è abilitato alla stampa"));
        return;
    }
    pp_report->set_DeviceType(QStringLiteral("Screen"));
    if (pp_report == ppReport_documenti)
        tabella_nmc->Open();
}

void TSTAMPA::imposta_modello()
{
    // No template in the settings means STANDARD.RTM; a name such as "fattura.rtm" becomes
    // "FATTURA.RTM".
    nome_template = print_template.isEmpty() ? QStringLiteral("STANDARD.RTM") : print_template.toUpper();
    carica_elenco_modelli();
    // Copied after the list is loaded, so it holds the name in force at that point.
    nome_template_show = nome_template;
}

void inizializza_QVSTAMPA()
{
    vcl::register_form<TSTAMPA>(QStringLiteral("TSTAMPA"));
    registra_anteprima_propria();
}

// Undoes inizializza_QVSTAMPA in reverse order: first the preview, then the class.
void finalizza_QVSTAMPA()
{
    ritira_anteprima_propria();
    vcl::UnRegisterClass(QStringLiteral("TSTAMPA"));
}
