#pragma once
// What the lookup and browse windows do alike outside their grids: F5 on
// the archive's program, the articles' customer or supplier codes
// (Ctrl+F9, Ctrl+F10) chosen through their own lookups, and the caller's
// filters of a definition row.
#include <QString>
#include <QVariant>
#include <Qt>

#include "definizione_lookup.h"

class TDataSet;
class TMyQuery_vx;

// Runs `programma` modally on a text value; the messages when the value is
// no text or the program cannot run. Nothing without a program. True when
// the program was tried (the value was a text), refused or not.
bool esegui_gestione_lookup(const QString& programma, const QVariant& valore);

// The lookup that Ctrl+F9 (customers, "ARCL03") or Ctrl+F10 (suppliers,
// "ARF03") opens from the articles' lookup `nomelookup`; empty for any
// other key or lookup.
QString lookup_codici_articolo(int key, Qt::KeyboardModifiers m, const QString& nomelookup);

// Opens lookup `nome` ("ARCL03", "ARF03") on the company database; true
// when a code was chosen, which is then the data module's valore_lookup
// (else valore_lookup stays as it was).
bool scegli_codice_articolo(const QString& nome);

// The columns ("filtro_0N") and comparisons ("operazione_filtro_0N") of the
// caller's three filters in definition row `vis`.
void colonne_filtri_chiamante(const TDataSet* vis, QStringList& colonne, QStringList& operazioni);
// The definition row's extra condition with the caller's `valori` bound in
// `parametri`, as filtro_extra_chiamante builds it.
QString filtro_extra_vis(const TDataSet* vis, const QVariantList& valori, parametri_lookup& parametri);

// Every column of definition row `vis` but its id and key, into
// `vis_utente` (in edit or insert).
void copia_definizione_vis(const TDataSet* vis, TDataSet* vis_utente);
// Opens the active user's own row `codice` of `vis` in `vis_utente` and
// leaves it in edit. A missing row is made with its key and, when given,
// the columns of `definizione`: the user's row replaces the default one
// for that user, so a row of widths alone would leave no query to run.
void riga_vis_utente(TMyQuery_vx* vis_utente, const QString& codice, const TDataSet* definizione = nullptr);
