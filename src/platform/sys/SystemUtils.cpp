/*
 * Probes ports, starts programs and waits for them, unpacks embedded resources and checks e-mail
 * addresses, with failures thrown through raise(). Launches take two routes: the shellExecuteFile
 * family goes through shell_launch, which either starts the target or hands it to xdg-open and
 * yields a shell code, while createProcess spawns directly and raises the system's text. Overloads
 * that take one parameter text split it and join the list overloads. runProcessAndWait combines
 * createProcess with waitForHandle, and installRuntime chains extraction, run, optional deletion
 * and check.
 */
#include "SystemUtils.h"

// Must precede the include, which picks its function set by it; 16 matches the UTF-16 units of
// QString.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Exception.h"
#include "Resources.h"
#include "paths.h"

namespace {

// Being noreturn, it lets functions with a result end in raise() without a return statement.
[[noreturn]] void raise(const QString& text) { throw vcl::Exception(text); }

QString system_error_text(int error)
{
    // This strerror_r returns a pointer to the text, which need not lie in the buffer, so the
    // return value is used and not the buffer.
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

// A program given by bare name is looked up in PATH, as the system's own
// launch would; otherwise the name is a path.
bool is_bare_name(const QString& name)
{
    return !name.contains(u'/') && !name.contains(u'\\') && !paths::has_drive(name);
}

// The Linux file of a program or document text, or "" when a bare name is
// on no PATH folder either.
QString resolve_file(const QString& fileName)
{
    // An existing file wins over PATH, and a name with a slash, backslash or drive is never
    // searched there.
    const QString native = paths::native_program(fileName);
    if (QFileInfo::exists(native) || !is_bare_name(fileName))
        return native;
    QString found = QStandardPaths::findExecutable(fileName);
    // Second try without the four-character extension: "tool.exe" is looked up as "tool".
    if (found.isEmpty() && paths::has_program_extension(fileName))
        found = QStandardPaths::findExecutable(fileName.chopped(4));
    // The mapped path comes back even when nothing was found, so a result does not prove that the
    // file exists: shell_launch tests it, createProcess leaves the failure to the spawn.
    return found.isEmpty() ? native : found;
}

} // namespace

// ---- Ports

int firstFreePort(int port, const QString& host)
{
    // A start below 1 skips the search and ends in the range error, as does a search that passes
    // 65535. From 65534, two ports are tried at most.
    if (port >= 1)
        for (int p = port; p <= 65535; ++p)
            if (isPortFree(host, p))
                return p;
    raise(QStringLiteral("Range check error"));
}

bool isPortFree(const QString& host, int port)
{
    addrinfo hints{};
    // Both IPv4 and IPv6 addresses of the host are asked for, since a listener may sit on just one
    // of them.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // A host that cannot be resolved has no listener to reach, so the port counts as free and
    // firstFreePort returns its starting port at once.
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return true;
    bool connected = false;
    // One accepted connection settles the answer and ends the loop. An address whose socket cannot
    // be created, such as a family the machine lacks, is passed over.
    for (addrinfo* a = found; a && !connected; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        connected = ::connect(s, a->ai_addr, a->ai_addrlen) == 0;
        ::close(s);
    }
    ::freeaddrinfo(found);
    return !connected;
}

// ---- Operating system

bool isWindows64Bit()
{
    // This system stands in for Windows, so the question is only about
    // the machine: 64-bit x86 (true) or 32-bit x86 (false).
    const QString arch = QSysInfo::currentCpuArchitecture();
    if (arch == u"x86_64")
        return true;
    if (arch == u"i386")
        return false;
    // Other machines, ARM among them, end here, and so does isRuntime2013Installed(true) on them.
    raise(QStringLiteral("Unknown OS architecture."));
}

bool registryKeyExists(const QString& keyPath)
{
    // There is no registry here, so no key exists.
    return false;
}

// errno is read at the time of the call, so call this straight after the failed system call:
// anything run in between may overwrite it.
QString lastSystemErrorText() { return system_error_text(errno); }

void raiseLastSystemError() { raise(lastSystemErrorText()); }

// ---- Launching programs

namespace {

// Gives the text for a shell code, or nullptr for the gaps in the table (1 or 4, for instance) and
// for success. shell_result raises only when there is a text.
const char* shell_error_text(int code)
{
    switch (code) {
    case 0: return "The operating system is out of memory or resources.";
    case 2: return "The specified file was not found";
    case 3: return "The specified path was not found.";
    case 5: return "Windows 95 only: The operating system denied access to the specified file";
    case 8: return "Windows 95 only: There was not enough memory to complete the operation.";
    case 10: return "Wrong Windows version";
    case 11: return "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)";
    case 12: return "Application was designed for a different operating system";
    case 13: return "Application was designed for MS-DOS 4.0";
    case 15: return "Attempt to load a real-mode program";
    case 16: return "Attempt to load a second instance of an application with non-readonly data segments.";
    case 19: return "Attempt to load a compressed application file.";
    case 20: return "Dynamic-link library (DLL) file failure.";
    case 26: return "A sharing violation occurred.";
    case 27: return "The filename association is incomplete or invalid.";
    case 28: return "The DDE transaction could not be completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30: return "The DDE transaction could not be completed because other DDE transactions were being processed.";
    case 31: return "There is no application associated with the given extension.";
    case 32: return "Windows 95 only: The specified dynamic-link library was not found.";
    default: return nullptr;
    }
}

// Also the answer for a verb other than "open" and for a desktop without xdg-open.
constexpr int shellNoAssociation = 31;

// The shell's result code for a failed start.
int shell_code_of(int error)
{
    // Each code returned here has a text in shell_error_text, so a failed start raises whenever
    // the caller asked for it. EACCES, for example, becomes 5 and raises the "denied access" text.
    // Keep the two tables in step.
    switch (error) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM: return 8;
    case ENOEXEC:
    case ELIBBAD: return 11;
    case ETXTBSY: return 26;
    default: return 0; // the shell's catch-all: out of memory or resources
    }
}

bool is_url(const QString& text)
{
    // The "+" asks for at least two characters before the colon, so "c:" is no scheme while
    // "mailto:" is. The slashes are not required.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return !paths::has_drive(text) && scheme.match(text).hasMatch();
}

// Hands a document, folder or URL to the desktop's opener.
int open_with_desktop(const QString& target, const QString& folder)
{
    // Success means only that xdg-open was started. Its exit code is not awaited, so a target it
    // cannot open goes unnoticed here.
    sys::ProcessHandle handle;
    const int error = sys::spawn_process(QStringLiteral("xdg-open"), {target}, folder, true, handle);
    // ENOENT is reported as "no application associated", because code 2 would tell the user that
    // the document itself is missing.
    if (error == ENOENT)
        return shellNoAssociation;
    return error == 0 ? shellExecuteStarted : shell_code_of(error);
}

// What the shell starts rather than opens: a program by its extension, or
// an executable without one (a Linux program, or a ".exe" already mapped).
bool is_program(const QString& fileName, const QFileInfo& file)
{
    // Folders usually carry execute bits and may be named like a program, so they are ruled out
    // first.
    if (file.isDir())
        return false;
    // The extension is read from the name as given, because the mapped Linux file may have none.
    // An executable "run.sh" has a suffix that is no program's, so it is opened, not started.
    return paths::has_program_extension(fileName) || (file.suffix().isEmpty() && file.isExecutable());
}

// An empty `workingFolder` starts a program in its own folder.
int shell_launch(const QString& fileName, const QStringList& arguments, const QString& verb,
                 const QString& workingFolder = QString())
{
    // Only "open" has a meaning here; other verbs find no application.
    if (!verb.isEmpty() && verb.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0)
        return shellNoAssociation;
    // Tested before resolve_file, which would treat the URL as a path.
    if (is_url(fileName))
        return open_with_desktop(fileName, QString());
    const QFileInfo file(resolve_file(fileName));
    // Code 2 says that only the file is missing, 3 that its folder is missing too.
    if (!file.exists())
        return QFileInfo(file.absolutePath()).isDir() ? 2 : 3;
    // The file's own folder is the default, so programs find the files they expect beside them
    // whatever the caller's current folder is.
    const QString folder = workingFolder.isEmpty() ? file.absolutePath() : paths::native(workingFolder);
    // Arguments belong to programs; a document's opener takes the file alone.
    if (!is_program(fileName, file))
        return open_with_desktop(file.absoluteFilePath(), folder);
    sys::ProcessHandle handle;
    const int error = sys::spawn_process(file.absoluteFilePath(), arguments, folder, false, handle);
    return error == 0 ? shellExecuteStarted : shell_code_of(error);
}

// Handles what the wait lets through: repaints only, or everything pending.
void pump_messages(bool only_paint)
{
    // Without an application object there are no events to deliver, and the wait goes on by
    // sleeping alone.
    if (!QCoreApplication::instance())
        return;
    // Only posted repaint requests are delivered in this mode; clicks and keys stay queued. The
    // other branch runs any handler, so code of the caller may be entered again during the wait.
    if (only_paint)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    else
        QCoreApplication::processEvents();
}

} // namespace

