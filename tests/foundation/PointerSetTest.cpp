#include "foundation/PointerSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace tdl::foundation {
namespace {

// Addresses of one array: neighbours differ in the low bits only, the case a
// weak spread of the hash would crowd into a few slots.
TEST(PointerSetTest, HoldsExactlyWhatWasInsertedUpToItsCapacity)
{
    std::vector<long> storage(5000);
    struct Case {
        std::size_t capacity;
        std::size_t inserted;  // distinct addresses offered, each twice
    };
    for (const Case& c : {Case{0, 3}, Case{1, 1}, Case{7, 7}, Case{7, 9}, Case{2500, 2500}, Case{4999, 5000}}) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << ", offered " << c.inserted);
        PointerSet set(c.capacity);
        std::size_t accepted = 0;
        for (std::size_t i = 0; i < c.inserted; ++i)
            accepted += set.insert(&storage[i]) ? 1 : 0;
        for (std::size_t i = 0; i < c.inserted; ++i)
            EXPECT_FALSE(set.insert(&storage[i])) << "a second insert of " << i;
        const std::size_t expected = std::min(c.capacity, c.inserted);
        EXPECT_EQ(accepted, expected);
        EXPECT_EQ(set.size(), expected);
        for (std::size_t i = 0; i < storage.size(); ++i)
            EXPECT_EQ(set.contains(&storage[i]), i < expected) << i;
        EXPECT_FALSE(set.insert(nullptr));
        EXPECT_FALSE(set.contains(nullptr));
    }
}

}  // namespace
}  // namespace tdl::foundation
