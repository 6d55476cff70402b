#pragma once
// A promise-like runner: the executor runs on a worker thread as soon as
// both the "then" and the "catch" callback are set, once; the callbacks run
// on that worker. The object frees itself when the run ends, so the pointer
// Create returns is only for setting the callbacks still missing.
#include <QString>
#include <mutex>

#include "AsyncTypes.h"
#include "Exception.h"

// Ends an executor early, quietly (raised by resolve and reject).
class EExitPromise : public vcl::EAbort {
public:
    explicit EExitPromise(QString reason) : reason_(std::move(reason)) {}
    const QString& Reason() const { return reason_; }

private:
    QString reason_;
};

class TAsyncMethod {
public:
    static TAsyncMethod* Create(TExecutorFunction executor);
    static TAsyncMethod* Create(TExecutorFunction executor, TCallBack thenCallback, TCallBack catchCallback);
    static TAsyncMethod* Create(TExecutorFunction executor, const TCallBacks& callbacks);

    void _then(TCallBack callback);
    void _catch(TCallBack callback);

    TAsyncMethod(const TAsyncMethod&) = delete;
    TAsyncMethod& operator=(const TAsyncMethod&) = delete;

private:
    explicit TAsyncMethod(TExecutorFunction executor) : executorFunction(std::move(executor)) {}
    ~TAsyncMethod() = default;

    // Starts the worker when both callbacks are there and it never ran;
    // called with the lock held, which it releases.
    void start_if_ready(std::unique_lock<std::mutex>& lock);
    void run();
    [[noreturn]] void resolve(const QString& text);
    [[noreturn]] void reject(const QString& text);
    // Calls the callback chosen by `which` and ends the executor.
    [[noreturn]] void settle(TCallBack TAsyncMethod::*which, const QString& text, const QString& reason);

    std::mutex lock_; // the callbacks may be set again while the worker runs
    TExecutorFunction executorFunction;
    TCallBack thenCallback;
    TCallBack catchCallback;
    bool alreadyExecuted = false;
    bool enabledThenCallback = false;
    bool enabledCatchCallback = false;
};
