#pragma once
// The crash reporter: errors nobody handles end here. A fatal signal
// (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) or an exception that leaves a
// thread or the program's entry (std::terminate) is described, handed to the
// registered handlers, written to the report file and ends the program.
//
// Handlers run on the failing thread, with no synchronisation to the main
// thread. On the signal path (CrashInfo::on_signal_path) they may only make
// async-signal-safe calls: no allocation, no locks, no Qt.
//
// A report holds the error, the thread and a stack trace; never the
// command line or the environment, which can carry passwords.
#include <QString>
#include <exception>
#include <string_view>

namespace sys {

// The reporter's description of an error.
struct CrashInfo {
    // The error's class: "EAccessViolation" for an invalid memory access
    // (SIGSEGV); "EBusError" (SIGBUS); "EDivByZero", "EIntOverflow",
    // "EZeroDivide", "EOverflow", "EUnderflow", "EInvalidOp" or "EMathError"
    // (SIGFPE); "EPrivilege" or "EIllegalInstruction" (SIGILL);
    // "EAbnormalTermination" (SIGABRT); for an exception, its class name
    // without namespaces.
    const char* class_name = "";
    // The signal with its code and address, or the exception's message.
    const char* description = "";
    int signal = 0; // 0 for an exception
    bool on_signal_path = false;
};

// Sets `handled` to true when the error needs no report (the program ends
// all the same after a fatal error). Handlers run in the order added.
using CrashHandler = void (*)(const CrashInfo& error, bool& handled);

// Installs the signal and terminate handlers (on the calling thread's
// alternate stack too, so a stack overflow is reported). Later calls do
// nothing.
void install_crash_reporter();
bool crash_reporter_installed();

// Adds a handler at the end of the list; one already there is not added
// again. Meant for start-up: at most 16 handlers.
void add_crash_handler(CrashHandler handler);
void remove_crash_handler(CrashHandler handler);

// The reporter's own report file; each report starts from this name. Unless
// set, "bugreport.txt" in the current folder at the time of the error. A set
// name is mapped as every path text (a relative one from the current folder
// of that moment).
void set_crash_report_file(const QString& file);
QString crash_report_file();

// For handlers, on any path: the file name of the report being made is
// emptied, then built from chunks. Path separators of a chunk become "_",
// so a name built here stays in the current folder of the error's time.
void clear_current_report_file();
void append_current_report_file(std::u16string_view chunk);
void append_current_report_file(const char* ascii);

// Reports an exception that was caught (the program carries on): runs the
// handlers and writes the report unless they mark it handled. Returns the
// report file written, or "" when none was.
QString report_exception(const std::exception_ptr& error);

} // namespace sys
