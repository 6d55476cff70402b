#pragma once
// The central data module: one instance per program (ARC), holding the
// session values every screen reads, and the shared routines of its unit.
#include <QColor>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QDate>
#include <QDateTime>
#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <optional>

#include "FieldTypes.h"
#include "FormatSettings.h"
#include "MailMessage.h"
#include "SmtpSend.h"

class QWidget;
class TDataSet;
class TMyConnection;
class TMyConnection_vx;
class TMyQuery;
class TMyQuery_vx;
class TMyStoredProc;
class TMyTable;
class TVirtualTable;
class foglio_elettronico;
namespace vcl {
class TImageList;
class TPopupMenu;
class TRzDBGrid;
class TSaveDialog;
class TRzEdit;
class TcxStyle;
} // namespace vcl

class TARC : public QObject {
    Q_OBJECT

public:
    // Becomes the program's ARC; a second module while one exists is refused.
    explicit TARC(QObject* owner = nullptr);
    ~TARC() override;

    // ---- Connections and shared queries ----
    // Owned by the module. The connections get their settings from the
    // bootstrap at creation and connect on first use.
    TMyConnection_vx* arc = nullptr;    // system database
    TMyConnection_vx* arcdit = nullptr; // the open company's database
    TMyConnection_vx* arcsor = nullptr; // per-user work tables

    // On arc.
    TMyQuery_vx* prg = nullptr;        // :codice
    TMyQuery_vx* query_pra = nullptr;  // :codice
    TMyQuery_vx* abp = nullptr;        // :utn_codice, :prg_codice
    TMyQuery_vx* utn = nullptr;        // :codice; open on the active user
    TMyQuery_vx* dit = nullptr;        // :codice; open on the active company
    TMyQuery_vx* msg = nullptr;        // :utente; posts go to msg_risp
    TMyQuery_vx* acp = nullptr;        // insert of an access-log row
    TMyQuery_vx* prf_gruppo = nullptr; // :utn_codice; posts go to prf
    TMyQuery_vx* lin = nullptr;
    TMyQuery_vx* tips = nullptr;                 // :utn_codice
    TMyQuery_vx* esiste_trigger_mysql = nullptr; // :trigger_schema
    TMyQuery_vx* query_ri = nullptr;
    TMyQuery_vx* collegamenti_archivio_arc = nullptr;
    TMyStoredProc* prs_generatore = nullptr; // i_codice, i_codice_ditta -> o_valore

    // On arcdit.
    TMyQuery_vx* assnum_cnt = nullptr; // :anno, :tipo, :sottotipo; pessimistic lock
    // The counter row drawn from by locking statements (same parameters):
    // made when missing, locked and read, locked and moved on by one, written.
    TMyQuery_vx* cnt_crea = nullptr;
    TMyQuery_vx* cnt_blocca = nullptr;
    TMyQuery_vx* cnt_successivo = nullptr; // also :data_aggiornamento
    TMyQuery_vx* cnt_scrivi = nullptr;     // also :progressivo, :data_aggiornamento
    TMyQuery_vx* esistenza_numerazione = nullptr;
    TMyQuery_vx* pit = nullptr;                 // :tabella, :id_archivio, :utn_codice
    TMyQuery_vx* query_mag_esercizio = nullptr; // :art_codice, :tma_codice, :ese_codice, :data_inizio, :data_bilancio
    TMyQuery_vx* imp_gen = nullptr;
    TMyQuery_vx* collegamenti_archivio = nullptr;

    // In memory: the rows of a data export, and barcode readings.
    TVirtualTable* sor_xls = nullptr;
    TVirtualTable* lettore = nullptr;
    // The workbook the reader definitions read their sheets from.
    foglio_elettronico* foglio_calcolo = nullptr;

    // Pictures of the screens' tool bars (24 pixels) and menus (16).
    vcl::TImageList* immagine_16 = nullptr;
    vcl::TImageList* immagine_24 = nullptr;
    vcl::TImageList* cxImageList1 = nullptr;

    // Right-click menus of archive fields. Items by position: 0 the table
    // and key, 1 a line, 2..5 creation and update stamps with their users,
    // then a line and, last, the linked documents. pop_arc is the generic
    // menu of a field without derived data.
    vcl::TPopupMenu* pop_arc = nullptr;
    vcl::TPopupMenu* pop_arc_art = nullptr;
    vcl::TPopupMenu* pop_arc_cli = nullptr;
    vcl::TPopupMenu* pop_arc_frn = nullptr;
    vcl::TPopupMenu* pop_arc_gen = nullptr;
    vcl::TPopupMenu* pop_arc_cms = nullptr;
    vcl::TPopupMenu* pop_arc_cen = nullptr;
    vcl::TPopupMenu* pop_arc_nom = nullptr;
    vcl::TPopupMenu* pop_arc_csp = nullptr;
    // The archive-specific menus (every one but pop_arc).
    bool menu_archivio_specifico(const vcl::TPopupMenu* menu) const;

    // ---- Date and time menu, grid styles ---- (DMARC_stili.cpp)
    // "Oggi è :" and "ore :", completed with the day and the time each time
    // the menu pops up.
    vcl::TPopupMenu* pop_data_ora = nullptr;
    std::function<QDateTime()> data_ora_corrente = [] { return QDateTime::currentDateTime(); };
    // The cell styles grids colour rows and cells with: plain colours,
    // st_Link (blue, italic, underlined), st_bold, and the pale stile_01..04
    // (stile_01 bold).
    vcl::TcxStyle* st_Window = nullptr;
    vcl::TcxStyle* st_Lime = nullptr;
    vcl::TcxStyle* st_Aqua = nullptr;
    vcl::TcxStyle* st_Yellow = nullptr;
    vcl::TcxStyle* st_Fuchsia = nullptr;
    vcl::TcxStyle* st_Verde = nullptr;
    vcl::TcxStyle* st_Btnface = nullptr;
    vcl::TcxStyle* st_Link = nullptr;
    vcl::TcxStyle* st_bold = nullptr;
    vcl::TcxStyle* stile_01 = nullptr;
    vcl::TcxStyle* stile_02 = nullptr;
    vcl::TcxStyle* stile_03 = nullptr;
    vcl::TcxStyle* stile_04 = nullptr;
    // A style of the repository by name; nullptr for an unknown one.
    vcl::TcxStyle* stile(const QString& nome) const;

