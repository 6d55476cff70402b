#pragma once
// "FORMBASE": the base of every data screen. Its creation reads the program's
// metadata and the user's rights (a refused screen is closed unshown), it
// carries the shared tool bar, status bar and menus, the standard queries and
// work tables, the data-entry keys (Enter as Tab, Esc, F4 / F5 / F6 on the
// linked archive of the focused field) and the validation of typed codes.
// Bodies: QVFORMBASE.cpp (creation, show, close, keys), QVFORMBASE_accessi.cpp
// (rights and access log), QVFORMBASE_collegati.cpp (linked archives),
// QVFORMBASE_controllo.cpp (code validation), QVFORMBASE_articoli.cpp
// (article codes from barcodes, supplier codes, lots, alternative codes),
// QVFORMBASE_postit.cpp (record notes), QVFORMBASE_finestre.cpp (the open
// programs' popup and the custom field help), QVFORMBASE_menu.cpp (the
// main menu's, tool bar's and status bar's commands), QVFORMBASE_griglia.cpp
// (the grid popup's commands),
// QVFORMBASE_numeri.cpp (number fields, parameter binding, first focus).
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "QVBASE.h"

class TDataSet;
class TDataSource;
class TMyConnection;
class TMyQuery;
class TMyQuery_vx;
class TMyTable;
class trzdbcombobox_vx;
class trzdbnumericedit_vx;
class trzdbgrid_vx;

namespace vcl {
class TMainMenu;
class TMenuItem;
class TPopupMenu;
class TRzEdit;
class TRzNumericEdit;
class TRzPageControl;
class TRzStatusBar;
class TRzTabSheet;
class TRzToolButton;
class TRzToolbar;
} // namespace vcl

// The look of a customer code field saved before its status colours.
struct carattere_semaforo {
    // 999999999: nothing saved yet.
    qint64 colore = 999999999;
    QFont stile;
};

class TFORMBASE : public TBASE {
    Q_OBJECT
public:
    // The suite's "yes" of its flag columns and session texts.
    static inline const QString si = QStringLiteral("si");
    // richiesta_configuratore while Ctrl+A asks for an article by its
    // alternative code.
    static constexpr qint16 richiesta_articolo_alternativo = 9999;

    explicit TFORMBASE(QWidget* owner = nullptr);
    ~TFORMBASE() override;

    // ---- Designed components ----
    vcl::TRzToolbar* toolbar = nullptr;
    vcl::TRzToolButton* tool_ctrl_f4 = nullptr;
    vcl::TRzToolButton* tool_ctrl_f2 = nullptr;
    vcl::TRzToolButton* tool_invio_messaggio = nullptr;
    vcl::TRzToolButton* tool_f4 = nullptr;
    vcl::TRzToolButton* tool_f5 = nullptr;
    vcl::TRzToolButton* tool_f6 = nullptr;
    vcl::TRzStatusBar* statusbar = nullptr;
    vcl::TMainMenu* menu = nullptr;
    vcl::TMenuItem* mnu_utente = nullptr;
    vcl::TMenuItem* mnu_help = nullptr;
    vcl::TMenuItem* Assistenza1 = nullptr;
    vcl::TMenuItem* Utilizzotastifunzione1 = nullptr;
    vcl::TMenuItem* mnu_about = nullptr;
    vcl::TMenuItem* mnu_zoom = nullptr;
    vcl::TMenuItem* zoom_avanti = nullptr;
    vcl::TMenuItem* zoom_indietro = nullptr;
    vcl::TMenuItem* mnu_preferiti = nullptr;
    vcl::TMenuItem* mnu_finestre_aperte = nullptr;
    vcl::TMenuItem* mnu_prg_codice_diretto = nullptr;
    vcl::TMenuItem* mnu_lista_vmc = nullptr;
    vcl::TPopupMenu* Popup_griglia = nullptr;
    TMyTable* sor = nullptr;
    TMyTable* sor1 = nullptr;
    TMyTable* sor2 = nullptr;
    TDataSource* sor_ds = nullptr;
    TDataSource* sor1_ds = nullptr;
    TDataSource* sor2_ds = nullptr;
    TMyQuery_vx* tabella = nullptr;
    TMyQuery_vx* tabella_iva = nullptr;
    TMyQuery_vx* tabella_righe = nullptr;
    TMyQuery_vx* tabella_dettaglio = nullptr;
    TMyQuery_vx* query = nullptr;
    TDataSource* tabella_ds = nullptr;
    TDataSource* tabella_iva_ds = nullptr;
    TDataSource* tabella_righe_ds = nullptr;
    TDataSource* tabella_dettaglio_ds = nullptr;
    TDataSource* query_ds = nullptr;

