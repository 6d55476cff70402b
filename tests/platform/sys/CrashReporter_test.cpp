/*
 * Checks the crash report, both when a fatal signal ends the program and when a caught exception
 * is reported while it runs on. Fatal cases need a process of their own: a disabled test reads
 * VX_CRASH, sets up the reporter and dies in the way asked for, while the parent looks at the exit
 * code and at the files left in the child's folder. Caught errors are reported within the test
 * process, where the report name and the handlers are shared state that must be put back after
 * each test.
 */
#include "CrashReporter.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "ChildTest.h"
#include "Exception.h"
#include "TempFolder.h"

namespace {

// Goes on the child's command line, and the report must not repeat it.
const QString kPassword = QStringLiteral("segreto-42");

// A file that cannot be opened reads as an empty string, so callers check for an empty report
// before looking into it.
QString read_file(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Setting handled tells the reporter that no report is to be written; it does not keep a crashing
// program alive.
void mark_handled(const sys::CrashInfo&, bool& handled) { handled = true; }

// Renames the report from chunks, as a handler on the signal path must.
void rename_report(const sys::CrashInfo&, bool&)
{
    // The current name is emptied first, or the pieces would be added to the one already set. The
    // slashes in the second piece become underscores, giving rapporto_.._è_x.txt, so the name
    // cannot lead out of the folder.
    sys::clear_current_report_file();
    sys::append_current_report_file("rapporto_");
    sys::append_current_report_file(u"../è/x");
    sys::append_current_report_file(".txt");
}

// Deep enough to overflow any stack; the depth check keeps it from being
// an obviously endless recursion.
[[gnu::noinline]] int recurse(int depth)
{
    // Each call takes at least a kilobyte of stack, and volatile keeps the array from being
    // optimised away. A hundred million levels would need about 100 GB, so the stack ends long
    // before the depth check does.
    volatile char room[1024];
    room[0] = char(depth);
    if (depth > 100000000)
        return 0;
    // Reading the array after the call means the frame is still needed, so the call cannot be
    // turned into a loop.
    return recurse(depth + 1) + room[0];
}

} // namespace

// ---------------------------------------------------------------------------
// The crashing side: run only by run_child_test, in a process of its own,
// with VX_CRASH saying how to end.

TEST(CrashReporterChild, DISABLED_Crash)
{
    // The DISABLED_ prefix keeps this out of normal runs, where it would end the whole test
    // program.
    const QByteArray how = qgetenv("VX_CRASH");
    sys::set_crash_report_file(QStringLiteral("bugreport.txt"));
    sys::install_crash_reporter();
    if (how == "handled")
        sys::add_crash_handler(mark_handled);
    if (how == "renamed")
        sys::add_crash_handler(rename_report);

    if (how == "segv" || how == "renamed") {
        int* volatile nowhere = nullptr; // not provably null: a real access, not a trap
        *nowhere = 1;
    } else if (how == "overflow") {
        recurse(0);
    } else if (how == "thread") {
        // An exception that leaves a thread's function calls std::terminate, which ends in an
        // abort. That is why the parent expects SIGABRT but still finds the exception's own
        // message in the report.
        std::thread([] { throw vcl::Exception(QStringLiteral("errore nel thread")); }).join();
    } else if (how == "abort" || how == "handled") {
        std::abort();
    } else if (how == "fpe") {
        std::raise(SIGFPE);
    }
    // Reached only if nothing ended the process, for instance with an unknown VX_CRASH; the parent
    // then sees the wrong exit code.
    FAIL() << "still running";
}

// ---------------------------------------------------------------------------

TEST(CrashReporter, FatalErrorsAreReportedAndEndTheProgram)
{
    // The exit code is 128 plus the signal number, as shells give it: 139 for SIGSEGV (11), 134
    // for SIGABRT (6) and 136 for SIGFPE (8). The overflow case leaves out the address because it
    // depends on where the stack ended.
    struct Case {
        const char* how;
        int exit_code;
        QStringList expected;
    } cases[] = {
        {"segv",
         128 + SIGSEGV,
         {"error: EAccessViolation", "description: signal 11 (SIGSEGV), code 1, address 0x0000000000000000",
          "(main thread)"}},
        {"overflow", 128 + SIGSEGV, {"error: EAccessViolation", "(main thread)"}},
        {"thread", 128 + SIGABRT, {"error: Exception", "description: errore nel thread", "(not the main thread)"}},
        {"abort", 128 + SIGABRT, {"error: EAbnormalTermination", "description: signal 6 (SIGABRT)"}},
        {"fpe", 128 + SIGFPE, {"error: EMathError", "signal 8 (SIGFPE)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A new folder for each child, so a report found there cannot be left over from an earlier
        // case.
        vx_test::TempFolder t;
        // The suite's programs get user and password on their command line.
        const int code = vx_test::run_child_test(
            QStringLiteral("CrashReporterChild.DISABLED_Crash"),
            {QStringLiteral("<utente>mario</utente><password>") + kPassword + QStringLiteral("</password>")},
            {{"VX_CRASH", c.how}}, t.path());
        EXPECT_EQ(code, c.exit_code);
        const QString report = read_file(t.path(QStringLiteral("bugreport.txt")));
        // Asserted because the checks for absent user and password below would pass on an empty
        // report.
        ASSERT_FALSE(report.isEmpty());
        for (const QString& text : c.expected)
            EXPECT_TRUE(report.contains(text)) << text.toStdString() << "\n" << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("stack trace:\n")));
        EXPECT_TRUE(report.contains(QStringLiteral("thread: ")));
        EXPECT_FALSE(report.contains(kPassword)) << report.toStdString();
        EXPECT_FALSE(report.contains(QStringLiteral("mario")));
    }
}

TEST(CrashReporter, AHandledErrorWritesNoReportButStillEnds)
{
    vx_test::TempFolder t;
    const int code = vx_test::run_child_test(QStringLiteral("CrashReporterChild.DISABLED_Crash"), {},
                                             {{"VX_CRASH", "handled"}}, t.path());
    // The handler suppresses the file only; the process still dies of its signal.
    EXPECT_EQ(code, 128 + SIGABRT);
    EXPECT_TRUE(QDir(t.path()).entryList(QDir::Files).isEmpty());
}

TEST(CrashReporter, AHandlerOnTheSignalPathNamesTheReportInTheCurrentFolder)
{
    vx_test::TempFolder t;
    const int code = vx_test::run_child_test(QStringLiteral("CrashReporterChild.DISABLED_Crash"), {},
                                             {{"VX_CRASH", "renamed"}}, t.path());
    EXPECT_EQ(code, 128 + SIGSEGV);
    // The listing must hold exactly this name, so no bugreport.txt was left beside it.
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files), QStringList{QStringLiteral("rapporto_.._è_x.txt")});
}

