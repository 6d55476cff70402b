#include "SystemUtils.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Exception.h"

namespace {

// A TCP listener on 127.0.0.1 that never accepts: connections still succeed.
class Listener {
public:
    explicit Listener(int port = 0)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0) {
            close();
            return;
        }
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() { close(); }
    bool ok() const { return fd_ >= 0; }
    int port() const { return port_; }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

const QString kLocal = QStringLiteral("127.0.0.1");

} // namespace

TEST(Ports, TakenAndFreePorts)
{
    Listener held;
    ASSERT_TRUE(held.ok());
    Listener closed;
    ASSERT_TRUE(closed.ok());
    const int free_port = closed.port();
    closed.close();

    struct Case {
        QString host;
        int port;
        bool free;
    } cases[] = {
        {kLocal, held.port(), false},
        {QStringLiteral("localhost"), held.port(), false},
        {kLocal, free_port, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPortFree(c.host, c.port), c.free) << c.host.toStdString() << ":" << c.port;
}

TEST(Ports, FirstFreePortSkipsTheTakenOne)
{
    // Two neighbouring ports of our own; the second is then let go.
    for (int attempt = 0; attempt < 20; ++attempt) {
        Listener first;
        ASSERT_TRUE(first.ok());
        Listener second(first.port() + 1);
        if (!second.ok())
            continue;
        second.close();
        EXPECT_EQ(firstFreePort(first.port(), kLocal), first.port() + 1);
        return;
    }
    FAIL() << "no two neighbouring free ports";
}

TEST(Ports, NoFreePortIsARangeError)
{
    Listener last(65535);
    if (!last.ok())
        GTEST_SKIP() << "port 65535 is in use";
    EXPECT_THROW(firstFreePort(65535, kLocal), vcl::Exception);
    EXPECT_THROW(firstFreePort(65536, kLocal), vcl::Exception);
}
