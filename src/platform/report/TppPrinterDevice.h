#pragma once
// The "Printer" device: the pages drawn at high resolution on the print
// queue the printer setup names ("Default": the system's own), with its
// copies, collation, duplex, the report's orientation and margins, and the
// document name as the job's title. The queue name reaches the print
// system only as a name, never through a command line.
#include "TppDevice.h"

#include <memory>

namespace vcl {

class TppPrinterDevice : public TppDevice {
public:
    TppPrinterDevice();
    ~TppPrinterDevice() override;
    void start(TppReport& report) override;
    void page(const TppPage& page) override;
    void finish() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vcl
