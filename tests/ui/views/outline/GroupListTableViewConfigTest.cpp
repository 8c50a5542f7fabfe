/*
 * Puts real list configs into a ListHarness and checks the rows they yield: heights, cell
 * painters, separators, frames and header colours. The first test lists duplicate groups under
 * sections, the second lists files with equal names, in which copies are gathered under headers.
 * In both, a structure goes to the presenter, the outline view is asked for the item at a row, and
 * the config is asked about that item. Expected values therefore depend on the row order, which
 * the presenter and the structure settle between them.
 */
#include "ui/views/lists/GroupListTableViewConfig.h"

#include "ListHarness.h"

#include "displaylists/sections/DuplicatesSectionDisplayItemImpl.h"
#include "displaylists/structures/SameNamesDisplayListModelProxyListStructureDisplayItem.h"
#include "ui/views/cells/DuplicatesGroupDisplayItemCellPainter.h"
#include "ui/views/cells/GroupWithDateTitleCellPainter.h"
#include "ui/views/cells/SameNameGroupCellPainter.h"
#include "ui/views/lists/FileListWithGroupsTableViewConfig.h"
#include "ui/views/rows/DuplicatesGroupRowView.h"
#include "ui/views/rows/FileCellDrawObject.h"
#include "ui/views/rows/FileListWithGroupsDisplayItemRowView.h"

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using displaylists::SameNamesDisplayListModelProxyListStructureDisplayItem;

TEST(GroupListTableViewConfigTest, GroupRowsBySectionWithTheirCellsHeightsAndSeparators)
{
    auto config = std::make_shared<ui::GroupListTableViewConfig>();
    ListHarness list(config);
    // Three copies, one of them selected, with a total size of 3000. The next group differs in its
    // name type, date instead of file name, and that decides which cell painter it gets below.
    auto byName = list.maker.group("/d/photo.jpg", 3, 1, 3000);
    auto byDate = list.maker.group("/d/IMG_1.heic", 4, 0, 8000, model::GroupNameType::date);
    auto third = list.maker.group("/d/c.bin", 2, 0, 100);
    auto big = std::make_shared<displaylists::DuplicatesSectionDisplayItemImpl>(
        "Big", std::vector<std::shared_ptr<displaylists::GroupDisplayItem>>{byName, byDate});
    auto small = std::make_shared<displaylists::DuplicatesSectionDisplayItemImpl>(
        "Small", std::vector<std::shared_ptr<displaylists::GroupDisplayItem>>{third});
    TestStructure structure({big, small});
    structure.children(big, {byName, byDate}).children(small, {third});
    // The structure lives on the stack, so the shared pointer gets a deleter that does nothing.
    // The presenter can then hold it like any other structure without trying to free it.
    list.presenter->displayStructure(std::shared_ptr<TestStructure>(&structure, [](TestStructure*) {}));

    auto& outline = list.outline();
    // Rows are 0 Big, 1 photo.jpg, 2 IMG_1.heic, 3 Small, 4 c.bin.
    EXPECT_EQ(list.outline().selectedRow(), 1);  // the first group, not the section
    EXPECT_EQ(config->heightOfRow(outline.itemAtRow(0)), 30);
    EXPECT_EQ(config->heightOfRow(outline.itemAtRow(1)), 46);
    // The outline view must take its row height from the config, so both report 46.
    EXPECT_EQ(outline.rectOfRow(1).height(), 46);
    EXPECT_TRUE(config->isGroupItem(outline.itemAtRow(0)));
    auto* named = dynamic_cast<ui::DuplicatesGroupDisplayItemCellPainter*>(config->view(outline.itemAtRow(1), outline));
    ASSERT_NE(named, nullptr);
    // The whole name as tool tip, for when the row cuts it.
    EXPECT_EQ(named->toolTip(), QStringLiteral("photo.jpg"));
    auto* dated = dynamic_cast<ui::GroupWithDateTitleCellPainter*>(config->view(outline.itemAtRow(2), outline));
    ASSERT_NE(dated, nullptr);
    EXPECT_EQ(dated->item(), byDate);

    // Returns false when the row view has another type, after recording a failure, so a wrong type
    // cannot crash the test.
    auto separator = [&](int row) {
        auto* rowView = dynamic_cast<ui::DuplicatesGroupRowView*>(config->rowView(outline.itemAtRow(row), outline));
        EXPECT_NE(rowView, nullptr);
        return rowView && rowView->drawSeparator();
    };
    EXPECT_TRUE(separator(1));
    EXPECT_FALSE(separator(2));  // the last group of a section
    // Row 4 closes its section just as row 2 does, but no row follows it, and so it keeps its
    // line.
    EXPECT_TRUE(separator(4));   // ... unless it is the last row of the list

    // A file-named cell does not take a date-named group.
    ui::DuplicatesGroupDisplayItemCellPainter cell;
    cell.configure(byDate);
    EXPECT_EQ(cell.item(), nullptr);
    // The structure was declared after the list and is destroyed before it, so the presenter has
    // to let go of it here.
    list.presenter->displayStructure(nullptr);
}

