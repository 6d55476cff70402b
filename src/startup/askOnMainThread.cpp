#include "askOnMainThread.h"

#include "MessageBox.h"

int askOnMainThread(const QString& text, int buttons)
{
    // The message box itself is shown by the main thread while a worker waits,
    // over the running modal dialog or the active form.
    return vcl::message_box(text, QString(), buttons, vcl::mtCustom, 0, nullptr);
}
