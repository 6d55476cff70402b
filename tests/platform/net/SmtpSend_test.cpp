/*
 * Builds mail messages and sends them to an SmtpSink, a server inside the test that records what
 * it receives and can be told to refuse. The MailMessage tests check addresses and headers as text
 * alone; the SmtpSend tests run net::send_mail and then read the sink; the SmtpLogin tests run
 * net::check_login, which must deliver nothing. Most cases start from messaggio_semplice and
 * server_di and change one thing, and errore_di catches the SmtpError so that its reply and
 * refused recipients can be examined.
 */
#include "SmtpSend.h"

#include <gtest/gtest.h>
#include <optional>

#include "MailMessage.h"
#include "SmtpSink.h"
#include "TempFolder.h"

using vx_test::SinkTls;
using vx_test::SmtpSink;

namespace {

net::MailMessage messaggio_semplice()
{
    net::MailMessage m;
    m.from = QStringLiteral("\"Mario Rossi\" <mario@ditta.it>");
    // The same address as in From, but bare, without the display name.
    m.sender = QStringLiteral("mario@ditta.it");
    m.to = {QStringLiteral("anna@cliente.it")};
    m.subject = QStringLiteral("Offerta n. 12");
    m.body = QStringLiteral("Buongiorno,\nin allegato l'offerta.");
    return m;
}

net::SmtpServer server_di(const SmtpSink& sink, net::SmtpSecurity sicurezza)
{
    net::SmtpServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = sink.port();
    s.security = sicurezza;
    // Short limits, so that a sink that does not answer fails the test instead of hanging it.
    s.connect_timeout_ms = 3000;
    s.stall_timeout_ms = 3000;
    return s;
}

// The failure of a send, or nothing when it went.
std::optional<net::SmtpError> errore_di(const net::SmtpServer& s, const net::TlsSettings& tls,
                                        const net::MailMessage& m)
{
    try {
        net::send_mail(s, tls, m);
    } catch (const net::SmtpError& e) {
        // Only SmtpError is caught. A plain vcl::Exception, such as the one for a missing
        // recipient, is not turned into a result here.
        return e;
    }
    return std::nullopt;
}

} // namespace

TEST(MailMessage, AddressListsSplitOutsideQuotes)
{
    // Both comma and semicolon separate, the empty piece between ";;" is dropped and blanks are
    // trimmed. The comma inside "Rossi, Mario" is quoted, so that entry stays whole.
    EXPECT_EQ(
        net::split_addresses({QStringLiteral(" a@x.it, b@y.it;;c@z.it "), QStringLiteral("\"Rossi, Mario\" <m@x.it>")}),
        (QStringList{QStringLiteral("a@x.it"), QStringLiteral("b@y.it"), QStringLiteral("c@z.it"),
                     QStringLiteral("\"Rossi, Mario\" <m@x.it>")}));
    EXPECT_EQ(net::bare_address(QStringLiteral("\"Rossi, Mario\" <m@x.it>")), QStringLiteral("m@x.it"));
}

TEST(MailMessage, TextBeyondAsciiTravelsAsEncodedWords)
{
    EXPECT_EQ(net::encode_header_text(QStringLiteral("Offerta n. 12")), "Offerta n. 12");
    // Only the display name is encoded, and its quotes go; the address stays readable. The ò is
    // the two UTF-8 bytes C3 B2 inside the base64.
    EXPECT_EQ(net::encode_mailbox(QStringLiteral("\"Niccolò\" <n@x.it>")), "=?utf-8?B?TmljY29sw7I=?= <n@x.it>");
    // A line break in the subject cannot start a header of its own.
    const QByteArray subject = net::encode_header_text(QStringLiteral("prova\r\nBcc: spia@x.it"));
    EXPECT_FALSE(subject.contains('\n'));
    // The line break is enough to have the whole text encoded, although every character in it is
    // ASCII.
    EXPECT_TRUE(subject.startsWith("=?utf-8?B?"));
    // Long text is cut into words of at most 75 characters, never inside a character.
    const QByteArray lungo = net::encode_header_text(QString(60, QChar(0x00E8)));
    // Each è takes two bytes. A word of 75 leaves 63 characters for base64, of which 60 are usable
    // in groups of four: 45 bytes, so 22 whole letters. Sixty letters therefore need at least
    // three words.
    for (const QByteArray& word : lungo.split(' ')) {
        EXPECT_LE(word.size(), 75);
        // Skips the 10 characters of "=?utf-8?B?" and drops the 2 of "?=", hence size minus 12.
        // Each word must decode to valid UTF-8 by itself, which fails if a letter is split between
        // two words.
        EXPECT_TRUE(QByteArray::fromBase64(word.mid(10, word.size() - 12)).isValidUtf8());
    }
}

