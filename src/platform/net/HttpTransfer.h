#pragma once
// One HTTP transfer of the caller's thread: a handle freed on every path, the
// answer's body collected and a failed transfer raised with curl's own text.
#include <QByteArray>

#include "CurlEasy.h"

namespace net {

class HttpTransfer {
public:
    // Only http and https are spoken; signals are not used, so the time-outs
    // work on any thread.
    HttpTransfer(long connect_timeout_ms, long timeout_ms);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* handle() const { return curl_.get(); }
    // Runs the transfer; vcl::Exception with curl's text when it fails.
    void perform();
    QByteArray body() const { return body_; }
    long status() const;

private:
    CurlEasy curl_;
    QByteArray body_;
    char error_[CURL_ERROR_SIZE] = {};
};

} // namespace net
