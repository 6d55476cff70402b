#pragma once
// A private vsftpd on a free loopback port for the upload tests: its own
// configuration in a temporary folder, anonymous logins only, uploads into
// the writable folder "upload" (and its "sotto"), passive and active mode.
// Runs as the launching user. Stopped when it goes.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vx_test {

class FtpServer {
public:
    FtpServer();
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    // False when vsftpd is missing or did not start (the reason in error()).
    bool running() const { return port_ != 0; }
    QString error() const { return error_; }
    int port() const { return port_; }
    // The server's root on disk, or `relative` inside it.
    QString root(const QString& relative = QString()) const;

private:
    bool start(int port);
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    QString error_;
};

} // namespace vx_test
