#pragma once
// Runs a long step on a worker thread under the wait form, so the window that
// waits keeps painting.
#include <QString>

#include "AsyncTypes.h"

class QFont;

// Shows `messaggio` (in `font`, or 20 points when null) on the wait form
// while `metodo` runs, and returns when it has ended. A failure of any kind
// closes the form and is raised here as a plain vcl::Exception with the
// failure's text.
void esegui_con_attesa(const QString& messaggio, const QFont* font, TThreadMethod metodo);
