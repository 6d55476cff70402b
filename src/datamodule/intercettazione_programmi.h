#pragma once
// The launcher asks, before it opens a screen, whether the opening is handled
// elsewhere. The answering routine lives in a unit of the screen framework,
// above the launcher, so that unit installs it here at its initialisation.
#include <QString>
#include <QVariant>
#include <functional>

using gancio_intercetta_programma = std::function<void(const QString& codice, QVariant& parametro, bool& gestito)>;

void imposta_intercetta_programma(gancio_intercetta_programma gancio);
// Runs the installed routine; without one the opening is not handled
// elsewhere (`gestito` false) and nothing changes.
void chiedi_intercetta_programma(const QString& codice, QVariant& parametro, bool& gestito);
