/*
 * Builds same-name structures from pairs of a file and an optional group number, then reads back
 * the rows. Files sharing a number become one row of copies, and what has no shown partner is
 * gathered in a closing row. Building a structure also writes the duplicate flag into the file
 * items, which the structures share. The second test works on a single row: its title, its order
 * and how its selection state follows its files.
 */
#include "DisplayListsTestWorld.h"

#include "displaylists/items/SameNamesFilesGroupDisplayItem.h"
#include "displaylists/structures/SameNamesDisplayListModelProxyListStructureDisplayItem.h"

#include <gtest/gtest.h>

namespace tdl::displaylists {
namespace {

using namespace testing;
using Structure = SameNamesDisplayListModelProxyListStructureDisplayItem;

struct SameNamesWorld : ListsWorld {
    std::shared_ptr<SameNamesFileItemDisplayImpl> file(const std::string& path, std::int64_t size,
                                                       bool selected = false)
    {
        categories::SameNamesFileItemDisplayContent content;
        content.url = path;
        content.size = size;
        content.selected = selected;
        return SameNamesFileItemDisplayImpl::create(center->makeTracker(), content);
    }
};

// Gives null when the index is out of range or the child is of another type. The tests dereference
// the result directly, so they assert the number of rows first.
std::shared_ptr<SameNamesFilesGroupDisplayItem> rowAt(Structure& s, int i)
{
    return std::dynamic_pointer_cast<SameNamesFilesGroupDisplayItem>(s.child(i, nullptr));
}

TEST(SameNamesStructureTest, CopiesGatheredLargestFirstAndTheRestInOneClosingRow)
{
    SameNamesWorld w;
    auto a1 = w.file("/a/x", 100), a2 = w.file("/b/x", 100);
    auto b1 = w.file("/c/x", 300), b2 = w.file("/d/x", 300), b3 = w.file("/e/x", 300);
    // The numbers tie the copies together: group 2 has 3 x 300 = 900 and group 1 has 2 x 100 =
    // 200, so group 2 comes first although group 1 opens the input.
    Structure both({{a1, 1}, {b1, 2}, {a2, 1}, {b2, 2}, {b3, 2}}, true);
    ASSERT_EQ(both.numberOfChildren(nullptr), 2u);
    EXPECT_EQ(rowAt(both, 0)->totalSize(), 900);
    EXPECT_EQ(rowAt(both, 1)->totalSize(), 200);
    EXPECT_TRUE(both.isListSupportAutoSelectAction());
    for (auto& f : {a1, a2, b1, b2, b3})
        EXPECT_TRUE(f->hasDuplicatesWithSameName());

    auto x = w.file("/x/x", 5), y = w.file("/y/x", 50);
    // x is alone in group 3 and y has no group, so both land in the closing row. That row comes
    // last, after the pair a1 and a2, and puts y (50) before x (5).
    Structure mixed({{x, 3}, {a1, 1}, {y, std::nullopt}, {a2, 1}}, true);
    ASSERT_EQ(mixed.numberOfChildren(nullptr), 2u);
    EXPECT_TRUE(rowAt(mixed, 0)->haveDuplicates());
    auto closing = rowAt(mixed, 1);
    EXPECT_FALSE(closing->haveDuplicates());
    EXPECT_EQ(closing->name(), "Not duplicates: 2 files");
    EXPECT_EQ(closing->fileDisplayItems().front(), y) << "other files largest first";
    EXPECT_FALSE(x->hasDuplicatesWithSameName());
    EXPECT_FALSE(y->hasDuplicatesWithSameName());
    EXPECT_EQ(mixed.numberOfChildren(closing.get()), 2u);
    EXPECT_EQ(mixed.child(2, closing.get()), nullptr);

    // The only shown copy of a group is not a set of copies.
    Structure lone({{a1, 1}, {y, std::nullopt}}, false);
    ASSERT_EQ(lone.numberOfChildren(nullptr), 1u);
    EXPECT_FALSE(lone.isListSupportAutoSelectAction());
    // The earlier structures had set this flag on the same a1 object; building a structure without
    // its partner must clear it again.
    EXPECT_FALSE(a1->hasDuplicatesWithSameName());

    Structure empty({}, true);
    EXPECT_EQ(empty.numberOfChildren(nullptr), 0u);
    EXPECT_FALSE(empty.isListSupportAutoSelectAction());
}

TEST(SameNamesStructureTest, SectionTitleOrderAndSelectionState)
{
    SameNamesWorld w;
    auto small = w.file("/b/x", 1000), big = w.file("/A/x", 2000, true);
    auto copies = SameNamesFilesGroupDisplayItem::create({small, big}, true, true);
    // The size in the title is the sum of the copies, 1000 + 2000 bytes.
    EXPECT_EQ(copies->name(), "2 duplicates for 3 KB");
    EXPECT_EQ(copies->fileDisplayItems().front(), big) << "copies by path, letter case ignored";
    // Only big was created selected, one file of two.
    EXPECT_EQ(copies->selectionState(), model::SelectionState::mixed);

    struct Counter final : SameNamesDuplicatesSectionDisplayItemListener {
        void sectionSelectionStateChanged(SameNamesFilesGroupDisplayItem&) override { ++told; }
        int told = 0;
    };
    auto counter = std::make_shared<Counter>();
    copies->listeners().add(counter);
    auto selectedContent = small->content();
    selectedContent.selected = true;
    // No queue is run between this change and the checks, so the row must take up a file's new
    // content and tell its listeners within the call.
    small->setContent(selectedContent);
    EXPECT_EQ(copies->selectionState(), model::SelectionState::selected);
    EXPECT_EQ(counter->told, 1);
    small->setContent(selectedContent);
    EXPECT_EQ(counter->told, 1) << "an unchanged state tells nobody";
    copies->setSelectionState(model::SelectionState::mixed);
    EXPECT_TRUE(small->selected()) << "mixed changes no file";

    auto one = SameNamesFilesGroupDisplayItem::create({w.file("/q", 7)}, false, true);
    EXPECT_EQ(one->name(), "Not duplicates: 1 files");
    // file() creates unselected items by default, so a row with nothing selected reads as
    // deselected.
    EXPECT_EQ(one->selectionState(), model::SelectionState::deselected);
}

}  // namespace
}  // namespace tdl::displaylists
