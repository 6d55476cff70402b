/*
 * Gives QObjects numeric handles and posts messages to them by handle. window_handle enters a
 * target in two maps that must change together, and its destruction takes it out of both.
 * post_message looks the handle up and queues a WindowMessage, which the target receives later in
 * its own event loop. One lock guards all of this.
 */
#include "WindowMessages.h"

#include <QCoreApplication>
#include <QObject>
#include <mutex>
#include <unordered_map>

namespace sys {

namespace {

struct WindowRegistry {
    std::mutex lock;
    std::unordered_map<WindowHandle, QObject*> windows;
    std::unordered_map<QObject*, WindowHandle> handles;
    // Counts up from 1 and is not reused, so a stale handle finds nothing; 0 means no window.
    WindowHandle next = 1;
};

WindowRegistry& window_registry()
{
    static WindowRegistry r;
    return r;
}

} // namespace

WindowHandle window_handle(QObject* target)
{
    if (!target)
        return 0;
    WindowRegistry& r = window_registry();
    std::lock_guard guard(r.lock);
    // A second request returns the same handle and adds no second connection.
    if (auto it = r.handles.find(target); it != r.handles.end())
        return it->second;
    const WindowHandle h = r.next++;
    r.windows[h] = target;
    r.handles[target] = h;
    QObject::connect(target, &QObject::destroyed, [target] { release_window_handle(target); });
    return h;
}

void release_window_handle(QObject* target)
{
    WindowRegistry& r = window_registry();
    std::lock_guard guard(r.lock);
    auto it = r.handles.find(target);
    if (it == r.handles.end())
        return;
    r.windows.erase(it->second);
    r.handles.erase(it);
}

bool post_message(WindowHandle window, int msg, qintptr wparam, qintptr lparam, const QString& text)
{
    WindowRegistry& r = window_registry();
    // Posting under the lock: the window cannot be released in between.
    std::lock_guard guard(r.lock);
    auto it = r.windows.find(window);
    if (it == r.windows.end())
        return false;
    // Qt owns the posted event and deletes it.
    QCoreApplication::postEvent(it->second, new WindowMessage(msg, wparam, lparam, text));
    return true;
}

WindowMessage::WindowMessage(int msg, qintptr wparam, qintptr lparam, QString text)
    : QEvent(event_type()), msg(msg), wparam(wparam), lparam(lparam), text(std::move(text))
{
}

QEvent::Type WindowMessage::event_type()
{
    // Registered once, so all messages share one type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace sys
