#pragma once
// Window messages: numbered messages posted to a form from any thread and
// handled by the form's thread, as the suite's workers report back. A form
// is reached through a handle, not a pointer, so a message posted after the
// form is gone is dropped instead of reaching freed memory.
#include <QEvent>
#include <QString>

class QObject;

namespace sys {

using WindowHandle = quintptr; // 0: no window

// The handle of `target`, made on first use; it stops being valid when the
// object is destroyed (or released).
WindowHandle window_handle(QObject* target);
void release_window_handle(QObject* target);

// Posts `msg` to the window. False when the handle no longer names a window.
// `text` travels with the message as its own copy.
bool post_message(WindowHandle window, int msg, qintptr wparam = 0, qintptr lparam = 0,
                  const QString& text = QString());

class WindowMessage : public QEvent {
public:
    WindowMessage(int msg, qintptr wparam, qintptr lparam, QString text);
    static QEvent::Type event_type();

    const int msg;
    const qintptr wparam;
    const qintptr lparam;
    const QString text;
};

} // namespace sys
