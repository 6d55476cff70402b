/*
 * Exercises replacing a file in one step: what is written stays out of the target until commit(),
 * and a writer dropped before that leaves the old content and no extra file. Failures come out as
 * vcl::Exception. A separate sweep clears stray ".vxpart" files from one folder without going
 * below it.
 */
#include "SideFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TempFolder.h"

using vx_test::file_bytes;
using vx_test::TempFolder;

TEST(SideFile, TheTargetChangesOnlyOnCommit)
{
    // Both values of the flag must give the same visible result.
    for (const bool durable : {false, true}) {
        SCOPED_TRACE(durable);
        TempFolder t;
        t.write_bytes(QStringLiteral("f.bin"), "old");
        const QString target = t.path(QStringLiteral("f.bin"));
        const QByteArray big(9 << 20, 'n'); // past one slice handed to the disk
        {
            // The inner scope ends without commit(), so the destructor has done its clean-up
            // before the two checks that follow.
            vcl::SideFile abandoned(target, durable);
            abandoned.write(big.constData(), big.size());
        }
        EXPECT_EQ(file_bytes(target), QByteArray("old"));
        EXPECT_EQ(QDir(t.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.bin")});

        vcl::SideFile file(target, durable);
        file.write(big.constData(), big.size());
        // A one-byte write after 9,437,184 bytes must land behind them, so the order holds across
        // sizes.
        file.write("!", 1);
        EXPECT_EQ(file_bytes(target), QByteArray("old"));
        file.commit();
        EXPECT_EQ(file_bytes(target), big + '!');
        EXPECT_EQ(QDir(t.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.bin")});
        vcl::sync_folder(t.path());
    }
}

TEST(SideFile, FailuresRaiseWithTheTargetName)
{
    TempFolder t;
    try {
        vcl::SideFile(t.path(QStringLiteral("missing/f.bin")), true);
        FAIL() << "no error";
    } catch (const vcl::Exception& e) {
        EXPECT_TRUE(
            e.Message().startsWith(QStringLiteral("Impossibile scrivere ") + t.path(QStringLiteral("missing/f.bin"))))
            << e.Message().toStdString();
    }
    EXPECT_THROW(vcl::sync_folder(t.path(QStringLiteral("missing"))), vcl::Exception);
}

TEST(SideFile, LeftOversAreRemovedAndNothingElse)
{
    TempFolder t;
    t.write_bytes(QStringLiteral("a.exe.vxpart"), "x");
    t.write_bytes(QStringLiteral("b.vxpart"), "x");
    t.write_bytes(QStringLiteral("a.exe"), "keep");
    // Here the suffix is only the stem of the name, so matching has to look at the ending.
    t.write_bytes(QStringLiteral("vxpart.txt"), "keep");
    t.write_bytes(QStringLiteral("sub/c.vxpart"), "below: not ours to sweep");
    vcl::remove_side_files(t.path());
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("a.exe"), QStringLiteral("vxpart.txt")}));
    EXPECT_TRUE(QFile::exists(t.path(QStringLiteral("sub/c.vxpart"))));
}
