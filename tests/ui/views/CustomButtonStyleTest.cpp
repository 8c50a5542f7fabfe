/*
 * Checks how a button style is put together and handed on to text. Modifiers write fields of a
 * CustomButtonStyle one after another, and configureBridges then turns those fields into text
 * attributes on two markup bridges, one for the normal title and one for the alternate. Fields
 * that were not set matter as much as those that were: a missing font leaves the bridge's own font
 * alone, and a missing alternate colour falls back to the normal one. Image entries are checked by
 * resource name.
 */
#include "ui/views/buttons/CustomButtonStyle.h"
#include "ui/views/buttons/CompoundCustomButtonStyleModifier.h"
#include "ui/views/buttons/CustomButtonImageModifier.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/markup/MarkupStyleBridge.h"

#include "ui/support/UiTestApplication.h"

#include <gtest/gtest.h>

using namespace tdl::ui;
using Case = CustomButtonStyleDefaultModifier::Case;

namespace {

// Returns a copy of the default style's attributes, so a value read before a later
// configureBridges call does not change with it.
TextAttributes untagged(const MarkupStyleBridge& bridge)
{
    return bridge.defaultStyle().normal;
}

}  // namespace

TEST(CustomButtonStyleTest, FreshStyleConfiguresBlackUnderlinedNothingAndLeavesFontAndKern)
{
    MarkupStyleBridge normal, alternate;
    QFont earlier;
    earlier.setPixelSize(11);
    // Only the normal bridge gets a font and kerning beforehand. The alternate one stays bare, so
    // the test can tell "left alone" from "filled in with a default".
    normal.setFont(earlier, QString());
    normal.setKern(3.0f, QString());
    CustomButtonStyle style;
    style.configureBridges(normal, alternate);
    for (const auto* bridge : {&normal, &alternate}) {
        const TextAttributes a = untagged(*bridge);
        EXPECT_EQ(a.foregroundColor, QColor(Qt::black));
        EXPECT_EQ(a.baselineOffset, 0.0f);
        EXPECT_EQ(a.underlineStyle, 0);
        // An assertion and not an expectation, since the lines after it dereference the paragraph
        // style.
        ASSERT_TRUE(a.paragraphStyle);
        EXPECT_EQ(a.paragraphStyle->alignment, TextAlignment::natural);
        EXPECT_EQ(a.paragraphStyle->lineBreakMode, LineBreakMode::byClipping);
        EXPECT_EQ(a.paragraphStyle->headIndent, 0);
        EXPECT_EQ(a.paragraphStyle->tailIndent, 0);
    }
    EXPECT_EQ(untagged(normal).font->pixelSize(), 11);
    EXPECT_EQ(untagged(normal).kern, 3.0f);
    // Configuring must not invent a font or kerning for a bridge that had none.
    EXPECT_FALSE(untagged(alternate).font);
    EXPECT_FALSE(untagged(alternate).kern);
}

TEST(CustomButtonStyleTest, IndentsAndTheAlternateColour)
{
    MarkupStyleBridge normal, alternate;
    CustomButtonStyle style;
    style.headIndent = 40;
    style.tailIndent = 40;
    style.textColor = Qt::red;
    style.configureBridges(normal, alternate);
    const ParagraphStyle p = *untagged(normal).paragraphStyle;
    EXPECT_EQ(p.headIndent, 40);
    EXPECT_EQ(p.firstLineHeadIndent, 40);
    // The style holds the tail indent as a positive inset, while the paragraph measures it back
    // from the trailing edge: 40 becomes -40. The head indent keeps its sign and also applies to
    // the first line.
    EXPECT_EQ(p.tailIndent, -40);
    // No alternate colour is set yet, so the alternate title takes the normal red.
    EXPECT_EQ(untagged(alternate).foregroundColor, QColor(Qt::red));

    style.alternateTextColor = QColor(Qt::white);
    style.configureBridges(normal, alternate);
    EXPECT_EQ(untagged(normal).foregroundColor, QColor(Qt::red));
    EXPECT_EQ(untagged(alternate).foregroundColor, QColor(Qt::white));

    // A later configuration without a font keeps the converters' earlier one.
    QFont font;
    font.setPixelSize(17);
    style.font = font;
    style.configureBridges(normal, alternate);
    // Resetting the font means "no opinion", not "default font": the 17 px set by the previous
    // configuration has to survive.
    style.font.reset();
    style.configureBridges(normal, alternate);
    EXPECT_EQ(untagged(normal).font->pixelSize(), 17);
}

