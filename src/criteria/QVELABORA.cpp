/*
 * Runs a processing screen: a parameter page with a confirm button, a results page that can be
 * switched off, and a progress bar moved into the status bar. A confirmation passes through
 * esegui_conferma, which keeps flag_in_esecuzione raised around v_confermaClick; the exit button
 * and the close checks read that flag. The focus handlers record the active panel in parte_attiva,
 * which decides what Escape and Ctrl+Enter do. The free functions take their controls as
 * arguments, so a form that is not a TELABORA can use the same page, buttons and keys.
 */
#include "QVELABORA.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QThread>

#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TBevel.h"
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

namespace {

// Drops bits such as KeypadModifier, so Ctrl+Enter on the numeric keypad still compares equal to
// ControlModifier alone.
Qt::KeyboardModifiers modificatori_elabora(Qt::KeyboardModifiers shift)
{
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

TELABORA::TELABORA(QWidget* owner) : TFORMBASE(owner) {}

TELABORA::~TELABORA() = default;

// ---------------------------------------------------------------------------
// Designed components

void TELABORA::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("ELABORA"));
    crea_bottoni_barra();
    crea_pagine();
    tabella_virtuale = vcl::componente<TVirtualTable>(this, QStringLiteral("tabella_virtuale"));
    tabella_virtuale_ds = vcl::componente<TDataSource>(this, QStringLiteral("tabella_virtuale_ds"));
    tabella_virtuale_ds->set_DataSet(tabella_virtuale);
    statusbar->OnDrawPanel = [this](vcl::TRzStatusBar* b, vcl::TStatusPanel* p, const QRect& r) {
        statusbarDrawPanel(b, p, r);
    };
}

void TELABORA::crea_bottoni_barra()
{
    const bottoni_parsel b = crea_bottoni_parsel(toolbar, QStringLiteral("elaborazione"));
    tool_leggi_parsel = b.leggi;
    tool_salva_parsel = b.salva;
    tool_filtro_sel = b.filtro;
    tool_leggi_parsel->OnClick = [this](QObject* s) { tool_leggi_parselClick(s); };
    tool_salva_parsel->OnClick = [this](QObject* s) { tool_salva_parselClick(s); };
    tool_filtro_sel->OnClick = [this](QObject* s) { tool_filtro_selClick(s); };
}

// The word in lavoro completes the hints: "elaborazione" gives "assegna i parametri di
// elaborazione memorizzati". No click handler is attached here; that is left to the caller. The
// read and save buttons start disabled and follow the focus: the first is enabled on entering the
// parameters, the second on entering Panel4.
bottoni_parsel crea_bottoni_parsel(vcl::TRzToolbar* toolbar, const QString& lavoro)
{
    const auto bottone = [toolbar](const char* nome, int immagine, const QString& suggerimento) {
        auto* b = vcl::componente<vcl::TRzToolButton>(toolbar, QLatin1String(nome));
        b->set_ImageIndex(immagine);
        b->set_Hint(suggerimento);
        b->resize(31, 30);
        return b;
    };
    bottoni_parsel b;
    b.leggi = bottone("tool_leggi_parsel", 40, QStringLiteral("assegna i parametri di %1 memorizzati").arg(lavoro));
    b.leggi->setEnabled(false);
    b.salva = bottone("tool_salva_parsel", 41, QStringLiteral("memorizza i parametri di %1").arg(lavoro));
    b.salva->setEnabled(false);
    b.filtro = bottone("tool_filtro_sel", 42, QStringLiteral("abilita/disabilita richiesta filtri SEL... [Ctrl+Q]"));
    // A group of one button that may also be up makes it a toggle, whose state
    // tool_filtro_selClick reads.
    b.filtro->set_GroupIndex(1);
    b.filtro->set_AllowAllUp(true);
    return b;
}

