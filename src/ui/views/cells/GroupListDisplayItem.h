#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "foundation/WeakObjects.h"
#include "model/selection/SelectionState.h"

#include <memory>
#include <string>

namespace tdl::ui {

class GroupListDisplayItem;
class GroupListDisplayItemCellPainter;

// Told on the main thread when a section's content or selection changed.
class GroupListDisplayItemListener {
public:
    virtual ~GroupListDisplayItemListener() = default;
    virtual void groupListDisplayItemChanged(GroupListDisplayItem& item) = 0;
};

// The header row of one section of a sectioned file list, with the selection
// state of the section's files. The category pages implement it. Main thread.
class GroupListDisplayItem : public virtual displaylists::BaseListDisplayItem {
public:
    virtual const std::string& name() const = 0;
    virtual model::SelectionState selectionState() const = 0;
    virtual foundation::WeakObjects<GroupListDisplayItemListener>& listeners() = 0;
};

// Carries out a click on a section's check box (the page asks the model to
// select or deselect every file of the section). Main thread.
class GroupListDisplayItemCellPainterActionProvider {
public:
    virtual ~GroupListDisplayItemCellPainterActionProvider() = default;
    virtual void sectionCheckBoxClicked(GroupListDisplayItemCellPainter& cell, model::SelectionState state,
                                        const std::shared_ptr<GroupListDisplayItem>& item) = 0;
};

}  // namespace tdl::ui
