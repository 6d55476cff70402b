/*
 * Serves one client at a time on a thread the constructor starts: serve accepts a connection, talk
 * greets it and hands its lines to command, and login and receive_data carry the exchanges that
 * take several lines. What a session learns gathers in its current message, and a copy of that
 * joins messages_ when the data is accepted. The refusal settings and messages_ are shared with
 * the test's thread under mutex_, so a test may change the settings while the sink runs. The
 * certificate code above it makes the key and PEM file for the TLS modes.
 */
#include "SmtpSink.h"

#include <QFile>
#include <chrono>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackSocket.h"

namespace vx_test {

namespace {

void add_extension(X509* x, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject here because it signs itself. The "hash" key
    // identifier is computed from the subject's public key, so the key must be set before this
    // runs.
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!e)
        throw std::runtime_error("test certificate: extension refused");
    // X509_add_ext stores a copy at the end of the list, so the extension made here is still ours
    // to free.
    X509_add_ext(x, e, -1);
    X509_EXTENSION_free(e);
}

X509* self_signed(EVP_PKEY* key)
{
    X509* x = X509_new();
    // Versions count from zero: 2 means X.509 v3, the one that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), long(std::time(nullptr)));
    // Valid from an hour ago, so a small clock difference does not make it "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 30L * 24 * 3600);
    X509_set_pubkey(x, key);
    // This points into the certificate, so the entry added below lands in it directly and the name
    // is not freed.
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(x, name);
    // As a CA that is its own issuer, the certificate can serve as the trust root when a client
    // loads the PEM file.
    add_extension(x, NID_basic_constraints, "critical,CA:TRUE");
    add_extension(x, NID_subject_key_identifier, "hash");
    // Clients match the host they dialled against these names, an address against the IP entry and
    // a name against the DNS one.
    add_extension(x, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // Signing comes last because the signature covers all the fields set above.
    if (!X509_sign(x, key, EVP_sha256()))
        throw std::runtime_error("test certificate: not signed");
    return x;
}

// Lines of one connection, plain or through TLS once it started.
struct Channel {
    int fd = -1;
    SSL* ssl = nullptr;
    QByteArray buffer;

    // One read of at most 4096 bytes; false on a closed connection, an error or the receive
    // timeout that serve sets.
    bool fill()
    {
        char chunk[4096];
        const int n = ssl ? SSL_read(ssl, chunk, sizeof chunk) : int(::recv(fd, chunk, sizeof chunk, 0));
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
        return true;
    }
    // A line without its CR LF; false when the connection ended first.
    bool read_line(QByteArray& line)
    {
        // Bytes after the first CR LF stay in the buffer for the next call: "NOOP\r\nQUIT\r\n"
        // arriving in one read gives "NOOP", then "QUIT".
        qsizetype end;
        while ((end = buffer.indexOf("\r\n")) < 0)
            if (!fill())
                return false;
        line = buffer.left(end);
        buffer.remove(0, end + 2);
        return true;
    }
    void send(const QByteArray& text)
    {
        // On a plain socket MSG_NOSIGNAL makes a write to a departed client fail instead of
        // raising SIGPIPE, which would end the test process.
        const QByteArray line = text + "\r\n";
        if (ssl)
            SSL_write(ssl, line.constData(), int(line.size()));
        else
            ::send(fd, line.constData(), size_t(line.size()), MSG_NOSIGNAL);
    }
};

QByteArray address_in_brackets(const QByteArray& argument)
{
    const qsizetype open = argument.indexOf('<');
    const qsizetype close = argument.indexOf('>', open + 1);
    return open >= 0 && close > open ? argument.mid(open + 1, close - open - 1) : argument.trimmed();
}

} // namespace

TestCertificate::TestCertificate()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key)
        throw std::runtime_error("test certificate: no key");
    key_ = key;
    X509* x = self_signed(key);
    x509_ = x;
    ca_file_ = folder_.filePath(QStringLiteral("sink.pem"));
    BIO* out = BIO_new_file(QFile::encodeName(ca_file_).constData(), "w");
    if (!out || !PEM_write_bio_X509(out, x))
        throw std::runtime_error("test certificate: file not written");
    BIO_free(out);
}

TestCertificate::~TestCertificate()
{
    X509_free(static_cast<X509*>(x509_));
    EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
}

