#pragma once
// The error classes every layer raises. Event handlers let them travel to the
// application object, which shows the message (or nothing, for EAbort).
#include <QString>
#include <exception>
#include <string>

namespace vcl {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Silent abort: unwinds to the event loop, which swallows it; the state
// reached so far stays.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// Throws the silent abort.
[[noreturn]] void Abort();

// Text of any caught exception, for callers that show or re-raise it.
QString exception_message(const std::exception_ptr& e);

} // namespace vcl
