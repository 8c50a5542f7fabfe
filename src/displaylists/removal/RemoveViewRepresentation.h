#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "foundation/WeakObjects.h"
#include "model/requests/ContinuousUnfailableActionState.h"
#include "removal/list/RemoveListView.h"

#include <cstdint>
#include <memory>

namespace tdl::displaylists {

// Told on the main thread after the remove list published new figures.
class RemoveViewRepresentationListener {
public:
    virtual ~RemoveViewRepresentationListener() = default;
    virtual void representationDidChange() = 0;
};

// The remove sheet's view of one remove list: a structure of its rows for one
// view mode, fixed when made, and the list's live figures. It sends nothing
// to the model: the sheet's commands go through its gateway. Main thread.
class RemoveViewRepresentation {
public:
    virtual ~RemoveViewRepresentation() = default;

    virtual foundation::WeakObjects<RemoveViewRepresentationListener>& listeners() = 0;
    virtual const model::ContinuousUnfailableActionState& state() const = 0;
    virtual int failedToRemoveItemsCount() const = 0;
    // -1 until a run reported.
    virtual int successfullyRemovedItemsCount() const = 0;
    // The rows arranged for viewMode(); a snapshot of their states when made.
    virtual std::shared_ptr<ListStructureDisplayItem> removeList() const = 0;
    // Before a run the selection's size and count, then the removed ones.
    virtual std::int64_t totalSize() const = 0;  // bytes
    virtual int totalCount() const = 0;
    // The mode the structure was made for; setting it changes only this field.
    virtual removal::RemoveListView viewMode() const = 0;
    virtual void setViewMode(removal::RemoveListView mode) = 0;
    virtual bool isAllItemsSelected() const = 0;
    virtual bool hasSelectedItem() const = 0;
};

}  // namespace tdl::displaylists
