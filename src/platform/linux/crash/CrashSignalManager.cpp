#include "platform/linux/crash/CrashSignalManager.h"

#include "foundation/AppInfo.h"
#include "foundation/CacheManager.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <syslog.h>
#include <unistd.h>

extern char** environ;

namespace tdl::platform {

namespace {

constexpr int kHandledSignals[] = {SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGFPE, SIGBUS,
                                   SIGSEGV, SIGSYS, SIGALRM, SIGXCPU, SIGXFSZ};
constexpr std::size_t kMaxHelperArguments = 16;
constexpr std::size_t kHelperStorage = 8192;
constexpr int kMaxFrames = 64;

// Everything the handlers read, prepared by start() so that a handler only
// copies bytes. Written on the main thread before the handlers are installed.
struct Prepared {
    char reportPath[PATH_MAX] = {};
    // "Bundle Identifier: ...\nApp Version: ... (...)\nCrashes Count: N\n"
    char header[2048] = {};
    long utcOffsetSeconds = 0;
    char helperStorage[kHelperStorage] = {};
    char* helperArguments[kMaxHelperArguments + 1] = {};
};

Prepared g_prepared;
struct sigaction g_previousActions[NSIG];
std::terminate_handler g_previousTerminate = nullptr;
std::atomic<bool> g_logging{false};
// At most one report and one alert per process, whichever thread crashes first.
std::atomic<bool> g_alertShown{false};
// The thread writing the report, and whether it is done: a second thread
// crashing meanwhile waits for the report before it ends the process.
std::atomic<long> g_reportingThread{0};
std::atomic<bool> g_reportDone{false};
std::shared_ptr<CrashSignalManager> g_shared;

void log(const char* text)
{
    if (g_logging.load())
        ::syslog(LOG_NOTICE, "%s", text);
}

// Async-signal-safe text output to a descriptor.
class SafeWriter {
public:
    explicit SafeWriter(int fd) : m_fd(fd) {}
    void text(const char* s) { bytes(s, std::strlen(s)); }
    void number(long long value)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : value;
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (negative)
            digits[n++] = '-';
        char out[24];
        for (int i = 0; i < n; ++i)
            out[i] = digits[n - 1 - i];
        bytes(out, static_cast<std::size_t>(n));
    }
    void twoDigits(long value)
    {
        const char out[2] = {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
        bytes(out, 2);
    }
    void bytes(const char* data, std::size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }

private:
    int m_fd;
};

// "dd-MM-yyyy HH:mm" in the time zone offset that held at start (the time
// zone database cannot be read in a signal handler).
void writeDate(SafeWriter& out)
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    long long seconds = static_cast<long long>(now.tv_sec) + g_prepared.utcOffsetSeconds;
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long day = static_cast<long>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const long month = static_cast<long>(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    out.twoDigits(day);
    out.text("-");
    out.twoDigits(month);
    out.text("-");
    out.number(year);
    out.text(" ");
    out.twoDigits(static_cast<long>(rest / 3600));
    out.text(":");
    out.twoDigits(static_cast<long>(rest / 60 % 60));
}

void writeStack(int fd)
{
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
}

void writeReport(const char* exceptionReason, const siginfo_t* info)
{
    const int fd =
        ::open(g_prepared.reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return;
    SafeWriter out(fd);
    out.text(g_prepared.header);
    out.text("Date: ");
    writeDate(out);
    out.text("\n");
    struct timespec uptime {};
    ::clock_gettime(CLOCK_BOOTTIME, &uptime);
    out.text("System Uptime(s): ");
    out.number(uptime.tv_sec);
    out.text("\n");
    const long thread = ::syscall(SYS_gettid);
    out.text("Thread: ");
    out.number(thread);
    out.text(thread == ::getpid() ? " (main)\n\n" : "\n\n");
    if (exceptionReason) {
        out.text("Exception Reason: ");
        out.text(exceptionReason);
        out.text("\n\n");
        writeStack(fd);
    } else {
        out.text("Signal error. Code ");
        out.number(info ? info->si_code : 0);
        out.text(", errno ");
        out.number(info ? info->si_errno : 0);
        out.text(", signo ");
        out.number(info ? info->si_signo : 0);
        out.text(", status ");
        out.number(info ? info->si_status : 0);
        // Only the crashing thread's stack can be read from a handler.
        out.text("\n\nThreads: \n\n");
        writeStack(fd);
    }
    ::close(fd);
}

// Starts the helper with the report; the crashing process does not wait.
void startHelper()
{
    if (!g_prepared.helperArguments[0])
        return;
    const pid_t child = ::_Fork();
    if (child != 0)
        return;
    // The handled signal is blocked here and a mask survives exec.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(g_prepared.helperArguments[0], g_prepared.helperArguments, environ);
    ::_exit(127);
}

void showAlert(const char* exceptionReason, const siginfo_t* info)
{
    const long thread = ::syscall(SYS_gettid);
    if (g_alertShown.exchange(true)) {
        // Another thread reports; wait for it unless this thread crashed
        // while reporting.
        while (!g_reportDone.load() && g_reportingThread.load() != thread)
            ::sched_yield();
        return;
    }
    g_reportingThread = thread;
    writeReport(exceptionReason, info);
    startHelper();
    g_reportDone = true;
}

void onSignal(int signal, siginfo_t* info, void* context)
{
    const struct sigaction& previous = g_previousActions[signal];
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction)
            previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    }
    showAlert(nullptr, info);

