#include "askOnMainThread.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <exception>

#include "MessageBox.h"

namespace {

int ask(const QString& text, int buttons)
{
    QWidget* parent = nullptr;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        parent = QApplication::activeModalWidget();
        if (!parent)
            parent = QApplication::activeWindow();
    }
    return vcl::message_box(text, QString(), buttons, vcl::mtCustom, 0, parent);
}

} // namespace

int askOnMainThread(const QString& text, int buttons)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return ask(text, buttons);
    int answer = vcl::mrCancel;
    std::exception_ptr failure;
    // Nothing may escape into the main thread's event loop: a failure comes
    // back here.
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                answer = ask(text, buttons);
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
    return answer;
}
