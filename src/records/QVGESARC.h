#pragma once
// "GESARC": the base of every screen that keeps the records of one archive
// table. A screen names its table, query and key, puts its controls into the
// key panel and the fields panel and overrides the hooks it needs; the base
// reads or starts the record when the key panel is left, stores it when the
// fields panel is left, deletes after confirmation, moves through the archive
// and searches the screen's own fields.
// Bodies: QVGESARC.cpp (components, creation, show, destroy), QVGESARC_ciclo.cpp
// (the edit cycle between the panels, dataset events), QVGESARC_scrittura.cpp
// (storing, deleting, the edit and delete checks), QVGESARC_tasti.cpp (keys and
// tool buttons), QVGESARC_navigazione.cpp (the moves through the archive and
// the archive filter), QVGESARC_servizi.cpp (the hooks left empty and the
// record services: copy, print, navigator, record count, custom fields).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>

#include "QVFORMBASE.h"

class TDataSet;
class TDataSource;
class TMyConnection_vx;
class TMyQuery_vx;
class tbox_ricerca;
struct tarchivio_multiaziendale;
namespace vcl {
class TMenuItem;
class TRzLabel;
class TRzPageControl;
class TRzPanel;
class TRzSpinButtons;
class TRzTabSheet;
class TRzToolButton;
class TSearchBox;
} // namespace vcl

class TGESARC : public TFORMBASE {
    Q_OBJECT
public:
    explicit TGESARC(QWidget* owner = nullptr);
    ~TGESARC() override;

    // ---- Designed components ----
    vcl::TRzPanel* pannello_codice = nullptr;
    vcl::TRzPanel* pannello_campi = nullptr;
    vcl::TRzPageControl* tab_control = nullptr;
    vcl::TRzTabSheet* tab_pagina1 = nullptr;
    vcl::TRzPanel* pannello_bottoni_nuovi = nullptr;
    vcl::TRzPanel* RzPanel1_bottoni_nuovi = nullptr;
    vcl::TRzToolButton* tool_f8 = nullptr;
    vcl::TRzToolButton* tool_f9 = nullptr;
    vcl::TRzPageControl* tab_pannello_bottoni_nuovi = nullptr;
    vcl::TRzTabSheet* tab_pannello_bottoni_nuovi_base = nullptr;
    vcl::TRzTabSheet* tab_pannello_bottoni_nuovi_extra = nullptr;
    vcl::TRzTabSheet* tab_pannello_ricerca = nullptr;
    vcl::TSearchBox* v_barra_ricerca = nullptr;
    vcl::TRzPanel* pannello_ricerca = nullptr;
    vcl::TRzLabel* lbl_indice = nullptr;
    vcl::TRzSpinButtons* btn_naviga = nullptr;
    vcl::TRzToolButton* btn_cancella_ricerca = nullptr;
    vcl::TRzLabel* lbl_hint = nullptr;
    vcl::TRzToolButton* tool_inserimento = nullptr;
    vcl::TRzToolButton* tool_f2 = nullptr;
    vcl::TRzToolButton* tool_f3 = nullptr;
    vcl::TRzToolButton* tool_ctrl_f3 = nullptr;
    vcl::TRzToolButton* tool_gestione_campi_personalizzati = nullptr;
    vcl::TRzToolButton* tool_esegui_campi_personalizzati = nullptr;
    vcl::TRzToolButton* tool_ctrl_f1 = nullptr;
    vcl::TRzToolButton* tool_ctrl_home = nullptr;
    vcl::TRzToolButton* tool_pgsu = nullptr;
    vcl::TRzToolButton* tool_pggiu = nullptr;
    vcl::TRzToolButton* tool_ctrl_end = nullptr;
    vcl::TRzToolButton* tool_f7 = nullptr;
    vcl::TRzToolButton* v_tool_numero_record = nullptr;
    vcl::TMenuItem* mnu_filtro_gesarc = nullptr;
    TMyQuery_vx* query_codice = nullptr;
    TDataSource* query_codice_ds = nullptr;
    TMyQuery_vx* query_righe = nullptr;
    TDataSource* query_righe_ds = nullptr;

    // Made by the creation.
    // Navigation: key values only, on the connection of `tabella`.
    TMyQuery_vx* tabella_primo = nullptr;
    TMyQuery_vx* tabella_ultimo = nullptr;
    TMyQuery_vx* tabella_successivo = nullptr;
    TMyQuery_vx* tabella_precedente = nullptr;
    // Custom fields of the program, on the system connection.
    TMyQuery_vx* esiste_campi_personalizzati = nullptr;
    TMyQuery_vx* query_campi_personalizzati = nullptr;

