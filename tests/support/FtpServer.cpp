/*
 * Starts an external vsftpd process for a test and finds out whether it is usable by talking to
 * it. The constructor makes the folders inside the temporary directory, then start() writes the
 * configuration, launches the program and polls answers() until the greeting arrives. Only then is
 * port_ set, so it doubles as the running flag. The destructor kills the process before the
 * temporary folder is removed.
 */
#include "FtpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "LoopbackSocket.h"

namespace vx_test {

namespace {

const char* const vsftpd_program = "/usr/sbin/vsftpd";

QString launching_user()
{
    // getpwuid() gives null for a user id without a passwd entry, as can happen in a container;
    // the name "root" stands in then.
    const passwd* p = ::getpwuid(::getuid());
    return p ? QString::fromLocal8Bit(p->pw_name) : QStringLiteral("root");
}

// A port nobody listens on now; vsftpd takes it right after.
int free_port()
{
    const LoopbackSocket s = listen_on_loopback(0, 1, true);
    // The listener must be gone before vsftpd can bind the same port.
    if (s.socket >= 0)
        ::close(s.socket);
    return s.port;
}

// The server's greeting came on a connection to it.
bool answers(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    // One second at most for the greeting, so a peer that accepts and stays silent cannot hold up
    // the polling in start().
    timeval wait{1, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    char greeting[4] = {};
    // The 220 is FTP's "service ready" reply. MSG_WAITALL asks for all three digits even if TCP
    // delivers them in pieces.
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::recv(s, greeting, 3, MSG_WAITALL) == 3 && QByteArray(greeting, 3) == "220";
    ::close(s);
    return ok;
}

} // namespace

FtpServer::FtpServer()
{
    if (!QFile::exists(QString::fromLatin1(vsftpd_program))) {
        error_ = QStringLiteral("vsftpd is not installed");
        return;
    }
    QDir(dir_.path()).mkpath(QStringLiteral("root/upload/sotto"));
    QDir(dir_.path()).mkpath(QStringLiteral("empty"));
    // Up to three attempts, each on a newly chosen port. The loop ends once start() has set port_.
    // A failed attempt's process is killed and waited for, because QProcess does not start again
    // while the previous program runs.
    for (int attempt = 0; attempt < 3 && !running(); ++attempt)
        if (!start(free_port()))
            process_.kill(), process_.waitForFinished(2000);
}

FtpServer::~FtpServer()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString FtpServer::root(const QString& relative) const
{
    const QString r = dir_.path() + QStringLiteral("/root");
    return relative.isEmpty() ? r : r + u'/' + relative;
}

bool FtpServer::start(int port)
{
    const QString user = launching_user();
    const QString conf = dir_.path() + QStringLiteral("/vsftpd.conf");
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // With background=NO vsftpd stays in the foreground, so process_ remains the server itself and
    // killing it stops the server.
    const QStringList lines = {QStringLiteral("listen=YES"),
                               QStringLiteral("listen_ipv6=NO"),
                               QStringLiteral("listen_address=127.0.0.1"),
                               QStringLiteral("listen_port=%1").arg(port),
                               QStringLiteral("background=NO"),
                               QStringLiteral("run_as_launching_user=YES"),
                               QStringLiteral("nopriv_user=") + user,
                               QStringLiteral("ftp_username=") + user,
                               QStringLiteral("anonymous_enable=YES"),
                               QStringLiteral("no_anon_password=YES"),
                               QStringLiteral("local_enable=NO"),
                               QStringLiteral("write_enable=YES"),
                               QStringLiteral("anon_upload_enable=YES"),
                               QStringLiteral("anon_mkdir_write_enable=YES"),
                               QStringLiteral("anon_other_write_enable=YES"),
                               QStringLiteral("anon_umask=022"),
                               QStringLiteral("anon_root=") + root(),
                               QStringLiteral("pasv_enable=YES"),
                               QStringLiteral("pasv_address=127.0.0.1"),
                               QStringLiteral("port_enable=YES"),
                               QStringLiteral("connect_from_port_20=NO"),
                               QStringLiteral("seccomp_sandbox=NO"),
                               QStringLiteral("isolate=NO"),
                               QStringLiteral("isolate_network=NO"),
                               QStringLiteral("secure_chroot_dir=") + dir_.path() + QStringLiteral("/empty"),
                               QStringLiteral("xferlog_enable=NO"),
                               QStringLiteral("syslog_enable=NO"),
                               QStringLiteral("vsftpd_log_file=") + dir_.path() + QStringLiteral("/vsftpd.log"),
                               QStringLiteral("dual_log_enable=NO"),
                               QStringLiteral("tcp_wrappers=NO"),
                               QStringLiteral("ssl_enable=NO")};
    f.write(lines.join(u'\n').toUtf8() + '\n');
    // Closing flushes the text to disk before vsftpd reads it.
    f.close();
    // Merged, so that readAll() below also returns what vsftpd wrote to standard error.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QString::fromLatin1(vsftpd_program), {conf});
    if (!process_.waitForStarted(5000)) {
        error_ = process_.errorString();
        return false;
    }
    // Polled: vsftpd says nothing when it is ready.
    QDeadlineTimer deadline(5000);
    // Stops early when vsftpd exits by itself, instead of waiting out the five seconds.
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        if (answers(port)) {
            port_ = port;
            return true;
        }
        QThread::msleep(20);
    }
    // Reached on a timeout or an early exit: port_ is still 0, and whatever the process printed
    // becomes the reason.
    error_ = QString::fromLocal8Bit(process_.readAll());
    return false;
}

} // namespace vx_test
