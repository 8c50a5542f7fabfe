#include "model/settings/ScanFolderPaths.h"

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
