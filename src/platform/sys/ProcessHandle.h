#pragma once
// A started program, as a handle the caller can wait on. Programs start in a
// session of their own, with no descriptors of ours but the standard output
// and error (input reads nothing). A program still running when its handle
// goes keeps running and is reaped in the background, so none is left behind
// as a zombie.
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace sys {

class ProcessHandle {
public:
    ProcessHandle() = default;
    explicit ProcessHandle(pid_t pid) : pid_(pid) {}
    ProcessHandle(ProcessHandle&& other) noexcept;
    ProcessHandle& operator=(ProcessHandle&& other) noexcept;
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    ~ProcessHandle();

    pid_t pid() const { return pid_; }
    // Whether the program has ended; it stays waitable. Returns the errno of
    // a failing check through `error` (0 when none).
    bool signalled(int& error) const;
    // Waits for the end and returns the exit code; a program ended by a
    // signal gives 128 + the signal, as the shell reports it.
    int exitCode();

private:
    void let_go() noexcept;
    pid_t pid_ = 0;
    bool reaped_ = false;
    int exit_code_ = 0;
};

// Starts `program` (a Linux file name, or a bare name looked up in PATH when
// `search_path`) with `arguments` in `working_folder` (empty: ours). Returns
// 0 and sets `handle`, or the errno of the failure.
int spawn_process(const QString& program, const QStringList& arguments, const QString& working_folder, bool search_path,
                  ProcessHandle& handle);

} // namespace sys
