/*
 * Runs an executor once on a detached thread and passes its text to a "then" or a "catch"
 * callback. The thread starts when both callbacks have been set, in either order, and the object
 * deletes itself when the run ends, so a caller must not use the pointer after setting the second.
 * Callbacks run on the worker thread, and EExitPromise then unwinds the executor.
 */
#include "TAsyncMethod.h"

#include <thread>

#include <QtDebug>

TAsyncMethod* TAsyncMethod::Create(TExecutorFunction executor) { return new TAsyncMethod(std::move(executor)); }

TAsyncMethod* TAsyncMethod::Create(TExecutorFunction executor, TCallBack thenCallback, TCallBack catchCallback)
{
    auto* method = new TAsyncMethod(std::move(executor));
    method->_then(std::move(thenCallback));
    method->_catch(std::move(catchCallback)); // may start the run: `method` is not touched again
    return method;
}

TAsyncMethod* TAsyncMethod::Create(TExecutorFunction executor, const TCallBacks& callbacks)
{
    return Create(std::move(executor), callbacks.resolve, callbacks.reject);
}

void TAsyncMethod::_then(TCallBack callback)
{
    std::unique_lock lock(lock_);
    thenCallback = std::move(callback);
    enabledThenCallback = true;
    start_if_ready(lock);
}

void TAsyncMethod::_catch(TCallBack callback)
{
    std::unique_lock lock(lock_);
    catchCallback = std::move(callback);
    enabledCatchCallback = true;
    start_if_ready(lock);
}

void TAsyncMethod::start_if_ready(std::unique_lock<std::mutex>& lock)
{
    if (alreadyExecuted || !enabledThenCallback || !enabledCatchCallback)
        return;
    // Set while the lock is still held, so two threads setting callbacks at once cannot both start
    // a worker.
    alreadyExecuted = true;
    lock.unlock(); // from here the worker owns the object, and may free it
    std::thread([this] { run(); }).detach();
}

void TAsyncMethod::resolve(const QString& text)
{
    settle(&TAsyncMethod::thenCallback, text, QStringLiteral("force exit in resolve procedure"));
}

void TAsyncMethod::reject(const QString& text)
{
    settle(&TAsyncMethod::catchCallback, text, QStringLiteral("force exit in reject procedure"));
}

void TAsyncMethod::settle(TCallBack TAsyncMethod::*which, const QString& text, const QString& reason)
{
    TCallBack callback;
    {
        std::lock_guard guard(lock_);
        // Copied under the lock but called outside it, so a slow callback does not hold the mutex.
        callback = this->*which;
    }
    if (callback)
        callback(text);
    throw EExitPromise(reason);
}

void TAsyncMethod::run()
{
    // COM has no meaning here: there is nothing to set up for the worker.
    const TCallBack resolver = [this](const QString& text) { resolve(text); };
    const TCallBack rejecter = [this](const QString& text) { reject(text); };
    try {
        try {
            executorFunction(resolver, rejecter);
        } catch (const EExitPromise&) {
            throw;
        } catch (...) {
            // An exception from the executor, or from a "then" callback it called, ends up in the
            // catch callback.
            reject(vcl::exception_message(std::current_exception()));
        }
    } catch (const EExitPromise&) {
    } catch (...) {
        // Only a catch callback that failed gets here; nobody is left to tell.
        qWarning("TAsyncMethod: the catch callback failed: %s",
                 qPrintable(vcl::exception_message(std::current_exception())));
    }
    delete this;
}
