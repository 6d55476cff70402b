// The SMS service over HTTP against a local listener: what the POST carries,
// and how each answer of the service becomes a result code.
#include "HttpSmsProvider.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

#include "LocalHttpServer.h"

namespace {

// The password holds an ampersand and an equals sign, which would split the form field if they
// were sent unescaped.
sms::account conto()
{
    sms::account a;
    a.login = QStringLiteral("conto");
    a.password = QStringLiteral("p&ss=1");
    a.sender = QStringLiteral("VELMORA");
    return a;
}

} // namespace

TEST(HttpSmsProvider, PostsTheMessageAsAFormAndReturnsTheServicesCode)
{
    // The answer ends in a line feed, which must not keep the code 100 from being recognised as
    // sent.
    vx_test::LocalHttpServer server(200, "100\n");
    // The address ends in a slash here and not in the other tests; the path must come out with a
    // single slash either way.
    sms::http_provider provider(server.url(QStringLiteral("/api/")));
    sms::outgoing m;
    m.number = QStringLiteral("+3902555");
    m.text = QStringLiteral("prezzo 10,50 € & più");
    m.notify = true;
    EXPECT_EQ(provider.send(conto(), m), sms::sent);

    const QStringList requests = server.wait_for_requests(1);
    ASSERT_EQ(requests.size(), 1);
    // The password is never part of the address.
    EXPECT_EQ(requests[0], QStringLiteral("POST /api/invio HTTP/1.1"));
    // The query is split at the separators before its values are decoded, so an escaped ampersand
    // stays inside its value. QUrlQuery does not read a plus as a space, so a space sent that way
    // would fail the comparison of the text.
    const QUrlQuery form(QString::fromUtf8(server.bodies().value(0)));
    const auto value = [&](const char* name) { return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
    EXPECT_EQ(value("login"), QStringLiteral("conto"));
    EXPECT_EQ(value("password"), QStringLiteral("p&ss=1"));
    EXPECT_EQ(value("mittente"), QStringLiteral("VELMORA"));
    EXPECT_EQ(value("numero"), QStringLiteral("+3902555"));
    EXPECT_EQ(value("testo"), QStringLiteral("prezzo 10,50 € & più"));
    // Flash was not set on the message, yet the field is sent, as 0.
    EXPECT_EQ(value("flash"), QStringLiteral("0"));
    EXPECT_EQ(value("notifica"), QStringLiteral("1"));
}

TEST(HttpSmsProvider, AnswersOfTheServiceBecomeResultCodes)
{
    struct caso {
        int status;
        QByteArray body;
        int expected;
    };
    // The HTTP status outranks the body: 500 with the body 100 is a server error although 100
    // alone means sent. A body that is no number, under status 200, becomes the unknown error.
    const caso casi[] = {
        {200, "3", sms::wrong_number},         {200, "10", sms::no_credit},     {401, "", sms::authentication_failed},
        {403, "", sms::authentication_failed}, {500, "100", sms::server_error}, {200, "accettato", sms::unknown_error},
    };
    for (const caso& c : casi) {
        vx_test::LocalHttpServer server(c.status, c.body);
        sms::http_provider provider(server.url(QStringLiteral("/api")));
        EXPECT_EQ(provider.send(conto(), {QStringLiteral("1"), QStringLiteral("x")}), c.expected)
            << c.status << ' ' << c.body.constData();
    }

    // A listener is started only to learn a port number and is gone at the end of the block, so
    // nothing should be listening there when the provider connects.
    int closed_port = 0;
    {
        vx_test::LocalHttpServer gone;
        closed_port = gone.port();
    }
    sms::http_provider unreachable(QStringLiteral("http://127.0.0.1:%1").arg(closed_port), 2000, 3000);
    EXPECT_EQ(unreachable.send(conto(), {QStringLiteral("1"), QStringLiteral("x")}), sms::server_unreachable);
    // A credit below zero means it could not be read, which keeps it apart from a real balance of
    // 0.
    EXPECT_LT(unreachable.credits(conto()), 0);
}

TEST(HttpSmsProvider, ReadsTheCredit)
{
    vx_test::LocalHttpServer server(200, "123456");
    sms::http_provider provider(server.url(QStringLiteral("/api")));
    EXPECT_EQ(provider.credits(conto()), 123456);
    EXPECT_EQ(server.wait_for_requests(1).value(0), QStringLiteral("POST /api/credito HTTP/1.1"));

    vx_test::LocalHttpServer failing(500, "7");
    // The body holds a number, but with status 500 it must not be taken for the credit.
    EXPECT_LT(sms::http_provider(failing.url(QStringLiteral("/api"))).credits(conto()), 0);
}
