/*
 * Drives the login from the first window to the next program. Creating the form makes the login
 * controller and starts the closing timer; showing it fills the fields and may confirm at once
 * without the user. Each confirm goes through v_confermaClick, which brings up the local server if
 * needed, checks the credentials and then leads either to consegna or to passo_fallimento. The
 * steps share accesso, mysqlProcessManager and isLoginValid. FormClose releases the first two, so
 * closing must be the last step of a path that uses them.
 */
#include "QVLOGIN.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QTimer>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "MessageBox.h"
#include "SystemUtils.h"
#include "tasto_invio.h"
#include "TMySQLProcessManager.h"
#include "ZZACCESSO.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "applica_skin.h"
#include "esegui_con_attesa.h"
#include "impostazioni_installazione.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "server_portabile.h"

bool primo_accesso = false;
int TLOGIN::intervallo_chiusura_ms = 60000;
// One non-empty variable is enough to count as remote. Being a std::function, the test can be
// replaced, and FormShow also accepts an empty one as "not remote".
std::function<bool()> TLOGIN::sessione_remota = [] {
    return !qEnvironmentVariable("SSH_CONNECTION").isEmpty() || !qEnvironmentVariable("XRDP_SESSION").isEmpty();
};
std::function<QString()> TLOGIN::programma_in_esecuzione = [] { return QCoreApplication::applicationFilePath(); };

namespace {

// A relative path in Windows form, so each use passes it through paths::native first.
const QString kFilePrimoAccesso = QStringLiteral(".\\primoaccesso");

bool clic(QEvent* event) { return event->type() == QEvent::MouseButtonRelease; }

// A vcl::Exception carries its text as a QString and is read directly; for other exceptions what()
// is taken as UTF-8.
QString testo_errore(const std::exception& e)
{
    if (const auto* v = dynamic_cast<const vcl::Exception*>(&e))
        return v->Message();
    return QString::fromUtf8(e.what());
}

// A panel that acts as a button: it takes the focus and shows it on its shape.
QFrame* pannello_pulsante(QWidget* genitore, const QString& nome, const QRect& posto)
{
    auto* p = vcl::componente<QFrame>(genitore, nome, posto);
    p->setFocusPolicy(Qt::StrongFocus);
    return p;
}

QLabel* etichetta(QWidget* genitore, const QString& nome, const QString& testo, const QRect& posto)
{
    auto* l = vcl::componente<QLabel>(genitore, nome, posto);
    l->setText(testo);
    return l;
}

// Qt sets KeypadModifier for keys of the numeric pad; it is masked out so that such a key still
// counts as pressed alone.
bool modificatori_nessuno(Qt::KeyboardModifiers shift) { return (shift & ~Qt::KeypadModifier) == Qt::NoModifier; }

} // namespace

// Only the file name counts, not its folder. "Torvalen.EXE" becomes "torvalen.exe", loses its last
// 4 characters and matches; "torvalen2.exe" leaves "torvalen2" and does not.
bool programma_e_torvalen(const QString& file_programma)
{
    QString nome = QFileInfo(paths::native(file_programma)).fileName().toLower();
    if (nome.endsWith(QStringLiteral(".exe")))
        nome.chop(4);
    return nome == QStringLiteral("torvalen");
}

// ---------------------------------------------------------------------------
// Welcome form

TLOGIN01::TLOGIN01(QWidget* owner) : vcl::TForm(owner) { setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint); }

void TLOGIN01::CreateComponents()
{
    setFixedSize(754, 347);
    set_KeyPreview(true);
    auto* titolo = vcl::componente<QFrame>(this, QStringLiteral("pnl_title"), QRect(0, 0, 754, 60));
    label_01 = etichetta(titolo, QStringLiteral("label_01"), QString(), QRect(16, 14, 720, 32));
    label_02 = etichetta(this, QStringLiteral("label_02"),
                         QStringLiteral("Per accedere all'interfaccia completa utilizzare le credenziali:"),
                         QRect(40, 90, 680, 24));
    label_03 = etichetta(this, QStringLiteral("label_03"), QStringLiteral("utente: VX (maiuscolo)"),
                         QRect(40, 130, 680, 24));
    label_04 = etichetta(this, QStringLiteral("label_04"),
                         QStringLiteral("password: ") + password_iniziale_vx() + QStringLiteral(" (maiuscolo)"),
                         QRect(40, 160, 680, 24));
    RzLabel1 = etichetta(this, QStringLiteral("RzLabel1"),
                         QStringLiteral("Per ragioni di sicurezza cambiare subito la password"),
                         QRect(40, 210, 680, 24));
    pnl_button_confirm = pannello_pulsante(this, QStringLiteral("pnl_button_confirm"), QRect(300, 280, 154, 40));
    lbl_button_confirm = etichetta(pnl_button_confirm, QStringLiteral("lbl_button_confirm"), QStringLiteral("Prosegui"),
                                   QRect(0, 0, 154, 40));
    lbl_button_confirm->setAlignment(Qt::AlignCenter);
    // A QLabel has no clicked signal, so the click is caught by the event filter. The label covers
    // the whole 154 by 40 panel and therefore receives the mouse events meant for the button.
    lbl_button_confirm->installEventFilter(this);
}

