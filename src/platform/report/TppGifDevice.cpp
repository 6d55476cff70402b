/*
 * Encodes a picture as a GIF in memory. gif_bytes() reduces it to indexed colours, then has giflib
 * write the descriptors and rows through a callback that appends to a byte array. A failed write
 * is raised after the file is closed.
 */
#include "TppGifDevice.h"

#include "Exception.h"

#include <QImage>
#include <gif_lib.h>

namespace vcl {

namespace {

// giflib takes a count below `size` as a failed write.
int append_gif_bytes(GifFileType* gif, const GifByteType* data, int size)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size);
    return size;
}

[[noreturn]] void gif_failed(int error)
{
    const char* text = GifErrorString(error);
    throw Exception(QStringLiteral("scrittura del file GIF non riuscita: %1")
                        .arg(text ? QString::fromLatin1(text) : QString::number(error)));
}

// giflib's colour map of the picture's table, padded to the 256 entries of
// an 8-bit GIF.
ColorMapObject* gif_colour_map(const QList<QRgb>& table)
{
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    if (!map)
        gif_failed(D_GIF_ERR_NOT_ENOUGH_MEM);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        map->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    return map;
}

} // namespace

QByteArray gif_bytes(const QImage& picture)
{
    // A page is mostly black on white: its own colours when they are few,
    // else the nearest of a fixed palette.
    QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, append_gif_bytes, &error);
    if (!gif)
        gif_failed(error);
    ColorMapObject* map = gif_colour_map(indexed.colorTable());
    // The map is written as the global one, so the image descriptor brings none of its own.
    bool written = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    // Row by row, because QImage pads its rows to 4 bytes: at width 10 a row occupies 12, of which
    // 10 are written.
    for (int y = 0; written && y < indexed.height(); ++y)
        written = EGifPutLine(gif, indexed.scanLine(y), indexed.width()) == GIF_OK;
    // Read before closing, which frees the structure.
    error = gif->Error;
    GifFreeMapObject(map);
    int close_error = 0;
    // Closing writes the trailer and can fail too, but an earlier error takes precedence.
    if (EGifCloseFile(gif, &close_error) != GIF_OK && written) {
        written = false;
        error = close_error;
    }
    if (!written)
        gif_failed(error);
    return out;
}

QByteArray TppGifDevice::encode(const QImage& page) const { return gif_bytes(page); }

} // namespace vcl
