#pragma once
// Hands files, folders, URLs and programs to the system, which decides by
// kind: programs (".exe", ".com", ".bat" and executables without extension)
// start directly with their arguments, never through a shell; documents,
// folders and URLs open with the desktop's opener, whatever their execute
// bit says.
#include <QString>
#include <QStringList>

// esegui_file_parametri(file, "", "").
void esegui_file(const QString& file);
// Opens `file`; a program gets `argomenti` and `cartella` (when given) as its
// working folder. A failure shows the system's text and the file name (never
// the arguments, which may hold a password) and gives false. The current
// folder is then set back to the session's cartella_programma.
bool esegui_file_parametri(const QString& file, const QStringList& argomenti, const QString& cartella);
// The same with a parameter text, split into arguments (splitParameters).
bool esegui_file_parametri(const QString& file, const QString& parametri, const QString& cartella);
