/*
 * Checks how versions are compared and where the system's own version comes from.
 * SystemVersionFlags answers questions about one optional version, and having none makes every
 * answer yes. LinuxSystemVersion takes a version from os-release text, or from the kernel release
 * when the file it reads gives none. Apart from the last test, which reads files and the running
 * kernel, the cases work on fixed strings.
 */
#include "platform/api/SystemVersionFlags.h"
#include "platform/linux/LinuxSystemVersion.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

using namespace tdl::platform;

TEST(SystemVersionFlagsTest, FlagsForKnownVersions)
{
    struct Case {
        std::optional<std::string> version;
        // Each flag means "this version or later", so a row is a run of true followed by false:
        // 10.13.6 passes up to 10.12 and fails at 10.14.
        bool at10_9, at10_10, at10_11, at10_12, at10_14;
    } const cases[] = {
        {"10.14.6", true, true, true, true, true},
        {"10.13.6", true, true, true, true, false},
        {"10.10", true, true, false, false, false},
        {"10.9.5", true, false, false, false, false},  // "10.10" is after "10.9"
        {"10.8", false, false, false, false, false},
        {"11.2", true, true, true, true, true},
        {std::nullopt, true, true, true, true, true},  // no version: every flag YES (Linux)
    };
    for (const auto& c : cases) {
        const SystemVersionFlags version(c.version);
        const auto name = c.version.value_or("none");
        EXPECT_EQ(version.is_10_9_orHigher(), c.at10_9) << name;
        EXPECT_EQ(version.is_10_10_orHigher(), c.at10_10) << name;
        EXPECT_EQ(version.is_10_11_orHigher(), c.at10_11) << name;
        EXPECT_EQ(version.is_10_12_orHigher(), c.at10_12) << name;
        EXPECT_EQ(version.is_10_14_orHigher(), c.at10_14) << name;
    }
}

TEST(SystemVersionFlagsTest, VersionTest)
{
    // The questions below are put to a system at 10.12.6. Without a flag only the equal version
    // gets a yes, so "10.12" does not stand for all of 10.12.x. With orLower the system may be
    // older than the version asked about, with orHigher newer: for "10.13" the first gives yes and
    // the second no.
    const SystemVersionFlags system("10.12.6");
    struct Case {
        std::optional<std::string> version;
        bool orLower, orHigher, answer;
    } const cases[] = {
        {"10.12.6", false, false, true},    {"10.12", false, false, false},
        {"10.12", false, true, true},       {"10.13", false, true, false},
        {"10.13", true, false, true},       {"10.12.10", true, false, true},  // 10.12.10 is after 10.12.6
        {"10.9", true, false, false},       {"10.99", true, true, true},      // both flags: YES whatever the versions
        {std::nullopt, false, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(system.isMacOSHasVersion(c.version, c.orLower, c.orHigher), c.answer)
            << c.version.value_or("none") << " lower " << c.orLower << " higher " << c.orHigher;
    // With the version unknown on the system's side the answer is yes as well, even with both
    // flags off.
    EXPECT_TRUE(SystemVersionFlags(std::nullopt).isMacOSHasVersion("10.12", false, false));
}

TEST(SystemVersionFlagsTest, CompareVersionsByDigitRuns)
{
    struct Case {
        const char* a;
        const char* b;
        // Digit runs count as numbers, so 10 comes after 9 and "010" equals "10". When one string
        // is the start of the other the shorter comes first, which puts "10" before "10.0" instead
        // of equal to it.
        int order;
    } const cases[] = {
        {"10.10", "10.9", 1}, {"10.9", "10.10", -1},  {"10.010", "10.10", 0},
        {"10", "10.0", -1},   {"22.04", "22.10", -1}, {"6.1.0-13-amd64", "6.1.0-9-amd64", 1},
        {"", "", 0},          {"a", "b", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemVersionFlags::compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST(SystemVersionFlagsTest, SystemVersionFromOsRelease)
{
    // The key has to match in full from the start of the line, so VERSION_IDX and MY_VERSION_ID do
    // not count. Quotes are removed and escapes resolved, an empty value is the same as none, and
    // the last of several assignments wins.
    struct Case {
        const char* text;
        std::optional<std::string> version;
    } const cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n", "12"},
        {"VERSION_ID=22.04\n", "22.04"},
        {"VERSION_ID='15.5'\n", "15.5"},
        {"VERSION_ID=\"1\\\"2\"\n", "1\"2"},
        {"VERSION_IDX=3\nMY_VERSION_ID=4\n", std::nullopt},
        {"VERSION_ID=\n", std::nullopt},
        {"VERSION_ID=1\nVERSION_ID=2\n", "2"},
        {"# VERSION_ID=9\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinuxSystemVersion::osReleaseValue(c.text, "VERSION_ID"), c.version) << c.text;
}

TEST(SystemVersionFlagsTest, ReadsTheFirstOsReleaseFileElseTheKernelRelease)
{
    tdl::testsupport::TempDir dir;
    const auto debian = dir.fileWithContent("os-release", "ID=debian\nVERSION_ID=\"12\"\n");
    const auto rolling = dir.fileWithContent("rolling", "ID=arch\nBUILD_ID=rolling\n");
    // A path that does not exist is passed over and the next one tried.
    EXPECT_EQ(LinuxSystemVersion::read({dir.pathOf("missing"), debian}), std::optional<std::string>("12"));
    const auto kernel = LinuxSystemVersion::read({rolling, debian});  // the first file found is the system's
    ASSERT_TRUE(kernel);
    // The kernel release differs between machines, so its text cannot be fixed here. Anything but
    // "12" shows that the second file was not consulted once the first had been found without a
    // VERSION_ID.
    EXPECT_NE(*kernel, "12");
    EXPECT_FALSE(kernel->empty());
}
