/*
 * Checks the presenter through the list harness: which item is selected after rows go, move or are
 * searched by predicate, and which page actions the keys turn into. Tests show a structure through
 * the presenter, act on the view or the structure, and read the result from the presenter and from
 * the harness's recording listener. Selection notices are delayed, so passNoticeDelay comes before
 * any check that depends on them.
 */
#include "ui/views/lists/DisplayListPresenterImpl.h"

#include "ListHarness.h"

#include "ui/views/lists/FileListTableViewConfig.h"
#include "ui/views/lists/GroupListTableViewConfig.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using ui::ResponderAction;

namespace {

// The empty weak pointer means there is no action provider; these tests do not click section
// boxes.
std::shared_ptr<ui::FileListTableViewConfig> fileListConfig()
{
    return std::make_shared<ui::FileListTableViewConfig>(
        false, std::weak_ptr<ui::GroupListDisplayItemCellPainterActionProvider>());
}

}  // namespace

TEST(DisplayListPresenterImplTest, TheNeighbourIsSelectedWhenTheSelectedRowGoes)
{
    struct Case {
        const char* name;
        int selected;
        int expectedFile;  // index into the files of the selection after the removal
    };
    // A middle row gives way to the row above it; the first row to the one
    // that was below it (now the first).
    for (const Case c : {Case{"middle", 2, 1}, Case{"first", 0, 1}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own harness, so notices and selection start fresh.
        ListHarness list(fileListConfig());
        std::vector<TestStructure::Item> files;
        for (int i = 0; i < 4; ++i)
            files.push_back(list.maker.file("/d/f" + std::to_string(i)));
        auto structure = std::make_shared<TestStructure>(files);
        list.presenter->displayStructure(structure);
        list.outline().selectRow(c.selected);
        list.passNoticeDelay();
        EXPECT_EQ(structure->selectedItem(), files[static_cast<std::size_t>(c.selected)]);
        // The initial selection and selectRow follow each other without a delay between them, so
        // they give one notice together.
        EXPECT_EQ(list.listener.selectionNotices, 1);

        auto remaining = files;
        remaining.erase(remaining.begin() + c.selected);
        structure->replaceRoots(remaining);
        // The index is into the original files, not into what remains. Removing f2 leaves f0, f1,
        // f3 and selects f1, the row above. Removing f0 has nothing above it, so f1 is selected,
        // now at row 0.
        EXPECT_EQ(list.presenter->selectedItem(), files[static_cast<std::size_t>(c.expectedFile)]);
    }
}

TEST(DisplayListPresenterImplTest, TheSameItemStaysSelectedAndSelectItemFindsByPredicate)
{
    ListHarness list(fileListConfig());
    auto a = list.maker.file("/d/a"), b = list.maker.file("/d/b"), c = list.maker.file("/d/c");
    auto structure = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{a, b, c});
    list.presenter->displayStructure(structure);
    // The predicate compares addresses, so it matches this very object and not an item with equal
    // content.
    list.presenter->selectItem([&](const displaylists::BaseListDisplayItem& item) { return &item == c.get(); });
    EXPECT_EQ(list.presenter->selectedItem(), c);
    list.passNoticeDelay();
    // c moves from row 2 to row 0 and b disappears, so the selection must follow the item and not
    // the row number.
    structure->replaceRoots({c, a});
    EXPECT_EQ(list.presenter->selectedItem(), c);
    // No match: the selection stays.
    list.presenter->selectItem([](const displaylists::BaseListDisplayItem&) { return false; });
    EXPECT_EQ(list.presenter->selectedItem(), c);
    // A file at the root of a flat list has no section parent.
    EXPECT_EQ(list.presenter->parentOfSelectedItem(), nullptr);
}

TEST(DisplayListPresenterImplTest, KeysBecomeFocusMovesForThePage)
{
    struct Case {
        const char* name;
        bool groupList;
        Qt::Key key;
        std::vector<ResponderAction> expected;
    };
    // An empty expected list means that the key must send no action to the page.
    const Case cases[] = {
        {"Right in a file list", false, Qt::Key_Right, {ResponderAction::moveToNextPresenter}},
        {"Tab follows the window's focus chain", false, Qt::Key_Tab, {}},
        {"Right in a group list", true, Qt::Key_Right, {ResponderAction::moveToNextPresenter}},
        {"Left", true, Qt::Key_Left, {ResponderAction::moveToPrevPresenter}},
        {"Space in a group list", true, Qt::Key_Space, {ResponderAction::moveToNextAndShowPreview}},
        {"Space in a file list previews", false, Qt::Key_Space, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<ui::DisplayListOutlineViewConfig> config;
        if (c.groupList)
            config = std::make_shared<ui::GroupListTableViewConfig>();
        else
            config = fileListConfig();
        ListHarness list(config);
        // The row kind has to fit the configuration. Both branches are converted to Item because a
        // conditional expression needs one common type.
        TestStructure::Item row = c.groupList ? TestStructure::Item(list.maker.group("/d/a", 2, 0, 10))
                                              : TestStructure::Item(list.maker.file("/d/a"));
        list.presenter->displayStructure(std::make_shared<TestStructure>(std::vector<TestStructure::Item>{row}));
        list.outline().setFocus();
        QTest::keyClick(&list.outline(), c.key);
        // Comparing the whole vector also catches an extra or repeated action.
        EXPECT_EQ(list.listener.actions, c.expected);
    }
}
