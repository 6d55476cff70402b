#pragma once
// The "Screen" device: the run's pages shown in the registered preview form
// (vcl::Previewer()), or in a plain window when none is registered.
#include "TppDevice.h"
#include "TppPage.h"

#include <vector>

namespace vcl {

class TppScreenDevice : public TppDevice {
public:
    void start(TppReport& report) override { report_ = &report; }
    void page(const TppPage& page) override { pages_.push_back(page); }
    void finish() override;

private:
    TppReport* report_ = nullptr;
    std::vector<TppPage> pages_;
};

} // namespace vcl
