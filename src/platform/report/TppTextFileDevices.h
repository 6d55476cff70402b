#pragma once
// The text file devices, in Windows-1252 with CR LF line ends: "TextFile"
// writes each page's texts in reading order, a line of the page per line;
// "ReportTextFile" places them on a grid of 10 characters and 6 lines per
// inch, as a text printer would, pages parted by a form feed.
#include "TppFileDevice.h"

namespace vcl {

class TppTextFileDevice : public TppFileDevice {
protected:
    QByteArray contents() override;
};

class TppReportTextFileDevice : public TppFileDevice {
protected:
    QByteArray contents() override;
};

} // namespace vcl
