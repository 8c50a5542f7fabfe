/*
 * Checks how a name is split into a lower-case core, a power that counts its copy tags and
 * numbers, and the numbers themselves, and how two such ranks compare. Most tests go through
 * rank(), which builds the name from plain text; others call the number parser and the stripping
 * routine directly, or start from file tree nodes. Text passes between UTF-8 and UTF-16 on the
 * way, so accents and malformed bytes are covered too.
 */
#include "autoselection/names/AutoSelectName.h"

#include "autoselection/names/Utf16Text.h"
#include "filetree/tree/FolderSystemItem.h"
#include "support/SimpleTextService.h"

#include <gtest/gtest.h>

#include <vector>

namespace tdl::autoselection {
namespace {

const testsupport::SimpleTextService kText;

AutoSelectName rank(const std::string& name)
{
    return AutoSelectName::buildAutoSelectNameForName(name, kText);
}

// The numbers are expected in ascending order, not in the order of the name: "report (2) (1)" and
// "report (1) (2)" both give {1, 2}.
struct RankCase {
    std::string name;
    std::string core;
    std::int64_t power;
    std::vector<std::int64_t> numbers;
};

void expectRanks(const std::vector<RankCase>& cases)
{
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AutoSelectName name = rank(c.name);
        EXPECT_EQ(name.getCoreName(), c.core);
        EXPECT_EQ(name.getPowerOfCopy(), c.power);
        EXPECT_EQ(name.getCopyNumbers(), c.numbers);
        // A core item is a name from which nothing was counted, so this flag has to agree with a
        // power of 0 in every row.
        EXPECT_EQ(name.isCoreItem(), c.power == 0);
    }
}

TEST(AutoSelectNameTest, RanksNamesByTheirCopyTagsAndNumbers)
{
    // In "report copy 2" the tag and the number add one each, giving power 2 and {2}. In "report
    // (kopie 007)" the whole group goes, but 007 is no valid number, so only the tag counts. The
    // same rule ends the stripping of "2019-05-04 photo" after 2019, since 05 has a leading zero.
    const std::vector<RankCase> cases = {
        {"report", "report", 0, {}},
        {"report copy", "report", 1, {}},
        {"report copy 2", "report", 2, {2}},
        {"Copy of report", "report", 1, {}},
        {"copy of report copy", "report", 2, {}},
        {"report (2)", "report", 1, {2}},
        {"report 2", "report", 1, {2}},
        {"report-2", "report", 1, {2}},
        {"report (1) (2)", "report", 2, {1, 2}},
        {"report (2) (1)", "report", 2, {1, 2}},
        {"report (kopie 3)", "report", 2, {3}},
        {"report (kopie)", "report", 1, {}},
        {"report (kopie 007)", "report", 1, {}},
        {"copy", "", 1, {}},
        {"copy 2", "", 2, {2}},
        {"(3)", "", 1, {3}},
        {"IMG-1234", "img", 1, {1234}},
        {"IMG_1234", "img_1234", 0, {}},
        {"report - Copy", "report -", 1, {}},
        {"report \xE5\x89\xAF\xE6\x9C\xAC", "report ", 1, {}},  // "副本" carries no leading space
        {"report 007", "report 007", 0, {}},
        {"report +3", "report +3", 0, {}},
        {"report (12)", "report", 1, {12}},
        {"report ((3))", "report", 1, {3}},
        {"report -4", "report ", 1, {4}},  // the last separator is "-": "4" is the number, the blank stays
        {"report 1.5", "report 1.5", 0, {}},
        {"report 1,000", "report 1,000", 0, {}},
        {"report ()", "report ()", 0, {}},
        {"2019-05-04 photo", "05-04 photo", 1, {2019}},
        {"REPORT KOPIE", "report", 1, {}},
        {"", "", 0, {}},
    };
    expectRanks(cases);
}

// A tag has to be found in either Unicode spelling, with or without a number and in either case.
// When the tag is all there is, as in "kópia", the core is empty rather than the name itself.
TEST(AutoSelectNameTest, AccentedTagsMatchPrecomposedAndDecomposedNames)
{
    // "kópia" and "cópia": ó written as U+00F3 (NFC, usual on Linux) or as o + U+0301 (NFD).
    const std::vector<RankCase> cases = {
        {"report k\xC3\xB3pia", "report", 1, {}},
        {"report ko\xCC\x81pia", "report", 1, {}},
        {"report (k\xC3\xB3pia 4)", "report", 2, {4}},
        {"report (ko\xCC\x81pia 4)", "report", 2, {4}},
        {"report-c\xC3\xB3pia", "report", 1, {}},
        {"C\xC3\x93PIA DE report", "report", 1, {}},  // upper case Ó lowered first
        {"c\xC3\xB3pia 2 de report", "report", 2, {2}},
        {"c\xC3\xB3pia 2 de", "", 2, {2}},  // the whole name is a numbered copy word
        {"k\xC3\xB3pia", "", 1, {}},
        {"report m\xC3\xA1solat", "report", 1, {}},
    };
    expectRanks(cases);
    // The two spellings of one name share their core.
    EXPECT_EQ(rank("caf\xC3\xA9 copy").getCoreName(), rank("cafe\xCC\x81").getCoreName());
}

TEST(AutoSelectNameTest, OrdersRanksByPowerThenNumbersThenCount)
{
    struct Case {
        std::string lower;
        std::string higher;
    };
    // Power decides first: "report 2" has 1 and "report copy 2" has 2. With equal powers the
    // numbers are compared from the smallest up, so {1, 5} is below {2, 3} because 1 < 2, whatever
    // follows.
    const std::vector<Case> cases = {
        {"report", "report copy"},
        {"report copy", "report 2"},  // equal powers, fewer numbers
        {"report 2", "report 3"},
        {"report 2", "report copy 2"},
        {"report 3", "report 10"},  // numbers compare as numbers
        {"report (1) (5)", "report (2) (3)"},
        {"report 2", "report (2) (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower + " < " + c.higher);
        // Both directions are checked, so that swapping the operands has to flip the sign.
        EXPECT_LT(rank(c.lower).compareWithSelectName(rank(c.higher)), 0);
        EXPECT_GT(rank(c.higher).compareWithSelectName(rank(c.lower)), 0);
    }
    EXPECT_EQ(rank("report copy").compareWithSelectName(rank("Copy of report")), 0);
    // The comparison ignores the core: "a 2" and "b (2)" are equal in rank. Callers must therefore
    // group names by core before ranking them.
    EXPECT_EQ(rank("a 2").compareWithSelectName(rank("b (2)")), 0);
}

TEST(AutoSelectNameTest, CopyNumbersPrintBackExactly)
{
    struct Case {
        std::u16string text;
        bool isNumber;
        std::int64_t value;
    };
    // A text counts as a number only if its value, printed in decimal, gives back the same text
    // once balanced parentheses are removed. "007" would print as 7 and "-0" as 0, so both are
    // refused. The last two rows sit at the largest 64-bit value and one above it, where overflow
    // must mean refusal, not wrapping.
    const std::vector<Case> cases = {
        {u"12", true, 12},
        {u"(12)", true, 12},
        {u"((3))", true, 3},
        {u"-4", true, -4},
        {u"0", true, 0},
        {u"007", false, 0},
        {u"+3", false, 0},
        {u"1.5", false, 0},
        {u"1,000", false, 0},
        {u"()", false, 0},
        {u"(1", false, 0},
        {u"-0", false, 0},
        {u"", false, 0},
        {u"12a", false, 0},
        {u"\u0661\u0662", false, 0},  // Arabic-Indic digits
        {u"9223372036854775807", true, INT64_C(9223372036854775807)},
        {u"9223372036854775808", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        // No row expects -99, so a parser that reports success without storing a value is caught.
        // After a refusal the stored value is not checked.
        std::int64_t value = -99;
        EXPECT_EQ(AutoSelectName::parseStringWithNumber(c.text, &value), c.isNumber);
        if (c.isNumber) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(AutoSelectNameTest, NumbersAreStrippedButNotCountedWithoutANumbersList)
{
    // Starting from -1 shows that the power is set, not added to: adding one would leave 0. With a
    // numbers list the same name reaches power 2, as the rank table has it.
    std::int64_t power = -1;
    EXPECT_EQ(AutoSelectName::calculateOriginalNameOfName(u"report copy 2", &power, nullptr), u"report");
    EXPECT_EQ(power, 1);
}

TEST(AutoSelectNameTest, NodeNamesLoseTheExtensionOfFilesOnly)
{
    auto root = filetree::FolderSystemItem::create("/home/ann", nullptr, false, 0, false, 1, false, 0);
    // The folder's ".d" is kept as part of its name, so "copy" is not at the end and is not
    // stripped. The file loses ".jpg" first, which exposes its tag. The root's core is just the
    // last component of its path.
    auto folder = filetree::FolderSystemItem::create("Trip copy.d", root.get(), true, 0, false, 1, false, 0);
    auto file = filetree::FileSystemItem::create("photo copy.jpg", folder.get(), true, 1, 1, false, 1);
    EXPECT_EQ(AutoSelectName::buildAutoSelectNameForFileItem(*file, kText).getCoreName(), "photo");
    EXPECT_EQ(AutoSelectName::buildAutoSelectNameForFileItem(*folder, kText).getCoreName(), "trip copy.d");
    EXPECT_EQ(AutoSelectName::buildAutoSelectNameForFileItem(*root, kText).getCoreName(), "ann");
}

TEST(AutoSelectNameTest, NamesThatAreNotUtf8KeepTheirBytes)
{
    // The byte FF can't occur in UTF-8, yet the tag after it must still be found and the byte must
    // come back unchanged.
    const std::string name = "re\xFFport copy";
    EXPECT_EQ(rank(name).getCoreName(), "re\xFFport");
    // The round trip mixes a stray continuation byte, a lead byte without its continuation and a
    // valid character that needs two UTF-16 units.
    EXPECT_EQ(toUtf8(toUtf16("a\x80\xC3(\xF0\x9F\x98\x80")), "a\x80\xC3(\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace tdl::autoselection
