/*
 * Gives every complete HTTP request the same fixed reply from a background thread and records what
 * was sent. The listener is open before the thread starts, so url() can be used right after
 * construction. serve() takes one connection at a time, and answer() appends to the lists that
 * mutex_ guards.
 */
#include "LocalHttpServer.h"

#include <chrono>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackSocket.h"

namespace vx_test {

namespace {

qsizetype content_length(const QByteArray& head)
{
    // Header names are compared without regard to case; without this header the body counts as
    // empty.
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return line.mid(colon + 1).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

LocalHttpServer::LocalHttpServer(int status, QByteArray body) : status_(status), body_(std::move(body))
{
    const LoopbackSocket l = listen_on_loopback(0, 8, false);
    if (l.socket < 0)
        throw std::runtime_error("test HTTP server: no listening socket");
    listener_ = l.socket;
    port_ = l.port;
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // serve() sees the flag after its 20 ms poll or the current client; the listener is closed
    // only once the thread no longer uses it.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

QString LocalHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_) + path;
}

QStringList LocalHttpServer::wait_for_requests(int count, int timeout_ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // On a timeout the list returned is shorter than count.
    arrived_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return requests_.size() >= count; });
    return requests_;
}

QList<QByteArray> LocalHttpServer::bodies()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return bodies_;
}

void LocalHttpServer::serve()
{
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            answer(client);
            ::close(client);
        }
    }
}

void LocalHttpServer::answer(int client)
{
    QByteArray request;
    char buffer[4096];
    // Two seconds of silence, a closed connection or an error give up the request, which is then
    // neither answered nor recorded.
    const auto read_more = [&] {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return false;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        request.append(buffer, n);
        return true;
    };
    while (!request.contains("\r\n\r\n"))
        if (!read_more())
            return;
    const qsizetype head_end = request.indexOf("\r\n\r\n") + 4;
    const qsizetype length = content_length(request.left(head_end));
    // Part of the body may have arrived with the head.
    while (request.size() - head_end < length)
        if (!read_more())
            return;
    const QByteArray reply = "HTTP/1.1 " + QByteArray::number(status_) +
        " X\r\nContent-Length: " + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    ::send(client, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded after the reply is sent, so a client may have its answer slightly before the
        // request shows up here.
        requests_ << QString::fromUtf8(request.left(request.indexOf("\r\n")));
        bodies_ << request.mid(head_end, length);
    }
    arrived_.notify_all();
}

} // namespace vx_test