namespace {

int shell_result(int code, bool raiseOnError)
{
    // Codes up to 32 are failures. One without a text is returned even with the flag set, so
    // callers should still compare the result with 32.
    if (raiseOnError && code <= 32)
        if (const char* text = shell_error_text(code))
            raise(QString::fromLatin1(text));
    return code;
}

} // namespace

QStringList splitParameters(const QString& parameters)
{
    QStringList arguments;
    QString current;
    bool started = false; // an argument, "" included, is under way
    bool quoted = false;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QChar c = parameters[i];
        // Must come before the single-quote test, which would close the argument at the first of
        // the three. For "say """hi"""" the quote opens, each triple adds one quote, and the last
        // one closes, giving say "hi" as one argument.
        if (quoted && QStringView(parameters).mid(i, 3) == u"\"\"\"") {
            current += u'"';
            // Two more here and one from the loop step pass all three quotes.
            i += 2;
        } else if (c == u'"') {
            // Quotes may open in the middle of an argument: --dir="a b" becomes --dir=a b. Setting
            // `started` is what lets "" through as an empty argument.
            quoted = !quoted;
            started = true;
        } else if (!quoted && c.isSpace()) {
            // A run of several blanks yields no empty arguments, because `started` is already
            // false after the first.
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    // The last argument has no blank behind it. An unclosed quote is no error: the rest of the
    // text, blanks included, belongs to that argument.
    if (started)
        arguments << current;
    return arguments;
}

QString quotedParameter(const QString& value)
{
    // An empty value must be quoted, or it would vanish from the parameter text.
    const bool plain = !value.isEmpty() &&
        std::none_of(value.begin(), value.end(), [](QChar c) { return c.isSpace() || c == u'"'; });
    if (plain)
        return value;
    // The value say "hi" is written as "say """hi"""", which splitParameters turns back into the
    // same value. Doubling the quotes, as doubleQuoted does, would not survive that trip.
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"\"")) + u'"';
}