    // ---- Shared archives (linked companies) ----
    // The other companies sharing this program's archive; null until the
    // set-up at the show ran.
    std::unique_ptr<QStringList> dit_codice_archivi_multiaziendali;
    // On the system connection: reads prd.
    TMyQuery_vx* query_prd = nullptr;
    // Reaches the linked companies' databases; null when there are none or
    // in the historical year.
    TMyConnection_vx* connessione_prd = nullptr;
    // The record in a linked company, with the SQL of `tabella`.
    TMyQuery_vx* tabella_prd = nullptr;
    // On the company connection: "select @cancella prosegui".
    TMyQuery_vx* query_delete_multi = nullptr;
    // `progressivo` of the record just stored.
    qint32 progressivo_autoinc = 0;
    // The delete chain may go on; a hook clears it to stop it.
    bool ok_cancellazione = true;

    // ---- Fields a screen sets in imposta_archivio ----
    // Appended with " and " to the SQL of `tabella` and to the navigation.
    QString filtro_base;
    bool inserisci_progressivo = false;
    bool assegna_numerico = false;
    bool disabilita_navigazione = false;
    bool no_inserimento_record = false;
    bool consenti_modifica = true;
    bool consenti_cancellazione = true;
    bool pannello_extra = false;
    bool salta_cartelle_tab_control = false;
    QString testo_extra_gesgri_gestree;
    bool codice_ultimo_numerico = false;
    // The next post of `tabella` runs neither before_post nor after_post.
    bool no_eventi_post = false;
    // Not 0: copying is off.
    qint32 progressivo_gesven = 0;
    // Copy, print and navigator.
    QString tipo_campo_duplica = QStringLiteral("alfa");
    bool duplica_codice_numerico = false;
    QString titolo_form;
    QString descrizione_codice;
    int lunghezza_codice = 0;
    QString impalf_cfgart;
    QString campi_navigatore;

    // ---- Working state ----
    bool esiste_documento = false;
    // The code the launcher handed over exists (true when none came).
    bool esiste_passato = true;
    QStringList campi_codice_tabella;
    QString nome_campo_codice_01, nome_campo_codice_02, nome_campo_codice_03, nome_campo_codice_04,
        nome_campo_codice_05, nome_campo_codice_06, nome_campo_codice_07, nome_campo_codice_08, nome_campo_codice_09,
        nome_campo_codice_10;
    QString campo_codice_duplica;
    // Reserved for the record being inserted; 0 when none.
    int progressivo_inserimento_record = 0;
    bool alfa_inserimento_record = false;
    bool inserimento_griglia = false;
    bool stesso_livello = false;
    bool premuto_f8 = false;
    bool tasto_f2 = false;
    bool no_scroll = false;
    int id_scroll = 0, id_scroll_righe = 0, id_scroll_iva = 0, id_scroll_dettaglio = 0;
    QString codice_gesarc_passato;
    int pannello_codice_top = 0, pannello_campi_top = 0;
    std::unique_ptr<tbox_ricerca> box_ricerca;
    bool duplicazione_fallita = false;
    bool duplicazione_documento = false;
    QVariant codice_duplicato;
    bool attivato_navigatore = false;
    QWidget* control_attivo = nullptr;
    QVariant variabile_navigatore;
    // Kept by the document and grid bases built on this one.
    bool bottone_documenti = false;
    bool blocco_setfocus = false;
    QString modalita_gestione_chiamante;
    int progressivo_gestione_chiamante = 0;
    bool ok_cancellazione_righe = true;
    bool no_eventi_post_righe = false;
    bool ripeti_messaggio = false;

    // ---- Form events ----
    void CreateComponents() override;
    // The creation: the inherited one, the archive's own resets, then
    // imposta_archivio, then `tabella` and the navigation are opened on what
    // it set.
    void FormCreate() override;
    // The archive kind and the search box, after the form base's settings.
    void imposta_schermata() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void ActiveControlChange(QWidget* now) override;
    // False refuses the close (the error was shown).
    virtual bool formclosequery();
    void formpaint();

    // The screen's archive settings (the fields above, the SQL of `tabella`,
    // `filtro_base`, ...): an override calls its base first, then sets its
    // own; nothing is reset after it.
    virtual void imposta_archivio();
    // The kind `tipo` over `sotto`, the one the base below left: a kind the
    // caller set before the creation stays.
    void imposta_tipo_programma(QLatin1StringView sotto, QLatin1StringView tipo);

    // ---- Panel events, wired once by the base: an override calls its base ----
    virtual void pannello_codiceenter(QObject* sender);
    virtual void pannello_codiceexit(QObject* sender);
    virtual void pannello_campienter(QObject* sender);
    virtual void pannello_campiexit(QObject* sender);

