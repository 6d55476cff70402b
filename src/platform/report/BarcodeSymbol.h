#pragma once
// The bars of a barcode as vectors, through libzint: UPC-A, UPC-E, EAN-13,
// EAN-8, Interleaved 2 of 5, Code 128, Code 39, PostNet, FIM, Codabar and
// MSI.
#include <QRectF>
#include <QString>
#include <vector>

#include "Alignment.h"

namespace vcl {

// How the bars stand in their box.
struct barcode_options {
    // Code 39, Interleaved 2 of 5 and MSI: their optional check digit added
    // (the others carry their own, or none).
    bool check_digit = false;
    // The width of one module in points: the symbol at its own width, placed
    // in the box by `alignment` and cut to it; 0 stretches it over the box.
    double module_width = 0;
    TAlignment alignment = taLeftJustify;
};

// True for a symbology named here ("EAN13", "EAN-13", "Code128", ...;
// case, blanks and dashes do not count).
bool barcode_type_known(const QString& type);
// The bars of `data` in `type` in `box` as `options` say; none when the
// symbology is unknown or refuses the value.
std::vector<QRectF> barcode_bars(const QString& type, const QString& data, const QRectF& box,
                                 const barcode_options& options = {});

} // namespace vcl
