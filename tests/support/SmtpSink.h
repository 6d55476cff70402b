#pragma once
// A small SMTP server on 127.0.0.1 for tests of code that sends e-mail: one
// thread of plain sockets and OpenSSL that takes the messages a client sends
// and keeps them, plain, after STARTTLS, or with TLS from the first byte
// under a self-signed certificate the test trusts through its CA file.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vx_test {

// A key and a self-signed certificate for 127.0.0.1 and localhost, made
// afresh; `ca_file` is its PEM file, to trust it.
class TestCertificate {
public:
    TestCertificate();
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    QString ca_file() const { return ca_file_; }
    void* key() const { return key_; }   // EVP_PKEY*
    void* x509() const { return x509_; } // X509*

private:
    QTemporaryDir folder_;
    QString ca_file_;
    void* key_ = nullptr;
    void* x509_ = nullptr;
};

enum class SinkTls {
    plain,    // offers no STARTTLS
    starttls, // offers STARTTLS
    implicit  // TLS from the first byte
};

struct SinkMessage {
    QString mail_from;      // the envelope sender, bare
    QStringList recipients; // the envelope recipients accepted, bare
    QByteArray data;        // the message as sent, dots unstuffed
    QString tls_version;    // "TLSv1.3", ...; empty for a plain session
    bool starttls = false;  // TLS came by STARTTLS
    QString user;           // the login, empty without one
    QString password;

    // The value of the first header `name` (case-insensitive), continuation
    // lines joined; empty when absent.
    QString header(const QString& name) const;
};

class SmtpSink {
public:
    // `certificate` is needed for the TLS modes and must outlive the sink.
    explicit SmtpSink(SinkTls mode = SinkTls::plain, const TestCertificate* certificate = nullptr);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    int port() const { return port_; }
    // Answers 550 to RCPT TO of that address.
    void refuse_recipient(const QString& address);
    // Answers 554 at the end of every message's data.
    void refuse_messages(const QString& reply = QStringLiteral("554 5.7.1 messaggio rifiutato"));
    // Answers 535 to every login.
    void refuse_logins();
    // Offers no AUTH in its EHLO reply.
    void offer_no_login();

    // The messages accepted so far, after waiting up to `timeout_ms` for at
    // least `count` of them.
    std::vector<SinkMessage> wait_for_messages(int count, int timeout_ms = 5000);
    // Sessions that ended (QUIT or a closed connection), whatever they sent.
    int sessions() const { return sessions_; }

private:
    struct Session;
    void serve();
    void talk(Session& s);
    bool command(Session& s, const QByteArray& line);
    void login(Session& s, const QByteArray& arguments);
    void receive_data(Session& s);

    SinkTls mode_;
    void* context_ = nullptr; // SSL_CTX*
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> sessions_{0};
    std::mutex mutex_;
    std::condition_variable arrived_;
    QStringList refused_recipients_;
    QString message_refusal_;
    bool refuse_logins_ = false;
    bool offer_no_login_ = false;
    std::vector<SinkMessage> messages_;
    std::thread thread_;
};

} // namespace vx_test
