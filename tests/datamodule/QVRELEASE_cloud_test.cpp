// The upgrade tool on a cloud customer's installation, with the real suite
// login: the login in place of the database credentials dialog, the account
// it accepts on the tool's three connections, nothing connected without a
// login, and no numbered update run from the tool's login.
#include "QVRELEASE.h"

#include "ConfigFiles.h"
#include "DMARC.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "LaneDatabase.h"
#include "ModuloDiProva.h"
#include "QVLOGIN.h"
#include "TApplication.h"
#include "TMyConnection.h"
#include "TempFolder.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "accesso_comune.h"
#include "aggiornamenti_numerati.h"
#include "query_vx.h"
#include "utenti_di_prova.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using vx_test::DialogDriver;

const QString kUtenteCloud = QStringLiteral("VXT02");
const QString kPasswordCloud = QStringLiteral("nuvola");
const QString kSistemaCloud = QStringLiteral("arc_c1");
const QString kLavoroCloud = QStringLiteral("arc_ordinamento_c1");

class DbReleaseCloud : public vx_test::DbModuloCollegato {
protected:
    std::unique_ptr<password_utenti_di_prova> pw;
    std::unique_ptr<account_utente> account;
    std::unique_ptr<vx_test::TempFolder> cartella;
    trelease* f = nullptr;
    int connessioni = 0; // by the tool after the login ended
    int login_mostrati = 0;

    void SetUp() override
    {
        vx_test::DbModuloCollegato::SetUp();
        parametri_connessione = tparametri_connessione();
        vx_test::LaneDatabase(admin(), kSistemaCloud, QStringLiteral("arc")).prepare();
        vx_test::LaneDatabase(admin(), kLavoroCloud, QStringLiteral("arc_ordinamento")).prepare();
        pw = std::make_unique<password_utenti_di_prova>();
        account = std::make_unique<account_utente>(admin(), kUtenteCloud, QStringList{kSistemaCloud, kLavoroCloud});
        inserisci_utente(admin(), kSistemaCloud, kUtenteCloud, testo_md5(kPasswordCloud));
        // A numbered update is due on both system databases: the tool's
        // login must not run it.
        for (const QString& db : {kSistemaCloud, names().arc})
            admin().exec(QStringLiteral("insert into `%1`.qvx (codice, versione_aggiornamento) values ('G', %2)")
                             .arg(db)
                             .arg(ultimo_aggiornamento_numerato - 1));
        arc().programma.aggiornamento_programma = ultimo_aggiornamento_numerato;
        // What the programs' initialisation of the login unit installs; the
        // connections the tool makes are counted from the login's end (the
        // login checks the typed account on the tool's system connection).
        inizializza_QVLOGIN();
        mostra_login_suite = [this, login = mostra_login_suite] {
            login();
            connessioni = 0;
        };
        TLOGIN::sessione_remota = [] { return false; };
        TLOGIN::programma_in_esecuzione = [] { return QStringLiteral("/opt/vx/torvalen"); };
        cartella = std::make_unique<vx_test::TempFolder>();
        const vx_test::ServerAddress s = server();
        vx_test::write_vx_cfg(*cartella, QStringLiteral("inst/exe/vx.cfg"),
                              {{"gestione archivi", "server", s.host},
                               {"gestione archivi", "server_porta", QString::number(s.port)},
                               {"gestione archivi", "codice_cliente_cloud", "c1"}});
        cartella->enter(QStringLiteral("inst/exe"));
    }
    void TearDown() override
    {
        if (f)
            vcl::TForm::Free(f);
        mostra_login_suite = nullptr;
        TLOGIN::intervallo_chiusura_ms = 60000;
        TLOGIN::programma_in_esecuzione = [] { return QCoreApplication::applicationFilePath(); };
        parametri_connessione = tparametri_connessione();
        cartella.reset();
        account.reset();
        pw.reset();
        vx_test::DbModuloCollegato::TearDown();
    }

