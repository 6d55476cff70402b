#include "TMySQLCredentials.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TempFolder.h"

namespace {

// No settings file of the machine's user, no override: the built-in default.
struct SenzaImpostazioni {
    vx_test::TempFolder t;
    QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    SenzaImpostazioni()
    {
        qputenv("XDG_CONFIG_HOME", t.path().toUtf8());
        qunsetenv("VX_PASSWORD_AMMINISTRATORE_LOCALE");
    }
    ~SenzaImpostazioni()
    {
        qputenv("XDG_CONFIG_HOME", xdg);
        qunsetenv("VX_PASSWORD_AMMINISTRATORE_LOCALE");
    }
};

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
    QProcess p;
    p.start(QStringLiteral("my_print_defaults"), {QStringLiteral("--defaults-file=") + file, QStringLiteral("client")});
    EXPECT_TRUE(p.waitForFinished());
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(MySQLCredentials, TestiPerGliStrumenti)
{
    SenzaImpostazioni s;
    TMySQLCredentials d;
    d.setDefault();
    EXPECT_EQ(d.getMySQLCliCredentialsParams(), QStringLiteral("-u root -pplumbtide -h 127.0.0.1 --port 3306"));
    EXPECT_TRUE(d.database.isEmpty());

    qputenv("VX_PASSWORD_AMMINISTRATORE_LOCALE", "altra");
    d.setDefault();
    EXPECT_EQ(d.getMySQLCliCredentialsParams(), QStringLiteral("-u root -paltra -h 127.0.0.1 --port 3306"));
    EXPECT_EQ(credenziali("app", "x y", "db01", 3310).getMySQLCliCredentialsParams(),
              QStringLiteral("-u app -px y -h db01 --port 3310"));
}

TEST(MySQLCredentials, Complete)
{
    const struct { const char* nome; TMySQLCredentials c; bool completa; } casi[] = {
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
    const TMySQLCredentials c = credenziali("root", "p#w \"q\\ r", "127.0.0.1", 3309);
    QString nome;
    {
        TMySQLCliOptionFile file(c);
        nome = file.fileName();
        EXPECT_EQ(file.arguments(), QStringList{QStringLiteral("--defaults-extra-file=") + nome});
        EXPECT_EQ(QFileInfo(nome).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(opzioni_lette(nome), (QStringList{QStringLiteral("--user=root"),
                                                    QStringLiteral("--password=p#w \"q\\ r"),
                                                    QStringLiteral("--host=127.0.0.1"), QStringLiteral("--port=3309")}));
    }
    EXPECT_FALSE(QFileInfo::exists(nome));
}
