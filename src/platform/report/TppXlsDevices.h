#pragma once
// The spreadsheet devices, with the author and title of the XLS settings:
// "XLSData" writes one row per pipeline record, the detail band's data
// components as columns from the left; "XLSReport" writes each page's texts
// in cells by their place, a row per line and a column per text position.
#include "TppFileDevice.h"

#include <QVariantList>

namespace vcl {

class TppXlsDevice : public TppFileDevice {
public:
    void finish() override;

protected:
    QByteArray contents() override { return {}; }
    // The cells to write, by row.
    virtual std::vector<QVariantList> rows() = 0;
};

class TppXlsDataDevice : public TppXlsDevice {
public:
    void record(TDataSet& dataset) override;

protected:
    std::vector<QVariantList> rows() override { return records_; }

private:
    std::vector<QVariantList> records_;
};

class TppXlsReportDevice : public TppXlsDevice {
protected:
    std::vector<QVariantList> rows() override;
};

} // namespace vcl
