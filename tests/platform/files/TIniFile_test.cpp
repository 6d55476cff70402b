/*
 * Checks INI reading and writing against real files in a temporary folder, with exact bytes
 * compared after each write. Reads look up a section, then a key, both without regard to case, and
 * fall back to the caller's default. Writes touch only the lines concerned and keep the file's
 * encoding and line ends. The object holds no lasting copy of the content, so two of them on one
 * path see each other's changes.
 */
#include "TIniFile.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TempFolder.h"

using vcl::TIniFile;
using vx_test::TempFolder;

namespace {

// Gives a marker text when the file cannot be opened, so a file that was never created does not
// compare equal to an empty one.
QByteArray read_bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Shared by the reading tests, so a changed line can affect several of them. The first section
// appears again near the end in capitals, with a second "server" and a key of its own, to show
// that the repeat is ignored. There is no byte order mark, so the bytes E8 and 80 have to be read
// as Windows-1252.
const QByteArray kSample = "; settings\r\n"
                           "[Gestione Archivi]\r\n"
                           "server = db01  \r\n"
                           "  Server_Porta=3310\r\n"
                           "vuoto=\r\n"
                           "citato = \" a b \"\r\n"
                           "apice='x'\r\n"
                           "mezzo=\"x\r\n"
                           "esadecimale=$1F\r\n"
                           "esadecimale_c=0x10\r\n"
                           "negativo=-42\r\n"
                           "testo=12abc\r\n"
                           "grande=2147483648\r\n"
                           "uguale=a=b\r\n"
                           "; porta=1\r\n"
                           "solo_nome\r\n"
                           "\r\n"
                           "[ personalizzazione procedura ]\r\n"
                           "nome_procedura=Gestionale \xE8 \x80\r\n"
                           "[vuota]\r\n"
                           "[GESTIONE ARCHIVI]\r\n"
                           "server=doppione\r\n"
                           "altro=1\r\n";

} // namespace

TEST(IniFile, ReadsWithTheOriginalRules)
{
    TempFolder t;
    t.write_bytes(QStringLiteral("vx.cfg"), kSample);
    const TIniFile ini(t.path(QStringLiteral("vx.cfg")));
    // The fallback "-" appears nowhere as a value, which separates a key that is present but empty
    // (expects "") from one that was not found (expects "-").
    const struct {
        const char* section;
        const char* key;
        const char* fallback;
        const char* expected;
    } cases[] = {
        {"gestione archivi", "server", "-", "db01"},       // names ignore case, value trimmed
        {"GESTIONE ARCHIVI", "SERVER_PORTA", "-", "3310"}, // blanks before the key
        {"gestione archivi", "vuoto", "-", ""},            // present but empty: not the default
        {"gestione archivi", "citato", "-", " a b "},      // one pair of quotes dropped
        {"gestione archivi", "apice", "-", "x"},
        {"gestione archivi", "mezzo", "-", "\"x"},  // unmatched quote stays
        {"gestione archivi", "uguale", "-", "a=b"}, // split at the first "="
        {"gestione archivi", "solo_nome", "-", ""}, // a line without "=" is a key
        {"gestione archivi", "; porta", "-", "-"},  // comment lines are no keys
        {"gestione archivi", "manca", "def", "def"},
        {"gestione archivi", "manca", "def  ", "def"}, // default loses trailing blanks
        {"gestione archivi", "altro", "-", "-"},       // only the first section counts
        {"personalizzazione procedura", "nome_procedura", "-", "Gestionale \xC3\xA8 \xE2\x82\xAC"},
        {"manca", "server", "def", "def"},
    };
    // For "server", the line "server = db01  " is split at "=", both sides lose their blanks and
    // "db01" remains; "doppione" under the repeated header is never reached. The table's texts are
    // UTF-8, so the expected bytes C3 A8 and E2 82 AC are the characters stored in the file as E8
    // and 80.
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.fallback)),
                  QString::fromUtf8(c.expected))
            << c.section << " / " << c.key;
}

TEST(IniFile, ReadsIntegersAndBooleans)
{
    TempFolder t;
    t.write_bytes(QStringLiteral("vx.cfg"), kSample);
    const TIniFile ini(t.path(QStringLiteral("vx.cfg")));
    // The default 7 is no value in the sample, so each row that expects 7 is a fallback: "12abc"
    // and "db01" are no numbers, 2147483648 is one past the largest int, "vuoto" is empty and
    // "manca" is absent. $1F gives 31 and 0x10 gives 16.
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"server_porta", 3310}, {"esadecimale", 31}, {"esadecimale_c", 16}, {"negativo", -42}, {"testo", 7},
        {"grande", 7},          {"server", 7},       {"vuoto", 7},          {"manca", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("gestione archivi"), QString::fromUtf8(c.key), 7), c.expected)
            << c.key;
    // Booleans go through the integer rules: -42 is not zero and counts as true, while "12abc" is
    // no number and yields the default, as a missing key does.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("gestione archivi"), QStringLiteral("negativo"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("gestione archivi"), QStringLiteral("testo"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("gestione archivi"), QStringLiteral("manca"), true));
}

