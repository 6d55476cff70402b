/*
 * Checks how TMySQLInfo joins what it remembers (user, password, paths) with what the option file
 * says. Where a file is needed, Installazione lays out a temporary tree and gives relative
 * Windows-style paths to it; the tests then compare the getters, or the file's exact bytes after a
 * setter. The port has two sources: an option file that exists decides it, and the remembered one
 * counts when no file is named or the named one is missing.
 */
#include "TMySQLInfo.h"

#include <QDir>
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "TMySQLIniManipulator.h"
#include "TempFolder.h"

using vx_test::TempFolder;

namespace {

TMySQLCredentials root(const char* password, int port)
{
    TMySQLCredentials c;
    c.credentials.username = QStringLiteral("root");
    c.credentials.password = QString::fromUtf8(password);
    c.server = QStringLiteral("127.0.0.1");
    c.port = port;
    return c;
}

// A portable layout: server files in "MySQL80", the program in "vx/exe".
struct Installazione {
    TempFolder t;
    TMySQLInfo info;
    explicit Installazione(const QByteArray& my_ini)
    {
        t.write_bytes(QStringLiteral("MySQL80/my.ini"), my_ini);
        t.make_dir(QStringLiteral("MySQL80/bin"));
        t.enter(QStringLiteral("vx/exe"));
        // Relative to vx/exe, the folder entered just above, so two levels up is the root of the
        // temporary tree.
        info.set_path_ini(QStringLiteral("..\\..\\MySQL80\\my.ini"));
        info.set_path_bin(QStringLiteral("..\\..\\MySQL80\\bin\\"));
        // 3306 appears in none of the option files here, so a port of 3309 can only have come from
        // the file.
        info.set_credentials(root("pw", 3306));
    }
    QByteArray my_ini() const { return vx_test::file_bytes(t.path(QStringLiteral("MySQL80/my.ini"))); }
};

} // namespace

TEST(MySQLInfo, LaPortaVieneDalFileDiOpzioni)
{
    // Both sections carry a port and set_port must rewrite both; comparing the whole file also
    // proves that datadir and the CRLF endings stay untouched.
    Installazione i("[client]\r\nport=3309\r\n[mysqld]\r\nport=3309\r\ndatadir=x\r\n");
    EXPECT_EQ(i.info.credentials().port, 3309);
    i.info.set_port(3310);
    EXPECT_EQ(i.my_ini(), QByteArray("[client]\r\nport=3310\r\n[mysqld]\r\nport=3310\r\ndatadir=x\r\n"));
    EXPECT_EQ(i.info.port(), 3310);
}

TEST(MySQLInfo, SenzaPortaNelFileLeCredenzialiNonSonoComplete)
{
    // A file that exists but has no port does not fall back to the remembered 3306: credentials()
    // throws instead.
    Installazione i("[mysqld]\r\ndatadir=x\r\n");
    EXPECT_EQ(vx_test::error_of([&] { i.info.credentials(); }),
              QStringLiteral("MySQL credentials were not fully specified."));
}

TEST(MySQLInfo, SenzaFileDiOpzioniValeLaPortaMemorizzata)
{
    TMySQLInfo info;
    info.set_credentials(root("pw", 3306));
    EXPECT_EQ(info.credentials().port, 3306);
    EXPECT_EQ(vx_test::error_of([&] { info.set_port(3310); }),
              QStringLiteral("MySQL Ini configuration file were not being specified."));
    EXPECT_EQ(vx_test::error_of([&] { info.path_datadir(); }),
              QStringLiteral("MySQL Ini configuration file were not being specified."));
    TempFolder t;
    // Naming a file that does not exist changes the error of set_port, but reading still falls
    // back to 3306; the refused 3310 must not have replaced it.
    info.set_path_ini(t.path(QStringLiteral("my.ini")));
    EXPECT_EQ(vx_test::error_of([&] { info.set_port(3310); }),
              u'"' + t.path(QStringLiteral("my.ini")) + QStringLiteral("\" : File doesn't exists."));
    EXPECT_EQ(info.credentials().port, 3306);
}

TEST(MySQLInfo, CartellaDatiRelativaDiventaAssolutaConBarreInAvanti)
{
    Installazione i("[mysqld]\r\nport=3309\r\ndatadir=x\r\n");
    // The data folder is never created, so setting it does not require it to exist.
    i.info.set_path_datadir(QStringLiteral("..\\..\\data"));
    const QString atteso = QDir::cleanPath(i.t.path(QStringLiteral("data")));
    EXPECT_EQ(i.info.path_datadir(), atteso);
    EXPECT_EQ(i.my_ini(), "[mysqld]\r\nport=3309\r\ndatadir=" + atteso.toUtf8() + "\r\n");
}

TEST(MySQLInfo, PercorsiDeiProgrammi)
{
    Installazione i("[mysqld]\r\nport=3309\r\n");
    const QString bin = QDir::cleanPath(i.t.path(QStringLiteral("MySQL80/bin")));
    EXPECT_EQ(i.info.path_bin(), bin);
    EXPECT_EQ(i.info.path_ini(), QDir::cleanPath(i.t.path(QStringLiteral("MySQL80/my.ini"))));
    EXPECT_EQ(i.info.path_mysqld(), bin + QStringLiteral("/mysqld.exe"));
    EXPECT_EQ(i.info.path_mysqladmin(), bin + QStringLiteral("/mysqladmin.exe"));

    // A Windows path names the file the server programs will be given.
    i.t.map_drive(u'C', QStringLiteral("c"));
    TMySQLInfo w;
    w.set_path_bin(QStringLiteral("C:\\VX\\MySQL80\\bin\\..\\bin\\"));
    // Drive C is mapped to the folder c of the tree; the bin\..\bin detour and the trailing
    // separator both disappear.
    EXPECT_EQ(w.path_bin(), i.t.path(QStringLiteral("c/VX/MySQL80/bin")));
    EXPECT_EQ(w.path_mysqld(), i.t.path(QStringLiteral("c/VX/MySQL80/bin/mysqld.exe")));
}

TEST(MySQLInfo, CredenzialiVuoteDiventanoQuelleLocali)
{
    qputenv("VX_PASSWORD_AMMINISTRATORE_LOCALE", "locale");
    TMySQLInfo info;
    TMySQLCredentials vuote;
    // Without an option file this port is kept as given, while the empty server, user and password
    // are filled in.
    vuote.port = 3309;
    info.set_credentials(vuote);
    const TMySQLCredentials c = info.credentials();
    // Removed after both calls, so the test does not depend on which of them reads the variable.
    qunsetenv("VX_PASSWORD_AMMINISTRATORE_LOCALE");
    EXPECT_EQ(c.server, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(c.credentials.username, QStringLiteral("root"));
    EXPECT_EQ(c.credentials.password, QStringLiteral("locale"));
    EXPECT_EQ(c.port, 3309);
    EXPECT_EQ(info.version, TMySQLVersion::v5_5); // not specified until the caller says
}
