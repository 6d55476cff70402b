/*
 * Stops exceptions from event handlers at notify(), so they don't unwind through Qt's event loop.
 * EAbort is dropped in silence, anything else goes to ShowException() and its message box, and the
 * event then counts as handled.
 */
#include "TApplication.h"

#include <QTimer>

#include "Exception.h"
#include "MessageBox.h"
#include "TFocusTracker.h"

namespace vcl {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) { TFocusTracker::install(); }

namespace {

quint64 deliveries = 0;
quint64 delivery_now = 0;

// Numbers one delivery and gives the outer one back at its end.
class delivery_scope {
public:
    // An event sent during delivery 5 runs as 6; afterwards 5 is current again, and the next one
    // gets 7.
    delivery_scope() : outer_(delivery_now) { delivery_now = ++deliveries; }
    ~delivery_scope() { delivery_now = outer_; }

private:
    quint64 outer_;
};

} // namespace

quint64 TApplication::current_delivery() { return delivery_now; }

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    const delivery_scope scope;
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        ShowException(std::current_exception());
        return true;
    }
}

void TApplication::ShowException(const std::exception_ptr& error)
{
    message_box(exception_message(error), applicationName(), mbOK, mtError);
}

void TApplication::Terminate()
{
    terminated_ = true;
    // The zero timer lets this call return to its handler before the loop is told to quit;
    // Terminated() is true at once.
    QTimer::singleShot(0, this, &QApplication::quit);
}

TApplication* Application() { return qobject_cast<TApplication*>(QCoreApplication::instance()); }

} // namespace vcl
