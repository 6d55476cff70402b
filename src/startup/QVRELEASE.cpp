/*
 * Drives the upgrade window from creation to close. FormCreate reads the arguments, FormShow
 * settles options, account and connections, and then either the confirm button or Timer1 enters
 * esegui_aggiornamento, which does the work between taking and releasing the lock. State travels
 * in members rather than arguments: the account of the run, the character set, and
 * parametri_connessione.codice_ditta, which names the company being worked on. A locally started
 * server belongs to mysqlProcessManager until the window closes or is destroyed.
 */
#include "QVRELEASE.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ClassRegistry.h"
#include "Debugger.h"
#include "Exception.h"
#include "MessageBox.h"
#include "QVPASSWD.h"
#include "SystemUtils.h"
#include "TApplication.h"
#include "TIniFile.h"
#include "TMySQLProcessManager.h"
#include "ZZCONFIGURAZIONE.h"
#include "ZZDEFINIZIONE_TABELLE.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "esegui_con_attesa.h"
#include "impostazioni_installazione.h"
#include "paths.h"
#include "query_vx.h"
#include "server_portabile.h"

namespace {

// Cut by position elsewhere, so each part must keep two digits: left(5) gives "12.01" for the
// stamp in qvx, and mid(3, 2) gives "01" for the option lock.
const QString kVersione = QStringLiteral("12.01.00");
const QString kManutenzione = QStringLiteral("TORVALEN");
const QString kProgrammaSuccessivo = QStringLiteral("TORVALEN_PAVX.exe");

QComboBox* lista_opzioni(QWidget* padre, const QString& nome, const QStringList& voci)
{
    auto* lista = new QComboBox(padre);
    lista->setObjectName(nome);
    lista->addItems(voci);
    return lista;
}

QLabel* etichetta_finestra(QWidget* padre, const QString& nome, const QString& testo)
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(nome);
    return l;
}

// Index 2 is "cancella e ricrea tutti". The list must therefore have at least three entries, which
// the si/no list of v_collation does not.
void opzione_bloccata(QComboBox* lista)
{
    lista->setCurrentIndex(2);
    lista->setEnabled(false);
    lista->setFocusPolicy(Qt::NoFocus);
}

} // namespace

