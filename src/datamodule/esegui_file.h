#pragma once
// Hands files, folders, URLs and programs to the system: documents, folders
// and URLs open with the desktop's opener, programs start directly with
// their arguments (never through a shell).
#include <QString>

// esegui_file_parametri(file, "", "").
void esegui_file(const QString& file);
// Opens `file`; a program gets `parametri` as its arguments and `cartella`
// (when given) as its working folder. A failure shows the system's text and
// the file name (never the arguments, which may hold a password). The
// current folder is then set back to the session's cartella_programma.
void esegui_file_parametri(const QString& file, const QString& parametri, const QString& cartella);
