/*
 * Shows message boxes and runs modal dialogs, giving the installed interceptor the first say in
 * both. message_box() does the work for message_dlg() and show_message(): it moves to the
 * application's thread when called from another, asks the interceptor, and only then builds a
 * QMessageBox. The kButtons table ties the caller's button bits to Qt's buttons and to the results
 * returned.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <exception>

#include "FormKit.h"
#include "ModalHook.h"

namespace vcl {

namespace {

struct ButtonMap {
    int bit;
    QMessageBox::StandardButton qt;
    int result;
};

const ButtonMap kButtons[] = {
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbAll, QMessageBox::YesAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbClose, QMessageBox::Close, mrClose},
};

QMessageBox::Icon icon_of(MsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

QString caption_of(MsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Attenzione");
    case mtError: return QStringLiteral("Errore");
    case mtInformation: return QStringLiteral("Informazione");
    case mtConfirmation: return QStringLiteral("Conferma");
    default: return QString();
    }
}

} // namespace

int message_box(const QString& text, const QString& caption, int buttons, MsgDlgType type, int default_button,
                QWidget* parent)
{
    // A worker (the wait form's) may have something to tell: windows live on
    // the main thread, so the box is shown there while the worker waits.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        int answer = mrCancel;
        std::exception_ptr failure;
        // The calling thread blocks until the lambda ends, so the locals captured by reference
        // outlive it. The main thread must be processing events, or this call never returns.
        QMetaObject::invokeMethod(
            app,
            [&] {
                try {
                    // The parent is dropped, so modal_owner() picks one. This inner call is
                    // already on the application's thread and goes straight on to the box.
                    answer = message_box(text, caption, buttons, type, default_button, nullptr);
                } catch (...) {
                    // Carried back by hand, so that the error is raised in the thread that asked
                    // and not in the main event loop.
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure)
            std::rethrow_exception(failure);
        return answer;
    }
    if (buttons == 0)
        buttons = mbOK;
    if (ModalInterceptor* hook = modal_interceptor())
        return hook->message_box(MessageRequest{caption, text, buttons, default_button, type});

    // The \r\n pairs are replaced first, so each gives one break: "a\r\nb\rc" becomes "a\nb\nc".
    QMessageBox box(icon_of(type), caption.isEmpty() ? QApplication::applicationName() : caption,
                    QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'),
                    QMessageBox::NoButton, parent ? parent : modal_owner());
    for (const ButtonMap& b : kButtons)
        if (buttons & b.bit) {
            QPushButton* button = box.addButton(b.qt);
            // With default_button 0 no entry matches and the choice is left to Qt; mrNo with mbYes
            // | mbNo selects No.
            if (b.result == default_button)
                box.setDefaultButton(button);
        }
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const ButtonMap& b : kButtons)
        if (b.qt == pressed)
            return b.result;
    // Closed with Esc or the title bar: the box's cancel-like answer.
    if (buttons & mbCancel)
        return mrCancel;
    // Tested after Cancel: a box with Yes, No and Cancel has already answered mrCancel, one with
    // Yes and No answers mrNo.
    if (buttons & mbNo)
        return mrNo;
    return mrOk;
}

int message_dlg(const QString& text, MsgDlgType type, int buttons, int default_button, QWidget* parent)
{
    return message_box(text, caption_of(type), buttons, type, default_button, parent);
}

void show_message(const QString& text) { message_box(text); }

int run_modal(QWidget* dialog)
{
    int result = mrNone;
    // When the hook returns true its result is final. Otherwise a QDialog runs for real, and any
    // other widget gives mrNone without being shown.
    if (ModalInterceptor* hook = modal_interceptor())
        if (hook->modal_form(dialog, result))
            return result;
    if (auto* d = qobject_cast<QDialog*>(dialog))
        return d->exec();
    return mrNone;
}

} // namespace vcl