TEST(GroupListTableViewConfigTest, SameNameCopiesAreFramedInTheirHeadersColour)
{
    auto config = std::make_shared<ui::FileListWithGroupsTableViewConfig>();
    ListHarness list(config);
    // These numbers serve as marks: entries with the same mark are copies of one another, and
    // nullopt marks a file without copies.
    const std::uintptr_t copiesA = 1, copiesB = 2;
    std::vector<SameNamesDisplayListModelProxyListStructureDisplayItem::Entry> entries{
        {list.maker.sameNamesFile("/a/x.txt", 500), copiesA}, {list.maker.sameNamesFile("/b/x.txt", 500), copiesA},
        {list.maker.sameNamesFile("/c/x.txt", 500), copiesA}, {list.maker.sameNamesFile("/d/x.txt", 90), copiesB},
        {list.maker.sameNamesFile("/e/x.txt", 90), copiesB},  {list.maker.sameNamesFile("/f/x.txt", 7), std::nullopt},
    };
    auto structure = std::make_shared<SameNamesDisplayListModelProxyListStructureDisplayItem>(entries, true);
    list.presenter->displayStructure(structure);
    auto& outline = list.outline();
    // Rows: header A, 3 copies, header B, 2 copies, closing header, 1 file.
    ASSERT_EQ(outline.numberOfRows(), 9);
    // The first header is 28 high and later ones 26. A file row is 55, but the last copy of a
    // group is 50, as rows 3 and 6 show; the single file in row 8 is back at 55.
    const std::vector<int> heights{28, 55, 55, 50, 26, 55, 50, 26, 55};
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(config->heightOfRow(outline.itemAtRow(row)), heights[static_cast<std::size_t>(row)]);
    }
    EXPECT_EQ(outline.selectedRow(), 1);

    // Gives position and border colour as one pair, so that a frame is compared in one step.
    auto frame = [&](int row) {
        auto* rowView =
            dynamic_cast<ui::FileListWithGroupsDisplayItemRowView*>(config->rowView(outline.itemAtRow(row), outline));
        EXPECT_NE(rowView, nullptr);
        return rowView ? std::pair{rowView->position(), rowView->borderColor()}
                       : std::pair{ui::CellPosition::none, QColor()};
    };
    // The colour index follows the order of the groups: copiesA comes first and gets 0, copiesB
    // gets 1. The headers further down use the same indexes for their text colour.
    EXPECT_EQ(frame(1), std::pair(ui::CellPosition::top, ui::FileCellDrawObject::borderColor(0)));
    EXPECT_EQ(frame(2), std::pair(ui::CellPosition::middle, ui::FileCellDrawObject::borderColor(0)));
    EXPECT_EQ(frame(3), std::pair(ui::CellPosition::bottom, ui::FileCellDrawObject::borderColor(0)));
    // Group B has two copies, in rows 5 and 6, so its second row is already the bottom of the
    // frame.
    EXPECT_EQ(frame(6), std::pair(ui::CellPosition::bottom, ui::FileCellDrawObject::borderColor(1)));
    EXPECT_EQ(frame(8).first, ui::CellPosition::none);  // not a copy of anything: no frame

    auto headerColour = [&](int row) {
        auto* cell = dynamic_cast<ui::SameNameGroupCellPainter*>(config->view(outline.itemAtRow(row), outline));
        EXPECT_NE(cell, nullptr);
        return cell ? cell->sectionNameColor() : QColor();
    };
    EXPECT_EQ(headerColour(0), ui::FileCellDrawObject::textColor(0));
    EXPECT_EQ(headerColour(4), ui::FileCellDrawObject::textColor(1));
    EXPECT_EQ(config->shouldSelectItem(outline.itemAtRow(0), outline), false);

    // One group only: blue with copies, grey without; hairline headers when
    // duplicates were not scanned.
    auto single = std::make_shared<SameNamesDisplayListModelProxyListStructureDisplayItem>(
        std::vector<SameNamesDisplayListModelProxyListStructureDisplayItem::Entry>{
            {list.maker.sameNamesFile("/a/y", 1), std::nullopt}, {list.maker.sameNamesFile("/b/y", 1), std::nullopt}},
        false);
    list.presenter->displayStructure(single);
    // Index -1 stands for the grey header of a group in which no file has a copy.
    EXPECT_EQ(headerColour(0), ui::FileCellDrawObject::textColor(-1));
    EXPECT_EQ(config->heightOfRow(outline.itemAtRow(0)), 1);
}
