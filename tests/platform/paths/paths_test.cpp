/*
 * Turns Windows path texts into paths of the local file system and checks the pure text operations
 * beside them. The tests that touch the disk build a TempFolder, often with a drive letter mapped
 * to it or with the current folder moved into it, and compare results with t.path. Those on names,
 * combining and expanding need no files and use tables of input and expected text.
 */
#include "paths.h"

#include <QDir>
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "TempFolder.h"

using vx_test::error_of;
using vx_test::TempFolder;

TEST(Paths, DriveLettersMapToTheirFolder)
{
    TempFolder t;
    t.map_drive(u'C', QStringLiteral("drive_c"));
    t.write_text(QStringLiteral("drive_c/vx/registro.vx"), QStringLiteral("x"));
    EXPECT_EQ(paths::native(QStringLiteral("c:\\vx\\registro.vx")), t.path(QStringLiteral("drive_c/vx/registro.vx")));
    // The name on disk is in lower case, so this passes only if case is ignored for every
    // component.
    EXPECT_TRUE(paths::file_exists(QStringLiteral("C:\\VX\\REGISTRO.VX")));
    EXPECT_FALSE(paths::directory_exists(QStringLiteral("c:\\vx\\registro.vx")));
}

TEST(Paths, UnmappedDriveIsTheRoot)
{
    // Cleared first, because a value already in the environment would give the drive a folder and
    // change the result.
    qunsetenv("VX_DRIVE_Q");
    EXPECT_EQ(paths::native(QStringLiteral("q:\\tmp")), QStringLiteral("/tmp"));
}

TEST(Paths, ComponentsResolveIgnoringCaseOnlyWhenExactIsMissing)
{
    TempFolder t;
    t.make_dir(QStringLiteral("suite/Files/Programma_VX/Exe"));
    const QString base = t.path(QStringLiteral("suite"));
    // The stored spelling replaces the caller's, and the trailing backslash stays as a trailing
    // slash.
    EXPECT_EQ(paths::native(base + QStringLiteral("\\files\\programma_vx\\exe\\")),
              base + QStringLiteral("/Files/Programma_VX/Exe/"));
    // A name that does not exist keeps the caller's spelling past the match.
    EXPECT_EQ(paths::native(base + QStringLiteral("\\files\\New\\x.txt")), base + QStringLiteral("/Files/New/x.txt"));
}

TEST(Paths, RelativeTextsStartFromTheCurrentFolder)
{
    TempFolder t;
    t.make_dir(QStringLiteral("MySQL80/bin"));
    // The three levels of a/b/c are undone by the three ".." below, which leads back to the top of
    // the temporary folder.
    t.enter(QStringLiteral("a/b/c"));
    EXPECT_EQ(paths::native(QStringLiteral("..\\..\\..\\MySQL80\\bin")), t.path(QStringLiteral("MySQL80/bin")));
}

TEST(Paths, ProgramsResolveToTheProgramWithoutExtension)
{
    TempFolder t;
    t.write_text(QStringLiteral("bin/mysqld"), QString());
    t.write_text(QStringLiteral("bin/tool.exe"), QString());
    t.write_text(QStringLiteral("bin/avvio"), QString());
    t.write_text(QStringLiteral("bin/vecchio"), QString());
    t.write_text(QStringLiteral("bin/nota"), QString());
    EXPECT_EQ(paths::native_program(t.path(QStringLiteral("bin\\mysqld.exe"))), t.path(QStringLiteral("bin/mysqld")));
    // The file exists with its extension, so the extension stays; bin/mysqld.exe above does not
    // exist, which is why its extension was dropped.
    EXPECT_EQ(paths::native_program(t.path(QStringLiteral("bin\\tool.exe"))), t.path(QStringLiteral("bin/tool.exe")));
    // Extension and case are resolved together: AVVIO.BAT is not there, and avvio is found by
    // ignoring case.
    EXPECT_EQ(paths::native_program(t.path(QStringLiteral("bin\\AVVIO.BAT"))), t.path(QStringLiteral("bin/avvio")));
    EXPECT_EQ(paths::native_program(t.path(QStringLiteral("bin\\vecchio.com"))), t.path(QStringLiteral("bin/vecchio")));
    // Only programs lose their extension.
    EXPECT_EQ(paths::native_program(t.path(QStringLiteral("bin\\nota.txt"))), t.path(QStringLiteral("bin/nota.txt")));
}

