/*
 * Runs TAsyncMethod through its forms of creation and the ways an executor can end, then checks
 * the small types that go with it. The object frees itself, so a test has no thread to join: the
 * executor owns a shared int, and a weak pointer to that int expires once the executor is
 * destroyed. Callbacks write into an Outcome on the test's stack, which is read after that expiry.
 * The pointer from Create is used only while the executor is held back.
 */
#include "TAsyncMethod.h"

#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Waits until `alive` has no owner left: the TAsyncMethod holding the
// executor has freed itself.
bool freed(const std::weak_ptr<int>& alive)
{
    // At most 400 sleeps of 5 ms, about 2 s, so an object that is not freed fails an assertion
    // instead of hanging the run.
    for (int i = 0; i < 400 && !alive.expired(); ++i)
        std::this_thread::sleep_for(5ms);
    return alive.expired();
}

// What the callbacks received, written from the worker.
struct Outcome {
    // Taken by the callbacks only; the tests read the fields without it, after freed() has
    // returned true.
    std::mutex lock;
    QStringList calls;
    QThread* thread = nullptr;

    // The callback keeps a pointer to this Outcome, which must therefore outlive the worker. `who`
    // is copied: record("then1") called with "ok" appends "then1:ok".
    TCallBack record(const QString& who)
    {
        return [this, who](const QString& text) {
            std::lock_guard guard(lock);
            calls << who + u':' + text;
            thread = QThread::currentThread();
        };
    }
};

} // namespace