QString SinkMessage::header(const QString& name) const
{
    const QByteArray head = data.left(data.indexOf("\r\n\r\n"));
    // The colon is part of the match, so looking for "To" does not stop at "Topic:".
    const QByteArray wanted = name.toLatin1().toLower() + ':';
    QByteArray value;
    bool inside = false;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        // A line starting with a blank or tab continues the value: "Subject: uno" followed by "
        // due" gives "uno due". The first line that does not continue it ends the search.
        if (inside && (l.startsWith(' ') || l.startsWith('\t'))) {
            value += ' ' + l.trimmed();
            continue;
        }
        if (inside)
            break;
        if (l.toLower().startsWith(wanted)) {
            inside = true;
            value = l.mid(wanted.size()).trimmed();
        }
    }
    return QString::fromUtf8(value);
}

// State of one connection. The login and TLS details in current stay for the whole session, so
// each message sent in it carries them.
struct SmtpSink::Session {
    Channel channel;
    SinkMessage current;
    bool quit = false;
};

SmtpSink::SmtpSink(SinkTls mode, const TestCertificate* certificate) : mode_(mode)
{
    if (mode != SinkTls::plain) {
        if (!certificate)
            throw std::runtime_error("test SMTP server: TLS needs a certificate");
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx, static_cast<X509*>(certificate->x509()));
        SSL_CTX_use_PrivateKey(ctx, static_cast<EVP_PKEY*>(certificate->key()));
        context_ = ctx;
    }
    const LoopbackSocket l = listen_on_loopback(0, 8, false);
    if (l.socket < 0)
        throw std::runtime_error("test SMTP server: no listening socket");
    listener_ = l.socket;
    port_ = l.port;
    // Started last, since serve uses the listener and the TLS context at once.
    thread_ = std::thread([this] { serve(); });
}

SmtpSink::~SmtpSink()
{
    // serve sees the flag within its 20 ms poll, or after the session in progress ends. Only after
    // the join may the socket and the context go, as the thread uses both.
    stop_ = true;
    thread_.join();
    ::close(listener_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

// The address is compared exactly, case included, with the bare one taken from RCPT.
void SmtpSink::refuse_recipient(const QString& address)
{
    std::lock_guard<std::mutex> lock(mutex_);
    refused_recipients_ << address;
}

// An empty reply lifts the refusal, since receive_data takes empty to mean "accept".
void SmtpSink::refuse_messages(const QString& reply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    message_refusal_ = reply;
}

void SmtpSink::refuse_logins()
{
    std::lock_guard<std::mutex> lock(mutex_);
    refuse_logins_ = true;
}

void SmtpSink::offer_no_login()
{
    std::lock_guard<std::mutex> lock(mutex_);
    offer_no_login_ = true;
}

std::vector<SinkMessage> SmtpSink::wait_for_messages(int count, int timeout_ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns at once when enough messages are already there. On a timeout the result may hold
    // fewer than count, so the caller must check its size.
    arrived_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return int(messages_.size()) >= count; });
    return messages_;
}

void SmtpSink::serve()
{
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The short timeout brings the loop back to test stop_ even when no client comes.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // A client that stops talking must not keep the sink from its end.
        const timeval limit{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        Session s;
        s.channel.fd = client;
        talk(s);
        if (s.channel.ssl) {
            SSL_shutdown(s.channel.ssl);
            SSL_free(s.channel.ssl);
        }
        ::close(client);
        // Counted after the close, so a session in the count has stored whatever it was going to
        // store.
        ++sessions_;
    }
}

namespace {

bool start_tls(void* context, Channel& c)
{
    // Stored before the handshake, so that serve frees it even when SSL_accept fails. From here on
    // the channel reads and writes through TLS.
    c.ssl = SSL_new(static_cast<SSL_CTX*>(context));
    SSL_set_fd(c.ssl, c.fd);
    return SSL_accept(c.ssl) == 1;
}

} // namespace

void SmtpSink::talk(Session& s)
{
    if (mode_ == SinkTls::implicit) {
        if (!start_tls(context_, s.channel))
            return;
        s.current.tls_version = QString::fromLatin1(SSL_get_version(s.channel.ssl));
    }
    s.channel.send("220 sink ESMTP");
    QByteArray line;
    while (!s.quit && s.channel.read_line(line))
        if (!command(s, line))
            return;
}