    // ---- Operations added by the archive base, in slot order ----
    virtual void nuovo_record(int key, Qt::KeyboardModifiers shift);
    virtual void esegui_query_codice();
    virtual void abilita_controlli_pannello(QWidget* contenitore, bool abilita);
    virtual void prepara_query_navigazione();
    virtual void duplica_extra();
    virtual bool pagina_successiva_abilitata();
    virtual void codice_proposto_duplica(QVariant& valore);
    virtual void stampa();
    virtual void leggi_record();
    virtual void memorizza();
    virtual void cancella();
    virtual void cancella_iva();
    virtual void cancella_tutta_iva();
    virtual void cancella_righe();
    virtual void cancella_tutte_righe();
    virtual void cancella_dettaglio();
    virtual void cancella_tutto_dettaglio();
    virtual void cancella_record();
    virtual void refresh();
    virtual void abilita_codice();
    virtual void primo_record();
    virtual void record_precedente();
    virtual void record_successivo();
    virtual void ultimo_record();
    virtual void visualizza_archivio();
    virtual void assegna_gesdoc();
    virtual void assegna_codice();
    virtual void inizializza_record();
    virtual void controllo_edit();
    virtual void controllo_cancella();
    virtual void controllo_cancella_righe();
    virtual void abilitazioni();
    virtual void abilitazioni_righe();
    virtual void abilitazioni_iva();
    virtual void abilitazioni_dettaglio();
    virtual void controllo_codice();
    virtual void duplica();
    virtual bool duplica_ok(const QVariant& valore);
    virtual void before_post();
    virtual void after_post();
    virtual void before_delete();
    virtual void after_delete();
    virtual void esegui_navigatore();