TEST(IniFile, ListsSectionsAndKeys)
{
    TempFolder t;
    t.write_bytes(QStringLiteral("vx.cfg"), kSample);
    const TIniFile ini(t.path(QStringLiteral("vx.cfg")));
    // The repeated section is listed once, in its first spelling and place, and the blanks inside
    // "[ personalizzazione procedura ]" are dropped.
    EXPECT_EQ(ini.ReadSections(),
              (QStringList{QStringLiteral("Gestione Archivi"), QStringLiteral("personalizzazione procedura"),
                           QStringLiteral("vuota")}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("personalizzazione PROCEDURA")),
              QStringList{QStringLiteral("nome_procedura")});
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("GESTIONE archivi")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("vuota"))); // no keys: as the original, not there
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("manca")));
    // A key counts as existing even with an empty value, whereas "altro" stands only under the
    // repeated header and is not found.
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("gestione archivi"), QStringLiteral("VUOTO")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("gestione archivi"), QStringLiteral("altro")));
}

TEST(IniFile, MissingFileGivesDefaults)
{
    TempFolder t;
    // The folder is missing as well as the file. Neither the constructor nor a read may raise on
    // this; only writing does, as the last test shows.
    const TIniFile ini(t.path(QStringLiteral("none/vx.cfg")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("a"), QStringLiteral("b"), 5), 5);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("a")));
}

TEST(IniFile, SuitePathTextsAreMapped)
{
    TempFolder t;
    // Drive C: stands for the folder "c" of the temporary folder. The path used below also differs
    // in case from the file on disk ("exe\VX.CFG" against "Exe/vx.cfg"), so the lookup must ignore
    // case in folder and file names.
    t.map_drive(u'C', QStringLiteral("c"));
    t.write_bytes(QStringLiteral("c/vx/Exe/vx.cfg"), "[a]\nb=1\n");
    const TIniFile ini(QStringLiteral("c:\\vx\\exe\\VX.CFG"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("a"), QStringLiteral("b"), 0), 1);
    // The name comes back as the caller gave it, not as the mapped path.
    EXPECT_EQ(ini.FileName(), QStringLiteral("c:\\vx\\exe\\VX.CFG"));
}

