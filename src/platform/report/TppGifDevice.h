#pragma once
// The "GIF" device: one picture per page as the other picture devices, each
// page reduced to a palette of 256 colours and written with giflib.
#include "TppImageDevice.h"

namespace vcl {

class TppGifDevice : public TppImageDevice {
public:
    TppGifDevice() : TppImageDevice("GIF") {}

protected:
    QByteArray encode(const QImage& page) const override;
};

// The picture as a GIF file's bytes; raises when giflib refuses it.
QByteArray gif_bytes(const QImage& picture);

} // namespace vcl
