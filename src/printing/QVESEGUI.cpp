/*
 * Collects the parameters of a run and, on confirmation, passes the form's query and display
 * settings to a TVISESEGUI viewer. Two steps with empty bodies here frame that work: prepara_query
 * runs before the viewer exists, prepara_visualizzazione once it is filled and not yet shown.
 * Moving the focus drives the rest: entering the parameter panel may offer a saved set, leaving it
 * checks the fields. Saved sets are read and written through TPARSEL under the active user and
 * programma.
 */
#include "QVESEGUI.h"

#include <QScopedValueRollback>

#include "DMARC.h"
#include "FormKit.h"
#include "QVELABORA.h"
#include "QVVISESEGUI.h"
#include "TDataSource.h"
#include "TProgressBar.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TStatusPanel.h"
#include "TVirtualTable.h"
#include "ZZPARSEL.h"
#include "campo_sessione.h"
#include "costanti_schermata.h"
#include "query_vx.h"

TESEGUI::TESEGUI(QWidget* owner) : TFORMBASE(owner) {}

TESEGUI::~TESEGUI() = default;

void TESEGUI::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("ESEGUI"));
    // The helpers build the buttons and the page and return their pointers; these are copied into
    // the fields because the handlers below and FormKeyDown work on the fields.
    const bottoni_parsel b = crea_bottoni_parsel(toolbar, QStringLiteral("esecuzione"));
    tool_leggi_parsel = b.leggi;
    tool_salva_parsel = b.salva;
    tool_filtro_sel = b.filtro;
    const pagina_parametri p = crea_pagina_parametri(this, QStringLiteral("conferma l'esecuzione"));
    tab_control = p.tab_control;
    tab_pagina1 = p.tab_pagina1;
    pannello_elaborazione = p.pannello_elaborazione;
    ProgressBar = p.ProgressBar;
    pannello_parametri = p.pannello_parametri;
    Panel4 = p.Panel4;
    Bevel1 = p.Bevel1;
    v_conferma = p.v_conferma;
    v_esci = p.v_esci;
    tabella_virtuale = vcl::componente<TVirtualTable>(this, QStringLiteral("tabella_virtuale"));
    tabella_virtuale_ds = vcl::componente<TDataSource>(this, QStringLiteral("tabella_virtuale_ds"));
    tabella_virtuale_ds->set_DataSet(tabella_virtuale);

    tool_leggi_parsel->OnClick = [this](QObject* s) { tool_leggi_parselClick(s); };
    tool_salva_parsel->OnClick = [this](QObject* s) { tool_salva_parselClick(s); };
    tool_filtro_sel->OnClick = [this](QObject* s) { tool_filtro_selClick(s); };
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
    pannello_parametri->OnEnter = [this](QObject* s) { pannello_parametriEnter(s); };
    pannello_parametri->OnExit = [this](QObject* s) { pannello_parametriExit(s); };
    Panel4->OnEnter = [this](QObject* s) { Panel4Enter(s); };
    Panel4->OnExit = [this](QObject* s) { Panel4Exit(s); };
    tab_pagina1->OnEnter = [this](QObject* s) { tab_pagina1Enter(s); };
    // The progress bar is placed again at each drawing of the panel, so it follows the panel's
    // rectangle when the status bar changes size.
    statusbar->OnDrawPanel = [this](vcl::TRzStatusBar* bar, vcl::TStatusPanel* panel, const QRect& rect) {
        colloca_barra_in_pannello(bar, panel, rect, ProgressBar);
    };
}

void TESEGUI::FormCreate()
{
    TFORMBASE::FormCreate();
    // Looked up once per form, so programma must already hold its value here;
    // pannello_parametriEnter uses the answer to decide on the offer.
    esiste_parsel = esiste_parsel_visibile(ARC->sessione.utente_attivo, programma);
    lista_campi.clear();
    flag_in_esecuzione = false;
    // While this is false, FormClose does not consult controlli_uscita; a screen that wants the
    // check must set it after this point.
    controllo_uscita = false;
    barra_in_pannello_stato(statusbar, ProgressBar);
}

// The base's defaults before the screen's own settings, which come after.
void TESEGUI::imposta_schermata()
{
    TFORMBASE::imposta_schermata();
    tipo_programma = QStringLiteral("ESEGUI");
    // With this value v_confermaClick shows the viewer modally and waits for it.
    modale = TFORMBASE::si;
    modifica = false;
    titoli_minuscoli = TFORMBASE::si;
}

// ---------------------------------------------------------------------------
// Conferma

void TESEGUI::prepara_query() {}

// Runs with pr already filled, so values set on the viewer here replace the ones copied from the
// form.
void TESEGUI::prepara_visualizzazione() {}

// Called with true already in posso_uscire; setting it to false keeps the form open.
void TESEGUI::controlli_uscita(bool& posso_uscire) { posso_uscire = true; }

void TESEGUI::controllo_interrompi() { ProgressBar->StepIt(); }

