#pragma once
// Settings read by column name from the data module's session rows: the
// active user's row (utn) and the open company's row (dit).
#include <QString>

// The column's text on the current record; a missing module or column raises.
QString campo_utente(const QString& campo);
QString campo_ditta(const QString& campo);
