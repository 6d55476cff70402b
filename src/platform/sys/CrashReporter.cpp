/*
 * Turns fatal signals, std::terminate and caught exceptions into a CrashInfo and sends each
 * through make_report(), which runs the handlers and then writes the file. One thread at a time
 * may report: take_reporter() claims that right, and only a report of a caught exception gives it
 * back. Handler slots, file names and the alternate stack are in fixed storage, so a signal
 * handler can use them without allocating or locking. The mutex serves only registration and
 * naming.
 */
#include "CrashReporter.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <mutex>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <typeinfo>
#include <unistd.h>

#include "Exception.h"
#include "paths.h"

namespace sys {

namespace {

// ---- State: fixed storage only, so the signal path never allocates.

constexpr int max_handlers = 16;
// Slots below handler_count are in use. They are atomic because a crash may read them while
// another thread is registering.
std::atomic<CrashHandler> handlers[max_handlers];
std::atomic<int> handler_count{0};
std::mutex registration; // start-up side only; the crash path reads without it

// A relative name is resolved only when the report is opened, hence against the folder current at
// that moment.
char own_file[PATH_MAX] = "bugreport.txt";
// The name of the report in progress. It belongs to the thread holding the reporter, and handlers
// may rebuild it.
char current_file[PATH_MAX];
size_t current_length = 0;

std::atomic<bool> installed{false};
// The thread writing a report, 0 when none: one report at a time.
std::atomic<pid_t> reporting_thread{0};

// This one list decides both which signals are caught and which are blocked while a handler runs.
constexpr int fatal_signals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// Room for the handler when the stack itself overflowed.
alignas(16) char alternate_stack[64 * 1024];

// ---- Async-signal-safe text output

pid_t thread_id() { return pid_t(::syscall(SYS_gettid)); }

// Carries on after partial writes and interruptions. Any other failure ends it silently, as a
// crashing program has nowhere better to report it.
void write_all(int fd, const char* text, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero must stop the loop too, or a descriptor that accepts nothing would keep it
        // spinning.
        if (n <= 0)
            return;
        text += n;
        length -= size_t(n);
    }
}

// A line built in place, cut when it would overflow.
class Text {
public:
    // Accepts null as empty text. One byte stays reserved for the terminator, so c_str() is valid
    // even after a cut.
    Text& add(const char* s)
    {
        while (s && *s && length_ < sizeof buffer_ - 1)
            buffer_[length_++] = *s++;
        buffer_[length_] = 0;
        return *this;
    }
    // Digits are produced lowest first and then copied in reverse. With min_digits 2, the value 7
    // gives "7", is padded with "0" and comes out as "07".
    Text& add(unsigned long long value, unsigned base = 10, int min_digits = 1)
    {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0 && n < 24);
        while (n < min_digits && n < 24)
            digits[n++] = '0';
        while (n > 0 && length_ < sizeof buffer_ - 1)
            buffer_[length_++] = digits[--n];
        buffer_[length_] = 0;
        return *this;
    }
    Text& add_signed(long long value)
    {
        if (value < 0)
            add("-");
        // Subtracting as unsigned gives the right magnitude even for the lowest long long, whose
        // plain negation would overflow.
        return add(value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value);
    }
    const char* c_str() const { return buffer_; }
    void write(int fd) const { write_all(fd, buffer_, length_); }

private:
    char buffer_[512] = {};
    size_t length_ = 0;
};

// Date and time of day in UTC, by arithmetic only (no locale, no lock).
void add_utc_now(Text& t)
{
    const long long seconds = ::time(nullptr);
    long long days = seconds / 86400;
    const long long rest = seconds % 86400;
    // Days since 1970-01-01 to a civil date (H. Hinnant's algorithm).
    days += 719468;
    // An era is 400 years, or 146097 days, after which the calendar repeats. For 1970-01-01 the
    // shifted count 719468 gives era 4 and day 135080 within it.
    const long long era = days / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    // Years here start on 1 March, which puts the leap day last and keeps month lengths regular.
    // In the same example the year of the era is 369 and the day of the year 306.
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    // Month 0 is March, so 10 and 11 are January and February and belong to the next civil year.
    // The example ends with mp 10, day 1, month 1 and year 369 + 1600 + 1 = 1970.
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2);
    t.add(year).add("-").add(month, 10, 2).add("-").add(day, 10, 2);
    t.add(" ").add(rest / 3600, 10, 2).add(":").add(rest / 60 % 60, 10, 2).add(":").add(rest % 60, 10, 2);
}

