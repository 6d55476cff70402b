/*
 * Starts programs with posix_spawn and tracks each through a movable handle that owns the duty to
 * reap it. spawn_process() fills the handle, signalled() looks without reaping, and exitCode()
 * waits and reaps. A handle destroyed or overwritten earlier passes that duty to let_go().
 */
#include "ProcessHandle.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include <QtDebug>

extern char** environ;

namespace sys {

namespace {

// A program killed by signal 9 gives 128 + 9 = 137.
int decode_status(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return status;
}

pid_t wait_retrying(pid_t pid, int* status, int options)
{
    pid_t r;
    do
        r = ::waitpid(pid, status, options);
    while (r < 0 && errno == EINTR);
    return r;
}

// posix_spawn's attribute and action records, released on every path.
struct SpawnSetup {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SpawnSetup()
    {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
};

} // namespace

ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept
    : pid_(other.pid_), reaped_(other.reaped_), exit_code_(other.exit_code_)
{
    // A pid of 0 makes let_go() do nothing, so only the new owner reaps the program.
    other.pid_ = 0;
}

ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept
{
    if (this != &other) {
        let_go();
        pid_ = other.pid_;
        reaped_ = other.reaped_;
        exit_code_ = other.exit_code_;
        other.pid_ = 0;
    }
    return *this;
}

ProcessHandle::~ProcessHandle() { let_go(); }

void ProcessHandle::let_go() noexcept
{
    if (pid_ <= 0 || reaped_)
        return;
    const pid_t pid = pid_;
    pid_ = 0;
    // Zero means still running. Otherwise the program was reaped just now or there is no such
    // child, and no thread is needed.
    if (wait_retrying(pid, nullptr, WNOHANG) != 0)
        return;
    try {
        // The thread takes a copy of the pid because the handle may be gone long before the
        // program ends.
        std::thread([pid] { wait_retrying(pid, nullptr, 0); }).detach();
    } catch (const std::exception& e) {
        // Starting a thread can throw, and an exception leaving this noexcept function would
        // terminate the program.
        qWarning("process %d will not be reaped: %s", int(pid), e.what());
    }
}

bool ProcessHandle::signalled(int& error) const
{
    error = 0;
    if (reaped_)
        return true;
    // Zeroed because waitid() with WNOHANG also succeeds while the program runs; si_pid then stays
    // 0. WNOWAIT leaves the exit status for exitCode() to collect.
    siginfo_t info{};
    int r;
    do
        r = ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
    while (r < 0 && errno == EINTR);
    if (r < 0) {
        error = errno;
        return false;
    }
    return info.si_pid == pid_;
}

int ProcessHandle::exitCode()
{
    if (!reaped_ && pid_ > 0) {
        int status = 0;
        if (wait_retrying(pid_, &status, 0) == pid_)
            exit_code_ = decode_status(status);
        // Later calls return the stored code; the pid must not be waited on again, as the system
        // may reuse it.
        reaped_ = true;
    }
    return exit_code_;
}

int spawn_process(const QString& program, const QStringList& arguments, const QString& working_folder, bool search_path,
                  ProcessHandle& handle)
{
    std::vector<QByteArray> bytes;
    bytes.push_back(QFile::encodeName(program));
    for (const QString& a : arguments)
        bytes.push_back(a.toLocal8Bit());
    // These pointers lead into bytes, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    SpawnSetup s;
    // Blocked and ignored signals would otherwise pass to the new program; it starts with none
    // blocked and default actions.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&s.attr, &none);
    posix_spawnattr_setsigdefault(&s.attr, &all);
    posix_spawnattr_setflags(&s.attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_addopen(&s.actions, 0, "/dev/null", O_RDONLY, 0);
    // Closes everything from 3 up, leaving the new input and our output and error.
    posix_spawn_file_actions_addclosefrom_np(&s.actions, 3);
    const QByteArray folder = QFile::encodeName(working_folder);
    if (!working_folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&s.actions, folder.constData());

    pid_t pid = 0;
    const int error = search_path ? ::posix_spawnp(&pid, argv[0], &s.actions, &s.attr, argv.data(), environ)
                                  : ::posix_spawn(&pid, argv[0], &s.actions, &s.attr, argv.data(), environ);
    if (error == 0)
        handle = ProcessHandle(pid);
    return error;
}

} // namespace sys
