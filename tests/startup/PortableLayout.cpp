/*
 * Gives a test a portable server folder of its own and removes it afterwards, servers included.
 * The setup script runs only when no ready template matches its key; the constructor copies the
 * template, points my.ini at the copy and gives the copy a new root password, which it also puts
 * in the environment. Servers are found through /proc by their option file, so they can be stopped
 * whoever started them. info() names one fixed port for every layout, which is why
 * PortableServersLock lets one holder at a time use the servers.
 */
#include "PortableLayout.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QDeadlineTimer>
#include <csignal>
#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <unistd.h>

#include "SystemUtils.h"
#include "TMySQLCredentials.h"
#include "TempFolder.h"
#include "impostazioni_installazione.h"

namespace vx_test {

namespace {

// The constructor stores the layout's password here and the destructor puts the former value back.
// The setup script gets a different one, passed to it alone through run_script().
const char* const kPasswordVariable = "VX_PASSWORD_AMMINISTRATORE_LOCALE";

[[noreturn]] void fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString script_path() { return QStringLiteral(VX_SOURCE_DIR "/scripts/portable-layout"); }

// The user's id is part of the name, so that users of one machine do not meet in each other's
// folders and locks.
QString layouts_root()
{
    return QDir::tempPath() + QStringLiteral("/vx-portable-layouts-") + QString::number(::getuid());
}

void write_file(const QString& file, const QByteArray& bytes, QFileDevice::Permissions permissions = {})
{
    // A short write counts as a failure too. Empty `permissions` leave the file with those it has.
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write ") + file);
    if (permissions)
        f.setPermissions(permissions);
}

// A template is remade when the script or the server program changes.
QString template_key()
{
    // The key becomes part of the template folder's name, so a changed script or server simply
    // finds no ready template. Changing the literal text has the same effect.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData("ready marker");
    hash.addData(file_bytes(script_path()));
    const QFileInfo server(QStringLiteral("/usr/sbin/mariadbd"));
    hash.addData(QByteArray::number(server.size()) + QByteArray::number(server.lastModified().toSecsSinceEpoch()));
    return QString::fromLatin1(hash.result().toHex().left(12));
}

// Quotes, a backslash, "#", ";" and a blank: the password must survive SQL
// literals, option files and the environment alike.
QString random_password()
{
    QString random;
    for (int i = 0; i < 12; ++i)
        random += QChar(u'a' + QRandomGenerator::global()->bounded(26));
    return QStringLiteral("vx'\"\\# ;") + random;
}

QString sql_literal(const QString& text)
{
    // Backslashes are doubled before quotes are escaped. In the other order the backslash added
    // before a quote would be doubled as well, and the quote would end the literal: a'b must
    // become a\'b, not a\\'b.
    return u'\'' +
        QString(text)
            .replace(QStringLiteral("\\"), QStringLiteral("\\\\"))
            .replace(QStringLiteral("'"), QStringLiteral("\\'")) +
        u'\'';
}

bool process_gone(qint64 pid)
{
    const QByteArray stat = file_bytes(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return true;
    // The state letter follows the program's name, which stands in brackets and may hold brackets
    // itself, so the search is for the last one. In "12 (a) b) Z 1" the letter two places after it
    // is Z.
    const qsizetype end = stat.lastIndexOf(')');
    return end > 0 && stat.size() > end + 2 && stat[end + 2] == 'Z'; // a zombie holds nothing any more
}

QString canonical(const QString& file)
{
    // The canonical path is empty for a file that does not exist. The absolute path then stands
    // in, so that paths can still be compared once a layout's files are gone.
    const QString c = QFileInfo(file).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(file).absoluteFilePath() : c;
}

QList<qint64> processes_with_option_file(const QString& ini)
{
    const QString wanted = canonical(ini);
    const QString prefix = QStringLiteral("--defaults-file=");
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == ::getpid())
            continue;
        // The arguments in cmdline are separated by zero bytes, so a path with blanks stays whole.
        const QList<QByteArray> args =
            file_bytes(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline")).split('\0');
        for (const QByteArray& a : args) {
            const QString arg = QString::fromUtf8(a);
            if (arg.startsWith(prefix) && canonical(arg.mid(prefix.size())) == wanted && !process_gone(pid)) {
                found << pid;
                break;
            }
        }
    }
    return found;
}

void kill_servers_of(const QString& folder)
{
    const QString ini = folder + QStringLiteral("/MySQL80/my.ini");
    QList<qint64> pids = processes_with_option_file(ini);
    // The pid file is a second source, for a server whose command line does not name the option
    // file in the expected form. A missing or unreadable file gives 0, which is passed over.
    const qint64 from_pid_file = file_bytes(folder + QStringLiteral("/MySQL80/mysqld.pid")).trimmed().toLongLong();
    if (from_pid_file > 0 && !pids.contains(from_pid_file) && !process_gone(from_pid_file)) {
        // Only when it is a server of this layout, not a pid used again since.
        const QByteArray cmdline = file_bytes(QStringLiteral("/proc/%1/cmdline").arg(from_pid_file));
        if (cmdline.contains(QFileInfo(ini).fileName().toUtf8()) || cmdline.contains(folder.toUtf8()))
            pids << from_pid_file;
    }
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGKILL);
    // kill() returns before the process has ended, and callers go on to delete the folder. The ten
    // seconds are shared by all the servers, and running out of them raises no error.
    const QDeadlineTimer deadline(10000);
    for (qint64 pid : pids)
        while (!process_gone(pid) && !deadline.hasExpired())
            QThread::msleep(10);
}

// Layouts whose test process died before removing them.
void clean_abandoned_layouts(const QString& root)
{
    const QStringList layouts = QDir(root).entryList({QStringLiteral("layout-*")}, QDir::Dirs);
    for (const QString& name : layouts) {
        const QString folder = root + u'/' + name;
        const qint64 owner = file_bytes(folder + QStringLiteral("/owner")).trimmed().toLongLong();
        // Layouts of this same process are kept, since a test may hold more than one. A folder
        // without an owner number gives 0, for which /proc has no entry, so it counts as
        // abandoned.
        if (owner == ::getpid() || !process_gone(owner))
            continue;
        kill_servers_of(folder);
        QDir(folder).removeRecursively();
    }
}

// The template folder, made by the script on first use.
QString template_folder()
{
    const QString root = layouts_root();
    const QString folder = root + QStringLiteral("/template-") + template_key();
    // Test processes started together would otherwise build the same template at once. Those that
    // wait find it ready when they get the lock.
    QLockFile lock(root + QStringLiteral("/template.lock"));
    lock.setStaleLockTime(5 * 60 * 1000);
    if (!lock.lock())
        fail(QStringLiteral("cannot lock ") + lock.fileName());
    if (!QFileInfo::exists(folder + QStringLiteral("/ready"))) {
        // Templates made over a day ago (of an older script) go.
        for (const QFileInfo& old : QDir(root).entryInfoList({QStringLiteral("template-*")}, QDir::Dirs))
            if (old.lastModified().daysTo(QDateTime::currentDateTime()) >= 1)
                QDir(old.absoluteFilePath()).removeRecursively();
        // The script works in a folder of another name, which gets its final name only after
        // success. The paths written into my.ini still name the building folder and are changed
        // after the rename. The ready marker comes last, so a template interrupted at any step
        // before it is made again.
        const QString building = folder + QStringLiteral(".build");
        QDir(building).removeRecursively();
        QDir(folder).removeRecursively();
        QString output;
        const int code = PortableLayout::run_script(
            QStringList{building}, QStringList{QString::fromLatin1(kPasswordVariable) + u'=' + random_password()},
            output);
        if (code != 0) {
            // A script that failed or ran out of time may have left a server running in the
            // building folder.
            kill_servers_of(building);
            fail(QStringLiteral("scripts/portable-layout failed (%1):\n").arg(code) + output);
        }
        if (!QDir().rename(building, folder))
            fail(QStringLiteral("cannot rename ") + building);
        const QString ini = folder + QStringLiteral("/MySQL80/my.ini");
        write_file(ini, file_bytes(ini).replace(building.toUtf8(), folder.toUtf8()));
        write_file(folder + QStringLiteral("/ready"), QByteArray());
    }
    return folder;
}

} // namespace