// False only when the STARTTLS handshake fails, which ends the session; unknown commands get a 502
// and the dialogue goes on.
bool SmtpSink::command(Session& s, const QByteArray& line)
{
    const qsizetype blank = line.indexOf(' ');
    const QByteArray verb = (blank < 0 ? line : line.left(blank)).toUpper();
    const QByteArray arguments = blank < 0 ? QByteArray() : line.mid(blank + 1);
    Channel& c = s.channel;
    if (verb == "EHLO" || verb == "HELO") {
        QList<QByteArray> lines{"sink"};
        if (mode_ == SinkTls::starttls && !c.ssl)
            lines << "STARTTLS";
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!offer_no_login_)
                lines << "AUTH PLAIN LOGIN";
        }
        // A hyphen after the code announces more lines and a blank marks the last: "250-sink",
        // "250-STARTTLS", "250 AUTH PLAIN LOGIN".
        for (qsizetype i = 0; i < lines.size(); ++i)
            c.send((i + 1 < lines.size() ? "250-" : "250 ") + lines[i]);
    } else if (verb == "STARTTLS" && mode_ == SinkTls::starttls && !c.ssl) {
        // This reply must leave in clear text, before start_tls switches the channel over.
        c.send("220 pronto");
        if (!start_tls(context_, c))
            return false;
        s.current.tls_version = QString::fromLatin1(SSL_get_version(c.ssl));
        s.current.starttls = true;
    } else if (verb == "AUTH") {
        login(s, arguments);
    } else if (verb == "MAIL") {
        s.current.mail_from = QString::fromUtf8(address_in_brackets(arguments));
        // A new MAIL starts a new envelope, so recipients of the previous message in the session
        // do not carry over.
        s.current.recipients.clear();
        c.send("250 ok");
    } else if (verb == "RCPT") {
        const QString address = QString::fromUtf8(address_in_brackets(arguments));
        std::lock_guard<std::mutex> lock(mutex_);
        if (refused_recipients_.contains(address)) {
            c.send("550 5.1.1 <" + address.toUtf8() + "> sconosciuto");
        } else {
            s.current.recipients << address;
            c.send("250 ok");
        }
    } else if (verb == "DATA") {
        receive_data(s);
    } else if (verb == "RSET" || verb == "NOOP") {
        c.send("250 ok");
    } else if (verb == "QUIT") {
        c.send("221 arrivederci");
        s.quit = true;
    } else {
        c.send("502 comando sconosciuto");
    }
    return true;
}

void SmtpSink::login(Session& s, const QByteArray& arguments)
{
    Channel& c = s.channel;
    const QList<QByteArray> parts = arguments.split(' ');
    const QByteArray mechanism = parts.value(0).toUpper();
    QByteArray user, password;
    if (mechanism == "PLAIN") {
        QByteArray response = parts.value(1);
        // PLAIN may bring its response on the AUTH line or after an empty 334 challenge.
        if (response.isEmpty()) {
            c.send("334 ");
            c.read_line(response);
        }
        // The decoded response is identity, NUL, user, NUL, password, hence fields 1 and 2; a
        // missing field reads as empty.
        const QList<QByteArray> fields = QByteArray::fromBase64(response).split('\0');
        user = fields.value(1);
        password = fields.value(2);
    } else if (mechanism == "LOGIN") {
        QByteArray answer;
        c.send("334 VXNlcm5hbWU6");
        c.read_line(answer);
        user = QByteArray::fromBase64(answer);
        c.send("334 UGFzc3dvcmQ6");
        c.read_line(answer);
        password = QByteArray::fromBase64(answer);
    } else {
        c.send("504 meccanismo non gestito");
        return;
    }
    // Locked only after the reads, so a slow client does not block the test's calls. A refused
    // login leaves no credentials in the message.
    std::lock_guard<std::mutex> lock(mutex_);
    if (refuse_logins_) {
        c.send("535 5.7.8 credenziali non valide");
        return;
    }
    s.current.user = QString::fromUtf8(user);
    s.current.password = QString::fromUtf8(password);
    c.send("235 ok");
}

void SmtpSink::receive_data(Session& s)
{
    Channel& c = s.channel;
    c.send("354 avanti");
    QByteArray data, line;
    while (c.read_line(line) && line != ".")
        data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
    std::lock_guard<std::mutex> lock(mutex_);
    if (!message_refusal_.isEmpty()) {
        c.send(message_refusal_.toUtf8());
        return;
    }
    SinkMessage m = s.current;
    m.data = data;
    // Stored before the 250 goes out, so a client that has seen the reply can count on
    // wait_for_messages finding the message.
    messages_.push_back(m);
    c.send("250 ok, in coda");
    arrived_.notify_all();
}

} // namespace vx_test
