#pragma once
// The "Screen" device: the registered preview form (vcl::Previewer()), or a
// plain window when none is registered, shown as soon as the run starts;
// its viewer is busy and takes each page as it is laid out, with the
// window's events handled between pages. Once the run is over a modal
// preview runs until it is closed.
#include "TppDevice.h"

#include <QPointer>

class QWidget;

namespace vcl {

class TppViewer;

class TppScreenDevice : public TppDevice {
public:
    ~TppScreenDevice() override;
    void start(TppReport& report) override;
    void page(const TppPage& page) override;
    void finish() override;
    void present() override;

private:
    TppReport* report_ = nullptr;
    QPointer<QWidget> form_;
    QPointer<TppViewer> viewer_;
};

} // namespace vcl
