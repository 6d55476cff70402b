#pragma once
// HTTP GET through libcurl, callable from any thread: each call owns its own
// client. Only http and https are spoken; redirects are not followed.
#include <QByteArray>
#include <QString>

namespace net {

struct HttpGetOptions {
    long connect_timeout_ms = 10000;
    long timeout_ms = 30000; // the whole request
};

// The body of the answer. A transfer failure raises vcl::Exception with
// curl's text; an answer of status 400 or more raises "HTTP error " + status.
QByteArray http_get(const QString& url, const HttpGetOptions& options = {});

} // namespace net
