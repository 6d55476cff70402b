#pragma once
// "ELABORA": the base of batch programs and of the selection forms. A
// parameter page ("selezione") with Conferma and Esci, a results page shown
// only by code, a progress bar inside the status bar, the load and save
// buttons of saved parameter sets and the selection-filter toggle.
//
// A descendant puts its controls into pannello_parametri and its results
// into pannello_esposizione, sets tab_pagina2_abilitata before calling this
// creation when it has a results page, and overrides v_confermaClick (calling
// this one first), stepping controllo_interrompi once per processed record.
//
// While the confirm chain runs (flag_in_esecuzione) the form refuses a
// further Conferma, Esci and every close that reaches it through the
// messages processed by the run; the chain itself may still close the form.
#include <QRect>
#include <functional>

#include "QVFORMBASE.h"

class TDataSource;
class TVirtualTable;

namespace vcl {
class TBevel;
class TProgressBar;
class TRzBitBtn;
class TRzPanel;
class TStatusPanel;
} // namespace vcl

class TELABORA : public TFORMBASE {
    Q_OBJECT
public:
    explicit TELABORA(QWidget* owner = nullptr);
    ~TELABORA() override;

    // ---- Designed components ----
    vcl::TRzToolButton* tool_leggi_parsel = nullptr;
    vcl::TRzToolButton* tool_salva_parsel = nullptr;
    vcl::TRzToolButton* tool_filtro_sel = nullptr;
    vcl::TRzPageControl* tab_control = nullptr;
    vcl::TRzTabSheet* tab_pagina1 = nullptr;
    vcl::TRzTabSheet* tab_pagina2 = nullptr;
    vcl::TRzPanel* pannello_elaborazione = nullptr;
    vcl::TProgressBar* ProgressBar = nullptr;
    vcl::TRzPanel* pannello_parametri = nullptr;
    vcl::TRzPanel* Panel4 = nullptr;
    vcl::TBevel* Bevel1 = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    vcl::TRzPanel* pannello_esposizione = nullptr;
    TVirtualTable* tabella_virtuale = nullptr;
    TDataSource* tabella_virtuale_ds = nullptr;

    // ---- Fields ----
    // controllo_interrompi calls since the last confirm.
    qint32 visualizza_messaggio = 0;
    bool tab_pagina2_abilitata = false;
    // A saved set of this program is visible to the user (read at creation).
    bool esiste_parsel = false;
    // The automatic offer of saved sets has been made.
    bool eseguito_parsel = false;
    // True while the confirm chain runs.
    bool flag_in_esecuzione = false;
    // True: closing asks controlli_uscita.
    bool controllo_uscita = false;
    bool esecuzione_automatica = false;

