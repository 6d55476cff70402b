/*
 * Helpers over libcurl that create handles, word errors and grow string lists, raising
 * vcl::Exception when curl returns null.
 */
#include "CurlEasy.h"

#include <mutex>

#include "Exception.h"

namespace net {

CurlEasy new_curl_handle()
{
    // curl_global_init is not safe to run on two threads at once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CurlEasy handle(curl_easy_init());
    if (!handle)
        throw vcl::Exception(QStringLiteral("network client not available"));
    return handle;
}

QString curl_error_text(CURLcode code, const char* detail)
{
    return detail && *detail ? QString::fromUtf8(detail) : QString::fromUtf8(curl_easy_strerror(code));
}

void append_line(CurlSlist& list, const QByteArray& line)
{
    // Curl returns the head of the same list, so the owner must release it before the reset, which
    // would otherwise free the nodes just extended.
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    if (!grown)
        throw vcl::Exception(QStringLiteral("out of memory"));
    (void)list.release();
    list.reset(grown);
}

} // namespace net
