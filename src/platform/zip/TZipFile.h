#pragma once
// Reading zip archives: the payload the installer carries, and archives other
// screens receive. Entries are streamed to disk through a fixed buffer, so an
// archive of any size never sits in memory whole.
#include <QString>
#include <QStringList>

struct zip;

namespace vcl {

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
    // entries' folders and overwriting files that exist. An entry whose name
    // would leave `folder` is refused. A damaged entry raises.
    void ExtractAll(const QString& folder);

private:
    void extract_entry(qint64 index, const QString& name, const QString& folder);
    ::zip* zip_ = nullptr;
    QString archive_;
};

} // namespace vcl
