#pragma once
// A small HTTP listener on 127.0.0.1 for tests of code that sends requests:
// one thread of plain sockets (there is no Qt Network here) that records the
// request line and body of every request and answers each with the same
// status and body, then closes the connection.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vx_test {

class LocalHttpServer {
public:
    explicit LocalHttpServer(int status = 200, QByteArray body = "ok");
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path (which starts with "/").
    QString url(const QString& path) const;
    // The request lines ("GET /x HTTP/1.1") received so far, after waiting
    // up to `timeout_ms` for at least `count` of them.
    QStringList wait_for_requests(int count, int timeout_ms = 5000);
    // The bodies of the requests received so far (empty for a GET), in order.
    QList<QByteArray> bodies();

private:
    void serve();
    void answer(int client);

    int listener_ = -1;
    int port_ = 0;
    int status_;
    QByteArray body_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable arrived_;
    QStringList requests_;
    QList<QByteArray> bodies_;
    std::thread thread_;
};

} // namespace vx_test