TEST(CustomButtonStyleTest, CatalogueEntriesAndTheLastWriteWins)
{
    tdl::uitest::application();
    CustomButtonStyle style;
    // Both entries write textColor. They run in list order, so commonText, being last, decides the
    // result.
    CustomButtonStyleDefaultModifier::compound({Case::whiteText, Case::commonText}).modify(style);
    EXPECT_EQ(style.textColor, Palette::commonTextColor());

    CustomButtonStyleDefaultModifier(Case::textMargin35_20).modify(style);
    EXPECT_EQ(style.headIndent, 35);
    EXPECT_EQ(style.tailIndent, 20);
    MarkupStyleBridge normal, alternate;
    style.configureBridges(normal, alternate);
    // The negation happens when the paragraph style is derived; the style's own tailIndent stays
    // 20.
    EXPECT_EQ(style.paragraphStyle().tailIndent, -20);

    CustomButtonStyle compact;
    CustomButtonStyleDefaultModifier(Case::compactActionButton).modify(compact);
    EXPECT_EQ(compact.textColor.name(), QStringLiteral("#214f80"));
    EXPECT_EQ(compact.alternateTextColor, QColor(Qt::white));
    EXPECT_EQ(compact.horizontalContentSizeIncrease, 14);
    EXPECT_EQ(compact.fontBaselineOffset, 3.0f);
    CustomButtonStyle blue;
    CustomButtonStyleDefaultModifier(Case::blueText).modify(blue);
    // This entry leaves the alternate colour unset, so configureBridges would use the blue for
    // both states.
    EXPECT_FALSE(blue.alternateTextColor);
}

TEST(CustomButtonStyleTest, BackgroundEntriesLookUpTheirPairs)
{
    tdl::uitest::application();
    struct Case_ {
        Case entry;
        const char* image;
        const char* alternate;
    };
    // The first two rows use the same two images the other way round: whiteBG1 shows the "_click"
    // picture at rest, and its counterpart shows it as the alternate. The rows after them have the
    // plain name at rest.
    const Case_ cases[] = {
        {Case::whiteBG1, "CustomButtonWhiteBG1_click", "CustomButtonWhiteBG1"},
        {Case::lightGrayWithWhiteClickedStateAndBlueBorderBG1, "CustomButtonWhiteBG1", "CustomButtonWhiteBG1_click"},
        {Case::bg104, "CustomButtonBG104", "CustomButtonBG104_click"},
        {Case::blueBG2, "CustomButtonBlueBG2", "CustomButtonBlueBG2_click"},
    };
    for (const auto& c : cases) {
        CustomButtonStyle style;
        CustomButtonStyleDefaultModifier(c.entry).modify(style);
        // Both pointers are checked first because their names are read next.
        ASSERT_TRUE(style.image && style.alternateImage);
        EXPECT_EQ(style.image->name(), QString::fromLatin1(c.image));
        EXPECT_EQ(style.alternateImage->name(), QString::fromLatin1(c.alternate));
        EXPECT_TRUE(style.image->slices());
    }
    CustomButtonStyle cleared;
    CustomButtonStyleDefaultModifier(Case::bg102).modify(cleared);
    // A null image is a value to be written: it clears the normal image that bg102 set and leaves
    // the alternate in place.
    CustomButtonStyleDefaultModifier::customImage(nullptr).modify(cleared);
    EXPECT_FALSE(cleared.image);
    EXPECT_TRUE(cleared.alternateImage);
    EXPECT_FALSE(ResourceImage::named(QStringLiteral("no_such_image")));
    // A name that climbs out through a relative path finds nothing, just like an unknown name.
    EXPECT_FALSE(ResourceImage::named(QStringLiteral("../images/btn_cancel")));
}

TEST(CustomButtonStyleTest, ImageModifierSetsOnlyWhatWasWritten)
{
    tdl::uitest::application();
    CustomButtonStyle style;
    CustomButtonStyleDefaultModifier(Case::blueBG1).modify(style);
    CustomButtonImageModifier fresh;
    // No setter was called on this modifier, so both images from blueBG1 stay. Below,
    // setImage(nullptr) counts as a write and clears the normal image only.
    fresh.modify(style);
    EXPECT_TRUE(style.image && style.alternateImage);

    CustomButtonImageModifier clearing;
    clearing.setImage(nullptr);
    clearing.modify(style);
    EXPECT_FALSE(style.image);
    EXPECT_TRUE(style.alternateImage);
}

TEST(CustomButtonStyleTest, StoredRecipesAreMadeOnce)
{
    const auto& first = CustomButtonStyleDefaultModifier::blueFilledRecipe();
    const auto& second = CustomButtonStyleDefaultModifier::blueFilledRecipe();
    // Equal addresses show that both calls return one stored recipe and not two equal copies.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.modifiers().size(), 3u);
    // Modifiers are held through their base type, so the cast is needed to read the entry. It
    // gives null if the second modifier is of another kind, hence the assertion before use.
    const auto* entry = dynamic_cast<const CustomButtonStyleDefaultModifier*>(first.modifiers()[1].get());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->entry(), Case::blueBG1);
}
