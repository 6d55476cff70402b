/*
 * Collects a file's bytes under a side name and renames it over the target in commit, which is
 * called once after the last write. fd_ carries the state: while it is open the destructor still
 * owns the side file and deletes it, and commit ends that ownership. written_ minus started_ is
 * the amount a durable file has not yet begun sending to disk.
 */
#include "SideFile.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "Exception.h"

namespace vcl {

namespace {

// A durable file is handed to the disk in slices while it is written, so the
// final sync waits for little more than the last slice.
constexpr qint64 kSlice = 8 << 20;

QString error_text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

QString SideFile::side_name(const QString& target) { return target + QStringLiteral(".vxpart"); }

SideFile::SideFile(const QString& target, bool durable) : target_(target), side_(side_name(target)), durable_(durable)
{
    fd_ = ::open(QFile::encodeName(side_).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        fail(errno);
}

SideFile::~SideFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(QFile::encodeName(side_).constData());
    }
}

void SideFile::fail(int error) const
{
    throw Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(target_, error_text(error)));
}

void SideFile::write(const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        // A signal arrived before any byte was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so it is reported as a full disk. A short count is no
        // error: the loop goes on with the rest.
        if (n <= 0)
            fail(n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
        written_ += n;
    }
    // With writes of 3 MiB the third brings the open range to 9 MiB, past the 8 MiB slice, and all
    // 9 are started.
    if (durable_ && written_ - started_ >= kSlice) {
        // Only starts the writing; errors show up in the final sync.
        ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
        started_ = written_;
    }
}

void SideFile::commit()
{
    // The data must be on disk before the rename, or a power cut could leave the real name on
    // incomplete contents. On failure fd_ is still open, so the destructor cleans up.
    if (durable_ && ::fsync(fd_) != 0)
        fail(errno);
    const int fd = fd_;
    // Cleared before close so that the destructor cannot close the descriptor again; the failure
    // branch below therefore has to delete the side file itself.
    fd_ = -1;
    if (::close(fd) != 0 ||
        std::rename(QFile::encodeName(side_).constData(), QFile::encodeName(target_).constData()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int error = errno;
        ::unlink(QFile::encodeName(side_).constData());
        fail(error);
    }
}

void sync_folder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // Kept before close, which may change errno.
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(folder, error_text(error)));
}

void remove_side_files(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.vxpart")}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

} // namespace vcl
