/*
 * Checks the rules that compare the length of a text key: the full path, the file name or the
 * folder name. Option 0 picks the shortest and option 1 the longest, leaving selected files and
 * never folders alone. If the lengths are equal, nothing is picked.
 */
#include "autoselection/rules/AutoselectionLengthRule.h"

#include "AutoselectionRulesTestSupport.h"
#include "autoselection/rules/AutoselectionFilePathLength.h"
#include "autoselection/rules/AutoselectionFolderPathLength.h"
#include "autoselection/rules/AutoselectionFullPathLength.h"

#include <gtest/gtest.h>

namespace tdl::autoselection {
namespace {

using namespace testing;

TEST(AutoselectionLengthRuleTest, KeepsTheKeysOfTheExtremeLength)
{
    expectRuleCases<AutoselectionFullPathLength>({
        {"empty", 0, {}, {}},
        {"all selected", 0, {{"/a/b", true}, {"/a/bc", true}}, {}},
        {"shortest goes: 10 against 12 and 12",
         0,
         {{"/abcdefghi"}, {"/abcdefghijk"}, {"/bbcdefghijk"}},
         {"/abcdefghi"}},
        {"longest goes", 1, {{"/abcdefghi"}, {"/abcdefghijk"}, {"/bbcdefghijk"}}, {"/abcdefghijk", "/bbcdefghijk"}},
        {"equal lengths: nothing", 0, {{"/ab"}, {"/cd"}}, {}},
        // "é" as e + U+0301 is one character: both paths are 7 long.
        {"combining accent counts once", 0, {{"/x/cafe\xCC\x81"}, {"/x/cafx"}}, {}},
        {"never file stays",
         0,
         {{"/home/ann/Music/iTunes/a"}, {"/home/ann/bb"}, {"/home/ann/Documents/long"}},
         {"/home/ann/bb"}},
    });
    // The names are 5, 6 and 6 characters long, so only "a.txt" goes; the long folder path of
    // "bb.txt" has no effect.
    expectRuleCases<AutoselectionFilePathLength>({
        {"file names whatever the paths", 0, {{"/a.txt"}, {"/deep/er/bb.txt"}, {"/cc.txt"}}, {"/a.txt"}},
    });
    // A file directly under the root still takes part, with length 0. Against "bbb" with 3, option
    // 1 therefore picks "/bbb/x".
    expectRuleCases<AutoselectionFolderPathLength>({
        {"folder names", 0, {{"/a/x"}, {"/bbb/x"}}, {"/a/x"}},
        {"no parent folder path counts as 0", 1, {{"/x"}, {"/bbb/x"}}, {"/bbb/x"}},
    });
}

TEST(AutoselectionLengthRuleTest, NamesAndOptions)
{
    EXPECT_EQ(AutoselectionFullPathLength().name(), "Path Length");
    EXPECT_EQ(AutoselectionFilePathLength().name(), "File Name Length");
    EXPECT_EQ(AutoselectionFolderPathLength().name(), "Folder Name Length");
    // The base rule takes its key as a function and shares the name "Path Length" with the full
    // path variant.
    EXPECT_EQ(AutoselectionLengthRule(fullPathKey).name(), "Path Length");
    EXPECT_EQ(AutoselectionFullPathLength().optionNames(),
              (std::map<std::int64_t, std::string>{{0, "Select Shortest"}, {1, "Select Longest"}}));
}

}  // namespace
}  // namespace tdl::autoselection
