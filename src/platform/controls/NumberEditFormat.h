#pragma once
// The number format of the numeric edits: the decimal separator is a
// program-wide setting (default ","), the thousands separator is the other
// of "," and ".". Texts convert with that separator, whatever the platform's
// fixed Italian conversions do.
#include <QChar>
#include <QString>

namespace vcl {

QChar EditDecimalSeparator();
void set_EditDecimalSeparator(QChar separator); // "," or "."; anything else raises
QChar EditThousandSeparator();

// The plain number (no grouping) with the edits' decimal separator.
QString EditFloatToStr(double value);
// Reads a plain number written with the edits' decimal separator; the
// thousands separator is not allowed.
bool EditTryStrToFloat(const QString& text, double& value);

} // namespace vcl
