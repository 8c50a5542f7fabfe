#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "foundation/WeakObjects.h"
#include "model/requests/ContinuousUnfailableActionState.h"
#include "removal/list/RemoveListView.h"
#include "removal/list/UnableToMoveToTrashResponse.h"
#include "removal/pipeline/RemoveMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tdl::displaylists {

// Told on the main thread after the remove list published new figures.
class RemoveViewRepresentationListener {
public:
    virtual ~RemoveViewRepresentationListener() = default;
    virtual void representationDidChange() = 0;
};

// The remove sheet's view of one remove list: a structure of its rows for one
// view mode, fixed when made, and the list's live figures. Commands are
// pushed to the model queue. Main thread.
class RemoveViewRepresentation {
public:
    virtual ~RemoveViewRepresentation() = default;

    virtual foundation::WeakObjects<RemoveViewRepresentationListener>& listeners() = 0;
    virtual const model::ContinuousUnfailableActionState& state() const = 0;
    virtual int failedToRemoveItemsCount() const = 0;
    // -1 until a run reported.
    virtual int successfullyRemovedItemsCount() const = 0;
    // The paths a run in `mode` would hand over that have no usable Trash,
    // given to `completion` on the model queue; asked before startRemove().
    virtual void getPathsWithoutTrash(removal::RemoveMode mode,
                                      std::function<void(std::vector<std::string>)> completion) = 0;
    // Refused by the model while a run of the list is under way. `consent`
    // names the paths without a usable Trash the user agreed to remove for good.
    virtual void startRemove(removal::RemoveMode mode, removal::PermanentRemovalConsent consent) = 0;
    virtual void selectAll() = 0;
    virtual void deselectAll() = 0;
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
