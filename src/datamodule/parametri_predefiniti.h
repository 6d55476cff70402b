#pragma once
// The arrays that replace a menu's text parameter for the screens that
// expect a variant array.
#include <QString>
#include <QVariant>

// When `codice` (upper case, trimmed here) is listed, or is a listed code
// + "INH" where the twin counts, `parametro` becomes that row's array, with
// `utente` (the active user) where the row asks for it, and the result is true.
bool parametro_predefinito(const QString& codice, const QString& utente, QVariant& parametro);
