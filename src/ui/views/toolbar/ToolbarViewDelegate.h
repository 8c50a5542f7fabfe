#pragma once

namespace tdl::ui {

class ToolbarView;

class ToolbarViewDelegate {
public:
    virtual ~ToolbarViewDelegate() = default;
    // A tab was chosen: on rebuild, by selectTab or by a click (also of the selected tab).
    virtual void didSelectTab(ToolbarView& toolbar, int tag) = 0;
};

}  // namespace tdl::ui
