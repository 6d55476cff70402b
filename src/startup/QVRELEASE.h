#pragma once
// "Aggiornamento struttura tabelle": the upgrade tool's window. One run takes
// the maintenance lock in `qvx`, cleans vx.cfg, brings the system, work and
// every company database (and its history twin) to the installed release
// (routines, triggers, foreign keys from the script folders beside the
// program's folder, generated triggers, character set, release additions),
// promotes new script files, reloads the standard data, releases the lock,
// stamps the version and starts the follow-up program when it is there.
// Command-line tags: <utente>, <ditta> (only that company), <trigger> ("si":
// unattended), <versione_procedura> ("no": no option lock, no stamp).
#include <QString>
#include <QStringList>

#include "TForm.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TMyConnection_vx;
class TMySQLProcessManager;
class tconfigurazione;

class trelease : public vcl::TForm {
    Q_OBJECT
public:
    // `argomenti`: the process arguments after the program's name.
    explicit trelease(QWidget* owner, QStringList argomenti);
    ~trelease() override;

    // ---- fields
    QString parametro_utente;
    QString parametro_ditta;
    QString parametro_trigger;
    QString parametro_versione_procedura;
    // Set by a program that makes the window itself, before showing it.
    QString parametro_ditta_passato;
    QString parametro_trigger_passato;
    // Database account of the run; empty unless a caller or the start-up fills them.
    QString utente_aggiornamento;
    QString password_aggiornamento;
    QString versione_procedura;
    QString cartella_installazione;
    bool innodb = false;
    QString set_caratteri;
    QString collation;
    // The customisations-only run; nothing of the window turns it on.
    bool solo_personalizzazioni = false;
    TMySQLProcessManager* mysqlProcessManager = nullptr;
    tconfigurazione* configurazione = nullptr;
    // True once a run went through to its end.
    bool aggiornamento_terminato = false;

    // ---- components
    TMyConnection_vx* arc = nullptr;
    TMyConnection_vx* arcsor = nullptr;
    TMyConnection_vx* arcdit = nullptr;
    QTabWidget* tab_control = nullptr;
    QComboBox* v_operazioni_trigger_stored = nullptr;
    QComboBox* v_operazioni_foreign = nullptr;
    QComboBox* v_collation = nullptr;
    QPlainTextEdit* v_note = nullptr;
    QLabel* lbl_versione = nullptr;
    QLabel* label2 = nullptr;
    QLabel* v_archivio = nullptr;
    QPushButton* v_conferma = nullptr;
    QPushButton* v_annulla = nullptr;
    QTimer* Timer1 = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vcl::CloseAction& action) override;
    void FormDestroy() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void timer1timer();
    void v_confermaclick();
    void v_annullaclick();
    void v_collationChange();

    // The value of <tag>...</tag>: the first argument that yields one
    // wins; trimmed; "" without an end tag after the start tag.
    static QString valore_tag(const QStringList& argomenti, const QString& tag);
    void blocca_opzioni();
    void esegui_aggiornamento();
    void aggiornamento_completo();
    void aggiorna_database_ditte();
    void segnala_ditte_senza_database();
    // Removes the obsolete keys of the vx.cfg of the current folder.
    static void pulisci_configurazione(const QString& file_cfg);
    void avvia_server_locale();
    void libera_server_locale();

    // ---- per database
    void aggiorna_database_sistema();
    void aggiorna_database_ordinamento();
    void aggiorna_database_ditta();
    void converti_set_caratteri(TMyConnection_vx* connessione);

    // ---- script folders (the connection `arc` is the system database)
    void cancella_routine_e_trigger_da_file(TMyConnection_vx* connessione);
    void cancella_foreign_key_da_file(TMyConnection_vx* connessione);
    void crea_routine_e_trigger_da_file(TMyConnection_vx* connessione);
    void crea_foreign_key_da_file(TMyConnection_vx* connessione);
    void cancella_routine_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& tipo,
                                   const QString& passo);
    void cancella_trigger_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& passo);
    void cancella_foreign_key_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& passo);
    void crea_routine_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& tipo,
                               const QString& passo);
    void crea_trigger_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& passo);
    void crea_foreign_key_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& passo);
    void cancella_trigger_e_routine(TMyConnection_vx* connessione);
    void cancella_foreign_key(TMyConnection_vx* connessione);
    void ricrea_trigger_e_routine(TMyConnection_vx* connessione);
    void ricrea_foreign_key(TMyConnection_vx* connessione);
    void promuovi_file_nuovi(const QString& cartella);
    void aggiorna_solo_personalizzazioni();
    // All of a script file: UTF-8 (a byte-order mark dropped), else Windows-1252.
    static QString leggi_file_sql(const QString& file);

    // ---- standard data and work tables
    void ricarica_archivi_standard();
    void ricarica_archivio_standard(const QString& tabella);
    void ricarica_cap();
    void azzera_tabelle_ordinamento();

    // The folder "..\<name>\" beside the program's folder.
    QString cartella_script(const QString& nome) const;

private:
    enum class fase { cancellazione, creazione };
    void passo_routine_e_trigger(TMyConnection_vx* connessione, fase f);
    void passo_oggetti(TMyConnection_vx* connessione, fase fase_oggetti, bool foreign_key);
    void ricrea_routine_cartella(TMyConnection_vx* connessione, const QString& cartella, bool procedure,
                                 bool personalizzate);
    void ricrea_trigger_cartella(TMyConnection_vx* connessione, const QString& cartella, bool personalizzati);
    // Points `arcdit` at the current company's database and connects it;
    // false when it cannot be reached.
    bool connetti_ditta();
    void prendi_o_rilascia_blocco(bool prendi, bool timbra);
    void esegui_programma_successivo();
    void modalita_automatica();
    void credenziali();
    bool sistema(TMyConnection_vx* connessione) const { return connessione == arc; }
    QString cartella_tipo(TMyConnection_vx* connessione, const QString& oggetto, bool cliente) const;

    QStringList argomenti_;
};

void inizializza_QVRELEASE();