// Builds the controls and returns them without handlers, which the caller must attach. Panel4
// takes a strip 38 pixels high at the bottom of pannello_elaborazione, and pannello_parametri
// fills what remains.
pagina_parametri crea_pagina_parametri(QWidget* form, const QString& suggerimento_conferma)
{
    pagina_parametri p;
    p.tab_control = vcl::componente<vcl::TRzPageControl>(form, QStringLiteral("tab_control"));
    p.tab_control->set_Align(vcl::alClient);
    p.tab_pagina1 = new vcl::TRzTabSheet(p.tab_control);
    p.tab_pagina1->setObjectName(QStringLiteral("tab_pagina1"));
    p.tab_pagina1->set_Caption(QStringLiteral("selezione"));
    p.pannello_elaborazione = vcl::componente<vcl::TRzPanel>(p.tab_pagina1, QStringLiteral("pannello_elaborazione"));
    p.pannello_elaborazione->set_Align(vcl::alClient);
    p.pannello_elaborazione->set_BorderOuter(vcl::fsNone);
    p.pannello_elaborazione->set_Color(QColor(0xF3, 0xF3, 0xF3));
    p.ProgressBar = vcl::componente<vcl::TProgressBar>(p.pannello_elaborazione, QStringLiteral("ProgressBar"),
                                                       QRect(0, 0, 16, 16));
    p.ProgressBar->set_Step(20);
    // Hidden, with a provisional size, until barra_in_pannello_stato moves it to the status bar
    // and shows it.
    p.ProgressBar->setVisible(false);
    p.Panel4 = vcl::componente<vcl::TRzPanel>(p.pannello_elaborazione, QStringLiteral("Panel4"));
    p.Panel4->resize(p.Panel4->width(), 38);
    p.Panel4->set_Align(vcl::alBottom);
    p.Panel4->set_BorderOuter(vcl::fsNone);
    p.Bevel1 = vcl::componente<vcl::TBevel>(p.Panel4, QStringLiteral("Bevel1"));
    p.Bevel1->resize(p.Bevel1->width(), 2);
    p.Bevel1->set_Shape(vcl::bsTopLine);
    p.Bevel1->set_Align(vcl::alTop);
    p.v_conferma = vcl::componente<vcl::TRzBitBtn>(p.Panel4, QStringLiteral("v_conferma"), QRect(8, 8, 90, 25));
    p.v_conferma->set_Caption(QStringLiteral("Conferma"));
    p.v_conferma->set_Hint(suggerimento_conferma);
    p.v_esci = vcl::componente<vcl::TRzBitBtn>(p.Panel4, QStringLiteral("v_esci"), QRect(104, 8, 90, 25));
    p.v_esci->set_Caption(QStringLiteral("Esci"));
    p.v_esci->set_Hint(QStringLiteral("esci dal programma"));
    p.pannello_parametri = vcl::componente<vcl::TRzPanel>(p.pannello_elaborazione,
                                                          QStringLiteral("pannello_parametri"));
    p.pannello_parametri->set_Align(vcl::alClient);
    p.pannello_parametri->set_BorderOuter(vcl::fsNone);
    return p;
}

void TELABORA::crea_pagine()
{
    const pagina_parametri p = crea_pagina_parametri(this, QStringLiteral("conferma l'elaborazione"));
    tab_control = p.tab_control;
    tab_pagina1 = p.tab_pagina1;
    pannello_elaborazione = p.pannello_elaborazione;
    ProgressBar = p.ProgressBar;
    Panel4 = p.Panel4;
    Bevel1 = p.Bevel1;
    v_conferma = p.v_conferma;
    v_esci = p.v_esci;
    pannello_parametri = p.pannello_parametri;
    tab_pagina2 = new vcl::TRzTabSheet(tab_control);
    tab_pagina2->setObjectName(QStringLiteral("tab_pagina2"));
    tab_pagina2->set_Caption(QStringLiteral("visibile solo a design time"));

    pannello_esposizione = vcl::componente<vcl::TRzPanel>(tab_pagina2, QStringLiteral("pannello_esposizione"));
    pannello_esposizione->set_Align(vcl::alClient);

    v_conferma->OnClick = [this](QObject* s) { esegui_conferma(s); };
    // The exit button does nothing while a confirmation runs; other ways of closing are judged by
    // FormCloseQuery.
    v_esci->OnClick = [this](QObject* s) {
        if (!flag_in_esecuzione)
            v_esciClick(s);
    };
    pannello_parametri->OnEnter = [this](QObject* s) { pannello_parametriEnter(s); };
    pannello_parametri->OnExit = [this](QObject* s) { pannello_parametriExit(s); };
    Panel4->OnEnter = [this](QObject* s) { Panel4Enter(s); };
    Panel4->OnExit = [this](QObject* s) { Panel4Exit(s); };
    pannello_elaborazione->OnEnter = [this](QObject* s) { pannello_elaborazioneEnter(s); };
    pannello_esposizione->OnEnter = [this](QObject* s) { pannello_esposizioneEnter(s); };
    tab_pagina1->OnEnter = [this](QObject* s) { tab_pagina1Enter(s); };
}

