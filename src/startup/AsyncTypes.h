#pragma once
// Records and callables shared by the background runners (asyncifyMethod,
// TAsyncMethod, the wait form) and the local server manager's starts. The
// user and password pair of the same family is TCredentials.h.
#include <QString>
#include <functional>

#include "WindowMessages.h"

// A method of an object to run, bound with its object.
using TThreadMethod = std::function<void()>;

// Where and how a worker reports: msg_resolve when the method returned,
// msg_reject with the failure text when it raised.
struct TAsyncifyMethodReply {
    sys::WindowHandle handle = 0;
    int msg_resolve = 0;
    int msg_reject = 0;

    void clear() { *this = TAsyncifyMethodReply(); }
};

// A "then" or "catch" callback.
using TCallBack = std::function<void(const QString&)>;

struct TCallBacks {
    TCallBack resolve;
    TCallBack reject;

    void clear() { *this = TCallBacks(); }
};

// The body TAsyncMethod runs, given its resolve and reject.
using TExecutorFunction = std::function<void(const TCallBack& resolve, const TCallBack& reject)>;

struct TResource {
    QString name;
    QString _type;

    void clear() { *this = TResource(); }
};
