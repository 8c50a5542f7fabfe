// The program as installed holds no test hook: the shell probe lives in
// tandrel-e2e alone. Run with the probe's variables on a fixture home, the
// installed program scans and shows its first page as usual, touches no file
// of the home and keeps running until it is ended.

#include "foundation/SettingsStore.h"
#include "platform/linux/FileSettingsStore.h"
#include "support/FolderListing.h"
#include "ui/support/AppHome.h"
#include "ui/support/FakeSessionBus.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using tdl::foundation::StoredArray;
using tdl::foundation::StoredValue;

constexpr std::string_view kProbeVariablePrefix = "TANDREL_TEST_";
const std::string kLargest = "report.iso";

bool fileHolds(const std::string& path, std::string_view text)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(in && !bytes.empty()) << path;
    return bytes.find(text) != std::string::npos;
}

TEST(InstalledProgram, HoldsNoNameOfAProbeVariableWhileTheEndToEndBuildDoes)
{
    EXPECT_FALSE(fileHolds(TANDREL_EXECUTABLE, kProbeVariablePrefix));
    // The same search finds the names where the probe is linked in.
    EXPECT_TRUE(fileHolds(TANDREL_E2E_EXECUTABLE, kProbeVariablePrefix));
}

// A home for one run: the largest file, two copies of one file and two
// photos of one burst, the home as scan folder.
struct FixtureHome : tdl::uitest::AppHome {
    FixtureHome() : AppHome("tdl-installed")
    {
        root.file("home/Documents/" + kLargest, 3'000'000);
        root.file("home/Documents/a/copy.bin", 80'000);
        root.file("home/Documents/b/copy.bin", 80'000);
        root.folder("home/Pictures");
        for (const char* photo : {"ii.heic", "mm.heic"})
            std::filesystem::copy_file(std::string(TDL_TEST_FIXTURES_DIR) + "/photos/" + photo,
                                       root.pathOf(std::string("home/Pictures/") + photo));
        tdl::platform::FileSettingsStore defaults(config + "/tandrel/settings");
        defaults.setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(home)}));
        EXPECT_TRUE(defaults.synchronize());
    }

    std::string documents() const { return home + "/Documents"; }

    // Starts `program` offscreen on this home, without a session bus, with the
    // variables that make tandrel-e2e tick the largest file, move it to the
    // Trash and quit.
    void start(QProcess& app, const char* program, const std::string& busAddress = {}) const
    {
        QProcessEnvironment environment = this->environment();
        if (!busAddress.empty())
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromStdString(busAddress));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TANDREL_TEST_PROBE"), QStringLiteral("remove"));
        environment.insert(QStringLiteral("TANDREL_TEST_PROBE_TICK"), QString::fromStdString(kLargest));
        environment.insert(QStringLiteral("TANDREL_TEST_PROBE_QUIT"), QStringLiteral("1"));
        app.setProcessEnvironment(environment);
        app.start(QString::fromUtf8(program), {});
        ASSERT_TRUE(app.waitForStarted(60'000));
    }
};

// Waits until `name` in the folder `watch` looks at is closed after a read,
// or the process ends; a bound for a hang, not a measure.
bool waitForRead(int watch, const std::string& name, QProcess& app)
{
    for (int slice = 0; slice < 900; ++slice) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 200) > 0) {
            alignas(inotify_event) std::array<char, 4096> buffer{};
            const ssize_t length = ::read(watch, buffer.data(), buffer.size());
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len && name == event->name)
                    return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        if (app.waitForFinished(0) || app.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

TEST(InstalledProgram, RunWithTheProbeVariablesOnAHomeItShowsItsPageLeavesEveryFileAndKeepsRunning)
{
    FixtureHome installedHome;
    const auto before = tdl::testsupport::folderListing(installedHome.home);
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0) << std::strerror(errno);
    ASSERT_GE(::inotify_add_watch(watch, installedHome.documents().c_str(), IN_CLOSE_NOWRITE), 0);
    QProcess installed;
    installedHome.start(installed, TANDREL_EXECUTABLE);
    // The largest file is the first row of the page shown after the scan,
    // and the page's preview reads it: from here on the probe would tick it.
    const bool shown = waitForRead(watch, kLargest, installed);
    ::close(watch);
    EXPECT_TRUE(shown) << "the page never previewed the largest file";

    // Meanwhile tandrel-e2e, on a home of its own, starts, scans, and its
    // probe removes the file and quits: the variables do drive a probe.
    FixtureHome probedHome;
    QProcess probed;
    probedHome.start(probed, TANDREL_E2E_EXECUTABLE);
    EXPECT_TRUE(probed.waitForFinished(180'000));
    EXPECT_TRUE(probed.readAllStandardOutput().contains("remove-done"));
    EXPECT_FALSE(std::filesystem::exists(probedHome.documents() + "/" + kLargest));

    // The installed program did nothing of the kind all that time.
    EXPECT_EQ(installed.state(), QProcess::Running) << installed.readAllStandardError().toStdString();
    installed.kill();
    installed.waitForFinished(60'000);
    EXPECT_EQ(tdl::testsupport::folderListing(installedHome.home), before);
}

// A session bus that accepts and never answers: the window appears, the
// scan runs and the page previews its first file while the bus has still
// not answered (libdbus gives up on a bus after 25 s and hangs up; had the
// start waited for it, that would come first).
TEST(InstalledProgram, StartsAndShowsItsPageWhileTheSessionBusNeverAnswers)
{
    FixtureHome installedHome;
    tdl::uitest::FakeSessionBus bus(installedHome.runtime + "/bus");
    ASSERT_TRUE(bus.listening());
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0) << std::strerror(errno);
    ASSERT_GE(::inotify_add_watch(watch, installedHome.documents().c_str(), IN_CLOSE_NOWRITE), 0);
    QProcess installed;
    installedHome.start(installed, TANDREL_EXECUTABLE, bus.address());
    const bool shown = waitForRead(watch, kLargest, installed);
    const int hungUp = bus.hungUp();
    ::close(watch);
    EXPECT_TRUE(shown) << installed.readAllStandardError().toStdString();
    EXPECT_EQ(hungUp, 0) << "the start waited for the session bus";
    installed.kill();
    installed.waitForFinished(60'000);
}

}  // namespace
