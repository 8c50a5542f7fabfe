#pragma once

#include "platform/linux/crash/CrashSignalManagerDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::platform {

// Where a crash report goes and who shows it.
struct CrashReporterSetup {
    // Made (mode 0700) at start when missing; the report of this process is
    // "crash-<pid>.txt" in it.
    std::string reportFolder;
    // The program that shows the crash alert and its arguments; the report's
    // path is appended. The application names its own executable with
    // "--crash-report". Empty: no alert, only the report.
    std::vector<std::string> helperCommand;
};

// The process-wide crash reporter. Once started it catches fatal signals and
// uncaught C++ exceptions (std::terminate): the first crash of the process
// writes a plain-text report with async-signal-safe calls only and starts the
// helper process with it; the alert, the crash count and the e-mail are the
// helper's (a signal handler can do none of that safely). The crashing
// process then ends the way the signal ends it (default action, signal raised
// again), never with success. Handlers stay installed for the rest of the
// process.
class CrashSignalManager {
public:
    // Prepares the report (identity from AppInfo::current(), the stored crash
    // count plus one) and installs the handlers. Call on the main thread,
    // before other threads crash; a second start replaces the setup.
    static void start(const CrashReporterSetup& setup);
    static void turnOnLogs();
    static void turnOffLogs();
    // The shared manager, made by the first start; null before.
    static std::shared_ptr<CrashSignalManager> shared();
    // The report path of the calling process under `reportFolder`.
    static std::string reportPathIn(const std::string& reportFolder);

    // Keeps the previous handlers (never the reporter's own) and installs
    // the reporter's for SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGFPE, SIGBUS,
    // SIGSEGV, SIGSYS, SIGALRM, SIGXCPU and SIGXFSZ (by name: the numbers
    // differ between systems); SIGPIPE is ignored, so a closed pipe or socket
    // is an error of the write, not a crash.
    void setFallHandlers();

    std::weak_ptr<CrashSignalManagerDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<CrashSignalManagerDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    std::weak_ptr<CrashSignalManagerDelegate> m_delegate;
};

}  // namespace tdl::platform
