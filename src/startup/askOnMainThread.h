#pragma once
// A plain question of the local server manager, asked by the main thread
// whichever thread needs the answer: a worker waits until the user (or the
// tests' dialog driver) has answered. The box goes over the window in front.
#include <QString>

// Shows `text` with no icon and `buttons` (vcl::MsgButton bits); returns the
// vcl::ModalResult of the answer.
int askOnMainThread(const QString& text, int buttons);
