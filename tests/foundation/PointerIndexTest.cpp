#include "foundation/PointerIndex.h"

#include <gtest/gtest.h>

#include <vector>

using tdl::foundation::PointerIndex;

// Far more entries than it was reset for (it grows), a reset for fewer and
// for as many again (the table is kept), and each time every entry is found
// with the number it came with and nothing else is.
TEST(PointerIndexTest, FindsEveryEntryThroughGrowthAndResets)
{
    std::vector<int> items(5000);
    PointerIndex index;
    EXPECT_EQ(index.find(&items[0]), -1);  // never reset: empty
    for (const std::size_t expected : {std::size_t{0}, std::size_t{10}, items.size(), items.size()}) {
        SCOPED_TRACE(expected);
        index.reset(expected);
        EXPECT_TRUE(index.empty());
        for (std::size_t i = 0; i < items.size(); i += 2)
            ASSERT_TRUE(index.insert(&items[i], static_cast<int>(i)));
        EXPECT_EQ(index.size(), items.size() / 2);
        for (std::size_t i = 0; i < items.size(); ++i)
            ASSERT_EQ(index.find(&items[i]), i % 2 ? -1 : static_cast<int>(i)) << i;
    }
}

TEST(PointerIndexTest, AnAddressKeepsItsFirstNumberAndNullIsNeverAnEntry)
{
    int a = 0;
    PointerIndex index;
    index.reset(4);
    EXPECT_TRUE(index.insert(&a, 7));
    EXPECT_FALSE(index.insert(&a, 9));
    EXPECT_EQ(index.find(&a), 7);
    EXPECT_FALSE(index.insert(nullptr, 1));
    EXPECT_EQ(index.find(nullptr), -1);
    EXPECT_EQ(index.size(), 1u);
}
