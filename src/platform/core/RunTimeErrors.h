#pragma once
// The run-time library's own error kinds that conversions and checks raise.
// Callers that only show the message catch vcl::Exception; the kinds let a
// caller (or a test) tell a range check from a bad number text.
#include "Exception.h"

namespace vcl {

class ERangeError : public Exception {
public:
    ERangeError() : Exception(QStringLiteral("Range check error")) {}
};

class EIntOverflow : public Exception {
public:
    EIntOverflow() : Exception(QStringLiteral("Integer overflow")) {}
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A failed internal assertion: the text says which condition broke.
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

} // namespace vcl