    // Last launched program codes.
    QStringList programmi_recenti;

    // ---- Look of controls, column search and column titles ----
    // (DMARC_aspetto_controlli.cpp, DMARC_colonne.cpp, DMARC_titoli_colonne.cpp)
    // Controls are told apart by class name and changed through their
    // published "color", "readonly", "tabstop" and "enabled", so one routine
    // serves every class of a group. Read-only look: the own edits grey, read
    // only and out of the tab order; buttons and containers disabled; any
    // other control unchanged. `non_usato` is carried along.
    void disabilita_campo(QWidget* controllo, bool non_usato = false) const;
    // The editable look; true. With `solo_verifica` nothing changes and the
    // result says whether the control may be edited.
    bool abilita_campo(QWidget* controllo, bool solo_verifica) const;
    // The look of the controls directly inside `contenitore`, and of the
    // containers inside those; read-only edits stay grey. Nothing happens
    // when the container itself is disabled.
    void abilita_pannello(QWidget* contenitore, bool abilita) const;
    // "char", "int", "num", "data", "data_ora", "memo", or empty for any
    // other type.
    void tipo_dato_campo(TFieldType tipo, QString& testo) const;
    // From the current record (the next one with `dal_successivo`), the first
    // whose field `campo` holds `valore`, ignoring case, also once blanks and
    // . , - ; / \ are taken out of the field's text. At the end the user may
    // start again from the first record; otherwise the dataset stays at the end.
    void cerca_in_colonna(const QString& valore, TDataSet* dataset, const QString& campo, bool dal_successivo) const;
    // Every piece of `separatori` ("a|b|c") replaced by `sostituto`.
    void sostituisci_separatori(const QString& testo, const QString& separatori, const QString& sostituto,
                                QString& risultato) const;
    // Italian titles for the columns of a grid over a free query, from a
    // fixed dictionary of field-name pieces; an unknown name shows with
    // blanks for "_", in lower case when `minuscolo` is "si".
    void titoli_colonne_griglia(vcl::TRzDBGrid* griglia, const QString& minuscolo) const;
    // False when column `indice`'s field name holds `token` and the title
    // became that name with the token replaced by `etichetta`; true (go on
    // with the next pair) otherwise.
    bool sostituisci_titolo_colonna(vcl::TRzDBGrid* griglia, int indice, const QString& token,
                                    const QString& etichetta) const;

    // ---- Data export (DMARC_esportazione.cpp) ----
    // The rows of `dataset` (or the fields `griglia` shows) as an Excel
    // workbook: with `diretto` and a name, straight into cartelle.cartella_esportazioni
    // as nome_file + "_" + user + "_yyyymmdd.xlsx"; else where the save dialog
    // says (cancelled: nothing). `apri` opens the file afterwards.
    void esporta_excel(TDataSet* dataset, const QString& nome_file, bool apri, bool diretto,
                       vcl::TRzDBGrid* griglia = nullptr);
    // The same as ";"-separated text, always through the dialog, then opened.
    void esporta_csv(TDataSet* dataset, const QString& nome_file, vcl::TRzDBGrid* griglia = nullptr);
    // Writes `tabella` as "xls" (first sheet named programma.nome_programma) or "txt";
    // a failure is shown, never raised.
    void scrivi_esportazione(TDataSet* tabella, const QString& formato, const QString& file);
    vcl::TSaveDialog* SaveDialog = nullptr;
    // The day of dated export names.
    std::function<QDate()> data_odierna = [] { return QDate::currentDate(); };
    // ---- E-mail (DMARC_invia_email.cpp) ----
    // The SMTP client, its TLS handler and the message invia_email fills.
    net::SmtpServer server_smtp;
    net::TlsSettings open_ssl;
    net::MailMessage v_mail;
    // Sends one message for the logged-in user: by SMTP, or as a file in the
    // mail server's drop folder when the company's collegamento_tobit is
    // "si". True when something went wrong (each problem was already shown).
    // `destinatari` (";"-separated) comes back holding the accepted
    // addresses. A given `user_host` replaces the user's account with the
    // arguments' one.
    bool invia_email(bool pec, const QString& oggetto, const QString& conoscenza, const QString& testo,
                     QString& destinatari, const QStringList& lista_allegati, const QString& user_host = QString(),
                     const QString& user_id = QString(), const QString& user_password = QString(),
                     const QString& user_e_mail = QString(), int porta_smtp = 0, int immagini = 0,
                     const QString& conoscenza_ccn = QString(), const QString& no_tls = QString(),
                     const QString& protocollo_tls = QString());
    // The content-type lines of a message whose body the caller built as MIME.
    void intestazioni_mime(QStringList& intestazioni, int immagini, bool allegati) const;
    // True when the file exists and another program holds it.
    bool file_in_uso(const QString& nome_file) const;
    // ---- Company database connection check (DMARC_controllo_connessione_ditta.cpp) ----
    // (Re)connects `connessione` to `database` in lower case as `utente` with
    // the session's password and port, on `server` (empty: the connection's
    // own). A failed connection is only reported. Then warns of an open
    // company without currency or nation and, unless the running program is
    // one of the siblings that prepare the database themselves, asks whether
    // to go on when the open company's database has no triggers: No ends
    // the program.
    void controlla_connessione_ditta(TMyConnection* connessione, const QString& database, const QString& utente,
                                     const QString& server);
    // Documents of received messages (DMARC_mostra_messaggi_ricevuti.cpp).
    // Opens, modally, the program that manages the document of module and
    // kind name ("vendita", "fattura immediata": GESFAIV) with its
    // progressive number; a module or kind outside the map opens nothing.
    void apri_documento_messaggio(const QString& modulo_documento, const QString& tipo_documento,
                                  int progressivo_documento);
    // ---- Lot codes, row amounts and discount chains (DMARC_lotti.cpp, DMARC_importi.cpp, DMARC_sconti.cpp) ----
    // The company's next automatic lot code into `lotto` (unchanged while
    // codice_lotto_automatico is not "si" or the pattern is unknown).
    void nuovo_codice_lotto(const QString& cfg_codice, const QString& art_codice, const QDate& data,
                            double numero_documento, const QDate& data_documento, QString& lotto);
    // Week of the year: whole days since 1 January divided by 7, plus 1.
    static int settimana_anno(const QDate& data);
    // One ltm row; a new lot with an expiry date gets it once the database
    // has made its lot row, waited for up to attesa_nuovo_lotto_ms.
    void inserisci_movimento_lotto(const QString& art_codice, const QString& lotto, const QString& tma_codice,
                                   const QString& quantita, const QString& data_scadenza,
                                   const QString& documento_origine, const QString& esistenza, const QString& cfg_tipo,
                                   const QString& cfg_codice, const QString& serie_documento,
                                   int doc_progressivo_origine, int doc_riga_origine, double numero_documento,
                                   const QDateTime& data_registrazione, const QDateTime& data_documento);
    int attesa_nuovo_lotto_ms = 1000;

