/*
 * Runs the callable and returns the caught vcl::Exception's text; other exception types pass
 * through.
 */
#include "ErrorOf.h"

#include "Exception.h"

namespace vx_test {

QString error_of(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vcl::Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace vx_test
