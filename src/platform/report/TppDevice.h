#pragma once
// Where a report's finished pages go. The engine hands each page of the last
// pass to the device as it ends, then calls finish(); a device that raises
// leaves no output behind.
class TDataSet;

namespace vcl {

class TppPage;
class TppReport;

class TppDevice {
public:
    virtual ~TppDevice() = default;
    virtual void start(TppReport& report) {}
    // The dataset on the record whose detail band is about to print, in
    // the last pass; devices that export records read it here.
    virtual void record(TDataSet& dataset) {}
    virtual void page(const TppPage& page) = 0;
    virtual void finish() = 0;
    // After the run is over and the report is free for another: a preview
    // shows itself here, so it may print the report again.
    virtual void present() {}
};

} // namespace vcl