    // Net multiplier of a chain in per cent; 100 for a missing code.
    double percentuale_totale_sconto(const QString& tsm_codice) const;
    // Between these two calls (nested, of a bulk writer that writes none of
    // those tables: the document import's write pass) a discount chain's
    // multiplier, a VAT rate and a unit's minutes flag are read once per
    // code; the last end forgets them.
    void inizia_memo_codici() const;
    void termina_memo_codici() const;
    // A row's amount, VAT and net amount (rounded to formati.decimali_importo).
    void calcola_importi_riga(const QString& sconto_imponibile_lordo, const QString& listino_con_iva,
                              const QString& tum_codice, double quantita, double prezzo, double cambio,
                              double importo_sconto, const QString& tiv_codice, const QString& tsm_codice,
                              const QString& tsm_codice_art, double& importo, double& importo_valuta, double& imposta,
                              double& imposta_valuta, double& importo_netto, bool solo_iva) const;
    // The taxable part of a VAT-inclusive amount, at most four decimals.
    static double scorporo_iva(int decimali, double importo, double aliquota);
    // iva_sospensione "no" on a document (in edit) whose causal or whose
    // name's nation is excluded from cash-basis VAT.
    void controllo_iva_cassa(TDataSet* documento, const QString& nom_codice) const;
    // The price marked up by the band table and brought to the band's step.
    double ricarico_per_fascia(const QString& trl_codice, int decimali, double prezzo,
                               bool arrotonda_per_eccesso) const;

    // The code of the chain of exactly these percentages and kind, created
    // with the next free four-digit code when none exists.
    void cerca_crea_sconto(const QString& sconto_maggiorazione, QString& tsm_codice, double percentuale_01,
                           double percentuale_02, double percentuale_03, double percentuale_04, double percentuale_05,
                           double percentuale_06, double percentuale_07, double percentuale_08);
    // The chain dialog over a discount-code edit (plain or data-bound).
    void apri_sconti_percentuali(vcl::TRzEdit* campo);
    // ---- Favourites menu ---- (DMARC_preferiti.cpp)
    // The user's favourite programs, rebuilt by carica_preferiti; other
    // windows pop it up.
    vcl::TPopupMenu* pop_preferiti = nullptr;
    void crea_menu_preferiti();

