#pragma once
// Scripts message boxes and modal forms: a test states the answers before the
// code under test opens the dialogs. A dialog nobody expected fails the test
// at once and is answered with its cancel-like button, so nothing hangs.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "ModalHook.h"

class QWidget;

namespace vx_test {

class DialogDriver : public vcl::ModalInterceptor {
public:
    DialogDriver();
    ~DialogDriver() override; // fails the test if an expected dialog never came

    // The next message box is answered with `answer` (a vcl::ModalResult);
    // when `contains` is given, the box's text must contain it.
    DialogDriver& answer_message(int answer, const QString& contains = QString());
    // The next modal form (matched by class name or object name, ignoring
    // case) is handed to `action`, whose return value is the modal result.
    DialogDriver& handle_form(const QString& name, std::function<int(QWidget*)> action);

    // The next modal form named `name` runs its own loop for real (the test
    // drives it from a timer); message boxes it opens still come here.
    DialogDriver& let_run(const QString& name);

    // Texts of every message box seen, in order, and their kinds of box.
    const QStringList& messages() const { return messages_; }
    const std::vector<vcl::MsgDlgType>& message_types() const { return message_types_; }
    void allow_unexpected(bool allow) { allow_unexpected_ = allow; }

    int message_box(const vcl::MessageRequest& request) override;
    bool modal_form(QWidget* form, int& result) override;

private:
    struct Expected {
        bool is_form = false;
        bool run_real = false;
        QString match;
        int answer = 0;
        std::function<int(QWidget*)> action;
    };
    std::deque<Expected> expected_;
    QStringList messages_;
    std::vector<vcl::MsgDlgType> message_types_;
    bool allow_unexpected_ = false;
    vcl::ModalInterceptor* previous_ = nullptr;
};

// Watches for modal widgets shown behind the interceptor's back (a native
// dialog, an exec() of a bare QDialog): fails the test and closes them.
void install_modal_watchdog();

} // namespace vx_test
