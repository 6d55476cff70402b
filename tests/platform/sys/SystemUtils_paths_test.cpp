/*
 * Checks the helpers for quoting, validating and deleting paths, then those that ask about the
 * system and the installed runtimes. The validators raise on failure and otherwise do nothing, so
 * error_of turns each outcome into a text, empty for success. Tests with Windows paths first map
 * drive C onto their temporary folder.
 */
#include "SystemUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

#include "Exception.h"
#include "ErrorOf.h"
#include "TempFolder.h"

using vx_test::error_of;

TEST(Paths, DoubleQuoted)
{
    // Inner quotes are doubled and an outer pair is added, so a lone quote becomes four.
    struct Case {
        QString text, quoted;
    } cases[] = {
        {"", "\"\""},
        {"c:\\vx\\my.ini", "\"c:\\vx\\my.ini\""},
        {"di \"lui\"", "\"di \"\"lui\"\"\""},
        {"\"", "\"\"\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doubleQuoted(c.text), c.quoted) << c.text.toStdString();
}

TEST(Paths, Validations)
{
    vx_test::TempFolder t;
    t.map_drive(u'C', QString());
    t.write_text(QStringLiteral("vx/my.ini"), QStringLiteral("[mysqld]"));
    const QString file_missing = QStringLiteral("\"c:\\vx\\manca.ini\" : File doesn't exists.");
    const QString folder_missing = QStringLiteral("\"c:\\vx\\my.ini\" : Directory doesn't exists.");
    // A folder fails the file check and a file fails the directory check, so bare existence is not
    // enough. The path checks put the quoted path before the message, while validateNotEmpty
    // raises the message alone.
    struct Case {
        std::function<void()> check;
        QString error;
    } cases[] = {
        {[] { validateFileExists(QStringLiteral("c:\\VX\\my.ini"), QStringLiteral("File doesn't exists.")); }, {}},
        {[] { validateFileExists(QStringLiteral("c:\\vx\\manca.ini"), QStringLiteral("File doesn't exists.")); },
         file_missing},
        {[] { validateFileExists(QStringLiteral("c:\\vx"), QStringLiteral("x")); }, QStringLiteral("\"c:\\vx\" : x")},
        {[] { validateDirectoryExists(QStringLiteral("c:\\vx\\"), QStringLiteral("Directory doesn't exists.")); }, {}},
        {[] { validateDirectoryExists(QStringLiteral("c:\\vx\\my.ini"), QStringLiteral("Directory doesn't exists.")); },
         folder_missing},
        {[] { validateNotEmpty(QStringLiteral("root"), QStringLiteral("vuoto")); }, {}},
        {[] { validateNotEmpty(QString(), QStringLiteral("vuoto")); }, QStringLiteral("vuoto")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error_of(c.check), c.error);
}

TEST(Paths, DeleteFileIfExists)
{
    vx_test::TempFolder t;
    t.map_drive(u'C', QString());
    t.write_text(QStringLiteral("Vx/vecchio.exe"), QStringLiteral("x"));
    EXPECT_EQ(error_of([] { deleteFileIfExists(QStringLiteral("c:\\vx\\VECCHIO.EXE")); }), QString());
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("Vx/vecchio.exe"))));
    // The file is already gone, and deleting it again must not raise.
    EXPECT_EQ(error_of([] { deleteFileIfExists(QStringLiteral("c:\\vx\\vecchio.exe")); }), QString());
}

TEST(Paths, ProgramFolder)
{
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(pathInProgramFolder(QStringLiteral("VC_REDIST2019_X64.exe")),
              QCoreApplication::applicationDirPath() + QStringLiteral("/VC_REDIST2019_X64.exe"));
}

TEST(OperatingSystem, ErrorsArchitectureRegistryAndRuntime)
{
    // errno is set right before the call because library calls in between may change it.
    errno = ENOENT;
    EXPECT_EQ(lastSystemErrorText(), QStringLiteral("No such file or directory"));
    errno = EACCES;
    EXPECT_EQ(error_of([] { raiseLastSystemError(); }), QStringLiteral("Permission denied"));
#if defined(__x86_64__)
    EXPECT_TRUE(isWindows64Bit());
#endif
    // This key is expected to be absent while the runtimes below count as installed, so their
    // answer cannot come from finding it.
    EXPECT_FALSE(registryKeyExists(QStringLiteral("\\SOFTWARE\\Microsoft\\VisualStudio\\14.0\\VC\\Runtimes\\x64")));

    for (TVC_RedistVersion v : {VC_Redist2013X86, VC_Redist2013X64, VC_Redist2019X64}) {
        EXPECT_TRUE(isRuntimeInstalled(v));
        EXPECT_EQ(error_of([v] { validateRuntimeInstalled(v, QStringLiteral("manca")); }), QString());
    }
    EXPECT_TRUE(isRuntime2013Installed(false));
    EXPECT_TRUE(isRuntime2013Installed(true));
    // 7 is none of the known versions. It must raise rather than be reported as not installed.
    EXPECT_EQ(error_of([] { isRuntimeInstalled(static_cast<TVC_RedistVersion>(7)); }),
              QStringLiteral("Version of Microsoft Visual C++ Redistributable not being specified."));
}
