// scripts/portable-layout: the layout the local server manager works in.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

#include "PortableLayout.h"
#include "SystemUtils.h"
#include "TIniFile.h"
#include "TMyConnection.h"
#include "TMySQLProcess.h"
#include "TQuery.h"
#include "TempFolder.h"
#include "VariabileAmbiente.h"
#include "impostazioni_installazione.h"

using vx_test::file_bytes;
using vx_test::PortableLayout;

namespace {

// The settings of the installation come from a file of the test only.
struct SettingsFile {
    // Must stay declared before xdg, whose initialiser uses its path: members are built in
    // declaration order.
    vx_test::TempFolder config;
    vx_test::VariabileAmbiente xdg{"XDG_CONFIG_HOME", config.path().toUtf8()};
    // Held without a value for the life of the object, so that a password inherited from the
    // environment does not stand in for the file's.
    vx_test::VariabileAmbiente password{"VX_PASSWORD_AMMINISTRATORE_LOCALE"};
    explicit SettingsFile(const QByteArray& text)
    {
        config.write_bytes(QStringLiteral("velmora/impostazioni.ini"), text);
        // Owner access only, unlike the "readable by others" case of the lookup test.
        QFile::setPermissions(config.path(QStringLiteral("velmora/impostazioni.ini")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

// Returns the first field of each row as text, in the order of the result; a query without rows
// gives an empty list.
QStringList column(TMyConnection& c, const QString& sql)
{
    const std::unique_ptr<TQuery> q(newQuery(&c, sql));
    QStringList values;
    for (q->Open(); !q->Eof(); q->Next())
        values << q->Fields(0)->AsString();
    return values;
}

} // namespace

// Runs the program's lookup and the shell one on the same file and environment and compares the
// two answers. The table therefore holds inputs and no expected passwords, and a change to one
// lookup has to be matched in the other.
TEST(PortableLayoutScript, PasswordLookupIsTheProgramsOwn)
{
    const QString lookup = QStringLiteral(VX_SOURCE_DIR "/scripts/impostazioni-installazione.sh");
    const struct {
        const char* name;
        QByteArray file; // empty: no file
        // none: owner may read and write
        QFileDevice::Permissions permissions;
        QByteArray environment;
    } cases[] = {
        {"no file", "", {}, ""},
        {"from the environment", "[sicurezza]\npassword_amministratore_locale=dal_file\n", {}, "da ambiente"},
        {"plain", "[sicurezza]\npassword_amministratore_locale=semplice\n", {}, ""},
        {"blanks around and inside", "[sicurezza]\n  password_amministratore_locale  =   a b  c  \n", {}, ""},
        {"quoted with escapes", "[sicurezza]\npassword_amministratore_locale=\"da \\\"file\\\" ' \\\\ #;\"\n", {}, ""},
        {"comment after", "[sicurezza]\npassword_amministratore_locale=abc ; nota\n", {}, ""},
        {"a list is no text", "[sicurezza]\npassword_amministratore_locale=a,b\n", {}, ""},
        {"other section", "[altro]\npassword_amministratore_locale=altrove\n", {}, ""},
        {"section names keep their case", "[Sicurezza]\npassword_amministratore_locale=maiuscola\n", {}, ""},
        {"comment lines",
         "[sicurezza]\n; password_amministratore_locale=no\n#x=y\npassword_amministratore_locale=si\n",
         {},
         ""},
        {"readable by others", "[sicurezza]\npassword_amministratore_locale=esposta\n",
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther, ""},
        {"CR LF lines", "[sicurezza]\r\npassword_amministratore_locale=windows\r\n", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vx_test::TempFolder config;
        if (!c.file.isEmpty()) {
            config.write_bytes(QStringLiteral("velmora/impostazioni.ini"), c.file);
            QFile::setPermissions(config.path(QStringLiteral("velmora/impostazioni.ini")),
                                  c.permissions ? c.permissions : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        // Both variables are set in this process before either lookup runs; bash inherits them, so
        // the two sides see the same settings.
        const vx_test::VariabileAmbiente xdg("XDG_CONFIG_HOME", config.path().toUtf8());
        // A case's "" is an empty array but not a null one, so it is replaced by a null array when
        // the case sets no password.
        const vx_test::VariabileAmbiente variable("VX_PASSWORD_AMMINISTRATORE_LOCALE",
                                                  c.environment.isEmpty() ? QByteArray() : c.environment);
        const QString program = password_amministratore_locale();
        QProcess bash;
        // The argument after the command text becomes $0, so the script's path needs no quoting
        // inside the command, even with blanks in it.
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-c"), QStringLiteral("source \"$0\" && password_amministratore_locale"), lookup});
        ASSERT_TRUE(bash.waitForFinished());
        // The output is compared whole, without trimming, so a newline printed after the password
        // would fail the test.
        EXPECT_EQ(QString::fromUtf8(bash.readAllStandardOutput()), program);
    }
}

// Each wrong call must end with status 2. The port cases cover text that is not all digits and a
// number above 65535, the highest TCP port.
TEST(PortableLayoutScript, WrongArguments)
{
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"no folder", {}},
        {"port not a number", {QStringLiteral("/tmp/vx-nowhere"), QStringLiteral("33x9")}},
        {"port out of range", {QStringLiteral("/tmp/vx-nowhere"), QStringLiteral("70000")}},
        {"quote in the folder", {QStringLiteral("/tmp/vx-\"nowhere")}},
        {"too many arguments", {QStringLiteral("/tmp/vx-nowhere"), QStringLiteral("3309"), QStringLiteral("x")}},
    };
    for (const auto& c : cases) {
        QString output;
        EXPECT_EQ(PortableLayout::run_script(c.arguments, {}, output), 2) << c.name << ": " << output.toStdString();
    }
    // Checked after all the cases: the arguments must be refused before the folder is created.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/vx-nowhere")));
}

TEST(DbPortableLayoutScript, BuildsAStoppedServerWithTheLocalAdministratorPassword)
{
    // Declared first, so it is released last, after the cleanup below has killed the servers.
    vx_test::PortableServersLock servers;
    SettingsFile settings("[sicurezza]\npassword_amministratore_locale = \"da \\\"file\\\" ' \\\\ #;\"\n");
    ASSERT_EQ(password_amministratore_locale(), QStringLiteral("da \"file\" ' \\ #;"));
    vx_test::TempFolder t;
    const QString folder = t.path(QStringLiteral("portatile con spazi"));
    // A destructor, so that it also runs when an ASSERT leaves the test early. It is declared
    // after t and so acts while the folder still exists; on a failure it prints the last 3000
    // bytes of the server's log before the kill.
    struct Cleanup {
        QString folder;
        ~Cleanup()
        {
            if (::testing::Test::HasFailure())
                std::cerr << "server log:\n"
                          << file_bytes(folder + QStringLiteral("/MySQL80/error.log")).right(3000).toStdString();
            PortableLayout::kill_servers_in(folder);
        }
    } cleanup{folder};

    QString output;
    ASSERT_EQ(PortableLayout::run_script({folder, QStringLiteral("3412")},
                                         {QStringLiteral("VX_PASSWORD_AMMINISTRATORE_LOCALE")}, output),
              0)
        << output.toStdString();
    const QString ini = folder + QStringLiteral("/MySQL80/my.ini");
    // The layout keeps MySQL's file names, but they are links to the MariaDB programs of the
    // system.
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/MySQL80/bin/mysqld")).symLinkTarget(),
              QStringLiteral("/usr/sbin/mariadbd"));
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/MySQL80/bin/mysqladmin")).symLinkTarget(),
              QStringLiteral("/usr/bin/mariadb-admin"));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Files/Programma_VX/exe")).isDir());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Files/data/mysql")).isDir());
    {
        vcl::TIniFile options(ini);
        // The port must stand in both sections, one read by the server and one by the client
        // tools, or the two would not meet.
        EXPECT_EQ(options.ReadInteger(QStringLiteral("mysqld"), QStringLiteral("port"), 0), 3412);
        EXPECT_EQ(options.ReadInteger(QStringLiteral("client"), QStringLiteral("port"), 0), 3412);
        EXPECT_EQ(options.ReadString(QStringLiteral("mysqld"), QStringLiteral("datadir"), QString()),
                  folder + QStringLiteral("/Files/data"));
    }
    PortableLayout::kill_servers_in(folder); // nothing should be there
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/MySQL80/mysqld.pid")));

    // Run again: an initialised layout is left as it is.
    const QByteArray before = file_bytes(ini);
    // A different port is passed on purpose: had the script written the settings again, my.ini
    // would hold 3500 and differ from the bytes saved before.
    ASSERT_EQ(PortableLayout::run_script({folder, QStringLiteral("3500")}, {}, output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("already initialised"))) << output.toStdString();
    EXPECT_EQ(file_bytes(ini), before);

    // The program reaches it with the same setting, from its "exe" folder.
    t.enter(QStringLiteral("portatile con spazi/Files/Programma_VX/exe"));
    TMySQLInfo info;
    TMySQLCredentials c;
    c.port = 3412;
    info.set_credentials(c); // root, the local administrator password, 127.0.0.1
    // Relative to the current folder: three steps up from Files/Programma_VX/exe reach the root of
    // the layout, where MySQL80 lies. This is why the exe folder is entered first.
    info.set_path_bin(QStringLiteral("..\\..\\..\\MySQL80\\bin"));
    info.set_path_ini(QStringLiteral("..\\..\\..\\MySQL80\\my.ini"));
    info.version = TMySQLVersion::v_8;
    TMySQLProcess server(info);
    server.startWait = TMySQLStartWait{100, 300};
    server.start(true);
    // Everything below needs a running server, so the test stops here if the start failed.
    ASSERT_TRUE(server.isStarted());
    std::unique_ptr<TMyConnection> root(newConnection(server.mySQLCredentials()));
    root->Connect();
    // The full list is compared, so any database beyond the system ones fails the test.
    EXPECT_EQ(column(*root, QStringLiteral("SHOW DATABASES")),
              (QStringList{QStringLiteral("information_schema"), QStringLiteral("mysql"),
                           QStringLiteral("performance_schema"), QStringLiteral("sys")}));
    // Sorting by the joined text fixes the order. Comparing the whole list also rules out
    // anonymous users and a root account open to other hosts.
    EXPECT_EQ(column(*root, QStringLiteral("SELECT CONCAT(user, '@', host) FROM mysql.user ORDER BY 1")),
              (QStringList{QStringLiteral("mariadb.sys@localhost"), QStringLiteral("root@127.0.0.1"),
                           QStringLiteral("root@localhost")}));
    root->Disconnect();
    // Kept before the stop, because the check that follows needs the port the server was answering
    // on.
    const int port = server.port();
    server.stop();
    EXPECT_TRUE(vx_test::stops_answering(port));
}
