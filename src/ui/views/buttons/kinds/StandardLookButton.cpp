/*
 * Builds the button style in two layers: a shared base list of text colour, margin, font and the
 * two images, then the baseline offset and kerning added in styleModifier().
 */
#include "ui/views/buttons/kinds/StandardLookButton.h"

namespace tdl::ui {

const std::vector<CustomButtonStyleDefaultModifier>& StandardLookButton::baseModifiers()
{
    using M = CustomButtonStyleDefaultModifier;
    // The list is filled on the first call, so loading the program does not by itself look up the
    // images.
    static const std::vector<M> modifiers{
        M::Case::textColor5b5b5b,
        M::Case::textMargin20,
        M::Case::fontHelveticaNeue15,
        M::customImage(ResourceImage::named(QStringLiteral("btn_cancel"))),
        M::customAlternateImage(ResourceImage::named(QStringLiteral("btn_cancel_alternate"))),
    };
    return modifiers;
}

CompoundCustomButtonStyleModifier StandardLookButton::styleModifier() const
{
    using Case = CustomButtonStyleDefaultModifier::Case;
    return CustomButtonStyleDefaultModifier::compound(baseModifiers(), {Case::fontBaselineOffset1, Case::kern_0_5});
}

}  // namespace tdl::ui
