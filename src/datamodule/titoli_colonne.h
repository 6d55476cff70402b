#pragma once
// Titles for the columns of a grid that shows a free query: each field name
// is looked up in a fixed dictionary of name pieces and their Italian labels.
#include <QString>

class TDataSet;

// The title of the field: the first dictionary piece the lower-case name
// holds replaced by its label, "_" as blanks; without one the name with
// "_" as blanks, lower case when `minuscolo` is "si".
QString titolo_colonna(const QString& campo, const QString& minuscolo);
// Every field of the dataset titled so, as its display label: the table
// views show that.
void titoli_colonne_vista(TDataSet& dati, const QString& minuscolo);