    // Made by the creation: the program's metadata and the custom help.
    TMyQuery_vx* arc_prg = nullptr;
    TMyQuery_vx* query_help_personalizzato = nullptr;
    vcl::TPopupMenu* popup_programmi_in_esecuzione = nullptr;

    // ---- Public fields ----
    QString tabella_sql, tabella_righe_sql, tabella_dettaglio_sql, tabella_iva_sql;
    QString tabella_tablename, tabella_righe_tablename, tabella_dettaglio_tablename;
    QString art_codice_configuratore, art_descrizione1_configuratore, art_descrizione2_configuratore;
    QString tabella_iva_tablename;
    // Set by a derived base before this creation runs; "formbase" when empty.
    QString tipo_programma;
    QString art_descrizione_estesa_configuratore, tta_codice_configuratore;
    QString nome_griglia_extra;
    QString lot_codice_fisso, server_controllo_dominio;
    QString pgp_utente_messaggio, pgp_testo_messaggio;
    std::array<vcl::TMenuItem*, 21> programmi_in_esecuzione{};
    QStringList lista_programmi_in_esecuzione, lista_pathname_vmc, lista_parametri_vmc;
    // The forms of lista_programmi_in_esecuzione, by position; a form
    // closed since the popup reads as null.
    QList<QPointer<QWidget>> forme_programmi_in_esecuzione;
    QStringList colonne_griglia, colonne_griglia_righe, colonne_griglia_iva, colonne_griglia_dettaglio,
        colonne_griglia_extra;
    QVariant visarc_filtro_01, visarc_filtro_02, visarc_filtro_03;
    carattere_semaforo font_semaforo_clienti;
    bool pannello_bottoni_presente = false;
    bool richiesta_filtri = false;
    bool errore_controllo_griglia = false;
    // True: the data-screen keys do nothing (the field-name key still works).
    bool salta_keydown = false;
    bool no_programma_taskbar = false;
    bool esiste_numerazione_cnt = false;
    double progressivo_cnt = 0;
    bool conferma_elaborazione = false, interruzione_elaborazione = false, premuto_interruzione_elaborazione = false;
    // False: the last edit of the record was refused; the next write-back of
    // a lookup skips its write and re-arms it.
    bool controllo_cancella_edit = true;
    bool uscita_forzata_esc = false;
    QString chiave;
    QString descrizione_programma;
    QString programma_stampa, variato_stringa, nome_tabella, codice_tabella, codice_01_tabella, codice_02_tabella,
        codice_03_tabella;
    // The panel the user works in ("pannello_campi", "pannello_righe" ...).
    QString parte_attiva;
    QVariant codice_archivio;
    QVariant codice_passato;
    bool esiste = false;
    // prg.modulo; 0 before the metadata is read, 1 for a program without a row.
    qint32 modulo = 0;
    double variato_importo = 0;
    double decimali_pqv = 0;
    QDate variato_data;
    quint16 campi_chiave = 0;
    quint16 cifre_decimali_quantita = 0, cifre_decimali_quantita_acquisti = 0, cifre_decimali_quantita_distinta = 0,
            cifre_decimali_prezzo = 0, cifre_decimali_prezzo_acq = 0;
    QVariantList tabella_campi, tabella_copia;
    TDataSet* tabella_lookup_collegato = nullptr;
    trzdbgrid_vx* griglia = nullptr;

