#pragma once

namespace tdl::ui {

class BaseListDisplayItemOutlineViewController;
class CommonOutlineView;

// Tells a list which row to select after a reload. Main thread.
class BaseListDisplayItemOutlineViewControllerDataSource {
public:
    virtual ~BaseListDisplayItemOutlineViewControllerDataSource() = default;
    // A negative row selects nothing of its own (the first selectable row is taken).
    virtual int rowToSelect(CommonOutlineView* outlineView, BaseListDisplayItemOutlineViewController& controller) = 0;
};

}  // namespace tdl::ui
