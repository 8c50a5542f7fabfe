#include "filetree/scan/FolderScanner.h"

#include "ManualFolderScan.h"
#include "foundation/SerialQueue.h"
#include "platform/linux/LinuxBulkDirectoryReader.h"
#include "platform/linux/LinuxBulkDirectoryRoot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace tdl::filetree;
using tdl::filetree::testing::ManualFolderScan;
using tdl::testsupport::TempDir;

namespace {

const FileSystemItem* at(const FileSystemItem* folder, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names)
        folder = folder && folder->asFolder() ? folder->asFolder()->childWithName(name) : nullptr;
    return folder;
}

}  // namespace

// One 1 MiB file with 99 more links spread over the tree: the folders add it
// up once, where du would, while every row still shows the file's own size.
TEST(FolderScannerHardLinkTest, AFileWithManyLinksCountsOnceInTheTotals)
{
    constexpr std::int64_t kSize = 1 << 20;
    TempDir dir("links");
    dir.file("m/original", kSize);
    for (int i = 0; i < 99; ++i)
        dir.hardLink("m/original", (i % 3 == 0 ? "a/" : i % 3 == 1 ? "b/" : "c/d/") + std::to_string(i));
    dir.file("b/own", 10);
    dir.file("lone", 7);
    dir.hardLink("lone", "../lone-outside-" + std::to_string(::getpid()));  // the other link is outside the scan
    struct Remove {
        std::string path;
        ~Remove() { ::unlink(path.c_str()); }
    } outsideLink{dir.pathOf("../lone-outside-" + std::to_string(::getpid()))};

    ManualFolderScan scan;
    VolumeSystemItemPtr root = scan.run(dir.path());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->logicalSize(), kSize + 10 + 7);
    EXPECT_GE(root->gettotalsize(), kSize);
    EXPECT_LT(root->gettotalsize(), 2 * kSize) << "allocated bytes count once too";
    // The link with the smallest path counts: "a/0", the same on every scan.
    EXPECT_EQ(at(root.get(), {"a"})->logicalSize(), kSize);
    EXPECT_EQ(at(root.get(), {"b"})->logicalSize(), 10);
    EXPECT_EQ(at(root.get(), {"c"})->logicalSize(), 0);
    EXPECT_EQ(at(root.get(), {"m"})->logicalSize(), 0);
    EXPECT_FALSE(at(root.get(), {"a", "0"})->isAdditionalHardLink());
    for (auto path :
         {std::initializer_list<std::string_view>{"m", "original"}, {"a", "3"}, {"b", "1"}, {"c", "d", "2"}}) {
        const FileSystemItem* link = at(root.get(), path);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->logicalSize(), kSize) << link->path() << ": its row shows the file's size";
        EXPECT_TRUE(link->isAdditionalHardLink()) << link->path();
    }
    EXPECT_FALSE(at(root.get(), {"lone"})->isAdditionalHardLink());
    EXPECT_EQ(scan.batchedFiles(), 100u + 2u) << "every link is still a file of the tree";

    // Removing a link that is not counted frees nothing; removing the counted one lowers every ancestor.
    auto* c = const_cast<FolderSystemItem*>(at(root.get(), {"c", "d"})->asFolder());
    EXPECT_TRUE(c->removeChildAndRecalc(c->childWithName("2")));
    EXPECT_EQ(root->logicalSize(), kSize + 10 + 7);
    auto* a = const_cast<FolderSystemItem*>(at(root.get(), {"a"})->asFolder());
    EXPECT_TRUE(a->removeChildAndRecalc(a->childWithName("0")));
    EXPECT_EQ(a->logicalSize(), 0);
    EXPECT_EQ(root->logicalSize(), 10 + 7);
}

namespace {

// Reads like ::statx, but an entry named "b" fails with EIO and one named
// "e" with ESTALE, as on a network or FUSE file system in trouble.
int flakyStatx(int folderFd, const char* name, int flags, unsigned int mask, struct statx* result)
{
    if (std::strcmp(name, "b") == 0 || std::strcmp(name, "e") == 0) {
        errno = name[0] == 'b' ? EIO : ESTALE;
        return -1;
    }
    return ::statx(folderFd, name, flags, mask, result);
}

class FlakyRoot final : public tdl::platform::BulkDirectoryRoot {
public:
    explicit FlakyRoot(std::shared_ptr<tdl::platform::LinuxBulkDirectoryRoot> real) : m_real(std::move(real)) {}
    std::unique_ptr<tdl::platform::BulkDirectoryReader> makeReader() const override
    {
        return std::make_unique<tdl::platform::LinuxBulkDirectoryReader>(m_real, &flakyStatx);
    }
    std::optional<tdl::platform::ScanRootIdentity> identity() const override { return m_real->identity(); }

private:
    std::shared_ptr<tdl::platform::LinuxBulkDirectoryRoot> m_real;
};

}  // namespace

