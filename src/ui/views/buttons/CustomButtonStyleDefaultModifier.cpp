/*
 * Maps each Case to the style fields it writes and assembles cases into ready-made recipes. modify
 * runs a single case on a style; compound wraps a list of cases as shared elements of a
 * CompoundCustomButtonStyleModifier, which runs them in list order. The recipe accessors at the
 * end each keep one such compound and return it by reference. Cases assign and do not add, so
 * where two write the same field the later one stands.
 */
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

#include "ui/views/buttons/CustomButtonStyle.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QGuiApplication>
#include <QPalette>

namespace tdl::ui {

namespace {

// The button adds both indents to its width and insets the title by them, so 20 and 20 make it 40
// wider.
void margins(CustomButtonStyle& style, qreal head, qreal tail)
{
    style.headIndent = head;
    style.tailIndent = tail;
}

// Replaces both images together, so an alternate set by an earlier modifier cannot remain beside a
// new normal image.
void images(CustomButtonStyle& style, const QString& image, const QString& alternate)
{
    style.image = ResourceImage::named(image);
    style.alternateImage = ResourceImage::named(alternate);
}

// Derives the pressed image's name from the normal one: CustomButtonBlueBG1 is paired with
// CustomButtonBlueBG1_click. Both resources have to follow this naming.
void background(CustomButtonStyle& style, const QString& name)
{
    images(style, name, name + QStringLiteral("_click"));
}

// Lets the cases pass plain literals; hex digits are ASCII, so fromLatin1 converts them unchanged.
QColor hex(const char* text)
{
    return Palette::hex(QString::fromLatin1(text));
}

}  // namespace

// The image travels inside the modifier and is read only by the two custom image cases. A null one
// is kept as it is and clears the style's image when applied.
CustomButtonStyleDefaultModifier CustomButtonStyleDefaultModifier::customImage(ImagePtr image)
{
    return {Case::customImage, std::move(image)};
}

CustomButtonStyleDefaultModifier CustomButtonStyleDefaultModifier::customAlternateImage(ImagePtr image)
{
    return {Case::customAlternateImage, std::move(image)};
}

// Writes only the fields of its own case, which is what lets cases be combined. A new Case needs a
// branch here; without one, applying it would change nothing.
void CustomButtonStyleDefaultModifier::modify(CustomButtonStyle& style) const
{
    switch (m_case) {
    case Case::customImage: style.image = m_image; break;
    case Case::customAlternateImage: style.alternateImage = m_image; break;
    // Replaces an earlier increase: after compactActionButton's 14 the result is 4, not 18.
    case Case::horizontalContentSizePlus4: style.horizontalContentSizeIncrease = 4; break;
    case Case::textMargin40: margins(style, 40, 40); break;
    case Case::textMargin35: margins(style, 35, 35); break;
    case Case::textMargin20: margins(style, 20, 20); break;
    case Case::textMargin15: margins(style, 15, 15); break;
    case Case::textMargin10: margins(style, 10, 10); break;
    // Head first, then tail: the width grows by 55, and the title area starts 35 in and ends 20
    // before the right edge.
    case Case::textMargin35_20: margins(style, 35, 20); break;
    case Case::fontHelveticaNeue15:
        style.font = FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 15);
        break;
    // These are lower bounds, not fixed widths: a button that measures 100 stays 100 with a
    // minimum of 80 and becomes 105 with one of 105.
    case Case::minWidth80: style.minContentWidth = 80; break;
    case Case::minWidth105: style.minContentWidth = 105; break;
    case Case::minWidth135: style.minContentWidth = 135; break;
    case Case::minWidth165: style.minContentWidth = 165; break;
    case Case::minWidth320: style.minContentWidth = 320; break;
    case Case::minWidth220: style.minContentWidth = 220; break;
    // No case unsets the kern again, so after this one only another kern value can replace it.
    case Case::kern_1_0: style.kern = 1.0f; break;
    case Case::kern_0_5: style.kern = 0.5f; break;
    case Case::whiteText: style.textColor = Qt::white; break;
    case Case::blueBG1: background(style, QStringLiteral("CustomButtonBlueBG1")); break;
    case Case::NSColorBlueText:
        // The desktop's link blue of the application's fixed palette.
        style.textColor = QGuiApplication::palette().color(QPalette::Link);
        break;
    case Case::blueText: style.textColor = hex("2c5889"); break;
    case Case::textColor4F6BB3: style.textColor = hex("4F6BB3"); break;
    case Case::textColor6B7086: style.textColor = hex("6B7086"); break;
    case Case::textColorB2F1FF: style.textColor = hex("B2F1FF"); break;
    case Case::whiteBG1:
        // The roles are reversed here: the _click image is the normal look and the plain one the
        // pressed look, so background() cannot be used.
        images(style, QStringLiteral("CustomButtonWhiteBG1_click"), QStringLiteral("CustomButtonWhiteBG1"));
        break;
    case Case::lightGrayWithWhiteClickedStateAndBlueBorderBG1:
        // The same two images as whiteBG1 in the opposite roles, with the _click image shown while
        // pressed.
        background(style, QStringLiteral("CustomButtonWhiteBG1"));
        break;
    case Case::commonText: style.textColor = Palette::commonTextColor(); break;
    case Case::textColor5b5b5b: style.textColor = hex("5b5b5b"); break;
    case Case::darkGreyBG1: background(style, QStringLiteral("CustomButtonDarkGreyBG1")); break;
    case Case::yellowText:
        // Components are fractions of 1, so 249 becomes about 0.976. The float divisor matters:
        // dividing two integers would give 0.
        style.textColor = Palette::properColorWithRedGreenBlueAlpha(1.0f, 249 / 255.0f, 152 / 255.0f, 1.0f);
        break;
    case Case::yellowBG1: background(style, QStringLiteral("CustomButtonYellowBG1")); break;
    case Case::unremovableAlertButtonTitle:
        style.textColor = Palette::properColorWithRedGreenBlueAlpha(106 / 255.0f, 112 / 255.0f, 133 / 255.0f, 1);
        margins(style, 13, 13);
        break;
    case Case::unremovableAlertButtonTitleWithIcon:
        style.textColor = Palette::properColorWithRedGreenBlueAlpha(106 / 255.0f, 112 / 255.0f, 133 / 255.0f, 1);
        // Same colour as the case above, but the tail is 19 wider than the head, which keeps that
        // much more of the right side free of text.
        margins(style, 13, 32);
        break;
    case Case::blueBG2: background(style, QStringLiteral("CustomButtonBlueBG2")); break;
    case Case::fontBaselineOffset1: style.fontBaselineOffset = 1; break;
    case Case::fontBaselineOffset2: style.fontBaselineOffset = 2; break;
    case Case::showAppButtonColor: style.textColor = hex("386393"); break;
    case Case::compactActionButton:
        style.textColor = hex("214f80");
        // Differs from textColor, so without an image paintEvent fills the pressed shape with the
        // text colour and draws the title white. The indents and the increase below add 10 + 10 +
        // 14 = 34 to the width.
        style.alternateTextColor = QColor(Qt::white);
        margins(style, 10, 10);
        style.horizontalContentSizeIncrease = 14;
        style.fontBaselineOffset = 3;
        break;
    case Case::newItemBadgeButton:
        style.textColor = Qt::white;
        margins(style, 7, 7);
        // Written although 0 is the default, so it also undoes a darkCellBackground applied
        // earlier.
        style.backgroundStyle = 0;
        break;
    // Only the head is written, so a tail indent set before stays. With the box, the text area
    // starts at 16 + 2 + 3 = 21.
    case Case::checkboxLeadingSpacing: style.headIndent = 3; break;
    case Case::checkboxLeadingSpacing5: style.headIndent = 5; break;
    case Case::darkCellBackground: style.backgroundStyle = 1; break;
    case Case::bg102: background(style, QStringLiteral("CustomButtonBG102")); break;
    case Case::bg103: background(style, QStringLiteral("CustomButtonBG103")); break;
    case Case::bg104: background(style, QStringLiteral("CustomButtonBG104")); break;
    case Case::bg105: background(style, QStringLiteral("CustomButtonBG105")); break;
    case Case::bg106: background(style, QStringLiteral("CustomButtonBG106")); break;
    case Case::singleUnderline: style.underlineStyle = 1; break;
    }
}