void TESEGUI::v_confermaClick(QObject*)
{
    // Comes first because nascondi_griglia is read right after it: the preparation can do the
    // whole job and set that flag, and no viewer is created.
    prepara_query();
    if (nascondi_griglia)
        return;
    // Read once and used for both ownership and the kind of show, so the two agree even if
    // prepara_visualizzazione changes modale.
    const bool in_attesa = modale == TFORMBASE::si;
    pr = vcl::create_form<TVISESEGUI>(this);
    // A modal viewer goes with this call however it ends; one shown beside
    // the form frees itself when it closes.
    vcl::form_ptr<TVISESEGUI> tenuto(in_attesa ? pr.data() : nullptr);
    // The settings must be in place before the show, and prepara_visualizzazione must follow them
    // or its changes would be overwritten.
    pr->programma_base = programma;
    pr->cod_programma = programma;
    pr->descrizione_programma = QStringLiteral("VISESEGUI ") + Caption();
    pr->query = query;
    pr->programma_collegato = programma_collegato;
    pr->campo_programma_collegato = campo_programma_collegato;
    pr->programma_stampa_esequery = programma_stampa_esequery;
    pr->riga_programma_collegato = riga_programma_collegato;
    pr->riga_dettaglio_programma_collegato = riga_dettaglio_programma_collegato;
    pr->campo_condizione = campo_condizione;
    pr->valori_confronto = valori_confronto;
    pr->lista_campi = lista_campi;
    pr->titoli_minuscoli = titoli_minuscoli;
    pr->codice_query = codice_query;
    pr->modifica = modifica;
    prepara_visualizzazione();
    if (in_attesa)
        pr->ShowModal();
    else
        pr->Show();
}

void TESEGUI::v_esciClick(QObject*)
{
    // Cleared before Close, so that whatever runs during closing already finds it false.
    controllo = false;
    Close();
}

void TESEGUI::FormClose(vcl::CloseAction& action)
{
    bool posso_uscire = true;
    if (controllo_uscita)
        controlli_uscita(posso_uscire);
    if (!posso_uscire) {
        // A refusal needs both steps: caNone cancels the close, and resetting the modal result
        // keeps a modal form's loop running. The base's close handling is skipped.
        action = vcl::caNone;
        set_ModalResult(vcl::mrNone);
        return;
    }
    TFORMBASE::FormClose(action);
}

// ---------------------------------------------------------------------------
// Saved sets, panels, keys

void TESEGUI::tool_leggi_parselClick(QObject*)
{
    {
        // The inner block destroys the parsel object before visualizza_stampa_elabora runs.
        TPARSEL parsel;
        parsel.assegna(ARC->sessione.utente_attivo, programma, this);
    }
    visualizza_stampa_elabora();
}

void TESEGUI::tool_salva_parselClick(QObject*)
{
    TPARSEL parsel;
    parsel.memorizza(ARC->sessione.utente_attivo, programma, this);
}

// The flag takes the opposite of the button's state at the moment of the click: a button that is
// down gives false.
void TESEGUI::tool_filtro_selClick(QObject*) { richiesta_filtri = !tool_filtro_sel->Down(); }

void TESEGUI::pannello_parametriEnter(QObject*)
{
    parte_attiva = parte::parametri;
    // The qualified name runs this class's handler even where a derived screen overrides it.
    if (offerta_parsel_dovuta(esiste_parsel, eseguito_parsel, tool_leggi_parsel))
        TESEGUI::tool_leggi_parselClick(tool_leggi_parsel);
}

void TESEGUI::pannello_parametriExit(QObject*)
{
    {
        // The flag is true only during the check and returns to its earlier value even if
        // controllo_campi throws. In that case the line that disables the read button is not
        // reached.
        const QScopedValueRollback in_corso(controllo_campi_in_corso, true);
        controllo_campi();
    }
    tool_leggi_parsel->setEnabled(false);
}

// Saving a set is possible only while the focus is in Panel4; leaving the panel disables the
// button again.
void TESEGUI::Panel4Enter(QObject*) { tool_salva_parsel->setEnabled(true); }

void TESEGUI::Panel4Exit(QObject*) { tool_salva_parsel->setEnabled(false); }

void TESEGUI::pannello_esposizioneEnter(QObject*)
{
    parte_attiva = parte::esposizione;
    // Index 1 is the second panel, so a bar with a single panel is left alone.
    if (statusbar->PanelCount() > 1)
        statusbar->Panels(1)->set_Text(QString());
}

void TESEGUI::tab_pagina1Enter(QObject*) { set_WindowState(vcl::wsNormal); }

void TESEGUI::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The base handler is passed as a callback, so the helper decides when it runs. It captures
    // key by reference, and a key set to 0 on either side is seen by the other.
    tasti_pagina_parametri(
        *this, {tab_control, tab_pagina1, pannello_parametri, v_conferma, tool_filtro_sel, true}, key, shift,
        [&] { TFORMBASE::FormKeyDown(key, shift); }, [this] { tool_filtro_selClick(tool_filtro_sel); });
}

void inizializza_QVESEGUI() { vcl::register_form<TESEGUI>(QStringLiteral("TESEGUI")); }
