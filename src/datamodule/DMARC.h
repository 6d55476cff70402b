#pragma once
// The central data module: one instance per program (ARC), holding the
// session values every screen reads, and the shared routines of its unit.
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QDate>
#include <array>
#include <bitset>

class QWidget;
class TDataSet;
class TMyQuery_vx;

class TARC : public QObject {
    Q_OBJECT

public:
    // Becomes the program's ARC; a second module while one exists is refused.
    explicit TARC(QObject* owner = nullptr);
    ~TARC() override;

    // ---- Connections and shared queries ----
    // arc, arcdit, arcsor (TMyConnection_vx) and the shared TMyQuery_vx
    // queries (prg, query_pra, abp, utn, dit, msg, acp, prf_gruppo, lin, tips,
    // esiste_trigger_mysql, assnum_cnt, esistenza_numerazione, pit,
    // query_mag_esercizio, imp_gen, query_ri, collegamenti_archivio_arc,
    // collegamenti_archivio, prs_generatore) and the memory tables sor_xls and
    // lettore go here, with the suite's query classes (unit query_vx), and
    // with them the operations that read through them: unita_misura_articolo,
    // decimali_unita, decimali_unita_misura, decimali_prezzo_valuta,
    // normalizza_codice_articolo (company setting of dit), dati_creazione_record.

    // ---- Components of later subsystems ----
    // Right-click menus (pop_arc ..., pop_preferiti, pop_data_ora), image
    // lists, grid localizer, skin controller and style repository, the e-mail
    // components (server_smtp, open_ssl, v_mail, ipwMX) and SaveDialog go
    // here with the subsystems that build them.

    // Last launched program codes.
    QStringList programmi_recenti;

    // ---- Session values ----
    // Login and company.
    QString utente_attivo;
    QString password_utente;
    bool utente_supervisore = false;
    QString ditta_attiva;
    QString ditta_imposta;
    QString esercizio_imposto;

    // Open fiscal year and the previous one.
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

    // Number formats of the open company.
    QString divisa_di_conto;
    int decimali_quantita = 0;
    QString formato_quantita;
    QString maschera_quantita;
    int decimali_prezzo_ven = 0;
    QString formato_prezzo_ven;
    QString maschera_prezzo_ven;
    int decimali_prezzo_acq = 0;
    QString formato_prezzo_acq;
    QString maschera_prezzo_acq;
    int decimali_importo = 0;
    QString maschera_importo;
    int decimali_standard = 0;

    // Database and program.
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

    // Look of the screens.
    bool modalita_touch = false;
    int percentuale_zoom = 0;
    QString caratteri_grassetto;
    QString carattere_utente;
    QString colora_campo;
    QColor colore_sfondo_campo_attivo;
    QColor colore_cornice_campo_attivo;
    QString skin_attivo = QStringLiteral("Windows");
    int monitor_attivo = 0;
    Qt::CursorShape cursore_normale = Qt::ArrowCursor;

    // Screen behaviour flags.
    QString esecuzione_diretta_programmi;
    QString testo_ricerca_colonna;
    QString valore_filtro_iniziale;
    QString mostra_suggerimenti;
    bool interfaccia_semplificata = false;
    QString registra_accessi;
    QString help_personalizzato_attivo;
    bool controllo_in_uscita = false;

    // Linked archives and code validation.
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
    QString codice_matricola_numerico;
    QString codice_cespite_numerico;
    QString lotto_ricerca_articolo;
    bool barcode_trovato = false;
    double quantita_barcode = 0;
    bool barcode_somma_quantita = false;
    double quantita_barcode_peso = 0;

    // Messages and the main window.
    QString avviso_incongruenza_numerazione;
    QString impostazione_email;
    QWidget* finestra_principale = nullptr;
    QString file_logo;
    QString indirizzo_web;

    // Folders and names.
    QString cartella_immagini;
    QString cartella_documenti;
    QString cartella_base;
    QString cartella_programma;
    QString cartella_stili;
    QString cartella_esportazioni;
    QString data_massima;

    // Hand-over between programs and lookups.
    std::array<QVariant, 32> parametri_tra_programmi;
    QString codice_archivio_lanciato;
    QString parametri_programmi_collegati;
    QVariant valore_lookup;
    TMyQuery_vx* dataset_ricerca = nullptr;
    TMyQuery_vx* dataset_ricerca_arc = nullptr;

    // ---- Operations ----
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
};

extern TARC* ARC;

// ---- Rounding and number formats ----
// Kinds: 0 toward zero, 1 nearest with the half away from zero, 2 away from
// zero; another kind returns the value unchanged.
double arrotonda_tipo(quint16 decimali, qint16 tipo, double valore);
double arrotonda(quint16 decimali, double valore);
// Kind 1 with the open company's decimali_importo.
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
