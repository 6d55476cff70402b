/*
 * Feeds TMemoryRAM invented meminfo files and checks the figures in MB, text and percent. The path
 * and the figures are static, so the order is fixed: set the path, call initialize(), then read.
 */
#include "TMemoryRAM.h"

#include <gtest/gtest.h>

#include "Exception.h"
#include "TempFolder.h"

namespace {

class MemoriaRAM : public ::testing::Test {
protected:
    vx_test::TempFolder t;
    // The path outlives the fixture and would otherwise still point into this test's folder.
    void TearDown() override { TMemoryRAM::setMemInfoFile(QStringLiteral("/proc/meminfo")); }
    void meminfo(const QByteArray& testo)
    {
        t.write_bytes(QStringLiteral("meminfo"), testo);
        TMemoryRAM::setMemInfoFile(t.path(QStringLiteral("meminfo")));
        TMemoryRAM::initialize();
    }
};

} // namespace

TEST_F(MemoriaRAM, CifreDallUltimaFotografia)
{
    // MemAvailable wins over MemFree: 2049536 / 1024 = 2001.5 MB. The integer form drops the half,
    // and the share in use, 74.98 %, is cut to 74.
    meminfo("MemTotal:        8192000 kB\nMemFree:          100000 kB\nMemAvailable:    2049536 kB\nBuffers: 5 kB\n");
    EXPECT_DOUBLE_EQ(TMemoryRAM::getTotalMemoryAsDouble(), 8000.0);
    EXPECT_EQ(TMemoryRAM::getTotalMemoryAsString(), QStringLiteral("8000 MB"));
    EXPECT_DOUBLE_EQ(TMemoryRAM::getTotalFreeMemoryAsDouble(), 2001.5);
    EXPECT_EQ(TMemoryRAM::getTotalFreeMemoryAsString(), QStringLiteral("2001,5 MB"));
    EXPECT_EQ(TMemoryRAM::getTotalFreeMemoryAsInteger(), 2001);
    // The share in use: (8000 - 2001.5) / 8000.
    EXPECT_EQ(TMemoryRAM::getPercentageFreeMemoryAsString(), QStringLiteral("74%"));
}

TEST_F(MemoriaRAM, SenzaMemAvailableContaLaCache)
{
    // Free, buffers and cache are added: 1024000 kB, or 1000 MB out of 4000, which leaves 75 % in
    // use.
    meminfo("MemTotal: 4096000 kB\nMemFree: 102400 kB\nBuffers: 102400 kB\nCached: 819200 kB\n");
    EXPECT_EQ(TMemoryRAM::getTotalFreeMemoryAsInteger(), 1000);
    EXPECT_EQ(TMemoryRAM::getPercentageFreeMemoryAsString(), QStringLiteral("75%"));
}

TEST_F(MemoriaRAM, FileIlleggibileSolleva)
{
    TMemoryRAM::setMemInfoFile(t.path(QStringLiteral("manca")));
    EXPECT_THROW(TMemoryRAM::initialize(), vcl::Exception);
    // A readable file without the expected fields must fail just like a missing one.
    t.write_bytes(QStringLiteral("vuoto"), "nulla\n");
    TMemoryRAM::setMemInfoFile(t.path(QStringLiteral("vuoto")));
    EXPECT_THROW(TMemoryRAM::initialize(), vcl::Exception);
}

TEST_F(MemoriaRAM, QuellaDellaMacchina)
{
    TMemoryRAM::setMemInfoFile(QStringLiteral("/proc/meminfo"));
    TMemoryRAM::initialize();
    EXPECT_GT(TMemoryRAM::getTotalMemoryAsDouble(), 0.0);
    // Real figures vary, so only their relation is checked.
    EXPECT_LE(TMemoryRAM::getTotalFreeMemoryAsDouble(), TMemoryRAM::getTotalMemoryAsDouble());
}