    // ---- Form events ----
    void CreateComponents() override;
    // The base's creation (which calls imposta_schermata), then the pages as
    // `tab_pagina2_abilitata` says and the batch's own resets.
    void FormCreate() override;
    // The kind "elabora"; a screen sets `tab_pagina2_abilitata` and what its
    // start reads after calling this.
    void imposta_schermata() override;
    void FormShow() override;
    void FormClose(vcl::CloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // ---- Hooks ----
    void controllo_campi() override;
    // Empty in the base; kept for batch programs.
    virtual void elaborazione_aggiuntiva();
    // The exit check while controllo_uscita is set; the base allows it.
    virtual void controlli_uscita(bool& posso_uscire);
    // Whether the form may close now.
    virtual void FormCloseQuery(bool& CanClose);

    // One processed record: the bar steps, every 100th call lets the
    // application process its pending messages.
    void controllo_interrompi();

    // ---- Handlers (a descendant's override calls these first) ----
    virtual void v_confermaClick(QObject* sender);
    virtual void v_esciClick(QObject* sender);
    virtual void tool_leggi_parselClick(QObject* sender);
    virtual void tool_salva_parselClick(QObject* sender);
    virtual void tool_filtro_selClick(QObject* sender);
    virtual void pannello_parametriEnter(QObject* sender);
    virtual void pannello_parametriExit(QObject* sender);
    virtual void Panel4Enter(QObject* sender);
    virtual void Panel4Exit(QObject* sender);
    virtual void pannello_elaborazioneEnter(QObject* sender);
    virtual void pannello_esposizioneEnter(QObject* sender);
    virtual void tab_pagina1Enter(QObject* sender);
    void statusbarDrawPanel(vcl::TRzStatusBar* bar, vcl::TStatusPanel* panel, const QRect& rect);

private:
    // Conferma as the button runs it: once at a time.
    void esegui_conferma(QObject* sender);
    // A close reaching the form through the messages processed by a run.
    bool chiusura_durante_esecuzione() const;
    void torna_ai_parametri();
    void crea_pagine();
    void crea_bottoni_barra();
    void leggi_esistenza_parsel();

    // The event-loop level the confirm chain started on, and whether the
    // run is processing messages now.
    int livello_conferma = 0;
    bool messaggi_in_elaborazione = false;
};

// The progress bar of a batch or print form moved into the first panel of
// its status bar, which is drawn by its owner: the form's draw handler calls
// colloca_barra_in_pannello, which places the bar inside that panel.
void barra_in_pannello_stato(vcl::TRzStatusBar* bar, vcl::TProgressBar* barra);
void colloca_barra_in_pannello(vcl::TRzStatusBar* bar, vcl::TStatusPanel* panel, const QRect& rect,
                               vcl::TProgressBar* barra);
// The load, save and filter buttons of the saved parameter sets on the tool
// bar, the first two disabled; `lavoro` names the work in their hints
// ("elaborazione", "esecuzione").
struct bottoni_parsel {
    vcl::TRzToolButton* leggi = nullptr;
    vcl::TRzToolButton* salva = nullptr;
    vcl::TRzToolButton* filtro = nullptr;
    // The execute forms take Ctrl+F2 for the toggle too.
    bool ctrl_f2 = false;
};
bottoni_parsel crea_bottoni_parsel(vcl::TRzToolbar* toolbar, const QString& lavoro);
// The parameter page of the batch and execute forms: "selezione" with the
// progress bar, the parameter panel and Conferma / Esci at the bottom.
struct pagina_parametri {
    vcl::TRzPageControl* tab_control = nullptr;
    vcl::TRzTabSheet* tab_pagina1 = nullptr;
    vcl::TRzPanel* pannello_elaborazione = nullptr;
    vcl::TProgressBar* ProgressBar = nullptr;
    vcl::TRzPanel* pannello_parametri = nullptr;
    vcl::TRzPanel* Panel4 = nullptr;
    vcl::TBevel* Bevel1 = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
};
pagina_parametri crea_pagina_parametri(QWidget* form, const QString& suggerimento_conferma);
// The first page shown and its parameter panel's first control focused.
void torna_ai_parametri(TFORMBASE& form, vcl::TRzPageControl* tab_control, vcl::TRzTabSheet* tab_pagina1,
                        QWidget* pannello_parametri);
// The keys of the batch and execute forms around the data screen's own
// (`base`): Esc in the display panel, and Ctrl+Enter there, back to the
// parameters; Ctrl+Enter in them to Conferma; Ctrl+Q on screens with
// selection buttons the filter toggle, then `cambia_filtro`.
struct controlli_tasti_parametri {
    vcl::TRzPageControl* tab_control = nullptr;
    vcl::TRzTabSheet* tab_pagina1 = nullptr;
    QWidget* pannello_parametri = nullptr;
    QWidget* v_conferma = nullptr;
    vcl::TRzToolButton* filtro = nullptr;
    // The execute forms take Ctrl+F2 for the toggle too.
    bool ctrl_f2 = false;
};
void tasti_pagina_parametri(TFORMBASE& form, const controlli_tasti_parametri& c, int& key, Qt::KeyboardModifiers shift,
                            const std::function<void()>& base, const std::function<void()>& cambia_filtro);
// Entering a parameter panel: the load button follows the saved sets; true
// when the company's filtri_automatici asks to apply one now, on the first
// entry only (eseguito_parsel is then set).
bool offerta_parsel_dovuta(bool esiste_parsel, bool& eseguito_parsel, vcl::TRzToolButton* tool_leggi_parsel);
