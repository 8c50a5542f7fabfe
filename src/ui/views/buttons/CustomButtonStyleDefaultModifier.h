#pragma once

#include "ui/views/buttons/CompoundCustomButtonStyleModifier.h"
#include "ui/views/buttons/CustomButtonStyleModifier.h"
#include "ui/views/buttons/ResourceImage.h"

#include <initializer_list>
#include <vector>

namespace tdl::ui {

// The fixed vocabulary of button looks: each entry sets one or a few fields of
// a style to fixed values; a button kind's look is a recipe of entries. Images
// are looked up by name each time an entry is applied (a missing one gives
// none). Plain values; main thread.
class CustomButtonStyleDefaultModifier final : public CustomButtonStyleModifier {
public:
    enum class Case {
        customImage,
        customAlternateImage,
        horizontalContentSizePlus4,
        textMargin40,
        textMargin35,
        textMargin20,
        textMargin15,
        textMargin10,
        textMargin35_20,
        fontHelveticaNeue15,
        minWidth80,
        minWidth105,
        minWidth135,
        minWidth165,
        minWidth320,
        minWidth220,
        kern_1_0,
        kern_0_5,
        whiteText,
        blueBG1,
        NSColorBlueText,
        blueText,
        textColor4F6BB3,
        textColor6B7086,
        textColorB2F1FF,
        whiteBG1,
        lightGrayWithWhiteClickedStateAndBlueBorderBG1,
        commonText,
        textColor5b5b5b,
        darkGreyBG1,
        yellowText,
        yellowBG1,
        unremovableAlertButtonTitle,
        unremovableAlertButtonTitleWithIcon,
        blueBG2,
        fontBaselineOffset1,
        fontBaselineOffset2,
        showAppButtonColor,
        compactActionButton,
        newItemBadgeButton,
        checkboxLeadingSpacing,
        checkboxLeadingSpacing5,
        darkCellBackground,
        bg102,
        bg103,
        bg104,
        bg105,
        bg106,
        singleUnderline,
    };

    // The entries without a value (for the two image entries: none).
    CustomButtonStyleDefaultModifier(Case entry) : m_case(entry) {}
    static CustomButtonStyleDefaultModifier customImage(ImagePtr image);
    static CustomButtonStyleDefaultModifier customAlternateImage(ImagePtr image);

    Case entry() const { return m_case; }
    const ImagePtr& image() const { return m_image; }
    bool operator==(const CustomButtonStyleDefaultModifier& other) const
    {
        return m_case == other.m_case && m_image == other.m_image;
    }

    void modify(CustomButtonStyle& style) const override;

    // A recipe made from entries, in order.
    static CompoundCustomButtonStyleModifier compound(std::initializer_list<CustomButtonStyleDefaultModifier> entries);
    // A recipe of a stored list followed by more entries.
    static CompoundCustomButtonStyleModifier compound(const std::vector<CustomButtonStyleDefaultModifier>& entries,
                                                      std::initializer_list<CustomButtonStyleDefaultModifier> more);

    // The stored recipes: made once per process, the same object on every read.
    static const CompoundCustomButtonStyleModifier& blueFilledRecipe();
    static const CompoundCustomButtonStyleModifier& lightGrayFilledRecipe();
    static const CompoundCustomButtonStyleModifier& checkboxRecipe();
    static const CompoundCustomButtonStyleModifier& commonTextMarginRecipe();
    static const CompoundCustomButtonStyleModifier& marginRecipe();
    static const CompoundCustomButtonStyleModifier& confirmAccessRecipe();
    static const CompoundCustomButtonStyleModifier& whiteTextWideRecipe();
    static const CompoundCustomButtonStyleModifier& showAppRecipe();
    static const CompoundCustomButtonStyleModifier& filterRecipe();
    static const CompoundCustomButtonStyleModifier& wideFilterRecipe();
    static const CompoundCustomButtonStyleModifier& commonTextRecipe();
    static const CompoundCustomButtonStyleModifier& unremovableHintRecipe();
    static const CompoundCustomButtonStyleModifier& unremovableHintWithIconRecipe();
    static const CompoundCustomButtonStyleModifier& offerNoRecipe();
    static const CompoundCustomButtonStyleModifier& offerYesRecipe();
    static const CompoundCustomButtonStyleModifier& linkRecipe();

private:
    CustomButtonStyleDefaultModifier(Case entry, ImagePtr image) : m_case(entry), m_image(std::move(image)) {}

    Case m_case;
    ImagePtr m_image;
};

}  // namespace tdl::ui
