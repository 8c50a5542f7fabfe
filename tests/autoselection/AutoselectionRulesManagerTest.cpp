/*
 * Checks that the shared manager hands out the full set of rules in a fixed order with default
 * settings, and that every call builds new rule objects, so callers can change theirs freely.
 */
#include "autoselection/engine/AutoselectionRulesManager.h"

#include <gtest/gtest.h>

namespace tdl::autoselection {
namespace {

TEST(AutoselectionRulesManagerTest, EightFreshRulesInTheirOrder)
{
    const auto first = AutoselectionRulesManager::shared().activeRules();
    const auto second = AutoselectionRulesManager::shared().activeRules();
    std::vector<std::string> names;
    for (const auto& rule : first) {
        names.push_back(rule->name());
        EXPECT_TRUE(rule->dynamic());
        EXPECT_TRUE(rule->selected());
        EXPECT_EQ(rule->optionRawValue(), 0);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Nesting Level", "Full Path Alphabetic Order", "Folder Name Alphabetic Order",
                                        "File Name Alphabetic Order", "Path Length", "Folder Name Length",
                                        "File Name Length", "Modification Date"}));
    // The sizes must match before the loop below indexes both lists.
    ASSERT_EQ(second.size(), first.size());
    // Option 1 is valid for the first rule and differs from the default, so a shared object would
    // show up as 1 in the second list.
    first[0]->setOptionRawValue(1);
    EXPECT_EQ(second[0]->optionRawValue(), 0);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_NE(first[i].get(), second[i].get());
}

}  // namespace
}  // namespace tdl::autoselection
