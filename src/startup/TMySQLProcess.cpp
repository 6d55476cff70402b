/*
 * Starts and stops a local MySQL server and judges its state by whether a connection opens. A
 * start checks for a running server, checks the C++ runtime, may move the port, launches the
 * program and then polls until a connection succeeds or the user gives up. A stop runs mysqladmin
 * with a temporary option file and waits for it. The launch keeps no process handle, so start and
 * stop share nothing but the description in info and the server itself.
 */
#include "TMySQLProcess.h"

#include <QStringList>
#include <chrono>
#include <thread>

#include <QtDebug>

#include "Exception.h"
#include "ModalResult.h"
#include "SystemUtils.h"
#include "askOnMainThread.h"
#include "paths.h"

namespace {

const QString kLocalHost = QStringLiteral("127.0.0.1");
const QString kFileMissing = QStringLiteral("File doesn't exists.");

// The administration tool waits for the server to go; past this it is left
// to finish on its own (it has long read its options).
constexpr int kToolWaitMs = 60000;

[[noreturn]] void raise(const QString& text) { throw vcl::Exception(text); }

// "mysqld.exe" of a Windows layout is the program "mysqld" here.
void validateProgramExists(const QString& program) { validateFileExists(paths::native_program(program), kFileMissing); }

} // namespace

TMySQLProcess::TMySQLProcess(const TMySQLInfo& mySQLInfo) : info(mySQLInfo)
{
    // Comes first because the data folder checked below is itself read from the option file.
    validateFileExists(info.path_ini(), kFileMissing);
    validateProgramExists(info.path_mysqld());
    validateDirectoryExists(info.path_datadir(), QStringLiteral("Directory doesn't exists."));
    // Version 5.5 is refused, and it is the default in TMySQLInfo, so a caller who did not set the
    // version ends up here.
    if (info.version != TMySQLVersion::v5_7 && info.version != TMySQLVersion::v_8)
        raise(QStringLiteral("MySQL version were not being specified."));
    TMySQLCredentials c = info.credentials();
    c.server = kLocalHost;
    c.database.clear();
    info.set_credentials(c);
}

int TMySQLProcess::port() const { return info.port(); }

void TMySQLProcess::set_port(int value) { info.set_port(value); }

TCredentials TMySQLProcess::credentials() const { return info.credentials().credentials; }

void TMySQLProcess::set_credentials(const TCredentials& value)
{
    // Starts from the current values so that server and port are kept. An empty user or password
    // in the new value is replaced by the default in TMySQLInfo::set_credentials.
    TMySQLCredentials c = info.credentials();
    c.credentials = value;
    info.set_credentials(c);
}

TMySQLCredentials TMySQLProcess::mySQLCredentials() const
{
    // Built anew at each call, so it follows a port changed in the option file. Host and database
    // are set again because info is public and may have been changed since the constructor ran.
    TMySQLCredentials c = info.credentials();
    c.server = kLocalHost;
    c.database.clear();
    return c;
}

bool TMySQLProcess::isStarted() const { return credentialsConnect(mySQLCredentials()); }

void TMySQLProcess::start(bool autoGetFirstPortAvaliable)
{
    // Checked before anything else, so a running server keeps its port and is not launched a
    // second time.
    if (isStarted())
        return;
    validateRuntimeInstalled();
    // Must come before the launch: the port is written to the option file, which the server reads
    // as it starts.
    if (autoGetFirstPortAvaliable)
        set_port(firstFreePort(port(), kLocalHost));
    launchServer();
    waitForServer();
    // The wait returns in the same way whether the server answered or the user gave up, so the
    // outcome is tested here.
    if (!isStarted())
        raise(QStringLiteral("MySQL not started."));
}

void TMySQLProcess::validateRuntimeInstalled() const
{
    const bool present = info.version == TMySQLVersion::v5_7 ? isRuntime2013Installed(false)
                                                             : isRuntimeInstalled(VC_Redist2019X64);
    if (!present)
        raise(QStringLiteral("Microsoft Visual C++ Redistributable not installed."));
}

void TMySQLProcess::launchServer()
{
    // With --defaults-file the server reads this option file and no other, which is how it gets
    // the port and data folder set there.
    shellExecuteFile(info.path_mysqld(), QStringList{QStringLiteral("--defaults-file=") + info.path_ini()}, 0, true,
                     QStringLiteral("open"));
}

void TMySQLProcess::waitForServer()
{
    int tries = 0;
    bool done = false;
    while (!done) {
        // With the default settings, 11 failed tries with a 3 second pause after each make at
        // least 33 seconds before the question. Yes resets the count and allows 11 more; any other
        // answer leads to one last try without a pause, and then the loop ends.
        if (tries >= startWait.triesBeforeQuestion) {
            if (askToGoOnWaiting())
                tries = 0;
            else
                done = true; // one last try below
        }
        if (credentialsConnect(mySQLCredentials()))
            return;
        if (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(startWait.retryIntervalMs));
            ++tries;
        }
    }
}

bool TMySQLProcess::askToGoOnWaiting() const
{
    return askOnMainThread(QStringLiteral("Apparentely MySQL takes long time to start, would you wait?."),
                           vcl::mbYes | vcl::mbCancel) == vcl::mrYes;
}

void TMySQLProcess::stop()
{
    if (!isStarted())
        return;
    validateProgramExists(info.path_mysqladmin());
    // Connects once more, so that credentials that no longer work are reported as such and not as
    // a failed tool.
    validateCredentialsConnect(mySQLCredentials(), QStringLiteral("Invalid MySQL credentials."));
    runAdministrationTool(QStringLiteral("shutdown"));
}

// The password goes in an option file only we can read, which must stay
// until the tool has read it: so the tool is waited for.
void TMySQLProcess::runAdministrationTool(const QString& command)
{
    const TMySQLCliOptionFile options(mySQLCredentials());
    const QString tool = info.path_mysqladmin();
    // The option file argument goes before the command, because the MySQL tools accept it only as
    // their first option.
    sys::ProcessHandle process = createProcess(tool, options.arguments() << command);
    bool ended = true;
    try {
        waitForHandle(process, kToolWaitMs, true);
    } catch (const vcl::Exception&) {
        // An exception from the wait need not mean failure, so the process is asked for its state.
        // If that gives an error, the exception is passed on; otherwise the result tells whether
        // the tool has ended and its exit code can be read.
        int error = 0;
        ended = process.signalled(error);
        if (error != 0)
            throw;
    }
    if (!ended) {
        qWarning("%s %s: still running after %d s; left to finish by itself", qPrintable(tool), qPrintable(command),
                 kToolWaitMs / 1000);
        // Leaving here destroys the option file while the tool still runs, which is harmless once
        // the tool has read it at its start.
        return;
    }
    const int code = process.exitCode();
    if (code != 0)
        raise(tool + QStringLiteral(" exit code: ") + QString::number(code));
}
