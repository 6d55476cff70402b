/*
 * Turns one set of MySQL credentials into the forms its users need: a connection object, a
 * yes-or-no connection test, and a temporary option file for command-line tools. Completeness is
 * checked in newConnection, so the connection test goes through that check too. The option file
 * does not check it: it writes the fields as they are. Its text is built in memory first, then
 * written to a file that lives as long as its TMySQLCliOptionFile.
 */
#include "TMySQLCredentials.h"

#include <QDir>
#include <QTemporaryFile>

#include "EDatabaseError.h"
#include "Exception.h"
#include "TMyConnection.h"
#include "impostazioni_installazione.h"

namespace {

// An option-file value in double quotes, so that "#", blanks and quotes in a
// password keep their meaning.
QString option_value(const QString& value)
{
    QString escaped;
    // The backslash is escaped as well as the quote, since it starts an escape in an option file.
    // The password a"b\c is written as "a\"b\\c", and a line break becomes \n, so a value cannot
    // run on into a second line.
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\': escaped += QStringLiteral("\\\\"); break;
        case u'"': escaped += QStringLiteral("\\\""); break;
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        default: escaped += c;
        }
    }
    return u'"' + escaped + u'"';
}

// The "client" group is the one the MySQL command-line tools read. The port is a number and needs
// no quotes.
QByteArray option_file_text(const TMySQLCredentials& c)
{
    QString text = QStringLiteral("[client]\n");
    text += QStringLiteral("user=") + option_value(c.credentials.username) + u'\n';
    text += QStringLiteral("password=") + option_value(c.credentials.password) + u'\n';
    text += QStringLiteral("host=") + option_value(c.server) + u'\n';
    text += QStringLiteral("port=") + QString::number(c.port) + u'\n';
    return text.toUtf8();
}

} // namespace

QString TMySQLCredentials::getMySQLCliCredentialsParams() const
{
    return QStringLiteral("-u ") + credentials.username + QStringLiteral(" -p") + credentials.password +
        QStringLiteral(" -h ") + server + QStringLiteral(" --port ") + QString::number(port);
}

void TMySQLCredentials::setDefault() { *this = defaultMySQLCredentials(); }

TMySQLCredentials defaultMySQLCredentials()
{
    TMySQLCredentials c;
    c.credentials.username = QStringLiteral("root");
    c.credentials.password = password_amministratore_locale();
    c.server = QStringLiteral("127.0.0.1");
    c.port = 3306;
    return c;
}

bool credentialsAreComplete(const TMySQLCredentials& c)
{
    return !c.server.isEmpty() && !c.credentials.username.isEmpty() && !c.credentials.password.isEmpty() && c.port != 0;
}

void validateCredentialsComplete(const TMySQLCredentials& credentials, const QString& errorText)
{
    if (!credentialsAreComplete(credentials))
        throw vcl::Exception(errorText);
}

bool credentialsConnect(const TMySQLCredentials& credentials)
{
    // Made outside the try block, so that incomplete credentials raise instead of counting as
    // "no". The catch below takes database errors; other exceptions pass through to the caller.
    const std::unique_ptr<TMyConnection> connection(newConnection(credentials));
    try {
        connection->Connect();
    } catch (const EDatabaseError&) {
        // Refused, unreachable, wrong password: all mean "no".
        return false;
    }
    connection->Disconnect();
    return true;
}

void validateCredentialsConnect(const TMySQLCredentials& credentials, const QString& errorText)
{
    if (!credentialsConnect(credentials))
        throw vcl::Exception(errorText);
}

TMyConnection* newConnection(const TMySQLCredentials& credentials)
{
    validateCredentialsComplete(credentials, QStringLiteral("MySQL credentials were not fully specified."));
    // Held by a unique_ptr until the last line, so the object is freed if a setter raises;
    // release() then hands it to the caller.
    auto connection = std::make_unique<TMyConnection>();
    connection->set_Server(credentials.server);
    connection->set_Username(credentials.credentials.username);
    connection->set_Password(credentials.credentials.password);
    connection->set_Port(credentials.port);
    if (!credentials.database.isEmpty())
        connection->set_Database(credentials.database);
    connection->set_LoginPrompt(false);
    return connection.release();
}

TMySQLCliOptionFile::TMySQLCliOptionFile(const TMySQLCredentials& credentials)
    : file_(std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/vx-mysql-XXXXXX.cnf")))
{
    // The file is made owner-only before the password goes in.
    const QByteArray text = option_file_text(credentials);
    // The order matters: open() creates the file and gives it its name, the rights are narrowed,
    // and then the text is written. The first step that fails skips the rest. flush() is part of
    // the test because a write may so far have reached just the buffer.
    if (!file_->open() || !file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file_->write(text) != text.size() || !file_->flush())
        throw vcl::Exception(QStringLiteral("Cannot write the MySQL client option file: ") + file_->errorString());
    // Closing keeps the file on disk under its name, for the tool to open; QTemporaryFile removes
    // it when it is destroyed.
    file_->close();
}

// Defined here because the header only declares QTemporaryFile, and the unique_ptr needs the full
// type to delete it.
TMySQLCliOptionFile::~TMySQLCliOptionFile() = default;

QString TMySQLCliOptionFile::fileName() const { return file_->fileName(); }

QStringList TMySQLCliOptionFile::arguments() const { return {QStringLiteral("--defaults-extra-file=") + fileName()}; }
