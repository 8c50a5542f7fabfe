/*
 * Exercises the containers that hold grouped items: a keyed collector that builds missing values
 * on demand, a set that tells members apart by identity, and a two-level storage that nests them
 * by size and key. Looking up a value for a key is also how it is created, so filling the storage
 * is a chain of lookups ending in add(). The early-stop loops are checked with a callback that
 * sets the flag on its first call.
 */
#include "categories/common/Collector.h"
#include "categories/common/SpecifiedCollector.h"
#include "categories/common/SpecifiedMutableSet.h"
#include "categories/duplicates/ItemsStorage2.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace tdl::categories {
namespace {

using filetree::FileSystemItem;
using filetree::FileSystemItemPtr;

TEST(CollectorTest, BuildsAMissingValueOnceAndHandsOutTheStoredOne)
{
    int built = 0;
    Collector<std::string, std::shared_ptr<int>> collector([&] {
        ++built;
        return std::make_shared<int>(0);
    });
    EXPECT_TRUE(collector.isEmpty());
    // The lookup for existing items must not build a value, hence the second check that the
    // collector is still empty.
    EXPECT_EQ(collector.existingItemForKey("a"), nullptr);
    EXPECT_TRUE(collector.isEmpty());

    // Held across the later lookups: the 5 added through another lookup shows up here because both
    // share the stored object.
    auto first = collector.itemForKey("a");
    *collector.itemForKey("a") += 5;
    EXPECT_EQ(built, 1);
    EXPECT_EQ(first.get(), collector.itemForKey("a").get());
    EXPECT_EQ(*first, 5);

    // Removing an unknown key is a no-op, and "a" stays counted.
    collector.removeItemForKey("missing");
    EXPECT_EQ(collector.count(), 1U);
    collector.itemForKey("b");
    collector.removeItemForKey("a");
    EXPECT_EQ(collector.existingItemForKey("a"), nullptr);
    collector.removeAll();
    EXPECT_TRUE(collector.isEmpty());
}

TEST(CollectorTest, ForEachUntilStopEndsWhenTheFlagIsSet)
{
    SpecifiedCollector<int, int> collector;
    for (int key = 0; key < 5; ++key)
        collector.itemForKey(key)->add(key);
    int visits = 0;
    collector.forEachUntilStop([&](const int&, const auto&, bool& stop) {
        ++visits;
        stop = true;
    });
    EXPECT_EQ(visits, 1);
}

// Membership is identity: the same node twice counts once, two nodes with
// one path count twice; past the size where the set builds its index too.
TEST(SpecifiedMutableSetTest, MembershipIsByIdentity)
{
    auto root = filetree::VolumeSystemItem::create("/r", 0, 0);
    // The last size goes past the index threshold, so members added before the index exists must
    // be found through it afterwards.
    for (int members : {1, 3, static_cast<int>(SpecifiedMutableSet<FileSystemItemPtr>::kIndexThreshold) + 10}) {
        SpecifiedMutableSet<FileSystemItemPtr> set;
        std::vector<FileSystemItemPtr> nodes;
        for (int i = 0; i < members; ++i) {
            // Name and parent are the same for each node, so a comparison by path would shrink the
            // set to one member.
            nodes.push_back(FileSystemItem::create("same-name", root.get(), false, 1, 0, false, 1));
            set.add(nodes.back());
            set.add(nodes.back());
        }
        // Adds everything again once the set is full, which repeats the duplicate check for early
        // members in its final state.
        for (const auto& node : nodes)
            set.add(node);
        EXPECT_EQ(set.count(), members);
        std::set<const FileSystemItem*> seen;
        // Raw pointers show that every node is reached; the size of allObjects() below would
        // reveal one stored twice.
        set.forEach([&](const FileSystemItemPtr& node) { seen.insert(node.get()); });
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(members));
        EXPECT_EQ(set.allObjects().size(), static_cast<std::size_t>(members));
        int visits = 0;
        set.forEachUntilStop([&](const FileSystemItemPtr&, bool& stop) {
            ++visits;
            stop = true;
        });
        EXPECT_EQ(visits, 1);
    }
    SpecifiedMutableSet<FileSystemItemPtr> empty;
    EXPECT_FALSE(empty.anyObject());
}

TEST(ItemsStorage2Test, ForEachItemsVisitsEveryBucketWithBothKeys)
{
    auto root = filetree::VolumeSystemItem::create("/r", 0, 0);
    ItemsStorage2<std::int64_t, std::string> storage;
    auto a = FileSystemItem::create("a", root.get(), false, 1, 0, false, 1);
    auto b = FileSystemItem::create("b", root.get(), false, 1, 0, false, 1);
    storage.itemForKey(10)->itemForKey("x")->add(a);
    storage.itemForKey(10)->itemForKey("x")->add(b);
    storage.itemForKey(10)->itemForKey("y")->add(a);
    storage.itemForKey(20)->itemForKey("x")->add(b);
    std::map<std::pair<std::int64_t, std::string>, std::ptrdiff_t> counts;
    storage.forEachItems([&](const std::int64_t& size, const std::string& key, const auto& set) {
        counts[{size, key}] = set.count();
    });
    // Key "x" occurs under both 10 and 20 and must stay two buckets, while node a is counted in
    // two buckets of size 10.
    std::map<std::pair<std::int64_t, std::string>, std::ptrdiff_t> expected{
        {{10, "x"}, 2}, {{10, "y"}, 1}, {{20, "x"}, 1}};
    EXPECT_EQ(counts, expected);
}

}  // namespace
}  // namespace tdl::categories
