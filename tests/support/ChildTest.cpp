/*
 * Runs the current executable again as a child process narrowed to one gtest test, and reduces the
 * way it ended to a single int. start_child_test builds the argument and environment arrays and
 * spawns, wait_child_test polls the pid up to a deadline, and run_child_test chains the two. A
 * started pid has to be waited for once, since the wait is also what reaps the child.
 */
#include "ChildTest.h"

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vx_test {

namespace {

// Owned C strings for the spawn call.
class CStrings {
public:
    void add(const QByteArray& s) { strings_.push_back(s); }
    // The pointers reach into strings_ and end in the null that posix_spawn requires. A later
    // add() makes them stale, and the object must outlive the call that uses them.
    char** pointers()
    {
        pointers_.clear();
        for (QByteArray& s : strings_)
            pointers_.push_back(s.data());
        pointers_.push_back(nullptr);
        return pointers_.data();
    }

private:
    std::vector<QByteArray> strings_;
    std::vector<char*> pointers_;
};

// WNOHANG with a 10 ms sleep keeps a hung child from blocking past the deadline. An exit code
// comes back as it is; a child ended by SIGABRT (6) gives 134.
int wait_for(pid_t pid, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

qint64 start_child_test(const QString& test, const QStringList& extra_arguments, const EnvironmentList& environment,
                        const QString& folder)
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    CStrings arguments;
    arguments.add(program);
    arguments.add("--gtest_also_run_disabled_tests");
    arguments.add("--gtest_filter=" + test.toUtf8());
    for (const QString& a : extra_arguments)
        arguments.add(a.toUtf8());

    // The child runs its one test whole: the shard of the parent's process
    // (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX) would leave it none.
    CStrings variables;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        bool replaced = entry.startsWith("GTEST_TOTAL_SHARDS=") || entry.startsWith("GTEST_SHARD_INDEX=") ||
            entry.startsWith("GTEST_SHARD_STATUS_FILE=");
        // The '=' is part of the prefix, so replacing A leaves AB=1 alone.
        for (const auto& [name, value] : environment)
            replaced = replaced || entry.startsWith(name + '=');
        if (!replaced)
            variables.add(entry);
    }
    for (const auto& [name, value] : environment)
        variables.add(name + '=' + value);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray where = QFile::encodeName(folder);
    // The directory changes in the child only.
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, where.constData());
    pid_t pid = 0;
    // posix_spawn returns the error number itself, and pid has meaning only when that is 0.
    const int error = ::posix_spawn(&pid, program.constData(), &actions, nullptr, arguments.pointers(),
                                    variables.pointers());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? qint64(pid) : -1;
}

// A pid of -1 must not reach waitpid, which would take it as any child.
int wait_child_test(qint64 pid, int seconds) { return pid > 0 ? wait_for(pid_t(pid), seconds) : -1; }

int run_child_test(const QString& test, const QStringList& extra_arguments, const EnvironmentList& environment,
                   const QString& folder)
{
    return wait_child_test(start_child_test(test, extra_arguments, environment, folder));
}

} // namespace vx_test
