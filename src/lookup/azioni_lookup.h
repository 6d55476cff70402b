#pragma once
// What the lookup and browse windows do alike outside their grids: F5 on
// the archive's program, and the articles' customer or supplier codes
// (Ctrl+F9, Ctrl+F10) chosen through their own lookups.
#include <QString>
#include <QVariant>

// Runs `programma` modally on a text value; the messages when the value is
// no text or the program cannot run. Nothing without a program.
void esegui_gestione_lookup(const QString& programma, const QVariant& valore);

// Opens lookup `nome` ("ARCL03", "ARF03") on the company database; true
// when a code was chosen, which is then the data module's valore_lookup
// (else valore_lookup stays as it was).
bool scegli_codice_articolo(const QString& nome);
