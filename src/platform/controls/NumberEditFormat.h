#pragma once
// The number format of the numeric edits: the separators of the process-wide
// FormatSettings, read at each call. Setting the edits' decimal separator
// sets that one setting, the thousands separator becoming the other of ","
// and ".".
#include <QChar>
#include <QString>

namespace vcl {

QChar EditDecimalSeparator();
void set_EditDecimalSeparator(QChar separator); // "," or "."; anything else raises
QChar EditThousandSeparator();

// The plain number (no grouping) with the decimal separator in force.
QString EditFloatToStr(double value);
// Reads a plain number written with the decimal separator in force; the
// thousands separator is not allowed.
bool EditTryStrToFloat(const QString& text, double& value);

} // namespace vcl