    // Opens the tool as the upgrade program does; `al_login` acts on the
    // login window once it runs (nothing: the window is left to its timer).
    void apri(DialogDriver& driver, const std::function<void(TLOGIN*)>& al_login)
    {
        driver.let_run(QStringLiteral("TLOGIN"));
        f = vcl::create_form<trelease>(nullptr, QStringList{});
        for (TMyConnection_vx* c : {f->arc, f->arcsor, f->arcdit})
            c->BeforeConnect = [this](TMyConnection*) { ++connessioni; };
        QTimer cerca;
        QObject::connect(&cerca, &QTimer::timeout, [this, &cerca, al_login] {
            auto* login = qobject_cast<TLOGIN*>(QApplication::activeModalWidget());
            if (!login)
                return;
            cerca.stop();
            ++login_mostrati;
            if (al_login)
                al_login(login);
            QTimer::singleShot(5000, login, [login] {
                ADD_FAILURE() << "the login window is still open";
                login->Close();
            });
        });
        cerca.start(10);
        f->Show();
    }
    QString versione_aggiornamento(const QString& db)
    {
        return admin().scalar(QStringLiteral("select versione_aggiornamento from `%1`.qvx").arg(db));
    }
    static void accedi(TLOGIN* login, const QString& password)
    {
        login->v_utente->setText(kUtenteCloud);
        login->v_password->setText(password);
        login->v_confermaClick();
    }
};

TEST_F(DbReleaseCloud, TheSuiteLoginOnceInPlaceOfTheCredentialsAndItsAccountOnTheThreeConnections)
{
    DialogDriver driver; // a credentials dialog would be unexpected
    apri(driver, [](TLOGIN* login) { accedi(login, kPasswordCloud); });

    EXPECT_EQ(login_mostrati, 1);
    EXPECT_EQ(f->arc->Database(), kSistemaCloud);
    EXPECT_EQ(f->arcsor->Database(), kLavoroCloud);
    EXPECT_EQ(parametri_connessione.utente_database, kUtenteCloud);
    ASSERT_FALSE(parametri_connessione.password_database.isEmpty());
    for (const TMyConnection_vx* c : {f->arc, f->arcsor, f->arcdit}) {
        EXPECT_EQ(c->Username(), kUtenteCloud);
        EXPECT_EQ(c->Password(), parametri_connessione.password_database);
    }
    // Connected (the login left the system connection open on that account)
    // and the storage engine read.
    EXPECT_EQ(f->v_note->toPlainText(), QStringLiteral("nessuna modifica"));
    EXPECT_TRUE(f->Caption().endsWith(QStringLiteral("[Database: ") + server().host + u']'))
        << f->Caption().toStdString();
    EXPECT_EQ(versione_aggiornamento(kSistemaCloud), QString::number(ultimo_aggiornamento_numerato - 1));
    EXPECT_EQ(versione_aggiornamento(names().arc), QString::number(ultimo_aggiornamento_numerato - 1));
}

TEST_F(DbReleaseCloud, ARefusedOrTimedOutLoginEndsTheToolWithoutConnecting)
{
    const struct {
        const char* nome;
        bool scaduto;
    } casi[] = {{"refused, then closed", false}, {"timed out", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        if (f)
            vcl::TForm::Free(f);
        f = nullptr;
        connessioni = login_mostrati = 0;
        parametri_connessione = tparametri_connessione();
        TLOGIN::intervallo_chiusura_ms = c.scaduto ? 50 : 60000;
        DialogDriver driver;
        apri(driver, [&c](TLOGIN* login) {
            if (c.scaduto)
                return;
            accedi(login, QStringLiteral("sbagliata"));
            EXPECT_TRUE(login->isVisible()) << "a wrong password keeps the window";
            login->Close();
        });
        EXPECT_EQ(login_mostrati, 1);
        EXPECT_EQ(connessioni, 0);
        EXPECT_TRUE(f->v_note->toPlainText().isEmpty());
        EXPECT_TRUE(parametri_connessione.utente_database.isEmpty());
        EXPECT_TRUE(vcl::Application()->Terminated());
        EXPECT_EQ(versione_aggiornamento(kSistemaCloud), QString::number(ultimo_aggiornamento_numerato - 1));
    }
}

} // namespace
