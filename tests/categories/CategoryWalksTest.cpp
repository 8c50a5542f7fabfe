/*
 * Pins down the order in which the shared walk hands out items, what the checker keeps out of it,
 * and how far a stop reaches. The trees exist in memory only, under made-up paths, and the helpers
 * hang each node below a raw parent pointer. The fixture gives each test a fresh root and a
 * checker with no chosen folders, and visited() reduces a walk to names so that whole sequences
 * can be compared.
 */
#include "categories/common/CollectFileSystemItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tdl::categories {
namespace {

using filetree::FileSystemItem;
using filetree::FileSystemItemPtr;
using filetree::FolderSystemItem;
using filetree::FolderSystemItemPtr;

// A leading dot makes the node hidden, which is how the tests get items that the checker refuses.
// The result may be dropped, because the walk reaches the node through its parent.
FileSystemItemPtr addFile(FolderSystemItem* parent, std::string_view name)
{
    return FileSystemItem::create(name, parent, true, 10, 1, name.starts_with('.'), 10);
}

FolderSystemItemPtr addFolder(FolderSystemItem* parent, std::string_view name, bool package = false)
{
    return FolderSystemItem::create(name, parent, true, 0, package, 1, name.starts_with('.'), 0);
}

std::vector<std::string> names(const std::vector<FileSystemItemPtr>& items)
{
    std::vector<std::string> result;
    for (const auto& item : items)
        result.emplace_back(item->name());
    return result;
}

struct CategoryWalksTest : ::testing::Test {
    filetree::FileSystemItemAcceptabilityCheckerImpl checker;
    FolderSystemItemPtr root = FolderSystemItem::create("/scan/one", nullptr, false, 0, false, 1, false, 0);

    std::vector<std::string> visited(const std::vector<FolderSystemItemPtr>& roots)
    {
        std::vector<FileSystemItemPtr> items;
        visitFileSystemItems(roots, checker, [&](const FileSystemItemPtr& item, bool&) { items.push_back(item); });
        return names(items);
    }
};

TEST_F(CategoryWalksTest, FilesOfAFolderComeFirstAndItsLastSubfolderIsWalkedFirst)
{
    addFile(root.get(), "a1");
    auto b = addFolder(root.get(), "B");
    addFile(root.get(), "a2");
    auto c = addFolder(root.get(), "C");
    addFile(b.get(), "b1");
    addFile(c.get(), "c1");
    // a2 was added after B, yet it still comes before anything inside a subfolder.
    EXPECT_EQ(visited({root}), (std::vector<std::string>{"a1", "a2", "c1", "b1"}));
}

TEST_F(CategoryWalksTest, PackagesAreOneItemAndRefusedFoldersHideTheirSubtree)
{
    auto app = addFolder(root.get(), "Tool.app", true);
    addFile(app.get(), "inside");
    auto hidden = addFolder(root.get(), ".cache");
    addFile(hidden.get(), "cached");
    addFile(root.get(), ".hidden");
    auto plain = addFolder(root.get(), "Plain");
    addFile(plain.get(), "shown");
    // Tool.app comes out with the root's own files: walked as a folder, it would follow Plain, the
    // last subfolder.
    EXPECT_EQ(visited({root}), (std::vector<std::string>{"Tool.app", "shown"}));

    // A root that is a package is the only item, whatever the checker says of it.
    auto package = FolderSystemItem::create("/scan/.Hidden.app", nullptr, false, 0, true, 1, true, 0);
    addFile(package.get(), "inside");
    EXPECT_EQ(visited({package, root}), (std::vector<std::string>{".Hidden.app", "Tool.app", "shown"}));
}

TEST_F(CategoryWalksTest, AStopEndsTheRootAtItsNextAcceptedItemAndTheNextRootStartsClear)
{
    addFile(root.get(), "first");
    addFile(root.get(), ".refused");
    addFile(root.get(), "second");
    auto other = FolderSystemItem::create("/scan/two", nullptr, false, 0, false, 1, false, 0);
    addFile(other.get(), "third");
    addFile(other.get(), "fourth");
    // The predicate accepts everything, so the absence of "second" is due to the stop alone, and
    // "third" shows that the flag does not carry over to the next root.
    const auto collected =
        collectFileSystemItems({root, other}, checker, [](const FileSystemItemPtr& item, bool& stop) {
            stop = item->name() == "first" || item->name() == "third";
            return true;
        });
    // The item that set the flag is still taken.
    EXPECT_EQ(names(collected), (std::vector<std::string>{"first", "third"}));

    // ".refused" also ends in 'd', so only the checker can have kept it out.
    const auto some = collectFileSystemItems(
        {root, other}, checker, [](const FileSystemItemPtr& item, bool&) { return item->name().ends_with('d'); });
    EXPECT_EQ(names(some), (std::vector<std::string>{"second", "third"}));
}

}  // namespace
}  // namespace tdl::categories
