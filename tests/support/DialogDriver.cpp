/*
 * Stands in for the user at message boxes and modal forms. While a driver lives it is the
 * installed modal interceptor, and each dialog is checked against the front of one queue shared by
 * boxes and forms, so the order of the expectations is the order in which dialogs must appear. A
 * match is removed from the queue and answered; what is left at destruction fails the test. The
 * watchdog is separate: a timer that catches modal widgets that did not come through the
 * interceptor.
 */
#include "DialogDriver.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "ModalResult.h"

namespace vx_test {

namespace {

// The order is the preference: a Yes/No/Cancel box gives mrCancel, a Yes/No box mrNo, and a box
// with none of the three mrOk.
int cancel_like(int buttons)
{
    if (buttons & vcl::mbCancel)
        return vcl::mrCancel;
    if (buttons & vcl::mbNo)
        return vcl::mrNo;
    if (buttons & vcl::mbAbort)
        return vcl::mrAbort;
    return vcl::mrOk;
}

// Forms a test let run their own loop: the watchdog leaves them alone.
QList<QPointer<QWidget>>& forms_let_run()
{
    static QList<QPointer<QWidget>> forms;
    return forms;
}

// A modal child of a form left to run counts as part of it, hence the ancestor test. A destroyed
// form leaves a null QPointer, which is skipped.
bool let_run_form(QWidget* w)
{
    for (const QPointer<QWidget>& f : forms_let_run())
        if (f && (f == w || f->isAncestorOf(w)))
            return true;
    return false;
}

bool name_matches(QWidget* form, const QString& match)
{
    return match.compare(QString::fromLatin1(form->metaObject()->className()), Qt::CaseInsensitive) == 0 ||
        match.compare(form->objectName(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The interceptor found here is put back by the destructor, so drivers may nest if they end in
// reverse order.
DialogDriver::DialogDriver() : previous_(vcl::modal_interceptor()) { vcl::set_modal_interceptor(this); }

DialogDriver::~DialogDriver()
{
    vcl::set_modal_interceptor(previous_);
    for (const Expected& e : expected_)
        ADD_FAILURE() << "expected " << (e.is_form ? "form " : "message ") << e.match.toStdString()
                      << " was never shown";
}

DialogDriver& DialogDriver::answer_message(int answer, const QString& contains)
{
    expected_.push_back(Expected{false, false, contains, answer, {}});
    return *this;
}

DialogDriver& DialogDriver::handle_form(const QString& name, std::function<int(QWidget*)> action)
{
    expected_.push_back(Expected{true, false, name, 0, std::move(action)});
    return *this;
}

DialogDriver& DialogDriver::let_run(const QString& name)
{
    Expected e;
    e.is_form = true;
    e.run_real = true;
    e.match = name;
    expected_.push_back(e);
    return *this;
}

int DialogDriver::message_box(const vcl::MessageRequest& request)
{
    messages_ << request.text;
    message_types_.push_back(request.type);
    // An unexpected box leaves the queue as it is, so the expectation at the front still waits for
    // its own dialog.
    if (expected_.empty() || expected_.front().is_form) {
        if (!allow_unexpected_)
            ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
        return cancel_like(request.buttons);
    }
    const Expected e = expected_.front();
    expected_.pop_front();
    // A wrong text fails the test but still uses up the expectation and returns its answer, so the
    // code under test goes on.
    if (!e.match.isEmpty() && !request.text.contains(e.match))
        ADD_FAILURE() << "message box \"" << request.text.toStdString() << "\" does not contain \""
                      << e.match.toStdString() << "\"";
    return e.answer;
}

bool DialogDriver::modal_form(QWidget* form, int& result)
{
    if (expected_.empty() || !expected_.front().is_form || !name_matches(form, expected_.front().match)) {
        if (!allow_unexpected_)
            ADD_FAILURE() << "unexpected modal form: " << form->metaObject()->className() << " "
                          << form->objectName().toStdString();
        result = vcl::mrCancel;
        return true;
    }
    // The entry leaves the queue before its action runs, because the action may open further
    // dialogs that look at the front.
    const Expected e = expected_.front();
    expected_.pop_front();
    if (e.run_real) {
        forms_let_run().removeAll(nullptr);
        forms_let_run() << QPointer<QWidget>(form);
        // False hands the form back to run its own loop, and `result` is left unset.
        return false;
    }
    result = e.action ? e.action(form) : vcl::mrOk;
    return true;
}

// Needs an existing QApplication, which owns the timer. Nested event loops serve the timer too, so
// a blocking exec() is noticed at about the next 200 ms tick.
void install_modal_watchdog()
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || let_run_form(modal))
            return;
        ADD_FAILURE() << "a modal dialog ran outside the dialog driver: " << modal->metaObject()->className() << " "
                      << modal->objectName().toStdString();
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
    });
    timer->start(200);
}

} // namespace vx_test
