#pragma once
// The message service: every error, notice, warning and question that the
// suite's screens and engines show the user goes through mostra_messaggio.
#include <QString>

// Shows the message of kind `tipo` (0 error, 1 code not found, 2 and 4 wrong
// value of a field, 3 user level too low, 100 information, 200 warning, 201
// and 202 start and end of the archive, 300 and 303 questions answered Yes
// by default, 301 delete confirmation and 304 questions answered No by
// default, 400 yes / no / yes to all) in the presentation of the session's
// settings, and waits. Returns 1 for Yes, 2 for Yes to all (kind 400), 0 for
// No, a cancelled dialog, a notice and an unknown kind (which shows
// nothing); through the own form, 1 when its left button was pressed.
// `finestra_propria` asks for the own form when the modern presentations
// are on.
int mostra_messaggio(int tipo, const QString& testo, bool finestra_propria = false);
