/*
 * Runs the crash reporter in forked children and checks the report it leaves and how the process
 * ends. A child sends its standard output into a pipe, sets up settings and app information,
 * starts the reporter and runs the crash passed in as a function. The parent drains the pipe,
 * collects the wait status, and then reads the report file, whose name contains the child's pid.
 * Forking keeps the fatal signal and the reporter's process-wide state out of the test runner.
 */
#include "platform/linux/crash/CrashSignalManager.h"
#include "foundation/AppInfo.h"
#include "foundation/MemorySettingsStore.h"
#include "support/TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tdl::platform {
namespace {

using testsupport::TempDir;

// What the parent knows of a finished child: status is the raw value from waitpid, to be decoded
// with WIFSIGNALED or WIFEXITED, and pid leads to the report file through reportOf.
struct Crash {
    int status = 0;
    pid_t pid = 0;
    // What the child and the helper wrote to the child's standard output:
    // the helper is cat, so the report arrives here through it.
    std::string output;
};

void writePrevious(int)
{
    // Uses write because it may be called in a signal handler, which buffered stdio may not. The
    // size is 18 with the terminating zero, so 17 bytes go out.
    const char text[] = "previous handler\n";
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, text, sizeof text - 1);
}

// Forks a child that starts the reporter (crash count 4 stored, cat as the
// helper) and then runs `crash`; waits for the child and for the helper
// (the end of the output).
Crash crashInChild(const std::string& reportFolder, const std::function<void()>& crash, bool previousHandler = false)
{
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        // A sanitizer's own handler would end the child first.
        std::signal(SIGSEGV, previousHandler ? writePrevious : SIG_DFL);
        auto store = std::make_shared<foundation::MemorySettingsStore>();
        store->setObject("Crashes:CrashesCountKey", 4);
        foundation::SettingsStore::setStandard(store);
        foundation::AppInfo::setCurrent(std::make_shared<foundation::AppInfo>(
            foundation::StoredDictionary{{"CFBundleIdentifier", "org.example.tandrel"},
                                         {"CFBundleShortVersionString", "1.2"},
                                         {"CFBundleVersion", "345"}}));
        // Started last: the earlier handler must already be installed to be found, and the stored
        // count and app information supply lines of the report, such as a count of 4 that is
        // reported as 5.
        CrashSignalManager::start({reportFolder, {"/bin/cat"}});
        // noexcept: an exception is uncaught here, not caught by the test framework.
        [&crash]() noexcept { crash(); }();
        ::_exit(0);
    }
    ::close(out[1]);
    Crash result;
    result.pid = pid;
    char buffer[4096];
    ssize_t n;
    // The loop ends when no process holds the write end, which is why the parent closed its own
    // copy first. Reading before waitpid also keeps a child from blocking on a full pipe.
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            result.output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    EXPECT_EQ(::waitpid(pid, &result.status, 0), pid);
    return result;
}