int shellExecuteFile(const QString& fileName, const QStringList& arguments, int showMode, bool raiseOnError,
                     const QString& verb)
{
    return shell_result(shell_launch(fileName, arguments, verb), raiseOnError);
}

int shellExecuteFile(const QString& fileName, const QString& parameters, int showMode, bool raiseOnError,
                     const QString& verb)
{
    return shellExecuteFile(fileName, splitParameters(parameters), showMode, raiseOnError, verb);
}

int shellExecuteFileInFolder(const QString& fileName, const QStringList& arguments, const QString& workingFolder,
                             int showMode, bool raiseOnError)
{
    return shell_result(shell_launch(fileName, arguments, QStringLiteral("open"), workingFolder), raiseOnError);
}

int shellExecuteFileInFolder(const QString& fileName, const QString& parameters, const QString& workingFolder,
                             int showMode, bool raiseOnError)
{
    return shellExecuteFileInFolder(fileName, splitParameters(parameters), workingFolder, showMode, raiseOnError);
}

// Makes no choice by kind: whatever the name resolves to is spawned, never handed to xdg-open. No
// working folder is given, and errors carry the system's text in place of the shell table's.
sys::ProcessHandle createProcess(const QString& fileName, const QStringList& arguments)
{
    const QString program = resolve_file(fileName);
    sys::ProcessHandle handle;
    const int error = sys::spawn_process(program, arguments, QString(), false, handle);
    if (error != 0)
        raise(system_error_text(error));
    return handle;
}