// ---- Describing a signal

const char* signal_name(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGBUS: return "SIGBUS";
    default: return "?";
    }
}

// The signal alone does not tell an integer division by zero from a floating-point error; si_code
// does. Codes not listed fall back to the general class of their signal.
const char* class_of_signal(int sig, int code)
{
    switch (sig) {
    case SIGSEGV: return "EAccessViolation";
    case SIGBUS: return "EBusError";
    case SIGILL: return code == ILL_PRVOPC || code == ILL_PRVREG ? "EPrivilege" : "EIllegalInstruction";
    case SIGABRT: return "EAbnormalTermination";
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return "EDivByZero";
        case FPE_INTOVF: return "EIntOverflow";
        case FPE_FLTDIV: return "EZeroDivide";
        case FPE_FLTOVF: return "EOverflow";
        case FPE_FLTUND: return "EUnderflow";
        case FPE_FLTINV: return "EInvalidOp";
        default: return "EMathError";
        }
    default: return "EExternalException";
    }
}

// An abort has no faulting address, so that part is left out: "signal 6 (SIGABRT), code -6". The
// code is printed signed because signals sent by a process carry zero or negative codes.
Text describe_signal(int sig, const siginfo_t* info)
{
    Text t;
    t.add("signal ").add(static_cast<unsigned long long>(sig)).add(" (").add(signal_name(sig)).add("), code ");
    t.add_signed(info ? info->si_code : 0);
    if (info && sig != SIGABRT)
        t.add(", address 0x").add(reinterpret_cast<uintptr_t>(info->si_addr), 16, 16);
    return t;
}

// ---- The report

void add_thread(Text& t)
{
    char name[17] = {};
    ::prctl(PR_GET_NAME, name, 0, 0, 0);
    const pid_t id = thread_id();
    t.add("thread: ").add(static_cast<unsigned long long>(id)).add(" \"").add(name).add("\" (");
    // On Linux the main thread's id equals the process id.
    t.add(id == ::getpid() ? "main thread" : "not the main thread").add(")\n");
}

// Written in pieces, straight to the descriptor, so that what is already out survives if a later
// step fails. The stack trace comes last, being the step most likely to fault on a damaged stack.
void write_report(int fd, const CrashInfo& info)
{
    Text head;
    head.add("bug report\ndate (UTC): ");
    add_utc_now(head);
    char program[PATH_MAX] = {};
    // readlink() adds no terminator; the zeroed buffer and the byte held back supply it.
    const ssize_t n = ::readlink("/proc/self/exe", program, sizeof program - 1);
    head.add("\nprogram: ").add(n > 0 ? program : "?");
    head.add("\nprocess: ").add(static_cast<unsigned long long>(::getpid())).add("\n");
    head.write(fd);
    Text error;
    error.add("error: ").add(info.class_name).add("\n");
    error.write(fd);
    // The description may be longer than a line buffer.
    write_all(fd, "description: ", 13);
    write_all(fd, info.description, std::strlen(info.description));
    write_all(fd, "\n", 1);
    Text thread;
    add_thread(thread);
    thread.write(fd);
    write_all(fd, "stack trace:\n", 13);
    void* frames[64];
    // At most 64 frames are kept. The symbols go directly to the descriptor, because the variant
    // returning strings would allocate.
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
}

void tell_stderr(const CrashInfo& info, bool written)
{
    Text t;
    t.add("error ").add(info.class_name);
    if (written)
        t.add(": report written to ").add(current_file);
    else
        t.add(": the report file could not be written: ").add(current_file);
    t.add("\n");
    t.write(STDERR_FILENO);
}

// Runs the handlers and writes the report unless they mark the error
// handled. True when a report was written.
bool make_report(const CrashInfo& info)
{
    // Each report starts from the configured name, so a name built by a handler for an earlier
    // report does not carry over.
    std::memcpy(current_file, own_file, sizeof current_file);
    current_length = std::strlen(current_file);
    bool handled = false;
    const int count = handler_count.load();
    // Every handler runs, even after one has set handled; a later one sees the flag and can change
    // it back.
    for (int i = 0; i < count; ++i)
        if (CrashHandler h = handlers[i].load())
            h(info, handled);
    if (handled)
        return false;
    // A handler that cleared the name and appended nothing gets the configured file instead.
    if (current_length == 0)
        std::memcpy(current_file, own_file, sizeof current_file);
    // A new file is readable by its owner only, and an earlier report of the same name is
    // overwritten.
    const int fd = ::open(current_file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        tell_stderr(info, false);
        return false;
    }
    write_report(fd, info);
    ::close(fd);
    tell_stderr(info, true);
    return true;
}

