/*
 * Sends a message, or only tries the login, in one blocking libcurl SMTP session. Both entry
 * points create a handle and an SmtpTransfer, which holds what curl reads and writes during the
 * session, and share set_connection for the server options; send_mail also calls set_message for
 * the envelope and content. While curl runs, its debug callback feeds the commands and replies to
 * an SmtpTranscript. When the session fails, raise_failure combines curl's text with that
 * transcript into an SmtpError.
 */
#include "SmtpSend.h"

#include <QDateTime>
#include <QFile>
#include <cstring>

#include "CurlEasy.h"
#include "MailMessage.h"

namespace net {

namespace {

// What the failure reports need from the conversation: the recipient each
// refusal answered and the last refusal. Commands are looked at only for
// "RCPT TO", so the login lines are never kept.
struct SmtpTranscript {
    // The address of the latest RCPT TO, meaningful while awaiting_recipient_reply is true.
    QString pending_recipient;
    bool awaiting_recipient_reply = false;
    QStringList refused;
    QString last_refusal;
    // A 235 came: the server accepted the login.
    bool logged_in = false;

    void command(const QByteArray& line)
    {
        awaiting_recipient_reply = line.startsWith("RCPT TO:");
        if (awaiting_recipient_reply)
            pending_recipient = bare_address(QString::fromUtf8(line.mid(8)));
    }
    // A reply may span lines, "550-No such user" then "550 Try again": both count as refusals, the
    // recipient is listed once, and last_refusal ends as the second line.
    void reply(const QByteArray& line)
    {
        if (line.size() < 3)
            return;
        if (line.startsWith("235"))
            logged_in = true;
        const bool refusal = line[0] == '4' || line[0] == '5';
        if (refusal) {
            last_refusal = QString::fromUtf8(line);
            if (awaiting_recipient_reply && !refused.contains(pending_recipient))
                refused << pending_recipient;
        }
        // A hyphen after the code announces more lines. A bare code has three characters here
        // because the caller trimmed the line.
        if (line.size() == 3 || line[3] == ' ') // the reply's last line
            awaiting_recipient_reply = false;
    }
};

// Takes only the protocol lines, not the message data, so text in a mail body cannot be mistaken
// for a reply. One call may bring several lines, and the data has no terminating zero, hence the
// explicit size.
int watch_conversation(CURL*, curl_infotype type, char* data, size_t size, void* target)
{
    auto* transcript = static_cast<SmtpTranscript*>(target);
    if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
        return 0;
    for (const QByteArray& raw : QByteArray(data, qsizetype(size)).split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (type == CURLINFO_HEADER_OUT)
            transcript->command(line);
        else
            transcript->reply(line);
    }
    return 0;
}

// position counts the bytes already handed to curl and never passes data.size().
struct UploadSource {
    QByteArray data;
    qsizetype position = 0;
};

// Copies the smaller of curl's room and what is left. With 100 bytes and room for 64, the calls
// return 64, 36 and then 0, which ends the upload.
size_t read_upload(char* buffer, size_t size, size_t count, void* source)
{
    auto* upload = static_cast<UploadSource*>(source);
    const qsizetype n = qMin(qsizetype(size * count), upload->data.size() - upload->position);
    memcpy(buffer, upload->data.constData() + upload->position, size_t(n));
    upload->position += n;
    return size_t(n);
}

struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
using CurlMime = std::unique_ptr<curl_mime, MimeDeleter>;

QByteArray with_crlf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8();
}

// A text part, then one part per attachment file.
CurlMime mime_parts(CURL* c, const MailMessage& m)
{
    CurlMime mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray body = with_crlf(m.body);
    // curl copies the data, so body may go out of scope before the transfer.
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, ("text/plain; charset=" + m.charset.toLatin1()).constData());
    curl_mime_encoder(text, "quoted-printable");
    for (const QString& file : m.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // Fails for a file that cannot be read, before any connection. The contents are read
        // during the transfer, so the file must still be there then.
        if (curl_mime_filedata(part, QFile::encodeName(file).constData()) != CURLE_OK)
            throw vcl::Exception(QStringLiteral("Cannot read the attachment ") + file);
        curl_mime_encoder(part, "base64");
    }
    return mime;
}

QByteArray server_url(const SmtpServer& s)
{
    const QString host = s.host.contains(u':') ? u'[' + s.host + u']' : s.host;
    const QString scheme = s.security == SmtpSecurity::implicit_tls ? QStringLiteral("smtps") : QStringLiteral("smtp");
    return (scheme + QStringLiteral("://") + host + u':' + QString::number(s.port)).toUtf8();
}

// The first constant alone sets a minimum; the second caps it, so exactly the chosen version is
// used.
long tls_version_option(TlsVersion v)
{
    switch (v) {
    case TlsVersion::tls1_0: return long(CURL_SSLVERSION_TLSv1_0) | long(CURL_SSLVERSION_MAX_TLSv1_0);
    case TlsVersion::tls1_1: return long(CURL_SSLVERSION_TLSv1_1) | long(CURL_SSLVERSION_MAX_TLSv1_1);
    case TlsVersion::tls1_2: return long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2);
    case TlsVersion::automatic: break;
    }
    return CURL_SSLVERSION_DEFAULT;
}

