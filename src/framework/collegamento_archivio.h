#pragma once
// Where a field's keys search: its linked archive (F4 searches, F5 opens the
// program, F6 the derived data) or the screen's own archive (F2 / F3). The
// edit controls keep them as published properties, which the screens' key
// handling reads by name; these accessors are the one place those names are
// written.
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
void imposta_lookup(QObject* campo, const collegamento_archivio& archivio,
                    archivio_lookup tipo = archivio_lookup::collegato);
// A field linked to a table of the company database, its lookup and its
// maintenance program.
void imposta_lookup_ditta(QObject* campo, const char* tabella, const char* lookup, const char* programma);
// What the field holds; all empty for a field without the properties.
collegamento_archivio collegamento_di(const QObject* campo, archivio_lookup tipo = archivio_lookup::collegato);
// Whether the control carries the archive properties at all.
bool porta_lookup(const QObject* campo);