void TLOGIN01::FormCreate()
{
    // Without a data module the greeting is shown with no program name.
    label_01->setText(QStringLiteral("Benvenuto in ") + (ARC ? ARC->programma.nome_procedura : QString()));
}

// The key is set to 0 before closing to mark it as used, so that Enter is not handled a second
// time.
void TLOGIN01::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (vcl::tasto_invio(key)) {
        key = 0;
        v_confermaClick();
    }
}

void TLOGIN01::lbl_button_confirmClick() { Close(); }

void TLOGIN01::v_confermaClick() { Close(); }

bool TLOGIN01::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbl_button_confirm && clic(event)) {
        lbl_button_confirmClick();
        // Returning true stops the event here; the label itself never sees this release.
        return true;
    }
    return vcl::TForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Login window

TLOGIN::TLOGIN(QWidget* owner) : vcl::TForm(owner) { setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint); }

// Defined here and not in the header because the unique_ptr members point to classes that are only
// forward-declared there, and deleting them needs the full types.
TLOGIN::~TLOGIN() = default;

void TLOGIN::CreateComponents()
{
    setFixedSize(505, 339);
    // Lets the form's FormKeyDown see the keys before the focused field does, which Enter and
    // Escape depend on.
    set_KeyPreview(true);
    pnl_header = vcl::componente<QFrame>(this, QStringLiteral("pnl_header"), QRect(0, 0, 505, 120));
    image1 = vcl::componente<QLabel>(pnl_header, QStringLiteral("image1"), QRect(0, 0, 505, 120));
    image1->setAlignment(Qt::AlignCenter);
    image1->setCursor(Qt::PointingHandCursor);

    pnl_credentials = vcl::componente<QFrame>(this, QStringLiteral("pnl_credentials"), QRect(40, 130, 425, 120));
    img_utente = vcl::componente<QLabel>(pnl_credentials, QStringLiteral("img_utente"), QRect(0, 8, 24, 24));
    v_utente = vcl::componente<QLineEdit>(pnl_credentials, QStringLiteral("v_utente"), QRect(32, 8, 360, 26));
    v_utente->setPlaceholderText(QStringLiteral("utente"));
    img_password_lock = vcl::componente<QLabel>(pnl_credentials, QStringLiteral("img_password_lock"),
                                                QRect(0, 48, 24, 24));
    v_password = vcl::componente<QLineEdit>(pnl_credentials, QStringLiteral("v_password"), QRect(32, 48, 330, 26));
    v_password->setPlaceholderText(QStringLiteral("password"));
    v_password->setEchoMode(QLineEdit::Password);
    password_off = vcl::componente<QLabel>(pnl_credentials, QStringLiteral("password_off"), QRect(368, 48, 24, 24));
    // Built beside password_off at x 392; FormShow later moves it exactly over that icon, so the
    // two look like one switch. It starts hidden because the password starts masked.
    password_on = vcl::componente<QLabel>(pnl_credentials, QStringLiteral("password_on"), QRect(392, 48, 24, 24));
    password_on->setToolTip(QStringLiteral("password criptata"));
    password_on->hide();
    v_ricorda_utente = vcl::componente<QCheckBox>(pnl_credentials, QStringLiteral("v_ricorda_utente"),
                                                  QRect(32, 88, 200, 24));
    v_ricorda_utente->setText(QStringLiteral("ricorda utente"));

    pnl_button_accedi = pannello_pulsante(this, QStringLiteral("pnl_button_accedi"), QRect(72, 270, 160, 44));
    shp_button_accedi = vcl::componente<QFrame>(pnl_button_accedi, QStringLiteral("shp_button_accedi"),
                                                QRect(0, 0, 160, 44));
    v_conferma = etichetta(pnl_button_accedi, QStringLiteral("v_conferma"), QStringLiteral("Accedi"),
                           QRect(0, 0, 160, 44));
    v_pannello_esci = pannello_pulsante(this, QStringLiteral("v_pannello_esci"), QRect(272, 270, 160, 44));
    Shape1 = vcl::componente<QFrame>(v_pannello_esci, QStringLiteral("Shape1"), QRect(0, 0, 160, 44));
    Label1 = etichetta(v_pannello_esci, QStringLiteral("Label1"), QStringLiteral("Esci"), QRect(0, 0, 160, 44));
    for (QLabel* l : {v_conferma, Label1})
        l->setAlignment(Qt::AlignCenter);
    // The labels are watched for clicks and the two panels for focus changes; eventFilter tells
    // them apart.
    for (QObject* o : std::initializer_list<QObject*>{image1, password_off, password_on, v_conferma, Label1,
                                                      pnl_button_accedi, v_pannello_esci})
        o->installEventFilter(this);
    colora_pulsante(shp_button_accedi, false);
    colora_pulsante(Shape1, false);

    // The timer is only created and connected here; FormCreate starts it. As a child of the form
    // it is deleted with it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &TLOGIN::Timer1Timer);
}

