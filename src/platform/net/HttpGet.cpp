/*
 * Fetches one URL with a short-lived HttpTransfer, which does the curl work.
 */
#include "HttpGet.h"

#include "Exception.h"
#include "HttpTransfer.h"

namespace net {

QByteArray http_get(const QString& url, const HttpGetOptions& options)
{
    HttpTransfer transfer(options.connect_timeout_ms, options.timeout_ms);
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(transfer.handle(), CURLOPT_URL, address.constData());
    curl_easy_setopt(transfer.handle(), CURLOPT_HTTPGET, 1L);
    transfer.perform();
    // curl reports an answer such as 404 as a successful transfer, so the status needs its own
    // check.
    if (transfer.status() >= 400)
        throw vcl::Exception(QStringLiteral("HTTP error ") + QString::number(transfer.status()));
    return transfer.body();
}

} // namespace net
