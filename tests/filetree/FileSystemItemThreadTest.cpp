/*
 * Checks that nodes of one file tree can be used by several threads at once. The first test lets
 * eight workers mark files in shared branches and then looks for the mark on each folder above
 * them. The second lets eight threads race for data that a node loads on first request, and the
 * third copies and drops counted references in parallel. Workers are joined before results are
 * read, so the expectations themselves need no locking.
 */
#include "filetree/tree/FileSystemItem.h"

#include "TreeTestHelpers.h"
#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace tdl::filetree;
using tdl::filetree::testing::addFile;
using tdl::filetree::testing::addFolder;
using tdl::testsupport::TempDir;

TEST(FileSystemItemThreadTest, MarksFromManyWorkersReachEveryAncestor)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    std::vector<FolderSystemItemPtr> chain;
    std::vector<FileSystemItemPtr> leaves;
    // Eight branches, each a chain of folders sharing the upper levels.
    FolderSystemItem* shared = addFolder(root.get(), "shared").get();
    for (int branch = 0; branch < 8; ++branch) {
        FolderSystemItem* folder = shared;
        for (int level = 0; level < 50; ++level) {
            chain.push_back(addFolder(folder, "d"));
            folder = chain.back().get();
        }
        for (int i = 0; i < 20; ++i)
            leaves.push_back(addFile(folder, "f" + std::to_string(i)));
    }
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            // Worker t takes files t, t+8, t+16 and so on. A branch owns 20 files in a row, so
            // each of the eight workers marks at least two files in every branch, and they climb
            // the same 50 folders at the same time.
            for (std::size_t i = t; i < leaves.size(); i += 8)
                leaves[i]->markThatHasExcludeContent();
        });
    }
    go = true;
    for (auto& w : workers)
        w.join();
    for (const auto& f : chain)
        EXPECT_TRUE(f->hasExcludeContent());
    EXPECT_TRUE(shared->hasExcludeContent());
    EXPECT_TRUE(root->hasExcludeContent());
}

TEST(FileSystemItemThreadTest, LazyDataLoadsOnceUnderConcurrentFirstRequests)
{
    TempDir dir;
    dir.file("photo.PNG", 5);
    auto root = VolumeSystemItem::create(dir.path(), 0, 0);
    auto file = addFile(root.get(), "photo.PNG", 4096, 5);
    std::vector<const FileSystemItemAttributes*> seen(8);
    std::vector<const std::string*> names(8);
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([&, t] {
            seen[t] = &file->treadSafeGetAttributes();
            names[t] = &file->getAutoSelectData();
            (void)file->extension();
            (void)file->isPackage();
        });
    }
    for (auto& w : workers)
        w.join();
    // Addresses are compared, not values: each thread must have been given the one stored object,
    // where equal copies would not do.
    for (int t = 1; t < 8; ++t) {
        EXPECT_EQ(seen[t], seen[0]);
        EXPECT_EQ(names[t], names[0]);
    }
    EXPECT_EQ(*names[0], "photo");
}

TEST(FileSystemItemThreadTest, ReferencesAreCopiedAndReleasedFromManyThreads)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    std::vector<FileSystemItemPtr> files;
    for (int i = 0; i < 64; ++i)
        files.push_back(addFile(root.get(), "f" + std::to_string(i)));
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                std::vector<FileSystemItemPtr> copies(files.begin(), files.end());
                FileSystemItemPtr keepRoot(root.get());
            }
        });
    }
    for (auto& w : workers)
        w.join();
    // The 64 files still hang below the root here, so a count of one also shows that a child's
    // link to its parent is not counted.
    EXPECT_EQ(root->refCountForTesting(), 1u);
    // The last releases happen on another thread than the one that built the tree.
    std::thread releaser([r = std::move(root), f = std::move(files)]() mutable {
        f.clear();
        r.reset();
    });
    releaser.join();
}
