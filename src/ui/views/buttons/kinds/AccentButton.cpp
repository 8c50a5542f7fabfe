/*
 * Builds the accent look from a shared list of entries and switches its background between blue
 * and red. styleModifier() extends the list into a full recipe, while setDestructive() applies a
 * small recipe of its own to the button.
 */
#include "ui/views/buttons/kinds/AccentButton.h"

namespace tdl::ui {

const std::vector<CustomButtonStyleDefaultModifier>& AccentButton::baseModifiers()
{
    using M = CustomButtonStyleDefaultModifier;
    static const std::vector<M> modifiers{
        M::Case::whiteText,
        M::Case::textMargin20,
        M::Case::fontHelveticaNeue15,
        M::Case::kern_0_5,
        M::customImage(ResourceImage::named(QStringLiteral("confirm_btn"))),
        M::customAlternateImage(ResourceImage::named(QStringLiteral("confirm_btn_alternate"))),
    };
    return modifiers;
}

CompoundCustomButtonStyleModifier AccentButton::styleModifier() const
{
    // The baseline entry is added here, so baseModifiers() itself comes without it.
    return CustomButtonStyleDefaultModifier::compound(baseModifiers(),
                                                      {CustomButtonStyleDefaultModifier::Case::fontBaselineOffset1});
}

void AccentButton::setDestructive(bool destructive)
{
    // The flag starts as false, so setDestructive(false) on a new button applies nothing.
    if (destructive == m_destructive)
        return;
    m_destructive = destructive;
    using M = CustomButtonStyleDefaultModifier;
    const QString normal = destructive ? QStringLiteral("destructive_btn") : QStringLiteral("confirm_btn");
    const QString pressed =
        destructive ? QStringLiteral("destructive_btn_alternate") : QStringLiteral("confirm_btn_alternate");
    // Names just the two images; the text, margin and font entries are not repeated.
    applyStyleModifier(M::compound(
        {M::customImage(ResourceImage::named(normal)), M::customAlternateImage(ResourceImage::named(pressed))}));
}

}  // namespace tdl::ui