void TLOGIN::FormCreate()
{
    // Read once per window, before FormShow can write the marker file, so the value stays that of
    // the start of this login.
    primo_accesso = !QFile::exists(paths::native(kFilePrimoAccesso));
    accesso = std::make_unique<TACCESSO>();
    // Stays true until consegna clears it; while it is true a timer tick closes the window.
    raggiunto_timeout = true;
    Timer1->start(intervallo_chiusura_ms);
    if (!ARC || !ARC->programma.avvio_server_portable)
        return;
    isMysqlPortableStart = false;
    try {
        // On failure the message is shown and the manager stays null. The window still opens, and
        // the next confirm stops in avvia_server_locale with its own error.
        mysqlProcessManager = crea_gestore_server_portabile(descrizione_server_portabile(TMySQLVersion::v_8));
    } catch (const std::exception& e) {
        vcl::message_box(testo_errore(e));
    }
}

void TLOGIN::FormShow()
{
    // The geometry is copied, not repeated, so moving password_off in CreateComponents is enough
    // to move both icons.
    password_on->setGeometry(password_off->geometry());
    if (!accesso->bitmap_login_vx().isEmpty())
        image1->setPixmap(QPixmap(paths::native(accesso->bitmap_login_vx())));
    v_ricorda_utente->setChecked(accesso->assegna_parametri_programma());
    // In a remote session the box is cleared as well as hidden, because consegna still reads it
    // and must then pass false to ricorda_ultimo_utente.
    if (sessione_remota && sessione_remota()) {
        v_ricorda_utente->setChecked(false);
        v_ricorda_utente->hide();
    }
    v_utente->setText(accesso->utente_os());
    v_password->setText(accesso->password());
    // The fields must be filled before this point, since the automatic confirm reads user and
    // password from them. The confirm may close the window and release accesso, so the method
    // returns at once.
    if (accesso->salta_login()) {
        v_confermaClick();
        return;
    }
    const QString versione = ARC ? ARC->programma.versione_programma : QString();
    // The welcome form needs both a missing marker and "00" as the fourth and fifth characters of
    // the version: "12.00.1" gives "00" and passes, "12.05.1" gives "05" and does not.
    if (primo_accesso && versione.mid(3, 2) == QStringLiteral("00")) {
        {
            // The inner block destroys the welcome form before the marker is written; ShowModal
            // keeps the method waiting until the user has closed it.
            auto benvenuto = vcl::create_scoped_form<TLOGIN01>(this);
            benvenuto->ShowModal();
        }
        const QString marcatore = paths::native(kFilePrimoAccesso);
        // Later logins test only that the file exists; the date inside is not read here. If the
        // file cannot be opened nothing is reported, and the next login counts as a first access
        // again.
        QFile::remove(marcatore);
        QFile file(marcatore);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text))
            file.write(QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toUtf8() +
                       "\r\n");
        return;
    }
    pnl_credentials->setFocusPolicy(Qt::NoFocus);
}

