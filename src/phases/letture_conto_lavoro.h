#pragma once
// What the subcontracting documents write at every step: the text rows of
// their delivery notes.
#include <QString>

class tdocven;

// A text row of the generator's delivery note: its row fields cleared (no
// article, quantity or origin, committing nothing), the text, `riga_ddt`.
void scrivi_riga_testo(tdocven& docven, const QString& testo, const QString& riga_ddt);
