/*
 * Runs the login window against a test database and checks what it leaves behind. A test hands
 * mostra an action, which a timer starts inside the window's modal loop; the action types, presses
 * keys or closes, and mostra copies the window's state into ultimo_stato before the window is
 * destroyed. Results are then read from that copy, from parametri_connessione and from the session
 * held by arc(). The closing interval and the remote session check are static members of TLOGIN,
 * so SetUp and TearDown put them back between tests.
 */
#include "QVLOGIN.h"

#include "DMARC.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "ModuloDiProva.h"
#include "PortableLayout.h"
#include "TMySQLProcessManager.h"
#include "ZZACCESSO.h"
#include "aggiornamenti_numerati.h"
#include "utenti_di_prova.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using vx_test::DialogDriver;

const QString kUtente = QStringLiteral("VXT01");
const QString kPassword = QStringLiteral("segreta");

class DbLogin : public vx_test::DbModuloCollegato {
protected:
    std::unique_ptr<password_utenti_di_prova> pw;
    std::unique_ptr<account_utente> account;

    void SetUp() override
    {
        vx_test::DbModuloCollegato::SetUp();
        pw = std::make_unique<password_utenti_di_prova>();
        account = std::make_unique<account_utente>(admin(), kUtente,
                                                   QStringList{names().arc, names().ordinamento, names().ditta});
        // The row holds testo_md5 of the password, while the tests type the plain text.
        inserisci_utente(admin(), names().arc, kUtente, testo_md5(kPassword));
        // No numbered update is due.
        admin().exec(QStringLiteral("insert into `%1`.qvx (codice, versione_aggiornamento) values ('G', %2)")
                         .arg(names().arc)
                         .arg(ultimo_aggiornamento_numerato));
        // Fixed here so that the result does not depend on how the test machine is reached; this
        // also undoes the replacement a previous test made.
        TLOGIN::sessione_remota = [] { return false; };
    }
    void TearDown() override
    {
        // The interval is static: without this, the 50 ms of one test would close the windows of
        // the next.
        TLOGIN::intervallo_chiusura_ms = 60000;
        // Released by hand, in the reverse order of SetUp, because the members would otherwise
        // outlive the base class's TearDown.
        account.reset();
        pw.reset();
        vx_test::DbModuloCollegato::TearDown();
    }

    // Shows the login modally with its own loop; `azione` runs once it is
    // shown; `attese` adds the dialogs that the login opens. A window still
    // open after a minute fails the test: the watchdog is for a hang only, as
    // closing the window while a slow login of a loaded machine is still in
    // its action destroys the window under it.
    void mostra(DialogDriver& driver, const std::function<void(TLOGIN*)>& azione,
                const std::function<void()>& attese = {})
    {
        driver.let_run(QStringLiteral("TLOGIN"));
        if (attese)
            attese();
        auto f = vcl::create_scoped_form<TLOGIN>(nullptr);
        TLOGIN* login = f.get();
        // A zero timer fires only when events are processed, so the action runs inside ShowModal
        // below. With login as context, the timer is dropped if the window is destroyed first.
        if (azione)
            QTimer::singleShot(0, login, [login, azione] { azione(login); });
        // The context matters here too: the window dies at the end of mostra and takes the pending
        // watchdog with it, so it cannot fire during a later test.
        QTimer::singleShot(60000, login, [login] {
            ADD_FAILURE() << "the login window is still open";
            login->Close();
        });
        login->ShowModal();
        // The form still exists after ShowModal returns, but f destroys it on leaving this method,
        // so later checks need this copy.
        ultimo_stato = {login->raggiunto_timeout, login->Timer1->isActive(), login->v_password->text(),
                        login->isMysqlPortableStart};
    }
    struct stato {
        // True means more than an elapsed interval: it is also true after a wrong password and
        // after a plain Close, and only an accepted login makes it false.
        bool raggiunto_timeout = true;
        bool timer_attivo = false;
        QString password;
        bool server_avviato = false;
    } ultimo_stato;

