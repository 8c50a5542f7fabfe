/*
 * Runs the same checks over four passive rules through a table of pointers to them: each reports
 * its name, lists no option names, and selects no file when run over a group.
 */
#include "autoselection/rules/AutoselectionStaticRule.h"

#include "AutoselectionRulesTestSupport.h"
#include "autoselection/rules/AutoselectionAlwaysSelectRule.h"
#include "autoselection/rules/AutoselectionFileCopySuffixRule.h"
#include "autoselection/rules/AutoselectionFolderCopySuffixRule.h"

#include <gtest/gtest.h>

namespace tdl::autoselection {
namespace {

using namespace testing;

TEST(AutoselectionStaticRuleTest, SelectNothingAndKeepAnyOption)
{
    AutoselectionStaticRule base;
    AutoselectionFileCopySuffixRule file;
    AutoselectionFolderCopySuffixRule folder;
    AutoselectionAlwaysSelectRule always;
    const std::vector<std::pair<AutoselectionRule*, std::string>> rules = {{&base, "Static Rule"},
                                                                           {&file, "Copy Suffix in File name"},
                                                                           {&folder, "Copy Suffix in Folder name"},
                                                                           {&always, "Always/Never Select Sources"}};
    for (const auto& [rule, name] : rules) {
        SCOPED_TRACE(name);
        EXPECT_EQ(rule->name(), name);
        EXPECT_FALSE(rule->dynamic());
        EXPECT_TRUE(rule->optionNames().empty());
        // No option names exist to check the value against, so 7 must come back as it was set,
        // neither clamped nor reset.
        rule->setOptionRawValue(7);
        EXPECT_EQ(rule->optionRawValue(), 7);
        // Bait for a rule that acts: one file lies in Downloads and another has a copy suffix in
        // its name.
        EXPECT_TRUE(selectedByRule(*rule, {{"/home/ann/Downloads/a"}, {"/b copy"}, {"/c"}}).empty());
    }
}

}  // namespace
}  // namespace tdl::autoselection
