/*
 * Drives the installer's main window against made-up machines: a temporary folder mapped as drive
 * C, a registry file, a vx.cfg and, where needed, the test server. Creating the TMAIN form already
 * reads the registry, picks the server and connects, so a test lays out its files and tells
 * DialogDriver how to answer before it builds a Finestra. Afterwards it looks at the button, the
 * caption and the arc connection. The later fixtures add a cloud customer and a portable server
 * that the installer starts itself.
 */
#include "installa.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include "ConfigFiles.h"
#include "DialogDriver.h"
#include "PortableLayout.h"
#include "QVLOGAGG.h"
#include "QVPASSWD.h"
#include "TMySQLProcessManager.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "query_vx.h"

using vx_test::CfgValue;
using vx_test::DialogDriver;
using vx_test::TempFolder;

namespace {

const QString kArchivi = QStringLiteral("gestione archivi");

// A machine with drive C mapped into a temporary folder; the program starts
// from "start". An installation is "c:\suite\" with its picture.
struct Macchina {
    TempFolder t;
    Macchina()
    {
        t.map_drive(u'C', QStringLiteral("c"));
        // The current folder is apart from drive C, so what the program finds beside itself cannot
        // be mistaken for the installation.
        t.enter(QStringLiteral("start"));
        qunsetenv("VX_PASSWORD_AMMINISTRATORE_LOCALE");
    }
    // The default is the usual place on drive C; the cloud fixture puts the file in the start
    // folder instead.
    void registro(const QStringList& righe, const QString& dove = QStringLiteral("c/vx/registro.vx"))
    {
        vx_test::write_registro(t, dove, righe);
    }
    void installazione(const QString& cartella, const std::vector<CfgValue>& cfg)
    {
        // The exe folder comes first, then the vx.cfg inside it. An empty list still goes through
        // write_vx_cfg.
        t.make_dir(cartella + QStringLiteral("/exe"));
        vx_test::write_vx_cfg(t, cartella + QStringLiteral("/exe/vx.cfg"), cfg);
        QDir().mkpath(t.path(cartella + QStringLiteral("/bmp")));
        QFile::copy(QStringLiteral(VX_SOURCE_DIR "/bmp/vx.jpg"), t.path(cartella + QStringLiteral("/bmp/vx.jpg")));
    }
};

// Owns the form and frees it at the end of the scope, also when an ASSERT leaves the test early.
struct Finestra {
    TMAIN* f;
    Finestra() : f(vcl::create_form<TMAIN>(nullptr)) {}
    ~Finestra() { vcl::TForm::Free(f); }
    TMAIN* operator->() const { return f; }
};

} // namespace