TEST(AsyncMethod, RunsOnceWhenBothCallbacksAreSet)
{
    enum Kind { ExecutorAlone, WithTwoCallbacks, WithCallBacks };
    struct Case {
        const char* name;
        Kind kind;
        QStringList steps; // "then" / "catch" set after creation, in order
        // With {"then1", "catch", "then2"} and 2, the executor must start at "catch", and "then2"
        // must not start it again.
        int starts_after;  // steps done when the executor starts (0: at creation)
        // The last then-callback set before the gate opens, since a later one replaces an earlier
        // one even while the executor is running.
        QString resolved_by;
    } cases[] = {
        {"then alone runs nothing; catch starts it; then again runs nothing more",
         ExecutorAlone,
         {"then1", "catch", "then2"},
         2,
         "then2"},
        {"catch first, then", ExecutorAlone, {"catch", "then1"}, 2, "then1"},
        {"created with both callbacks", WithTwoCallbacks, {}, 0, "then0"},
        {"created with a TCallBacks value", WithCallBacks, {"then1"}, 0, "then1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        std::atomic<int> runs{0};
        std::promise<void> gate;
        // A shared_future can be copied along with the lambda that captures it; a plain future can
        // only be moved.
        std::shared_future<void> opened = gate.get_future().share();
        auto alive = std::make_shared<int>();
        const std::weak_ptr<int> watch = alive;
        // `alive` is captured by value, so the executor's own copy keeps the count above zero for
        // as long as the executor exists.
        TExecutorFunction executor = [&runs, opened, alive](const TCallBack& resolve, const TCallBack&) {
            ++runs;
            // Bounded, so a gate that stays shut cannot hold the worker for good.
            opened.wait_for(5s);
            resolve(QStringLiteral("ok"));
        };
        TAsyncMethod* m = nullptr;
        switch (c.kind) {
        // Moved, here and below: a copy left in the local `executor` would keep `alive` owned
        // until the end of the iteration, and freed() would time out.
        case ExecutorAlone: m = TAsyncMethod::Create(std::move(executor)); break;
        case WithTwoCallbacks:
            m = TAsyncMethod::Create(std::move(executor), outcome.record("then0"), outcome.record("catch"));
            break;
        case WithCallBacks:
            m = TAsyncMethod::Create(std::move(executor), TCallBacks{outcome.record("then0"), outcome.record("catch")});
            break;
        }
        alive.reset();
        // `done` counts finished steps. Before the start is due, 30 ms are allowed for a wrong
        // early run to show up; afterwards it polls up to about 2 s for the first run. The first
        // case expects 0 runs after 0 and 1 steps, and 1 run after 2 and 3.
        auto expect_runs = [&](int done) {
            const bool started = done >= c.starts_after;
            if (!started)
                std::this_thread::sleep_for(30ms);
            for (int i = 0; i < 400 && started && runs == 0; ++i)
                std::this_thread::sleep_for(5ms);
            EXPECT_EQ(runs.load(), started ? 1 : 0) << "after " << done << " steps";
        };
        expect_runs(0);
        for (int i = 0; i < c.steps.size(); ++i) {
            // The executor is held at the gate, so the object is still there.
            if (c.steps[i].startsWith(u"then"))
                m->_then(outcome.record(c.steps[i]));
            else
                m->_catch(outcome.record(c.steps[i]));
            expect_runs(i + 1);
        }
        // From here the object may free itself at any moment, so `m` is not touched again.
        gate.set_value();
        ASSERT_TRUE(freed(watch));
        // Repeated at the end, because the polling above stops at the first run and would miss a
        // second one that came later.
        EXPECT_EQ(runs.load(), 1);
        EXPECT_EQ(outcome.calls, QStringList{c.resolved_by + QStringLiteral(":ok")});
    }
}

TEST(AsyncMethod, ResolveRejectAndFailuresOfTheExecutor)
{
    struct Case {
        const char* name;
        std::function<void(const TCallBack&, const TCallBack&)> body;
        // The complete list expected, so a case also fails if both callbacks are called or one is
        // called twice.
        QStringList calls;
    } cases[] = {
        {"resolve",
         [](const TCallBack& resolve, const TCallBack&) { resolve(QStringLiteral("MySQL started.")); },
         {"then:MySQL started."}},
        {"reject",
         [](const TCallBack&, const TCallBack& reject) { reject(QStringLiteral("errore")); },
         {"catch:errore"}},
        {"plain error",
         [](const TCallBack&, const TCallBack&) { throw vcl::Exception(QStringLiteral("MySQL non si è avviato.")); },
         {"catch:MySQL non si è avviato."}},
        {"other exception",
         [](const TCallBack&, const TCallBack&) { throw std::runtime_error("boom"); },
         {"catch:boom"}},
        {"not an exception class", [](const TCallBack&, const TCallBack&) { throw 42; }, {"catch:Unknown error"}},
        {"neither", [](const TCallBack&, const TCallBack&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        std::atomic<bool> went_on{false};
        auto alive = std::make_shared<int>();
        const std::weak_ptr<int> watch = alive;
        // The returned pointer is not kept: with both callbacks given, the executor starts at once
        // and the object frees itself.
        TAsyncMethod::Create(
            [&, alive, body = c.body](const TCallBack& resolve, const TCallBack& reject) {
                body(resolve, reject);
                went_on = true;
            },
            outcome.record("then"), outcome.record("catch"));
        alive.reset();
        ASSERT_TRUE(freed(watch));
        EXPECT_EQ(outcome.calls, c.calls);
        // Code after resolve or reject does not run.
        EXPECT_EQ(went_on.load(), c.calls.isEmpty());
        // With no callback called, `thread` is still null and the comparison would prove nothing.
        if (!c.calls.isEmpty()) {
            EXPECT_NE(outcome.thread, QThread::currentThread());
        }
    }
}

TEST(AsyncMethod, ExitPromiseIsASilentAbort)
{
    const EExitPromise e(QStringLiteral("force exit in resolve procedure"));
    // The conversion is the real check: it compiles only if EExitPromise derives publicly from
    // vcl::EAbort, so handlers for EAbort also catch it.
    const vcl::EAbort* abort = &e;
    EXPECT_NE(abort, nullptr);
    EXPECT_EQ(e.Reason(), QStringLiteral("force exit in resolve procedure"));
}

TEST(AsyncTypes, ClearEmptiesTheRecords)
{
    // Non-zero values, so that the zeros below can only come from clear().
    TAsyncifyMethodReply reply{7, 2025, 2026};
    reply.clear();
    EXPECT_EQ(reply.handle, 0u);
    EXPECT_EQ(reply.msg_resolve, 0);
    EXPECT_EQ(reply.msg_reject, 0);
    TCallBacks callbacks{[](const QString&) {}, [](const QString&) {}};
    callbacks.clear();
    EXPECT_FALSE(callbacks.resolve);
    EXPECT_FALSE(callbacks.reject);
    TResource resource{QStringLiteral("ZIP1"), QStringLiteral("ZIP")};
    resource.clear();
    EXPECT_TRUE(resource.name.isEmpty() && resource._type.isEmpty());
}
