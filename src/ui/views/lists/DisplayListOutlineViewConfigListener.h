#pragma once

#include "ui/views/outline/MoveEventsProtocol.h"

namespace tdl::ui {

// What a list tells its presenter: focus moves, selection changes (once per
// burst) and Space in a list that forwards it. Main thread.
class DisplayListOutlineViewConfigListener : public MoveEventsProtocol {
public:
    virtual void outlineSelectionDidChange() = 0;
    virtual void spaceKeyPressed() = 0;
};

}  // namespace tdl::ui
