#pragma once
// The database error: the server's (or the client library's) error number
// with its text. Errors of the data layer itself (a missing field, a post
// without key) carry number 0.
#include "Exception.h"

class EDatabaseError : public vcl::Exception {
public:
    explicit EDatabaseError(const QString& message, int error_code = 0)
        : vcl::Exception(message), error_code_(error_code)
    {
    }
    int ErrorCode() const { return error_code_; }
    bool is_deadlock() const;
    bool is_lock_wait_timeout() const;
    bool is_connection_lost() const;

private:
    int error_code_;
};

namespace db {

constexpr int er_lock_wait_timeout = 1205;
constexpr int er_lock_deadlock = 1213;

bool is_deadlock(int error_code);
// Server gone (2006), lost during a query (2013) or not reachable at all
// (refused, unknown host, socket errors).
bool is_connection_lost(int error_code);
bool is_deadlock(const std::exception& e);
bool is_connection_lost(const std::exception& e);

} // namespace db
