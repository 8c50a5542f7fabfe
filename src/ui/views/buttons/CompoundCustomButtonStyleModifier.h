#pragma once

#include "ui/views/buttons/CustomButtonStyleModifier.h"

#include <memory>
#include <vector>

namespace tdl::ui {

// A recipe: modifiers applied in order to the same style, so a later one
// overwrites what an earlier one set. Fixed at creation; may hold compounds.
class CompoundCustomButtonStyleModifier final : public CustomButtonStyleModifier {
public:
    using Element = std::shared_ptr<const CustomButtonStyleModifier>;

    CompoundCustomButtonStyleModifier() = default;
    explicit CompoundCustomButtonStyleModifier(std::vector<Element> modifiers) : m_modifiers(std::move(modifiers)) {}

    const std::vector<Element>& modifiers() const { return m_modifiers; }
    void modify(CustomButtonStyle& style) const override
    {
        for (const Element& modifier : m_modifiers)
            modifier->modify(style);
    }

private:
    std::vector<Element> m_modifiers;
};

}  // namespace tdl::ui
