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

// The floating-point faults of plain arithmetic (a result too large, one that
// is no number, a division by zero), as the run-time library reports them:
// callers catch EMathError for any of them.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(QStringLiteral("Floating point division by zero")) {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(QStringLiteral("Floating point overflow")) {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(QStringLiteral("Invalid floating point operation")) {}
};

} // namespace vcl
