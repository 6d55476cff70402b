/*
 * Throws the silent abort, and gets the text of a captured exception by rethrowing it and matching
 * its type.
 */
#include "Exception.h"

namespace vcl {

void Abort() { throw EAbort(); }

QString exception_message(const std::exception_ptr& e)
{
    // Exception is caught before its base std::exception, which would otherwise take it and go
    // through the UTF-8 copy.
    try {
        std::rethrow_exception(e);
    } catch (const Exception& ex) {
        return ex.Message();
    } catch (const std::exception& ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace vcl