TEST(MailMessage, HeadersKeepBlindCopiesOutAndRefuseBrokenAddresses)
{
    net::MailMessage m = messaggio_semplice();
    m.cc = {QStringLiteral("c1@x.it;c2@x.it")};
    m.bcc = {QStringLiteral("nascosto@x.it")};
    m.reply_to = QStringLiteral("mario@ditta.it");
    const QList<QByteArray> headers = net::message_headers(m, QDateTime::currentDateTime());
    const QByteArray text = headers.join("\n");
    // The line breaks on both sides make the match cover a whole header line, not a piece of a
    // longer one.
    EXPECT_TRUE(text.contains("\nFrom: \"Mario Rossi\" <mario@ditta.it>\n"));
    // The semicolon of the input comes out as a comma, the separator that mail headers use.
    EXPECT_TRUE(text.contains("\nCc: c1@x.it, c2@x.it\n"));
    EXPECT_TRUE(text.contains("\nReply-To: mario@ditta.it\n"));
    EXPECT_FALSE(text.contains("nascosto"));
    // The blind copy is missing from the headers but must be here, since the envelope decides who
    // receives the mail. The order is to, cc, bcc.
    EXPECT_EQ(net::envelope_recipients(m),
              (QStringList{QStringLiteral("anna@cliente.it"), QStringLiteral("c1@x.it"), QStringLiteral("c2@x.it"),
                           QStringLiteral("nascosto@x.it")}));
    EXPECT_EQ(net::envelope_sender(m), QStringLiteral("mario@ditta.it"));

    // A line break inside an address would begin a Bcc header. A subject can be encoded to prevent
    // that, but an address is refused.
    m.cc = {QStringLiteral("c1@x.it\r\nBcc: spia@x.it")};
    EXPECT_THROW(net::message_headers(m, QDateTime::currentDateTime()), vcl::Exception);
}

TEST(SmtpSend, PlainSendWithLoginCopiesAndAttachments)
{
    SmtpSink sink;
    vx_test::TempFolder cartella;
    cartella.write_bytes(QStringLiteral("listino.pdf"), QByteArray("%PDF contenuto del listino"));
    net::MailMessage m = messaggio_semplice();
    m.cc = {QStringLiteral("copia@x.it")};
    m.bcc = {QStringLiteral("nascosto@x.it")};
    m.attachments = {cartella.path(QStringLiteral("listino.pdf"))};
    net::SmtpServer s = server_di(sink, net::SmtpSecurity::none);
    s.username = QStringLiteral("mario");
    s.password = QStringLiteral("segreta!");
    net::send_mail(s, {}, m);

    // The sink is asked to wait for the message, and the size is asserted before the first element
    // is used.
    const auto arrivati = sink.wait_for_messages(1);
    ASSERT_EQ(arrivati.size(), 1u);
    const vx_test::SinkMessage& a = arrivati[0];
    EXPECT_EQ(a.mail_from, QStringLiteral("mario@ditta.it"));
    EXPECT_EQ(a.recipients,
              (QStringList{QStringLiteral("anna@cliente.it"), QStringLiteral("copia@x.it"),
                           QStringLiteral("nascosto@x.it")}));
    EXPECT_EQ(a.user, QStringLiteral("mario"));
    EXPECT_EQ(a.password, QStringLiteral("segreta!"));
    // An empty version means that the session was never encrypted.
    EXPECT_TRUE(a.tls_version.isEmpty());
    EXPECT_EQ(a.header(QStringLiteral("To")), QStringLiteral("anna@cliente.it"));
    EXPECT_EQ(a.header(QStringLiteral("Cc")), QStringLiteral("copia@x.it"));
    // header() gives an empty string for a header that is not there, so this shows that the Bcc
    // line was not sent.
    EXPECT_EQ(a.header(QStringLiteral("Bcc")), QString());
    EXPECT_EQ(a.header(QStringLiteral("Subject")), QStringLiteral("Offerta n. 12"));
    EXPECT_TRUE(a.header(QStringLiteral("Content-Type")).startsWith(QStringLiteral("multipart/mixed")));
    EXPECT_TRUE(a.data.contains("listino.pdf"));
    // The 26 bytes of content make 36 base64 characters, short enough to stay on one line, so the
    // search needs no allowance for wrapping.
    EXPECT_TRUE(a.data.contains(QByteArray("%PDF contenuto del listino").toBase64()));
    EXPECT_TRUE(a.data.contains("in allegato l'offerta."));
}

