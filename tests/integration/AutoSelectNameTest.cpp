// Copy names and lengths over the Qt text service: real lower-casing,
// normalisation and grapheme clusters beyond what the simple test service knows.

#include "autoselection/names/AutoSelectName.h"

#include "autoselection/AutoselectionRulesTestSupport.h"
#include "autoselection/rules/AutoselectionFilePathLength.h"
#include "platform/linux/qt/QtTextService.h"

#include <gtest/gtest.h>

namespace tdl::autoselection {
namespace {

const platform::QtTextService kText;
const auto kSharedText = std::make_shared<platform::QtTextService>();

TEST(AutoSelectNameUnicodeTest, CopyTagsOfManyLanguagesInEitherNormalForm)
{
    struct Case {
        std::string copy;
        std::string original;
    };
    // Names written precomposed (NFC) and in upper case, as users and other
    // systems leave them; the tags are matched on the decomposed lower case.
    const std::vector<Case> cases = {
        {"RAPORT K\xC3\x93PIA", "raport"},  // Ó
        {"Raport (k\xC3\xB3pia 2)", "raport"},
        {"informe c\xC3\xB2pia", "informe"},  // ò
        {"Informe-c\xC3\xB3pia", "informe"},
        {"C\xC3\x93PIA 3 DE informe", "informe"},
        {"jelent\xC3\xA9s m\xC3\xA1solat", "jelent\xC3\xA9s"},                  // á, and é in the core
        {"b\xE1\xBA\xA3n sao b\xC3\xA1o c\xC3\xA1o", "b\xC3\xA1o c\xC3\xA1o"},  // ả (hook above)
        {"\xCE\x91\xCE\x9D\xCE\x91\xCE\xA6\xCE\x9F\xCE\xA1\xCE\x91 "
         "\xCE\x91\xCE\x9D\xCE\xA4\xCE\x8A\xCE\x93\xCE\xA1\xCE\x91\xCE\xA6\xCE\x9F",
         "\xCE\xB1\xCE\xBD\xCE\xB1\xCF\x86\xCE\xBF\xCF\x81\xCE\xB1"},  // ΑΝΑΦΟΡΑ ΑΝΤΊΓΡΑΦΟ, ί
        {"\xD0\x9E\xD0\xA2\xD0\xA7\xD0\x81\xD0\xA2 \xD0\x9A\xD0\x9E\xD0\x9F\xD0\x98\xD0\xAF",
         "\xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82"},  // ОТЧЁТ КОПИЯ
        {"\xE5\xA0\xB1\xE5\x91\x8A \xE3\x81\xAE\xE3\x82\xB3\xE3\x83\x94\xE3\x83\xBC",
         "\xE5\xA0\xB1\xE5\x91\x8A"},  // 報告 のコピー, ピ
        {"\xEB\xB3\xB4\xEA\xB3\xA0\xEC\x84\x9C \xEB\xB3\xB5\xEC\x82\xAC\xEB\xB3\xB8",
         "\xEB\xB3\xB4\xEA\xB3\xA0\xEC\x84\x9C"},  // 보고서 복사본 (syllables)
        {"\xE0\xB8\xA3\xE0\xB8\xB2\xE0\xB8\xA2\xE0\xB8\x87\xE0\xB8\xB2\xE0\xB8\x99 "
         "\xE0\xB8\xAA\xE0\xB8\xB3\xE0\xB9\x80\xE0\xB8\x99\xE0\xB8\xB2",
         "\xE0\xB8\xA3\xE0\xB8\xB2\xE0\xB8\xA2\xE0\xB8\x87\xE0\xB8\xB2\xE0\xB8\x99"},                 // Thai
        {"\xD7\x93\xD7\x95\xD7\x97 - \xD7\xA2\xD7\x95\xD7\xAA\xD7\xA7", "\xD7\x93\xD7\x95\xD7\x97"},  // Hebrew
        {"\xD8\xAA\xD9\x82\xD8\xB1\xD9\x8A\xD8\xB1 \xD9\x86\xD8\xB3\xD8\xAE\xD8\xA9",
         "\xD8\xAA\xD9\x82\xD8\xB1\xD9\x8A\xD8\xB1"},                                      // Arabic
        {"\xE6\x8A\xA5\xE5\x91\x8A\xE5\x89\xAF\xE6\x9C\xAC", "\xE6\x8A\xA5\xE5\x91\x8A"},  // 报告副本
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        const AutoSelectName copy = AutoSelectName::buildAutoSelectNameForName(c.copy, kText);
        const AutoSelectName original = AutoSelectName::buildAutoSelectNameForName(c.original, kText);
        EXPECT_EQ(copy.getCoreName(), original.getCoreName());
        EXPECT_GE(copy.getPowerOfCopy(), 1);
        EXPECT_EQ(original.getPowerOfCopy(), 0);
        EXPECT_GT(copy.compareWithSelectName(original), 0);
    }
}

TEST(AutoSelectNameUnicodeTest, LengthsCountGraphemeClusters)
{
    // A flag is one character, a letter with a combining accent one.
    AutoselectionFilePathLength rule;
    EXPECT_EQ(testing::selectedByRule(rule, {{"/a/\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7.txt"}, {"/b/ab.txt"}}, kSharedText),
              std::vector<std::string>{"/a/\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7.txt"});
    EXPECT_TRUE(testing::selectedByRule(rule, {{"/a/e\xCC\x81.txt"}, {"/b/x.txt"}}, kSharedText).empty());
}

}  // namespace
}  // namespace tdl::autoselection
