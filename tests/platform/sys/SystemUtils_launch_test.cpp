/*
 * Covers starting programs and opening documents: the shell-style launch calls with their result
 * codes, the splitting and quoting of parameters, and the calls that create a process and wait for
 * it. Many tests write a small script into a temporary folder, launch it and compare what it
 * printed with an expected text. Scripts started detached print "fine" last, so a match also shows
 * that they ran to their end. Paths on drive X resolve through map_drive, which has to be called
 * first.
 */
#include "SystemUtils.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <functional>
#include <thread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Exception.h"
#include "ErrorOf.h"
#include "ProgrammiDiProva.h"
#include "TempFolder.h"
#include "VariabileAmbiente.h"

using vx_test::attendi_testo;
using vx_test::error_of;
using vx_test::scrivi_script;

TEST(ShellExecute, FailuresGiveTheShellCodes)
{
    vx_test::TempFolder t;
    t.map_drive(u'X', QStringLiteral("x"));
    // The folder of the first row exists and gives 2, the missing folder of the second gives 3.
    // The third row names the same missing file as the first but gets 31, so the verb is judged
    // before the file.
    struct Case {
        QString file;
        QString verb;
        int code;
        QString text;
    } cases[] = {
        {QStringLiteral("x:\\manca.exe"), QStringLiteral("open"), 2,
         QStringLiteral("The specified file was not found")},
        {QStringLiteral("x:\\nessuna\\cartella\\manca.exe"), QStringLiteral("open"), 3,
         QStringLiteral("The specified path was not found.")},
        {QStringLiteral("x:\\manca.exe"), QStringLiteral("print"), 31,
         QStringLiteral("There is no application associated with the given extension.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The fourth argument chooses how a failure is told: false returns the code, true raises
        // the matching text.
        EXPECT_EQ(shellExecuteFile(c.file, QString(), 0, false, c.verb), c.code);
        EXPECT_EQ(error_of([&] { shellExecuteFile(c.file, QString(), 0, true, c.verb); }), c.text);
    }
}

TEST(ShellExecute, ProgramStartsDetachedInItsFolderWithSplitParameters)
{
    vx_test::TempFolder t;
    t.map_drive(u'X', QStringLiteral("x"));
    // The first parameter is the output file and is shifted away. The script then prints its
    // working folder and each remaining parameter in brackets, which make stray spaces visible.
    scrivi_script(t, QStringLiteral("x/Bin/tool"),
                  QStringLiteral("out=$1; shift; { pwd; for a; do echo \"[$a]\"; done; "
                                 "echo fine; } > \"$out\""));
    const QString out = t.path(QStringLiteral("out.txt"));
    // Windows spelling: drive, "\", other case, ".exe".
    const int code = shellExecuteFile(QStringLiteral("X:\\bin\\TOOL.exe"),
                                      QStringLiteral("  \"") + out + QStringLiteral("\" uno \"due tre\" $HOME;x  "), 0);
    // As with the Windows ShellExecute, results up to 32 are errors and larger ones mean that the
    // program started.
    EXPECT_GT(code, 32);
    // $HOME;x arrives as typed, so no shell expands or cuts the parameters on the way. The folder
    // is printed with its case on disk, Bin, although the call said bin.
    EXPECT_EQ(attendi_testo(out),
              t.path(QStringLiteral("x/Bin")) + QStringLiteral("\n[uno]\n[due tre]\n[$HOME;x]\nfine\n"));
}

TEST(ShellExecute, DocumentsFoldersAndUrlsGoToTheDesktopOpener)
{
    vx_test::TempFolder t;
    t.map_drive(u'X', QStringLiteral("x"));
    // The execute bit, as on a mounted Windows share, makes no program.
    scrivi_script(t, QStringLiteral("x/Doc/nota.txt"), QStringLiteral("touch eseguito"));
    const QString log = t.path(QStringLiteral("opener.txt"));
    // Stands in for the desktop opener and records the folder it was started in and the arguments
    // it was given.
    scrivi_script(t, QStringLiteral("fake/xdg-open"),
                  QStringLiteral("{ pwd; echo \"$@\"; echo fine; } > \"") + log + u'"');
    // The fake folder goes first so that its xdg-open wins over an installed one. The old PATH
    // stays behind it for the other commands.
    vx_test::VariabileAmbiente path("PATH", t.path(QStringLiteral("fake")).toUtf8() + ':' + qgetenv("PATH"));

    // A document opens from its own folder, a folder from its parent, and a URL from the current
    // folder of the test.
    struct Case {
        QString file;
        QString expected;
    } cases[] = {
        {QStringLiteral("x:\\doc\\NOTA.TXT"),
         t.path(QStringLiteral("x/Doc")) + u'\n' + t.path(QStringLiteral("x/Doc/nota.txt"))},
        {QStringLiteral("x:\\doc"), t.path(QStringLiteral("x")) + u'\n' + t.path(QStringLiteral("x/Doc"))},
        {QStringLiteral("https://example.invalid/pagina?a=1"),
         QDir::currentPath() + QStringLiteral("\nhttps://example.invalid/pagina?a=1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Without this, the output of the previous case could be read as the result of this one.
        QFile::remove(log);
        // The parameters passed here appear in none of the expected texts: a document or URL is
        // handed to the opener alone.
        EXPECT_EQ(shellExecuteFile(c.file, QStringLiteral("ignorati"), 1), shellExecuteStarted);
        EXPECT_EQ(attendi_testo(log), c.expected + QStringLiteral("\nfine\n"));
    }
    // Running the note as a script in its folder would have created this file.
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("x/Doc/eseguito"))));
}

// What a caller asks before handing on a stored path: the same kinds the
// shell starts.
TEST(ShellExecute, StartsProgramTellsProgramsFromDocuments)
{
    vx_test::TempFolder t;
    t.write_text(QStringLiteral("d/disegno.pdf"), QStringLiteral("pdf"));
    t.write_text(QStringLiteral("d/leggimi"), QStringLiteral("testo"));
    t.write_text(QStringLiteral("d/avvia.bat"), QStringLiteral("echo"));
    t.write_text(QStringLiteral("d/avvia.exe"), QStringLiteral("MZ"));
    scrivi_script(t, QStringLiteral("d/script"), QStringLiteral("exit 0\n"));
    scrivi_script(t, QStringLiteral("d/eseguibile.pdf"), QStringLiteral("exit 0\n"));
    // The extension decides first: .bat and .exe are programs, and a .pdf stays a document even
    // when written as a script. Without an extension, a script is a program and a plain text is
    // not.
    const struct {
        const char* percorso;
        bool programma;
    } casi[] = {{"d/disegno.pdf", false}, {"d/leggimi", false},        {"d/avvia.bat", true}, {"d/avvia.exe", true},
                {"d/script", true},       {"d/eseguibile.pdf", false}, {"d", false}};
    for (const auto& c : casi)
        EXPECT_EQ(shellStartsProgram(t.path(QLatin1String(c.percorso))), c.programma) << c.percorso;
    // A URL is no program, even when it ends in .exe.
    EXPECT_FALSE(shellStartsProgram(QStringLiteral("https://esempio.it/avvia.exe")));
}

TEST(ShellExecute, NoDesktopOpenerMeansNoAssociation)
{
    vx_test::TempFolder t;
    t.write_text(QStringLiteral("nota.txt"), QStringLiteral("testo"));
    // PATH now holds just the temporary folder, where there is no xdg-open to find.
    vx_test::VariabileAmbiente path("PATH", t.path().toUtf8());
    EXPECT_EQ(shellExecuteFile(t.path(QStringLiteral("nota.txt")), QString(), 1, false), 31);
}

TEST(LaunchArguments, SplitAndQuoteFollowOneRule)
{
    // Quotes group without separating, so x"y z"w is the one argument xy zw. Three quotes in a row
    // inside the third text leave one literal quote, and "" alone gives an empty argument.
    // Backslashes and single quotes are ordinary characters.
    const struct {
        QString text;
        QStringList arguments;
    } splits[] = {
        {QStringLiteral("  uno  due\ttre "), {"uno", "due", "tre"}},
        {QStringLiteral("\"due tre\" x\"y z\"w"), {"due tre", "xy zw"}},
        {QStringLiteral("\"di \"\"\"lui\"\"\"\" fine"), {"di \"lui\"", "fine"}},
        {QStringLiteral("a \"\" b"), {"a", "", "b"}},
        {QStringLiteral("c:\\base dati\\ 'x y'"), {"c:\\base", "dati\\", "'x", "y'"}},
        {QString(), {}},
    };
    for (const auto& c : splits)
        EXPECT_EQ(splitParameters(c.text), c.arguments) << c.text.toStdString();

    const QStringList values = {"semplice", "",         "due parole",     "\"",
                                "\"\"",     "fine\"",   "\"inizio",       "l'altro \"x\" y",
                                " spazi ",  "tab\tqui", "c:\\cartella\\", "\"\"\"tre\"\"\""};
    QStringList text;
    for (const QString& v : values)
        text << quotedParameter(v);
    // Quoting, joining and splitting must give back the same list. A value quoted wrongly would
    // change the number of arguments or their text.
    EXPECT_EQ(splitParameters(text.join(u' ')), values) << text.join(u' ').toStdString();
    // The round trip would also pass with needless quotes, so a plain word is checked to stay
    // bare.
    EXPECT_EQ(quotedParameter(QStringLiteral("semplice")), QStringLiteral("semplice"));
}

TEST(LaunchArguments, PathAndArgumentsReachTheChildExactly)
{
    vx_test::TempFolder t;
    // The folder name carries a space, an apostrophe and double quotes, so the program's path is
    // put to the same test as its arguments. The script prints it as $0.
    const QString folder = QStringLiteral("l'ufficio \"di\" Mario");
    const QString out = t.path(QStringLiteral("argv.txt"));
    scrivi_script(t, folder + QStringLiteral("/eco prog"),
                  QStringLiteral("{ echo \"[$0]\"; for a; do echo \"[$a]\"; done; echo fine; } > \"") + out + u'"');
    const QString program = t.path(folder + QStringLiteral("/eco prog"));
    const QStringList arguments = {"a \"b\" c", "l'altro", "", "\"", "  spazi  ", "$HOME;`x`"};
    QString expected = u'[' + program + QStringLiteral("]\n");
    for (const QString& a : arguments)
        expected += u'[' + a + QStringLiteral("]\n");
    expected += QStringLiteral("fine\n");
    QStringList text;
    for (const QString& a : arguments)
        text << quotedParameter(a);

    // The same arguments go out as a list and as one quoted text, through waiting and detached
    // calls. All four routes must produce identical output.
    const std::function<void()> launches[] = {
        [&] { EXPECT_EQ(runProcessAndWait(program, arguments), 0); },
        [&] { EXPECT_EQ(runProcessAndWait(program, text.join(u' ')), 0); },
        [&] { EXPECT_GT(shellExecuteFile(program, arguments, 0), 32); },
        [&] { EXPECT_GT(shellExecuteFileInFolder(program, text.join(u' '), t.path(), 0), 32); },
    };
    for (size_t i = 0; i < std::size(launches); ++i) {
        SCOPED_TRACE(i);
        QFile::remove(out);
        launches[i]();
        EXPECT_EQ(attendi_testo(out), expected);
    }
}

TEST(RunProcess, ExitCodesAndErrors)
{
    vx_test::TempFolder t;
    scrivi_script(t, QStringLiteral("prog"), QStringLiteral("exit $1"));
    const QString sh = QStringLiteral("/bin/sh");
    // A nonzero exit code raises when raise is true and is returned otherwise. A program that
    // cannot be started raises even with raise false, as the last row shows. The .exe ending is
    // dropped to find sh and prog.
    struct Case {
        QString file;
        QString parameters;
        bool raise;
        int code;
        QString error;
    } cases[] = {
        {sh, QStringLiteral("-c \"exit 3\""), true, 0, QStringLiteral("/bin/sh exit code: 3")},
        {sh, QStringLiteral("-c \"exit 3\""), false, 3, {}},
        {sh, QStringLiteral("  -c \"exit 0\"  "), true, 0, {}},
        {QStringLiteral("sh.exe"), QStringLiteral("-c \"exit 4\""), false, 4, {}},
        {t.path(QStringLiteral("prog.exe")), QStringLiteral("5"), false, 5, {}},
        {t.path(QStringLiteral("manca.exe")), {}, false, 0, QStringLiteral("No such file or directory")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.file + u' ' + c.parameters).toStdString());
        int code = -1;
        EXPECT_EQ(error_of([&] { code = runProcessAndWait(c.file, c.parameters, c.raise); }), c.error);
        // After an error the assignment never happened and code is still -1, so it is compared
        // just for the calls that returned.
        if (c.error.isEmpty()) {
            EXPECT_EQ(code, c.code);
        }
    }
}

