/*
 * Turns a type name and a value into filled rectangles scaled to a box. The name is reduced to a
 * key, the key picks a libzint symbology, and the length of an EAN value refines that choice.
 * libzint then encodes the value, and its vector rectangles are scaled, placed and cut to the box.
 * An unknown type, an empty value or a refused one gives an empty list, not an error.
 */
#include "BarcodeSymbol.h"

#include <QHash>
#include <memory>
#include <zint.h>

namespace vcl {

namespace {

QString key_of(const QString& type)
{
    QString key = type.toUpper();
    key.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char('_'));
    return key;
}

int symbology_of(const QString& type)
{
    // 0 is no libzint symbology, so it stands for "unknown" here and for "refused" in
    // ean_symbology().
    static const QHash<QString, int> kinds{
        {QStringLiteral("UPCA"), BARCODE_UPCA},        {QStringLiteral("UPCE"), BARCODE_UPCE},
        {QStringLiteral("EAN13"), BARCODE_EANX},       {QStringLiteral("EAN8"), BARCODE_EANX},
        {QStringLiteral("INT2OF5"), BARCODE_C25INTER}, {QStringLiteral("INTERLEAVED2OF5"), BARCODE_C25INTER},
        {QStringLiteral("I2OF5"), BARCODE_C25INTER},   {QStringLiteral("CODE128"), BARCODE_CODE128},
        {QStringLiteral("CODE39"), BARCODE_CODE39},    {QStringLiteral("POSTNET"), BARCODE_POSTNET},
        {QStringLiteral("FIM"), BARCODE_FIM},          {QStringLiteral("CODABAR"), BARCODE_CODABAR},
        {QStringLiteral("MSI"), BARCODE_MSI_PLESSEY},
    };
    return kinds.value(key_of(type), 0);
}

// EAN-13 and EAN-8 share the symbology, told apart by their length: a value
// of the other length is refused, not printed as the other kind; a value
// given with its check digit has it checked, not taken as data.
int ean_symbology(const QString& key, const QString& data, int symbology)
{
    // For "EAN13", 12 digits keep BARCODE_EANX and libzint adds the check digit, 13 give
    // BARCODE_EANX_CHK, and 8 give 0. Types other than the two EAN kinds pass through unchanged.
    const int full = key == QStringLiteral("EAN13") ? 13 : key == QStringLiteral("EAN8") ? 8 : 0;
    if (!full)
        return symbology;
    if (data.size() == full)
        return BARCODE_EANX_CHK;
    return data.size() == full - 1 ? symbology : 0;
}

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

bool barcode_type_known(const QString& type) { return symbology_of(type) != 0; }

std::vector<QRectF> barcode_bars(const QString& type, const QString& data, const QRectF& box,
                                 const barcode_options& options)
{
    const int symbology = ean_symbology(key_of(type), data, symbology_of(type));
    if (!symbology || data.isEmpty())
        return {};
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = symbology;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 10; // the quiet zones readers need
    const bool with_check_digit = symbology == BARCODE_CODE39 || symbology == BARCODE_C25INTER ||
        symbology == BARCODE_MSI_PLESSEY;
    if (options.check_digit && with_check_digit)
        symbol->option_2 = 1;
    const QByteArray bytes = data.toUtf8();
    const int error = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0);
    // Warnings rank below ZINT_ERROR, so a symbol with one is still drawn. The size tests keep the
    // divisions below from dividing by zero.
    if (error >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0 || symbol->vector->height <= 0)
        return {};
    double sx = box.width() / symbol->vector->width;
    double left = box.left();
    if (options.module_width > 0) {
        // The vector spans the symbol's modules and both quiet zones.
        const double modules = symbol->width + 2.0 * symbol->whitespace_width;
        // With 80 modules plus two quiet zones of 10 at 0.75 points each, the symbol is 75 points
        // wide. A 100-point box leaves 25 spare, so centring moves it by 12.5. A symbol wider than
        // the box makes `spare` negative and shifts left.
        sx = options.module_width * modules / symbol->vector->width;
        const double spare = box.width() - symbol->vector->width * sx;
        if (options.alignment == taRightJustify)
            left += spare;
        else if (options.alignment == taCenter)
            left += spare / 2;
    }
    const double sy = box.height() / symbol->vector->height;
    std::vector<QRectF> bars;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        // Cutting to the box can leave nothing of a bar outside it; such bars are dropped.
        const QRectF bar = QRectF(left + r->x * sx, box.top() + r->y * sy, r->width * sx, r->height * sy) & box;
        if (!bar.isEmpty())
            bars.push_back(bar);
    }
    return bars;
}

} // namespace vcl
