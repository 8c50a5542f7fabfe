/*
 * Turns requests about a group row into blocks for the model queue, where the group is looked up
 * by the row's tracker. The group may have gone by then, so each block copes with a null provider
 * and still calls its completion, if one was given.
 */
#include "displaylists/items/GroupRowRequests.h"

#include "displaylists/items/DisplayItemAction.h"
#include "displaylists/structures/EmptyDisplayStructureList.h"
#include "model/items/GroupItemInterface.h"

namespace tdl::displaylists {

void pushFilesStructureRequest(const Tracker& groupTracker, FilesStructureCompletion completion)
{
    DisplayItemAction::push(groupTracker, [completion = std::move(completion)](const Tracker& tracker) {
        std::shared_ptr<ListStructureDisplayItem> structure;
        std::shared_ptr<model::SelectionBag> bag;
        if (auto group = tracker.contentProvider<model::GroupItemInterface>()) {
            // The cast gives null for a structure of another type, so that case also falls back to
            // the empty list, though the group's bag is still passed.
            structure = std::dynamic_pointer_cast<ListStructureDisplayItem>(group->displayStructure());
            bag = group->selectionBag();
        }
        if (!structure)
            structure = std::make_shared<EmptyDisplayStructureList>();
        if (completion)
            completion(structure, bag);
    });
}

void pushChangeAllRequest(const Tracker& groupTracker, bool select, std::function<void()> completion)
{
    DisplayItemAction::push(groupTracker, [select, completion = std::move(completion)](const Tracker& tracker) {
        if (auto group = tracker.contentProvider<model::GroupItemInterface>()) {
            if (const auto& bag = group->selectionBag())
                select ? bag->selectAll() : bag->deselectAll();
        }
        // Reached even when no group or bag was found, so completion does not mean that anything
        // was ticked.
        if (completion)
            completion();
    });
}

}  // namespace tdl::displaylists