PortableServersLock::PortableServersLock()
{
    const QString root = layouts_root();
    QDir().mkpath(root);
    lock_ = std::make_unique<QLockFile>(root + QStringLiteral("/servers.lock"));
    lock_->setStaleLockTime(0); // held as long as a test needs; a dead holder is noticed by its pid
    if (!lock_->tryLock(4 * 60 * 1000))
        fail(QStringLiteral("another test keeps the portable servers: ") + lock_->fileName());
}

// Defined where QLockFile is a complete type, as the unique_ptr needs to delete it. Deleting the
// lock object also releases the lock.
PortableServersLock::~PortableServersLock() = default;

PortableLayout::PortableLayout()
{
    const QString root = layouts_root();
    QDir().mkpath(root);
    clean_abandoned_layouts(root);
    const QString source = template_folder();

    QTemporaryDir dir(root + QStringLiteral("/layout-XXXXXX"));
    if (!dir.isValid())
        fail(QStringLiteral("cannot create a layout folder in ") + root);
    // `dir` ends with this constructor and would take the folder with it. From here on the folder
    // is the destructor's to remove.
    dir.setAutoRemove(false);
    folder_ = dir.path();
    // Written before the slow copy, so that another process cleaning up sees a living owner.
    write_file(path(QStringLiteral("owner")), QByteArray::number(::getpid()));
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), source + QStringLiteral("/."), folder_}) != 0)
        fail(QStringLiteral("cannot copy ") + source);
    // The marker speaks for the template only, not for a copy of it.
    QFile::remove(path(QStringLiteral("ready")));
    // A password of its own, set by the server before it serves anyone: no
    // server of another layout (another test run) ever takes its place.
    password_ = random_password();
    const QString init = path(QStringLiteral("MySQL80/init.sql"));
    write_file(init,
               QStringLiteral(
                   "ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY %1;\nALTER USER 'root'@'localhost' IDENTIFIED BY %1;\n")
                   .arg(sql_literal(password_))
                   .toUtf8(),
               QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The option is added at the end of the file, so it belongs to whichever group comes last
    // there. That has to be one the server reads, and the text before it has to end with a line
    // break.
    write_file(my_ini(),
               file_bytes(my_ini()).replace(source.toUtf8(), folder_.toUtf8()) + "init-file=\"" + init.toUtf8() +
                   "\"\n");

    // qgetenv() gives an empty value both for an unset variable and for an empty one, so whether
    // it was set is kept apart for the destructor.
    had_password_ = qEnvironmentVariableIsSet(kPasswordVariable);
    previous_password_ = qgetenv(kPasswordVariable);
    qputenv(kPasswordVariable, password_.toUtf8());
}