    // ---- Archive screens: filters, hand-over and readable selections ----
    // (DMARC_schermate_archivio.cpp) Values the record screens, the lookup
    // windows and the print engine exchange for the whole run.
    struct schermate_archivio {
        // The archive filter of the record screens; the lookup window applies it.
        QString filtro_gesarc;
        // Set by a record screen before each pass of its final field checks; a
        // lookup window shown meanwhile clears it, so the checks run again.
        bool controllo_concluso = false;
        // Number of a document a document screen opens and stays on.
        QString progressivo_documento_passato;
        // The key of the document a document screen has in use; the sales print
        // takes it as its parameter when shown, and clears it.
        QString progressivo_documento_corrente;
        // "si" sends the sales generator's import messages to its log file
        // instead of dialogs; nothing in the program sets it.
        QString modalita_registro = QStringLiteral("no");
        // Set by Ctrl+F1 in the lookup grid.
        bool stampa_da_lookup = false;
        // Tab page an archive screen shows when its key panel is next entered.
        int pagina_da_aprire = 0;
        // A key an archive screen opens when its key panel is entered.
        QString codice_gesarc_da_aprire;
        // "si": archives shared between companies.
        QString archivi_multiaziendali = QStringLiteral("no");
        // "si": the lookup opens filtered ("iniziale" / "completo").
        QString filtro_apertura_lookup = QStringLiteral("no");
        // Lookup name, last filter value and last filter mode, in parallel.
        QStringList filtri_lookup_nomi, filtri_lookup_valori, filtri_lookup_tipi;
        QString cartella_documenti_base;
        QString cartella_filtri;
    };
    schermate_archivio archivio;
    struct selezioni_leggibili {
        // Readable copies of the selections, one per kind; each non-empty one
        // becomes a report parameter of the same name. Emptied at the end.
        QString filtro_articoli, filtro_centri, filtro_clienti, filtro_commesse, filtro_cespiti, filtro_fornitori,
            filtro_piano_conti, filtro_filiali_clienti, filtro_nominativi, filtro_agenti, filtro_causali_produzione,
            filtro_categorie_contabili_clienti, filtro_causali_contabili, filtro_documenti_entrata,
            filtro_documenti_uscita, filtro_gruppi_merceologici, filtro_depositi, filtro_causali_movimenti_magazzino,
            filtro_codice_pagamento, filtro_scadenze_pagamento, filtro_voci_analitica, filtro_vuoti;
    };
    selezioni_leggibili selezioni;
    // Nominatives, articles, serial numbers and assets use numeric codes.
    std::array<QString, 4> codici_numerici_archivi() const;
    // The 22 selections, with their names, in that order.
    std::array<QString*, 22> filtri_selezioni();
    static const std::array<const char*, 22>& nomi_filtri_selezioni();
    void svuota_filtri_selezioni();
    // Second names of session values that already have one: the same member.
    QVariant& ultimo_codice_inserito = codici.codice_restituito;
    QString& testo_ricerca_griglia = comportamento.testo_ricerca_colonna;
    bool& supervisore_attivo = sessione.utente_supervisore;
    QString& cartella_esportazione = cartelle.cartella_esportazioni;
    QString& font_campi = aspetto.carattere_utente;
    QString& grassetto_campi = aspetto.caratteri_grassetto;
    bool& somma_barcode = codici.barcode_somma_quantita;
    double& quantita_peso_barcode = codici.quantita_barcode_peso;
    // The document-amount decimals of the stock-row screens: 2 after the
    // company check, the document currency's on the configuration screen.
    int& decimali_importo_documento = formati.decimali_standard;
    // How the stock screens show prices and amounts: the user's setting
    // (utn.visibilita_importi) as it stands: "nascondi" hides them,
    // "visualizza" shows them read-only, any other text (empty too) in full.
    QString visibilita_importi() const;
    // The automatic-warehouse link is on: the company's modula_attivo "si".
    bool modula_attivo() const;
    // How the production screens show costs: the user's setting
    // (utn.visibilita_costi) as it stands, read as visibilita_importi.
    QString visibilita_costi() const;

    // ---- Session values ----
    // Login and company.
    struct sessione_utente {
        QString utente_attivo;
        // "si": the crash report is named after the user (no screen sets it).
        QString bugreport_per_utente;
        QString password_utente;
        bool utente_supervisore = false;
        QString ditta_attiva;
        QString ditta_imposta;
        QString esercizio_imposto;
    };
    sessione_utente sessione;

    // Open fiscal year and the previous one.
    struct esercizio_sessione {
        QString esercizio_attivo;
        bool esercizio_storico_attivo = false;
        QDate data_inizio_esercizio;
        QDate data_fine_esercizio;
        QDate data_bilancio_esercizio;
        QString esercizio_chiuso;
        QString esercizio_chiuso_magazzino;
        QString esercizio_precedente;
        QString esercizio_successivo;
        QDate data_inizio_esercizio_precedente;
        QDate data_fine_esercizio_precedente;
        QDate data_bilancio_esercizio_precedente;
        QString esercizio_chiuso_precedente;
        QString esercizio_chiuso_magazzino_precedente;
    };
    esercizio_sessione esercizio;

    // Number formats of the open company.
    struct formati_numeri {
        QString divisa_di_conto;
        int decimali_quantita = 0;
        QString formato_quantita;
        QString maschera_quantita;
        // The mask of quantity columns of grids.
        QString maschera_quantita_griglia;
        int decimali_prezzo_ven = 0;
        QString formato_prezzo_ven;
        QString maschera_prezzo_ven;
        int decimali_prezzo_acq = 0;
        QString formato_prezzo_acq;
        QString maschera_prezzo_acq;
        int decimali_importo = 0;
        QString maschera_importo;
        int decimali_standard = 0;
        // Price decimals handed to the price search by the document engines.
        int decimali_ricerca_prezzo = 6;
    };
    formati_numeri formati;

    // The decimals of purchase prices and costs under the production
    // screens' name: the same member.
    int& decimali_prezzo_acquisti = formati.decimali_prezzo_acq;
    // The decimals and display masks above under one name, as the sales
    // print and the document engines read them: the same members.
    struct decimali_maschere {
        int& quantita;
        QString& maschera_quantita;
        int& prezzo_acquisto;
        QString& maschera_prezzo_acquisto;
        int& prezzo_vendita;
        QString& maschera_prezzo_vendita;
        int& importo;
        QString& maschera_importo;
        int& ricerca_prezzo;
    };
    decimali_maschere decimali_sessione{
        formati.decimali_quantita,   formati.maschera_quantita,   formati.decimali_prezzo_acq,
        formati.maschera_prezzo_acq, formati.decimali_prezzo_ven, formati.maschera_prezzo_ven,
        formati.decimali_importo,    formati.maschera_importo,    formati.decimali_ricerca_prezzo};
    // Separators and currency symbol of every number turned into text: the
    // process-wide setting, which a print for another country switches
    // through vcl::ScopedFormatSettings. Dates stay dd/mm/yyyy.
    vcl::FormatSettings formato_numeri_date() const { return vcl::format_settings(); }

