#pragma once
// Runs one test of the running test program in a child process: for tests
// whose subject ends the process (a crash). The child test is named
// DISABLED_... so that it only runs when asked for here.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vx_test {

using EnvironmentList = QList<QPair<QByteArray, QByteArray>>;

// Starts this program with "--gtest_filter=<test>" (and the flag that runs
// disabled tests), `extra_arguments` after them and `environment` added to
// ours, in `folder` (empty: ours); waits up to 60 s. Returns the exit code,
// or 128 + the signal that ended the child; -1 when it could not start or
// did not end (it is then killed).
int run_child_test(const QString& test, const QStringList& extra_arguments, const EnvironmentList& environment,
                   const QString& folder = QString());

// The same without waiting, for children that run side by side: the child's
// process id, or -1 when it could not start.
qint64 start_child_test(const QString& test, const QStringList& extra_arguments, const EnvironmentList& environment,
                        const QString& folder = QString());
// Waits up to `seconds` for a started child; the result as run_child_test's.
int wait_child_test(qint64 pid, int seconds = 60);

} // namespace vx_test
