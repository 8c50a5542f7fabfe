#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "foundation/WeakObjects.h"
#include "ui/views/lists/ListAtomPresenter.h"
#include "ui/views/lists/MoveResponderProtocol.h"

#include <memory>

namespace tdl::ui {

class GroupListPresenter;

// The owner of a group list: focus moves, and the chosen group's changes (a
// burst of changes gives one call). Main thread.
class GroupListPresenterListener : public MoveResponderProtocol {
public:
    virtual void groupSelectionDidChange(GroupListPresenter& presenter) = 0;
};

// The list of a grouped category's groups, optionally in sections that
// cannot be chosen: the chosen row is a group row or none. Main thread.
class GroupListPresenter : public ListAtomPresenter {
public:
    // Shows the structure and chooses a row by itself (the one the structure
    // remembers, else the first group), reported like every later choice.
    virtual void setStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure) = 0;
    virtual std::shared_ptr<displaylists::BaseListDisplayItem> selectedGroup() const = 0;
    virtual foundation::WeakObjects<GroupListPresenterListener>& listeners() = 0;
};

}  // namespace tdl::ui
