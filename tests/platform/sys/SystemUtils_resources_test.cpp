/*
 * Covers resources embedded in the program: finding them, reading them as a stream, writing them
 * to files and running an installer made from one. The embedded bytes are compared with the source
 * files in the test data. The runtime tests launch a script that writes its own path to a log,
 * which shows which file was run.
 */
#include "SystemUtils.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "Exception.h"
#include "Resources.h"
#include "ErrorOf.h"
#include "TempFolder.h"
#include "VariabileAmbiente.h"

using vx_test::error_of;
using vx_test::file_bytes;

namespace {

const QString kData = QStringLiteral(VX_TEST_DATA_DIR);

} // namespace

TEST(Resources, FoundByNameAndTypeIgnoringCase)
{
    const sys::EmbeddedResource* note = sys::find_resource(QStringLiteral("vx_test_note"), QStringLiteral("txt"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->name, QStringLiteral("VX_TEST_NOTE"));
    EXPECT_EQ(QByteArray(note->data, note->size), file_bytes(kData + QStringLiteral("/nota.txt")));
    EXPECT_EQ(sys::find_resource(QStringLiteral("VX_TEST_NOTE"), QStringLiteral("EXE")), nullptr);
    // The name lacks the last letter of an existing one, so a match on the beginning is not
    // enough.
    EXPECT_EQ(sys::find_resource(QStringLiteral("VX_TEST_NOT"), QStringLiteral("TXT")), nullptr);
}

TEST(Resources, StreamReadsInPlaceFromTheStart)
{
    const sys::EmbeddedResource* zip = sys::find_resource(QStringLiteral("VX_TEST_PAYLOAD"), QStringLiteral("ZIP"));
    ASSERT_NE(zip, nullptr);
    const std::unique_ptr<QIODevice> stream = openResourceStream(QStringLiteral("Vx_Test_Payload"),
                                                                 QStringLiteral("zip"));
    EXPECT_EQ(stream->pos(), 0);
    EXPECT_EQ(stream->size(), zip->size);
    // No copy: the stream's bytes are the embedded ones.
    EXPECT_EQ(static_cast<QBuffer*>(stream.get())->data().constData(), zip->data);
    EXPECT_EQ(stream->readAll(), file_bytes(QStringLiteral(VX_TEST_ZIP)));
    // Checks the test data itself: PK 03 04 is the signature that opens a zip archive with
    // entries.
    EXPECT_TRUE(file_bytes(QStringLiteral(VX_TEST_ZIP)).startsWith("PK\x03\x04"));
}

TEST(Resources, MissingResource)
{
    const QString expected = QStringLiteral("Not found a resource with name : VC_REDIST2019_X64 and type : EXE");
    EXPECT_EQ(error_of([] { openResourceStream(QStringLiteral("VC_REDIST2019_X64"), QStringLiteral("EXE")); }),
              expected);
    vx_test::TempFolder t;
    EXPECT_EQ(error_of([&] { extractExeResource(QStringLiteral("VC_REDIST2019_X64"), t.path(QStringLiteral("x"))); }),
              expected);
    // A failed extraction must not leave an empty file behind, and x would have been written as
    // x.exe.
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("x.exe"))));
}

TEST(Resources, ExtractResourceNames)
{
    vx_test::TempFolder t;
    // The type is appended in lower case unless the name already ends in it, whatever the case. So
    // setup3.Exe stays as it is and setup4.bin becomes setup4.bin.exe.
    struct Case {
        QString name, type, file, written;
    } cases[] = {
        {"VX_TEST_INSTALLER", "EXE", "VC_REDIST2019_X64", "VC_REDIST2019_X64.exe"},
        {"VX_TEST_INSTALLER", "exe", "setup1.exe", "setup1.exe"},
        {"VX_TEST_INSTALLER", "EXE", "SETUP2.EXE", "SETUP2.EXE"},
        {"VX_TEST_INSTALLER", "EXE", "setup3.Exe", "setup3.Exe"},
        {"VX_TEST_INSTALLER", "EXE", "setup4.bin", "setup4.bin.exe"},
        {"VX_TEST_NOTE", "TXT", "nota1", "nota1.txt"},
        {"VX_TEST_NOTE", "TXT", "nota2.TXT", "nota2.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(extractResource(c.name, c.type, t.path(c.file)), t.path(c.written));
        EXPECT_EQ(file_bytes(t.path(c.written)),
                  QByteArray(sys::find_resource(c.name, c.type)->data, sys::find_resource(c.name, c.type)->size));
        // Just the EXE type gets the execute permission; an extracted text must not have it.
        EXPECT_EQ(QFileInfo(t.path(c.written)).isExecutable(), c.type.toUpper() == u"EXE");
    }
    t.map_drive(u'C', QString());
    // The returned path keeps the Windows spelling of the caller, while the file lands in the
    // folder mapped as C.
    EXPECT_EQ(extractExeResource(QStringLiteral("vx_test_installer"), QStringLiteral("c:\\setup")),
              QStringLiteral("c:\\setup.exe"));
    EXPECT_TRUE(QFileInfo(t.path(QStringLiteral("setup.exe"))).isExecutable());
    EXPECT_TRUE(error_of([&] {
                    // The folder manca does not exist and is not created, so the write fails with
                    // an error.
                    saveResourceToFile(QStringLiteral("VX_TEST_NOTE"), QStringLiteral("TXT"),
                                       t.path(QStringLiteral("manca/nota.txt")));
                }).startsWith(QStringLiteral("Cannot create file \"")));
}

TEST(Runtime, InstallFromResourceRunsAndDeletesTheExtractedFile)
{
    vx_test::TempFolder t;
    const QString log = t.path(QStringLiteral("ran.txt"));
    // The installer inherits this variable, so it has to be set before installRuntime and last
    // until the call is over.
    const vx_test::VariabileAmbiente variabile("VX_TEST_INSTALLER_LOG", log.toUtf8());
    // With both flags true the first field names a resource, which is extracted into the program
    // folder, run and deleted.
    installRuntime({QStringLiteral("VX_TEST_INSTALLER"), VC_Redist2019X64, true, true});
    const QString installer = pathInProgramFolder(QStringLiteral("VX_TEST_INSTALLER.exe"));
    // The log is read without waiting, so installRuntime must not return before the installer has
    // ended.
    EXPECT_EQ(QString::fromUtf8(file_bytes(log)), installer + u'\n');
    EXPECT_FALSE(QFile::exists(installer));
}

TEST(Runtime, InstallFromAFileKeepsItWhenAsked)
{
    vx_test::TempFolder t;
    const QString log = t.path(QStringLiteral("ran.txt"));
    const vx_test::VariabileAmbiente variabile("VX_TEST_INSTALLER_LOG", log.toUtf8());
    const QString setup = t.path(QStringLiteral("setup.sh"));
    ASSERT_TRUE(QFile::copy(kData + QStringLiteral("/installer.sh"), setup));
    QFile::setPermissions(setup, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // With both flags false the first field is a file path, which is run where it lies and kept.
    installRuntime({setup, VC_Redist2013X64, false, false});
    EXPECT_EQ(QString::fromUtf8(file_bytes(log)), setup + u'\n');
    EXPECT_TRUE(QFile::exists(setup));
}