CompoundCustomButtonStyleModifier CustomButtonStyleDefaultModifier::compound(
    std::initializer_list<CustomButtonStyleDefaultModifier> entries)
{
    return compound(std::vector<CustomButtonStyleDefaultModifier>(entries), {});
}

// The entries come first and then more, so more wins on shared fields: textMargin20 followed by
// textMargin35_20 ends with 35 and 20. Each entry is copied into its own shared element, so the
// caller's lists need not outlive the call.
CompoundCustomButtonStyleModifier CustomButtonStyleDefaultModifier::compound(
    const std::vector<CustomButtonStyleDefaultModifier>& entries,
    std::initializer_list<CustomButtonStyleDefaultModifier> more)
{
    std::vector<CompoundCustomButtonStyleModifier::Element> elements;
    for (const auto& entry : entries)
        elements.push_back(std::make_shared<CustomButtonStyleDefaultModifier>(entry));
    for (const auto& entry : more)
        elements.push_back(std::make_shared<CustomButtonStyleDefaultModifier>(entry));
    return CompoundCustomButtonStyleModifier(std::move(elements));
}

// Function-local statics: made on the first read, once even if first reads race.
#define TDL_STORED_RECIPE(name, ...)                                                                                   \
    const CompoundCustomButtonStyleModifier& CustomButtonStyleDefaultModifier::name()                                  \
    {                                                                                                                  \
        static const CompoundCustomButtonStyleModifier recipe = compound({__VA_ARGS__});                               \
        return recipe;                                                                                                 \
    }

