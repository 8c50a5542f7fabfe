#include "filetree/scan/FolderScanner.h"

#include "ManualFolderScan.h"
#include "support/SmallStack.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace tdl::filetree;
using tdl::filetree::testing::ManualFolderScan;
using tdl::testsupport::TempDir;

namespace {

constexpr int kDepth = 5000;
constexpr int kWideAt = 3000;

// Makes in `dir` a chain of kDepth folders "d" (each with a 1-byte file
// "f"). At level kWideAt the chain also holds "wide" with three subfolders of
// one 2-byte file each, so it goes to the pool and is opened by a path of some
// 6,000 bytes; at level 4000 a link out of the tree, a link up the chain and
// a FIFO; at the bottom a 1,000-byte file "last".
bool makeDeepTree(TempDir& dir, const std::string& outside)
{
    auto makeFile = [](int folder, const char* name, std::size_t size) {
        int file = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file < 0)
            return false;
        std::string bytes(size, 'x');
        bool written = ::write(file, bytes.data(), size) == static_cast<ssize_t>(size);
        ::close(file);
        return written;
    };
    auto eachLevel = [&](int fd, int level) {
        if (level == kDepth)
            return makeFile(fd, "last", 1000);
        bool made = makeFile(fd, "f", 1);
        if (made && level == kWideAt) {
            made = ::mkdirat(fd, "wide", 0755) == 0;
            int wide = ::openat(fd, "wide", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            for (const char* sub : {"s1", "s2", "s3"}) {
                made = made && wide >= 0 && ::mkdirat(wide, sub, 0755) == 0;
                int subFd = made ? ::openat(wide, sub, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
                made = made && subFd >= 0 && makeFile(subFd, "g", 2);
                if (subFd >= 0)
                    ::close(subFd);
            }
            if (wide >= 0)
                ::close(wide);
        }
        if (made && level == 4000)
            made = ::symlinkat(outside.c_str(), fd, "out") == 0 && ::symlinkat("../..", fd, "up") == 0 &&
                ::mkfifoat(fd, "pipe", 0644) == 0;
        return made;
    };
    return !dir.folderChain("d", kDepth, eachLevel).empty();
}

}  // namespace

// The scan reads every folder of a tree far deeper than PATH_MAX below its
// root, refuses its links there as anywhere, and does it all (reading,
// totals, releasing the tree) on a 64 KiB stack: nothing on the way recurses
// per level.
TEST(FolderScannerDeepTreeTest, ReadsFiveThousandLevelsBelowTheRootOnASmallStack)
{
    TempDir dir("deep-scan");
    TempDir outside("outside");
    outside.file("secret", 100);
    ASSERT_TRUE(makeDeepTree(dir, outside.path()));

    struct Figures {
        int completions = 0;
        std::size_t batched = 0;
        std::uint64_t folders = 0, files = 0;
        std::int64_t logical = 0, wideLogical = 0;
        int chain = 0;
        bool marked = true, lastFound = false, wideRead = false, linksLeftOut = false;
        std::size_t deepestPathSize = 0;
    } f;
    ASSERT_TRUE(tdl::testsupport::runOnSmallStack([&] {
        ManualFolderScan scan;
        VolumeSystemItemPtr root = scan.run(dir.path());
        f.completions = scan.completions();
        f.batched = scan.batchedFiles();
        if (!root)
            return;
        f.marked = root->hasExcludeContent();
        f.logical = root->logicalSize();
        const FolderSystemItem* folder = root.get();
        for (const FileSystemItem* next = folder->childWithName("d"); next && next->asFolder();
             next = folder->childWithName("d")) {
            folder = next->asFolder();
            ++f.chain;
            if (f.chain == kWideAt) {
                const FileSystemItem* wide = folder->childWithName("wide");
                f.wideRead = wide && wide->asFolder() && wide->asFolder()->numberOfChildren() == 3;
                f.wideLogical = wide ? wide->logicalSize() : 0;
            }
            if (f.chain == 4000)
                f.linksLeftOut = folder->numberOfChildren() == 2;  // "d" and "f" only
        }
        if (const FileSystemItem* last = folder->childWithName("last")) {
            f.lastFound = last->logicalSize() == 1000;
            f.deepestPathSize = last->path().size();
        }
        f.folders = root->countChildDepth();
        f.files = root->getCountOfDeepFilesWithHidden(true);
        root.reset();  // released on the small stack too
    }));
    EXPECT_EQ(f.completions, 1);
    EXPECT_EQ(f.chain, kDepth) << "every level is read";
    EXPECT_TRUE(f.lastFound);
    EXPECT_GT(f.deepestPathSize, static_cast<std::size_t>(2 * PATH_MAX));
    EXPECT_TRUE(f.wideRead) << "the folder handed to the pool deep down is read";
    EXPECT_EQ(f.wideLogical, 3 * 2);
    EXPECT_TRUE(f.linksLeftOut) << "links and the FIFO give no node, the link out is not followed";
    EXPECT_FALSE(f.marked) << "nothing was left unread";
    const std::uint64_t files = kDepth + 1 + 3;
    EXPECT_EQ(f.files, files);
    EXPECT_EQ(f.batched, files);
    EXPECT_EQ(f.folders, 1u + kDepth + 4u + files);
    EXPECT_EQ(f.logical, static_cast<std::int64_t>(kDepth * 1 + 1000 + 3 * 2));
}