sys::ProcessHandle createProcess(const QString& fileName, const QString& parameters)
{
    return createProcess(fileName, splitParameters(parameters));
}

int runProcessAndWait(const QString& fileName, const QString& parameters, bool raiseIfExitCodeIsNot0)
{
    return runProcessAndWait(fileName, splitParameters(parameters), raiseIfExitCodeIsNot0);
}

int runProcessAndWait(const QString& fileName, const QStringList& arguments, bool raiseIfExitCodeIsNot0)
{
    sys::ProcessHandle process = createProcess(fileName, arguments);
    // Repaints only, so that no click can start a second action while the caller is still inside
    // this call. The exit code is read after the wait has seen the program end.
    waitForHandle(process, waitInfinite, true);
    const int code = process.exitCode();
    if (raiseIfExitCodeIsNot0 && code != 0)
        raise(fileName + QStringLiteral(" exit code: ") + QString::number(code));
    return code;
}

void waitForHandle(const sys::ProcessHandle& handle, int timeoutMs, bool onlyPaintMessages)
{
    // Any negative time-out waits without limit; 0 checks once and then raises if the program is
    // still running.
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    for (;;) {
        int error = 0;
        // Checked before the deadline, so a program that ended just as time ran out still counts
        // as finished. False with error 0 means that it is still running.
        if (handle.signalled(error))
            return;
        if (error != 0)
            raise(system_error_text(error));
        if (deadline.hasExpired())
            raise(QStringLiteral("The timeout interval was elapsed."));
        pump_messages(onlyPaintMessages);
        // Sleeps are at most 5 ms, to keep repaints prompt, and shorter near the deadline: with 3
        // ms left it sleeps 3. An endless deadline reports -1 as remaining, which would clamp to 0
        // and spin, hence the fixed 5.
        const qint64 left = deadline.isForever() ? 5 : deadline.remainingTime();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp<qint64>(left, 0, 5)));
    }
}

// ---- Runtime package

bool isRuntimeInstalled(TVC_RedistVersion version)
{
    switch (version) {
    case VC_Redist2013X86:
    case VC_Redist2013X64:
    case VC_Redist2019X64:
        // The Microsoft runtime package has no meaning here: every version
        // counts as present.
        return true;
    }
    // Reached only by a value outside the enumeration.
    raise(QStringLiteral("Version of Microsoft Visual C++ Redistributable not being specified."));
}

bool isRuntime2013Installed(bool onlyThisArchitecture)
{
    if (onlyThisArchitecture)
        return isRuntimeInstalled(isWindows64Bit() ? VC_Redist2013X64 : VC_Redist2013X86);
    return isRuntimeInstalled(VC_Redist2013X86) || isRuntimeInstalled(VC_Redist2013X64);
}

void validateRuntimeInstalled(TVC_RedistVersion version, const QString& errorText)
{
    if (!isRuntimeInstalled(version))
        raise(errorText);
}

void installRuntime(const TVC_RedistInstallOpts& opts)
{
    // The name returned by the extraction is used from here on, since ".exe" may have been added
    // to the one passed in.
    const QString installer = opts.isFileAResource
        ? extractExeResource(opts.fileNameInstaller, pathInProgramFolder(opts.fileNameInstaller))
        : opts.fileNameInstaller;
    // A non-zero exit code is ignored, but a failure to start raises and leaves the installer in
    // place.
    runProcessAndWait(installer, QStringList());
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    // Applies to a caller's own installer file as well as to an extracted one.
    if (opts.deleteFileAfterInstall)
        deleteFileIfExists(installer);
    validateRuntimeInstalled(opts.version,
                             QStringLiteral("Microsoft Visual C++ Redistributable not correctly installed."));
}

// ---- Files, folders and paths

void validateFileExists(const QString& path, const QString& errorText)
{
    if (!paths::file_exists(path))
        raise(doubleQuoted(path) + QStringLiteral(" : ") + errorText);
}

void validateDirectoryExists(const QString& path, const QString& errorText)
{
    if (!paths::directory_exists(path))
        raise(doubleQuoted(path) + QStringLiteral(" : ") + errorText);
}

