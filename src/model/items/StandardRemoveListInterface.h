#pragma once

namespace tdl::model {

// What the model needs of a category's remove list (the removal layer
// implements it). Model queue.
class StandardRemoveListInterface {
public:
    virtual ~StandardRemoveListInterface() = default;
    // The removal layer's view mode number (outline, folders, plain list); the
    // list stores it under "viewMode" in the settings.
    virtual void setViewMode(int viewMode) = 0;
    virtual int viewMode() const = 0;
};

}  // namespace tdl::model
