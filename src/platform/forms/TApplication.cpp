#include "TApplication.h"

#include <QTimer>

#include "Exception.h"
#include "MessageBox.h"
#include "TFocusTracker.h"

namespace vcl {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) { TFocusTracker::install(); }

bool TApplication::notify(QObject* receiver, QEvent* event)
{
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
    QTimer::singleShot(0, this, &QApplication::quit);
}

TApplication* Application() { return qobject_cast<TApplication*>(QCoreApplication::instance()); }

} // namespace vcl