    // ---- Inherited operations overridden ----
    void mouse_down_campo(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void esci() override;
    void visualizza_collegato(bool obbligatorio) override;
    void controllo_campi() override;

    // F3: who made and last changed the record, in the menu of `controllo`.
    void dati_aggiuntivi_archivio(QWidget* controllo);
    // The note of the record `query` holds (table `nome_tabella`), when the
    // company shows notes while records are kept and the record has one.
    void mostra_postit_in_uscita(TMyQuery_vx* query, const QString& nome_tabella);

    // ---- Published methods ----
    // Cancels `tabella`.
    void refresh_record();
    // Splits `chiave` into campi_codice_tabella and nome_campo_codice_01..10.
    void assegna_nome_campo_codice();
    // Posts `tabella` with its scroll events suppressed.
    void scrivi_record();
    // The archive filter dialog over `tabella`: a confirmed condition that
    // reads becomes `filtro_gesarc` and rebuilds the navigation; the menu
    // item shows the filter in force.
    void chiedi_filtro_gesarc();

    // ---- Handlers ----
    void tab_controlexit(QObject* sender);
    void tabellaAfterInsert(TDataSet* dataset);
    void tabellabeforepost(TDataSet* dataset);
    void tabellaafterpost(TDataSet* dataset);
    void tabellabeforedelete(TDataSet* dataset);
    void tabellaafterdelete(TDataSet* dataset);
    void tabellaafterscroll(TDataSet* dataset);
    // The rows, VAT and detail queries: the same refusal before a change.
    void tabella_dettagli_beforepost(TDataSet* dataset);
    void tabella_dettagli_beforedelete(TDataSet* dataset);
    // Virtual, wired once: a screen overrides and chains to the base's.
    virtual void tabella_righeafterscroll(TDataSet* dataset);
    void tabella_ivaafterscroll(TDataSet* dataset);
    void tabella_dettaglioafterscroll(TDataSet* dataset);
    virtual void tabella_dsstatechange(QObject* sender);
    void tool_f8click(QObject* sender);
    void tool_f9click(QObject* sender);
    void tool_f2click(QObject* sender);
    void tool_f3click(QObject* sender);
    void tool_f7click(QObject* sender);
    void tool_ctrl_f1click(QObject* sender);
    void tool_ctrl_f3click(QObject* sender);
    void tool_ctrl_homeclick(QObject* sender);
    void tool_pgsuclick(QObject* sender);
    void tool_pggiuclick(QObject* sender);
    void tool_ctrl_endclick(QObject* sender);
    void tool_inserimentoclick(QObject* sender);
    void v_tool_numero_recordclick(QObject* sender);
    void tool_esegui_campi_personalizzaticlick(QObject* sender);
    void tool_gestione_campi_personalizzaticlick(QObject* sender);
    // The entry window of the custom fields of kind `tipo_tabella` on the
    // current record of `dati`, or the error when the program has none.
    void apri_campi_personalizzati(const QString& tipo_tabella, TMyQuery_vx* dati);
    void v_barra_ricercaInvokeSearch(QObject* sender);
    void btn_navigaDownLeftClick(QObject* sender);
    void btn_navigaUpRightClick(QObject* sender);
    void btn_cancella_ricercaClick(QObject* sender);

protected:
    // After imposta_archivio: `tabella` opened on the screen's settings, its
    // key read, the navigation prepared. A base whose own steps need those
    // settings and must come before the opening overrides it.
    virtual void apri_archivio();

    // Steps of storing and deleting that reach shared archives
    // (QVGESARC_multiaziendale.cpp, on the unit archivio_multiaziendale).
    // At the show, after the inherited show: finds the linked companies and
    // makes the link objects.
    virtual void imposta_archivi_multiaziendali();
    // after_post, after the stored record was shown again: the record reaches
    // the linked companies.
    virtual void propaga_memorizzazione();
    // after_post, last: the linked automatic program of an insert or change
    // (`esisteva`: the record existed before the store).
    virtual void avvia_programma_collegato(bool esisteva);
    // cancella_record, once the checks allowed it: the local delete (a
    // failure cancels, says "record non cancellato" and passes on) sharing
    // one transaction with the linked companies' delete procedure, then the
    // linked companies without one and the linked program.
    virtual void cancella_record_condiviso();
    // The shared archive of the record at hand.
    tarchivio_multiaziendale archivio_multiaziendale() const;
    // A column of the open program's row (arc_prg); empty without it.
    QString campo_programma(const QString& nome) const;
    // Ctrl+Alt+F in the key panel (one key field, record in browse state):
    // the archive filter dialog.
    virtual void imposta_filtro_archivio();
    // FormDestroy: the link objects are freed.
    void libera_archivi_multiaziendali();

    void closeEvent(QCloseEvent* event) override;

    // `tabella` on the key `valori` (one value, else one per key field), by
    // the key's names read when the archive opened.
    bool apri_tabella(const QVariant& valori);
    // The first data-bound edit of the key panel holding a text.
    QWidget* primo_campo_codice() const;
    // Enables or disables the four navigation buttons.
    void abilita_navigazione(bool abilita);
    // The user's program row carries a view-only restriction.
    bool restrizione_utente() const;
    // "si" in the user's setting `vietata_modifica`: error and abort.
    void rifiuta_modifica_utente(TDataSet* dataset);
    // Reserves the number of a new record (nuovo_record).
    void riserva_progressivo();
    // Focuses the next control of the tab order from the focused one.
    void fuoco_successivo();
    // Once the focus move under way has settled, the first control of
    // `contenitore` that takes the focus gets it (while the screen shows).
    void fuoco_nel_pannello(QWidget* contenitore);
    // The record existed when the fields panel was entered.
    bool esisteva_prima_di_memorizzare = false;

private:
    // Ctrl+Alt+F1 or P: the record's note; true when the key was it.
    bool tasto_postit(int& key, Qt::KeyboardModifiers m);
    // Ctrl+Alt+F (archive filter) and Ctrl+F3 (navigator).
    bool tasto_filtro_navigatore(int& key, Qt::KeyboardModifiers m, bool in_codice);
    // The function keys of the toolbar's commands.
    bool tasto_comando(int& key, Qt::KeyboardModifiers m, bool in_campi);
    // First, previous, next and last record.
    bool tasto_scorrimento(int key, Qt::KeyboardModifiers shift);
    // Ctrl+Enter: between the key panel and the fields.
    void tasto_cambio_pannello(int& key, Qt::KeyboardModifiers m, bool in_codice, bool in_campi);
    // Ins or Enter on the key panel of a numbered or grid archive.
    void tasto_nuovo_record(int& key, Qt::KeyboardModifiers shift);
    void crea_pannelli();
    void crea_bottoni();
    void crea_ricerca();
    void crea_query_ausiliarie();
    void apri_codice_passato();
    void inserisci_codice_passato();
    void chiave_da_parametri();
    // Lower-case type tests.
    bool tipo_griglia() const;
    bool tipo_documento() const;
    QString testo_conferma_cancellazione() const;
    bool chiedi_codice_duplica(QString& nuovo);
    // The key a copy under `nuovo` takes: the code alone, or every key
    // field's value with the copied field's replaced.
    QVariant chiave_duplicata(const QString& nuovo) const;
    // The reduced tool bar and the first-use hint.
    void interfaccia_semplificata();
    void conferma_cancellazione_dettaglio(TMyQuery_vx* dati, const QString& extra, void (TGESARC::*azione)());
};
