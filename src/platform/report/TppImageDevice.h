#pragma once
// The picture devices ("PNG", "JPEG", and "BMP", which writes TIFF): one
// picture per page at 150 dpi; page n from the second on is named with "_n"
// before the extension.
#include "TppFileDevice.h"

class QImage;

namespace vcl {

class TppImageDevice : public TppFileDevice {
public:
    // `format`: the picture format as Qt names it ("PNG", "JPEG", "TIFF").
    explicit TppImageDevice(const char* format) : format_(format) {}
    void finish() override;

    // The file of page `n` (from 1) for the file name `first`.
    static QString page_file(const QString& first, int n);

protected:
    QByteArray contents() override { return {}; }
    // One page's picture as the file's bytes: Qt's writer of the format.
    virtual QByteArray encode(const QImage& page) const;

private:
    const char* format_;
};

} // namespace vcl
