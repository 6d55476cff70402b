#pragma once
// The "PDF" device: pages drawn by the PDF writer, fonts embedded, the file
// written beside the report's text file name and renamed over it at the end.
#include "TppDevice.h"

#include <memory>

namespace vcl {

class TppPdfDevice : public TppDevice {
public:
    TppPdfDevice();
    ~TppPdfDevice() override;
    void start(TppReport& report) override;
    void page(const TppPage& page) override;
    void finish() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vcl
