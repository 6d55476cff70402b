#pragma once
// A file that is replaced whole or not at all: the bytes go to a side file
// beside the target ("<target>.vxpart") and take the target's name by rename
// only once they are all written, so a process stopped at any moment leaves
// either the old file or the new one under the real name, never a part. With
// `durable` the side file is on disk before the rename, and the caller syncs
// the folder after its last rename (sync_folder) so the new names survive a
// power cut too.
#include <QString>

namespace vcl {

class SideFile {
public:
    // Creates the side file anew (one left by an interrupted run is
    // replaced); raises vcl::Exception "Impossibile scrivere <target>: ...".
    SideFile(const QString& target, bool durable);
    // Removes the side file unless commit() renamed it.
    ~SideFile();
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;

    // Appends `size` bytes; raises on failure.
    void write(const char* data, qint64 size);
    // Flushes (and, when durable, syncs) the side file and renames it over
    // the target; raises on failure, leaving the target as it was.
    void commit();

    const QString& target() const { return target_; }
    static QString side_name(const QString& target);

private:
    [[noreturn]] void fail(int error) const;
    QString target_;
    QString side_;
    bool durable_;
    int fd_ = -1;
    qint64 written_ = 0;
    qint64 started_ = 0; // start of the range not yet handed to the disk
};

// Syncs a folder, so the names renamed or made in it last survive a power
// cut; raises on failure.
void sync_folder(const QString& folder);
// Removes the side files that interrupted runs left in `folder` (not below).
void remove_side_files(const QString& folder);

} // namespace vcl
