#pragma once
// What the subcontracting documents write at every step: a column of a row,
// and the text rows of their delivery notes. The phases library shares
// units with the document screens, whose row numbering owns the names of
// the pricing engines' own helpers, so these have theirs.
#include <QString>
#include <QVariant>

class TDataSet;
class tdocven;

// Writes the column of the current row, which is being edited.
void scrivi_valore(TDataSet& riga, const char* campo, const QVariant& valore);
// A text row of the generator's delivery note: its row fields cleared (no
// article, quantity or origin, committing nothing), the text, `riga_ddt`.
void scrivi_riga_testo(tdocven& docven, const QString& testo, const QString& riga_ddt);
