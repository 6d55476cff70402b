/*
 * Follows one set of MySQL credentials into its uses: command-line text, a temporary option file,
 * a new connection object and a trial connection. Completeness is checked first, and missing
 * fields raise an error, whereas a complete set that the server refuses gives false. All but the
 * last test work without a server, though the option file test needs the my_print_defaults tool.
 */
#include "TMySQLCredentials.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

#include "ErrorOf.h"
#include "Exception.h"
#include "SystemUtils.h"
#include "TMyConnection.h"
#include "TempFolder.h"
#include "TestDatabase.h"

namespace {

// No settings file of the machine's user, no override: the built-in default.
struct SenzaImpostazioni {
    vx_test::TempFolder t;
    // Member initialisers run before the constructor body, so this holds the value from before the
    // change. An unset variable is put back as an empty one, which the XDG rules treat alike.
    QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    SenzaImpostazioni()
    {
        // The temporary folder holds no settings file, so setDefault() finds nothing of the user's
        // there.
        qputenv("XDG_CONFIG_HOME", t.path().toUtf8());
        qunsetenv("VX_PASSWORD_AMMINISTRATORE_LOCALE");
    }
    ~SenzaImpostazioni()
    {
        qputenv("XDG_CONFIG_HOME", xdg);
        qunsetenv("VX_PASSWORD_AMMINISTRATORE_LOCALE");
    }
};

// `database` stays empty; tests that need one set it afterwards.
TMySQLCredentials credenziali(const char* user, const char* password, const char* server, int port)
{
    TMySQLCredentials c;
    c.credentials.username = QString::fromUtf8(user);
    c.credentials.password = QString::fromUtf8(password);
    c.server = QString::fromUtf8(server);
    c.port = port;
    return c;
}

// What the MySQL client tools read from an option file.
QStringList opzioni_lette(const QString& file)
{
    // MySQL's own parser reads the file back, so the quoting is judged by the program it is meant
    // for. It prints one "--name=value" line for each option in the client group.
    QProcess p;
    p.start(QStringLiteral("my_print_defaults"), {QStringLiteral("--defaults-file=") + file, QStringLiteral("client")});
    EXPECT_TRUE(p.waitForFinished());
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TMySQLCredentials server_di_prova()
{
    const vx_test::ServerAddress s = vx_test::test_server();
    // The toUtf8() temporaries live until the end of this full expression, so the pointers stay
    // valid during the call.
    return credenziali(s.user.toUtf8().constData(), s.password.toUtf8().constData(), s.host.toUtf8().constData(),
                       int(s.port));
}

} // namespace

TEST(MySQLCredentials, TestiPerGliStrumenti)
{
    SenzaImpostazioni s;
    TMySQLCredentials d;
    d.setDefault();
    EXPECT_EQ(d.getMySQLCliCredentialsParams(), QStringLiteral("-u root -pplumbtide -h 127.0.0.1 --port 3306"));
    EXPECT_TRUE(d.database.isEmpty());

    // The override is read at each setDefault() call: the same object takes the new password,
    // while user, host and port stay as they were.
    qputenv("VX_PASSWORD_AMMINISTRATORE_LOCALE", "altra");
    d.setDefault();
    EXPECT_EQ(d.getMySQLCliCredentialsParams(), QStringLiteral("-u root -paltra -h 127.0.0.1 --port 3306"));
    EXPECT_EQ(credenziali("app", "x y", "db01", 3310).getMySQLCliCredentialsParams(),
              QStringLiteral("-u app -px y -h db01 --port 3310"));
}

TEST(MySQLCredentials, Complete)
{
    // Each incomplete row spoils one field of the complete one. No row has a database, so an empty
    // database still counts as complete.
    const struct {
        const char* nome;
        TMySQLCredentials c;
        bool completa;
    } casi[] = {
        {"all set", credenziali("root", "pw", "127.0.0.1", 3306), true},
        {"no server", credenziali("root", "pw", "", 3306), false},
        {"no user", credenziali("", "pw", "127.0.0.1", 3306), false},
        {"no password", credenziali("root", "", "127.0.0.1", 3306), false},
        {"port 0", credenziali("root", "pw", "127.0.0.1", 0), false},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(credentialsAreComplete(c.c), c.completa) << c.nome;
        if (c.completa) {
            EXPECT_NO_THROW(validateCredentialsComplete(c.c, QStringLiteral("incomplete")));
            continue;
        }
        // Caught by hand because the message matters too: it must be the caller's text, unchanged.
        try {
            validateCredentialsComplete(c.c, QStringLiteral("incomplete"));
            ADD_FAILURE() << c.nome << ": no error";
        } catch (const vcl::Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("incomplete")) << c.nome;
        }
    }
}