TEST(Paths, AWindowsProgramNamedAloneResolvesToItsStandIn)
{
    TempFolder t;
    t.write_text(QStringLiteral("bin/calc"), QString());
    const QString sostituto = t.path(QStringLiteral("calcolatrice"));
    paths::set_program_alias(QStringLiteral("CALC.EXE"), [sostituto] { return sostituto; });
    EXPECT_EQ(paths::native_program(QStringLiteral("calc.exe")), sostituto);
    // With a folder it is a file like any other.
    EXPECT_EQ(paths::native_program(t.path(QStringLiteral("bin\\calc.exe"))), t.path(QStringLiteral("bin/calc")));
    // No stand-in known: the ordinary resolution.
    paths::set_program_alias(QStringLiteral("calc.exe"), [] { return QString(); });
    EXPECT_EQ(paths::native_program(QStringLiteral("calc.exe")), paths::native(QStringLiteral("calc.exe")));
    // An alias outlives the test that sets it, so the empty one must not be left for the tests
    // that follow.
    paths::set_program_alias(QStringLiteral("calc.exe"), paths::desktop_calculator);
}

TEST(Paths, NameAndFolderOfAPathText)
{
    // The cut falls after the last backslash, slash or colon, so folder and name joined give the
    // input again: "c:file" splits into "c:" and "file".
    const struct {
        const char* path;
        const char* name;
        const char* folder;
    } cases[] = {
        {"c:\\vx\\exe\\vx.cfg", "vx.cfg", "c:\\vx\\exe\\"},
        {"/tmp/x\\registro.vx", "registro.vx", "/tmp/x\\"},
        {"c:file", "file", "c:"},
        {"plain", "plain", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paths::extract_file_name(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(paths::extract_file_path(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder)) << c.path;
    }
    EXPECT_EQ(paths::include_trailing_backslash(QStringLiteral("d:\\suite")), QStringLiteral("d:\\suite\\"));
    EXPECT_EQ(paths::include_trailing_backslash(QStringLiteral("d:\\suite\\")), QStringLiteral("d:\\suite\\"));
}

TEST(Paths, ExpandAndExcludeTrailingDelimiter)
{
    // Read at run time, since relative inputs are expanded from whatever folder the process is in.
    const QString cur = QDir::currentPath();
    // A path with a drive comes out with backslashes, any other with slashes. A ".." at the root
    // is dropped, so "c:\..\..\x" gives "c:\x"; a trailing separator is kept, and an empty text
    // stays empty.
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {"c:\\vx\\exe\\..\\MySQL80\\.\\bin", "c:\\vx\\MySQL80\\bin"},
        {"C:/vx//exe/", "C:\\vx\\exe\\"},
        {"c:\\..\\..\\x", "c:\\x"},
        {"c:", "c:\\"},
        {"/opt/a/../b", "/opt/b"},
        {"\\opt\\b\\", "/opt/b/"},
        {"data", cur + "/data"},
        {"..\\data\\", QDir::cleanPath(cur + "/..") + "/data/"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths::expand_file_name(c.path), c.expected) << c.path.toStdString();
    EXPECT_EQ(paths::exclude_trailing_path_delimiter(QStringLiteral("c:\\x\\")), QStringLiteral("c:\\x"));
    EXPECT_EQ(paths::exclude_trailing_path_delimiter(QStringLiteral("/a/")), QStringLiteral("/a"));
    // A root keeps its separator, because "c:" alone would no longer name the root of the drive.
    EXPECT_EQ(paths::exclude_trailing_path_delimiter(QStringLiteral("c:\\")), QStringLiteral("c:\\"));
    EXPECT_EQ(paths::exclude_trailing_path_delimiter(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(Paths, CombinePath)
{
    // The separator added follows the first path: a backslash where it uses them, otherwise a
    // slash. None is added after a separator or after "c:". A second path that starts at a root or
    // a drive replaces the first, and an empty side gives back the other.
    struct Case {
        QString first, second, combined;
    } cases[] = {
        {"", "b.txt", "b.txt"},
        {"c:\\vx", "", "c:\\vx"},
        {"c:\\vx", "my.ini", "c:\\vx\\my.ini"},
        {"c:\\vx\\", "my.ini", "c:\\vx\\my.ini"},
        {"/opt/vx", "bin/mysqld", "/opt/vx/bin/mysqld"},
        {"/opt/vx/", "mysqld", "/opt/vx/mysqld"},
        {"vx", "mysqld", "vx/mysqld"},
        {"c:", "vx", "c:vx"},
        {"c:\\vx", "d:\\altro", "d:\\altro"},
        {"c:\\vx", "\\radice", "\\radice"},
        {"/opt/vx", "/etc/my.ini", "/etc/my.ini"},
        {"..\\..\\..\\MySQL80", "bin", "..\\..\\..\\MySQL80\\bin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paths::combine_path(c.first, c.second), c.combined)
            << c.first.toStdString() << " + " << c.second.toStdString();
    // Each bad character is tried on both sides, since either argument must be refused.
    for (const QString& bad :
         {QStringLiteral("a|b"), QStringLiteral("a<b"), QStringLiteral("a\"b"), QStringLiteral("a\tb")}) {
        EXPECT_EQ(error_of([&] { paths::combine_path(QStringLiteral("c:\\vx"), bad); }),
                  QStringLiteral("Invalid characters in path."));
        EXPECT_EQ(error_of([&] { paths::combine_path(bad, QStringLiteral("x")); }),
                  QStringLiteral("Invalid characters in path."));
    }
}

TEST(Paths, ForwardSlashes)
{
    EXPECT_EQ(paths::to_forward_slashes(QStringLiteral("..\\..\\MySQL80\\bin\\")),
              QStringLiteral("../../MySQL80/bin/"));
}

TEST(Paths, FullPathIsAbsoluteWithoutTrailingSeparator)
{
    TempFolder t;
    t.make_dir(QStringLiteral("Exe/Dati"));
    // An empty folder maps drive C to the temporary folder itself, so "c:\EXE\" below is its Exe
    // folder.
    t.map_drive(u'C', QString());
    t.enter(QStringLiteral("Exe"));
    EXPECT_EQ(paths::full_path(QStringLiteral("dati\\")), t.path(QStringLiteral("Exe/Dati")));
    // The file does not exist, yet the path is still given, with the existing folder in its stored
    // spelling.
    EXPECT_EQ(paths::full_path(QStringLiteral("..\\exe\\nuovo.ini")), t.path(QStringLiteral("Exe/nuovo.ini")));
    EXPECT_EQ(paths::full_path(QStringLiteral("c:\\EXE\\")), t.path(QStringLiteral("Exe")));
    // An empty text gives the current folder here, whereas expand_file_name leaves it empty.
    EXPECT_EQ(paths::full_path(QString()), t.path(QStringLiteral("Exe")));
}

TEST(Paths, FindFilesMatchesTheMaskWithoutRegardToCase)
{
    TempFolder t;
    for (const char* name :
         {"STA_X_MOD.RTM", "sta_x_altro.rtm", "STA_XMOD.RTM", "STA_X_.RTM.bak", "ALTRO_X.RTM", "STA.X_MOD.RTM"})
        t.write_text(QStringLiteral("Report/") + QLatin1String(name), QStringLiteral("x"));
    // A folder whose name fits the mask, to show that only files are listed.
    t.make_dir(QStringLiteral("Report/STA_X_CARTELLA.RTM"));
    // Lower case on purpose: the folder on disk is Report.
    const QString folder = t.path(QStringLiteral("report"));
    // STA_XMOD lacks the second underscore, STA.X_MOD has a dot where the first should be, and the
    // .bak file does not end as the mask asks. The order ignores case too, or STA_X_MOD would come
    // before sta_x_altro.
    EXPECT_EQ(paths::find_files(folder, QStringLiteral("STA_X_*.RTM")),
              (QStringList{QStringLiteral("sta_x_altro.rtm"), QStringLiteral("STA_X_MOD.RTM")}))
        << "files only, '_' and '.' literal, any case";
    // The "?" stands for exactly one character, here "." or "_", and a trailing backslash on the
    // folder makes no difference.
    EXPECT_EQ(paths::find_files(folder + QStringLiteral("\\"), QStringLiteral("sta?x_m*")),
              (QStringList{QStringLiteral("STA.X_MOD.RTM"), QStringLiteral("STA_X_MOD.RTM")}));
    // A missing folder gives an empty list and raises nothing.
    EXPECT_TRUE(paths::find_files(t.path(QStringLiteral("manca")), QStringLiteral("*")).isEmpty());
}
