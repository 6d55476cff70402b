#pragma once
// The arrays that replace a menu's text parameter for the screens that
// expect a variant array.
#include <QString>
#include <QVariant>

// When `codice` (upper case, trimmed here) is listed, or is a listed code
// + "INH" where allowed, `parametro` becomes that row's array (a fresh
// `utente` stands for the active user) and the result is true.
bool parametro_predefinito(const QString& codice, const QString& utente, QVariant& parametro);