TEST(MySQLCredentials, FileDiOpzioniSoloDelProprietario)
{
    // In an option file # can start a comment and a backslash starts an escape, so this password
    // comes back intact only if it is quoted and escaped.
    const TMySQLCredentials c = credenziali("root", "p#w \"q\\ r", "127.0.0.1", 3309);
    // Declared outside the block so that the path is still known after the file object is gone.
    QString nome;
    {
        TMySQLCliOptionFile file(c);
        nome = file.fileName();
        EXPECT_EQ(file.arguments(), QStringList{QStringLiteral("--defaults-extra-file=") + nome});
        // Qt also reports the current user's own rights as separate User bits. These are masked
        // out, and what remains must be owner read and write, with nothing for group or others.
        EXPECT_EQ(QFileInfo(nome).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(opzioni_lette(nome),
                  (QStringList{QStringLiteral("--user=root"), QStringLiteral("--password=p#w \"q\\ r"),
                               QStringLiteral("--host=127.0.0.1"), QStringLiteral("--port=3309")}));
    }
    // The file holds the password in clear text, so it must disappear together with its object.
    EXPECT_FALSE(QFileInfo::exists(nome));
}

TEST(MySQLCredentials, NuovaConnessioneDalleCredenziali)
{
    TMySQLCredentials c = credenziali("app", "pw", "db01", 3310);
    // The caller owns the result: it has no Qt parent, as checked below, so nothing else deletes
    // it.
    std::unique_ptr<TMyConnection> senza_database(newConnection(c));
    EXPECT_EQ(senza_database->Server(), QStringLiteral("db01"));
    EXPECT_EQ(senza_database->Username(), QStringLiteral("app"));
    EXPECT_EQ(senza_database->Password(), QStringLiteral("pw"));
    EXPECT_EQ(senza_database->Port(), 3310);
    EXPECT_TRUE(senza_database->Database().isEmpty());
    EXPECT_FALSE(senza_database->Connected());
    EXPECT_EQ(senza_database->parent(), nullptr);

    c.database = QStringLiteral("arc");
    EXPECT_EQ(std::unique_ptr<TMyConnection>(newConnection(c))->Database(), QStringLiteral("arc"));

    c.port = 0;
    const QString incomplete = QStringLiteral("MySQL credentials were not fully specified.");
    // The delete is reached only if no error is raised, so a wrongly accepted set would not leak a
    // connection.
    EXPECT_EQ(vx_test::error_of([&] { delete newConnection(c); }), incomplete);
    // Incomplete credentials raise an error here too, instead of giving the false of a failed
    // connection.
    EXPECT_EQ(vx_test::error_of([&] { credentialsConnect(c); }), incomplete);
}

TEST(DbMySQLCredentials, ConnessioneDiProva)
{
    const QString testo = QStringLiteral("Invalid MySQL credentials.");
    TMySQLCredentials giuste = server_di_prova();
    EXPECT_TRUE(credentialsConnect(giuste));
    EXPECT_EQ(vx_test::error_of([&] { validateCredentialsConnect(giuste, testo); }), QString());
    giuste.database = QStringLiteral("mysql");
    EXPECT_TRUE(credentialsConnect(giuste));

    TMySQLCredentials password_errata = server_di_prova();
    password_errata.credentials.password += QStringLiteral("x");
    TMySQLCredentials nessun_server = server_di_prova();
    // A port with no listener, so the connection attempt is refused.
    nessun_server.port = firstFreePort(41000, QStringLiteral("127.0.0.1"));
    TMySQLCredentials database_mancante = server_di_prova();
    database_mancante.database = QStringLiteral("vx_non_esiste");
    // Each set differs from the working one in a single point: password, port or database. All
    // three end in the caller's text, which does not tell the causes apart.
    for (const TMySQLCredentials& c : {password_errata, nessun_server, database_mancante}) {
        EXPECT_FALSE(credentialsConnect(c)) << c.port << " " << c.database.toStdString();
        EXPECT_EQ(vx_test::error_of([&] { validateCredentialsConnect(c, testo); }), testo);
    }
}
