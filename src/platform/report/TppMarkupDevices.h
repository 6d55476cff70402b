#pragma once
// The markup devices: "HTMLFile" writes one page of HTML holding a block of
// placed texts per report page; "RTF" writes the texts as paragraphs, in
// reading order, with a page break between pages.
#include "TppFileDevice.h"

namespace vcl {

class TppHtmlDevice : public TppFileDevice {
protected:
    QByteArray contents() override;
};

class TppRtfDevice : public TppFileDevice {
protected:
    QByteArray contents() override;
};

} // namespace vcl
