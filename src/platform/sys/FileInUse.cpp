/*
 * Answers whether a process uses a file by walking the numbered folders of /proc. The file is
 * identified by device and inode, so other paths and hard links to it match too. For each process
 * the executable is checked first, then the open descriptors, then the mappings, stopping at the
 * first match.
 */
#include "FileInUse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>

namespace sys {

namespace {

struct FileId {
    dev_t dev;
    ino_t ino;
};

// stat() follows the /proc links, so the target is compared and not the link. A link that cannot
// be followed is no match.
bool same_file(const QString& link, const FileId& id)
{
    struct stat st {};
    return ::stat(QFile::encodeName(link).constData(), &st) == 0 && st.st_dev == id.dev && st.st_ino == id.ino;
}

// Mapped files of a process: lines "addr perms offset dev inode path".
bool maps_file(const QString& pid, const FileId& id)
{
    QFile maps(QStringLiteral("/proc/") + pid + QStringLiteral("/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inode = QByteArray::number(qulonglong(id.ino));
    while (!maps.atEnd()) {
        const QList<QByteArray> fields = maps.readLine().simplified().split(' ');
        // Anonymous mappings have no sixth field. The inode text is a cheap filter; same_file()
        // then confirms the device as well.
        if (fields.size() >= 6 && fields[4] == inode && same_file(QString::fromLocal8Bit(fields[5]), id))
            return true;
    }
    return false;
}

bool holds_file(const QString& pid, const FileId& id)
{
    const QString base = QStringLiteral("/proc/") + pid;
    if (same_file(base + QStringLiteral("/exe"), id))
        return true;
    const QDir fds(base + QStringLiteral("/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (same_file(fds.filePath(fd), id))
            return true;
    return maps_file(pid, id);
}

} // namespace

bool file_in_use(const QString& file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    const FileId id{st.st_dev, st.st_ino};
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid[0].isDigit())
            continue;
        if (holds_file(pid, id))
            return true;
    }
    return false;
}

} // namespace sys
