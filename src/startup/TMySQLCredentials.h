#pragma once
// How to reach a MySQL server: credentials, host, port and default database,
// with the checks the local server manager makes before it talks to one.
#include <QString>
#include <QStringList>
#include <memory>

#include "TCredentials.h"

class QTemporaryFile;
class TMyConnection;

struct TMySQLCredentials {
    TCredentials credentials;
    QString server;
    int port = 0;
    QString database;

    // "-u <user> -p<password> -h <server> --port <port>", for callers that
    // show it. It must never reach a process: "Launching programs" in
    // SystemUtils.h declares that no program of this system gets a password
    // in its arguments. Tools get it through TMySQLCliOptionFile.
    QString getMySQLCliCredentialsParams() const;
    // root, the local administrator password, 127.0.0.1, port 3306.
    void setDefault();
};

// The default credentials of the local server.
TMySQLCredentials defaultMySQLCredentials();

// Server, user and password not empty and port not 0.
bool credentialsAreComplete(const TMySQLCredentials& credentials);
// Raises `errorText` when the credentials are not complete.
void validateCredentialsComplete(const TMySQLCredentials& credentials, const QString& errorText);
// Whether a connection with the credentials can be opened now (it is closed
// again). A failure to connect is the answer, not an error; incomplete
// credentials still raise.
bool credentialsConnect(const TMySQLCredentials& credentials);
// Raises `errorText` when credentialsConnect is false.
void validateCredentialsConnect(const TMySQLCredentials& credentials, const QString& errorText);

// A new, unconnected connection with the credentials' server, user,
// password, port and (when given) database; the caller owns it. Incomplete
// credentials raise "MySQL credentials were not fully specified.".
TMyConnection* newConnection(const TMySQLCredentials& credentials);

// A client option file with the credentials, readable only by its owner and
// removed when the object goes: the way to give the password to the server's
// command-line tools. Pass arguments() first on the tool's command line and
// keep the object until the tool has ended.
class TMySQLCliOptionFile {
public:
    explicit TMySQLCliOptionFile(const TMySQLCredentials& credentials);
    ~TMySQLCliOptionFile();
    TMySQLCliOptionFile(const TMySQLCliOptionFile&) = delete;
    TMySQLCliOptionFile& operator=(const TMySQLCliOptionFile&) = delete;

    QString fileName() const;
    // {"--defaults-extra-file=<file>"}: must come before the tool's other options.
    QStringList arguments() const;

private:
    std::unique_ptr<QTemporaryFile> file_;
};
