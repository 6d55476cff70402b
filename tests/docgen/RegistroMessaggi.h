#pragma once
// Records every message box with its kind of box and answers it with OK,
// for the engines that only inform.
#include <QList>
#include <QPair>
#include <QString>

#include "ModalHook.h"

class RegistroMessaggi : public vcl::ModalInterceptor {
public:
    RegistroMessaggi() : precedente_(vcl::modal_interceptor()) { vcl::set_modal_interceptor(this); }
    ~RegistroMessaggi() override { vcl::set_modal_interceptor(precedente_); }
    RegistroMessaggi(const RegistroMessaggi&) = delete;
    RegistroMessaggi& operator=(const RegistroMessaggi&) = delete;

    int message_box(const vcl::MessageRequest& r) override
    {
        messaggi.append({r.type, r.text});
        return vcl::mrOk;
    }
    bool modal_form(QWidget*, int&) override { return false; }

    QList<QPair<vcl::MsgDlgType, QString>> messaggi;

private:
    vcl::ModalInterceptor* precedente_;
};
