/*
 * Turns a MailMessage into header lines, envelope addresses and, for ready-made MIME bodies, the
 * whole text to send. Address lists are first split outside quotes; each mailbox is then reduced
 * to its bare address for the envelope or encoded with its display name for the headers. Text
 * beyond printable ASCII becomes base64 encoded words. The functions keep no state between calls,
 * and the time comes from the caller.
 */
#include "MailMessage.h"

#include <QUuid>

#include "Exception.h"

namespace net {

namespace {

bool printable_ascii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// Unlike printable_ascii, this lets accented letters through: it looks for the characters that
// could break a header line, CR and LF among them.
bool has_control_character(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// Encoded words carry at most 75 characters: 45 bytes of UTF-8 fit, cut
// where no character is split.
QByteArray encoded_words(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray words;
    qsizetype start = 0;
    while (start < utf8.size()) {
        // 45 bytes become 60 base64 characters, and the 12 of the wrapper make 72. With 44 ASCII
        // letters followed by "è", end starts at 45, on the second byte of "è", and steps back to
        // 44, so the letter goes whole into the next word.
        qsizetype end = qMin(start + 45, utf8.size());
        while (end < utf8.size() && (uchar(utf8[end]) & 0xC0) == 0x80)
            --end;
        // Mail readers drop the space between neighbouring encoded words, so the decoded text
        // shows no gap there.
        if (!words.isEmpty())
            words += ' ';
        words += "=?utf-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    return words;
}

QByteArray address_list(const QStringList& lists)
{
    QByteArray header;
    for (const QString& address : split_addresses(lists)) {
        if (!header.isEmpty())
            header += ", ";
        header += encode_mailbox(address);
    }
    return header;
}

void check_mailbox(const QString& mailbox)
{
    if (has_control_character(mailbox))
        throw vcl::Exception(QStringLiteral("Invalid character in the e-mail address ") +
                             QString(mailbox).replace(u'\r', u' ').replace(u'\n', u' '));
}

// Bcc is checked too: it never becomes a header, but its addresses go into the envelope.
void check_mailboxes(const MailMessage& m)
{
    for (const QString& mailbox : QStringList{m.from, m.sender, m.reply_to})
        check_mailbox(mailbox);
    for (const QStringList* list : {&m.to, &m.cc, &m.bcc})
        for (const QString& mailbox : *list)
            check_mailbox(mailbox);
}

QString domain_of(const QString& mailbox)
{
    const QString address = bare_address(mailbox);
    const qsizetype at = address.lastIndexOf(u'@');
    return at >= 0 && at + 1 < address.size() ? address.mid(at + 1) : QStringLiteral("localhost");
}

// An empty value drops the whole line, which is how an absent Sender or Cc leaves no header.
void add_header(QList<QByteArray>& headers, const char* name, const QByteArray& value)
{
    if (!value.isEmpty())
        headers << QByteArray(name) + ": " + value;
}

} // namespace

void MailMessage::clear() { *this = MailMessage(); }

QStringList split_addresses(const QStringList& lists)
{
    QStringList addresses;
    for (const QString& list : lists) {
        QString current;
        bool quoted = false;
        for (const QChar c : list) {
            if (c == u'"')
                quoted = !quoted;
            if (!quoted && (c == u',' || c == u';')) {
                addresses << current.trimmed();
                current.clear();
            } else {
                current += c;
            }
        }
        addresses << current.trimmed();
    }
    addresses.removeAll(QString());
    return addresses;
}

QString bare_address(const QString& mailbox)
{
    const qsizetype open = mailbox.lastIndexOf(u'<');
    const qsizetype close = mailbox.lastIndexOf(u'>');
    if (open >= 0 && close > open)
        return mailbox.mid(open + 1, close - open - 1).trimmed();
    return mailbox.trimmed();
}

QByteArray encode_header_text(const QString& text)
{
    return printable_ascii(text) ? text.toLatin1() : encoded_words(text);
}

QByteArray encode_mailbox(const QString& mailbox)
{
    const QString address = bare_address(mailbox);
    const qsizetype open = mailbox.lastIndexOf(u'<');
    QString name = open > 0 ? mailbox.left(open).trimmed() : QString();
    if (name.isEmpty())
        return address.toUtf8();
    if (printable_ascii(name))
        return name.toLatin1() + " <" + address.toUtf8() + '>';
    // Quotes only delimit a name in plain text; inside an encoded word they would show as part of
    // it.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return encoded_words(name) + " <" + address.toUtf8() + '>';
}

// The mailboxes are checked before any line is built. Empty address fields leave no header, but
// Subject is written even when empty; a subject with a line break is not printable ASCII, so it
// travels in base64 and cannot start a new header.
QList<QByteArray> message_headers(const MailMessage& m, const QDateTime& now)
{
    check_mailboxes(m);
    QList<QByteArray> headers;
    add_header(headers, "Date", now.toString(Qt::RFC2822Date).toLatin1());
    add_header(headers, "Message-ID",
               '<' + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain_of(m.from).toUtf8() + '>');
    add_header(headers, "From", m.from.isEmpty() ? QByteArray() : encode_mailbox(m.from));
    add_header(headers, "Sender", m.sender.isEmpty() ? QByteArray() : encode_mailbox(m.sender));
    add_header(headers, "Reply-To", address_list({m.reply_to}));
    add_header(headers, "To", address_list(m.to));
    add_header(headers, "Cc", address_list(m.cc));
    headers << "Subject: " + encode_header_text(m.subject);
    for (const QString& line : m.extra_headers)
        headers << line.toUtf8();
    return headers;
}

QStringList envelope_recipients(const MailMessage& m)
{
    QStringList recipients;
    for (const QString& address : split_addresses(m.to + m.cc + m.bcc))
        recipients << bare_address(address);
    return recipients;
}

QString envelope_sender(const MailMessage& m) { return bare_address(m.sender.isEmpty() ? m.from : m.sender); }

QByteArray raw_message(const MailMessage& m, const QDateTime& now)
{
    QByteArray text;
    for (const QByteArray& line : message_headers(m, now))
        text += line + "\r\n";
    QString body = m.body;
    // Going to LF first keeps an existing CR LF from becoming CR CR LF: "a\r\nb\rc" turns into
    // "a\nb\nc", then "a\r\nb\r\nc".
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    body.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text + "\r\n" + body.toUtf8();
}

} // namespace net