TEST(SmtpSend, CallerBuiltMimeGoesAsItIs)
{
    SmtpSink sink;
    net::MailMessage m = messaggio_semplice();
    // The body already holds its MIME parts and extra_headers describe them, so the sender must
    // not wrap it in a structure of its own.
    m.mime_body = true;
    // The third entry begins with a tab and so continues the Content-Type line; the entries must
    // go out adjacent and in this order.
    m.extra_headers = {QStringLiteral("MIME-Version: 1.0"), QStringLiteral("Content-Type: multipart/alternative;"),
                       QStringLiteral("\tboundary=\"----=_TEXT_AND_HTML_BOUNDARY_\"")};
    // One line starts with a dot, which SMTP doubles in transit and the receiver strips again. It
    // must arrive with a single dot, and the bare line feeds must arrive as CR LF.
    m.body = QStringLiteral("This is a multi-part message in MIME format\n\n------=_TEXT_AND_HTML_BOUNDARY_\n"
                            "Content-Type: text/plain\n\nciao\n.riga col punto\n------=_TEXT_AND_HTML_BOUNDARY_--\n");
    net::send_mail(server_di(sink, net::SmtpSecurity::none), {}, m);
    const auto arrivati = sink.wait_for_messages(1);
    ASSERT_EQ(arrivati.size(), 1u);
    const QByteArray& data = arrivati[0].data;
    // Read back, the folded header is one line, with a single space where the break and the tab
    // were.
    EXPECT_EQ(arrivati[0].header(QStringLiteral("Content-Type")),
              QStringLiteral("multipart/alternative; boundary=\"----=_TEXT_AND_HTML_BOUNDARY_\""));
    // The leading empty line is the end of the headers, so this compares the whole body and shows
    // that nothing was added before or after it.
    EXPECT_TRUE(data.endsWith("\r\n\r\nThis is a multi-part message in MIME format\r\n\r\n"
                              "------=_TEXT_AND_HTML_BOUNDARY_\r\nContent-Type: text/plain\r\n\r\nciao\r\n"
                              ".riga col punto\r\n------=_TEXT_AND_HTML_BOUNDARY_--\r\n"));
}

TEST(SmtpSend, TlsModesAndVersionsWithTheTrustedCertificate)
{
    const vx_test::TestCertificate certificato;
    // What the sink offers, what the client asks for, and the TLS version and STARTTLS use that
    // must result.
    struct Caso {
        SinkTls sink;
        net::SmtpSecurity sicurezza;
        net::TlsVersion versione;
        const char* atteso;
        bool starttls;
    };
    // Asking for 1.2 must hold the session there, although the same kind of sink reaches 1.3 when
    // the choice is automatic. In the last case the sink offers STARTTLS but the client asks for
    // no security, so the mail goes in clear.
    for (const Caso& c :
         {Caso{SinkTls::starttls, net::SmtpSecurity::starttls, net::TlsVersion::automatic, "TLSv1.3", true},
          Caso{SinkTls::starttls, net::SmtpSecurity::starttls, net::TlsVersion::tls1_2, "TLSv1.2", true},
          Caso{SinkTls::implicit, net::SmtpSecurity::implicit_tls, net::TlsVersion::automatic, "TLSv1.3", false},
          Caso{SinkTls::starttls, net::SmtpSecurity::none, net::TlsVersion::automatic, "", false}}) {
        SmtpSink sink(c.sink, &certificato);
        net::SmtpServer s = server_di(sink, c.sicurezza);
        s.username = QStringLiteral("mario");
        s.password = QStringLiteral("segreta!");
        // The certificate shown by the sink is verified against the CA file given here; without it
        // the connection is refused, as the next test checks.
        net::send_mail(s, {c.versione, certificato.ca_file()}, messaggio_semplice());
        const auto arrivati = sink.wait_for_messages(1);
        ASSERT_EQ(arrivati.size(), 1u) << c.atteso;
        EXPECT_EQ(arrivati[0].tls_version, QString::fromLatin1(c.atteso));
        EXPECT_EQ(arrivati[0].starttls, c.starttls);
        EXPECT_EQ(arrivati[0].user, QStringLiteral("mario"));
    }
}

