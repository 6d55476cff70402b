#pragma once
#include <QString>

// Calls a Skype user through the "skype:" link; an empty name shows the
// error "manca il nome dell'utente skype".
void chiama_skype(const QString& utente_skype);
