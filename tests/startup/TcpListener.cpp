#include "TcpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vx_test {

TcpListener::TcpListener(int port)
{
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port must be free for a server again at once: shared with the
    // server's own reuse, and connections end with a reset, not TIME_WAIT.
    const int yes = 1;
    ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(socket_, 64) != 0)
        return;
    port_ = port;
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