// Strings handed to curl must live until the transfer ends.
struct SmtpTransfer {
    QByteArray url, username, password, ca_file, mail_from;
    // curl does not copy the lists, the MIME tree or the error buffer; it keeps pointers to them.
    CurlSlist recipients, headers;
    CurlMime mime;
    UploadSource upload;
    SmtpTranscript transcript;
    char error[CURL_ERROR_SIZE] = {};
};

void set_connection(CURL* c, const SmtpServer& s, const TlsSettings& tls, SmtpTransfer& t)
{
    t.url = server_url(s);
    curl_easy_setopt(c, CURLOPT_URL, t.url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL makes the session fail when the upgrade does, instead of going on in plain
    // text. Implicit TLS needs nothing here, since the "smtps" scheme already asks for it.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(s.security == SmtpSecurity::starttls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(c, CURLOPT_SSLVERSION, tls_version_option(tls.version));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!tls.ca_file.isEmpty()) {
        t.ca_file = QFile::encodeName(tls.ca_file);
        curl_easy_setopt(c, CURLOPT_CAINFO, t.ca_file.constData());
    }
    if (!s.username.isEmpty()) {
        t.username = s.username.toUtf8();
        t.password = s.password.toUtf8();
        curl_easy_setopt(c, CURLOPT_USERNAME, t.username.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, t.password.constData());
    }
    // Signals would reach the whole process; time-outs work without them.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, s.connect_timeout_ms);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Fewer than 1 byte per second for this many seconds is a stall: 60000 ms gives 60. A value of
    // 500 would round down to 0, which turns the check off, so 1 is the least.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, qMax(1L, s.stall_timeout_ms / 1000));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t.error);
    // Without the verbose flag curl never calls the debug function, and the transcript would stay
    // empty.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, watch_conversation);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &t.transcript);
}

// Fills the envelope, then the content in one of two ways: a ready MIME body is uploaded as raw
// text with its headers, otherwise curl composes the message from the header list and the MIME
// parts. It raises for a missing recipient, a bad mailbox or an unreadable attachment.
void set_message(CURL* c, const MailMessage& m, SmtpTransfer& t)
{
    const QStringList recipients = envelope_recipients(m);
    if (recipients.isEmpty())
        throw vcl::Exception(QStringLiteral("No recipient for the e-mail message"));
    // The angle brackets are the form SMTP commands expect; recipients were reduced to bare
    // addresses before.
    for (const QString& r : recipients)
        append_line(t.recipients, '<' + r.toUtf8() + '>');
    t.mail_from = '<' + envelope_sender(m).toUtf8() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, t.mail_from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, t.recipients.get());
    const QDateTime now = QDateTime::currentDateTime();
    if (m.mime_body) {
        t.upload.data = raw_message(m, now);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, read_upload);
        curl_easy_setopt(c, CURLOPT_READDATA, &t.upload);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(t.upload.data.size()));
        return;
    }
    for (const QByteArray& line : message_headers(m, now))
        append_line(t.headers, line);
    t.mime = mime_parts(c, m);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, t.headers.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, t.mime.get());
}

[[noreturn]] void raise_failure(CURLcode code, const SmtpTransfer& t)
{
    const SmtpTranscript& s = t.transcript;
    QString text = curl_error_text(code, t.error);
    if (!s.refused.isEmpty())
        text = QStringLiteral("Recipient refused: ") + s.refused.first() + QStringLiteral(" (") + s.last_refusal + u')';
    else if (!s.last_refusal.isEmpty() && !text.contains(s.last_refusal))
        text += QStringLiteral(" (") + s.last_refusal + u')';
    throw SmtpError(text, s.refused, s.last_refusal);
}

} // namespace

QString reply_code(const QString& reply)
{
    const QString code = reply.left(3);
    if (code.size() != 3 || !code[0].isDigit() || !code[1].isDigit() || !code[2].isDigit())
        return QString();
    return code;
}

// A NOOP without recipients: curl opens the session (login included), sends
// the one command and QUIT.
bool check_login(const SmtpServer& server, const TlsSettings& tls)
{
    const CurlEasy curl = new_curl_handle();
    SmtpTransfer transfer;
    set_connection(curl.get(), server, tls, transfer);
    curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    const CURLcode code = curl_easy_perform(curl.get());
    // Overwrites the password held here before the result is looked at, so the failing path does
    // it too.
    transfer.password.fill('\0');
    if (code != CURLE_OK)
        raise_failure(code, transfer);
    // curl skips the login of a server that offers none: nothing was checked.
    return server.username.isEmpty() || transfer.transcript.logged_in;
}

void send_mail(const SmtpServer& server, const TlsSettings& tls, const MailMessage& message)
{
    const CurlEasy curl = new_curl_handle();
    SmtpTransfer transfer;
    // Comes before the connection options and the transfer, so a message that cannot be composed
    // raises without reaching the server.
    set_message(curl.get(), message, transfer);
    set_connection(curl.get(), server, tls, transfer);
    const CURLcode code = curl_easy_perform(curl.get());
    transfer.password.fill('\0');
    if (code != CURLE_OK)
        raise_failure(code, transfer);
}

} // namespace net
