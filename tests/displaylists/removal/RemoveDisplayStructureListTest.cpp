/*
 * Checks how the rows of a remove list are arranged as a plain list, by parent folder or as a
 * folder tree, and how a finished run splits them by result. Tables give the rows as short marked
 * paths; the fixture turns them into display items, builds the structure for the view mode and
 * compares its text form line by line. Further tests cover the edges of the child interface and
 * the path and icon rules that the arrangement and its rows rest on.
 */
#include "displaylists/removal/FolderDisplayStructureList.h"
#include "displaylists/removal/OutlineDisplayStructureList.h"
#include "displaylists/removal/RemoveDisplayItem.h"
#include "displaylists/removal/RemoveFilesDisplayStructureList.h"

#include "RemoveStructureText.h"
#include "displaylists/DisplayListsTestWorld.h"

#include <gtest/gtest.h>

namespace tdl::displaylists {
namespace {

using removal::RemoveItemState;
using removal::RemoveListView;
using testing::describe;

// A row's state in the tables: none, removed ("+") or failed ("!").
RemoveItemState stateOf(char mark)
{
    switch (mark) {
    case '+': return RemoveItemState::removed();
    case '!': return RemoveItemState::failed(std::nullopt);
    default: return RemoveItemState::none();
    }
}

class RemoveDisplayStructureListTest : public ::testing::Test {
protected:
    // Only the path, the directory flag and the state are set. Files are the default, so directory
    // matters just to the icon test.
    std::shared_ptr<RemoveDisplayItem> row(const std::string& path, char state = ' ', bool directory = false)
    {
        removal::RemoveItemSnapshot snapshot{m_world.center->makeTracker(), {}, {}};
        snapshot.content.url = path;
        snapshot.content.isDirectory = directory;
        snapshot.data.state = stateOf(state);
        return RemoveDisplayItem::create(snapshot);
    }
    // `rows` as "path" or "path+" / "path!".
    RemoveFilesDisplayStructureList::Rows rows(const std::vector<std::string>& marked)
    {
        RemoveFilesDisplayStructureList::Rows made;
        for (const auto& entry : marked) {
            // An entry must not be empty, since back() needs a character. A trailing "+" or "!" is
            // always read as a mark, so a path that really ends in one cannot be written in these
            // tables.
            const char last = entry.back();
            const bool hasMark = last == '+' || last == '!';
            made.push_back(row(hasMark ? entry.substr(0, entry.size() - 1) : entry, hasMark ? last : ' '));
        }
        return made;
    }
    static std::shared_ptr<RemoveFilesDisplayStructureList> structure(RemoveListView mode,
                                                                      const RemoveFilesDisplayStructureList::Rows& rows)
    {
        // The plain list is the base class itself, so its case leaves the switch and is built
        // below; the two other modes are derived from it and fit the same return type.
        switch (mode) {
        case RemoveListView::outline: return std::make_shared<OutlineDisplayStructureList>(rows, true);
        case RemoveListView::folders: return std::make_shared<FolderDisplayStructureList>(rows, true);
        case RemoveListView::plane: break;
        }
        return std::make_shared<RemoveFilesDisplayStructureList>(rows, true);
    }

