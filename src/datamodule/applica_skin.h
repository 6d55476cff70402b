#pragma once
// The look the user chose: a style sheet for the standard controls and a
// skin for the grid and editor components.
#include <QString>

// Applies the active user's skin_utilizzato (empty or "nessuno": the style
// "Windows", the default look) from the style file cartella_stili + name +
// ".qss", and skin_utilizzato_devexpress to the component skins. A missing
// or invalid file leaves the current style; no error is raised.
void applica_skin();

// True when the text is a style sheet Qt can take: balanced braces outside
// comments and strings, nothing left open.
bool foglio_stile_valido(const QString& testo);