// ---------------------------------------------------------------------------
// Caught errors: reported, and the program carries on.

class CaughtErrors : public ::testing::Test {
protected:
    // Remembers the report name before entering the temporary folder, where files with a relative
    // name will then end up.
    void SetUp() override
    {
        own_ = sys::crash_report_file();
        t_.enter();
    }
    // Both handlers are removed whether or not the test added them, so a test that stops early
    // leaves nothing behind for the next one.
    void TearDown() override
    {
        sys::remove_crash_handler(mark_handled);
        sys::remove_crash_handler(rename_report);
        sys::set_crash_report_file(own_);
    }
    vx_test::TempFolder t_;
    QString own_;
};

TEST_F(CaughtErrors, TheReportNamesTheExceptionClassAndMessage)
{
    // The class name appears without its namespace, for std::runtime_error as for vcl::Exception.
    // The exceptions are made directly as pointers, with no need to throw them.
    struct Case {
        std::exception_ptr error;
        QString expected;
    } cases[] = {
        {std::make_exception_ptr(vcl::Exception(QStringLiteral("transazione non completata"))),
         QStringLiteral("error: Exception\ndescription: transazione non completata\n")},
        {std::make_exception_ptr(std::runtime_error("guasto")),
         QStringLiteral("error: runtime_error\ndescription: guasto\n")},
    };
    for (const Case& c : cases) {
        const QString file = sys::report_exception(c.error);
        EXPECT_EQ(file, t_.path(QStringLiteral("bugreport.txt")));
        const QString report = read_file(file);
        EXPECT_TRUE(report.contains(c.expected)) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("(main thread)")));
    }
}

TEST_F(CaughtErrors, TheOwnNameIsAWindowsPathAndHandlersDecide)
{
    // Drive X is mapped to the folder x, so the Windows path set below resolves to a real file
    // inside the temporary folder.
    t_.map_drive(u'X', QStringLiteral("x"));
    sys::set_crash_report_file(QStringLiteral("x:\\Rapporti.txt"));
    EXPECT_EQ(sys::crash_report_file(), t_.path(QStringLiteral("x/Rapporti.txt")));
    const auto error = std::make_exception_ptr(vcl::Exception(QStringLiteral("x")));
    EXPECT_EQ(sys::report_exception(error), t_.path(QStringLiteral("x/Rapporti.txt")));

    sys::add_crash_handler(rename_report);
    sys::add_crash_handler(rename_report); // once only
    // The handler's name has no folder, so the report goes to the current folder and not to the
    // one on drive X. Had the handler run twice, the name would be the same because it clears
    // first; the proof of a single registration is the one removal that follows.
    EXPECT_EQ(sys::report_exception(error), t_.path(QStringLiteral("rapporto_.._è_x.txt")));
    // Each report starts again from the own name.
    sys::remove_crash_handler(rename_report);
    EXPECT_EQ(sys::report_exception(error), t_.path(QStringLiteral("x/Rapporti.txt")));

    sys::add_crash_handler(mark_handled);
    // The earlier report is deleted first, so that finding no file afterwards shows that none was
    // written.
    QFile::remove(t_.path(QStringLiteral("x/Rapporti.txt")));
    // An empty path is the sign that a handler took care of the error.
    EXPECT_EQ(sys::report_exception(error), QString());
    EXPECT_FALSE(QFile::exists(t_.path(QStringLiteral("x/Rapporti.txt"))));
}
