/*
 * Tests the port checks against real listening sockets. A TcpListener asked for port 0 gets a port
 * chosen by the system, and one whose port() is 0 afterwards failed to listen.
 */
#include "SystemUtils.h"

#include <gtest/gtest.h>
#include <optional>

#include "Exception.h"
#include "TcpListener.h"

using vx_test::TcpListener;

namespace {

const QString kLocal = QStringLiteral("127.0.0.1");

} // namespace

TEST(Ports, TakenAndFreePorts)
{
    TcpListener held(0);
    ASSERT_NE(held.port(), 0);
    std::optional<TcpListener> closed(std::in_place, 0);
    ASSERT_NE(closed->port(), 0);
    const int free_port = closed->port();
    // Closing the listener leaves a number that was usable a moment ago, which serves as the free
    // port.
    closed.reset();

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
        TcpListener first(0);
        ASSERT_NE(first.port(), 0);
        // If first got 40000, this tries 40001. When that is taken, the loop starts over with a
        // new pair.
        std::optional<TcpListener> second(std::in_place, first.port() + 1);
        if (second->port() == 0)
            continue;
        second.reset();
        EXPECT_EQ(firstFreePort(first.port(), kLocal), first.port() + 1);
        return;
    }
    FAIL() << "no two neighbouring free ports";
}

TEST(Ports, NoFreePortIsARangeError)
{
    TcpListener last(65535);
    if (last.port() == 0)
        GTEST_SKIP() << "port 65535 is in use";
    // The highest port is held, so the search has nowhere to go. 65536 starts beyond the range.
    EXPECT_THROW(firstFreePort(65535, kLocal), vcl::Exception);
    EXPECT_THROW(firstFreePort(65536, kLocal), vcl::Exception);
}
