/*
 * Checks a table that keeps its input pairs in order and also looks values up by key, answering a
 * missing key with a default. The default is either a fixed value or the last value of the input,
 * and the tests tell the two apart.
 */
#include "foundation/OrderedDictionaryWithDefaultValue.h"

#include <gtest/gtest.h>

#include <string>

using tdl::foundation::OrderedDictionaryWithDefaultValue;

namespace {

using Table = OrderedDictionaryWithDefaultValue<int, std::string>;
using Keys = std::vector<int>;
using Values = std::vector<std::string>;

TEST(OrderedDictionaryWithDefaultValueTest, EmptyInputUsesTheCarriedValue)
{
    // With no last value to take, useLast falls back to the value it carries.
    Table table({}, Table::Default::useLast("z"));
    EXPECT_TRUE(table.allKeys().empty());
    EXPECT_TRUE(table.allValues().empty());
    EXPECT_TRUE(table.dict().empty());
    EXPECT_EQ(table.defaultValue(), "z");
    EXPECT_EQ(table[1], "z");
}

TEST(OrderedDictionaryWithDefaultValueTest, UseLastTakesTheLastValueOfTheInput)
{
    Table table({{1, "a"}, {2, "b"}}, Table::Default::useLast("z"));
    EXPECT_EQ(table.defaultValue(), "b");
    EXPECT_EQ(table.valueForKey(1), "a");
    EXPECT_EQ(table.valueForKey(3), "b");
}

TEST(OrderedDictionaryWithDefaultValueTest, RepeatedKeyKeepsEveryPairInOrderAndLooksUpTheLast)
{
    Table table({{2, "b"}, {1, "a"}, {1, "c"}}, Table::Default::value("v"));
    EXPECT_EQ(table.allKeys(), (Keys{2, 1, 1}));
    EXPECT_EQ(table.allValues(), (Values{"b", "a", "c"}));
    // The lists keep three pairs, but the lookup has one entry for each distinct key, 2 and 1.
    EXPECT_EQ(table.dict().size(), 2u);
    EXPECT_EQ(table[1], "c");
}

TEST(OrderedDictionaryWithDefaultValueTest, FixedDefaultIgnoresTheInput)
{
    Table table({{1, "a"}, {2, "b"}}, Table::Default::value("v"));
    EXPECT_EQ(table.defaultValue(), "v");
    // With useLast this missing key would read "b".
    EXPECT_EQ(table[9], "v");
}

}  // namespace
