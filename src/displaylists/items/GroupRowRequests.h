#pragma once

// The requests the group rows (duplicates groups, same-name groups) push to
// the group registered under their id. The blocks run on the model queue;
// the completions are called on `mainQueue`.

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "foundation/Executor.h"
#include "model/selection/SelectionBag.h"

#include <functional>
#include <memory>

namespace tdl::displaylists {

using FilesStructureCompletion =
    std::function<void(std::shared_ptr<ListStructureDisplayItem>, std::shared_ptr<model::SelectionBag>)>;

// The group's file-list root node and its bag; an empty structure and no bag
// when the group has gone.
void pushFilesStructureRequest(const Tracker& groupTracker, std::shared_ptr<foundation::Executor> mainQueue,
                               FilesStructureCompletion completion);
// Selects or deselects every file of the group in one batch of its bag.
void pushChangeAllRequest(const Tracker& groupTracker, bool select, std::shared_ptr<foundation::Executor> mainQueue,
                          std::function<void()> completion);

}  // namespace tdl::displaylists
