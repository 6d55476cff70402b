#pragma once
// What the libcurl clients share: the one global initialisation, a handle
// owned by the caller, and the error raised from curl's text.
#include <QByteArray>
#include <QString>
#include <memory>

#include <curl/curl.h>

namespace net {

struct CurlEasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlSlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using CurlSlist = std::unique_ptr<curl_slist, CurlSlistDeleter>;

// A new handle after the global initialisation, which is safe to reach from
// several threads at once; raises vcl::Exception when curl has none.
CurlEasy new_curl_handle();
// curl's text of a failed transfer: the error buffer, else the code's text.
QString curl_error_text(CURLcode code, const char* detail);
// Adds a line to a list; raises when curl is out of memory.
void append_line(CurlSlist& list, const QByteArray& line);

} // namespace net
