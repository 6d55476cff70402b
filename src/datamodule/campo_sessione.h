#pragma once
// Settings read by column name from the data module's session rows: the
// active user's row (utn) and the open company's row (dit).
#include <QString>

// The column's text on the current record; a missing module or column raises.
QString campo_utente(const QString& campo);
QString campo_ditta(const QString& campo);

// The same settings where a screen may run before login: the empty text when
// no row is open or the column does not exist.
QString impostazione_utente(const QString& campo);
QString impostazione_ditta(const QString& campo);
// A user has logged in: the user's row is open.
bool riga_utente_aperta();