// ---------------------------------------------------------------------------
// Creation and show

void TELABORA::FormCreate()
{
    TFORMBASE::FormCreate();

    // The results page as the screen's settings chose it.
    if (!tab_pagina2_abilitata)
        tab_pagina1->set_TabVisible(false);
    // This tab is hidden in both cases; v_confermaClick brings its page up through set_ActivePage
    // instead.
    tab_pagina2->set_TabVisible(false);
    // Done after the visibility changes, so the first page is the active one whatever they did to
    // the selection.
    tab_control->set_ActivePage(tab_pagina1);
    leggi_esistenza_parsel();
    pannello_esposizione->setEnabled(false);
    flag_in_esecuzione = false;
    controllo_uscita = false;

    barra_in_pannello_stato(statusbar, ProgressBar);
}

void TELABORA::imposta_schermata()
{
    TFORMBASE::imposta_schermata();
    // Set after the base call, so that this value is the one that stands.
    tipo_programma = tipi_programma::elabora;
}

void TELABORA::leggi_esistenza_parsel()
{
    esiste_parsel = esiste_parsel_visibile(ARC->sessione.utente_attivo, programma);
}

void TELABORA::FormShow()
{
    TFORMBASE::FormShow();
    // Any company setting other than "no", an empty one included, leaves the filter button visible
    // if the button panel is present.
    tool_filtro_sel->setVisible(pannello_bottoni_presente &&
                                impostazione_ditta(QStringLiteral("richiesta_filtri")) != QStringLiteral("no"));
}

// ---------------------------------------------------------------------------
// Confirm, exit, closing

void TELABORA::esegui_conferma(QObject* sender)
{
    // Events are processed during a run by controllo_interrompi, so a second click can arrive here
    // before the first has returned; it is dropped.
    if (flag_in_esecuzione)
        return;
    QPointer<TELABORA> io(this);
    // Depth of the event loops at the click, for example 1 directly under app.exec. A greater
    // depth later means that a nested loop, such as a modal dialog, is running inside the
    // confirmation.
    livello_conferma = QThread::currentThread()->loopLevel();
    flag_in_esecuzione = true;
    {
        // The confirmation may close and free the form.
        const auto fine = qScopeGuard([&] {
            // The flag is a member, so it may be written only if the form still exists; the guard
            // also lowers it when the confirmation ends with an exception.
            if (io)
                flag_in_esecuzione = false;
        });
        v_confermaClick(sender);
    }
}

void TELABORA::v_confermaClick(QObject*)
{
    // Restarts the count, so controllo_interrompi processes events on the 100th call of this run.
    visualizza_messaggio = 0;
    if (!tab_pagina2_abilitata)
        return;
    set_WindowState(vcl::wsMaximized);
    // The panel is disabled by FormCreate and again whenever the focus returns to
    // pannello_elaborazione, so each confirmation has to enable it.
    pannello_esposizione->setEnabled(true);
    tab_control->set_ActivePage(tab_pagina2);
}

void TELABORA::v_esciClick(QObject*)
{
    controllo = false;
    Close();
}

// Tells a close by the user during a run from one made by the confirmation itself. With the click
// at loop level 1, a close from a nested loop at level 2 is refused, while a Close() called
// straight from v_confermaClick is still at level 1 and passes. processEvents does not raise the
// loop level, hence the separate messaggi_in_elaborazione flag.
bool TELABORA::chiusura_durante_esecuzione() const
{
    return flag_in_esecuzione && (messaggi_in_elaborazione || QThread::currentThread()->loopLevel() > livello_conferma);
}

void TELABORA::FormCloseQuery(bool& CanClose)
{
    // Comes before the exit checks, so controlli_uscita is not called for a close that is refused
    // anyway.
    if (chiusura_durante_esecuzione()) {
        CanClose = false;
        return;
    }
    if (controllo_uscita)
        controlli_uscita(CanClose);
}

