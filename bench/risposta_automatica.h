#pragma once
// What the benches that run a screen share: every notice and modal form of
// the run answered at once with Ok, the notices' texts into the program's
// log (its error output).
#include <QWidget>
#include <cstdio>

#include "ModalHook.h"
#include "ModalResult.h"

class risposta_ok : public vcl::ModalInterceptor {
public:
    int message_box(const vcl::MessageRequest& r) override
    {
        std::fprintf(stderr, "%s\n", r.text.toLocal8Bit().constData());
        return vcl::mrOk;
    }
    bool modal_form(QWidget*, int& risultato) override
    {
        risultato = vcl::mrOk;
        return true;
    }
};
