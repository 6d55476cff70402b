/*
 * Runs one HTTP request on an owned curl handle and gathers the answer in memory. The constructor
 * sets the options common to requests, the caller adds its own through handle(), and status() and
 * body() are read after perform().
 */
#include "HttpTransfer.h"

#include "Exception.h"

namespace net {

namespace {

// curl fails the transfer when the returned count differs from the bytes it handed over.
size_t collect_http_body(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

HttpTransfer::HttpTransfer(long connect_timeout_ms, long timeout_ms) : curl_(new_curl_handle())
{
    CURL* c = curl_.get();
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, connect_timeout_ms);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeout_ms);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect_http_body);
    // curl keeps the addresses of body_ and error_, so the object must stay where it is.
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body_);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_);
}

void HttpTransfer::perform()
{
    body_.clear();
    error_[0] = '\0';
    const CURLcode code = curl_easy_perform(curl_.get());
    if (code != CURLE_OK)
        throw vcl::Exception(curl_error_text(code, error_));
}

long HttpTransfer::status() const
{
    long status = 0;
    curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

} // namespace net