void TELABORA::FormClose(vcl::CloseAction& action)
{
    bool posso_chiudere = true;
    // Asked here as well, so a close that reaches FormClose directly obeys the same conditions.
    FormCloseQuery(posso_chiudere);
    if (!posso_chiudere) {
        action = vcl::caNone;
        // A refused close leaves no result behind for a later one.
        set_ModalResult(vcl::mrNone);
        return;
    }
    TFORMBASE::FormClose(action);
}

// Lets the form close; it is consulted only when controllo_uscita is true, and FormCreate sets
// that to false.
void TELABORA::controlli_uscita(bool& posso_uscire) { posso_uscire = true; }

void TELABORA::controllo_campi() { TFORMBASE::controllo_campi(); }

void TELABORA::elaborazione_aggiuntiva() {}

void TELABORA::controllo_interrompi()
{
    // The bar moves on every call, but events are processed only on each hundredth: calls 1 to 99
    // return early, call 100 goes on, then 200.
    ProgressBar->StepIt();
    ++visualizza_messaggio;
    if (visualizza_messaggio % 100 != 0)
        return;
    // Marks the closes that arrive during processEvents, so chiusura_durante_esecuzione refuses
    // them; the previous value comes back at the end of the scope, even after an exception.
    const QScopedValueRollback attivo(messaggi_in_elaborazione, true);
    QCoreApplication::processEvents();
}

void TELABORA::statusbarDrawPanel(vcl::TRzStatusBar* bar, vcl::TStatusPanel* panel, const QRect& rect)
{
    colloca_barra_in_pannello(bar, panel, rect, ProgressBar);
}

void barra_in_pannello_stato(vcl::TRzStatusBar* bar, vcl::TProgressBar* barra)
{
    // The original's static edge has no counterpart here.
    barra->setParent(bar);
    // Owner drawing makes the status bar call OnDrawPanel for this panel, and that handler keeps
    // the bar in place. The status bar must already have a panel 0.
    bar->Panels(0)->set_Style(vcl::psOwnerDraw);
    // Needed after setParent, because Qt hides a widget when its parent changes.
    barra->setVisible(true);
    colloca_barra_in_pannello(bar, bar->Panels(0), bar->Panels(0)->geometry(), barra);
}

void colloca_barra_in_pannello(vcl::TRzStatusBar* bar, vcl::TStatusPanel* panel, const QRect& rect,
                               vcl::TProgressBar* barra)
{
    // Draw calls for other panels are ignored, as are those made before the bar belongs to this
    // status bar.
    if (bar->PanelCount() == 0 || panel != bar->Panels(0) || barra->parentWidget() != bar)
        return;
    // The margins leave the panel's edge visible: a panel at 0,0 of 200 by 24 gives a bar at 0,3
    // of 198 by 18.
    barra->setGeometry(rect.left(), rect.top() + 3, rect.width() - 2, rect.height() - 6);
}

// ---------------------------------------------------------------------------
// Saved parameter sets and the filter toggle

void TELABORA::tool_leggi_parselClick(QObject*)
{
    {
        TPARSEL parsel;
        parsel.assegna(ARC->sessione.utente_attivo, programma, this);
    }
    // Runs after the block above has destroyed parsel, on the parameters as the assignment left
    // them.
    visualizza_stampa_elabora();
}

void TELABORA::tool_salva_parselClick(QObject*)
{
    TPARSEL parsel;
    parsel.memorizza(ARC->sessione.utente_attivo, programma, this);
}

// The sense is inverted: button down means that filters are not requested. Only the button's state
// is read, so the keyboard path must flip it before calling this.
void TELABORA::tool_filtro_selClick(QObject*) { richiesta_filtri = !tool_filtro_sel->Down(); }

// ---------------------------------------------------------------------------
// Focus

void TELABORA::pannello_parametriEnter(QObject*)
{
    parte_attiva = parte::parametri;
    // The qualified call runs this class's version even if the method is virtual and overridden.
    if (offerta_parsel_dovuta(esiste_parsel, eseguito_parsel, tool_leggi_parsel))
        TELABORA::tool_leggi_parselClick(tool_leggi_parsel);
}

// Returns true at most once for a given eseguito_parsel. With a set present, the setting at "si"
// and the flag false, the first entry returns true and raises the caller's flag; the next entry
// returns false. The read button is updated on every entry, whatever the result.
bool offerta_parsel_dovuta(bool esiste_parsel, bool& eseguito_parsel, vcl::TRzToolButton* tool_leggi_parsel)
{
    tool_leggi_parsel->setEnabled(esiste_parsel);
    if (!esiste_parsel || eseguito_parsel || impostazione_ditta(QStringLiteral("filtri_automatici")) != TFORMBASE::si)
        return false;
    eseguito_parsel = true;
    return true;
}

