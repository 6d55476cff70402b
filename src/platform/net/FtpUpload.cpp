/*
 * Stores one local file on an FTP server in a single blocking libcurl transfer. The source is
 * opened before curl is touched, so an unreadable file raises without any connection. A fresh
 * handle then gets the address, login and limits, and while curl_easy_perform runs, curl pulls the
 * bytes from the open file through read_file.
 */
#include "FtpUpload.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "CurlEasy.h"
#include "Exception.h"

namespace net {

namespace {

// "ftp://host/" + the folder's parts + the file, each part escaped; a
// folder that starts with "/" is taken from the server's root.
QByteArray ftp_address(const FtpUploadOptions& o, const QString& name)
{
    QByteArray url = "ftp://" + o.host.toUtf8() + '/';
    if (o.folder.startsWith(u'/'))
        url += "%2F";
    for (const QString& parte : o.folder.split(u'/', Qt::SkipEmptyParts))
        url += QUrl::toPercentEncoding(parte) + '/';
    return url + QUrl::toPercentEncoding(name);
}

size_t read_file(char* buffer, size_t size, size_t count, void* data)
{
    const qint64 n = static_cast<QFile*>(data)->read(buffer, qint64(size * count));
    // Zero at the end of the file tells curl the upload is complete, so a read error needs the
    // separate abort value or it would pass for a count.
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

} // namespace

void ftp_upload(const FtpUploadOptions& options, const QString& file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        throw vcl::Exception(QStringLiteral("cannot read ") + file);
    CurlEasy handle = new_curl_handle();
    CURL* c = handle.get();
    char errors[CURL_ERROR_SIZE] = {};
    const QByteArray url = ftp_address(options, QFileInfo(file).fileName());
    const QByteArray user = options.user.toUtf8(), password = options.password.toUtf8();
    // curl keeps this pointer and writes into it during the transfer.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // "-": the address of the control connection's own side.
    curl_easy_setopt(c, CURLOPT_FTPPORT, options.passive ? nullptr : "-");
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.size()));
    curl_easy_setopt(c, CURLOPT_READFUNCTION, read_file);
    curl_easy_setopt(c, CURLOPT_READDATA, &source);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, options.connect_timeout_ms);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, options.timeout_ms);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK)
        throw vcl::Exception(curl_error_text(code, errors));
}

} // namespace net