TEST(SmtpSend, UntrustedCertificateOrMissingStarttlsSendNothing)
{
    const vx_test::TestCertificate certificato;
    {
        SmtpSink sink(SinkTls::implicit, &certificato);
        // The empty TLS settings name no CA file, so the test certificate cannot be verified.
        EXPECT_TRUE(errore_di(server_di(sink, net::SmtpSecurity::implicit_tls), {}, messaggio_semplice()));
        EXPECT_TRUE(sink.wait_for_messages(1, 100).empty());
    }
    {
        // This sink does not offer STARTTLS. The send must fail instead of going on in clear,
        // which would expose the user name and password.
        SmtpSink sink(SinkTls::plain);
        net::SmtpServer s = server_di(sink, net::SmtpSecurity::starttls);
        s.username = QStringLiteral("mario");
        s.password = QStringLiteral("segreta!");
        EXPECT_TRUE(errore_di(s, {net::TlsVersion::automatic, certificato.ca_file()}, messaggio_semplice()));
        // The wait is kept short because no message is expected, so it runs to its limit.
        EXPECT_TRUE(sink.wait_for_messages(1, 100).empty());
    }
}

TEST(SmtpSend, RefusalsAreReportedWithTheServersReply)
{
    {
        SmtpSink sink;
        sink.refuse_recipient(QStringLiteral("ignoto@cliente.it"));
        net::MailMessage m = messaggio_semplice();
        // One entry with two addresses: the first is accepted by the sink, the second refused.
        m.to = {QStringLiteral("anna@cliente.it;ignoto@cliente.it")};
        const auto e = errore_di(server_di(sink, net::SmtpSecurity::none), {}, m);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->refused_recipients, QStringList{QStringLiteral("ignoto@cliente.it")});
        EXPECT_TRUE(e->Message().contains(QStringLiteral("ignoto@cliente.it")));
        EXPECT_TRUE(e->reply.startsWith(QStringLiteral("550")));
        // One refused recipient stops the whole mail, so the accepted address gets nothing either.
        EXPECT_TRUE(sink.wait_for_messages(1, 100).empty());
    }
    {
        SmtpSink sink;
        sink.refuse_messages();
        const auto e = errore_di(server_di(sink, net::SmtpSecurity::none), {}, messaggio_semplice());
        ASSERT_TRUE(e);
        // The recipients were accepted and the message itself refused, so no address is to blame.
        EXPECT_TRUE(e->refused_recipients.isEmpty());
        EXPECT_EQ(e->reply, QStringLiteral("554 5.7.1 messaggio rifiutato"));
        EXPECT_TRUE(e->Message().contains(QStringLiteral("554 5.7.1 messaggio rifiutato")));
    }
    {
        SmtpSink sink;
        sink.refuse_logins();
        net::SmtpServer s = server_di(sink, net::SmtpSecurity::none);
        s.username = QStringLiteral("mario");
        s.password = QStringLiteral("segreta!");
        const auto e = errore_di(s, {}, messaggio_semplice());
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->Message().contains(QStringLiteral("segreta")));
        // SMTP logins carry the password in base64, so an error that quoted the exchange could
        // reveal it in that form too.
        EXPECT_FALSE(e->Message().contains(QString::fromLatin1(QByteArray("segreta!").toBase64())));
    }
}

TEST(SmtpSend, NoRecipientOrAnUnreadableAttachmentSendsNothing)
{
    SmtpSink sink;
    net::MailMessage m = messaggio_semplice();
    m.to.clear();
    EXPECT_THROW(net::send_mail(server_di(sink, net::SmtpSecurity::none), {}, m), vcl::Exception);
    // Starts again from a good message, so that the attachment is the only fault left.
    m = messaggio_semplice();
    m.attachments = {QStringLiteral("/non/esiste.pdf")};
    EXPECT_THROW(net::send_mail(server_di(sink, net::SmtpSecurity::none), {}, m), vcl::Exception);
    // One sink serves both attempts, so this single check covers them both.
    EXPECT_TRUE(sink.wait_for_messages(1, 100).empty());
}

