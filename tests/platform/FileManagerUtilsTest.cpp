/*
 * Checks the file queries against real entries in a temporary folder: existence and link tests
 * that look at the final path component itself, and the lock test, which reads the immutable flag.
 * Paths that are missing or empty must give a plain false. The last part of the lock test needs a
 * file system and privileges that allow the flag to be changed, and is skipped elsewhere.
 */
#include "platform/linux/FileManagerUtils.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using tdl::platform::FileManagerUtils;
using tdl::testsupport::TempDir;

namespace {

// Sets or clears the immutable flag; false when this file system or process
// cannot (no CAP_LINUX_IMMUTABLE, no flag support).
bool setImmutable(const std::string& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The current flags are read first and one bit is changed, so the file's other attributes
    // survive the write back.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace

TEST(FileManagerUtilsTest, ExistenceWithoutFollowingTheFinalLink)
{
    TempDir dir;
    dir.folder("folder");
    dir.file("file.txt", 3);
    dir.symlink("folder", "link-to-folder");
    dir.symlink("file.txt", "link-to-file");
    dir.symlink("nowhere", "broken-link");
    dir.symlink("loop-b", "loop-a");
    dir.symlink("loop-a", "loop-b");
    dir.fifo("pipe");

    // Two cases fail in different ways when resolved: loop-a can never reach a target, yet its own
    // entry exists, while file.txt/below runs through a regular file and so names nothing.
    struct Case {
        std::string name;
        bool exists;
        bool isDirectory;
        bool isLink;
    } const cases[] = {
        {"folder", true, true, false},        {"file.txt", true, false, false},
        {"link-to-folder", true, true, true},                                      // a link to a folder is a folder
        {"link-to-file", true, false, true},  {"broken-link", true, false, true},  // a broken link exists, as a file
        {"loop-a", true, false, true},        {"pipe", true, false, false},
        {"missing", false, false, false},     {"file.txt/below", false, false, false},
    };
    for (const auto& c : cases) {
        const std::string path = dir.pathOf(c.name);
        // Starting from the opposite of the expected answer exposes a call that leaves the output
        // untouched, also for the paths that do not exist.
        bool isDirectory = !c.isDirectory;  // must be overwritten
        EXPECT_EQ(FileManagerUtils::fileExistsWithoutTraversingSymbolicLinkAtPath(path, &isDirectory), c.exists)
            << c.name;
        EXPECT_EQ(isDirectory, c.isDirectory) << c.name;
        EXPECT_EQ(FileManagerUtils::fileExistsWithoutTraversingSymbolicLinkAtPath(path), c.exists) << c.name;
        EXPECT_EQ(FileManagerUtils::fileExistsWithoutTraversingSymbolicLinkAtPath(path, nullptr), c.exists) << c.name;
        EXPECT_EQ(FileManagerUtils::isFileAtPathSymbolicLink(path), c.isLink) << c.name;
    }
    bool isDirectory = true;
    EXPECT_FALSE(FileManagerUtils::fileExistsWithoutTraversingSymbolicLinkAtPath("", &isDirectory));
    EXPECT_FALSE(isDirectory);
}

TEST(FileManagerUtilsTest, LockedMeansImmutable)
{
    TempDir dir;
    const auto file = dir.file("plain", 1);
    dir.symlink("plain", "link");
    dir.fifo("pipe");
    EXPECT_FALSE(FileManagerUtils::isFileLocked(dir.pathOf("missing")));
    EXPECT_FALSE(FileManagerUtils::isFileLocked(""));
    EXPECT_FALSE(FileManagerUtils::isFileLocked(file));
    EXPECT_FALSE(FileManagerUtils::isFileLocked(dir.pathOf("pipe")));  // answered without opening it (no hang)
    // The skip leaves the test here, after the checks that need no privilege have already run.
    if (!setImmutable(file, true))
        GTEST_SKIP() << "cannot set the immutable flag here";
    EXPECT_TRUE(FileManagerUtils::isFileLocked(file));
    EXPECT_FALSE(FileManagerUtils::isFileLocked(dir.pathOf("link")));  // the link itself carries no flag
    // An immutable file cannot be deleted, even by root, so the flag must come off before the
    // temporary folder can be emptied.
    EXPECT_TRUE(setImmutable(file, false));
    EXPECT_FALSE(FileManagerUtils::isFileLocked(file));
}