// Takes the reporter for this thread: false when this thread is already
// reporting (an error inside the report). Another thread's report is waited
// for; a fatal one ends the program meanwhile.
bool take_reporter()
{
    const pid_t me = thread_id();
    for (;;) {
        pid_t expected = 0;
        // On failure the exchange stores the current holder in expected, which the next test
        // compares with this thread.
        if (reporting_thread.compare_exchange_strong(expected, me))
            return true;
        if (expected == me)
            return false;
        // Ten milliseconds between attempts. Sleeping needs no lock, so waiting here is allowed in
        // a signal handler.
        const timespec pause{0, 10 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

void release_reporter() { reporting_thread.store(0); }

// Lets the signal end the program as it would have without us.
void end_with_signal(int sig)
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(sig, &standard, nullptr);
    // Blocked while the handler runs: delivered on return. A fault that
    // repeats on return meets the standard action as well.
    ::raise(sig);
}

// The reporter is not released, so no other report can start while the program ends. When this
// thread was already reporting, for example because a handler faulted under report_exception(),
// the second report is skipped and the signal simply ends the program.
void on_signal(int sig, siginfo_t* info, void*)
{
    const int saved_errno = errno;
    if (take_reporter()) {
        // Must outlive make_report(), since crash.description points into it.
        const Text description = describe_signal(sig, info);
        CrashInfo crash;
        crash.class_name = class_of_signal(sig, info ? info->si_code : 0);
        crash.description = description.c_str();
        crash.signal = sig;
        crash.on_signal_path = true;
        make_report(crash);
    }
    end_with_signal(sig);
    errno = saved_errno;
}

// ---- Describing an exception

// The class name without namespaces: "vcl::Exception" -> "Exception".
std::string short_class_name(const std::type_info* type)
{
    if (!type)
        return "Exception";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type->name();
    std::free(demangled);
    const size_t template_start = name.find('<');
    // Searching back from the first "<" ignores namespaces inside template arguments: "a::B<c::D>"
    // gives "B<c::D>". Without a "<" the whole name is searched.
    const size_t last = name.rfind("::", template_start);
    return last == std::string::npos ? name : name.substr(last + 2);
}

struct ExceptionText {
    std::string class_name;
    std::string message;
};

// An exception_ptr does not reveal its type, so the exception is thrown again and the runtime
// asked for the type inside the catch block, the only place where it is current.
ExceptionText describe_exception(const std::exception_ptr& error)
{
    if (!error)
        return {"EAbnormalTermination", "terminate called without an active exception"};
    const std::type_info* type = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (...) {
        type = abi::__cxa_current_exception_type();
    }
    return {short_class_name(type), vcl::exception_message(error).toStdString()};
}

// Reports an exception through the one report path. A fatal report keeps
// the reporter, so no other starts while the program ends. Returns the file
// written, or "".
QString report_described(const ExceptionText& text, bool fatal)
{
    // The record borrows the strings of text, which the caller keeps alive through the call.
    CrashInfo crash;
    crash.class_name = text.class_name.c_str();
    crash.description = text.message.c_str();
    if (!take_reporter())
        return {};
    QString written;
    // The name is read before the reporter is released, as the next report overwrites
    // current_file.
    if (make_report(crash))
        written = QDir::current().absoluteFilePath(QFile::decodeName(current_file));
    if (!fatal)
        release_reporter();
    return written;
}

[[noreturn]] void on_terminate()
{
    report_described(describe_exception(std::current_exception()), true);
    // With the default action back in place, abort() ends the program without passing through
    // on_signal().
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void install_alternate_stack()
{
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    ::sigaltstack(&stack, nullptr);
}

} // namespace

void install_crash_reporter()
{
    // The exchange lets exactly one caller do the installation, even if several arrive together.
    if (installed.exchange(true))
        return;
    // The first backtrace may load libgcc; do it now, not in a handler.
    void* warm_up[1];
    ::backtrace(warm_up, 1);
    install_alternate_stack();
    struct sigaction action {};
    action.sa_sigaction = on_signal;
    // SA_SIGINFO supplies the code and address; SA_ONSTACK moves the handler to the alternate
    // stack, without which a stack overflow would leave it no room.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // With all of these blocked, a second fault inside the handler makes the kernel end the
    // program instead of nesting handlers.
    for (int sig : fatal_signals)
        sigaddset(&action.sa_mask, sig);
    for (int sig : fatal_signals)
        ::sigaction(sig, &action, nullptr);
    std::set_terminate(on_terminate);
}

bool crash_reporter_installed() { return installed.load(); }

void add_crash_handler(CrashHandler handler)
{
    std::lock_guard<std::mutex> lock(registration);
    const int count = handler_count.load();
    for (int i = 0; i < count; ++i)
        if (handlers[i].load() == handler)
            return;
    if (count == max_handlers)
        throw vcl::Exception(QStringLiteral("Too many crash handlers."));
    // The slot is filled before the count grows, so a crash in between never counts an empty slot.
    handlers[count].store(handler);
    handler_count.store(count + 1);
}

// Closes the gap and keeps the order: removing B from A, B, C leaves A, C and a null slot.
// make_report() skips nulls, which covers a crash before the count is lowered.
void remove_crash_handler(CrashHandler handler)
{
    std::lock_guard<std::mutex> lock(registration);
    const int count = handler_count.load();
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (CrashHandler h = handlers[i].load(); h != handler)
            handlers[kept++].store(h);
    for (int i = kept; i < count; ++i)
        handlers[i].store(nullptr);
    handler_count.store(kept);
}

void set_crash_report_file(const QString& file)
{
    const QByteArray name = QFile::encodeName(paths::native(file));
    // The name must leave room for its terminator, which the copy below includes.
    if (name.isEmpty() || size_t(name.size()) >= sizeof own_file)
        throw vcl::Exception(QStringLiteral("Invalid crash report file name."));
    std::lock_guard<std::mutex> lock(registration);
    std::memcpy(own_file, name.constData(), size_t(name.size()) + 1);
}

QString crash_report_file() { return QFile::decodeName(own_file); }

// An empty name is a valid state: make_report() then uses the configured file unless chunks are
// appended.
void clear_current_report_file()
{
    current_length = 0;
    current_file[0] = 0;
}

namespace {

void append_byte(char c)
{
    // Bytes beyond the buffer are dropped, and the name stays terminated after each one added.
    if (current_length < sizeof current_file - 1) {
        current_file[current_length++] = c;
        current_file[current_length] = 0;
    }
}

void append_code_point(char32_t c)
{
    // A zero would end the file name early, so it is replaced like the separators.
    if (c == u'/' || c == u'\\' || c == 0)
        c = u'_';
    if (c < 0x80) {
        append_byte(char(c));
    } else if (c < 0x800) {
        append_byte(char(0xC0 | (c >> 6)));
        append_byte(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        append_byte(char(0xE0 | (c >> 12)));
        append_byte(char(0x80 | ((c >> 6) & 0x3F)));
        append_byte(char(0x80 | (c & 0x3F)));
    } else {
        append_byte(char(0xF0 | (c >> 18)));
        append_byte(char(0x80 | ((c >> 12) & 0x3F)));
        append_byte(char(0x80 | ((c >> 6) & 0x3F)));
        append_byte(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

void append_current_report_file(std::u16string_view chunk)
{
    for (size_t i = 0; i < chunk.size(); ++i) {
        char32_t c = chunk[i];
        // A surrogate pair becomes one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600, which append_code_point() writes as the bytes F0 9F 98 80.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < chunk.size() && chunk[i + 1] >= 0xDC00 && chunk[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (chunk[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = u'_'; // a lone surrogate names no character
        append_code_point(c);
    }
}

void append_current_report_file(const char* ascii)
{
    // The unsigned cast keeps bytes above 0x7F from turning into huge code points where char is
    // signed. A null pointer appends nothing.
    while (ascii && *ascii)
        append_code_point(char32_t(static_cast<unsigned char>(*ascii++)));
}

QString report_exception(const std::exception_ptr& error) { return report_described(describe_exception(error), false); }

} // namespace sys
