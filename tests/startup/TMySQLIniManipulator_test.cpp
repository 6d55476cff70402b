/*
 * Checks what TMySQLIniManipulator reads from and writes to a my.ini: ports, InnoDB sizes chosen
 * from the available memory, and paths. Each test writes a copy of kMyIni into a temporary folder,
 * calls a setter, then compares the getters and the bytes on disk, so a change to an unrelated
 * line shows up as well. The memory tests replace the system's meminfo file through a static
 * setting of TMemoryRAM, which the fixture puts back afterwards.
 */
#include "TMySQLIniManipulator.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TMemoryRAM.h"
#include "TempFolder.h"

using vx_test::file_bytes;
using vx_test::TempFolder;

namespace {

// Holds what a careless rewrite would lose: comments, a blank line, CRLF endings, a quoted value,
// a key without a value and the same key in two sections.
const QByteArray kMyIni = "# MySQL server options\r\n"
                          "[client]\r\n"
                          "port=3309\r\n"
                          "\r\n"
                          "[mysqld]\r\n"
                          "# network\r\n"
                          "port=3309\r\n"
                          "datadir=\"C:/vx/data\"\r\n"
                          "innodb_buffer_pool_size=16M\r\n"
                          "innodb_log_file_size=5M\r\n"
                          "skip-name-resolve\r\n";

// Memory figures the tests choose: a meminfo file of their own.
class MySQLIniManipulatorMemoria : public ::testing::Test {
protected:
    TempFolder t;
    // The meminfo path is static, so without this later tests would go on reading a file in a
    // deleted temporary folder.
    void TearDown() override { TMemoryRAM::setMemInfoFile(QStringLiteral("/proc/meminfo")); }
    // MemFree stays at 1000 kB whatever is asked for, so the expected sizes come out only if
    // MemAvailable is the figure used.
    void memoria_disponibile(qint64 kb)
    {
        t.write_bytes(QStringLiteral("meminfo"),
                      "MemTotal:        8388608 kB\nMemFree:          1000 kB\n"
                      "MemAvailable:   " +
                          QByteArray::number(kb) + " kB\n");
        TMemoryRAM::setMemInfoFile(t.path(QStringLiteral("meminfo")));
    }
    // Writes the file afresh at each call, so each case starts again from 16M and 5M.
    QString my_ini()
    {
        t.write_bytes(QStringLiteral("my.ini"), kMyIni);
        return t.path(QStringLiteral("my.ini"));
    }
};

} // namespace

TEST_F(MySQLIniManipulatorMemoria, DimensioniInnodbSecondoLaMemoria)
{
    // The rows sit on both sides of each limit: above 300 MB gives 200M and 100M, above 200 gives
    // 100M and 50M, above 100 gives 50M and 50M, and from there down to 40 gives 8M and 48M.
    const struct {
        qint64 mb;
        const char* pool;
        const char* log;
    } casi[] = {
        {350, "200M", "100M"}, {301, "200M", "100M"}, {300, "100M", "50M"}, {201, "100M", "50M"},
        {200, "50M", "50M"},   {101, "50M", "50M"},   {100, "8M", "48M"},   {40, "8M", "48M"},
    };
    for (const auto& c : casi) {
        // A few kilobytes over the whole megabytes still count as that many.
        memoria_disponibile(c.mb * 1024 + 1000);
        // For 300 the file says 308200 kB, which is 300.98 MB; rounding up to 301 would wrongly
        // pick the 200M row.
        TMySQLIniManipulator ini(my_ini());
        ini.setOptimizedInnodbSettings(true);
        EXPECT_EQ(ini.innodb_buffer_pool_size(), QString::fromLatin1(c.pool)) << c.mb;
        EXPECT_EQ(ini.innodb_log_file_size(), QString::fromLatin1(c.log)) << c.mb;
        QByteArray atteso = kMyIni;
        atteso.replace("pool_size=16M", "pool_size=" + QByteArray(c.pool))
            .replace("file_size=5M", "file_size=" + QByteArray(c.log));
        EXPECT_EQ(file_bytes(ini.FileName()), atteso) << c.mb;
    }
}

