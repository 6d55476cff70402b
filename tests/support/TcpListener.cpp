#include "TcpListener.h"

#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackSocket.h"

namespace vx_test {

TcpListener::TcpListener(int port)
{
    // The port must be free for a server again at once: shared with the
    // server's own reuse, and connections end with a reset, not TIME_WAIT.
    const LoopbackSocket l = listen_on_loopback(port, 64, true);
    socket_ = l.socket;
    if (socket_ < 0)
        return;
    port_ = l.port;
    thread_ = std::thread([this] {
        for (;;) {
            const int client = ::accept(socket_, nullptr, nullptr);
            if (client < 0)
                return;
            ++accepted_;
            const linger reset{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(client);
        }
    });
}

TcpListener::~TcpListener()
{
    if (socket_ >= 0)
        ::shutdown(socket_, SHUT_RDWR);
    if (thread_.joinable())
        thread_.join();
    if (socket_ >= 0)
        ::close(socket_);
}

} // namespace vx_test
