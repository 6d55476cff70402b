#pragma once
// A portable layout of the local server for one test, as scripts/portable-layout
// builds it: MySQL80/{bin,my.ini}, Files/data and Files/Programma_VX/exe in a
// folder of its own. The first layout of a machine is built by the script
// and kept as a template, the others are copies of it, so a test costs a
// server start, not an installation. Each copy gets a random root password
// of its own, which its server sets (init-file) before it serves anyone.
//
// Layouts are made one at a time on the machine (PortableServersLock).
// No server of a layout outlives it: kill_servers() ends every process whose
// command line names the layout's option file (and the pid of its pid file),
// and it runs when the layout goes. Layouts of test processes that died
// before cleaning up are cleaned by the next layout made.
#include <QString>
#include <QStringList>
#include <memory>

#include "TMySQLInfo.h"

class QLockFile;

namespace vx_test {

// Servers of portable layouts take ports from 3309 up and are told apart by
// their port alone, so only one test on the machine (of any build, any run)
// may have them at a time: this lock, held while they live.
class PortableServersLock {
public:
    PortableServersLock();
    ~PortableServersLock();
    PortableServersLock(const PortableServersLock&) = delete;
    PortableServersLock& operator=(const PortableServersLock&) = delete;

private:
    std::unique_ptr<QLockFile> lock_;
};

class PortableLayout {
public:
    PortableLayout();
    ~PortableLayout();
    PortableLayout(const PortableLayout&) = delete;
    PortableLayout& operator=(const PortableLayout&) = delete;

    QString folder() const { return folder_; }
    QString path(const QString& relative) const { return folder_ + u'/' + relative; }
    QString my_ini() const { return path(QStringLiteral("MySQL80/my.ini")); }
    QString exe() const { return path(QStringLiteral("Files/Programma_VX/exe")); }
    // The root password of the layout (also the local administrator password
    // setting while the layout lives).
    QString password() const { return password_; }

    // Makes the program's "exe" folder current until the layout goes.
    void enter();
    // The description the installer makes, from the "exe" folder: binaries
    // "..\..\..\MySQL80\bin", option file "..\..\..\MySQL80\my.ini", data
    // "..\..\data", port 3309, version 8.
    TMySQLInfo info() const;

    // Replaces MySQL80/bin/<name> by a shell script with `body` (after "#!/bin/sh").
    void replace_program(const QString& name, const QString& body);

    // The last lines of the server's error log, for a test that failed.
    QString error_log_tail(int lines = 15) const;

    // Pids of the processes started with this layout's option file.
    QList<qint64> servers() const;
    void kill_servers();
    // The same for a layout in any folder (one the script built in a test's own folder).
    static void kill_servers_in(const QString& folder);

    // Runs scripts/portable-layout with `arguments` and the extra environment
    // `env` ("NAME=value"); returns its exit code, output in `output`.
    static int run_script(const QStringList& arguments, const QStringList& env, QString& output);

private:
    PortableServersLock servers_lock_;
    QString folder_;
    QString password_;
    QString previous_cwd_;
    QByteArray previous_password_;
    bool had_password_ = false;
};

// True when something accepts TCP connections on 127.0.0.1:port.
bool port_answers(int port);
// Waits until nothing does: the administration tool's shutdown returns
// before the server has gone.
bool stops_answering(int port, int timeout_ms = 15000);

} // namespace vx_test
