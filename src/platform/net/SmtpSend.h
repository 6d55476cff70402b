#pragma once
// Sending one e-mail message by SMTP through libcurl, on the caller's thread:
// plain, STARTTLS or TLS from the first byte, a chosen TLS version, the
// server's certificate checked against the system's trusted certificates or
// another CA file, login when a user is given. The password goes to the
// server alone: no message or transcript holds it.
#include <QString>
#include <QStringList>

#include "Exception.h"

namespace net {

struct MailMessage;

enum class SmtpSecurity {
    none,        // plain text all the way
    starttls,    // plain connection upgraded by STARTTLS, which must succeed
    implicit_tls // TLS from the first byte (usually port 465)
};

enum class TlsVersion { automatic, tls1_0, tls1_1, tls1_2 };

struct TlsSettings {
    // automatic: the highest version both sides speak; another one is used
    // exactly.
    TlsVersion version = TlsVersion::automatic;
    // Linux file name of the trusted certificates; empty: the system's.
    QString ca_file;
};

struct SmtpServer {
    QString host;
    int port = 25;
    QString username; // empty: no login
    QString password;
    SmtpSecurity security = SmtpSecurity::starttls;
    long connect_timeout_ms = 30000;
    // A transfer that moves no byte for this long fails.
    long stall_timeout_ms = 60000;
};

// A refused send. `refused_recipients` names the recipient the server
// refused (the message then went to nobody); `reply` is the server's last
// refusal ("550 ..."), empty when the failure came before any.
class SmtpError : public vcl::Exception {
public:
    SmtpError(const QString& message, QStringList refused_recipients, QString reply)
        : vcl::Exception(message), refused_recipients(std::move(refused_recipients)), reply(std::move(reply))
    {
    }
    QStringList refused_recipients;
    QString reply;
};

// Connects, sends and disconnects. A message without recipients or with a
// broken address raises vcl::Exception before connecting; every failure of
// the connection, the TLS handshake, the login, a recipient or the message
// raises SmtpError.
void send_mail(const SmtpServer& server, const TlsSettings& tls, const MailMessage& message);

// Connects, upgrades by STARTTLS when the server's security asks for it,
// logs in and says QUIT without sending anything: whether the account
// works. A failure raises SmtpError whose `reply` is the server's last
// refusal ("535 ..."), empty when none came. False when a user name was
// given and the server offered no login, so the account went unchecked.
[[nodiscard]] bool check_login(const SmtpServer& server, const TlsSettings& tls);

// The three digits of an SMTP reply ("535" of "535 5.7.8 ..."); empty for
// a text that starts otherwise.
QString reply_code(const QString& reply);

} // namespace net