void TELABORA::pannello_parametriExit(QObject*)
{
    {
        // Signals that the field checks come from leaving the panel; the earlier value is restored
        // even if a check throws.
        const QScopedValueRollback in_corso(controllo_campi_in_corso, true);
        controllo_campi();
    }
    tool_leggi_parsel->setEnabled(false);
}

void TELABORA::Panel4Enter(QObject*)
{
    tool_salva_parsel->setEnabled(true);
    // With no active part, Ctrl+Enter on these buttons neither jumps to Confirm nor goes back to
    // the parameters.
    parte_attiva.clear();
}

void TELABORA::Panel4Exit(QObject*) { tool_salva_parsel->setEnabled(false); }

void TELABORA::pannello_elaborazioneEnter(QObject*) { pannello_esposizione->setEnabled(false); }

void TELABORA::pannello_esposizioneEnter(QObject*)
{
    parte_attiva = parte::esposizione;
    // Panel 0 holds the progress bar; the text panel after it may not exist.
    if (statusbar->PanelCount() > 1)
        statusbar->Panels(1)->set_Text(QString());
}

// Undoes the maximising that v_confermaClick does for the results page.
void TELABORA::tab_pagina1Enter(QObject*) { set_WindowState(vcl::wsNormal); }

// ---------------------------------------------------------------------------
// Keys

void TELABORA::torna_ai_parametri() { ::torna_ai_parametri(*this, tab_control, tab_pagina1, pannello_parametri); }

void TELABORA::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The base handler goes in as a callback because it has to run between two of the shared
    // checks; key is passed by reference, so a key it consumes is seen as consumed afterwards.
    tasti_pagina_parametri(
        *this, {tab_control, tab_pagina1, pannello_parametri, v_conferma, tool_filtro_sel}, key, shift,
        [&] { TFORMBASE::FormKeyDown(key, shift); }, [this] { tool_filtro_selClick(tool_filtro_sel); });
}

// assegna_fuoco reports the control to focus through primo; if that stays null, the page changes
// but the focus is not moved.
void torna_ai_parametri(TFORMBASE& form, vcl::TRzPageControl* tab_control, vcl::TRzTabSheet* tab_pagina1,
                        QWidget* pannello_parametri)
{
    tab_control->set_ActivePage(tab_pagina1);
    QWidget* primo = nullptr;
    form.assegna_fuoco(pannello_parametri, primo);
    if (primo)
        assegna_fuoco_controllo(primo);
}

void tasti_pagina_parametri(TFORMBASE& form, const controlli_tasti_parametri& c, int& key, Qt::KeyboardModifiers shift,
                            const std::function<void()>& base, const std::function<void()>& cambia_filtro)
{
    const Qt::KeyboardModifiers m = modificatori_elabora(shift);
    const auto indietro = [&] {
        key = 0;
        torna_ai_parametri(form, c.tab_control, c.tab_pagina1, c.pannello_parametri);
    };
    // Tested before base(), so the base handler does not receive this Escape and the key only
    // leads back to the parameters.
    if (key == Qt::Key_Escape && m == Qt::NoModifier && form.parte_attiva == parte::esposizione) {
        indietro();
        return;
    }
    base();
    // Ctrl+Enter moves in a circle: from the parameters to the Confirm button, without pressing
    // it, and from the results back to the parameters.
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier) {
        if (form.parte_attiva == parte::parametri) {
            assegna_fuoco_controllo(c.v_conferma);
        } else if (form.parte_attiva == parte::esposizione) {
            indietro();
            return;
        }
    }
    // Ctrl+Q is always accepted and Ctrl+F2 only if the caller's ctrl_f2 is set; both need the
    // button panel to be present.
    if ((key == Qt::Key_Q || (c.ctrl_f2 && key == Qt::Key_F2)) && m == Qt::ControlModifier &&
        form.pannello_bottoni_presente) {
        key = 0;
        // Flipped before the callback, which derives richiesta_filtri from the new state.
        c.filtro->set_Down(!c.filtro->Down());
        cambia_filtro();
    }
}
