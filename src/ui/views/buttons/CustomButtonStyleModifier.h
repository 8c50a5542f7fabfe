#pragma once

namespace tdl::ui {

class CustomButtonStyle;

// Something that changes a button style in place: a catalogue entry, a recipe
// of entries, an image modifier or a changer. Never fails.
class CustomButtonStyleModifier {
public:
    virtual ~CustomButtonStyleModifier() = default;
    virtual void modify(CustomButtonStyle& style) const = 0;
};

}  // namespace tdl::ui