    // End as the signal ends a process: its default action, raised again.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // A signal whose default action does not end the process still ends it.
    ::_exit(128 + signal);
}

void onTerminate()
{
    const char* reason = "unknown exception";
    std::string what;
    if (const auto exception = std::current_exception()) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            what = e.what();
            reason = what.c_str();
        } catch (...) {}
    } else {
        reason = "std::terminate without an exception";
    }
    if (::syscall(SYS_gettid) == ::getpid()) {
        log("Exception occured on main thread");
        showAlert(reason, nullptr);
    } else {
        // As on the main thread's alert path, but without an alert: the
        // abort below reaches the signal path, which reports it.
        log("Exception occured NOT on main thread");
    }
    // The previous handler (the runtime's prints the exception and aborts)
    // must not return, so it runs after the report.
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

void copyInto(char* target, std::size_t capacity, const std::string& text)
{
    const std::size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

void prepare(const CrashReporterSetup& setup)
{
    ::mkdir(setup.reportFolder.c_str(), S_IRWXU);
    copyInto(g_prepared.reportPath, sizeof g_prepared.reportPath, CrashSignalManager::reportPathIn(setup.reportFolder));

    const auto info = foundation::AppInfo::current();
    const auto property = [&](const char* key) {
        return info ? info->bundleStringPropertyWithName(std::string(key)).value_or(std::string()) : std::string();
    };
    const std::string header = "Bundle Identifier: " + property("CFBundleIdentifier") + "\n" +
        "App Version: " + property("CFBundleShortVersionString") + " (" + property("CFBundleVersion") + ")\n" +
        "Crashes Count: " + std::to_string(foundation::CacheManager::crashesCount() + 1) + "\n";
    copyInto(g_prepared.header, sizeof g_prepared.header, header);

    const std::time_t now = std::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    g_prepared.utcOffsetSeconds = local.tm_gmtoff;

    std::vector<std::string> arguments = setup.helperCommand;
    if (!arguments.empty())
        arguments.push_back(g_prepared.reportPath);
    std::size_t used = 0;
    std::size_t count = 0;
    for (const auto& argument : arguments) {
        if (count == kMaxHelperArguments || used + argument.size() + 1 > kHelperStorage)
            break;
        char* slot = g_prepared.helperStorage + used;
        copyInto(slot, argument.size() + 1, argument);
        g_prepared.helperArguments[count++] = slot;
        used += argument.size() + 1;
    }
    // A command cut short would start something else than asked: none then.
    if (count != arguments.size())
        count = 0;
    g_prepared.helperArguments[count] = nullptr;
    if (count == 0)
        g_prepared.helperArguments[0] = nullptr;

    // The first backtrace() loads the unwinder; not in a handler.
    void* frame[1];
    ::backtrace(frame, 1);
}

}  // namespace

void CrashSignalManager::start(const CrashReporterSetup& setup)
{
    if (!g_shared)
        g_shared = std::make_shared<CrashSignalManager>();
    prepare(setup);
    g_shared->setFallHandlers();
    log("[Brennix Fall Manager] Loaded.");
}

void CrashSignalManager::turnOnLogs()
{
    g_logging = true;
}

void CrashSignalManager::turnOffLogs()
{
    g_logging = false;
}

std::shared_ptr<CrashSignalManager> CrashSignalManager::shared()
{
    return g_shared;
}

std::string CrashSignalManager::reportPathIn(const std::string& reportFolder)
{
    return reportFolder + "/crash-" + std::to_string(::getpid()) + ".txt";
}

void CrashSignalManager::setFallHandlers()
{
    const std::terminate_handler current = std::get_terminate();
    if (g_logging.load())
        ::syslog(LOG_NOTICE, "prev is nil:%d", current == nullptr ? 1 : 0);
    if (current != onTerminate)
        g_previousTerminate = current;
    std::set_terminate(onTerminate);

    for (const int signal : kHandledSignals) {
        struct sigaction action {};
        action.sa_sigaction = onSignal;
        action.sa_flags = SA_SIGINFO;
        ::sigemptyset(&action.sa_mask);
        struct sigaction previous {};
        ::sigaction(signal, &action, &previous);
        if (!((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction == onSignal))
            g_previousActions[signal] = previous;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace tdl::platform
