/*
 * Checks the rule that compares modification dates: option 0 keeps the newest files and option 1
 * the oldest, and the remaining unselected files are picked. Files that share the kept date all
 * stay, so equal dates pick nothing.
 */
#include "autoselection/rules/AutoselectionDateRule.h"

#include "AutoselectionRulesTestSupport.h"

#include <gtest/gtest.h>

namespace tdl::autoselection {
namespace {

using namespace testing;

TEST(AutoselectionDateRuleTest, KeepsTheFilesWithTheExtremeDate)
{
    // A single unselected file without a date stops the rule for the whole group, while a selected
    // one is ignored. Dates compare below the second: 0.25 and 0.5 on the same day are different.
    // A never file is spared even when it is as old as the one picked.
    expectRuleCases<AutoselectionDateRule>({
        {"empty", 0, {}, {}},
        {"all selected", 0, {{"/a", true, day(1)}, {"/b", true, day(2)}}, {}},
        {"newest stay", 0, {{"/a", false, day(1)}, {"/b", false, day(2)}, {"/c", false, day(2)}}, {"/a"}},
        {"oldest stay", 1, {{"/a", false, day(1)}, {"/b", false, day(2)}, {"/c", false, day(2)}}, {"/b", "/c"}},
        {"a fraction of a second apart", 0, {{"/a", false, day(1, 0.25)}, {"/b", false, day(1, 0.5)}}, {"/a"}},
        {"equal dates: nothing", 0, {{"/a", false, day(3)}, {"/b", false, day(3)}}, {}},
        {"one file without a date: nothing",
         0,
         {{"/a", false, day(1)}, {"/b", false, std::nullopt}, {"/c", false, day(2)}},
         {}},
        {"a selected file without a date takes no part",
         0,
         {{"/a", false, day(1)}, {"/b", true, std::nullopt}, {"/c", false, day(2)}},
         {"/a"}},
        {"never file stays",
         0,
         {{"/home/ann/Music/iTunes/a", false, day(1)}, {"/b", false, day(1)}, {"/c", false, day(2)}},
         {"/b"}},
    });
}

TEST(AutoselectionDateRuleTest, NameOptions)
{
    AutoselectionDateRule rule;
    EXPECT_EQ(rule.name(), "Modification Date");
    // The name is a settable label; changing it leaves the options as they were.
    rule.setName("Changed");
    EXPECT_EQ(rule.name(), "Changed");
    EXPECT_EQ(rule.optionNames(), (std::map<std::int64_t, std::string>{{0, "Select Newest"}, {1, "Select Oldest"}}));
}

}  // namespace
}  // namespace tdl::autoselection
