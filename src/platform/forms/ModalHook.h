#pragma once
// Everything that would block in a nested event loop (message boxes, modal
// forms) asks the installed interceptor first. Production installs none; the
// tests' dialog driver answers in place of the user, so no test can hang on
// a dialog it did not expect.
#include <QString>

#include "ModalResult.h"

class QWidget;

namespace vcl {

struct MessageRequest {
    QString caption;
    QString text;
    int buttons = 0;        // MsgButton bits
    int default_button = 0; // a ModalResult, 0 for the box's own default
    MsgDlgType type = mtInformation;
};

class ModalInterceptor {
public:
    virtual ~ModalInterceptor() = default;
    // Answers a message box with a ModalResult.
    virtual int message_box(const MessageRequest& request) = 0;
    // A modal form is about to run. Return true after handling it (the form's
    // result is then `result`); false lets it run for real.
    virtual bool modal_form(QWidget* form, int& result) = 0;
};

void set_modal_interceptor(ModalInterceptor* interceptor);
ModalInterceptor* modal_interceptor();

} // namespace vcl
