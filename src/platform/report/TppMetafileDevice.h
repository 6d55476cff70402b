#pragma once
// The "Metafile" device: one Enhanced Metafile per page, the page's vector
// form (texts, lines, boxes, ellipses, check boxes), written with libEMF;
// pages from the second on are named as the picture devices name them.
// Pictures on the page are left out: the library writes no bitmaps.
#include "TppFileDevice.h"

namespace vcl {

class TppMetafileDevice : public TppFileDevice {
public:
    void finish() override;

protected:
    QByteArray contents() override { return {}; }
};

// The page as an Enhanced Metafile's bytes; `description` names the program
// that made it.
QByteArray metafile_bytes(const TppPage& page, const QString& description);

} // namespace vcl
