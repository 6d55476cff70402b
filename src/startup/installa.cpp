/*
 * Drives the installer's main window, from reading the configuration to installing the package.
 * FormCreate runs the checks in a fixed order: server layout, installation folder, installed
 * release, then connection settings, cloud login, portable server or typed credentials, and last
 * the server's version. The steps share the connection arc, which later ones partly overwrite, and
 * the folder and version copied from configurazione. The install button starts disabled and is
 * enabled only if the whole chain succeeds. Its click hands the work to installa_pacchetto,
 * reports the outcome and closes the window.
 */
#include "installa.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Exception.h"
#include "FormKit.h"
#include "MessageBox.h"
#include "QVLOGAGG.h"
#include "QVPASSWD.h"
#include "TApplication.h"
#include "TMySQLProcessManager.h"
#include "ZZCONFIGURAZIONE.h"
#include "confronto_versioni.h"
#include "esegui_con_attesa.h"
#include "impostazioni_installazione.h"
#include "installazione_pacchetto.h"
#include "paths.h"
#include "query_vx.h"
#include "server_portabile.h"

namespace {

// The release this program installs, and the part of it the checks compare.
const QString kRelease = QStringLiteral("12.01");

void messaggio(const QString& testo, vcl::MsgDlgType tipo = vcl::mtInformation)
{
    vcl::message_box(testo, QString(), vcl::mbOK, tipo);
}

} // namespace

TMAIN::TMAIN(QWidget* owner) : vcl::TForm(owner)
{
    // No system buttons: closing is by "Esci" or Esc.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

TMAIN::~TMAIN() = default;

void TMAIN::CreateComponents()
{
    // Lets FormKeyDown see keys before the focused control does, so Esc works while a button has
    // the focus.
    set_KeyPreview(true);
    arc = new TMyConnection_vx(this);
    arc->setObjectName(QStringLiteral("arc"));

    auto* pannello = new QFrame(this);
    pannello->setObjectName(QStringLiteral("Panel1"));
    auto* immagine = new QVBoxLayout(pannello);
    Image1 = new QLabel(pannello);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    immagine->addWidget(Image1);

    v_installa = new QPushButton(this);
    v_installa->setObjectName(QStringLiteral("v_installa"));
    // Stays disabled until the last line of FormCreate, so a check that returns early or raises
    // leaves nothing to click.
    v_installa->setEnabled(false);
    v_esci = new QPushButton(QStringLiteral("Esci"), this);
    v_esci->setObjectName(QStringLiteral("v_esci"));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));

    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(v_installa, 1);
    bottoni->addWidget(v_esci);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pannello, 1);
    layout->addLayout(bottoni);
    layout->addWidget(StatusBar);
    resize(520, 420);

    connect(v_esci, &QPushButton::clicked, this, &TMAIN::v_esciClick);
    connect(v_installa, &QPushButton::clicked, this, &TMAIN::v_installaClick);
}

void TMAIN::FormCreate()
{
    // Created first because the steps below read it; FormDestroy deletes it.
    configurazione = new tconfigurazione(false);
    if (layout_embedded())
        return;
    entra_nella_cartella_exe();
    // Needs the folder and version that the previous call copied from the configuration. The
    // result is kept rather than acted on at once, so the picture and title appear even when the
    // release is refused.
    const bool release_ok = controllo_release();
    carica_immagine();
    vcl::Application()->set_Title(QStringLiteral("Versione installata ") + versione_pacchetto);
    if (!release_ok)
        return;
    // Sets the configured database, port and server first; the cloud login and the portable server
    // then replace some of them.
    prepara_arc();
    didascalia_installazione();
    if (!configurazione->codice_cliente_cloud().isEmpty())
        login_cloud();
    // A portable installation with a cloud code goes through both steps: the cloud login sets the
    // database and suffix, then the local server supplies user, password, host and port. Typed
    // credentials are asked for only when neither applies.
    if (configurazione->server() == QStringLiteral("portable")) {
        if (!avvia_server_portabile())
            return;
    } else if (configurazione->codice_cliente_cloud().isEmpty()) {
        credenziali_database();
    }
    v_installa->setEnabled(controllo_versione_server());
}

void TMAIN::FormDestroy()
{
    delete configurazione;
    configurazione = nullptr;
}

void TMAIN::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape) {
        key = 0;
        Close();
    }
}

