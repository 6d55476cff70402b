/*
 * Classifies database errors by number as deadlock, lock wait timeout or lost connection. The
 * exception overloads find out whether they hold an EDatabaseError and ask it; other exception
 * types give false.
 */
#include "EDatabaseError.h"

#include <errmsg.h>

// The db:: prefix is needed, since the plain name would find this member instead.
bool EDatabaseError::is_deadlock() const { return db::is_deadlock(error_code_); }

bool EDatabaseError::is_lock_wait_timeout() const { return error_code_ == db::er_lock_wait_timeout; }

bool EDatabaseError::is_connection_lost() const { return db::is_connection_lost(error_code_); }

namespace db {

bool is_deadlock(int error_code) { return error_code == er_lock_deadlock; }

bool is_connection_lost(int error_code)
{
    switch (error_code) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
    case CR_IPSOCK_ERROR:
    case CR_SERVER_LOST_EXTENDED: return true;
    // Number 0, used by the data layer's own errors, ends here too.
    default: return false;
    }
}

bool is_deadlock(const std::exception& e)
{
    const auto* d = dynamic_cast<const EDatabaseError*>(&e);
    return d && d->is_deadlock();
}

bool is_connection_lost(const std::exception& e)
{
    const auto* d = dynamic_cast<const EDatabaseError*>(&e);
    return d && d->is_connection_lost();
}

} // namespace db
