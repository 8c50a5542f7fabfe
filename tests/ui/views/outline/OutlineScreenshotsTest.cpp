/*
 * Draws lists of made-up rows in the state a user could leave them in and saves a picture of each
 * window. A test hands a view config and a window size to a ListHarness, makes its rows with the
 * harness's maker, arranges them in a structure and gives that to the presenter. Selection and
 * hover come only after the structure is displayed, because both address rows by number. The one
 * thing checked is that the picture could be saved; how it looks is left to whoever opens it.
 */
#include "ListHarness.h"

#include "displaylists/sections/DuplicatesSectionDisplayItemImpl.h"
#include "displaylists/sections/SameNamesGroupDisplayItemSectionImpl.h"
#include "displaylists/structures/SameNamesDisplayListModelProxyListStructureDisplayItem.h"
#include "ui/views/lists/FileListTableViewConfig.h"
#include "ui/views/lists/FileListWithGroupsTableViewConfig.h"
#include "ui/views/lists/GroupListTableViewConfig.h"
#include "ui/views/lists/SameNamesGroupListTableViewConfig.h"

#include "ui/support/Screenshots.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

// The lists as a user sees them: `make screenshots` writes them to
// build/screenshots/; in a plain run they are rendered and dropped.

using namespace tdl;
using namespace tdl::uitest;
using displaylists::SameNamesDisplayListModelProxyListStructureDisplayItem;

namespace {

// The home of whoever runs the test, so the paths in the pictures differ between machines. It is
// set before any test runs, which works because QDir::homePath needs no application object.
const std::string kHome = QDir::homePath().toStdString();

// Only the height comes from the row; the pointer goes to the middle of the viewport's width, so
// it lands on the row whatever its columns are.
void hover(ListHarness& list, int row)
{
    QTest::mouseMove(list.outline().viewport(),
                     QPoint(list.outline().viewport()->width() / 2, list.rowCentre(row).y()));
}

// Qt gives a widget the keyboard focus only in the active window, hence the order: window first,
// then the list.
void focus(ListHarness& list)
{
    list.window.activateWindow();
    list.outline().setFocus();
}

}  // namespace