void TMAIN::v_esciClick() { Close(); }

// True stops FormCreate before it changes folder or touches a server. The picture is loaded here
// because FormCreate returns before its own call.
bool TMAIN::layout_embedded()
{
    if (configurazione->server() != QStringLiteral("embedded"))
        return false;
    carica_immagine();
    vcl::message_box(QStringLiteral("non è possibile eseguire l'aggiornamento\r\n"
                                    "della versione embedded\r\n"
                                    "va prima convertita alla versione \"portable\""),
                     QString(), vcl::mbOK, vcl::mtConfirmation);
    v_installa->setText(QStringLiteral("Installazione non aggiornabile"));
    v_installa->setEnabled(false);
    return true;
}

void TMAIN::entra_nella_cartella_exe()
{
    if (!configurazione->cartella_installazione().isEmpty()) {
        // The folder setting must end with its separator, since "exe" is appended directly.
        const QString exe = configurazione->cartella_installazione() + QStringLiteral("exe");
        // The current folder belongs to the whole process, so relative paths used from here on
        // start at the exe folder.
        if (!QDir::setCurrent(paths::native(exe)))
            throw vcl::Exception(QStringLiteral("Impossibile entrare nella cartella %1").arg(exe));
    }
    // Copied even when empty: controllo_release recognises a missing installation by the empty
    // folder.
    cartella_installazione_vx = configurazione->cartella_installazione();
    versione_installata = configurazione->versione();
}

// Only the first five characters count: "12.01.07" gives "12.01" and passes, while "12.02.00" is
// refused, as is an older release. On success the install button is left as it was, because the
// server checks are still to come.
bool TMAIN::controllo_release()
{
    v_esci->setEnabled(true);
    if (cartella_installazione_vx.isEmpty()) {
        messaggio(QStringLiteral("non è possibile eseguire l'aggiornamento\r"
                                 "perchè il programma non risulta installato"));
        v_installa->setText(QStringLiteral("Programma non installato"));
        v_installa->setEnabled(false);
        return false;
    }
    set_Caption(QStringLiteral("Versione installata: ") + versione_installata.left(5) + QStringLiteral(" in: ") +
                cartella_installazione_vx);
    const QString nome = configurazione->nome_procedura();
    if (versione_installata.isEmpty()) {
        messaggio(nome + QStringLiteral(" non è installato"));
        v_installa->setText(QStringLiteral("Installare ") + nome);
    } else if (versione_installata.left(5) != kRelease) {
        messaggio(QStringLiteral("La versione installata: ") + versione_installata +
                  QStringLiteral(" non è compatibile") + QStringLiteral("\r\n") +
                  QStringLiteral("Aggiornare alla versione ") + kRelease + QStringLiteral(".00"));
        v_installa->setText(QStringLiteral("Aggiornare alla versione ") + kRelease + QStringLiteral(".00"));
    } else {
        return true;
    }
    v_installa->setEnabled(false);
    return false;
}

void TMAIN::carica_immagine()
{
    const QString file = configurazione->bitmap_login();
    // No installation folder, no picture configured: nothing to show.
    if (file.isEmpty())
        return;
    QPixmap immagine;
    // A configured picture that fails to load raises, which ends FormCreate before any server
    // step.
    if (!immagine.load(paths::native(file)))
        throw vcl::Exception(QStringLiteral("Impossibile caricare l'immagine %1").arg(file));
    Image1->setPixmap(immagine);
}

void TMAIN::prepara_arc()
{
    arc->set_Database(configurazione->archivi_sistema());
    arc->set_Port(configurazione->porta());
    arc->set_Server(configurazione->server());
}

void TMAIN::didascalia_installazione()
{
    // Decides more than the caption: v_installaClick passes the same flag to installa_pacchetto.
    installato = paths::file_exists(eseguibile_installato(cartella_installazione_vx));
    v_installa->setText((installato ? QStringLiteral("  Aggiorna ") : QStringLiteral("  Installa ")) + nome_pacchetto);
}

void TMAIN::login_cloud()
{
    const QString codice = configurazione->codice_cliente_cloud();
    // Replaces the system database set by prepara_arc: code "0042" selects "arc_0042". Database
    // and suffix are set before the login form receives arc.
    arc->set_Database(QStringLiteral("arc_") + codice);
    arc->set_suffisso(codice);
    const auto login = vcl::create_scoped_form<TLOGAGG>(this, arc);
    login->codice_cliente_cloud = codice;
    login->ShowModal();
}