void validateNotEmpty(const QString& value, const QString& errorText)
{
    if (value.isEmpty())
        raise(errorText);
}

void deleteFileIfExists(const QString& fileName)
{
    const QString file = paths::native(fileName);
    const QFileInfo info(file);
    // A folder of that name is left alone without an error.
    if (info.exists() && !info.isDir() && !QFile::remove(file))
        raise(QStringLiteral("Error deleting file."));
}

QString programFolder()
{
    // Qt needs the application object for this path; before it exists, the kernel's link to the
    // running file gives the same folder.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString pathInProgramFolder(const QString& name) { return paths::combine_path(programFolder(), name); }

QString doubleQuoted(const QString& text)
{
    // The text a"b becomes "a""b".
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// ---- Resources

namespace {

// The reference stays valid after the lookup has released its lock, because the registry only
// appends to a deque.
const sys::EmbeddedResource& resource_or_raise(const QString& name, const QString& type)
{
    if (const sys::EmbeddedResource* found = sys::find_resource(name, type))
        return *found;
    raise(QStringLiteral("Not found a resource with name : ") + name + QStringLiteral(" and type : ") + type);
}

} // namespace

std::unique_ptr<QIODevice> openResourceStream(const QString& name, const QString& type)
{
    const sys::EmbeddedResource& res = resource_or_raise(name, type);
    // The data must be set before open(), as an open QBuffer refuses a new array.
    auto stream = std::make_unique<QBuffer>();
    // Raw data: the buffer reads the embedded bytes where they are.
    stream->setData(QByteArray::fromRawData(res.data, qsizetype(res.size)));
    stream->open(QIODevice::ReadOnly);
    return stream;
}

void saveResourceToFile(const QString& name, const QString& type, const QString& fileName)
{
    // Opened before the target file, so a missing resource raises before an existing file is
    // truncated.
    const std::unique_ptr<QIODevice> in = openResourceStream(name, type);
    QFile out(paths::native(fileName));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        raise(QStringLiteral("Cannot create file ") + doubleQuoted(fileName) + QStringLiteral(". ") +
              out.errorString());
    constexpr qint64 chunk = 1 << 20;
    // Copies in blocks of 1 MiB: a resource of 2.5 MiB takes three rounds, the last of half a
    // block. A short write raises.
    while (!in->atEnd()) {
        const QByteArray block = in->read(chunk);
        if (out.write(block) != block.size())
            raise(QStringLiteral("Error writing file ") + doubleQuoted(fileName) + QStringLiteral(". ") +
                  out.errorString());
    }
    out.close();
    // Windows runs any ".exe"; here a program needs its execute bits.
    if (type.compare(QStringLiteral("EXE"), Qt::CaseInsensitive) == 0)
        out.setPermissions(out.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

QString extractResource(const QString& name, const QString& type, const QString& fileName)
{
    // With type "EXE", "setup" becomes "setup.exe" while "Setup.EXE" stays as it is. Callers must
    // go on with the returned name.
    const QString ending = u'.' + type.toLower();
    const QString target = fileName.endsWith(ending, Qt::CaseInsensitive) ? fileName : fileName + ending;
    saveResourceToFile(name, type, target);
    return target;
}

QString extractExeResource(const QString& name, const QString& fileName)
{
    return extractResource(name, QStringLiteral("EXE"), fileName);
}

// ---- E-mail address

namespace {

QString ipv4_pattern()
{
    // Matches 0 to 255 without leading zeros; 256 and 01 are refused.
    const QString octet = QStringLiteral("(?:25[0-5]|2[0-4][0-9]|1[0-9]{2}|[1-9]?[0-9])");
    return octet + QStringLiteral("(?:\\.") + octet + QStringLiteral("){3}");
}

// Every full and "::"-shortened form, plain or ending in an IPv4 address
// (which stands for two groups); "::" stands for at least one group.
QString ipv6_pattern()
{
    const QString h = QStringLiteral("[0-9A-F]{1,4}");
    const auto joined = [&](int n) { // n groups joined by ":"
        // joined(3) gives two groups with a colon and one without. Zero is handled apart, since it
        // would ask for -1 repetitions.
        return n == 0 ? QString() : QStringLiteral("(?:%1:){%2}%1").arg(h).arg(n - 1);
    };
    const auto leading = [&](int n) { // n groups, each followed by ":"
        return QStringLiteral("(?:%1:){%2}").arg(h).arg(n);
    };
    const QString ipv4 = ipv4_pattern();
    // An address has eight groups; in the second form six are written out and the IPv4 part fills
    // two.
    QStringList forms{joined(8), leading(6) + ipv4};
    // At most seven groups are written, which leaves one or more for "::". FE80::1 is left 1,
    // right 1; a bare "::" is 0 and 0.
    for (int left = 0; left <= 7; ++left)
        for (int right = 0; left + right <= 7; ++right)
            forms << joined(left) + QStringLiteral("::") + joined(right);
    // The limit drops to five because the IPv4 ending takes two of the seven.
    for (int left = 0; left <= 5; ++left)
        for (int right = 0; left + right <= 5; ++right)
            forms << joined(left) + QStringLiteral("::") + leading(right) + ipv4;
    return QStringLiteral("(?:") + forms.join(u'|') + u')';
}

QString email_pattern()
{
    // The caret is not first and the last hyphen ends the class, so both are literal. The dot is
    // left out: it may only separate atoms.
    const QString atom = QStringLiteral("[!#-'*+/-9=?A-Z^-~-]+");
    // A double quote or backslash inside the quotes must follow a backslash.
    const QString quoted = QStringLiteral("\"(?:[\\x20\\x21\\x23-\\x5B\\x5D-\\x7E\\t]|\\\\[\\x20-\\x7E\\t])*\"");
    const QString local = QStringLiteral("(?:%1(?:\\.%1)*|%2)").arg(atom, quoted);
    // One to 63 characters, with no hyphen at either end: 1 + 61 + 1. A name may be a single
    // label, so user@localhost passes.
    const QString label = QStringLiteral("[A-Z0-9](?:[A-Z0-9-]{0,61}[A-Z0-9])?");
    const QString name = QStringLiteral("%1(?:\\.%1)*").arg(label);
    const QString general = QStringLiteral("[A-Z0-9-]+:[\\x21-\\x5A\\x5E-\\x7E]+");
    const QString literal = QStringLiteral("\\[(?:%1|IPv6:%2|%3)\\]").arg(ipv4_pattern(), ipv6_pattern(), general);
    // Anchored: the whole text must be the address, not merely contain one.
    return QStringLiteral("\\A%1@(?:%2|%3)\\z").arg(local, name, literal);
}

// Owns the compiled pattern and frees it once, so keep to one object and do not copy it.
class EmailExpression {
public:
    EmailExpression()
    {
        const QString pattern = email_pattern();
        int error = 0;
        PCRE2_SIZE offset = 0;
        // CASELESS lets the upper-case classes above match lower-case letters too. The length is
        // passed in 16-bit units.
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()), PCRE2_CASELESS,
                              &error, &offset, nullptr);
        if (!code_) {
            PCRE2_UCHAR text[256];
            pcre2_get_error_message(error, text, 256);
            raise(QStringLiteral("E-mail pattern: ") + QString::fromUtf16(reinterpret_cast<const char16_t*>(text)));
        }
    }
    ~EmailExpression() { pcre2_code_free(code_); }

    bool matches(const QString& text) const
    {
        // Match data is made for each call, so concurrent calls share only the compiled pattern,
        // which matching does not change.
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_, nullptr);
        const int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.utf16()), PCRE2_SIZE(text.size()), 0, 0,
                                   data, nullptr);
        pcre2_match_data_free(data);
        // A match gives a positive count; no match and matching errors are negative, and both mean
        // "not an address".
        return rc > 0;
    }

private:
    pcre2_code* code_ = nullptr;
};

} // namespace

bool isEmailAddress(const QString& text)
{
    // Compiled on the first call and kept. If the constructor raises, the next call tries again.
    static const EmailExpression expression;
    return expression.matches(text);
}

bool shellStartsProgram(const QString& fileName)
{
    // Follows the order of tests in shell_launch; change both together. A missing "x.exe" still
    // gives true, since the extension decides.
    return !is_url(fileName) && is_program(fileName, QFileInfo(resolve_file(fileName)));
}