// The cases in this recipe write separate fields, so their order has no effect; with two
// backgrounds or two margins the last would win. The returned reference stays valid until the
// statics are destroyed at program exit, and the recipe is const, so its users can share it.
TDL_STORED_RECIPE(blueFilledRecipe, Case::whiteText, Case::blueBG1, Case::textMargin20)
TDL_STORED_RECIPE(lightGrayFilledRecipe, Case::blueText, Case::lightGrayWithWhiteClickedStateAndBlueBorderBG1,
                  Case::textMargin20)
TDL_STORED_RECIPE(checkboxRecipe, Case::checkboxLeadingSpacing)
TDL_STORED_RECIPE(commonTextMarginRecipe, Case::commonText, Case::textMargin20)
TDL_STORED_RECIPE(marginRecipe, Case::textMargin20)
TDL_STORED_RECIPE(confirmAccessRecipe, Case::whiteText, Case::blueBG2, Case::minWidth165, Case::textMargin20)
TDL_STORED_RECIPE(whiteTextWideRecipe, Case::whiteText, Case::textMargin20, Case::minWidth135)
TDL_STORED_RECIPE(showAppRecipe, Case::showAppButtonColor, Case::textMargin20)
TDL_STORED_RECIPE(filterRecipe, Case::textColor4F6BB3, Case::textMargin20)
TDL_STORED_RECIPE(wideFilterRecipe, Case::textColor4F6BB3, Case::textMargin20, Case::minWidth220)
TDL_STORED_RECIPE(commonTextRecipe, Case::commonText)
TDL_STORED_RECIPE(unremovableHintRecipe, Case::unremovableAlertButtonTitle)
TDL_STORED_RECIPE(unremovableHintWithIconRecipe, Case::unremovableAlertButtonTitleWithIcon)
TDL_STORED_RECIPE(offerNoRecipe, Case::textMargin15, Case::bg103, Case::textColor6B7086)
TDL_STORED_RECIPE(offerYesRecipe, Case::textMargin15, Case::bg104, Case::textColor4F6BB3)
TDL_STORED_RECIPE(linkRecipe, Case::NSColorBlueText, Case::singleUnderline)

#undef TDL_STORED_RECIPE

}  // namespace tdl::ui