bool TMAIN::avvia_server_portabile()
{
    try {
        // release() passes ownership to a plain pointer member, so the failed start below has to
        // delete the manager by hand.
        mysqlProcessManager =
            crea_gestore_server_portabile(descrizione_server_portabile(TMySQLVersion::v5_7)).release();
    } catch (const std::exception&) {
        vcl::Application()->ShowException(std::current_exception());
        vcl::Application()->Terminate();
        return false;
    }
    try {
        // The start runs on a worker thread, but this call returns only when it has ended, so the
        // window and the manager outlive the lambda that uses them.
        esegui_con_attesa(QStringLiteral("Il programma si sta avviando"), nullptr,
                          [this] { mysqlProcessManager->start(true); });
    } catch (const std::exception&) {
        delete mysqlProcessManager;
        mysqlProcessManager = nullptr;
        vcl::Application()->Terminate();
        return false;
    }
    arc->set_Username(QStringLiteral("root"));
    arc->set_Password(password_amministratore_locale());
    arc->set_Server(QStringLiteral("localhost"));
    // The manager's port replaces the configured one, so arc reaches the server just started.
    arc->set_Port(mysqlProcessManager->port());
    return true;
}

void TMAIN::credenziali_database()
{
    const auto dialogo = vcl::create_scoped_form<TPASSWD>(this);
    dialogo->ShowModal();
    // The fields are read after the modal loop ends, while the dialog still exists; it is
    // destroyed on leaving this method.
    arc->set_Username(dialogo->v_utente->text());
    arc->set_Password(dialogo->v_password->text());
}

bool TMAIN::controllo_versione_server()
{
    // Outside the try block: a failed connection reaches the caller as an exception, whereas a
    // failed query only leaves the version empty, which counts as too old.
    arc->Connect();
    QString versione;
    try {
        // Local to the try block, so the query is destroyed before arc disconnects.
        TMyQuery_vx query;
        query.set_Connection(arc);
        query.SQL().set_Text(QStringLiteral("select @@version versione"));
        query.Open();
        versione = query.FieldByName(QStringLiteral("versione"))->AsString();
    } catch (const std::exception&) {
        versione.clear();
    }
    // The connection serves only this check and is closed whether or not the version could be
    // read.
    arc->Disconnect();
    // Dotted numbers, not characters: "10.11" is newer than "5.5".
    if (!versione_precedente(versione, 5, 5))
        return true;
    messaggio(QStringLiteral("versione database: ") + versione + QStringLiteral(" non supportata") + u'\r' +
              QStringLiteral("aggiornare almeno alla 5.6.xx") + u'\r' + QStringLiteral("per dettagli vedere il file ") +
              u'"' + QStringLiteral("Aggiornare VX 10.pdf") + u'"' +
              QStringLiteral(" presente nel file zip di aggiornamento"));
    return false;
}

void TMAIN::v_installaClick()
{
    esito_installazione esito;
    {
        // The inner block ends the wait cursor before the outcome is shown in a message box.
        const vcl::cursore_temporaneo attesa(Qt::WaitCursor);
        // On an error the window stays open with both buttons disabled; Esc still closes it.
        v_esci->setEnabled(false);
        v_installa->setEnabled(false);
        v_installa->setText(QStringLiteral("installazione in corso"));
        esito = installa_pacchetto(cartella_installazione_vx, installato, QDate::currentDate());
    }
    if (esito == esito_installazione::eseguibile_protetto)
        vcl::message_box(QStringLiteral("l'aggiornamento non è eseguibile perché il file VX_DUVARIVADEVE.exe è protetto"
                                        "\r\nverificare che non ci siano utenti che lo stanno utilizzando"),
                         QString(), vcl::mbOK, vcl::mtConfirmation);
    else
        vcl::message_box(esito == esito_installazione::aggiornamento_installato
                             ? QStringLiteral("aggiornamento installato")
                             : QStringLiteral("installazione eseguita"),
                         QString(), vcl::mbOK, vcl::mtConfirmation);
    // Reached for each outcome that installa_pacchetto returns, the protected executable included,
    // so trying again means restarting the program.
    Close();
}
