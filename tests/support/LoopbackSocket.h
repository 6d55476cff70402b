#pragma once
// The listening socket the tests' small servers share: TCP on 127.0.0.1.

namespace vx_test {

struct LoopbackSocket {
    int socket = -1; // -1 when it could not listen
    int port = 0;    // the port it listens on
};

// Listens on `port` (0: any free one). With `reuse_address` a server may take
// the port again as soon as the socket is gone.
LoopbackSocket listen_on_loopback(int port, int backlog, bool reuse_address);

} // namespace vx_test
