#include "filetree/tree/NodeMemory.h"

#include "TreeTestHelpers.h"
#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace tdl::filetree;
using tdl::filetree::testing::addFile;
using tdl::filetree::testing::addFolder;

namespace {

// Four threads each fill a folder of `root` with `files` files, as scan
// workers do, and end.
std::vector<FolderSystemItemPtr> fillOnWorkers(const VolumeSystemItemPtr& root, int files)
{
    std::vector<FolderSystemItemPtr> folders;
    for (int t = 0; t < 4; ++t)
        folders.push_back(addFolder(root.get(), "w" + std::to_string(t)));
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < files; ++i)
                addFile(folders[static_cast<std::size_t>(t)].get(), "file-" + std::to_string(i) + ".dat", i, i);
        });
    for (auto& worker : workers)
        worker.join();
    return folders;
}

}  // namespace

TEST(NodeMemoryThreadTest, ATreeMadeOnEndedThreadsAndFreedOnAnotherGivesEveryChunkBack)
{
    const std::size_t before = NodeMemory::reservedBytes();
    std::thread owner([&] {
        auto root = VolumeSystemItem::create("/r", 0, 0);
        // Enough files per worker for several chunks each.
        auto folders = fillOnWorkers(root, 40'000);
        EXPECT_EQ(folders[2]->childrenArray().size(), 40'000u);
        EXPECT_EQ(folders[2]->childrenArray()[39'999]->name(), "file-39999.dat");
        EXPECT_EQ(folders[2]->childrenArray()[39'999]->logicalSize(), 39'999);
        folders.clear();
        std::thread releaser([root = std::move(root)]() mutable { root.reset(); });
        releaser.join();
        NodeMemory::retireCurrentChunk();  // the folders and the root were made here
    });
    owner.join();
    EXPECT_EQ(NodeMemory::reservedBytes(), before);
}

TEST(NodeMemoryThreadTest, ANodeHeldPastItsTreeKeepsItsChunkAndItsContentUntilItGoes)
{
    const std::size_t before = NodeMemory::reservedBytes();
    FileSystemItemPtr kept;
    std::thread owner([&] {
        auto root = VolumeSystemItem::create("/r", 0, 0);
        auto folders = fillOnWorkers(root, 5'000);
        kept = folders[1]->childrenArray()[1234];
        folders.clear();
        root.reset();
        NodeMemory::retireCurrentChunk();
    });
    owner.join();
    // The rest of the tree is gone; the node's room was not handed out again.
    if (NodeMemory::usesChunks()) {
        EXPECT_GT(NodeMemory::reservedBytes(), before);
    }
    EXPECT_EQ(kept->name(), "file-1234.dat");
    EXPECT_EQ(kept->logicalSize(), 1234);
    kept.reset();
    EXPECT_EQ(NodeMemory::reservedBytes(), before);
}

TEST(NodeMemoryThreadTest, ANameLargerThanASharedChunkTakesItsOwnAndGivesItBack)
{
    const std::size_t before = NodeMemory::reservedBytes();
    std::thread owner([&] {
        // Larger than one chunk: its chunk spans several.
        const std::string path = "/" + std::string(NodeMemory::kChunkBytes + 100, 'p');
        auto root = VolumeSystemItem::create(path, 0, 0);
        auto small = addFile(root.get(), "small.dat", 7);
        // Compared as a whole: a failure would print a million letters.
        EXPECT_TRUE(root->path() == path);
        EXPECT_TRUE(small->path() == path + "/small.dat");
        small.reset();
        root.reset();
        NodeMemory::retireCurrentChunk();
    });
    owner.join();
    EXPECT_EQ(NodeMemory::reservedBytes(), before);
}
