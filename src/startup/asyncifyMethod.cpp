#include "asyncifyMethod.h"

#include <thread>

#include "Exception.h"

void asyncifyMethod(const TAsyncifyMethodReply& reply, TThreadMethod method)
{
    std::thread([reply, method = std::move(method)]() mutable {
        bool failed = false;
        QString failure;
        try {
            // The method (and what it holds) is gone before the report, so
            // nothing of the caller's is touched once the caller moves on.
            const TThreadMethod run = std::move(method);
            run();
        } catch (...) {
            failed = true;
            failure = vcl::exception_message(std::current_exception());
        }
        if (failed)
            sys::post_message(reply.handle, reply.msg_reject, 0, 0, failure);
        else
            sys::post_message(reply.handle, reply.msg_resolve);
    }).detach();
}
