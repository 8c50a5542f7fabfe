/*
 * Checks the rule that compares how deep files lie in the folder tree. Option 0 picks shallower
 * files and option 1 deeper ones; a group on one level gives no picks. Never folders protect their
 * files, but an always folder has no influence on this rule.
 */
#include "autoselection/rules/AutoselectionNestingRule.h"

#include "AutoselectionRulesTestSupport.h"

#include <gtest/gtest.h>

namespace tdl::autoselection {
namespace {

using namespace testing;

// Levels: "/home/ann/x" is 3, "/home/ann/d/x" is 4.
TEST(AutoselectionNestingRuleTest, KeepsTheFilesAtTheExtremeDepth)
{
    // In the last case the selected file lies at level 7. If that were taken as the depth to keep,
    // "/home/ann/d/b" at level 4 would be picked as well, not just "/home/ann/a" at level 3.
    expectRuleCases<AutoselectionNestingRule>({
        {"empty", 0, {}, {}},
        {"all selected", 0, {{"/home/ann/a", true}, {"/home/ann/d/b", true}}, {}},
        {"one file", 0, {{"/home/ann/a"}}, {}},
        {"shallow: the shallower file goes",
         0,
         {{"/home/ann/a"}, {"/home/ann/d/b"}, {"/home/ann/e/c"}},
         {"/home/ann/a"}},
        {"deep: both deeper files go",
         1,
         {{"/home/ann/a"}, {"/home/ann/d/b"}, {"/home/ann/e/c"}},
         {"/home/ann/d/b", "/home/ann/e/c"}},
        {"one level: nothing", 0, {{"/home/ann/a"}, {"/home/ann/b"}}, {}},
        {"never folder stays",
         0,
         {{"/home/ann/Music/iTunes/a"}, {"/home/ann/b"}, {"/home/ann/d/e/f/c"}},
         {"/home/ann/b"}},
        {"always folder is like none", 0, {{"/home/ann/Downloads/x/a"}, {"/home/ann/b"}}, {"/home/ann/b"}},
        {"selected files take no part in the extreme",
         0,
         {{"/home/ann/a/b/c/d/deep", true}, {"/home/ann/a"}, {"/home/ann/d/b"}},
         {"/home/ann/a"}},
    });
}

TEST(AutoselectionNestingRuleTest, OptionAndNames)
{
    AutoselectionNestingRule rule;
    EXPECT_EQ(rule.name(), "Nesting Level");
    EXPECT_TRUE(rule.dynamic());
    EXPECT_TRUE(rule.selected());
    EXPECT_EQ(rule.optionRawValue(), 0);
    // Only 0 and 1 name an option, so 5 leaves the value at 0, while 1 is accepted.
    rule.setOptionRawValue(5);
    EXPECT_EQ(rule.optionRawValue(), 0);
    rule.setOptionRawValue(1);
    EXPECT_EQ(rule.optionRawValue(), 1);
    EXPECT_EQ(rule.optionNames(),
              (std::map<std::int64_t, std::string>{{0, "Select Shallowest"}, {1, "Select Deepest"}}));
}

}  // namespace
}  // namespace tdl::autoselection
