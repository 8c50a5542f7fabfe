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

// Carries out a click on a check box of a file list: the page sends the
// request to the model through its gateway (every file of a section, or one
// file row of either kind). Main thread.
class GroupListDisplayItemCellPainterActionProvider {
public:
    virtual ~GroupListDisplayItemCellPainterActionProvider() = default;
    virtual void sectionCheckBoxClicked(GroupListDisplayItemCellPainter& cell, model::SelectionState state,
                                        const std::shared_ptr<GroupListDisplayItem>& item) = 0;
    // Asks the model to tick or untick the file of `row`; the row shows the
    // new state when the model's change comes back.
    virtual void fileCheckBoxClicked(const displaylists::BaseListDisplayItem& /*row*/, bool /*select*/) {}
};

}  // namespace tdl::ui