    // Calls the confirm handler directly, so the login attempt has finished when this returns and
    // the caller can check the window on the next line.
    static void accedi(TLOGIN* f, const QString& utente, const QString& password)
    {
        f->v_utente->setText(utente);
        f->v_password->setText(password);
        f->v_confermaClick();
    }
    // Sends the key straight to the user field, whichever widget has the focus, and returns once
    // it has been handled.
    static void tasto(TLOGIN* f, int key, Qt::KeyboardModifiers modificatori)
    {
        QKeyEvent e(QEvent::KeyPress, key, modificatori);
        QCoreApplication::sendEvent(f->v_utente, &e);
    }
};

TEST_F(DbLogin, TheIntervalClosesAnIdleWindow)
{
    // No action is passed to mostra, so only this interval can close the window before the
    // watchdog fails the test.
    TLOGIN::intervallo_chiusura_ms = 50;
    DialogDriver driver;
    mostra(driver, nullptr);
    EXPECT_TRUE(ultimo_stato.raggiunto_timeout);
    EXPECT_TRUE(parametri_connessione.utente_database.isEmpty());
}

TEST_F(DbLogin, ASuccessStopsTheIntervalAndHandsOver)
{
    TLOGIN::intervallo_chiusura_ms = 2000;
    DialogDriver driver;
    mostra(driver, [](TLOGIN* f) {
        EXPECT_TRUE(f->Timer1->isActive());
        accedi(f, kUtente, kPassword);
    });
    EXPECT_FALSE(ultimo_stato.raggiunto_timeout);
    EXPECT_FALSE(ultimo_stato.timer_attivo);
    // The session keeps the password as typed, not its MD5 text.
    EXPECT_EQ(arc().sessione.password_utente, kPassword);
    // Handed over: the accepted credentials stay.
    EXPECT_EQ(parametri_connessione.utente_database, kUtente);
}

TEST_F(DbLogin, AWrongPasswordOnlyEmptiesThePasswordField)
{
    DialogDriver driver;
    mostra(driver, [](TLOGIN* f) {
        accedi(f, kUtente, QStringLiteral("sbagliata"));
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->v_password->text().isEmpty());
        EXPECT_TRUE(f->raggiunto_timeout);
        // A refused login leaves the window open, so the test has to close it.
        f->Close();
    });
    EXPECT_TRUE(arc().sessione.password_utente.isEmpty());
}

TEST_F(DbLogin, ARemoteSessionHidesAndUnticksRememberUser)
{
    for (const bool remota : {false, true}) {
        SCOPED_TRACE(remota);
        TLOGIN::sessione_remota = [remota] { return remota; };
        // This value ticks the box in the local case, so finding it unticked in the other case is
        // due to the remote session alone.
        parametri_connessione.ultimo_utente_login = QStringLiteral("si");
        DialogDriver driver;
        mostra(driver, [remota](TLOGIN* f) {
            EXPECT_EQ(f->v_ricorda_utente->isVisible(), !remota);
            EXPECT_EQ(f->v_ricorda_utente->isChecked(), !remota);
            f->Close();
        });
    }
}

TEST_F(DbLogin, TheWelcomeComesOnTheFirstStartOfAFreshReleaseOnly)
{
    arc().programma.nome_procedura = QStringLiteral("Velmora");
    // The case with the welcome must stay last: it leaves the marker file that the check after the
    // loop relies on.
    const struct {
        const char* versione;
        bool benvenuto;
    } casi[] = {{"12.01.00", false}, {"12.00.05", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.versione);
        // Removing the marker makes each case a first start.
        QFile::remove(QStringLiteral("primoaccesso"));
        arc().programma.versione_programma = QString::fromLatin1(c.versione);
        DialogDriver driver;
        const bool benvenuto = c.benvenuto;
        mostra(
            driver, [](TLOGIN* f) { f->Close(); },
            [&driver, benvenuto] {
                // The welcome form is announced to the driver only where it is due, so in the
                // other case it would be an unexpected dialog.
                if (benvenuto)
                    driver.handle_form(QStringLiteral("TLOGIN01"), [](QWidget* w) {
                        auto* form = static_cast<TLOGIN01*>(w);
                        EXPECT_EQ(form->label_01->text(), "Benvenuto in Velmora");
                        EXPECT_EQ(form->label_04->text(), "password: VX (maiuscolo)");
                        return int(vcl::mrOk);
                    });
            });
        EXPECT_EQ(QFile::exists(QStringLiteral("primoaccesso")), c.benvenuto);
    }
    // The marker is there: no welcome the next time.
    arc().programma.versione_programma = QStringLiteral("12.00.05");
    // Same version as the case that showed the welcome, with no handler for TLOGIN01: only the
    // marker file differs.
    DialogDriver driver;
    mostra(driver, [](TLOGIN* f) { f->Close(); });
}