// Each row runs one operation on a file and compares the whole result byte for byte, so a stray
// change to a comment, a blank line or a line end fails too.
TEST(IniFile, WritesChangeOnlyTheirLines)
{
    using Op = std::function<void(TIniFile&)>;
    // Has comments before, inside and after the sections, and "port" in two spellings in two
    // sections, so an edit that picks the wrong section or rewrites a key's name shows up.
    const QByteArray base = "; intestazione\r\n"
                            "[mysqld]\r\n"
                            "port = 3306\r\n"
                            "# commento\r\n"
                            "datadir=\"C:/data\"\r\n"
                            "\r\n"
                            "[client]\r\n"
                            "Port=3306\r\n"
                            "\r\n"
                            "; coda\r\n";
    // A new key goes behind the section's last key, ahead of the blank line that follows:
    // "user=root" lands right after "Port=3306". In a section without keys it goes directly under
    // the header. Erasing a section takes its comments and blank lines along, up to the next
    // header. New lines copy the file's own line end, and a last line without one is given it
    // first: "y=2" becomes "y=2\n" before "z=3\n" is added.
    const struct {
        const char* name;
        QByteArray before;
        Op op;
        QByteArray after;
    } cases[] = {
        {"replace keeps the key's spelling and the blank after =", base,
         [](TIniFile& i) { i.WriteInteger(QStringLiteral("MYSQLD"), QStringLiteral("PORT"), 3310); },
         "; intestazione\r\n[mysqld]\r\nport = 3310\r\n# commento\r\ndatadir=\"C:/data\"\r\n\r\n"
         "[client]\r\nPort=3306\r\n\r\n; coda\r\n"},
        {"new key after the section's last key", base,
         [](TIniFile& i) { i.WriteString(QStringLiteral("client"), QStringLiteral("user"), QStringLiteral("root")); },
         "; intestazione\r\n[mysqld]\r\nport = 3306\r\n# commento\r\ndatadir=\"C:/data\"\r\n\r\n"
         "[client]\r\nPort=3306\r\nuser=root\r\n\r\n; coda\r\n"},
        {"new section at the end", base,
         [](TIniFile& i) { i.WriteString(QStringLiteral("nuova"), QStringLiteral("k"), QStringLiteral("v")); },
         base + "[nuova]\r\nk=v\r\n"},
        {"delete one key", base, [](TIniFile& i) { i.DeleteKey(QStringLiteral("mysqld"), QStringLiteral("datadir")); },
         "; intestazione\r\n[mysqld]\r\nport = 3306\r\n# commento\r\n\r\n"
         "[client]\r\nPort=3306\r\n\r\n; coda\r\n"},
        {"delete a missing key leaves the file", base,
         [](TIniFile& i) { i.DeleteKey(QStringLiteral("mysqld"), QStringLiteral("manca")); }, base},
        {"erase a section up to the next one", base, [](TIniFile& i) { i.EraseSection(QStringLiteral("MySQLd")); },
         "; intestazione\r\n[client]\r\nPort=3306\r\n\r\n; coda\r\n"},
        {"LF file, no end on the last line", QByteArray("[a]\nx=1\n[b]\ny=2"),
         [](TIniFile& i) { i.WriteString(QStringLiteral("b"), QStringLiteral("z"), QStringLiteral("3")); },
         "[a]\nx=1\n[b]\ny=2\nz=3\n"},
        {"LF file, new section", QByteArray("[a]\nx=1"),
         [](TIniFile& i) { i.WriteString(QStringLiteral("b"), QStringLiteral("z"), QStringLiteral("3")); },
         "[a]\nx=1\n[b]\nz=3\n"},
        {"key written into an empty section", QByteArray("[a]\r\n\r\n[b]\r\n"),
         [](TIniFile& i) { i.WriteString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("v")); },
         "[a]\r\nk=v\r\n\r\n[b]\r\n"},
        {"a key without = gets one", QByteArray("[a]\r\nflag  \r\n"),
         [](TIniFile& i) { i.WriteString(QStringLiteral("a"), QStringLiteral("flag"), QStringLiteral("1")); },
         "[a]\r\nflag=1\r\n"},
        {"bytes of other lines stay even when not valid text", QByteArray("[a]\r\nx=\xE8\x81\x9D\r\ny=1\r\n"),
         [](TIniFile& i) { i.WriteString(QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("\u00e0")); },
         "[a]\r\nx=\xE8\x81\x9D\r\ny=\xE0\r\n"},
        {"UTF-8 file keeps its mark and encoding", QByteArray("\xEF\xBB\xBF[a]\r\nx=\xC3\xA8\r\n"),
         [](TIniFile& i) { i.WriteString(QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("\u00e0")); },
         "\xEF\xBB\xBF[a]\r\nx=\xC3\xA8\r\ny=\xC3\xA0\r\n"},
        {"new file: Windows-1252 with CR LF", QByteArray(),
         [](TIniFile& i) { i.WriteString(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("\u20ac")); },
         "[a]\r\nx=\x80\r\n"},
    };
    // A fresh folder for each row, so no file is carried over from the row before.
    for (const auto& c : cases) {
        TempFolder t;
        // A null array means that no file exists beforehand, which is how the last row tests
        // creation. An array that is empty but not null would still create a file.
        if (!c.before.isNull())
            t.write_bytes(QStringLiteral("my.ini"), c.before);
        TIniFile ini(t.path(QStringLiteral("my.ini")));
        c.op(ini);
        EXPECT_EQ(read_bytes(t.path(QStringLiteral("my.ini"))), c.after) << c.name;
    }
}

TEST(IniFile, ReadsUtf8WithByteOrderMark)
{
    TempFolder t;
    // The mark at the start switches decoding to UTF-8: C3 A8 becomes one character here, where
    // Windows-1252 would make two of it. The mark must not become part of the first header either,
    // or the section would not be found.
    t.write_bytes(QStringLiteral("vx.cfg"), "\xEF\xBB\xBF[Gestione archivi]\r\nserver=caf\xC3\xA8\r\n");
    const TIniFile ini(t.path(QStringLiteral("vx.cfg")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("gestione archivi"), QStringLiteral("server"), QString()),
              QStringLiteral("caf\u00e8"));
}

TEST(IniFile, EachCallSeesTheFileAsItIsNow)
{
    TempFolder t;
    TIniFile writer(t.path(QStringLiteral("my.ini")));
    // Created while the file does not exist yet, so the value read below cannot come from anything
    // loaded in the constructor.
    const TIniFile reader(t.path(QStringLiteral("my.ini")));
    writer.WriteInteger(QStringLiteral("mysqld"), QStringLiteral("port"), 3309);
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("mysqld"), QStringLiteral("port"), 0), 3309);
    // Replaces the file behind both objects. The reader has already returned 3309 and must now
    // give 3400, so a result kept from an earlier call would fail here.
    t.write_bytes(QStringLiteral("my.ini"), "[mysqld]\r\nport=3400\r\n");
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("mysqld"), QStringLiteral("port"), 0), 3400);
}

TEST(IniFile, WriteIntoAMissingFolderRaises)
{
    TempFolder t;
    TIniFile ini(t.path(QStringLiteral("none/my.ini")));
    // A write does not create the missing folder, and the failure must reach the caller instead of
    // losing the value quietly.
    EXPECT_THROW(ini.WriteString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")), vcl::Exception);
}
