#pragma once
// An e-mail message as the SMTP client sends it, and the composition of its
// header lines: addresses as they travel in the envelope and in the headers,
// text beyond printable ASCII as encoded words, the date and message id.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace net {

struct MailMessage {
    QString charset = QStringLiteral("utf-8");
    // Mailboxes: "a@x.it" or "Name <a@x.it>" ("\"Name\" <a@x.it>").
    QString from;
    QString sender;
    QString reply_to;
    // Each entry one address or several separated by "," or ";".
    QStringList to;
    QStringList cc;
    QStringList bcc; // envelope only, never a header
    QString subject;
    QString body;
    // Header lines written as they are after the standard ones; a line that
    // starts with a tab continues the one before.
    QStringList extra_headers;
    // The body is already the MIME text that the extra headers declare: it
    // goes out as it is, and no attachment is added.
    bool mime_body = false;
    // Linux file names, attached in order.
    QStringList attachments;

    // Back to an empty message in utf-8.
    void clear();
};

// The addresses of address lists: split at "," and ";", trimmed, empty ones
// left out.
QStringList split_addresses(const QStringList& lists);
// The bare address of a mailbox ("Name <a@x.it>" gives "a@x.it").
QString bare_address(const QString& mailbox);
// A header value: as it is when it is printable ASCII, else as encoded words
// of the charset (utf-8), folded onto continuation lines.
QByteArray encode_header_text(const QString& text);
// A mailbox with its display name encoded and its address as it is.
QByteArray encode_mailbox(const QString& mailbox);

// The header lines without line ends: Date, Message-ID, From, Sender,
// Reply-To, To, Cc, Subject, then the extra headers. A mailbox holding a
// control character raises vcl::Exception: it would break the header.
QList<QByteArray> message_headers(const MailMessage& message, const QDateTime& now);
// Every recipient of the envelope: To, Cc and Bcc, bare addresses.
QStringList envelope_recipients(const MailMessage& message);
// The address of the envelope's sender: Sender, else From.
QString envelope_sender(const MailMessage& message);
// The whole text of a message whose body is its own MIME text: headers, an
// empty line, the body with every line ending in CR LF.
QByteArray raw_message(const MailMessage& message, const QDateTime& now);

} // namespace net