    // Database and program.
    struct programma_sessione {
        QString porta_database;
        QString utente_database_sessione;
        QString password_database_sessione;
        bool avvio_server_portable = false;
        QString versione_programma;
        QString nome_procedura;
        QString nome_programma;
        int aggiornamento_programma = 0;
        QString versione_windows;
        QString versione_mysql;
    };
    programma_sessione programma;

    // The login's database account, given to a connection pointed at another
    // company's database: the two members above under one name.
    struct credenziali_database {
        QString& utente;
        QString& password;
    };
    credenziali_database credenziali_login{programma.utente_database_sessione, programma.password_database_sessione};

    // Look of the screens.
    struct aspetto_schermate {
        bool modalita_touch = false;
        int percentuale_zoom = 0;
        // Until the main window sets the user's look at login: bold fields, each
        // control's own font, no focused-field highlight.
        QString caratteri_grassetto = QStringLiteral("si");
        QString carattere_utente = QStringLiteral("nessuno");
        QString colora_campo = QStringLiteral("no");
        QColor colore_sfondo_campo_attivo = QColor(255, 255, 225);
        QColor colore_cornice_campo_attivo = QColor(0, 120, 215);
        QString skin_attivo = QStringLiteral("Windows");
        int monitor_attivo = 0;
        Qt::CursorShape cursore_normale = Qt::ArrowCursor;
    };
    aspetto_schermate aspetto;

    // Screen behaviour flags.
    struct comportamento_schermate {
        QString esecuzione_diretta_programmi;
        QString testo_ricerca_colonna;
        QString valore_filtro_iniziale;
        QString mostra_suggerimenti;
        bool interfaccia_semplificata = false;
        QString registra_accessi;
        QString help_personalizzato_attivo;
        bool controllo_in_uscita = false;
    };
    comportamento_schermate comportamento;

    // Linked archives and code validation.
    struct codici_collegati {
        qint16 richiesta_configuratore = 0;
        QVariant codice_restituito;
        QString anagrafica_collegata;
        QVariant chiave_record_menu;
        QString campo_chiave_menu;
        QString blocco_codici_obsoleti;
        QString ricerca_codice_fornitore;
        QString ricerca_lotto_seriale;
        QString codice_nom_numerico;
        QString codice_articolo_numerico;
        // The price search's orders of key kinds (customer lists, promotions and
        // contracts, supplier lists), from the company's dit05 at its choice.
        QStringList ordine_ricerca_cls, ordine_ricerca_pca, ordine_ricerca_fls;
        QString codice_matricola_numerico;
        QString codice_cespite_numerico;
        QString lotto_ricerca_articolo;
        bool barcode_trovato = false;
        double quantita_barcode = 0;
        bool barcode_somma_quantita = false;
        double quantita_barcode_peso = 0;
    };
    codici_collegati codici;

    // Messages and the main window.
    struct messaggi_finestra {
        QString avviso_incongruenza_numerazione;
        QString impostazione_email;
        // The sender address of the session's e-mail (set outside these parts).
        QString email_mittente_sessione;
        QWidget* finestra_principale = nullptr;
        QString file_logo;
        QString indirizzo_web;
    };
    messaggi_finestra messaggi;

    // The two e-mail settings of the session under one name: the same members.
    struct configurazione_email {
        QString& impostazione;
        QString& mittente;
    };
    configurazione_email configurazione_email_sessione{messaggi.impostazione_email, messaggi.email_mittente_sessione};
    // Both e-mail settings hold more than blanks: documents may be e-mailed.
    bool email_configurata() const;

    // Folders and names.
    struct cartelle_sessione {
        QString cartella_immagini;
        QString cartella_documenti;
        QString cartella_base;
        QString cartella_programma;
        QString cartella_stili;
        QString cartella_esportazioni;

        // Folders of the print programs, each ending with "\"; the company
        // choice sets them (cartelle_ditta), the print form the prints folder.
        QString cartella_base_01, cartella_base_02;
        QString cartella_stampe, cartella_stampe_personalizzata;
        QString cartella_documenti_ditta;
        QString cartella_allegati_email;
        QString cartella_impostazioni_report;
    };
    cartelle_sessione cartelle;
    QString data_massima = QStringLiteral("31/12/2999"); // end of a validity period without end

    // Print settings of the session. No screen here writes them; they keep
    // these defaults: preview "normale", no direct PDF, no maintenance, no
    // text search, company headings left to the register print, no logo.
    struct impostazioni_stampa {
        QString visualizzazione_anteprima = QStringLiteral("normale");
        // "si": the next print program shown prints straight to PDF, once.
        QString richiesta_stampa_diretta_pdf = QStringLiteral("no");
        bool modalita_manutenzione = false;
        QString ricerca_testo_anteprima = QStringLiteral("no");
        QString intestazione_registri_fiscali = QStringLiteral("si");
        QString logo_intestazione_elenchi;
    };
    impostazioni_stampa stampa;

    // The company's identity in the report headers; empty until set. The
    // logo's place is in hundredths of the report unit.
    struct intestazione_ditta {
        QString ditta_descrizione1, ditta_descrizione2, ditta_indirizzo, ditta_cap, ditta_citta, ditta_provincia;
        QString ditta_citta_intestazione, ditta_nazione, ditta_codice_fiscale, ditta_partita_iva;
        QString ditta_registro_imprese, ditta_telefono, ditta_fax, ditta_sito_web, ditta_email;
        double ditta_capitale_sociale = 0;
        QString ditta_logo;
        int ditta_logo_sinistra = 0, ditta_logo_alto = 0, ditta_logo_altezza = 0, ditta_logo_larghezza = 0;
    };
    intestazione_ditta intestazione;

    // The hint of the row-detail screens' balance button.
    QString suggerimento_saldo_riga = QStringLiteral("[F11=saldo riga]");