TEST(SmtpLogin, TheLoginCheckLogsInAndSendsNothing)
{
    const vx_test::TestCertificate certificato;
    // Runs the check in clear and over STARTTLS, since the login must work on both kinds of
    // session.
    for (const SinkTls modo : {SinkTls::plain, SinkTls::starttls}) {
        SmtpSink sink(modo, &certificato);
        net::SmtpServer s = server_di(sink,
                                      modo == SinkTls::plain ? net::SmtpSecurity::none : net::SmtpSecurity::starttls);
        s.username = QStringLiteral("mario");
        s.password = QStringLiteral("segreta!");
        EXPECT_TRUE(net::check_login(s, {net::TlsVersion::tls1_2, certificato.ca_file()}));
        EXPECT_TRUE(sink.wait_for_messages(1, 100).empty());
        // The check uses a single connection, even when it switches to TLS.
        EXPECT_EQ(sink.sessions(), 1);
    }
}

TEST(SmtpLogin, AServerThatOffersNoLoginLeavesTheAccountUnchecked)
{
    SmtpSink sink;
    sink.offer_no_login();
    net::SmtpServer s = server_di(sink, net::SmtpSecurity::none);
    // With no user name the answer is true even though the server offers no login.
    EXPECT_TRUE(net::check_login(s, {})) << "no user name: nothing to check";
    s.username = QStringLiteral("mario");
    s.password = QStringLiteral("segreta!");
    // False means that the login could not be tried. A login that is tried and refused raises
    // SmtpError instead, as the next test shows.
    EXPECT_FALSE(net::check_login(s, {}));
}

TEST(SmtpLogin, ARefusedLoginGivesTheServersCodeAndNoPassword)
{
    SmtpSink sink;
    sink.refuse_logins();
    net::SmtpServer s = server_di(sink, net::SmtpSecurity::none);
    s.username = QStringLiteral("mario");
    s.password = QStringLiteral("segreta!");
    // Caught by hand because the reply inside the error is examined, which EXPECT_THROW would not
    // allow.
    try {
        (void)net::check_login(s, {});
        FAIL() << "the login was refused";
    } catch (const net::SmtpError& e) {
        EXPECT_EQ(net::reply_code(e.reply), QStringLiteral("535"));
        EXPECT_FALSE(e.Message().contains(QStringLiteral("segreta!")));
    }
}

TEST(SmtpLogin, NoServerOrNoStarttlsFailsWithoutAReply)
{
    {
        SmtpSink sink(SinkTls::plain);
        // The sink has no STARTTLS, so the check must fail before any login, even though the
        // server itself is reachable.
        net::SmtpServer s = server_di(sink, net::SmtpSecurity::starttls);
        s.username = QStringLiteral("mario");
        s.password = QStringLiteral("x");
        EXPECT_THROW((void)net::check_login(s, {}), net::SmtpError);
    }
    int porta = 0;
    {
        // The sink is destroyed at the end of this scope, which leaves a port number where nothing
        // listens.
        SmtpSink chiuso;
        porta = chiuso.port();
    }
    // Filled in by hand because server_di needs a live sink to ask for its port.
    net::SmtpServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = porta;
    s.security = net::SmtpSecurity::none;
    s.connect_timeout_ms = 3000;
    try {
        (void)net::check_login(s, {});
        FAIL() << "nothing listens there";
    } catch (const net::SmtpError& e) {
        // No server answered, so there is no reply to quote. An empty reply tells this failure
        // from a refusal, and the message still has to explain it.
        EXPECT_TRUE(e.reply.isEmpty());
        EXPECT_FALSE(e.Message().isEmpty());
    }
}

TEST(SmtpLogin, ReplyCodesAreTheirThreeDigits)
{
    EXPECT_EQ(net::reply_code(QStringLiteral("535 5.7.8 no")), QStringLiteral("535"));
    // Text that does not begin with a code gives an empty string, as does an empty reply.
    EXPECT_EQ(net::reply_code(QStringLiteral("Recipient refused")), QString());
    EXPECT_EQ(net::reply_code(QString()), QString());
}
