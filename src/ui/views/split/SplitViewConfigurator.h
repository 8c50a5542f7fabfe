#pragma once

#include "ui/views/split/SplitViewConstraints.h"

namespace tdl::ui {

// A description of a two-pane layout.
class SplitViewConfigurator {
public:
    virtual ~SplitViewConfigurator() = default;
    virtual bool shouldHideDivider() const = 0;
    virtual void setShouldHideDivider(bool hide) = 0;
    // True: panes side by side (a vertical divider); false: above each other.
    virtual bool isVertical() const = 0;
    virtual SplitViewConstraints splitViewConstraints() const = 0;
};

}  // namespace tdl::ui