TEST_F(MySQLIniManipulatorMemoria, MemoriaInsufficiente)
{
    // 40959 kB, one short of the 40 MB that the last row of the table above still accepts.
    memoria_disponibile(39 * 1024 + 1023);
    TMySQLIniManipulator ini(my_ini());
    // With false nothing is written and the low memory raises no error.
    ini.setOptimizedInnodbSettings(false);
    EXPECT_EQ(file_bytes(ini.FileName()), kMyIni);
    try {
        ini.setOptimizedInnodbSettings(true);
        ADD_FAILURE() << "no error";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Insufficient memory."));
    }
    // The refusal must come before any write, or the file would keep one new size beside one old
    // one.
    EXPECT_EQ(file_bytes(ini.FileName()), kMyIni);
}

TEST(MySQLIniManipulator, LaPortaCambiaSoloLeSueRighe)
{
    TempFolder t;
    t.write_bytes(QStringLiteral("my.ini"), kMyIni);
    TMySQLIniManipulator ini(t.path(QStringLiteral("my.ini")));
    EXPECT_EQ(ini.port(), 3309);
    ini.set_port(3310);
    QByteArray atteso = kMyIni;
    // replace() changes both occurrences in atteso, matching the two sections that set_port has to
    // update.
    EXPECT_EQ(file_bytes(t.path(QStringLiteral("my.ini"))), atteso.replace("port=3309", "port=3310"));
    EXPECT_EQ(ini.port(), 3310);
}

TEST(MySQLIniManipulator, PercorsiConBarreInAvanti)
{
    TempFolder t;
    t.write_bytes(QStringLiteral("srv/my.ini"), kMyIni);
    t.enter(QStringLiteral("srv/bin"));
    TMySQLIniManipulator ini(QStringLiteral("..\\my.ini"));
    EXPECT_EQ(ini.FileName(), QDir::cleanPath(t.path(QStringLiteral("srv/my.ini"))));
    EXPECT_EQ(ini.datadir(), QStringLiteral("C:/vx/data")); // the quotes are the file's, not the value's

    // Written as the server will read them: the Linux folders.
    t.map_drive(u'C', QStringLiteral("c"));
    // The first path starts from srv/bin and ends at srv/data; the second goes through the mapped
    // drive, also when its letter is lower case, and loses the Uploads\.. detour.
    ini.setRequiredPathsInIni(QStringLiteral("..\\data\\"), QStringLiteral("c:\\vx\\Uploads\\..\\files"));
    // The current folder ends in srv/bin, so dropping the four characters of "/bin" leaves srv.
    const QString srv = QDir::currentPath().chopped(4);
    const QString files = t.path(QStringLiteral("c/vx/files"));
    EXPECT_EQ(ini.datadir(), srv + QStringLiteral("/data"));
    EXPECT_EQ(ini.secure_file_priv(), files);
    const QByteArray testo = file_bytes(ini.FileName());
    EXPECT_TRUE(testo.contains("datadir=\"" + srv.toUtf8() + "/data\"\r\n")) << testo.constData();
    // secure_file_priv was not in the file: it is added at the end of [mysqld], in quotes, after
    // the existing lines.
    EXPECT_TRUE(testo.contains("innodb_log_file_size=5M\r\nskip-name-resolve\r\nsecure_file_priv=\"" + files.toUtf8() +
                               "\"\r\n"))
        << testo.constData();

    // A value written as it is given still gets forward slashes.
    ini.set_loose_keyring_file_data(QStringLiteral("c:\\vx\\keyring"));
    // The drive is mapped here too, yet c: stays as it is: this setter changes the slashes and
    // does not look for the folder.
    EXPECT_EQ(ini.loose_keyring_file_data(), QStringLiteral("c:/vx/keyring"));
}

TEST(MySQLIniManipulator, FileMancante)
{
    TempFolder t;
    try {
        // The constructor itself throws, so no object for a missing file ever comes to exist.
        TMySQLIniManipulator ini(t.path(QStringLiteral("my.ini")));
        ADD_FAILURE() << "no error";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), u'"' + t.path(QStringLiteral("my.ini")) + QStringLiteral("\" : File doesn't exists."));
    }
}