    // Hand-over between programs and lookups.
    struct passaggio_programmi {
        std::array<QVariant, 32> parametri_tra_programmi;
        QString codice_archivio_lanciato;
        QString parametri_programmi_collegati;
        QVariant valore_lookup;
        // The last lookup window was left with a choice (its modal result was
        // Ok); Esc leaves the value as it was, so only this tells them apart.
        bool lookup_scelto = false;
    };
    passaggio_programmi passaggio;

    TMyQuery_vx* dataset_ricerca = nullptr;
    TMyQuery_vx* dataset_ricerca_arc = nullptr;

    // ---- Operations ----
    // Record lookups. Table and column names must be plain identifiers
    // (vcl::Exception otherwise); every value travels as a parameter.
    //
    // "select <campi> from <tabella> where k1 = :k1 and  k2 = :k2 ..." for the
    // keys of `campi_chiave` ("a;b"), on dataset_ricerca (connection arcdit)
    // or dataset_ricerca_arc (arc), which stays open on the row found. An
    // array `valori` binds one element per key, any other value every key.
    // Another connection runs nothing and gives false.
    bool cerca_record(TMyConnection* connessione, const QString& tabella, const QString& campi_chiave,
                      const QString& campi, const QVariant& valori);
    bool esiste_record(TMyConnection* connessione, const QString& tabella, const QString& campi_chiave,
                       const QVariant& valori);
    bool riapri_query(TDataSet* dataset) const;
    // The rate of tvf at that date, else the currency's own rate of tva, else 1.
    double cambio_valuta(const QString& tva_codice, const QDate& data) const;
    // Keeps the validity periods (data_inizio .. data_fine, the last ending at
    // data_massima) of one key of up to five columns consistent after the
    // period starting at `data` was written (modo "A") or deleted ("D").
    void cerca_record_validita(const QString& tabella, const QString& modo, const QString& campo_01,
                               const QString& valore_01, const QString& campo_02, const QString& valore_02,
                               const QString& campo_03, const QString& valore_03, const QString& campo_04,
                               const QString& valore_04, const QString& campo_05, const QString& valore_05,
                               const QDate& data) const;
    // The pricing code's name for the same routine, with the same arguments.
    void aggiorna_validita(const QString& tabella, const QString& modo, const QString& campo_01,
                           const QString& valore_01, const QString& campo_02, const QString& valore_02,
                           const QString& campo_03, const QString& valore_03, const QString& campo_04,
                           const QString& valore_04, const QString& campo_05, const QString& valore_05,
                           const QDate& data) const
    {
        cerca_record_validita(tabella, modo, campo_01, valore_01, campo_02, valore_02, campo_03, valore_03, campo_04,
                              valore_04, campo_05, valore_05, data);
    }
    // Work tables of arcsor: the active user's rows deleted; the table opened
    // on that user's rows, in the order of the field list `indice`
    // ("utn_codice,sequenza,art_codice") when one is given; the table's
    // set_OrderFields switches it while open.
    void apri_tabella_utente(const QString& tabella, TMyTable& tabella_memoria, const QString& indice = {}) const;
    void svuota_tabella_utente(const QString& tabella) const;

    // Decimals of units of measure and currencies (company database).
    // The article's unit; empty when the article does not exist.
    void unita_misura_articolo(const QString& art_codice, QString& tum_codice) const;
    // 4 when the unit does not exist.
    quint16 decimali_unita(const QString& tum_codice) const;
    // Unit by `scopo` ("vendite", "acquisti", "dsb", else the stock unit; an
    // empty one falls back to the stock unit); 4 when article or unit is missing.
    quint16 decimali_unita_misura(const QString& art_codice, const QString& scopo) const;
    // 6 when the currency does not exist.
    quint16 decimali_prezzo_valuta(const QString& tva_codice) const;

    // File-name characters / \ : * ? " > < | replaced by "_" (except
    // `eccetto`), when `sempre` or the company setting normalizza_art_codice
    // of dit is "si".
    void normalizza_codice_articolo(const QString& codice, bool sempre, const QString& eccetto,
                                    QString& risultato) const;
    // The audit stamps of the current record (field id) of `query` read
    // from `tabella`; the outputs stay as they were when no row comes.
    void dati_creazione_record(bool& trovato, TMyQuery* query, const QString& tabella, QString& utente_creazione,
                               QDateTime& data_ora_creazione, QString& utente, QDateTime& data_ora) const;

    // Escapes a text for an HTML e-mail body, wrapped in a black Arial font.
    void codifica_html(const QString& testo, QString& risultato) const;

    // The value with exactly `decimali` (0..6) decimals and "." as decimal
    // sign, no thousands separator; empty for another count.
    void formatta_numero_punto(int decimali, double valore, QString& testo) const;
    // The n-th (from 1) element of a text split by `separatore`, trimmed.
    void estrai_elemento(int n, const QString& testo, QChar separatore, QString& elemento) const;
    // The number of an alphanumeric document number: its first 15 digits, or
    // today as yyyymmdd when they make 0; written into field `nome_campo`
    // when a dataset is given. An empty text gives 0 and writes nothing.
    double numero_documento_da_alfa(TDataSet* dataset, const QString& nome_campo, const QString& numero_alfa) const;
    // The series of it: the digits beyond the first 15, then every character
    // that is neither a digit nor "/", "\", "-", "_".
    void serie_documento_da_alfa(TDataSet* dataset, const QString& nome_campo, const QString& numero_alfa,
                                 QString& serie) const;

    // Puts the dataset into edit unless it is editing or inserting; true
    // when it then is. The dataset's own errors reach the caller.
    bool dataset_in_modifica(TDataSet* dataset) const;

