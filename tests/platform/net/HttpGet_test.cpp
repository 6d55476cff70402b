/*
 * Calls net::http_get against a LocalHttpServer and checks the body returned, the request line
 * that reached the server and the failures. error_of gives the message of the exception, or an
 * empty string when the request succeeds.
 */
#include "HttpGet.h"

#include <gtest/gtest.h>
#include <thread>

#include "Exception.h"
#include "LocalHttpServer.h"

namespace {

QString error_of(const QString& url)
{
    try {
        net::http_get(url, {2000, 3000});
    } catch (const vcl::Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(HttpGet, ReturnsTheBodyOfTheAnswer)
{
    vx_test::LocalHttpServer server(200, "risposta");
    EXPECT_EQ(net::http_get(server.url(QStringLiteral("/chiama?numero=%2B39025&interno=12"))), "risposta");
    // The request line shows the query sent as written: %2B must stay encoded, since a bare + in a
    // query is commonly read as a space.
    EXPECT_EQ(server.wait_for_requests(1),
              QStringList{QStringLiteral("GET /chiama?numero=%2B39025&interno=12 HTTP/1.1")});
}

TEST(HttpGet, FailuresRaise)
{
    vx_test::LocalHttpServer not_found(404, "");
    EXPECT_EQ(error_of(not_found.url(QStringLiteral("/manca"))), QStringLiteral("HTTP error 404"));

    int closed_port = 0;
    {
        // Taking a port and then destroying the server yields a port number on which nothing
        // listens any more.
        vx_test::LocalHttpServer gone;
        closed_port = gone.port();
    }
    EXPECT_FALSE(error_of(QStringLiteral("http://127.0.0.1:%1/").arg(closed_port)).isEmpty());
    // Only HTTP is spoken: a file URL is refused, not read.
    EXPECT_FALSE(error_of(QStringLiteral("file:///etc/hostname")).isEmpty());
}

TEST(HttpGet, WorksOnSeveralThreadsAtOnce)
{
    vx_test::LocalHttpServer server;
    std::vector<std::thread> threads;
    // Atomic because four threads may add to it at once.
    std::atomic<int> ok{0};
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            if (net::http_get(server.url(QStringLiteral("/t%1").arg(i))) == "ok")
                ++ok;
        });
    // Joining comes before ok is read and before the server goes out of scope while threads still
    // use it.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(ok, 4);
    EXPECT_EQ(server.wait_for_requests(4).size(), 4);
}
