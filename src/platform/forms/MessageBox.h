#pragma once
// Plain message boxes, as the installer window, the logins, the local-server
// manager and the upgrade tool show them.
#include <QString>

#include "ModalResult.h"

class QWidget;

namespace vcl {

// Shows `text` with the given buttons (MsgButton bits) and returns the
// ModalResult of the button pressed. Without a parent it belongs to
// modal_owner().
int message_box(const QString& text, const QString& caption = QString(), int buttons = mbOK,
                MsgDlgType type = mtInformation, int default_button = 0, QWidget* parent = nullptr);

// The class library's message dialog: centred, no help, its caption naming
// the kind of message as the Italian library does ("Errore", "Attenzione",
// "Informazione", "Conferma").
int message_dlg(const QString& text, MsgDlgType type, int buttons, int default_button = 0, QWidget* parent = nullptr);

// The common case: text and OK.
void show_message(const QString& text);

// Runs a dialog modally, unless the installed interceptor handles it.
int run_modal(QWidget* dialog);

} // namespace vcl