TEST(RunProcess, ChildGetsNoDescriptorsOfOurs)
{
    vx_test::TempFolder t;
    t.write_text(QStringLiteral("aperto.txt"), QStringLiteral("x"));
    const int fd = ::open(QFile::encodeName(t.path(QStringLiteral("aperto.txt"))).constData(), O_RDONLY);
    // Numbers 0 to 2 are the standard streams, which a child has anyway, so they would prove
    // nothing.
    ASSERT_GE(fd, 3);
    // The shell looks up our descriptor number in its own /proc entry and exits with 7 if it is
    // open there.
    const QString check = QStringLiteral("-c \"[ -e /proc/$$/fd/%1 ] && exit 7; exit 0\"").arg(fd);
    EXPECT_EQ(runProcessAndWait(QStringLiteral("/bin/sh"), check), 0);
    ::close(fd);
}

TEST(RunProcess, WaitTakesNoInputButWaitForHandleCanHandleEverything)
{
    bool fired = false;
    // The timer is due at once but needs an event loop to fire. It must stay pending through the
    // first wait and fire during the second, so one timer serves both halves.
    QTimer::singleShot(0, [&] { fired = true; });
    runProcessAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"sleep 0.1\""));
    EXPECT_FALSE(fired);

    sys::ProcessHandle h = createProcess(QStringLiteral("/bin/sh"), QStringLiteral("-c \"sleep 0.1\""));
    waitForHandle(h, waitInfinite, false);
    EXPECT_TRUE(fired);
    EXPECT_EQ(h.exitCode(), 0);
}

TEST(RunProcess, WaitForHandleTimesOut)
{
    sys::ProcessHandle h = createProcess(QStringLiteral("/bin/sleep"), QStringLiteral("30"));
    // The 50 ms run out long before the 30 seconds of sleep. The process keeps running and the
    // handle stays usable for the second wait.
    EXPECT_EQ(error_of([&] { waitForHandle(h, 50); }), QStringLiteral("The timeout interval was elapsed."));
    ::kill(h.pid(), SIGKILL);
    waitForHandle(h, 5000);
    // A process ended by a signal reports 128 plus the signal number, here 128 + 9 = 137.
    EXPECT_EQ(h.exitCode(), 128 + SIGKILL);
    EXPECT_FALSE(error_of([] { waitForHandle(sys::ProcessHandle(), 0); }).isEmpty());
}

TEST(RunProcess, FromAWorkerThread)
{
    int code = -1;
    // A plain std::thread has no Qt event loop, so the wait has to work without one. join()
    // returns before code is read.
    std::thread([&] { code = runProcessAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"exit 6\"")); }).join();
    EXPECT_EQ(code, 6);
}
