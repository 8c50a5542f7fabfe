/*
 * Checks the rules that order a group by a text key and keep one file, picking the other
 * unselected ones. The variants differ in the key they use: full path, folder name or file name.
 * Option 0 keeps the first key in order and option 1 the last. Files already selected take no
 * part, and files in a never folder are not picked.
 */
#include "autoselection/rules/AutoselectionAlphabeticRule.h"

#include "AutoselectionRulesTestSupport.h"
#include "autoselection/rules/AutoselectionFileNameAlphabeticRule.h"
#include "autoselection/rules/AutoselectionFolderNameAlphabeticRule.h"
#include "autoselection/rules/AutoselectionFullPathAlphabeticRule.h"

#include <gtest/gtest.h>

namespace tdl::autoselection {
namespace {

using namespace testing;

TEST(AutoselectionAlphabeticRuleTest, FullPathKeepsOneFileByCodeUnitOrder)
{
    // In UTF-16 code units "B" (0x42) sorts before "a" (0x61), so option 0 keeps "/B/x.txt" and
    // option 1 keeps "/b/x.txt". Digits have no numeric value here: "copy10" comes before "copy9"
    // because "1" is below "9".
    expectRuleCases<AutoselectionFullPathAlphabeticRule>({
        {"empty", 0, {}, {}},
        {"all selected", 0, {{"/a/x.txt", true}, {"/b/x.txt", true}}, {}},
        {"one unselected among selected", 0, {{"/a/x.txt", true}, {"/b/x.txt"}}, {}},
        {"upper case first", 0, {{"/a/x.txt"}, {"/b/x.txt"}, {"/B/x.txt"}}, {"/a/x.txt", "/b/x.txt"}},
        {"reverse", 1, {{"/a/x.txt"}, {"/b/x.txt"}, {"/B/x.txt"}}, {"/a/x.txt", "/B/x.txt"}},
        {"digits as characters", 0, {{"/d/copy9"}, {"/d/copy10"}}, {"/d/copy9"}},
        // By UTF-8 bytes U+1F600 sorts after U+FF5E; by UTF-16 code units (D83D...) before it.
        {"code units, not bytes", 0, {{"/d/\xEF\xBD\x9E"}, {"/d/\xF0\x9F\x98\x80"}}, {"/d/\xEF\xBD\x9E"}},
        {"a never file after the first stays",
         0,
         {{"/home/ann/Music/iTunes/z"}, {"/home/ann/A"}, {"/home/ann/b"}},
         {"/home/ann/b"}},
        {"a never file first is the kept one",
         0,
         {{"/home/ann/Movies/iMovie Events/a"}, {"/home/ann/b"}},
         {"/home/ann/b"}},
        {"selected files do not change the kept one", 0, {{"/0/x", true}, {"/c/x"}, {"/d/x"}}, {"/d/x"}},
    });
}

TEST(AutoselectionAlphabeticRuleTest, FileAndFolderNameKeys)
{
    // Equal keys do not save both files: of the two named x.txt the one listed first stays. In the
    // second case the full path rule would keep "/a/z.txt", but by file name "a.txt" wins.
    expectRuleCases<AutoselectionFileNameAlphabeticRule>({
        {"equal best names: one stays", 0, {{"/p/x.txt"}, {"/q/x.txt"}, {"/r/y.txt"}}, {"/q/x.txt", "/r/y.txt"}},
        {"names, not paths", 0, {{"/a/z.txt"}, {"/b/a.txt"}}, {"/a/z.txt"}},
    });
    expectRuleCases<AutoselectionFolderNameAlphabeticRule>({
        {"folder names", 0, {{"/p/Photos/x"}, {"/q/photos/x"}}, {"/q/photos/x"}},
        {"folder names reversed", 1, {{"/p/Photos/x"}, {"/q/photos/x"}}, {"/p/Photos/x"}},
    });
}

TEST(AutoselectionAlphabeticRuleTest, NamesAndOptions)
{
    AutoselectionFullPathAlphabeticRule full;
    AutoselectionFolderNameAlphabeticRule folder;
    AutoselectionFileNameAlphabeticRule file;
    // The base rule can be used with any key function of this kind and then bears its own default
    // name.
    AutoselectionAlphabeticRule base(fullPathKey);
    EXPECT_EQ(full.name(), "Full Path Alphabetic Order");
    EXPECT_EQ(folder.name(), "Folder Name Alphabetic Order");
    EXPECT_EQ(file.name(), "File Name Alphabetic Order");
    EXPECT_EQ(base.name(), "Display Order");
    EXPECT_EQ(
        base.optionNames(),
        (std::map<std::int64_t, std::string>{{0, "Select Alphabetically"}, {1, "Select Reverse Alphabetically"}}));
}

}  // namespace
}  // namespace tdl::autoselection
