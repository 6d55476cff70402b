/*
 * Reads a zip archive through libzip and unpacks it to disk. The constructor opens the archive
 * read-only, and that one handle serves both the listing and the extraction until the destructor.
 * ExtractAll first turns every entry name into a target path and refuses the archive on a bad one,
 * then clears old side files, then walks the entries in index order. An Extraction travels through
 * that walk and collects the folders whose entries changed, so that they can be synced at the end.
 */
#include "TZipFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>
#include <zip.h>

#include "Exception.h"
#include "SideFile.h"

namespace vcl {

namespace {

constexpr qint64 kBuffer = 1 << 20;

QString zip_error_text(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to `error`, so it is copied into a QString before zip_error_fini frees it.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// An entry name that stays inside the target folder: relative, no "..".
bool safe_entry_name(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u':'))
        return false;
    // Parts are compared whole, after turning backslashes into slashes as ExtractAll does:
    // "a\..\b" is refused, "a..b" passes.
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    return !parts.contains(QStringLiteral(".."));
}

} // namespace

TZipFile::TZipFile(const QString& archive) : archive_(archive)
{
    int code = 0;
    // A failed open gives no handle to ask, so the reason comes back in `code`.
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

// One run of ExtractAll: its options and the folders whose entries changed.
struct TZipFile::Extraction {
    const ExtractOptions& options;
    QStringList changed_folders;

    void step(const char* what, const QString& name) const
    {
        if (options.on_step)
            options.on_step(QLatin1String(what) + u' ' + name);
    }
    void changed(const QString& folder)
    {
        if (!changed_folders.contains(folder))
            changed_folders << folder;
    }
    // Makes `folder` and the folders above it that are missing; the parent
    // of each one made has a new entry.
    void make_folder(const QString& folder)
    {
        // Collected before mkpath, since afterwards nothing would be missing. With only /a
        // present, the folder /a/b/c gives /a/b/c and /a/b, so /a/b and /a are marked as changed.
        QStringList missing;
        for (QString f = QDir::cleanPath(folder); !QFileInfo::exists(f); f = QFileInfo(f).path())
            missing << f;
        if (missing.isEmpty())
            return;
        if (!QDir().mkpath(folder))
            throw Exception(QStringLiteral("Impossibile creare la cartella %1").arg(folder));
        for (const QString& f : missing)
            changed(QFileInfo(f).path());
    }
};

void TZipFile::ExtractAll(const QString& folder, const ExtractOptions& options)
{
    QStringList targets;
    // A name libzip cannot give becomes an empty string, which safe_entry_name refuses.
    for (const QString& name : FileNames()) {
        if (!safe_entry_name(name))
            throw Exception(QStringLiteral("Nome non ammesso nell'archivio %1: %2").arg(archive_, name));
        targets << folder + u'/' + QString(name).replace(u'\\', u'/');
    }
    for (const QString& target : targets)
        if (!target.endsWith(u'/'))
            QFile::remove(SideFile::side_name(target));
    Extraction run{options, {}};
    // The position in `targets` is also the entry's index in the archive, because FileNames lists
    // every index in order. Leaving a name out above would break this.
    for (qsizetype i = 0; i < targets.size(); ++i) {
        if (targets[i].endsWith(u'/'))
            run.make_folder(targets[i]);
        else
            extract_entry(i, targets[i], run);
    }
    if (options.durable)
        for (const QString& changed : run.changed_folders)
            sync_folder(changed);
}

void TZipFile::extract_entry(qint64 index, const QString& target, Extraction& run)
{
    const QString name = QString::fromUtf8(zip_get_name(zip_, zip_uint64_t(index), ZIP_FL_ENC_GUESS));
    run.step("entry", name);
    const QString parent = QFileInfo(target).path();
    run.make_folder(parent);
    zip_file_t* entry = zip_fopen_index(zip_, zip_uint64_t(index), 0);
    if (!entry)
        throw Exception(QStringLiteral("Impossibile leggere %1 dall'archivio: %2")
                            .arg(name, QString::fromUtf8(zip_strerror(zip_))));
    // Closes the entry when a read or a write throws. On the normal path release() hands it to an
    // explicit zip_fclose, whose result has to be checked before the commit.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> open_entry(entry, zip_fclose);
    SideFile out(target, run.options.durable);
    std::vector<char> buffer(kBuffer);
    for (;;) {
        const zip_int64_t n = zip_fread(entry, buffer.data(), buffer.size());
        if (n < 0)
            throw Exception(QStringLiteral("Archivio danneggiato, voce %1: %2")
                                .arg(name, QString::fromUtf8(zip_error_strerror(zip_file_get_error(entry)))));
        if (n == 0)
            break;
        out.write(buffer.data(), n);
        run.step("block", name);
    }
    // The CRC is checked when the whole entry has been read: a damaged entry
    // shows up here at the latest.
    if (zip_fclose(open_entry.release()) != 0)
        throw Exception(QStringLiteral("Archivio danneggiato, voce %1").arg(name));
    run.step("rename", name);
    out.commit();
    run.step("renamed", name);
    run.changed(parent);
}

} // namespace vcl
