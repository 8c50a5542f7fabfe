#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "removal/list/RemoveListView.h"
#include "ui/views/lists/ListAtomPresenter.h"

#include <memory>

namespace tdl::ui {

// The list of the remove sheet. Main thread.
class RemoveTablePresenter : public ListAtomPresenter {
public:
    // The list's arrangement is set first, so the rebuilt outline already uses it.
    virtual void show(std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
                      removal::RemoveListView viewMode) = 0;
};

}  // namespace tdl::ui
