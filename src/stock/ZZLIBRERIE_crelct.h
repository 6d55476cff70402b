#pragma once
// The procedure library's opener of the contract-work register of a
// document row.
#include <QString>

struct ingresso_crelct;

// The register screen (its twin TCRELCTINH) on the row, modally: a new
// register row with `creazione_modifica`, else the row `lct_progressivo`.
void apri_crelct(const ingresso_crelct& ingresso);

// The register row of a document row, 0 when it has none: what the caller
// hands the opener as `lct_progressivo` (and a false `creazione_modifica`).
int lct_della_riga(const QString& documento_origine, int doc_progressivo_origine, int doc_riga_origine);