    // The message service's task dialog (body in DMARC_mostra_task_dialog.cpp):
    // the message of kind `tipo`, or, with `opzioni` ("a;b;c"), a choice among
    // them with option `predefinito` (from 1) preselected. Returns a question's
    // ModalResult (6 Yes, 7 No, 2 cancelled), the chosen option from 1, or 0.
    static int mostra_task_dialog(int tipo, const QString& testo, int predefinito, const QString& opzioni);

    // ---- Lookup window openers (DMARC_apri_lookup.cpp) ----
    // Shows the lookup window of `nomelookup` on `connessione` (the newer
    // window when the company's nuovo_vis is "si") starting from `valore`,
    // which receives the chosen key; unchanged when nothing is chosen.
    // `tabella` is not handed to the window: the definition names it.
    void apri_lookup(TMyConnection* connessione, const QString& tabella, const QString& nomelookup, QVariant& valore,
                     const QVariant& filtro_01, const QVariant& filtro_02, const QVariant& filtro_03,
                     const QString& multiselezione, const QString& chiave_fissa, const QString& programma_gestione);
    // The same with the caller's list, which receives the chosen keys.
    void apri_lookup_lista(TMyConnection* connessione, const QString& tabella, const QString& nomelookup,
                           QVariant& valore, const QVariant& filtro_01, const QVariant& filtro_02,
                           const QVariant& filtro_03, const QString& multiselezione, const QString& chiave_fissa,
                           const QString& programma_gestione, QStringList& lista);
    // The same where a choice may be required.
    void apri_lookup_obbligatorio(TMyConnection* connessione, const QString& tabella, const QString& nomelookup,
                                  QVariant& valore, const QVariant& filtro_01, const QVariant& filtro_02,
                                  const QVariant& filtro_03, const QString& multiselezione, const QString& chiave_fissa,
                                  const QString& programma_gestione, bool obbligatorio);

    // ---- Program launcher (DMARC_lancia_programma.cpp) ----
    // Opens the program `codice` (any case, blanks around it ignored) with
    // `parametro`; true when something was started, shown or handed over, and
    // then the code is in programmi_recenti. An empty code is a silent abort.
    // `non_usato` is carried along; `programma_chiamante` "MENUQV" silences
    // the message of a missing screen.
    bool esegui_programma(const QString& codice, const QVariant& parametro, bool modale,
                          const QString& parametri_esterni = QString(), const QString& non_usato = QString(),
                          const QString& programma_chiamante = QString());
    bool esegui_programma_registra(const QString& codice, const QVariant& parametro, bool modale, bool record_singolo,
                                   const QString& parametri_esterni, const QString& non_usato,
                                   const QString& programma_chiamante);
    bool lancia_programma(const QString& codice, QVariant parametro, bool modale, bool record_singolo,
                          const QString& parametri_esterni, const QString& non_usato,
                          const QString& programma_chiamante);
    // Hands the program to the suite's main executable; `codice` is emptied
    // when it started, else set back to the typed code.
    void apri_documento(const QString& codice_digitato, const QVariant& parametro, QString& codice);
    // Starts a linked program of the suite with the session's user; false
    // (after the system's text) when it could not start.
    bool esegui_programma_collegato(const QString& file);
    // The active user's unread internal messages (DMARC_mostra_messaggi_ricevuti.cpp).
    void mostra_messaggi_ricevuti(bool solo_primo);
    // Every launch shows them first, except that of the received-messages program.
    static bool mostra_messaggi_al_lancio(const QString& codice);

    // ---- Numbering (DMARC_numerazione.cpp) ----
    // The next value of the named sequence "S_" + `nome` in capitals, from
    // the system database's procedure. The company code is empty when the
    // database of `connessione` is "arc" (any case), else `codice_ditta`,
    // else sessione.ditta_attiva.
    int prossimo_progressivo(TMyConnection* connessione, const QString& nome, const QString& codice_ditta = QString());
    // `quanti` values of that sequence at once, for a caller that draws many
    // in a row: answers the last; the block is the `quanti` values up to it.
    int riserva_progressivi(TMyConnection* connessione, const QString& nome, int quanti,
                            const QString& codice_ditta = QString());
    // Counters of cnt by year (of `data`, empty for the kinds across years),
    // kind and series. `progressivo` 0 asks for the next number, another
    // value is typed by the user; the row is locked while it is edited, up
    // to the end of a surrounding transaction.
    void assegna_progressivo(const QString& tipo, const QString& sottotipo, const QDate& data,
                             QDate& data_ultimo_aggiornamento, double& progressivo, double& ultimo_progressivo,
                             bool aggiorna, bool avvisa);
    // `aggiorna` false only proposes the next number; a zero date on a
    // yearly kind does nothing.
    void verifica_progressivo(TMyConnection* connessione, const QString& tipo, const QString& sottotipo,
                              const QDate& data, double& progressivo, bool aggiorna, bool avvisa);
    // Gives the number back when it is still the counter's last one.
    void ripristina_progressivo(TMyConnection* connessione, const QString& tipo, const QString& sottotipo,
                                const QDate& data, double progressivo);
    // True, after telling the user, when another document of the check
    // `tabella` has `numero` in the year of `data`. A name outside the
    // known checks raises vcl::Exception.
    bool controlla_numerazione(const QString& tabella, const QString& serie, const QString& codice, const QDate& data,
                               double numero, int progressivo, int revisione);
    static bool tipo_senza_anno(const QString& tipo);
    // Tries of a counter update or give-back before its error reaches the caller.
    int tentativi_contatore = 5;