trelease::trelease(QWidget* owner, QStringList argomenti) : vcl::TForm(owner), argomenti_(std::move(argomenti))
{
    // No border icons: the window closes by its buttons or Esc.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

trelease::~trelease() = default;

void trelease::CreateComponents()
{
    set_KeyPreview(true);
    set_Caption(QStringLiteral("Aggiornamento struttura tabelle"));
    for (auto [connessione, nome] :
         {std::pair{&arc, "arc"}, std::pair{&arcsor, "arcsor"}, std::pair{&arcdit, "arcdit"}}) {
        *connessione = new TMyConnection_vx(this);
        (*connessione)->setObjectName(QLatin1String(nome));
    }
    // arcdit gets no database here: it changes with each company and is set by connetti_ditta.
    arc->set_Database(QStringLiteral("arc"));
    arcsor->set_Database(QStringLiteral("arc_ordinamento"));

    // The position carries the meaning, not the text: passo_oggetti, FormShow and opzione_bloccata
    // work with the indexes 0, 1 and 2, so entries must not be reordered.
    const QStringList operazioni{QStringLiteral("aggiornamento"), QStringLiteral("cancella tutti"),
                                 QStringLiteral("cancella e ricrea tutti")};
    tab_control = new QTabWidget(this);
    tab_control->setObjectName(QStringLiteral("tab_control"));
    auto* avanzate = new QWidget(tab_control);
    avanzate->setObjectName(QStringLiteral("avanzate"));
    auto* campi = new QFormLayout(avanzate);
    v_operazioni_trigger_stored = lista_opzioni(avanzate, QStringLiteral("v_operazioni_trigger_stored"), operazioni);
    v_operazioni_foreign = lista_opzioni(avanzate, QStringLiteral("v_operazioni_foreign"), operazioni);
    v_collation = lista_opzioni(avanzate, QStringLiteral("v_collation"), {QStringLiteral("no"), QStringLiteral("si")});
    v_note = new QPlainTextEdit(avanzate);
    v_note->setObjectName(QStringLiteral("v_note"));
    v_note->setReadOnly(true);
    campi->addRow(QStringLiteral("operazioni trigger / stored / function"), v_operazioni_trigger_stored);
    campi->addRow(QStringLiteral("operazioni foreign key"), v_operazioni_foreign);
    campi->addRow(QStringLiteral("modifica set caratteri"), v_collation);
    campi->addRow(QStringLiteral("settaggio del file di configurazione di MySQL"), v_note);
    tab_control->addTab(avanzate, QStringLiteral("avanzate"));

    lbl_versione = etichetta_finestra(this, QStringLiteral("lbl_versione"), QString());
    label2 = etichetta_finestra(this, QStringLiteral("label2"), QStringLiteral("archivio in aggiornamento"));
    label2->setVisible(false);
    v_archivio = etichetta_finestra(this, QStringLiteral("v_archivio"), QString());
    QFont grassetto = v_archivio->font();
    grassetto.setBold(true);
    v_archivio->setFont(grassetto);
    v_conferma = new QPushButton(QStringLiteral("conferma"), this);
    v_conferma->setObjectName(QStringLiteral("v_conferma"));
    v_annulla = new QPushButton(QStringLiteral("annulla"), this);
    v_annulla->setObjectName(QStringLiteral("v_annulla"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);

    auto* versione = new QHBoxLayout;
    versione->addWidget(new QLabel(QStringLiteral("versione:"), this));
    versione->addWidget(lbl_versione, 1);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch(1);
    bottoni->addWidget(v_conferma);
    bottoni->addWidget(v_annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(versione);
    layout->addWidget(tab_control, 1);
    layout->addWidget(label2);
    layout->addWidget(v_archivio);
    layout->addLayout(bottoni);
    resize(640, 420);

    // Connected only after the lists are filled, because adding the first entry to an empty combo
    // box already changes its current index and would call v_collationChange during construction.
    connect(v_conferma, &QPushButton::clicked, this, &trelease::v_confermaclick);
    connect(v_annulla, &QPushButton::clicked, this, &trelease::v_annullaclick);
    connect(Timer1, &QTimer::timeout, this, &trelease::timer1timer);
    connect(v_collation, &QComboBox::currentIndexChanged, this, &trelease::v_collationChange);
}

void trelease::FormCreate()
{
    configurazione = new tconfigurazione(false);
    // Taken once, so the script folders and the follow-up program stay put if the working
    // directory changes later. The vx.cfg path, by contrast, is built from the current directory
    // at each use.
    cartella_installazione = QDir::currentPath() + u'\\';
    parametro_utente = valore_tag(argomenti_, QStringLiteral("utente"));
    parametro_ditta = valore_tag(argomenti_, QStringLiteral("ditta"));
    parametro_trigger = valore_tag(argomenti_, QStringLiteral("trigger"));
    parametro_versione_procedura = valore_tag(argomenti_, QStringLiteral("versione_procedura"));
    // An empty version is the signal the rest of the run tests: the label stays blank,
    // blocca_opzioni finds no match and leaves the lists free, and the lock is released without a
    // stamp.
    versione_procedura = parametro_versione_procedura == QStringLiteral("no") ? QString() : kVersione;
}

QString trelease::valore_tag(const QStringList& argomenti, const QString& tag)
{
    const QString inizio = u'<' + tag + u'>';
    const QString fine = QStringLiteral("</") + tag + u'>';
    for (const QString& argomento : argomenti) {
        const qsizetype da = argomento.indexOf(inizio);
        if (da < 0)
            continue;
        // The end tag is searched for only after the start tag. For "<ditta>AB</ditta>" da is 0,
        // the start tag is 7 long and a is 9, so mid(7, 2) yields "AB". An argument with a blank
        // value or no end tag is passed over and the next one is tried.
        const qsizetype a = argomento.indexOf(fine, da + inizio.size());
        if (a < 0)
            continue;
        const QString valore = argomento.mid(da + inizio.size(), a - da - inizio.size()).trimmed();
        if (!valore.isEmpty())
            return valore;
    }
    return QString();
}

void trelease::FormShow()
{
    tab_control->setCurrentIndex(0);
    lbl_versione->setText(versione_procedura);
    // A missing file is no problem: remove then just returns false, and the result is not used.
    QFile::remove(paths::native(QStringLiteral("..\\trigger_arcdit_mysql\\T_PAT_AU.sql")));
    // Values set by a calling program win over the command line. They are applied here and not in
    // FormCreate because the caller can only fill them once the window exists.
    if (parametro_trigger_passato == QStringLiteral("si"))
        parametro_trigger = QStringLiteral("si");
    if (!parametro_ditta_passato.isEmpty())
        parametro_ditta = parametro_ditta_passato;
    // Under a debugger the lists start at 0, file by file; otherwise at 2, drop and re-create
    // everything.
    const int preselezione = sys::debugger_attached() ? 0 : 2;
    v_operazioni_trigger_stored->setCurrentIndex(preselezione);
    v_operazioni_foreign->setCurrentIndex(preselezione);

    const vcl::TIniFile cfg(QDir::currentPath() + QStringLiteral("\\vx.cfg"));
    parametri_connessione.server = cfg.ReadString(QStringLiteral("gestione archivi"), QStringLiteral("server"),
                                                  QStringLiteral("localhost"));
    parametri_connessione.codice_cliente_cloud = cfg.ReadString(QStringLiteral("gestione archivi"),
                                                                QStringLiteral("codice_cliente_cloud"), QString());
    const QString server = parametri_connessione.server;
    credenziali();

    imposta_connessioni(arc, arcsor, arcdit, utente_aggiornamento, password_aggiornamento);
    // The local server listens on the port its manager reports, so the port has to be set after
    // imposta_connessioni and before the first Connect. The pointer is not null here: for
    // "portable", credenziali throws when there is no manager.
    if (server == QStringLiteral("portable"))
        for (TMyConnection_vx* c : {arc, arcsor, arcdit})
            c->set_Port(mysqlProcessManager->port());
    set_Caption(Caption() + QStringLiteral("  ") + versione_procedura + QStringLiteral("  [Database: ") + server +
                u']');
    // With neither user nor password the application ends before any connection is tried. One of
    // the two is enough to go on.
    if (parametri_connessione.utente_database.isEmpty() && parametri_connessione.password_database.isEmpty()) {
        vcl::Application()->Terminate();
        return;
    }
    arc->Connect();
    v_note->setPlainText(QStringLiteral("nessuna modifica"));
    const QStringList motore = leggi_colonna(arc,
                                             QStringLiteral("select @@default_storage_engine default_storage_engine"));
    // Compared in lower case, since the server reports the engine as "InnoDB". An empty answer
    // counts as not InnoDB.
    innodb = !motore.isEmpty() && motore.first().toLower() == QStringLiteral("innodb");
    // This only starts the timer. The run begins from the event loop, after the Disconnect below
    // has closed the connection used for the engine query.
    if (parametro_trigger == QStringLiteral("si"))
        modalita_automatica();
    arc->Disconnect();
}

// The account of the run: the local administrator on the portable server,
// else the one a caller set, else the one the user types.
void trelease::credenziali()
{
    if (parametri_connessione.server == QStringLiteral("portable")) {
        // release() hands the manager over to the raw member, which libera_server_locale deletes.
        // If creation fails, the user sees the reason, the pointer stays null, and
        // avvia_server_locale then stops the start-up with an exception.
        try {
            mysqlProcessManager =
                crea_gestore_server_portabile(descrizione_server_portabile(TMySQLVersion::v5_7)).release();
        } catch (const std::exception& e) {
            vcl::message_box(QString::fromUtf8(e.what()));
        }
        avvia_server_locale();
        utente_aggiornamento = QStringLiteral("root");
        password_aggiornamento = password_amministratore_locale();
        return;
    }
    // A cloud customer code, or either half of an account set by a caller, is enough to skip the
    // dialog; the two members are then used as they stand.
    if (!parametri_connessione.codice_cliente_cloud.isEmpty() || !utente_aggiornamento.isEmpty() ||
        !password_aggiornamento.isEmpty())
        return;
    TPASSWD* dialogo = vcl::create_form<TPASSWD>(this);
    dialogo->ShowModal();
    // The texts must be copied before Free, because the line edits are children of the dialog and
    // go with it.
    utente_aggiornamento = dialogo->v_utente->text();
    password_aggiornamento = dialogo->v_password->text();
    vcl::TForm::Free(dialogo);
}

void trelease::avvia_server_locale()
{
    if (!mysqlProcessManager)
        throw vcl::Exception(QStringLiteral("MySQL non si è avviato."));
    esegui_con_attesa(QStringLiteral("Il programma si sta avviando"), nullptr,
                      [this] { mysqlProcessManager->start(true); });
}

// Reached from FormClose and again from FormDestroy, which also covers a window destroyed without
// being closed. Clearing the pointer makes the second call harmless, as deleting null does
// nothing.
void trelease::libera_server_locale()
{
    delete mysqlProcessManager;
    mysqlProcessManager = nullptr;
}

// The window is made inert so that only the timer can start the run; it fires once, half a second
// later.
void trelease::modalita_automatica()
{
    tab_control->setEnabled(false);
    v_conferma->setEnabled(false);
    v_annulla->setEnabled(false);
    Timer1->start();
}

void trelease::FormClose(vcl::CloseAction&) { libera_server_locale(); }

void trelease::FormDestroy()
{
    libera_server_locale();
    delete configurazione;
    configurazione = nullptr;
}

void trelease::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Only Shift, Ctrl and Alt are looked at, so other modifier bits, such as the keypad one, do
    // not stop Esc from closing the window.
    if (key == Qt::Key_Escape && !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        key = 0;
        Close();
    }
}

void trelease::timer1timer()
{
    // Stopped first, because the timer repeats every 500 ms and a run that processes events for
    // longer would otherwise be entered a second time.
    Timer1->stop();
    esegui_aggiornamento();
    // Queued so that the window closes from the event loop, once this timer slot has returned.
    QMetaObject::invokeMethod(this, &vcl::TForm::Close, Qt::QueuedConnection);
}

void trelease::v_confermaclick()
{
    esegui_aggiornamento();
    Close();
}

void trelease::v_annullaclick() { Close(); }

// Changes the instructions only. Whether to convert is decided later, when esegui_aggiornamento
// and the per-database steps compare the text of the list with "si", so that entry must keep its
// exact wording.
void trelease::v_collationChange()
{
    if (v_collation->currentText() == QStringLiteral("si"))
        v_note->setPlainText(QStringList{QStringLiteral("terminata l'operazione arrestare il servizio di MySQL"),
                                         QStringLiteral("modificare il file di configurazione (my.ini o my.cnf)"),
                                         QStringLiteral("levando le assegnazioni dei \"character-set\" e delle "
                                                        "\"collation\""),
                                         QStringLiteral("e riavviare il servizio di MySQL")}
                                 .join(QStringLiteral("\r\n")));
    else
        v_note->setPlainText(QStringLiteral("nessuna modifica"));
}

void trelease::blocca_opzioni()
{
    if (sys::debugger_attached())
        return;
    // Locks the lists when the second part is "00" or the last two are "01.00". "12.01.00" gives
    // "01" and "01.00", so it locks; "12.00.05" locks through "00"; "12.02.00" gives "02" and
    // "02.00" and leaves the choice open.
    if (versione_procedura.mid(3, 2) != QStringLiteral("00") && versione_procedura.mid(3, 5) != QStringLiteral("01.00"))
        return;
    opzione_bloccata(v_operazioni_trigger_stored);
    opzione_bloccata(v_operazioni_foreign);
}

void trelease::esegui_aggiornamento()
{
    aggiornamento_terminato = false;
    blocca_opzioni();
    label2->setVisible(true);
    // Fixed before any database is touched: converti_set_caratteri builds its table statements
    // from these two members and would produce broken SQL if they were empty. It is called only
    // under the same "si" test.
    if (v_collation->currentText() == QStringLiteral("si")) {
        set_caratteri = QStringLiteral("utf8mb4");
        collation = QStringLiteral("utf8mb4_bin");
    } else {
        set_caratteri.clear();
        collation.clear();
    }
    prendi_o_rilascia_blocco(true, false);
    v_conferma->setEnabled(false);
    v_annulla->setEnabled(false);
    if (solo_personalizzazioni)
        aggiorna_solo_personalizzazioni();
    else
        aggiornamento_completo();
    // A customisations-only run, or one with an empty version, gives the lock back but leaves the
    // version columns as they were.
    prendi_o_rilascia_blocco(false, !solo_personalizzazioni && !versione_procedura.isEmpty());
    esegui_programma_successivo();
    // Set last, so an exception in any earlier step leaves it false.
    aggiornamento_terminato = true;
}

// The maintenance lock: "TORVALEN" while the run lasts; releasing it after a
// full run also stamps the structure version.
void trelease::prendi_o_rilascia_blocco(bool prendi, bool timbra)
{
    // Opens and closes arc by itself, so whoever calls this finds arc disconnected afterwards.
    // When prendi is true, timbra has no effect. For the stamp, "12.01.00" is shortened to
    // "12.01".
    arc->Connect();
    if (prendi)
        esegui_istruzione(arc, QStringLiteral("update qvx set utn_codice_manutenzione = :codice where codice = 'G'"),
                          {kManutenzione});
    else if (timbra)
        esegui_istruzione(arc,
                          QStringLiteral("update qvx set utn_codice_manutenzione = '', versione = :versione, "
                                         "versione_aggiornamento = 0 where codice = 'G'"),
                          {versione_procedura.left(5)});
    else
        esegui_istruzione(arc, QStringLiteral("update qvx set utn_codice_manutenzione = '' where codice = 'G'"));
    arc->Disconnect();
}

// Started from the program's own folder without a shell, and waited for.
void trelease::esegui_programma_successivo()
{
    const QString programma = cartella_installazione + kProgrammaSuccessivo;
    // The follow-up program is optional: when it is absent the run still counts as finished.
    if (!QFile::exists(paths::native_program(programma)))
        return;
    runProcessAndWait(programma, QString());
}

void trelease::aggiornamento_completo()
{
    pulisci_configurazione(QDir::currentPath() + QStringLiteral("\\vx.cfg"));
    // The connections are set up again after vx.cfg has been changed. As in FormShow, the port of
    // the local server has to be put back after this call.
    imposta_connessioni(arc, arcsor, arcdit, utente_aggiornamento, password_aggiornamento);
    if (mysqlProcessManager)
        for (TMyConnection_vx* c : {arc, arcsor, arcdit})
            c->set_Port(mysqlProcessManager->port());
    aggiorna_database_ditte();
    ricarica_archivi_standard();
}

void trelease::pulisci_configurazione(const QString& file_cfg)
{
    vcl::TIniFile cfg(file_cfg);
    cfg.DeleteKey(QStringLiteral("gestione archivi"), QStringLiteral("engine_mysql"));
    cfg.DeleteKey(QStringLiteral("sistema operativo"), QStringLiteral("linux"));
    cfg.DeleteKey(QStringLiteral("personalizzazione procedura"), QStringLiteral("sito_wiki"));
    cfg.DeleteKey(QStringLiteral("funzioni varie"), QStringLiteral("utente_manutenzione"));
    // This key is kept with an empty value, unlike the four above, which are deleted.
    cfg.WriteString(QStringLiteral("funzioni varie"), QStringLiteral("smtp_controllo_accessi"), QString());
}

void trelease::aggiorna_database_ditte()
{
    // A run for a single company skips the warning as well as the system and work databases, and
    // goes straight to that company.
    if (parametro_ditta.isEmpty()) {
        segnala_ditte_senza_database();
        aggiorna_database_sistema();
        aggiorna_database_ordinamento();
    }
    // An unknown company code gives an empty list, so the loop below does nothing and no error is
    // raised.
    QStringList ditte;
    if (parametro_ditta.isEmpty())
        ditte = leggi_colonna(arc, QStringLiteral("select codice from dit\norder by codice"));
    else
        ditte = leggi_colonna(arc, QStringLiteral("select codice from dit\nwhere codice = :ditta\norder by codice"),
                              {parametro_ditta});
    // aggiorna_database_ditta takes no argument and relies on codice_ditta, which must be set
    // before each call. For a company "AB" the passes are "AB" and then "AB_storico". After the
    // loop the member still holds the last history name.
    for (const QString& codice : ditte) {
        parametri_connessione.codice_ditta = codice;
        aggiorna_database_ditta();
        parametri_connessione.codice_ditta += QStringLiteral("_storico");
        aggiorna_database_ditta();
    }
    scrivi_avanzamento(v_archivio, QStringLiteral(" -  aggiornamento file nuovi elementi "));
    // The script folders are shared by all companies, so their new files are promoted once, after
    // the last database, and not inside the loop.
    for (const char* cartella :
         {"foreign_arcdit_mysql", "trigger_arcdit_mysql", "function_arcdit_mysql", "stored_procedure_arcdit_mysql"})
        promuovi_file_nuovi(cartella_script(QLatin1String(cartella)));
    // A failure to disconnect is swallowed so that the run still reaches the standard data and the
    // release of the lock.
    try {
        arc->Disconnect();
    } catch (const std::exception&) {
    }
}

void trelease::segnala_ditte_senza_database()
{
    // The expected database name is the code with "arc_" in front, in lower case: company "AB" is
    // looked for as "arc_ab". The result is only a warning; the run goes on and connetti_ditta
    // skips whatever it cannot reach.
    const QStringList codici = leggi_colonna(arc,
                                             QStringLiteral("select codice from dit\n"
                                                            "where lower(concat('arc_', dit.codice)) not in\n"
                                                            "(select schema_name from information_schema.schemata)"));
    if (codici.isEmpty())
        return;
    const QString elenco = codici.join(QStringLiteral(", "));
    vcl::message_box(codici.size() == 1 ? QStringLiteral("Attenzione! è presente in archivio la ditta ") + elenco +
                             QStringLiteral(" di cui manca il database.")
                                        : QStringLiteral("Attenzione! sono presenti in archivio le ditte ") + elenco +
                             QStringLiteral(" di cui manca il database."),
                     QString(), vcl::mbOK, vcl::mtWarning);
}

QString trelease::cartella_script(const QString& nome) const
{
    return cartella_installazione + QStringLiteral("..\\") + nome + u'\\';
}

// Makes the window available by its class name and must run before anything asks for that name.
// mid(1) drops the program's own path, so valore_tag sees the real arguments only.
void inizializza_QVRELEASE()
{
    vcl::RegisterClass(QStringLiteral("trelease"), [](QWidget* owner) -> QWidget* {
        return vcl::create_form<trelease>(owner, QCoreApplication::arguments().mid(1));
    });
}