TEST_F(DbLogin, CtrlGTypesTheDeveloperPasswordForVXDEVOnly)
{
    // The apostrophe would end a quoted SQL text early if the password were inserted without
    // escaping.
    const QString sviluppatore = QStringLiteral("dev'pw");
    qputenv("VX_PASSWORD_SVILUPPATORE", sviluppatore.toUtf8());
    account_utente vxdev(admin(), QStringLiteral("VXDEV"), {names().arc, names().ordinamento});
    inserisci_utente(admin(), names().arc, QStringLiteral("VXDEV"), testo_md5(sviluppatore));
    // The shortcut needs the exact name, in capitals, and Ctrl with no other modifier. The
    // accepted case comes last because the session password is checked after the loop.
    const struct {
        const char* utente;
        Qt::KeyboardModifiers modificatori;
        bool accede;
    } casi[] = {
        {"MARIO", Qt::ControlModifier, false},
        {"VXDEV", Qt::ControlModifier | Qt::ShiftModifier, false},
        {"vxdev", Qt::ControlModifier, false},
        {"VXDEV", Qt::ControlModifier, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.utente) + " " + std::to_string(int(c.modificatori)));
        DialogDriver driver;
        const QString utente = QString::fromLatin1(c.utente);
        const bool accede = c.accede;
        mostra(driver, [utente, c, accede](TLOGIN* f) {
            f->v_utente->setText(utente);
            // A visible filler, so that a field left alone can be told from one that was emptied
            // or overwritten.
            f->v_password->setText(QStringLiteral("x"));
            tasto(f, Qt::Key_G, c.modificatori);
            // In the accepted case nothing closes the window here: the key press itself must
            // complete the login, or the watchdog reports it.
            if (!accede) {
                EXPECT_EQ(f->v_password->text(), "x");
                f->Close();
            }
        });
        EXPECT_EQ(!ultimo_stato.raggiunto_timeout, c.accede);
    }
    EXPECT_EQ(arc().sessione.password_utente, sviluppatore);
    qunsetenv("VX_PASSWORD_SVILUPPATORE");
}

TEST_F(DbLogin, TheUpgradeToolIsKnownByItsFileName)
{
    // The whole base name must match, in any letter case, with either slash as separator and with
    // or without .exe; a longer name such as torvalen2 does not count.
    const struct {
        const char* file;
        bool torvalen;
    } casi[] = {{"/opt/vx/torvalen", true}, {"c:\\vx\\exe\\TORVALEN.EXE", true},
                {"Torvalen.exe", true},     {"/opt/vx/VX_DUVARIVADEVE", false},
                {"torvalen2", false},       {"TORVALEN_PAVX.exe", false}};
    for (const auto& c : casi)
        EXPECT_EQ(programma_e_torvalen(QString::fromLatin1(c.file)), c.torvalen) << c.file;
}

TEST_F(DbLogin, ASecondAccediDoesNotStartThePortableServerAgain)
{
    vx_test::PortableLayout layout;
    layout.enter();
    arc().programma.avvio_server_portable = true;
    DialogDriver driver;
    mostra(driver, [&layout, this](TLOGIN* f) {
        // The wrong password is deliberate: the server is started before the refusal, and the
        // window stays open for a second attempt.
        accedi(f, kUtente, QStringLiteral("sbagliata"));
        // A failed ASSERT leaves only this lambda, so the window then stays open until its
        // interval or the watchdog closes it.
        ASSERT_TRUE(f->isMysqlPortableStart) << layout.error_log_tail().toStdString();
        const int porta = f->mysqlProcessManager->port();
        EXPECT_EQ(arc().programma.porta_database, QString::number(porta));
        EXPECT_TRUE(vx_test::port_answers(porta));
        // With the first server gone, an answer on the port after the second attempt could only
        // come from a new start.
        layout.kill_servers();
        EXPECT_TRUE(vx_test::stops_answering(porta));
        accedi(f, kUtente, QStringLiteral("sbagliata"));
        EXPECT_FALSE(vx_test::port_answers(porta));
        f->Close();
    });
}

} // namespace
