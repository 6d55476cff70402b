#pragma once
// The bars of a barcode as vectors, through libzint: UPC-A, UPC-E, EAN-13,
// EAN-8, Interleaved 2 of 5, Code 128, Code 39 (no check digit), PostNet,
// FIM, Codabar and MSI.
#include <QRectF>
#include <QString>
#include <vector>

namespace vcl {

// True for a symbology named here ("EAN13", "EAN-13", "Code128", ...;
// case, blanks and dashes do not count).
bool barcode_type_known(const QString& type);
// The bars of `data` in `type` stretched over `box`; none when the
// symbology is unknown or refuses the value.
std::vector<QRectF> barcode_bars(const QString& type, const QString& data, const QRectF& box);

} // namespace vcl