PortableLayout::~PortableLayout()
{
    // The servers go first, because my.ini and the pid file that identify them are in the folder
    // removed at the end.
    kill_servers();
    if (!previous_cwd_.isEmpty())
        QDir::setCurrent(previous_cwd_);
    if (had_password_)
        qputenv(kPasswordVariable, previous_password_);
    else
        qunsetenv(kPasswordVariable);
    QDir(folder_).removeRecursively();
}

void PortableLayout::enter()
{
    // Only the first call notes the working folder, so entering twice still leads back to where
    // the test began.
    if (previous_cwd_.isEmpty())
        previous_cwd_ = QDir::currentPath();
    if (!QDir::setCurrent(exe()))
        fail(QStringLiteral("cannot enter ") + exe());
}

TMySQLInfo PortableLayout::info() const
{
    TMySQLCredentials c;
    c.credentials.username = QStringLiteral("root");
    c.credentials.password = password_amministratore_locale();
    c.server = QStringLiteral("127.0.0.1");
    c.port = 3309;
    TMySQLInfo i;
    i.set_credentials(c);
    // These relative paths hold only from a working folder three levels below the layout's root,
    // where MySQL80 stands.
    i.set_path_bin(QStringLiteral("..\\..\\..\\MySQL80\\bin"));
    i.set_path_ini(QStringLiteral("..\\..\\..\\MySQL80\\my.ini"));
    i.set_path_datadir(QStringLiteral("..\\..\\data"));
    i.set_port(3309);
    i.version = TMySQLVersion::v_8;
    return i;
}

void PortableLayout::replace_program(const QString& name, const QString& body)
{
    const QString program = path(QStringLiteral("MySQL80/bin/") + name);
    // Removing the old entry first makes a new file. If the entry is a link, writing to it would
    // change the program it points to.
    QFile::remove(program);
    write_file(program, QByteArray("#!/bin/sh\n") + body.toUtf8() + '\n',
               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString PortableLayout::error_log_tail(int lines) const
{
    // A final line break counts as one more, empty line: of "a\nb\n" the last two lines are "b"
    // and an empty one.
    const QStringList all = QString::fromUtf8(file_bytes(path(QStringLiteral("MySQL80/error.log")))).split(u'\n');
    return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(u'\n');
}

QList<qint64> PortableLayout::servers() const { return processes_with_option_file(my_ini()); }

void PortableLayout::kill_servers() { kill_servers_of(folder_); }

void PortableLayout::kill_servers_in(const QString& folder) { kill_servers_of(folder); }

int PortableLayout::run_script(const QStringList& arguments, const QStringList& env, QString& output)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : env) {
        // The first "=" ends the name, so a value may hold others. An entry without one removes
        // that variable from the script's environment.
        const qsizetype eq = entry.indexOf(u'=');
        if (eq < 0)
            e.remove(entry);
        else
            e.insert(entry.left(eq), entry.mid(eq + 1));
    }
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(script_path(), arguments);
    if (!p.waitForFinished(5 * 60 * 1000)) {
        p.kill();
        p.waitForFinished();
    }
    output = QString::fromUtf8(p.readAll());
    // A script killed after five minutes, or ended by a crash, comes back as -1, so callers need
    // only compare with 0.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool port_answers(int port) { return !isPortFree(QStringLiteral("127.0.0.1"), port); }

bool stops_answering(int port, int timeout_ms)
{
    const QDeadlineTimer deadline(timeout_ms);
    // The port is tried before the deadline is looked at, so even a timeout of 0 makes one
    // attempt.
    while (port_answers(port)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace vx_test
