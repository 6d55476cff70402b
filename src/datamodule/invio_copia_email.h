#pragma once
// How the e-mail copy of an internal message leaves: through the data
// module's e-mail routine, or through a stand-in that a test puts in its
// place.
#include <QString>
#include <functional>

// True when the copy went: an address was given and the routine reported
// no failure.
using invio_copia_email = std::function<bool(const QString& oggetto, const QString& testo, const QString& indirizzo)>;

bool invia_copia_email(const QString& oggetto, const QString& testo, const QString& indirizzo);
// Puts `invio` in place (nullptr: the data module's routine again); returns
// the one it replaces.
invio_copia_email imposta_invio_copia_email(invio_copia_email invio);
