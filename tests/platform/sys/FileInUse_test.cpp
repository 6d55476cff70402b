/*
 * Checks that sys::file_in_use says yes while a process runs the file or a handle holds it open,
 * and no again once that ends. A path with no file counts as not in use.
 */
#include "FileInUse.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "TempFolder.h"

TEST(FileInUse, RunningProgramAndOpenFileAreInUse)
{
    vx_test::TempFolder t;
    // A copy of sleep, so the test runs a program file of its own.
    const QString program = t.path(QStringLiteral("PROG"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(sys::file_in_use(program));

    QProcess running;
    running.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted());
    EXPECT_TRUE(sys::file_in_use(program));
    running.kill();
    // kill() just sends the signal. The program file stays busy until the process has ended, so
    // the wait has to come before the next check.
    running.waitForFinished();
    EXPECT_FALSE(sys::file_in_use(program));

    t.write_text(QStringLiteral("doc.txt"), QStringLiteral("x"));
    QFile open(t.path(QStringLiteral("doc.txt")));
    ASSERT_TRUE(open.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sys::file_in_use(t.path(QStringLiteral("doc.txt"))));
    open.close();
    EXPECT_FALSE(sys::file_in_use(t.path(QStringLiteral("doc.txt"))));
    EXPECT_FALSE(sys::file_in_use(t.path(QStringLiteral("missing"))));
}
