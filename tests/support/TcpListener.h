#pragma once
// A TCP listener on 127.0.0.1 that takes a port for a test: it accepts each
// connection on a thread of its own, counts it and resets it at once, so a
// client trying to talk to a server there fails quickly, and a server can
// take the port as soon as the listener is gone.
#include <atomic>
#include <thread>

namespace vx_test {

class TcpListener {
public:
    // Listens on `port`; port() is 0 when it could not.
    explicit TcpListener(int port);
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    int port() const { return port_; }
    int accepted() const { return accepted_; }

private:
    int socket_ = -1;
    int port_ = 0;
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

} // namespace vx_test
