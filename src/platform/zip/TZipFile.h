#pragma once
// Reading zip archives: the payload the installer carries, and archives other
// screens receive. Entries are streamed to disk through a fixed buffer, so an
// archive of any size never sits in memory whole.
#include <QString>
#include <QStringList>
#include <functional>

struct zip;

namespace vcl {

struct ExtractOptions {
    // Each file on disk before it takes its name, and the folders synced
    // after the last rename; off, the system writes them when it likes.
    bool durable = true;
    // Test seam: told of each step ("entry <name>", "block <name>" after
    // each buffer written, "rename <name>", "renamed <name>") as it comes.
    std::function<void(const QString& step)> on_step;
};

class TZipFile {
public:
    // Opens `archive` (a Linux file name); raises vcl::Exception when it is
    // missing or not a zip archive.
    explicit TZipFile(const QString& archive);
    ~TZipFile();
    TZipFile(const TZipFile&) = delete;
    TZipFile& operator=(const TZipFile&) = delete;

    // Entry names as stored ("exe/", "exe/VX_DUVARIVADEVE.exe", ...).
    QStringList FileNames() const;
    // Extracts every entry below `folder` (a Linux folder name), creating the
    // entries' folders and replacing files that exist, each whole by rename
    // (SideFile). Side files that an interrupted extraction left are removed
    // first. An entry whose name would leave `folder` is refused before
    // anything is written. A damaged entry raises; the entries extracted
    // before it stay.
    void ExtractAll(const QString& folder, const ExtractOptions& options = {});

private:
    struct Extraction;
    void extract_entry(qint64 index, const QString& target, Extraction& run);
    ::zip* zip_ = nullptr;
    QString archive_;
};

} // namespace vcl
