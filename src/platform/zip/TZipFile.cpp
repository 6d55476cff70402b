#include "TZipFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include <zip.h>

#include "Exception.h"

namespace vcl {

namespace {

constexpr qint64 kBuffer = 1 << 20;

QString zip_error_text(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// An entry name that stays inside the target folder: relative, no "..".
bool safe_entry_name(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u':'))
        return false;
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    return !parts.contains(QStringLiteral(".."));
}

} // namespace

TZipFile::TZipFile(const QString& archive) : archive_(archive)
{
    int code = 0;
    zip_ = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!zip_)
        throw Exception(QStringLiteral("Archivio zip non valido: %1 (%2)").arg(archive, zip_error_text(code)));
}

TZipFile::~TZipFile()
{
    if (zip_)
        zip_discard(zip_);
}

QStringList TZipFile::FileNames() const
{
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names << QString::fromUtf8(zip_get_name(zip_, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    return names;
}

void TZipFile::ExtractAll(const QString& folder)
{
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip_, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        if (!safe_entry_name(name))
            throw Exception(QStringLiteral("Nome non ammesso nell'archivio %1: %2").arg(archive_, name));
        extract_entry(i, name, folder);
    }
}

void TZipFile::extract_entry(qint64 index, const QString& name, const QString& folder)
{
    const QString target = folder + u'/' + QString(name).replace(u'\\', u'/');
    if (name.endsWith(u'/') || name.endsWith(u'\\')) {
        if (!QDir().mkpath(target))
            throw Exception(QStringLiteral("Impossibile creare la cartella %1").arg(target));
        return;
    }
    if (!QDir().mkpath(QFileInfo(target).path()))
        throw Exception(QStringLiteral("Impossibile creare la cartella %1").arg(QFileInfo(target).path()));
    zip_file_t* entry = zip_fopen_index(zip_, zip_uint64_t(index), 0);
    if (!entry)
        throw Exception(QStringLiteral("Impossibile leggere %1 dall'archivio: %2")
                            .arg(name, QString::fromUtf8(zip_strerror(zip_))));
    // Written beside the target and renamed over it at the end, so a failure
    // never leaves a half-written file under the real name.
    const QString partial = target + QStringLiteral(".vxpart");
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        zip_fclose(entry);
        throw Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(target, out.errorString()));
    }
    QString failure;
    std::vector<char> buffer(kBuffer);
    for (;;) {
        const zip_int64_t n = zip_fread(entry, buffer.data(), buffer.size());
        if (n < 0) {
            failure = QStringLiteral("Archivio danneggiato, voce %1: %2")
                          .arg(name, QString::fromUtf8(zip_error_strerror(zip_file_get_error(entry))));
            break;
        }
        if (n == 0)
            break;
        if (out.write(buffer.data(), n) != n) {
            failure = QStringLiteral("Impossibile scrivere %1: %2").arg(target, out.errorString());
            break;
        }
    }
    // The CRC is checked when the whole entry has been read: a damaged entry
    // shows up here at the latest.
    if (zip_fclose(entry) != 0 && failure.isEmpty())
        failure = QStringLiteral("Archivio danneggiato, voce %1").arg(name);
    if (failure.isEmpty() && !out.flush())
        failure = QStringLiteral("Impossibile scrivere %1: %2").arg(target, out.errorString());
    out.close();
    if (failure.isEmpty() && std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0)
        failure = QStringLiteral("Impossibile scrivere %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
    if (!failure.isEmpty()) {
        QFile::remove(partial);
        throw Exception(failure);
    }
}

} // namespace vcl