    // Each test gets a fresh world, whose center supplies the trackers of the rows.
    testing::ListsWorld m_world;
};

TEST_F(RemoveDisplayStructureListTest, TheViewModesArrangeTheRowsAndSplitThemByResult)
{
    struct Case {
        const char* what;
        RemoveListView mode;
        std::vector<std::string> rows;
        std::vector<std::string> expected;
    };
    // x and z share /a/b with y between them, so a mode that groups has to gather rows that are
    // not neighbours. The parent of /top is / itself, which the folder view shows as a folder and
    // the outline does not.
    const std::vector<std::string> untouched{"/a/b/x", "/a/c/y", "/a/b/z", "/top"};
    // Headers appear only when the rows fall into two parts, removed ones and all others; a list
    // of one kind is shown without any. Failed and untouched rows count together as Not Removed.
    // Each part is then arranged by itself, so one folder can occur twice: with /a/b/x removed and
    // /a/b/z untouched, [/a/b] stands under both headers.
    const std::vector<Case> cases{
        {"plain, before a run", RemoveListView::plane, untouched, {"/a/b/x", "/a/c/y", "/a/b/z", "/top"}},
        {"folders: one per parent, in the order first seen, rows in order",
         RemoveListView::folders,
         untouched,
         {"[/a/b]", "  /a/b/x", "  /a/b/z", "[/a/c]", "  /a/c/y", "[/]", "  /top"}},
        {"outline: a level per folder, sub-folders before files, files in / last",
         RemoveListView::outline,
         untouched,
         {"[/a]", "  [/a/b]", "    /a/b/x", "    /a/b/z", "  [/a/c]", "    /a/c/y", "/top"}},
        {"outline: every level of a deeper path has its node",
         RemoveListView::outline,
         {"/Users/a/x/f1", "/Users/a/y/f2"},
         {"[/Users]", "  [/Users/a]", "    [/Users/a/x]", "      /Users/a/x/f1", "    [/Users/a/y]",
          "      /Users/a/y/f2"}},
        {"three removed, one failed: Not Removed first",
         RemoveListView::plane,
         {"/a/b/x!", "/a/c/y+", "/a/b/z+", "/top+"},
         {"Not Removed:", "  /a/b/x", "Removed:", "  /a/c/y", "  /a/b/z", "  /top"}},
        {"rows the run did not touch stay, under Not Removed",
         RemoveListView::folders,
         {"/a/b/x+", "/a/c/y!", "/a/b/z", "/top+"},
         {"Not Removed:", "  [/a/c]", "    /a/c/y", "  [/a/b]", "    /a/b/z", "Removed:", "  [/a/b]", "    /a/b/x",
          "  [/]", "    /top"}},
        {"each part is a tree of its own",
         RemoveListView::outline,
         {"/a/b/x+", "/a/c/y!", "/a/b/z+", "/top"},
         {"Not Removed:", "  [/a]", "    [/a/c]", "      /a/c/y", "  /top", "Removed:", "  [/a]", "    [/a/b]",
          "      /a/b/x", "      /a/b/z"}},
        {"all removed: no headers", RemoveListView::plane, {"/a/b/x+", "/a/c/y+"}, {"/a/b/x", "/a/c/y"}},
        {"all failed: no single Not Removed header",
         RemoveListView::folders,
         {"/a/b/x!", "/a/c/y!"},
         {"[/a/b]", "  /a/b/x", "[/a/c]", "  /a/c/y"}},
        {"removed and untouched only: the untouched under Not Removed",
         RemoveListView::plane,
         {"/a/b/x+", "/a/c/y"},
         {"Not Removed:", "  /a/c/y", "Removed:", "  /a/b/x"}},
        {"no rows", RemoveListView::outline, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The structure is read only through its count and child calls, so the comparison also
        // covers nesting: each level adds two spaces.
        EXPECT_EQ(describe(*structure(c.mode, rows(c.rows))), c.expected);
    }
}

TEST_F(RemoveDisplayStructureListTest, TheOutlineInterfaceAnswersOnlyForItsNodes)
{
    for (auto mode : {RemoveListView::plane, RemoveListView::folders, RemoveListView::outline}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // One removed and one failed row give two result headers in every mode, so the same root
        // checks hold for all three.
        auto list = structure(mode, rows({"/a/b/x+", "/a/c/y!"}));
        EXPECT_FALSE(list->isListSupportAutoSelectAction());
        ASSERT_EQ(list->numberOfChildren(nullptr), 2u);
        // Indexes just past the end and below zero must both answer null instead of reaching into
        // the list.
        EXPECT_EQ(list->child(2, nullptr), nullptr);
        EXPECT_EQ(list->child(-1, nullptr), nullptr);
        const auto header = list->child(0, nullptr);
        ASSERT_NE(std::dynamic_pointer_cast<RemoveResultGroupItem>(header), nullptr);
        // Each header has a single child here: the row itself, its folder, or /a as the top of the
        // tree. Index 1 is therefore out of range in every mode.
        EXPECT_EQ(list->child(1, header.get()), nullptr);
        const auto rowsFound = testing::rowsOf(*list);
        ASSERT_EQ(rowsFound.size(), 2u);
        EXPECT_EQ(list->numberOfChildren(rowsFound[0].get()), 0u) << "a row has no children";
        EXPECT_EQ(list->child(0, rowsFound[0].get()), nullptr);
    }

    // None of these rows has been removed, so the tree stands without result headers. The
    // dictionary must lead from a path to the node of that same path.
    OutlineDisplayStructureList outline(rows({"/a/b/x", "/a/c/y", "/top"}), true);
    std::vector<std::string> folders;
    for (const auto& [path, node] : outline.outlineDictionary()) {
        EXPECT_EQ(node->path(), path);
        folders.push_back(path);
    }
    // Sorted first so that the comparison does not depend on the order in which the dictionary is
    // walked.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"/a", "/a/b", "/a/c"})) << "no node for / itself";
}

TEST_F(RemoveDisplayStructureListTest, TheParentFolderOfAPath)
{
    // Trailing and doubled slashes are dropped, so "/a/b/" and "/a//b" both give "/a". A name
    // without a slash has an empty parent. "/" and the empty path return themselves, so a loop
    // that climbs by this function has to stop there.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/a/b/x", "/a/b"}, {"/top", "/"}, {"/", "/"}, {"/a/b/", "/a"}, {"/a//b", "/a"}, {"name", ""}, {"", ""},
    };
    for (const auto& [path, parent] : cases)
        EXPECT_EQ(RemoveFilesDisplayStructureList::parentFolderPath(path), parent) << path;
}

TEST_F(RemoveDisplayStructureListTest, ARowsIconIsTheFolderOrItsNamesExtension)
{
    // For a directory the extension stays empty even when the name has one, so the folder must not
    // get the icon of a picture.
    EXPECT_EQ(row("/a/Photos.jpg", ' ', true)->icon(), (RemoveItemIcon{true, ""})) << "a folder whatever its name";
    // Only what follows the last dot of the last path part counts, in lower case: "archive.tar.gz"
    // gives "gz". A dot at the end gives nothing, and the dot in the folder "/a.d" must not be
    // taken for the extension of "noext".
    const std::vector<std::pair<std::string, std::string>> files{
        {"/a/Report.PDF", "pdf"}, {"/a/archive.tar.gz", "gz"}, {"/a/README", ""},
        {"/a/trailing.", ""},     {"/a.d/noext", ""},
    };
    for (const auto& [path, extension] : files)
        EXPECT_EQ(row(path)->icon(), (RemoveItemIcon{false, extension})) << path;
}

}  // namespace
}  // namespace tdl::displaylists
