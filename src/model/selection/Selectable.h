#pragma once

namespace tdl::model {

// A model item the user can tick. Setting `isSelected` selects or deselects the
// item in its own selection bag (and so in the bags above it). Model queue only.
class Selectable {
public:
    virtual ~Selectable() = default;
    virtual bool isSelected() const = 0;
    virtual void setIsSelected(bool selected) = 0;
};

}  // namespace tdl::model
