/*
 * Posts window messages to a QObject through its handle and checks what arrives, on which thread,
 * and how long the handle is valid. Posting queues an event, and Receiver stores its fields when
 * the event is delivered. An object keeps one handle until it is destroyed or the handle is
 * released; after that, posting returns false.
 */
#include "WindowMessages.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Records the window messages it receives and the thread they arrive on.
class Receiver : public QObject {
public:
    struct Got {
        int msg;
        qintptr wparam, lparam;
        QString text;
        QThread* thread;
    };
    std::vector<Got> got;

protected:
    bool event(QEvent* e) override
    {
        // Other events go to the base class, and the type check is what makes the cast below
        // valid.
        if (e->type() != sys::WindowMessage::event_type())
            return QObject::event(e);
        const auto* m = static_cast<sys::WindowMessage*>(e);
        got.push_back({m->msg, m->wparam, m->lparam, m->text, QThread::currentThread()});
        return true;
    }
};

} // namespace

TEST(WindowMessages, PostedFromAWorkerArriveOnTheWindowsThread)
{
    Receiver r;
    const sys::WindowHandle h = sys::window_handle(&r);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(sys::window_handle(&r), h);
    bool posted = false;
    std::thread([&] {
        QString text = QStringLiteral("MySQL non si è avviato.");
        posted = sys::post_message(h, 2026, 1, 2, text);
        text.clear(); // the message keeps its own copy
    }).join();
    EXPECT_TRUE(posted);
    ASSERT_TRUE(r.got.empty()); // handled by the loop, not by the poster
    // No event loop runs in this test, so the queue of r is delivered by hand.
    QCoreApplication::sendPostedEvents(&r);
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].msg, 2026);
    EXPECT_EQ(r.got[0].wparam, 1);
    EXPECT_EQ(r.got[0].lparam, 2);
    EXPECT_EQ(r.got[0].text, QStringLiteral("MySQL non si è avviato."));
    EXPECT_EQ(r.got[0].thread, QThread::currentThread());
}

TEST(WindowMessages, HandleOfAGoneWindowTakesNoMessages)
{
    auto r = std::make_unique<Receiver>();
    const sys::WindowHandle h = sys::window_handle(r.get());
    r.reset();
    EXPECT_FALSE(sys::post_message(h, 2025));
    EXPECT_FALSE(sys::post_message(0, 2025));

    Receiver kept;
    const sys::WindowHandle k = sys::window_handle(&kept);
    sys::release_window_handle(&kept);
    EXPECT_FALSE(sys::post_message(k, 2025));
    // A released object gets a different handle, so the old one cannot reach it again.
    EXPECT_NE(sys::window_handle(&kept), k);
}
