#pragma once
// Where a field's keys search: its linked archive (F4 searches, F5 opens the
// program, F6 the derived data) or the screen's own archive (F2 / F3). The
// suite's edit controls keep them as published properties (tests and the
// designer read them by name); code sets and reads them only through these
// accessors, so a misspelt name cannot compile.
#include <QString>

#include "TPopupMenu.h"

class QObject;

struct collegamento_archivio {
    // "arc.arc" for the system database, anything else for the company's.
    QString database;
    QString tabella;
    QString nome_lookup;
    // The program F5 opens; the own archive has none.
    QString programma{};
    vcl::TPopupMenu* menu = nullptr;
};

enum class archivio_lookup { collegato, proprio };

// Every property of the kind at once: what the value leaves empty is cleared.
// Only the suite's edits carry them: any other control is refused.
void imposta_lookup(QObject* campo, const collegamento_archivio& archivio,
                    archivio_lookup tipo = archivio_lookup::collegato);
// The same with literals (ASCII); a null program is none.
void imposta_lookup(QObject* campo, const char* database, const char* tabella, const char* nome_lookup,
                    const char* programma = nullptr, archivio_lookup tipo = archivio_lookup::collegato);
// A field linked to a table of the company database, its lookup and its
// maintenance program.
void imposta_lookup_ditta(QObject* campo, const char* tabella, const char* lookup, const char* programma);
// What the field holds; all empty for a field without the properties.
collegamento_archivio collegamento_di(const QObject* campo, archivio_lookup tipo = archivio_lookup::collegato);
// Whether the control carries the archive properties at all: one of the
// suite's edits.
bool porta_lookup(const QObject* campo);
