#pragma once
// Number and text routines of the suite's numeric edits. The decimal
// separator is the program's (default ","; settable, so "." works too); the
// alternative separator is the other of "," and ".".
#include <QChar>
#include <QString>

QChar separatore_decimale();
QChar separatore_alternativo();
// Program-wide: "," or ".".
void imposta_separatore_decimale(QChar separatore);

// Only the characters + - 0-9 E e, the decimal separator and ","; at most
// 127 characters; and the text converts with the program's number format.
bool numero_valido(const QString& testo);
// Groups the integer digits with the alternative separator ("." for ",")
// every three from the right when
// `raggruppa`; a leading sign stays first; the part from the first decimal
// separator or "E" on is copied unchanged.
QString formatta_migliaia(const QString& testo, bool raggruppa);
// Removes blanks (code 32 only) at the end, then at the start.
QString togli_spazi(const QString& testo);
QString togli_carattere(const QString& testo, QChar carattere);
