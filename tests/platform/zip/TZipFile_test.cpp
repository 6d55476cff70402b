/*
 * Tests TZipFile on archives built during the test: a normal one, damaged ones and one whose entry
 * points outside the target folder. Errors surface as vcl::Exception, either from the constructor
 * when the archive cannot be opened or from ExtractAll when an entry cannot be extracted.
 */
#include "TZipFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TempFolder.h"

using vx_test::file_bytes;
using vx_test::TempFolder;

namespace {

// Builds an archive with the system's zip tool from a folder of the test.
QString make_zip(TempFolder& t, const QString& name)
{
    QProcess zip;
    // Zipping "." from inside src makes the entry names relative to it, as in exe/PROG.exe. The
    // files under src have to be written first.
    zip.setWorkingDirectory(t.path(QStringLiteral("src")));
    zip.start(QStringLiteral("zip"), {QStringLiteral("-qr"), t.path(name), QStringLiteral(".")});
    zip.waitForFinished();
    EXPECT_EQ(zip.exitCode(), 0);
    return t.path(name);
}

} // namespace

TEST(ZipFile, ExtractsFoldersAndOverwritesFiles)
{
    TempFolder t;
    QByteArray big(3 * 1024 * 1024 + 17, 'x'); // more than one buffer
    // Marks the start of each 4096-byte block with a changing value, 80 at offset 4096 and 160 at
    // 8192, so blocks lost or swapped while copying show up.
    for (int i = 0; i < big.size(); i += 4096)
        big[i] = char(i % 251);
    t.write_bytes(QStringLiteral("src/exe/PROG.exe"), big);
    t.write_bytes(QStringLiteral("src/report/R.RTM"), "report");
    const QString archive = make_zip(t, QStringLiteral("p.zip"));
    t.write_bytes(QStringLiteral("dest/exe/PROG.exe"), "old");

    vcl::TZipFile zip(archive);
    EXPECT_TRUE(zip.FileNames().contains(QStringLiteral("exe/PROG.exe")));
    zip.ExtractAll(t.path(QStringLiteral("dest")));
    EXPECT_EQ(file_bytes(t.path(QStringLiteral("dest/exe/PROG.exe"))), big);
    EXPECT_EQ(file_bytes(t.path(QStringLiteral("dest/report/R.RTM"))), QByteArray("report"));
}

TEST(ZipFile, DamagedArchivesRaise)
{
    TempFolder t;
    t.write_bytes(QStringLiteral("junk.zip"), "this is not an archive");
    EXPECT_THROW(vcl::TZipFile(t.path(QStringLiteral("junk.zip"))), vcl::Exception);
    EXPECT_THROW(vcl::TZipFile(t.path(QStringLiteral("missing.zip"))), vcl::Exception);

    // A corrupted entry body: the directory is intact, the data is not.
    // Incompressible content, so the entry body is large enough to damage.
    QByteArray data(200000, 'a');
    quint32 seed = 12345;
    for (char& c : data) {
        // The unsigned product wraps at 32 bits, and the top byte of each step becomes the data.
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 24);
    }
    t.write_bytes(QStringLiteral("src/f.bin"), data);
    const QString archive = make_zip(t, QStringLiteral("c.zip"));
    QByteArray bytes = file_bytes(archive);
    ASSERT_GT(bytes.size(), 10000);
    // Inverts bytes 100 to 4999. They lie past the short entry header and, in an archive of some
    // 200000 bytes, far before the directory at its end.
    for (int i = 100; i < 5000; ++i)
        bytes[i] = char(~bytes[i]);
    t.write_bytes(QStringLiteral("c.zip"), bytes);
    t.write_bytes(QStringLiteral("out/f.bin"), "previous");
    EXPECT_THROW(
        {
            vcl::TZipFile zip(archive);
            zip.ExtractAll(t.path(QStringLiteral("out")));
        },
        vcl::Exception);
    // The file that was there stays whole, and no partial file is left.
    EXPECT_EQ(file_bytes(t.path(QStringLiteral("out/f.bin"))), QByteArray("previous"));
    EXPECT_EQ(QDir(t.path(QStringLiteral("out"))).entryList(QDir::Files), QStringList{QStringLiteral("f.bin")});
}

#include <zip.h>

TEST(ZipFile, EntriesLeavingTheFolderAreRefused)
{
    TempFolder t;
    const QString archive = t.path(QStringLiteral("evil.zip"));
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    static const char body[] = "x";
    // The final 0 tells libzip not to free body. The buffer must live until zip_close, which reads
    // it and writes the archive.
    zip_source_t* src = zip_source_buffer(z, body, 1, 0);
    ASSERT_GE(zip_file_add(z, "../evil.txt", src, ZIP_FL_ENC_UTF_8), 0);
    ASSERT_EQ(zip_close(z), 0);

    vcl::TZipFile zip(archive);
    EXPECT_THROW(zip.ExtractAll(t.path(QStringLiteral("out"))), vcl::Exception);
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("evil.txt"))));
}