// Returns true once the server has started. On failure it has already shown the error and closed
// the window, so the caller must stop without touching the controller.
bool TLOGIN::avvia_server_locale()
{
    try {
        // Thrown inside the try so that a manager that could not be created ends in the same
        // message and close as a failed start.
        if (!mysqlProcessManager)
            throw vcl::Exception(QStringLiteral("MySQL non si è avviato."));
        // The runtime check comes before the start because the server is launched right after it;
        // when the runtime is present the installer is skipped.
        if (!isRuntimeInstalled(VC_Redist2019X64)) {
            mostra_messaggio(
                100,
                QStringLiteral("Il programma neccessità dI librerie aggiuntive per poter essere eseguito.\r\n"
                               "Verrà lanciato il rispettivo installer."));
            TVC_RedistInstallOpts opzioni;
            opzioni.fileNameInstaller = QStringLiteral("VC_REDIST2019_X64");
            opzioni.version = VC_Redist2019X64;
            opzioni.deleteFileAfterInstall = true;
            opzioni.isFileAResource = true;
            installRuntime(opzioni);
        }
        esegui_con_attesa(QStringLiteral("Il programma si sta avviando"), nullptr,
                          [this] { mysqlProcessManager->start(true); });
        // Set only after start has returned without an exception. A second attempt after a wrong
        // password then finds it true and does not start the server again.
        isMysqlPortableStart = true;
        return true;
    } catch (const std::exception& e) {
        mostra_messaggio(0, testo_errore(e));
        Close();
        return false;
    }
}

void TLOGIN::verifica_credenziali()
{
    // The texts are copied before the wait begins, so the work captures plain strings and does not
    // read the widgets. Callers test isLoginValid straight afterwards, so the work must be
    // finished when esegui_con_attesa returns.
    const QString utente = v_utente->text(), password = v_password->text();
    esegui_con_attesa(QStringLiteral("Connessione al programma."), nullptr,
                      [this, utente, password] { isLoginValid = accesso->verifica_accesso(utente, password); });
}

void TLOGIN::v_confermaClick()
{
    if (ARC && ARC->programma.avvio_server_portable && !isMysqlPortableStart) {
        if (!avvia_server_locale())
            return;
        // The port is taken from the manager of the server just started and must be stored before
        // the credentials are checked, as that check follows at once.
        ARC->programma.porta_database = QString::number(mysqlProcessManager->port());
    }
    verifica_credenziali();
    if (isLoginValid) {
        consegna();
        return;
    }
    // Cleared before passo_fallimento, which may put another password in the field; the other
    // order would erase it.
    v_password->clear();
    passo_fallimento();
}

// Handles a refused login. An answer without the "[PWD]" prefix is shown to the user; one with it
// carries a password to try, and the check is repeated once, with no loop.
void TLOGIN::passo_fallimento()
{
    const QString risposta = accesso->risposta();
    if (!risposta.startsWith(QStringLiteral("[PWD]"))) {
        accesso->mostra_risposta(false, v_utente->text());
        return;
    }
    // The prefix is 5 characters long, so "[PWD]ABC" leaves "ABC". It goes into the field because
    // both verifica_credenziali and consegna read the password from there.
    v_password->setText(risposta.mid(5));
    verifica_credenziali();
    if (isLoginValid)
        consegna();
}

// Runs after a successful check. The user data is stored first, then the database is updated, and
// only then is the next program called, so that it finds both ready.
void TLOGIN::consegna()
{
    // The timeout is switched off before anything else; otherwise a tick during the following
    // steps could close the window and release accesso while it is in use.
    raggiunto_timeout = false;
    Timer1->stop();
    const QString utente = v_utente->text(), password = v_password->text();
    // An accepted login may still carry an answer, which is shown with true as its first argument
    // to mark the success.
    if (!accesso->risposta().isEmpty())
        accesso->mostra_risposta(true, utente);
    if (ARC)
        ARC->sessione.password_utente = password;
    accesso->assegna_var_utente(utente);
    accesso->accesso_utente();
    accesso->ricorda_ultimo_utente(v_ricorda_utente->isChecked());
    accesso->attiva_screen_saver(true);
    if (ARC && !programma_e_torvalen(programma_in_esecuzione()))
        ARC->aggiornamento_database();
    try {
        hide();
    } catch (const std::exception&) {
        // Hiding may fail on a window being torn down: the login goes on.
    }
    applica_skin();
    accesso->chiama_programma_successivo(utente, password);
    accesso->attiva_screen_saver(false);
    // Close comes last because FormClose releases accesso, which the two calls above still need.
    Close();
}

