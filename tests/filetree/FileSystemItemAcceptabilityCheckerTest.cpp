/*
 * Checks the two questions the checker answers about an item: whether the item's own hidden flag
 * rules it out, and whether a hidden folder above it does. The paths chosen by the user can lift
 * either objection, and the table runs the same small tree against different sets of them. The
 * tree is built in memory, so no files are needed.
 */
#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"

#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tdl::filetree {
namespace {

// /home/me
//   plain/a.txt
//   .hidden.txt              (hidden file)
//   .config/                 (hidden folder)
//     app.ini
//     .cache/                (hidden folder inside a hidden folder)
//       blob
struct Tree {
    // Members are initialized in the order of declaration, and each child takes the raw pointer of
    // its parent, so a folder must stay above its contents. app.ini and blob are created without
    // the hidden flag; only their folders carry it.
    VolumeSystemItemPtr root = VolumeSystemItem::create("/home/me", 0, 0);
    FolderSystemItemPtr plain = FolderSystemItem::create("plain", root.get(), true, 0, false, 0, false, 0);
    FileSystemItemPtr plainFile = FileSystemItem::create("a.txt", plain.get(), true, 10, 0, false, 10);
    FileSystemItemPtr hiddenFile = FileSystemItem::create(".hidden.txt", root.get(), true, 10, 0, true, 10);
    FolderSystemItemPtr config = FolderSystemItem::create(".config", root.get(), true, 0, false, 0, true, 0);
    FileSystemItemPtr configFile = FileSystemItem::create("app.ini", config.get(), true, 10, 0, false, 10);
    FolderSystemItemPtr cache = FolderSystemItem::create(".cache", config.get(), true, 0, false, 0, true, 0);
    FileSystemItemPtr cacheFile = FileSystemItem::create("blob", cache.get(), true, 10, 0, false, 10);
};

TEST(FileSystemItemAcceptabilityCheckerTest, HiddenItemsCountOnlyWhenChosen)
{
    Tree tree;
    using Paths = FileSystemItemAcceptabilityCheckerImpl::Paths;
    struct Row {
        const char* what;
        std::optional<Paths> chosen;
        // Borrowed from tree, which must outlive the rows.
        const FileSystemItem* item;
        bool acceptable;
        bool byHiddenParent;
    };
    // The nearest hidden folder decides: blob needs .cache itself to be chosen, and .config alone
    // is not enough. Paths are matched as written, so "/home/me/.config/" doesn't match the
    // folder. The hidden file passes the second question in every row because no folder above it
    // is hidden.
    const std::vector<Row> rows = {
        {"plain file, no set", std::nullopt, tree.plainFile.get(), true, true},
        {"plain file, empty set", Paths{}, tree.plainFile.get(), true, true},
        {"hidden file, no set", std::nullopt, tree.hiddenFile.get(), false, true},
        {"hidden file, only its folder chosen", Paths{"/home/me"}, tree.hiddenFile.get(), false, true},
        {"hidden file chosen itself", Paths{"/home/me/.hidden.txt"}, tree.hiddenFile.get(), true, true},
        {"file in hidden folder, no set", std::nullopt, tree.configFile.get(), true, false},
        {"file in hidden folder, folder chosen", Paths{"/home/me/.config"}, tree.configFile.get(), true, true},
        {"file in hidden folder, trailing slash", Paths{"/home/me/.config/"}, tree.configFile.get(), true, false},
        {"file in hidden folder, only a plain ancestor", Paths{"/home/me"}, tree.configFile.get(), true, false},
        {"nested hidden, inner chosen", Paths{"/home/me/.config/.cache"}, tree.cacheFile.get(), true, true},
        {"nested hidden, only outer chosen", Paths{"/home/me/.config"}, tree.cacheFile.get(), true, false},
    };
    for (const Row& row : rows) {
        // A new checker for each row keeps the paths chosen in one row from affecting the next.
        FileSystemItemAcceptabilityCheckerImpl checker;
        checker.setUserSelectedPaths(row.chosen);
        EXPECT_EQ(checker.isAcceptable(*row.item), row.acceptable) << row.what;
        EXPECT_EQ(checker.isAcceptableByHiddenParent(*row.item), row.byHiddenParent) << row.what;
    }
}

}  // namespace
}  // namespace tdl::filetree
