#pragma once
// Base of the devices that write files: the run's pages are kept and the
// files are written whole at the end through side files, so a run that
// fails leaves nothing under the names.
#include "TppDevice.h"
#include "TppPage.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vcl {

class TppFileDevice : public TppDevice {
public:
    void start(TppReport& report) override;
    void page(const TppPage& page) override { pages_.push_back(page); }
    void finish() override;

protected:
    // The bytes of the one file the device writes.
    virtual QByteArray contents() = 0;
    // The Linux name of the file to write; raises when the report names none.
    virtual QString target_of(const TppReport& report) const;

    TppReport* report_ = nullptr;
    QString target_;
    std::vector<TppPage> pages_;
};

// The report's text file name as a Linux name; raises when it is empty.
QString text_file_target(const TppReport& report);
// Writes each file whole, or none of them under its name.
void write_whole_files(const std::vector<std::pair<QString, QByteArray>>& files);

// A line of a page's texts: the texts whose tops are within half a line of
// the first, from left to right.
struct TppTextLine {
    double top = 0; // points
    std::vector<const TppDrawItem*> texts;
};
// The texts of a page (plain and rich, the latter as plain text) in reading
// order: lines from the top, texts of a line from the left.
std::vector<TppTextLine> page_text_lines(const TppPage& page);
// The plain text of a text item.
QString item_text(const TppDrawItem& item);

} // namespace vcl