// An entry whose attributes cannot be read is left out, the rest of its
// folder is still read, and the folder (with its ancestors) is marked as not
// wholly read instead of passing for complete.
TEST(FolderScannerUnreadableEntryTest, OneUnreadableEntrySkipsItAndMarksItsFolder)
{
    TempDir dir("flaky");
    for (const char* path :
         {"flaky/a", "flaky/b", "flaky/c", "flaky/inner/x", "flaky/z", "calm/a", "calm/y/e", "calm/y/w"})
        dir.file(path, 1);
    ManualFolderScan scan;
    VolumeSystemItemPtr root = scan.run(dir.path(), [](const std::string& path) {
        auto opened = tdl::platform::LinuxBulkDirectoryRoot::open(path);
        if (!opened)
            return tdl::foundation::Result<std::shared_ptr<tdl::platform::BulkDirectoryRoot>, int>(
                tdl::foundation::Failure{opened.error()});
        return tdl::foundation::Result<std::shared_ptr<tdl::platform::BulkDirectoryRoot>, int>(
            std::make_shared<FlakyRoot>(std::move(opened).value()));
    });
    ASSERT_TRUE(root);
    const FileSystemItem* flaky = at(root.get(), {"flaky"});
    ASSERT_TRUE(flaky);
    EXPECT_EQ(flaky->numberOfChildren(), 4u) << "a, c, inner and z: the entries after the failing one too";
    EXPECT_TRUE(at(flaky, {"z"}));
    EXPECT_FALSE(at(flaky, {"b"}));
    EXPECT_TRUE(flaky->hasExcludeContent());
    EXPECT_FALSE(at(flaky, {"inner"})->hasExcludeContent());
    EXPECT_TRUE(at(root.get(), {"calm", "y"})->hasExcludeContent()) << "ESTALE alike";
    EXPECT_EQ(at(root.get(), {"calm", "y"})->numberOfChildren(), 1u);
    EXPECT_TRUE(at(root.get(), {"calm"})->hasExcludeContent()) << "the mark climbs";
    EXPECT_FALSE(at(root.get(), {"calm", "a"})->hasExcludeContent());
    EXPECT_TRUE(root->hasExcludeContent());
    EXPECT_EQ(root->logicalSize(), 6);
}

namespace {

// Counts the batched files; hands the root over through a promise.
class PromisingListener final : public FolderScannerListener {
public:
    void onScannerFoundFiles(FolderScanner&, std::vector<FileSystemItemPtr> files) override
    {
        batched.fetch_add(files.size());
    }
    void onScannerCompletedScanItem(FolderScanner&, VolumeSystemItemPtr root) override
    {
        completed.set_value(std::move(root));
    }
    std::atomic<std::size_t> batched{0};
    std::promise<VolumeSystemItemPtr> completed;
};

}  // namespace

// The most workers the scanner runs, on a tree wide enough to keep them all
// busy: the tree holds what a walk of the folder (as find does it) finds, and
// links read by different workers still count once.
TEST(FolderScannerWorkersThreadTest, SixteenWorkersFindWhatAWalkFinds)
{
    TempDir dir("workers");
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 5; ++b)
            for (int c = 0; c < 4; ++c)
                for (int f = 0; f < 3; ++f)
                    dir.file("a" + std::to_string(a) + "/b" + std::to_string(b) + "/c" + std::to_string(c) + "/f" +
                                 std::to_string(f),
                             100);
    for (int a = 0; a < 6; ++a)
        dir.hardLink("a0/b0/c0/f0", "a" + std::to_string(a) + "/link");
    std::size_t walkedFiles = 0, walkedFolders = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        (entry.is_directory() ? walkedFolders : walkedFiles) += 1;

    FolderScannerEnvironment environment;
    auto main = std::make_shared<tdl::foundation::SerialQueue>("test.main");
    environment.mainQueue = main;
    environment.countOfWorkers = 16;
    environment.openRoot = tdl::platform::LinuxBulkDirectoryRoot::opener();
    auto listener = std::make_shared<PromisingListener>();
    auto rootDelivered = listener->completed.get_future();
    auto scanner = FolderScanner::create(dir.path(), nullptr, listener, environment);
    VolumeSystemItemPtr root = rootDelivered.get();
    main->sync([] {});
    const std::size_t batched = listener->batched.load();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->countChildDepth(), 1 + walkedFiles + walkedFolders);
    EXPECT_EQ(root->getCountOfDeepFilesWithHidden(true), walkedFiles);
    EXPECT_EQ(batched, walkedFiles);
    EXPECT_EQ(root->logicalSize(), 6 * 5 * 4 * 3 * 100) << "the six links add nothing";
    EXPECT_FALSE(root->hasExcludeContent());
    EXPECT_EQ(scanner->workersController()->workers().size(), 16u);
}
