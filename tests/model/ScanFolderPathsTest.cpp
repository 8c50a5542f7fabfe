#include "model/settings/ScanFolderPaths.h"

#include "support/BindMount.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using tdl::model::ScanFolderPaths;

namespace {

// The device of `path`, or 0 when it cannot be looked up.
dev_t deviceOf(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0 ? info.st_dev : 0;
}

}  // namespace

// A folder inside a mount that is itself inside another scan root (on another
// device) must still be absorbed by the mount's own scan root, whatever order
// the two roots were listed in; otherwise its files are scanned twice and each
// becomes a "duplicate" of itself.
TEST(ScanFolderPathsTest, NestedFolderOfAMountIsCoveredWhateverTheOrderOfTheRoots)
{
    const dev_t root = deviceOf("/");
    const dev_t proc = deviceOf("/proc");
    if (root == 0 || proc == 0 || root == proc || deviceOf("/proc/1") != proc)
        GTEST_SKIP() << "needs /proc mounted on its own device";

    struct Case {
        std::vector<std::string> paths;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"/", "/proc", "/proc/1"}, {"/", "/proc"}},
        {{"/proc", "/", "/proc/1"}, {"/proc", "/"}},
        {{"/proc/1", "/", "/proc"}, {"/", "/proc"}},
        {{"/proc/1", "/proc", "/"}, {"/proc", "/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.paths));
        EXPECT_EQ(ScanFolderPaths::uniqueFolders(c.paths), c.expected);
    }
}

// A bind mount shows one folder under a second path that no link resolution
// turns into the first: only device and inode tell they are one folder, which
// must then be scanned once.
TEST(ScanFolderPathsTest, TwoPathsOfOneFolderByDeviceAndInodeAreOneScanFolder)
{
    tdl::testsupport::TempDir dir;
    const std::string a = dir.folder("a");
    const std::string b = dir.folder("b");
    const std::string other = dir.folder("other");
    using tdl::testsupport::BindMount;
    const auto result = BindMount::run(a, b, [&] {
        std::string failures;
        const auto expect = [&](bool holds, const char* what) {
            if (!holds)
                failures += std::string(what) + "; ";
        };
        expect(ScanFolderPaths::canonical(b) == b, "the second path is its own canonical spelling");
        expect(ScanFolderPaths::isSameFolder(a, b), "isSameFolder(a, b)");
        expect(!ScanFolderPaths::isSameFolder(a, other), "!isSameFolder(a, other)");
        expect(ScanFolderPaths::uniqueFolders({a, b}) == std::vector<std::string>{a}, "uniqueFolders(a, b) is a");
        expect(ScanFolderPaths::uniqueFolders({b, other, a}) == std::vector<std::string>{b, other},
               "uniqueFolders(b, other, a) is b, other");
        return failures;
    });
    if (result.outcome == BindMount::Outcome::unsupported)
        GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(result.outcome, BindMount::Outcome::passed) << result.message;
}
