/*
 * Checks line-wise reading and writing of Windows-1252 text files. The reader opens its file in
 * the constructor and meets read errors when asked for the end; the writer collects text until
 * Flush or Close and reports a failed write as vcl::Exception. Names in the suite's drive style
 * are mapped to real paths before opening.
 */
#include "TextFile.h"

#include <QFile>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TempFolder.h"

using vx_test::TempFolder;

TEST(TextFile, ReadsLinesInWindows1252)
{
    // An end of line closes a line and opens no new one, so "uno\r\ndue\r\n" gives two lines, not
    // three. A CR is removed only in front of LF, and an empty file has no lines at all.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"CR LF", QByteArray("uno\r\ndue\r\n"), {QStringLiteral("uno"), QStringLiteral("due")}},
        {"LF", QByteArray("uno\ndue\n"), {QStringLiteral("uno"), QStringLiteral("due")}},
        {"last line without end", QByteArray("uno\r\ndue"), {QStringLiteral("uno"), QStringLiteral("due")}},
        {"blank lines kept", QByteArray("\r\n\nx\r\n"), {QString(), QString(), QStringLiteral("x")}},
        {"lone CR is text", QByteArray("a\rb\r\n"), {QStringLiteral("a\rb")}},
        {"code page", QByteArray("perch\xE9 \x80 \x93x\x94\r\n"), {QStringLiteral("perch\u00e9 \u20ac \u201cx\u201d")}},
        {"empty file", QByteArray(""), {}},
    };
    for (const auto& c : cases) {
        TempFolder t;
        t.write_bytes(QStringLiteral("f.txt"), c.bytes);
        EXPECT_EQ(vcl::read_text_lines(t.path(QStringLiteral("f.txt"))), c.lines) << c.name;
    }
}

TEST(TextFile, LongLinesCrossTheReadBuffer)
{
    TempFolder t;
    // 204,800 bytes without a line end, followed by a short line that must start cleanly behind
    // them.
    const QByteArray longline(200 * 1024, 'x');
    t.write_bytes(QStringLiteral("f.txt"), longline + "\r\nfine");
    const QStringList lines = vcl::read_text_lines(t.path(QStringLiteral("f.txt")));
    // Must stop the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), longline.size());
    EXPECT_EQ(lines[1], QStringLiteral("fine"));
}

TEST(TextFile, SuitePathsAreMapped)
{
    TempFolder t;
    t.map_drive(u'C', QStringLiteral("c"));
    t.write_bytes(QStringLiteral("c/vx/registro.vx"), "cartella=x\r\n");
    // Folder and file are written in other letter case than on disk and still have to be found.
    EXPECT_EQ(vcl::read_text_lines(QStringLiteral("C:\\VX\\Registro.vx")), QStringList{QStringLiteral("cartella=x")});
}

TEST(TextFile, MissingFileRaisesWithItsName)
{
    TempFolder t;
    try {
        vcl::TextFileReader r(t.path(QStringLiteral("manca.txt")));
        FAIL() << "no error";
    } catch (const vcl::Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("manca.txt"))) << e.Message().toStdString();
    }
}

TEST(TextFile, ReadErrorRaises)
{
    // Reading the start of the process's own memory fails with an I/O error,
    // even for root.
    TempFolder t;
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), t.path(QStringLiteral("mem.txt"))));
    vcl::TextFileReader r(t.path(QStringLiteral("mem.txt")));
    // Opening succeeds, so the error can only show once data is wanted: Eof() has to read ahead to
    // answer and must not report a failed read as the end.
    EXPECT_THROW(r.Eof(), vcl::Exception);
}

TEST(TextFile, WritesWindows1252WithCrLf)
{
    TempFolder t;
    const QString name = t.path(QStringLiteral("out.txt"));
    {
        vcl::TextFileWriter w(name);
        w.WriteLn(QStringLiteral("perch\u00e9 \u20ac"));
        // Write adds no line end, so this and the next call form the single line "ab".
        w.Write(QStringLiteral("a"));
        w.WriteLn(QStringLiteral("b"));
        w.Close();
    }
    {
        // The second argument asks for appending, so the two lines written before stay in front.
        vcl::TextFileWriter w(name, true);
        w.WriteLn(QStringLiteral("\u4e2d"));
        w.Close();
    }
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("perch\xE9 \x80\r\nab\r\n?\r\n"));
}

TEST(TextFile, FlushedLinesAreInTheFileWhileItStaysOpen)
{
    TempFolder t;
    const QString name = t.path(QStringLiteral("log.txt"));
    // Appending to a file that does not exist yet creates it.
    vcl::TextFileWriter w(name, true);
    w.WriteLn(QStringLiteral("prima riga"));
    w.Flush();
    EXPECT_EQ(vx_test::file_bytes(name), QByteArray("prima riga\r\n"));
}

TEST(TextFile, FlushOnAFullDeviceRaises)
{
    // This Linux device opens normally but refuses written data with "no space left". WriteLn is
    // expected to pass, as the text is still held back, and Flush to raise.
    vcl::TextFileWriter w(QStringLiteral("/dev/full"), true);
    w.WriteLn(QStringLiteral("riga"));
    EXPECT_THROW(w.Flush(), vcl::Exception);
}

TEST(TextFile, WriterIntoAMissingFolderRaises)
{
    TempFolder t;
    EXPECT_THROW(vcl::TextFileWriter(t.path(QStringLiteral("none/out.txt"))), vcl::Exception);
}