    // ---- Form events ----
    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vcl::CloseAction& action) override;
    void FormDestroy() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void ActiveControlChange(QWidget* now) override;

    // The screen's own settings (its queries, engines, the values the start
    // reads), called by FormCreate after the base's resets and before the
    // program row, the rights and the derived bases' start: an override
    // calls its base first; nothing is reset after it.
    virtual void imposta_schermata();

    // ---- Hooks, in slot order after the root form's ----
    void imposta_griglia(trzdbgrid_vx* griglia) override;
    void doppio_click_campo(QObject* sender) override;
    void mouse_down_campo(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    virtual void esci();
    virtual void visualizza_collegato(bool obbligatorio);
    virtual void gestione_collegato();
    virtual void set_codice_archivio();
    virtual void get_codice_archivio();
    virtual void controllo_campi();
    virtual void visualizza_descrizioni();
    virtual void visualizza_descrizioni_righe();
    virtual void visualizza_descrizioni_iva();
    virtual void visualizza_descrizioni_dettaglio();
    virtual void visualizza_stampa_elabora();
    virtual void visualizza_descrizioni_tabella_lookup_collegato();

    // ---- Linked archives ----
    void dati_aggiuntivi_collegato(QWidget* control_attivo);
    void informazioni_record(const QString& tabella_menu, vcl::TPopupMenu* menu_archivio,
                             const QString& utente_creazione, const QDateTime& data_ora_creazione,
                             const QString& utente, const QDateTime& data_ora, const QVariant& valore_chiave,
                             const QString& campo_chiave);
    void configuratore_articolo();
    void tool_f4click(QObject* sender);
    void tool_f5click(QObject* sender);
    void tool_f6click(QObject* sender);
    // The program's coded message: recipient, text and copies of its metadata.
    void tool_invio_messaggioclick(QObject* sender);

    // ---- Code validation of linked fields ----
    void tabella_controllo(bool accetta_vuoto, TMyQuery_vx* query_tabella_controllo,
                           vcl::TRzEdit* codice_tabella_controllo, bool blocco, vcl::TRzPageControl* faldone,
                           vcl::TRzTabSheet* pagina, TDataSet* tabella_gestione, const QString& frn_codice = QString());
    void tabella_controllo_base(bool accetta_vuoto, TMyQuery_vx* query_tabella_controllo,
                                vcl::TRzEdit* codice_tabella_controllo, bool blocco, vcl::TRzPageControl* faldone,
                                vcl::TRzTabSheet* pagina, TDataSet* tabella_gestione, const QString& frn_codice);
    // Two-part key; destinations (ind) and lots (lot) have their own rules.
    void tabella_controllo(bool accetta_vuoto, TMyQuery_vx* query_tabella_controllo,
                           vcl::TRzEdit* codice_tabella_controllo_01, vcl::TRzEdit* codice_tabella_controllo_02,
                           bool blocco, vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina,
                           TDataSet* tabella_gestione);
    void tabella_controllo(bool accetta_vuoto, TMyQuery_vx* query_tabella_controllo,
                           trzdbcombobox_vx* codice_tabella_controllo_01, vcl::TRzEdit* codice_tabella_controllo_02,
                           bool blocco, vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina,
                           TDataSet* tabella_gestione);
    void tabella_controllo(bool accetta_vuoto, TMyQuery_vx* query_tabella_controllo,
                           vcl::TRzEdit* codice_tabella_controllo_01, vcl::TRzEdit* codice_tabella_controllo_02,
                           vcl::TRzEdit* codice_tabella_controllo_03, bool blocco, vcl::TRzPageControl* faldone,
                           vcl::TRzTabSheet* pagina, TDataSet* tabella_gestione);
    void tabella_controllo(bool accetta_vuoto, TMyQuery_vx* query_tabella_controllo,
                           vcl::TRzEdit* codice_tabella_controllo_01, vcl::TRzEdit* codice_tabella_controllo_02,
                           vcl::TRzEdit* codice_tabella_controllo_03, vcl::TRzEdit* codice_tabella_controllo_04,
                           bool blocco, vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina,
                           TDataSet* tabella_gestione);
    void tabella_controllo(bool accetta_vuoto, TMyQuery_vx* query_tabella_controllo,
                           trzdbnumericedit_vx* codice_tabella_controllo_01,
                           trzdbnumericedit_vx* codice_tabella_controllo_02, bool blocco, vcl::TRzPageControl* faldone,
                           vcl::TRzTabSheet* pagina, TDataSet* tabella_gestione);
    bool tabella_controllo_griglia(bool accetta_vuoto, trzdbgrid_vx* griglia, const QString& codice_controllo,
                                   TMyQuery_vx* query_tabella_controllo);

    // ---- Article codes ----
    // The article behind a barcode (also a weight barcode) typed into `campo`.
    void decodifica_barcode(vcl::TRzEdit* campo, TDataSet* tabella_gestione);
    // A weight barcode (the "multiplo" form, then the "singolo" one): true
    // when found, the row in dataset_ricerca with art_codice and the weight
    // as quantita.
    bool cerca_codice_barre_peso(const QString& codice);
    // `tipo` "fornitore", "serie" or "alternativo"; true when dataset_ricerca
    // holds the row found.
    bool cerca_articolo_per_codice(const QString& tipo, const QString& codice, const QString& frn_codice);
    bool cerca_articolo_per_codice_fornitore(const QString& codice, const QString& frn_codice);
    bool cerca_articolo_per_codice_serie(const QString& codice);
    bool cerca_articolo_per_codice_alternativo(const QString& codice);

    // One part of a key of several fields: its control, its text and how a
    // new text is written into it.
    struct parte_chiave;

    // ---- Record notes ----
    // The note of the record `id_postit` of `tabella_postit`, shown modally.
    void mostra_postit(const QString& tabella_postit, int id_postit);
    // A found code's record note, when it is due for the logged-in user.
    void controllo_postit(TMyQuery_vx* query_tabella_controllo);

    // ---- Open programs and field help ----
    // The popup of the other open forms; a click brings one to the front.
    void elenco_programmi_aperti();
    void programma_in_esecuzioneClick(QObject* sender);
    // The custom documentation of the focused field.
    void help_personalizzato();

    // ---- Main menu, tool bar and status bar (QVFORMBASE_menu.cpp) ----
    void mnu_aboutclick(QObject* sender);
    void Assistenza1click(QObject* sender);
    void Utilizzotastifunzione1click(QObject* sender);
    // The scale in steps of 5, between 100 and 150.
    void zoom_avanticlick(QObject* sender);
    void zoom_indietroclick(QObject* sender);
    void mnu_preferiticlick(QObject* sender);
    // Offers the screen's program to the user's favourites.
    void tool_ctrl_f2click(QObject* sender);
    void tool_ctrl_f4click(QObject* sender);
    // The direct program of the metadata, given the values its parameter
    // list names ("dit_codice", "ese_codice" or a field of tabella).
    void mnu_prg_codice_direttoclick(QObject* sender);
    // The linked programs of vmc as items of mnu_lista_vmc.
    void crea_menu_collegati();
    void voce_vmcclick(QObject* sender);
    // The status text in lines of 50 characters.
    void statusbardblclick(QObject* sender);
    // The values of the fields of tabella that the ";"-list `elenco` names,
    // joined by "||"; `nomi_sessione` also takes "dit_codice" and
    // "ese_codice" as the active company and year. A name that is no field
    // adds nothing.
    QString parametri_da_campi(const QString& elenco, bool nomi_sessione) const;

    // ---- Grid popup (QVFORMBASE_griglia.cpp); each works on the focused grid ----
    void EsportazionedatiinformatoExcel1click(QObject* sender);
    void EsportazionedatiinformatoCSV1click(QObject* sender);
    // Supervisors and maintainers only.
    void salvadimensionicolonne1click(QObject* sender);
    // The widths of the focused grid's columns into the program's pgp row.
    void salva_dimensioni_colonne();
    void Copiacolonnaselezionatanellaclipboard1click(QObject* sender);
    void SintassiSQL1click(QObject* sender);

    // The work tables' rows belong to the logged-in user.
    void sorbeforepost(TDataSet* dataset);

    // A column of the program's metadata; empty without a registry row.
    QString metadato(const char* colonna) const;

    // ---- Number fields, parameter binding and first focus (QVFORMBASE_numeri.cpp) ----
    // A number field's OnEnter and OnExit: an empty (zero) number takes the
    // counter's next one; a typed number is registered in the counter. `query`
    // holds the number in its field `campo`, or is nullptr for an unbound edit.
    void progressivo_campo_enter(TMyConnection* connessione, TDataSet* query, const QString& campo,
                                 vcl::TRzNumericEdit* numero, const QString& tipo, const QString& sottotipo,
                                 const QDate& data);
    void progressivo_campo_exit(TMyConnection* connessione, TDataSet* query, const QString& campo,
                                vcl::TRzNumericEdit* numero, const QString& tipo, const QString& sottotipo,
                                const QDate& data);
    void verifica_numero_campo(TMyConnection* connessione, TDataSet* query, double valore, const QString& campo,
                               vcl::TRzNumericEdit* numero, const QString& tipo, const QString& sottotipo,
                               const QDate& data);
    // Binds each of `nomi` to its value (one name: `valori` itself, else the
    // array's element of the same place), converted by the type of the
    // query's field of that name; reopens the query, true when it holds a
    // record. The names come from what wrote the statement (an archive's key).
    bool apri_query_valori(TMyQuery* query, const QStringList& nomi, const QVariant& valori);
    // The control that should take the focus first inside `contenitore`
    // (made visible first when hidden), descending into inner containers;
    // nullptr when nothing can take it.
    void assegna_fuoco(QWidget* contenitore, QWidget*& componente);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The tables the SQL of `tabella`, `tabella_righe`, ... names into their
    // `_tablename` fields.
    void leggi_nomi_tabelle();
    // The control that has the focus (the edit around an inner widget).
    QWidget* controllo_attivo() const;

private:
    // Shown hints (mostra_suggerimenti "si").
    bool suggerimenti = true;

    void crea_barra();
    void crea_menu();
    void crea_dati();
    void crea_arc_prg();
    void leggi_decimali();
    void leggi_metadati();
    void imposta_didascalia();
    void controlla_accessi();
    void registra_accesso(const QString& accesso);
    bool accesso_rifiutato(const QString& testo);
    void controllo_password();
    void controllo_supervisore();
    void controllo_abilitazioni();
    void controllo_gruppi();
    void dimensioni_finestra();
    // The program's pgp row, made when missing, in edit.
    std::unique_ptr<TMyQuery_vx> riga_pgp_in_modifica();
    void collega_comandi();
    void cambia_zoom(int passo);
    trzdbgrid_vx* griglia_attiva() const;
    void invio_come_tab(int& key, Qt::KeyboardModifiers shift);
    void applica_colonne_griglie();
    bool scrivi_codice_collegato(QWidget* campo);
    void apri_lookup_collegato(QWidget* campo, bool obbligatorio);
    // The screen's button on the open-programs bar.
    void registra_programma_aperto();
    void scrivi_codice_restituito(QWidget* campo);
    void descrizioni_dopo_gestione();
    void colori_semaforo(vcl::TRzEdit* campo, TMyQuery_vx* query_tabella_controllo, bool trovato);
    bool codice_obsoleto(const QString& tabella, TMyQuery_vx* query_tabella_controllo, const QString& codice,
                         TDataSet* tabella_gestione);
    bool seconde_prove(const QString& tabella, TMyQuery_vx* query_tabella_controllo, vcl::TRzEdit* campo,
                       TDataSet* tabella_gestione, const QString& frn_codice, const QString& digitato);
    void controllo_chiave_multipla(bool accetta_vuoto, TMyQuery_vx* query_tabella_controllo,
                                   const std::vector<parte_chiave>& parti, bool blocco, vcl::TRzPageControl* faldone,
                                   vcl::TRzTabSheet* pagina, bool regole_due_parti, bool interi,
                                   TDataSet* tabella_gestione);
    // The message on an obsolete branch; true when it also blocks the key.
    bool filiale_obsoleta_bloccata(TMyQuery_vx* q, const std::vector<QString>& testi, TDataSet* tabella_gestione);
    // Back to the key's page and first part, aborting.
    void rifiuta_chiave(const std::vector<parte_chiave>& parti, vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina);
    bool lotto_per_descrizione(TMyQuery_vx* q, bool interi, const std::vector<parte_chiave>& parti,
                               const std::vector<QString>& testi, TDataSet* tabella_gestione);
    void scelta_barcode(vcl::TRzEdit* campo, TDataSet* tabella_gestione);
    // `dataset_ricerca` on the lines `righe`, its parameters bound by name.
    bool apri_ricerca(const QStringList& righe, std::initializer_list<std::pair<QString, QVariant>> valori);
    // Without a supplier its line is not there, nor its parameter.
    bool apri_ricerca_fornitore(const QStringList& righe, const QString& codice, const QString& frn_codice);
    void cerca_per_codice_fornitore(const QString& codice, const QString& frn_codice);
    // The list of the `trovati` matches to pick from, the one picked reopened.
    void scegli_codice_fornitore(const QString& codice, const QString& frn_codice, int trovati);
    void cerca_per_lotto(const QString& codice);
    void cerca_per_codice_alternativo(const QString& codice);
};

// The names of a statement's parameters, in the order of their first place.
QStringList nomi_parametri(const TMyQuery& query);

// True while a whole screen's controllo_campi runs: the code checks then
// show no record notes. The data-screen creation clears it.
extern bool controllo_campi_in_corso;

// The main table of an SQL text: the first word after its last lower-case
// "from " (line breaks read as blanks); the text from its start without one.
QString tabella_principale_sql(const QString& sql);
// The main table of a select: the first word after the "from " that closes
// its first "select " (subqueries counted); empty when there is none.
QString tabella_principale_select(const QString& sql);
// "80;120; 60" gives 80, 120 and 60: entries before each ";" as written, a
// last part trimmed when it is not blank.
QStringList lista_da_testo(const QString& testo);
// The archive ("cli", "frn", "nom", "mtr", "csp", "cms", "art") numbers its
// codes, and the length they are padded to with zeros (0 when it does not).
bool codice_numerico_attivo(const QString& archivio);
int lunghezza_codice_numerico(const QString& archivio);
