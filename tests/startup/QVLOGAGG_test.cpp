/*
 * Tests the cloud login window TLOGAGG, first without a database and then against the test server.
 * The login cases go through mostra_login, which points a connection at the customer's database,
 * queues the test's action on the event loop and returns once the window has closed. The action
 * types credentials with compila and presses a button or a key. The outcome is read from the
 * connection: an accepted login leaves it open with a user name and password, a refused or
 * abandoned one leaves it empty, as senza_credenziali checks.
 */
#include "QVLOGAGG.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "SystemUtils.h"
#include "TIniFile.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "ZZACCAGG.h"
#include "query_vx.h"
#include "utenti_di_prova.h"

namespace {

// Feeds the database name arc_c01, the connection's suffix and the window's codice_cliente_cloud.
// The fixture builds its database name from it too, so both sides change together.
const QString kCliente = QStringLiteral("c01");
const QString kUtenteCliente = QStringLiteral("VXC01");
const QString kPasswordCliente = QStringLiteral("segreta");

// The installer's part: `arc` pointed at the customer's system database
// with its cloud suffix, then the window shown modally, driven from inside
// (the action queues the answers of its messages on `driver`), and freed. A
// window the action left open fails the test and is closed.
void mostra_login(vx_test::DialogDriver& driver, TMyConnection_vx& arc, const std::function<void(TLOGAGG*)>& azione)
{
    driver.let_run(QStringLiteral("TLOGAGG"));
    arc.set_Database(QStringLiteral("arc_") + kCliente);
    arc.set_suffisso(kCliente);
    TLOGAGG* f = vcl::create_form<TLOGAGG>(nullptr, &arc);
    f->codice_cliente_cloud = kCliente;
    QTimer::singleShot(0, f, [f, azione] { azione(f); });
    // ShowModal blocks until the window closes, so without this check an action that leaves it
    // open would hang the test instead of failing it.
    QTimer::singleShot(0, f, [f] {
        if (f->isVisible()) {
            ADD_FAILURE() << "the login window is still open";
            f->Close();
        }
    });
    f->ShowModal();
    vcl::TForm::Free(f);
}

// Leaves the focus on the password field, so that finding it on the user field after a refusal
// proves that the window moved it there.
void compila(TLOGAGG* f, const QString& utente, const QString& password)
{
    f->v_utente->setText(utente);
    f->v_password->setText(password);
    f->v_password->setFocus();
}

// A refused attempt: the window stays with the focus on the user field,
// then Esc closes it.
void rifiutato_poi_esc(TLOGAGG* f)
{
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->focusWidget(), f->v_utente);
    // The key goes to a field, not to the window: with KeyPreview on, which FinestraECampi checks,
    // the form gets to see it.
    QTest::keyClick(f->v_password, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

void senza_credenziali(const TMyConnection_vx& arc)
{
    EXPECT_TRUE(arc.Username().isEmpty());
    EXPECT_TRUE(arc.Password().isEmpty());
    EXPECT_FALSE(arc.Connected());
}

} // namespace

TEST(LoginCloud, FinestraECampi)
{
    TMyConnection_vx arc;
    TLOGAGG* f = vcl::create_form<TLOGAGG>(nullptr, &arc);
    EXPECT_EQ(f->size(), QSize(516, 338));
    EXPECT_TRUE(f->KeyPreview());
    EXPECT_EQ(f->v_utente->maxLength(), 8);
    EXPECT_EQ(f->v_password->maxLength(), 20);
    EXPECT_EQ(f->v_password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->v_conferma->text(), QStringLiteral("Accedi"));
    EXPECT_EQ(f->v_esci->text(), QStringLiteral("Esci"));
    // focusPolicy is a set of flags; the mask tests the Tab bit alone, so a focus by mouse click
    // stays permitted.
    EXPECT_FALSE(f->v_esci->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(f->v_ricorda_utente->focusPolicy() & Qt::TabFocus);
    for (const char* nome : {"v_utente", "v_password", "v_ricorda_utente", "v_conferma", "v_esci", "Image1"})
        EXPECT_NE(f->FindComponent(QString::fromLatin1(nome)), nullptr) << nome;
    f->Show();
    EXPECT_EQ(f->Caption(), QStringLiteral("LOGIN   versione TORVALEN"));
    EXPECT_FALSE(f->v_ricorda_utente->isChecked());
    vcl::TForm::Free(f);
}

TEST(LoginCloud, ServerIrraggiungibile)
{
    password_utenti_di_prova pw;
    TMyConnection_vx arc;
    arc.set_Server(QStringLiteral("127.0.0.1"));
    arc.set_Port(firstFreePort(39000, QStringLiteral("127.0.0.1")));
    vx_test::DialogDriver messaggi;
    mostra_login(messaggi, arc, [&](TLOGAGG* f) {
        // Queued before the click, because click() runs the login synchronously and the message
        // would come up before a later line could answer it.
        messaggi.answer_message(vcl::mrOk, QStringLiteral("impossibile collegarsi al database"));
        compila(f, kUtenteCliente, kPasswordCliente);
        f->v_conferma->click();
        EXPECT_EQ(messaggi.messages(), QStringList{QStringLiteral("impossibile collegarsi al database")});
        rifiutato_poi_esc(f);
    });
    senza_credenziali(arc);
}

namespace {

// The customer's system database arc_c01 from the schema, a suite user with
// his MySQL account, and a current folder for vx.cfg.
class DbLoginCloud : public vx_test::DbTest {
protected:
    std::unique_ptr<password_utenti_di_prova> pw;
    std::unique_ptr<account_utente> account;
    vx_test::TempFolder cartella;
    TMyConnection_vx arc;
    const QString database = QStringLiteral("arc_") + kCliente;

    void SetUp() override
    {
        vx_test::DbTest::SetUp();
        // The first DROP clears a database left by an interrupted run, which would make CREATE
        // fail.
        admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1").arg(database));
        admin().exec_file(QStringLiteral(VX_SOURCE_DIR "/sql/schema/arc.sql"), database);
        pw = std::make_unique<password_utenti_di_prova>();
        account = std::make_unique<account_utente>(admin(), kUtenteCliente, QStringList{database});
        inserisci_utente(admin(), database, kUtenteCliente, testo_md5(kPasswordCliente));
        // The same user in the installation's own arc has another password.
        inserisci_utente(admin(), names().arc, kUtenteCliente, testo_md5(QStringLiteral("altra")));
        cartella.enter();
        punta_al_server_di_prova(arc);
    }
    void TearDown() override
    {
        // The user's session is closed before his account and the database go, and both go while
        // admin() can still be used, before the base class tears down.
        arc.Disconnect();
        account.reset();
        pw.reset();
        admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
        vx_test::DbTest::TearDown();
    }
};

} // namespace

TEST_F(DbLoginCloud, PasswordGiustaLasciaArcAllUtente)
{
    vx_test::DialogDriver nessun_messaggio;
    mostra_login(nessun_messaggio, arc, [](TLOGAGG* f) {
        compila(f, kUtenteCliente, kPasswordCliente);
        // Enter presses "Accedi".
        QTest::keyClick(f->v_password, Qt::Key_Return);
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(arc.Username(), kUtenteCliente);
    // Not the typed "segreta", which the fixture stored as an MD5 in the user row: the connection
    // gets the password of the MySQL account.
    EXPECT_EQ(arc.Password(), password_utenti_di_prova::valore());
    ASSERT_TRUE(arc.Connected());
    EXPECT_EQ(arc.Database(), database);
    TMyQuery_vx q;
    q.set_Connection(&arc);
    // Asks the server who is connected. current_user() answers name@host, hence the comparison up
    // to the "@".
    q.SQL().set_Text(QStringLiteral("select current_user() utente, database() db"));
    q.Open();
    EXPECT_TRUE(q.FieldByName(QStringLiteral("utente"))->AsString().startsWith(kUtenteCliente + u'@'));
    EXPECT_EQ(q.FieldByName(QStringLiteral("db"))->AsString(), database);
    // vx.cfg is written in the current folder, which SetUp made cartella. The empty default tells
    // a missing key from the "no" recorded when the box to remember the user is left unticked.
    const vcl::TIniFile cfg(cartella.path(QStringLiteral("vx.cfg")));
    EXPECT_EQ(cfg.ReadString(QStringLiteral("funzioni varie"), QStringLiteral("ultimo_utente_login"), QString()),
              QStringLiteral("no"));
}

TEST_F(DbLoginCloud, PasswordSbagliataNessunMessaggioPoiEsc)
{
    vx_test::DialogDriver messaggi;
    mostra_login(messaggi, arc, [&](TLOGAGG* f) {
        // "altra" is this user's password in the installation's own arc, so accepting it would
        // mean that the wrong database was read.
        compila(f, kUtenteCliente, QStringLiteral("altra"));
        f->v_conferma->click();
        EXPECT_TRUE(messaggi.messages().isEmpty());
        rifiutato_poi_esc(f);
    });
    senza_credenziali(arc);
}

TEST_F(DbLoginCloud, RootNonConsentito)
{
    vx_test::DialogDriver messaggi;
    mostra_login(messaggi, arc, [&](TLOGAGG* f) {
        // Unlike a wrong password, which is refused in silence, the name root gets a message.
        messaggi.answer_message(vcl::mrOk, QStringLiteral("utente non consentito"));
        compila(f, QStringLiteral("root"), QStringLiteral("x"));
        f->v_conferma->click();
        EXPECT_EQ(messaggi.messages().size(), 1);
        rifiutato_poi_esc(f);
    });
    senza_credenziali(arc);
}

TEST_F(DbLoginCloud, EsciSenzaAccedereNonLasciaCredenziali)
{
    // The right user and password typed, but "Esci" instead of "Accedi".
    vx_test::DialogDriver nessun_messaggio;
    mostra_login(nessun_messaggio, arc, [](TLOGAGG* f) {
        compila(f, kUtenteCliente, kPasswordCliente);
        f->v_esci->click();
    });
    senza_credenziali(arc);
}
