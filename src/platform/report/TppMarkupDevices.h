#pragma once
// The markup devices: "HTMLFile" writes one page of HTML holding a block of
// placed texts per report page; "RTF" (and "DOC", the same text flow under
// the name word processors open) writes the texts as paragraphs, in reading
// order, with a page break between pages; "DOCForm" writes each text in a
// frame at its place on the page, the pages' size as the report's.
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

class TppRtfFormDevice : public TppFileDevice {
protected:
    QByteArray contents() override;
};

} // namespace vcl