void TLOGIN::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers modificatori = shift & ~Qt::KeypadModifier;
    if (key == Qt::Key_G && modificatori == Qt::ControlModifier && v_utente->text() == QStringLiteral("VXDEV")) {
        key = 0;
        v_password->setText(password_sviluppatore());
        v_confermaClick();
    } else if (vcl::tasto_invio(key)) {
        // Enter on the focused exit panel means exit; anywhere else in the window it means log in.
        if (v_pannello_esci->hasFocus()) {
            key = 0;
            Close();
            return;
        }
        key = 0;
        // Focus moves to the button first, which also colours it through eventFilter before the
        // check begins.
        pnl_button_accedi->setFocus();
        v_confermaClick();
    } else if (key == Qt::Key_Escape && modificatori_nessuno(shift)) {
        key = 0;
        Close();
    }
}

// Stops the timer and releases both helpers, leaving null pointers that later handlers can test. A
// modal window is only hidden, since the code that called ShowModal still holds it; a window shown
// otherwise is freed.
void TLOGIN::FormClose(vcl::CloseAction& action)
{
    Timer1->stop();
    accesso.reset();
    mysqlProcessManager.reset();
    action = Showing_modal() ? vcl::caHide : vcl::caFree;
}

void TLOGIN::Label1Click() { Close(); }

void TLOGIN::Image1Click()
{
    // The controller is null after FormClose, and the site may be empty; in both cases a click on
    // the image does nothing.
    if (accesso && !accesso->sito_web_vx().isEmpty())
        shellExecuteFile(accesso->sito_web_vx(), QString(), 1, false);
}

// Shows the password in clear and swaps the icons; password_onClick is the exact reverse, so one
// icon is visible at a time.
void TLOGIN::password_offClick()
{
    password_off->hide();
    password_on->show();
    v_password->setEchoMode(QLineEdit::Normal);
}

void TLOGIN::password_onClick()
{
    password_on->hide();
    password_off->show();
    v_password->setEchoMode(QLineEdit::Password);
}

void TLOGIN::Timer1Timer()
{
    // The flag is tested as well as stopping the timer, so a tick that arrives after a successful
    // login does not close the window.
    if (raggiunto_timeout)
        Close();
}

void TLOGIN::colora_pulsante(QFrame* forma, bool con_fuoco)
{
    forma->setStyleSheet(con_fuoco ? QStringLiteral("background-color: blue;")
                                   : QStringLiteral("background-color: palette(link);"));
}

// Focus changes only recolour the buttons and go on to the base class, so normal focus handling
// still happens. A click on a listed control runs its handler and ends here.
bool TLOGIN::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool dentro = event->type() == QEvent::FocusIn;
        if (watched == pnl_button_accedi)
            colora_pulsante(shp_button_accedi, dentro);
        else if (watched == v_pannello_esci)
            colora_pulsante(Shape1, dentro);
    } else if (clic(event)) {
        // Pairs each clickable label with its method. A new clickable control needs an entry here
        // and an event filter installed in CreateComponents.
        const std::pair<QObject*, void (TLOGIN::*)()> clic_di[] = {{v_conferma, &TLOGIN::v_confermaClick},
                                                                   {Label1, &TLOGIN::Label1Click},
                                                                   {image1, &TLOGIN::Image1Click},
                                                                   {password_off, &TLOGIN::password_offClick},
                                                                   {password_on, &TLOGIN::password_onClick}};
        for (const auto& [controllo, gestore] : clic_di)
            if (watched == controllo) {
                (this->*gestore)();
                // Returns right after the handler, which may have closed the window, so no member
                // is used afterwards.
                return true;
            }
    }
    return vcl::TForm::eventFilter(watched, event);
}

// The login windows are made here directly and not registered by name: the
// code LOGIN typed in a running suite must not open a second login.
void inizializza_QVLOGIN()
{
    // Each call makes a new login without an owner and waits in ShowModal; the scoped form is
    // destroyed when the function ends.
    mostra_login_suite = [] {
        auto login = vcl::create_scoped_form<TLOGIN>(nullptr);
        login->ShowModal();
    };
}