TEST(OutlineScreenshotsTest, FileList)
{
    // The empty weak pointer means the config has no action provider to lock.
    auto config = std::make_shared<ui::FileListTableViewConfig>(
        true, std::weak_ptr<ui::GroupListDisplayItemCellPainterActionProvider>());
    config->setCanDisableLastItem(true);
    ListHarness list(config, QSize(760, 470));
    // The section's state is passed in by hand, not worked out from the rows below it.
    auto today = std::make_shared<TestSection>("Larger than 1 GB", model::SelectionState::mixed);
    auto earlier = std::make_shared<TestSection>("100 MB to 1 GB", model::SelectionState::deselected);
    auto f1 = list.maker.file(kHome + "/Videos/Holiday 2023/beach-drone-4k.mov", 3'480'000'000, true);
    auto f2 = list.maker.file(kHome + "/Downloads/debian-12.5.0-amd64-DVD-1.iso", 3'900'000'000);
    // Markup in a name must show as written. The second tag has no slash, since a slash would
    // split the name into two path components.
    auto f3 = list.maker.file(kHome + "/Documents/Projects/2018/<b>draft<b> backup.tar.gz", 1'250'000'000);
    auto f4 = list.maker.file(kHome + "/Music/Live sets/festival-mix.flac", 612'000'000, false, true);
    auto f5 = list.maker.file("/media/ann/Backup/Photos/archive-2019.zip", 245'700'000);
    auto structure = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{today, earlier});
    structure->children(today, {f1, f2, f3}).children(earlier, {f4, f5});
    list.presenter->displayStructure(structure);
    focus(list);
    // Rows count depth first with the sections included: 0 is `today`, 1 to 3 are f1 to f3, 4 is
    // `earlier`. So f2 is selected and row 5, under the pointer, is f4.
    list.outline().selectRow(2);
    hover(list, 5);
    EXPECT_TRUE(saveScreenshot(list.window, QStringLiteral("list-files")));
}

TEST(OutlineScreenshotsTest, DuplicateGroupList)
{
    auto config = std::make_shared<ui::GroupListTableViewConfig>();
    ListHarness list(config, QSize(420, 400));
    auto g1 = list.maker.group(kHome + "/Pictures/IMG_2041.JPG", 3, 1, 14'300'000);
    auto g2 = list.maker.group(kHome + "/Documents/tax-return-2023.pdf", 2, 0, 3'100'000);
    auto g3 =
        list.maker.group(kHome + "/Pictures/Session/IMG_0001.HEIC", 12, 4, 58'000'000, model::GroupNameType::date);
    auto g4 = list.maker.group(kHome + "/Music/track01.mp3", 1234, 0, 950'000);
    // A section gets its groups here and the structure gets the same ones below; the two lists
    // have to agree.
    auto big = std::make_shared<displaylists::DuplicatesSectionDisplayItemImpl>(
        "10 MB to 500 MB", std::vector<std::shared_ptr<displaylists::GroupDisplayItem>>{g1, g3});
    auto small = std::make_shared<displaylists::DuplicatesSectionDisplayItemImpl>(
        "1 MB to 10 MB", std::vector<std::shared_ptr<displaylists::GroupDisplayItem>>{g2, g4});
    auto structure = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{big, small});
    structure->children(big, {g1, g3}).children(small, {g2, g4});
    list.presenter->displayStructure(structure);
    focus(list);
    // Selects g3, the second group of `big`; row 3 is the `small` section, so the pointer on row 4
    // is over g2.
    list.outline().selectRow(2);
    hover(list, 4);
    EXPECT_TRUE(saveScreenshot(list.window, QStringLiteral("list-groups")));
}

TEST(OutlineScreenshotsTest, SameNameLists)
{
    {
        // The block destroys this harness and its window before the second list is built, so the
        // two never compete for activation.
        auto config = std::make_shared<ui::SameNamesGroupListTableViewConfig>();
        ListHarness list(config, QSize(420, 330));
        auto g1 = list.maker.sameNamesGroup(kHome + "/Documents/notes.txt", 5, 2, 48'000);
        auto g2 = list.maker.sameNamesGroup(kHome + "/Pictures/cover.jpg", 3, 0, 2'400'000);
        auto g3 = list.maker.sameNamesGroup(kHome + "/src/README.md", 9, 0, 61'000);
        auto section = std::make_shared<displaylists::SameNamesGroupDisplayItemSectionImpl>(
            "Today", std::vector<std::shared_ptr<displaylists::SameNamesGroupDisplayItem>>{g1, g2});
        auto older = std::make_shared<displaylists::SameNamesGroupDisplayItemSectionImpl>(
            "Last 30 days", std::vector<std::shared_ptr<displaylists::SameNamesGroupDisplayItem>>{g3});
        auto structure = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{section, older});
        structure->children(section, {g1, g2}).children(older, {g3});
        list.presenter->displayStructure(structure);
        // The window is activated, but the list gets neither focus nor pointer here, unlike in the
        // other pictures.
        list.window.activateWindow();
        list.outline().selectRow(1);
        EXPECT_TRUE(saveScreenshot(list.window, QStringLiteral("list-same-name-groups")));
    }
    auto config = std::make_shared<ui::FileListWithGroupsTableViewConfig>();
    config->setCanDisableLastItem(true);
    ListHarness list(config, QSize(760, 560));
    // Group keys: entries with the same key belong together, and the last entry, with no key,
    // belongs to no group.
    const std::uintptr_t a = 1, b = 2;
    std::vector<SameNamesDisplayListModelProxyListStructureDisplayItem::Entry> entries{
        {list.maker.sameNamesFile(kHome + "/Documents/notes.txt", 16'000, true), a},
        {list.maker.sameNamesFile(kHome + "/Backup/Documents/notes.txt", 16'000), a},
        {list.maker.sameNamesFile(kHome + "/Desktop/old/notes.txt", 16'000, false, true), a},
        {list.maker.sameNamesFile(kHome + "/Projects/app/notes.txt", 4'000), b},
        {list.maker.sameNamesFile(kHome + "/Projects/app-copy/notes.txt", 4'000, true), b},
        {list.maker.sameNamesFile(kHome + "/Downloads/notes.txt", 900), std::nullopt},
    };
    list.presenter->displayStructure(
        std::make_shared<SameNamesDisplayListModelProxyListStructureDisplayItem>(entries, true));
    focus(list);
    list.outline().selectRow(2);
    // Six entries alone would end at row 5, so row 6 relies on the rows the structure adds for
    // itself.
    hover(list, 6);
    EXPECT_TRUE(saveScreenshot(list.window, QStringLiteral("list-same-name-files")));
}
