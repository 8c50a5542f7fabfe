#pragma once

// The requests about a group row (a duplicates group, a same-name group),
// pushed to the group registered under its id by the page's gateway. The
// blocks and the completions run on the model queue.

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "model/selection/SelectionBag.h"

#include <functional>
#include <memory>

namespace tdl::displaylists {

using FilesStructureCompletion =
    std::function<void(std::shared_ptr<ListStructureDisplayItem>, std::shared_ptr<model::SelectionBag>)>;

// The group's file-list root node and its bag; an empty structure and no bag
// when the group has gone.
void pushFilesStructureRequest(const Tracker& groupTracker, FilesStructureCompletion completion);
// Selects or deselects every file of the group in one batch of its bag.
void pushChangeAllRequest(const Tracker& groupTracker, bool select, std::function<void()> completion);

}  // namespace tdl::displaylists
