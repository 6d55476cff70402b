#pragma once
// Operating-system routines of the local server manager, its description and
// the suite login: free ports, launching programs, the runtime package,
// checked files and the program's folder, embedded resources and e-mail
// addresses (path texts are joined and made absolute in paths.h). Each
// failure raises a vcl::Exception with an English text; nothing here shows a
// window. Path texts may be written the Windows way ("c:\vx\my.ini"): every
// one goes through paths::native() before it reaches the file system.
#include <QString>
#include <QStringList>
#include <memory>

#include "ProcessHandle.h"

class QIODevice;

// ---- Ports

// The first port from `port` up to 65535 that isPortFree; a range error
// when there is none.
int firstFreePort(int port, const QString& host);
// True when a TCP connection to host:port fails (nobody listens there).
bool isPortFree(const QString& host, int port);

// ---- Operating system

bool isWindows64Bit();
bool registryKeyExists(const QString& keyPath);
// The system's text for the calling thread's last error (errno).
QString lastSystemErrorText();
[[noreturn]] void raiseLastSystemError();

// ---- Launching programs
//
// A program starts from its argument list: each argument reaches it whole,
// never through a shell. Where one parameter text is handed over (a setting,
// a caller's line), splitParameters() splits it, and quotedParameter() is the
// one way to write a value into such a text so that it comes back whole.
//
// Every local user can read a process's arguments (/proc/<pid>/cmdline): no
// program of this system (the local server, its administration tool, the
// upgrade tool's follow-up) is given a password in them; the server's tools
// read it from an owner-only option file.

// The arguments of a parameter text: blanks separate them outside double
// quotes; inside, three double quotes stand for one; "" is an empty argument.
QStringList splitParameters(const QString& parameters);
// The value as one argument of a parameter text: as it is when it holds no
// blank or double quote, else quoted so that splitParameters gives it back.
QString quotedParameter(const QString& value);

// Any result above 32 means the launch happened.
constexpr int shellExecuteStarted = 42;

// Opens `fileName` without waiting, deciding by kind as the system's shell
// does, never by the execute bit (on a mounted Windows share every file has
// it): a ".exe", ".com" or ".bat" (the Linux program the path rules map it
// to) and an executable file without extension start detached in their own
// folder with `arguments`; every other file, a folder or a URL goes to
// xdg-open, which takes the target alone. Returns the shell's result code;
// with `raiseOnError`, a failure code of the shell's table raises its text.
// `showMode` (0: hidden) has nothing to hide here: programs get no window of
// ours and no console.
int shellExecuteFile(const QString& fileName, const QStringList& arguments, int showMode, bool raiseOnError = true,
                     const QString& verb = QStringLiteral("open"));
// The same with a parameter text (splitParameters).
int shellExecuteFile(const QString& fileName, const QString& parameters, int showMode, bool raiseOnError = true,
                     const QString& verb = QStringLiteral("open"));

// True when shellExecuteFile would start `fileName` as a program rather than
// open it: what a caller handing on a stored path must not let happen.
bool shellStartsProgram(const QString& fileName);

// shellExecuteFile's "open" in `workingFolder` (empty: as shellExecuteFile).
int shellExecuteFileInFolder(const QString& fileName, const QStringList& arguments, const QString& workingFolder,
                             int showMode, bool raiseOnError = true);
int shellExecuteFileInFolder(const QString& fileName, const QString& parameters, const QString& workingFolder,
                             int showMode, bool raiseOnError = true);

// Starts `fileName` with `arguments` (no shell) in a session of its own. A
// failure to start raises the system's text.
sys::ProcessHandle createProcess(const QString& fileName, const QStringList& arguments);
sys::ProcessHandle createProcess(const QString& fileName, const QString& parameters);

// Starts the program and waits for its end, repainting meanwhile but taking
// no input. Returns the exit code; with the flag, a non-zero code raises
// fileName + " exit code: " + code.
int runProcessAndWait(const QString& fileName, const QStringList& arguments, bool raiseIfExitCodeIsNot0 = false);
int runProcessAndWait(const QString& fileName, const QString& parameters, bool raiseIfExitCodeIsNot0 = false);

constexpr int waitInfinite = -1;

// Waits until the program has ended, handling the messages that arrive
// meanwhile (only repaints with `onlyPaintMessages`). A time-out raises "The
// timeout interval was elapsed."; a failing wait the system's text.
void waitForHandle(const sys::ProcessHandle& handle, int timeoutMs = waitInfinite, bool onlyPaintMessages = false);

// ---- Runtime package ("Microsoft Visual C++ Redistributable")

enum TVC_RedistVersion { VC_Redist2013X86, VC_Redist2013X64, VC_Redist2019X64 };

struct TVC_RedistInstallOpts {
    QString fileNameInstaller;
    TVC_RedistVersion version = VC_Redist2019X64;
    bool deleteFileAfterInstall = false;
    bool isFileAResource = false;
};

bool isRuntimeInstalled(TVC_RedistVersion version);
// Without the flag, the 2013 runtime for either architecture counts;
// with it, only the one that matches isWindows64Bit().
bool isRuntime2013Installed(bool onlyThisArchitecture = false);
void validateRuntimeInstalled(TVC_RedistVersion version, const QString& errorText);
// Runs the installer (a file, or the program's "EXE" resource of that name
// extracted to the program's folder), then checks the runtime is there.
void installRuntime(const TVC_RedistInstallOpts& opts);

// ---- Files, folders and paths

// Raise doubleQuoted(path) + " : " + errorText when missing.
void validateFileExists(const QString& path, const QString& errorText);
void validateDirectoryExists(const QString& path, const QString& errorText);
void validateNotEmpty(const QString& value, const QString& errorText);
// A missing file is no error; one that stays raises "Error deleting file.".
void deleteFileIfExists(const QString& fileName);

// The folder of the running program's file (a Linux path).
QString programFolder();
QString pathInProgramFolder(const QString& name);
// The text in double quotes, inner double quotes doubled: a name in a
// message. Parameter texts quote with quotedParameter.
QString doubleQuoted(const QString& text);

// ---- Resources of the program's own file (vx_add_resources)

// A read stream over the resource, positioned at 0, reading it in place.
// A missing resource raises "Not found a resource with name : " + name +
// " and type : " + type.
std::unique_ptr<QIODevice> openResourceStream(const QString& name, const QString& type);
// Writes the resource to the file ("EXE" resources get execute permission,
// which a program needs here).
void saveResourceToFile(const QString& name, const QString& type, const QString& fileName);
// Writes the resource to `fileName`, + "." + the type in lower case unless
// it already ends so (in any case). Returns the file name written.
QString extractResource(const QString& name, const QString& type, const QString& fileName);
QString extractExeResource(const QString& name, const QString& fileName);

// ---- E-mail address

// True when the whole text is one address: a local part (dot-separated
// atoms or a quoted string), "@", a domain (dot-separated labels or an
// address literal in brackets).
bool isEmailAddress(const QString& text);
