#pragma once
// The documents a stock movement may come from, and the program that keeps
// each kind: the origin dialog of the header and the screen's "documento
// origine" button open the origin through this one table.
#include <QString>

// The origin of a movement generated from another stock movement (a linked
// or bill-of-materials movement): its program is the one already running.
inline const QString origine_movimenti_magazzino = QStringLiteral("movimenti magazzino");

// The program code that keeps documents of `documento_origine` ("ddt acq":
// GESDDTA); empty for any other text, "movimenti magazzino" included.
QString programma_origine(const QString& documento_origine);
