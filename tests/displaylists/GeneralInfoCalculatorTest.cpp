/*
 * Follows size totals and scan figures from the model side to the display items that show them.
 * Values are set on the calculator or info object, a notification travels through the center and
 * the main queue, and the display item is read at the far end. A display item therefore keeps the
 * last figures delivered to it, whatever the calculator holds by then.
 */
#include "DisplayListsTestWorld.h"

#include "displaylists/info/GeneralInfoCalculator.h"
#include "displaylists/info/ModelInfoItem.h"

#include <gtest/gtest.h>

namespace tdl::displaylists {
namespace {

using namespace testing;

struct Totals final : model::GeneralInfoDisplayItemListener {
    void generalInfoChanged(model::GeneralInfoDisplayItem& item) override { seen.push_back(item.totalSize()); }
    std::vector<std::int64_t> seen;
};

TEST(GeneralInfoCalculatorTest, EachItemCountsOnceAndLeavesWithTheTree)
{
    ListsWorld world;
    auto tree = std::make_shared<model::FileTreeChangeCenter>();
    auto calculator = GeneralInfoCalculator::create(tree, world.center->makeTracker());
    auto a = filetree::FileSystemItem::create("a", nullptr, true, 100, 1, false, 100);
    auto b = filetree::FileSystemItem::create("b", nullptr, true, 40, 1, false, 40);
    auto display = calculator->makeDisplayItem();
    auto listener = std::make_shared<Totals>();
    display->setListener(listener);

    calculator->add(a);
    // Adding the same item again must not count: 100 + 40 gives 140, where double counting would
    // give 240.
    calculator->add(a);
    calculator->add(b);
    EXPECT_EQ(calculator->totalSize(), 140);
    world.center->notifyObservers({calculator->tracker().id()});
    // The queue has to run before the listener is checked; three adds and one notification leave
    // exactly one entry.
    world.mainQueue->runUntilIdle();
    EXPECT_EQ(listener->seen, std::vector<std::int64_t>{140});

    calculator->remove(*filetree::FileSystemItem::create("c", nullptr, true, 7, 1, false, 7));
    EXPECT_EQ(calculator->totalSize(), 140) << "an item never added changes nothing";
    // The calculator follows the tree it was created with, so this takes off the 100 of a without
    // a call to remove().
    tree->removeItem(a);
    EXPECT_EQ(calculator->totalSize(), 40);
    calculator->reset();
    EXPECT_EQ(calculator->totalSize(), 0);

    // A delivery of another type keeps the total but tells the listener.
    display->contentDidChange(calculator->tracker().id(), std::string("other"));
    // The calculator is already at 0 here, but the display item still holds the 140 of its last
    // matching delivery.
    EXPECT_EQ(display->totalSize(), 140);
    EXPECT_EQ(listener->seen.size(), 2u);
}

TEST(GeneralInfoCalculatorTest, ModelInfoAnnouncesItsFiguresButNotItsCategory)
{
    ListsWorld world;
    auto info = ModelInfoItem::create(world.center->makeTracker(), model::DisplayElement::downloads, nullptr);
    auto display = std::dynamic_pointer_cast<ModelInfoDisplayItem>(info->makeDisplayItem());
    ASSERT_TRUE(display);
    info->setIsScanning(true);
    info->setSize(5000);
    world.flush();
    EXPECT_TRUE(display->isScanning());
    EXPECT_EQ(display->size(), 5000);
    EXPECT_EQ(display->element(), model::DisplayElement::downloads);
    EXPECT_EQ(info->makeTotalDisplayItem(), nullptr);
}

}  // namespace
}  // namespace tdl::displaylists
