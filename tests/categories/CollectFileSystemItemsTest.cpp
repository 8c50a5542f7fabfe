/*
 * Checks the collecting and the visiting form of the walk against the same kind of in-memory tree:
 * the order of items, the treatment of packages and hidden folders, and the reach of the stop
 * flag. The checker and the accept-all predicate are shared constants, so each test varies only
 * its tree or its callback. Results are compared as ordered lists of names, which makes the
 * walking order part of the contract.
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

// A null parent makes a root. Hidden is an explicit argument here and is not derived from the
// name, so a dotted name alone hides nothing.
FolderSystemItemPtr folder(const std::string& name, FolderSystemItem* parent, bool package = false, bool hidden = false)
{
    return FolderSystemItem::create(name, parent, parent != nullptr, 0, package, 0, hidden, 0);
}
// Returns nothing: the node stays reachable only through its parent, which therefore has to
// outlive the walk.
void file(const std::string& name, FolderSystemItem* parent, bool hidden = false)
{
    FileSystemItem::create(name, parent, true, 10, 0, hidden, 10);
}

std::vector<std::string> names(const std::vector<FileSystemItemPtr>& items)
{
    std::vector<std::string> result;
    for (const auto& item : items)
        result.emplace_back(item->name());
    return result;
}

// Hidden items count only when chosen as scan folders; none are chosen here.
const filetree::FileSystemItemAcceptabilityCheckerImpl kChecker;

const FileSystemItemPredicate kEverything = [](const FileSystemItemPtr&, bool&) { return true; };

TEST(CollectFileSystemItemsTest, FilesOfAFolderComeFirstThenItsSubfoldersLastOneFirst)
{
    auto root = folder("/r", nullptr);
    file("a1", root.get());
    auto b = folder("B", root.get());
    file("b1", b.get());
    file("a2", root.get());
    auto c = folder("C", root.get());
    file("c1", c.get());
    auto d = folder("D", c.get());
    file("d1", d.get());
    file("c2", c.get());

    // The walk goes depth first: the root's files, then C as the last subfolder with its own files
    // and its subfolder D, and B only after all of C is done.
    EXPECT_EQ(names(collectFileSystemItems({root}, kChecker, kEverything)),
              (std::vector<std::string>{"a1", "a2", "c1", "c2", "d1", "b1"}));
    std::vector<std::string> visited;
    visitFileSystemItems({root}, kChecker,
                         [&](const FileSystemItemPtr& item, bool&) { visited.emplace_back(item->name()); });
    EXPECT_EQ(visited, (std::vector<std::string>{"a1", "a2", "c1", "c2", "d1", "b1"})) << "both forms walk alike";
}

TEST(CollectFileSystemItemsTest, PackagesAreOneItemAndRejectedFoldersHideTheirSubtree)
{
    struct Case {
        const char* what;
        bool rootIsPackage;
        bool rootIsHidden;
        std::vector<std::string> expected;
    };
    // Each row builds the same children and changes only the flags and path of the root, so a
    // different result can come only from how the root itself is treated.
    const std::vector<Case> cases = {
        {"a plain root", false, false, {"top.txt", "Tool.app", "inner.txt"}},
        {"a package root is its only item", true, false, {"Viewer.app"}},
        {"the checker is not asked about the root", true, true, {"Viewer.app"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = folder(c.rootIsPackage ? "/x/Viewer.app" : "/x/plain", nullptr, c.rootIsPackage, c.rootIsHidden);
        file("top.txt", root.get());
        // Info.plist is in no expected list: a package is handed out whole and never entered,
        // whether it is the root or lies below it.
        auto bundle = folder("Tool.app", root.get(), true);
        file("Info.plist", bundle.get());
        auto hidden = folder(".cache", root.get(), false, true);
        file("secret.txt", hidden.get());
        file(".dotfile", root.get(), true);
        auto plain = folder("docs", root.get());
        file("inner.txt", plain.get());
        EXPECT_EQ(names(collectFileSystemItems({root}, kChecker, kEverything)), c.expected);
    }
}

TEST(CollectFileSystemItemsTest, TheStopFlagEndsTheWalkOfOneRootOnly)
{
    auto first = folder("/one", nullptr);
    for (const char* name : {"f1", "f2", "f3"})
        file(name, first.get());
    auto sub = folder("sub", first.get());
    file("f4", sub.get());
    auto second = folder("/two", nullptr);
    file("s1", second.get());
    file("s2", second.get());

    std::vector<std::string> asked;
    const auto collected =
        collectFileSystemItems({first, second}, kChecker, [&](const FileSystemItemPtr& item, bool& stop) {
            asked.emplace_back(item->name());
            // The item that sets the flag is still answered for.
            stop = item->name() == "f2" || item->name() == "s1";
            return item->name() != "f1";
        });
    // f1 is asked and declined, f2 is accepted and stops the first root, so neither f3 nor f4 in
    // the subfolder is asked about. s1 is asked because the flag starts clear again, and its own
    // stop leaves out s2.
    EXPECT_EQ(asked, (std::vector<std::string>{"f1", "f2", "s1"}));
    EXPECT_EQ(names(collected), (std::vector<std::string>{"f2", "s1"}));
}

}  // namespace
}  // namespace tdl::categories