// Returns an empty string when the file cannot be opened, so a test can use that to check that no
// report was made.
std::string reportOf(const std::string& folder, pid_t pid)
{
    const std::string path = folder + "/crash-" + std::to_string(pid) + ".txt";
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// A store to a read-only page: a real SIGSEGV (SEGV_ACCERR), which the
// undefined-behaviour checks of the sanitizer build do not catch first.
void segfault()
{
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Exiting with 4 makes a failed mapping an ordinary exit, which the WIFSIGNALED checks reject,
    // instead of passing it off as the crash.
    if (page == MAP_FAILED)
        ::_exit(4);
    *static_cast<volatile int*>(page) = 1;
}

TEST(CrashSignalManager, ASegfaultWritesTheReportStartsTheHelperAndEndsByTheSignal)
{
    TempDir dir;
    const Crash crash = crashInChild(dir.path(), segfault);
    ASSERT_TRUE(WIFSIGNALED(crash.status)) << "status " << crash.status;
    EXPECT_EQ(WTERMSIG(crash.status), SIGSEGV);

    const std::string report = reportOf(dir.path(), crash.pid);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // check.
    EXPECT_EQ(
        report.rfind("Bundle Identifier: org.example.tandrel\nApp Version: 1.2 (345)\nCrashes Count: 5\nDate: ", 0), 0u)
        << report;
    EXPECT_NE(report.find("\nSystem Uptime(s): "), std::string::npos);
    // Signal 11 is SIGSEGV, and code 2 is the SEGV_ACCERR that a write to a read-only page raises.
    EXPECT_NE(report.find(" (main)\n\nSignal error. Code 2, errno 0, signo 11, status "), std::string::npos) << report;
    EXPECT_NE(report.find("\n\nThreads: \n\n"), std::string::npos);
    EXPECT_EQ(crash.output, report) << "the helper got the report's path";
}

TEST(CrashSignalManager, AnEarlierHandlerRunsFirst)
{
    TempDir dir;
    const Crash crash = crashInChild(dir.path(), segfault, true);
    ASSERT_TRUE(WIFSIGNALED(crash.status));
    EXPECT_EQ(WTERMSIG(crash.status), SIGSEGV);
    // Handler and helper write to the same pipe, so the order of the text shows the order in which
    // they ran.
    EXPECT_EQ(crash.output.rfind("previous handler\nBundle Identifier: ", 0), 0u) << crash.output;
}

TEST(CrashSignalManager, AnUncaughtExceptionIsReportedAndEndsByAbort)
{
    {
        SCOPED_TRACE("on the main thread: the exception's reason");
        TempDir dir;
        // The exception cannot leave the noexcept lambda in crashInChild, so std::terminate runs
        // on the main thread and the process aborts.
        const Crash crash = crashInChild(dir.path(), [] { throw std::runtime_error("boom"); });
        ASSERT_TRUE(WIFSIGNALED(crash.status));
        EXPECT_EQ(WTERMSIG(crash.status), SIGABRT);
        const std::string report = reportOf(dir.path(), crash.pid);
        EXPECT_NE(report.find("Crashes Count: 5\n"), std::string::npos);
        EXPECT_NE(report.find("Exception Reason: boom\n\n"), std::string::npos) << report;
        EXPECT_EQ(report.find("Signal error"), std::string::npos) << "the abort that follows is not reported again";
        EXPECT_EQ(crash.output, report);
    }
    {
        SCOPED_TRACE("on another thread: reported by the abort's signal");
        TempDir dir;
        // Here the exception leaves the thread's own function, so terminate runs on that thread
        // before join can return.
        const Crash crash =
            crashInChild(dir.path(), [] { std::thread([] { throw std::runtime_error("elsewhere"); }).join(); });
        ASSERT_TRUE(WIFSIGNALED(crash.status));
        EXPECT_EQ(WTERMSIG(crash.status), SIGABRT);
        const std::string report = reportOf(dir.path(), crash.pid);
        EXPECT_NE(report.find("signo 6"), std::string::npos) << report;
        EXPECT_EQ(report.find("(main)"), std::string::npos);
    }
}

TEST(CrashSignalManager, SigpipeIsNoCrash)
{
    TempDir dir;
    const Crash crash = crashInChild(dir.path(), [] {
        int fds[2];
        if (::pipe(fds) != 0)
            ::_exit(2);
        ::close(fds[0]);
        // With the read end closed, a write raises SIGPIPE, whose default action would end the
        // child. Getting EPIPE back shows that the process survived it; exit code 3 means the
        // write did not fail that way, and 2 that there was no pipe.
        const bool refused = ::write(fds[1], "x", 1) < 0 && errno == EPIPE;
        ::_exit(refused ? 0 : 3);
    });
    ASSERT_TRUE(WIFEXITED(crash.status));
    EXPECT_EQ(WEXITSTATUS(crash.status), 0);
    EXPECT_EQ(reportOf(dir.path(), crash.pid), "");
}

}  // namespace
}  // namespace tdl::platform
