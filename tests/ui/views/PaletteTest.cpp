/*
 * Pins down how hex strings turn into colours and what the lookup leaves in its cache, then checks
 * a few named colours. The cache lives as long as the process and is shared by the tests, so they
 * compare its state before and after a call and do not expect it to start empty. Failed lookups
 * answer an empty optional, which is why results are asserted before they are dereferenced.
 */
#include "ui/views/colors/Palette.h"

#include <gtest/gtest.h>

using tdl::ui::Palette;

namespace {

// Alpha comes last here, although in the four- and eight-digit strings it comes first.
struct HexCase {
    const char* text;
    int red, green, blue, alpha;
};

}  // namespace

// The cache is process-wide: whatever ran before, a null string neither
// creates it nor reaches it.
TEST(PaletteTest, NullStringAnswersNoColourAndLeavesTheCacheAlone)
{
    const bool existed = Palette::hexCacheExists();
    EXPECT_FALSE(Palette::colorWithHexString(QString()));
    EXPECT_EQ(Palette::hexCacheExists(), existed);
}

TEST(PaletteTest, TheFourHexForms)
{
    // Three and four digits are short forms whose digits are doubled: "8F00" is read as 88 FF 00
    // 00, so alpha is 0x88 = 136. "#" is dropped wherever it stands, so "a#b#c" equals "abc".
    const HexCase cases[] = {
        {"#fff", 255, 255, 255, 255},      {"FFF", 255, 255, 255, 255},        {"ffffff", 255, 255, 255, 255},
        {"80FF0000", 255, 0, 0, 128},      {"8F00", 255, 0, 0, 136},           {"##abc", 0xAA, 0xBB, 0xCC, 255},
        {"e3edff", 0xE3, 0xED, 0xFF, 255}, {"#5B5b5b", 0x5B, 0x5B, 0x5B, 255}, {"a#b#c", 0xAA, 0xBB, 0xCC, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = Palette::colorWithHexString(QString::fromLatin1(c.text));
        ASSERT_TRUE(color);
        EXPECT_EQ(color->red(), c.red);
        EXPECT_EQ(color->green(), c.green);
        EXPECT_EQ(color->blue(), c.blue);
        EXPECT_EQ(color->alpha(), c.alpha);
    }
}

TEST(PaletteTest, BadLengthsAnswerNoColourWithoutThrowingOrCaching)
{
    // The length counts after "#" is removed: "#fffffff" leaves seven digits and "###" none.
    for (const char* text : {"", "#", "f", "ff", "fffff", "#fffffff", "fffffffff", "###"}) {
        SCOPED_TRACE(text);
        const std::size_t before = Palette::hexCacheSize();
        EXPECT_FALSE(Palette::colorWithHexString(QString::fromLatin1(text)));
        EXPECT_EQ(Palette::hexCacheSize(), before);
    }
}

TEST(PaletteTest, CacheKeysAreTheStringsAsWritten)
{
    const std::size_t before = Palette::hexCacheSize();
    // Three spellings of one colour are three entries; asking again adds none.
    for (const char* text : {"#1e2", "1E2", "11ee22", "#1e2"})
        ASSERT_TRUE(Palette::colorWithHexString(QString::fromLatin1(text)));
    // Four lookups, three distinct strings. The sum holds as long as no earlier test in the
    // process has looked up one of these spellings.
    EXPECT_EQ(Palette::hexCacheSize(), before + 3);
    EXPECT_TRUE(Palette::hexCacheExists());
}

TEST(PaletteTest, NonHexDigitsReadAsZero)
{
    const auto color = Palette::colorWithHexString(QStringLiteral("zz80ff"));
    ASSERT_TRUE(color);
    // "zz" counts as 00, while the valid pairs 80 and ff keep their values 128 and 255.
    EXPECT_EQ(color->red(), 0);
    EXPECT_EQ(color->green(), 128);
    EXPECT_EQ(color->blue(), 255);
}

TEST(PaletteTest, NamedColours)
{
    EXPECT_EQ(Palette::commonTextColor(), Palette::welcomeTextColor());
    EXPECT_EQ(Palette::commonTextColor().name(), QStringLiteral("#4c4e54"));
    const QColor cellText = Palette::settingsTableCellText();
    // rgb() carries an alpha byte on top, so it is masked off before comparing with black.
    EXPECT_EQ(cellText.rgb() & 0xFFFFFF, 0u);
    EXPECT_NEAR(cellText.alphaF(), 0.85, 0.002);
    EXPECT_EQ(Palette::activeSelectionColor().name(), QStringLiteral("#e3edff"));
    const QColor yellow = Palette::properColorWithRedGreenBlueAlpha(1.0f, 249 / 255.0f, 152 / 255.0f, 1.0f);
    EXPECT_EQ(yellow.name(), QStringLiteral("#fff998"));
}