    // ---- Transactions of arcdit (DMARC_transazioni.cpp) ----
    // Opening inside an open transaction adds a level; only the outermost
    // confirm commits. A level that fails inside (errore_transazione, or
    // annulla_transazione without its confirm) undoes the work at once and
    // leaves a transaction open that the outermost confirm rolls back,
    // raising vcl::Exception(testo). A rollback elsewhere or a lost
    // connection ends every level. A commit the server refuses is asked
    // about as a failed transaction: false when the user keeps it back.
    void inizia_transazione(const QString& cursore);
    bool conferma_transazione(const QString& testo);
    // Asks about a failed transaction (the deadlock text when the message
    // names one) and rolls it back; true when the user wants the error
    // passed on. Inside a joined level nothing is asked and the result is
    // true, so the error reaches the outermost level.
    bool errore_transazione(const QString& messaggio);
    void annulla_transazione();
    int livelli_transazione() const { return livelli_transazione_; }

    // ---- Numbered database updates (DMARC_aggiornamento_database.cpp) ----
    // Applies the updates above qvx.versione_aggiornamento up to
    // programma.aggiornamento_programma under the maintenance lock, records the target,
    // warns (naming the batches that failed for another reason than an
    // object already there or missing) and asks the application to end. An
    // error outside the batches frees the lock and reaches the caller.
    void aggiornamento_database();
    // How the end is asked for: the application's Terminate.
    std::function<void()> termina_programma;

private:
    bool chiedi_file_esportazione(const QString& nome_file, const QString& estensione, const QString& filtro,
                                  QString& file);
    void esegui_aggiornamenti(int registrato, int obiettivo, QStringList& falliti,
                              const std::function<void(const QString&)>& avviso);
    void allinea_livelli();
    void dimentica_livelli();
    void fallisci_livello_interno();
    // The first column of the one row `sql` gives for `codice` on arcdit,
    // from the memo while one is held.
    std::optional<QVariant> valore_codice(const QString& sql, const QString& codice) const;
    mutable int livelli_memo_codici_ = 0;
    mutable QHash<QString, std::optional<QVariant>> memo_codici_;
    int livelli_transazione_ = 0;
    int chiusure_in_attesa_ = 0;
    bool transazione_fallita_ = false;

    QString ditta_del_progressivo(TMyConnection* connessione, const QString& codice_ditta) const;
    static QString anno_contatore(const QString& tipo, const QDate& data);
    void apri_contatore(TMyConnection* connessione, const QString& anno, const QString& tipo, const QString& sottotipo);
    bool crea_contatore_mancante();
    void aggiorna_contatore(TMyConnection* connessione, const QString& anno, const QString& tipo,
                            const QString& sottotipo, const QDate& data, double& progressivo, bool avvisa);
    void aggiorna_contatore_una_volta(const QString& tipo, const QString& sottotipo, const QDate& data,
                                      double& progressivo, bool avvisa);
    void blocca_contatore(TMyQuery* lettura, double& ultimo, QDate& ultima_data);
    QSet<QString> contatori_esistenti_; // rows found by a locking read: no creation step
    void storna_contatore(const QString& tipo, const QString& sottotipo, const QDate& data, double progressivo);

    void crea_connessioni();
    void crea_query_condivise();
    void crea_tabelle_memoria();
    void crea_menu_archivi();
    void crea_stili();
};

extern TARC* ARC;

// The background of a style of the repository (`&TARC::st_Lime`, ...): the
// one source of the colours the grids give titles, rows and cells. No colour
// while there is no module.
QColor sfondo_stile(vcl::TcxStyle* TARC::*stile);

// Raises vcl::Exception unless `nome` is a plain SQL identifier ([A-Za-z0-9_]+).
void controlla_identificatore(const QString& nome);

// ---- Rounding and number formats ----
// Kinds: 0 toward zero, 1 nearest with the half away from zero, 2 away from
// zero; another kind returns the value unchanged.
double arrotonda_tipo(quint16 decimali, qint16 tipo, double valore);
double arrotonda(quint16 decimali, double valore);
// Kind 1 with the open company's formati.decimali_importo.
double arrotonda_importo(double valore);

// Fixed-width digits of the value scaled by 10^decimali (0..4), padded in
// front with "0" (or with `riempimento`, once per missing character); an
// ERangeError when the digits do not fit; empty for another `decimali`.
void formatta_numero_zeri(int lunghezza, int decimali, QString& testo, double valore);
void formatta_numero_riempito(int lunghezza, int decimali, const QString& riempimento, QString& testo, double valore);
void formatta_intero_zeri(int valore, int lunghezza, int decimali, QString& testo);

// Display masks of numeric fields (0..6 decimals; empty for another count);
// the "vuoto" mask shows zero as an empty field.
void maschera_numero(int decimali, QString& maschera);
void maschera_numero_vuoto(int decimali, QString& maschera);

// ---- Text and control utilities ----
// A set of characters U+0000..U+00FF.
using insieme_caratteri = std::bitset<256>;
insieme_caratteri crea_insieme_caratteri(const QString& caratteri);

bool e_numerico(const QString& testo);
// Pads on the right with `riempimento` once per missing character, or cuts.
void riempi_stringa(const QString& testo, int lunghezza, const QString& riempimento, QString& risultato);
// Pads on the left (empty `riempimento` = one blank), or cuts; `flag` has no effect.
void completa_stringa(const QString& testo, int lunghezza, bool flag, QString& risultato,
                      const QString& riempimento = QString());
void sostituisci_testo(const QString& testo, const QString& cerca, const QString& sostituisci, QString& risultato,
                       bool tutte);
void mantieni_caratteri(const QString& testo, const insieme_caratteri& insieme, QString& risultato);
// Gives the focus when the control can take it: 1 when given, 0 otherwise.
int assegna_fuoco_controllo(QWidget* controllo);