TEST(Installa, PreparazioneSenzaDatabase)
{
    // Each row is a way for the preparation to stop: one message, then a disabled install button
    // whose caption gives the reason, or stays empty when the folder cannot be entered.
    const struct {
        const char* nome;
        QStringList registro; // empty: no registry file
        bool cartella_exe;    // the start folder has an exe subfolder
        const char* server;
        const char* messaggio;
        const char* bottone;
    } casi[] = {
        {"embedded",
         {"cartella=c:\\suite\\", "versione=12.01.00"},
         false,
         "embedded",
         "della versione embedded",
         "Installazione non aggiornabile"},
        {"senza registro con exe", {}, true, "", "vx non è installato", "Installare vx"},
        {"senza registro senza exe", {}, false, "", "Impossibile entrare nella cartella", ""},
        {"registro senza cartella",
         {"versione=12.01.00"},
         false,
         "",
         "perchè il programma non risulta installato",
         "Programma non installato"},
        {"versione incompatibile",
         {"cartella=c:\\suite\\", "versione=12.02.00"},
         false,
         "",
         "La versione installata: 12.02.00 non è compatibile\r\nAggiornare alla versione 12.01.00",
         "Aggiornare alla versione 12.01.00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Macchina m;
        if (!c.registro.isEmpty())
            m.registro(c.registro);
        // Present in every case, even without a registry file, so the outcome depends on the
        // registry and the start folder, not on a missing installation.
        m.installazione(QStringLiteral("c/suite"), {{kArchivi, "server", c.server}});
        if (c.cartella_exe)
            m.installazione(QStringLiteral("start"), {});
        DialogDriver driver;
        // Registered before the window is built, because the message appears during its
        // construction.
        driver.answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        Finestra w;
        EXPECT_EQ(w->v_installa->text(), QString::fromUtf8(c.bottone));
        EXPECT_FALSE(w->v_installa->isEnabled());
        // Leaving must stay possible when installing is not.
        EXPECT_TRUE(w->v_esci->isEnabled());
    }
}

TEST(Installa, EscChiudeLaFinestra)
{
    Macchina m;
    // 12.02.00 is an incompatible version, so the window opens after one message and without any
    // need for a database.
    m.registro({QStringLiteral("cartella=c:\\suite\\"), QStringLiteral("versione=12.02.00")});
    m.installazione(QStringLiteral("c/suite"), {});
    DialogDriver driver;
    driver.answer_message(vcl::mrOk);
    Finestra w;
    w->Show();
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w->v_esci, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

namespace {

// Installations reaching the test server.
class DbInstalla : public vx_test::DbTest {
protected:
    Macchina m;
    std::vector<CfgValue> server_di_prova()
    {
        // The values in vx.cfg are text, so the port number is converted.
        return {{kArchivi, "server", server().host}, {kArchivi, "server_porta", QString::number(server().port)}};
    }
    void credenziali_dal_dialogo(DialogDriver& driver, const QString& password)
    {
        // The handler runs later, when the dialog opens, so it keeps its own copy of the password.
        // The cast relies on the class name the handler is registered for.
        driver.handle_form(QStringLiteral("TPASSWD"), [this, password](QWidget* w) {
            auto* d = static_cast<TPASSWD*>(w);
            d->v_utente->setText(server().user);
            d->v_password->setText(password);
            return int(vcl::mrOk);
        });
    }
};

} // namespace

TEST_F(DbInstalla, ServerSempliceConLeCredenzialiDelDialogo)
{
    // 12.01.05 is accepted although the installer names 12.01.00: the third number does not count
    // for compatibility.
    m.registro({QStringLiteral("cartella=c:\\suite\\"), QStringLiteral("versione=12.01.05")});
    m.installazione(QStringLiteral("c/suite"), server_di_prova());
    DialogDriver driver;
    credenziali_dal_dialogo(driver, server().password);
    Finestra w;
    EXPECT_TRUE(w->v_installa->isEnabled());
    EXPECT_EQ(w->v_installa->text(), QStringLiteral("  Installa VX_DUVARIVADEVE"));
    // No VX_DUVARIVADEVE.exe is in the exe folder, so the button offers a first installation and
    // not an update.
    EXPECT_FALSE(w->installato);
    EXPECT_EQ(w->arc->Username(), server().user);
    EXPECT_EQ(w->arc->Database(), QStringLiteral("arc"));
    // The preparation closes the connection again but leaves the user and the database set on it.
    EXPECT_FALSE(w->arc->Connected());
    // The caption shows the first two numbers, 12.01, without the 05.
    EXPECT_TRUE(w->Caption().startsWith(QStringLiteral("Versione installata: 12.01 in: c:\\suite\\")));
}

TEST_F(DbInstalla, PasswordErrataMostraLErroreEDisabilita)
{
    m.registro({QStringLiteral("cartella=c:\\suite\\"), QStringLiteral("versione=12.01.00")});
    m.installazione(QStringLiteral("c/suite"), server_di_prova());
    DialogDriver driver;
    credenziali_dal_dialogo(driver, QStringLiteral("sbagliata"));
    // Part of the server's own refusal, which must reach the user.
    driver.answer_message(vcl::mrOk, QStringLiteral("denied"));
    Finestra w;
    EXPECT_FALSE(w->v_installa->isEnabled());
}

TEST_F(DbInstalla, InstallazioneDalBottone)
{
    m.registro({QStringLiteral("cartella=c:\\suite\\"), QStringLiteral("versione=12.01.00")});
    m.installazione(QStringLiteral("c/suite"), server_di_prova());
    // An existing program file, whatever its content, makes this an update; it has to be there
    // before the window is built.
    m.t.write_bytes(QStringLiteral("c/suite/exe/VX_DUVARIVADEVE.exe"), "vecchio");
    DialogDriver driver;
    credenziali_dal_dialogo(driver, server().password);
    driver.answer_message(vcl::mrOk, QStringLiteral("aggiornamento installato"));
    Finestra w;
    // Stops the test here if the program was not recognised, before the button is clicked.
    ASSERT_TRUE(w->installato);
    EXPECT_EQ(w->v_installa->text(), QStringLiteral("  Aggiorna VX_DUVARIVADEVE"));
    w->Show();
    w->v_installa->click();
    // A successful installation closes the window by itself.
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(QFile::exists(m.t.path(QStringLiteral("c/suite/report/RAROZE_STANDARD.RTM"))));
    // A file named after the program, the version with underscores for dots (12.01.00 gives
    // 12_01_00) and today's date must be left in the exe folder.
    EXPECT_TRUE(QFile::exists(m.t.path(QStringLiteral("c/suite/exe/VX_DUVARIVADEVE12_01_00_")) +
                              QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
}

namespace {

// A cloud customer "c01": its system database arc_c01 with one user whose
// MySQL account has the shared users' password.
class DbInstallaCloud : public DbInstalla {
protected:
    void SetUp() override
    {
        DbInstalla::SetUp();
        // Dropping first removes what an interrupted run may have left behind.
        admin().exec(QStringLiteral("DROP DATABASE IF EXISTS arc_c01; CREATE DATABASE arc_c01"));
        admin().exec_file(QStringLiteral(VX_SOURCE_DIR "/sql/schema/arc.sql"), QStringLiteral("arc_c01"));
        // The user's record holds the MD5 of the password in hexadecimal, so the login can be
        // checked without the MySQL account knowing "giusta".
        const QString md5 = QString::fromLatin1(
            QCryptographicHash::hash(QByteArrayLiteral("giusta"), QCryptographicHash::Md5).toHex());
        admin().exec(
            QStringLiteral("INSERT INTO arc_c01.utn (codice, codice_accesso) VALUES ('MARIO', '%1')").arg(md5));
        // Accounts belong to the whole server, so one from an earlier run would make the creation
        // below fail.
        admin().exec(QStringLiteral("DROP USER IF EXISTS 'MARIO'@'127.0.0.1'"));
        admin().exec(QStringLiteral("CREATE USER 'MARIO'@'127.0.0.1' IDENTIFIED BY '%+Kq7314+%'"));
        admin().exec(QStringLiteral("GRANT ALL ON *.* TO 'MARIO'@'127.0.0.1'"));
        // An override here would no longer match the password just given to the MySQL account.
        qunsetenv("VX_PASSWORD_DATABASE_UTENTI");
        const std::vector<CfgValue> cliente = {{kArchivi, "codice_cliente_cloud", "c01"}};
        // The start folder holds the customer code and its own registry file; the installation's
        // vx.cfg below repeats the code beside the server's address.
        vx_test::write_vx_cfg(m.t, QStringLiteral("start/vx.cfg"), cliente);
        m.registro({QStringLiteral("cartella=c:\\suite\\"), QStringLiteral("versione=12.01.00")},
                   QStringLiteral("start/registro.vx"));
        std::vector<CfgValue> cfg = server_di_prova();
        cfg.push_back(cliente.front());
        m.installazione(QStringLiteral("c/suite"), cfg);
    }
    void TearDown() override
    {
        // Neither the account nor arc_c01 is among the databases the base fixture names, so they
        // are removed here, before its own clean-up.
        admin().exec(QStringLiteral("DROP USER IF EXISTS 'MARIO'@'127.0.0.1'; DROP DATABASE IF EXISTS arc_c01"));
        DbInstalla::TearDown();
    }
    void accedi(DialogDriver& driver, const QString& password)
    {
        driver.handle_form(QStringLiteral("TLOGAGG"), [password](QWidget* w) {
            auto* login = static_cast<TLOGAGG*>(w);
            login->v_utente->setText(QStringLiteral("MARIO"));
            login->v_password->setText(password);
            // Runs the form's own confirmation, which checks the password; the value returned
            // below ends the dialog.
            login->v_confermaClick();
            return int(vcl::mrOk);
        });
    }
};

} // namespace

TEST_F(DbInstallaCloud, IlLoginCloudLasciaLeCredenzialiSuArc)
{
    DialogDriver driver;
    accedi(driver, QStringLiteral("giusta"));
    Finestra w;
    EXPECT_EQ(w->arc->Database(), QStringLiteral("arc_c01"));
    EXPECT_EQ(w->arc->suffisso(), QStringLiteral("c01"));
    // The connection must carry the user who logged in, not a user from vx.cfg, which names none
    // here.
    EXPECT_EQ(w->arc->Username(), QStringLiteral("MARIO"));
    EXPECT_TRUE(w->v_installa->isEnabled());
    EXPECT_TRUE(driver.messages().isEmpty());
}

TEST_F(DbInstallaCloud, PasswordErrataRifiutataSenzaMessaggio)
{
    DialogDriver driver;
    accedi(driver, QStringLiteral("sbagliata"));
    // The abandoned login leaves arc without credentials: connecting fails.
    driver.answer_message(vcl::mrOk);
    Finestra w;
    EXPECT_TRUE(w->arc->Username().isEmpty());
    EXPECT_FALSE(w->v_installa->isEnabled());
    // The single message is the failed connection; the refused login adds none of its own.
    ASSERT_EQ(driver.messages().size(), 1);
}

namespace {

// Stops the layout's server whatever happens to the test.
struct ServerDelLayout {
    QString pid_file;
    // Runs on every way out of the test, including a failed ASSERT.
    ~ServerDelLayout()
    {
        QFile f(pid_file);
        // No pid file: the server was not started or has already stopped, so nothing is left to
        // do.
        if (!f.open(QIODevice::ReadOnly))
            return;
        const qint64 pid = f.readAll().trimmed().toLongLong();
        // An unreadable number converts to 0, and "kill 0" would signal the test's own process
        // group; the check above rules that out.
        if (pid > 0)
            QProcess::execute(QStringLiteral("kill"), {QString::number(pid)});
        // Waits up to 100 times 100 ms, ten seconds, for the pid file to go, so that the folder is
        // not removed under a running server.
        for (int i = 0; i < 100 && QFile::exists(pid_file); ++i)
            QThread::msleep(100);
    }
};

} // namespace

TEST_F(DbInstalla, PortabileAvviaIlServerLocale)
{
    // One portable server at a time on the machine: they all start at 3309.
    vx_test::PortableServersLock uno_alla_volta;
    // Declared after the lock and therefore destroyed before it: the server is stopped while the
    // lock is still held.
    ServerDelLayout guardia{m.t.path(QStringLiteral("c/suite/MySQL80/mysqld.pid"))};
    // Layout beside the installation: c:\suite\MySQL80, c:\suite\Files\data.
    QProcess layout;
    layout.start(QStringLiteral(VX_SOURCE_DIR "/scripts/portable-layout"), {m.t.path(QStringLiteral("c/suite"))});
    // Two minutes at most for the script; the test ends here if it has not finished.
    ASSERT_TRUE(layout.waitForFinished(120000));
    ASSERT_EQ(layout.exitCode(), 0) << layout.readAllStandardError().toStdString();
    m.registro({QStringLiteral("cartella=c:\\suite\\"), QStringLiteral("versione=12.01.00")});
    m.installazione(QStringLiteral("c/suite/Files/Programma_VX"), {{kArchivi, "server", "portable"}});
    // The system database, empty: the installer only asks the server's version.
    m.t.make_dir(QStringLiteral("c/suite/Files/data/arc"));

    DialogDriver driver;
    Finestra w;
    // The lines below use the manager through this pointer, so the test must stop if it was not
    // created.
    ASSERT_NE(w->mysqlProcessManager, nullptr);
    const int porta = w->mysqlProcessManager->port();
    // 3309 is the first port tried; a higher one is fine when that is taken.
    EXPECT_GE(porta, 3309);
    EXPECT_EQ(w->arc->Port(), porta);
    EXPECT_EQ(w->arc->Username(), QStringLiteral("root"));
    EXPECT_EQ(w->arc->Server(), QStringLiteral("localhost"));
    EXPECT_TRUE(w->v_installa->isEnabled());
    // The installer leaves the server running; the test stops it.
    w->mysqlProcessManager->shutdown(true);
    // The pointer is cleared right after the delete, so that freeing the form at the end of the
    // test does not find a dangling one.
    delete w->mysqlProcessManager;
    w->mysqlProcessManager = nullptr;
}
