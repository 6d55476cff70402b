#pragma once
// Checks of an Italian tax code (codice fiscale of a person) and VAT number
// (partita IVA) by their published check-character rules.
#include <QString>

// True when `codice` is accepted. Only the ISO code "IT" is examined; an
// 11-character code is checked as a VAT number. With `messaggio` a wrong
// check character is shown (kind 0).
bool controllo_codice_fiscale(const QString& codice, bool messaggio, const QString& codice_iso);
// The check character of the first 15 characters of `codice`.
QString carattere_controllo_codice_fiscale(const QString& codice);
// True when `partita_iva` is 11 digits with the right check digit. With
// `messaggio` a wrong check digit is shown (kind 200).
bool controllo_partita_iva(const QString& partita_iva, bool messaggio);
