/*
 * Holds the opening and closing steps shared by the flat categories: a search is admitted, its
 * nodes become file items tied to the main group, and the group takes them in one call. Items
 * should be made for the same group they are added to, since each one receives that group's
 * selection bag.
 */
#include "categories/flat/FlatCategoryItems.h"

#include "categories/groups/GroupItem.h"

#include <cassert>

namespace tdl::categories {

bool startFlatSearch(model::ModelInfoItemInterface& info, const std::vector<filetree::FolderSystemItemPtr>& roots,
                     const foundation::Operation* operation,
                     const filetree::FileSystemItemAcceptabilityChecker* checker, bool operationRequired)
{
    if (!info.isScanning())
        return false;
    if (roots.empty() || !checker || (operationRequired && !operation)) {
        info.setIsScanning(false);
        return false;
    }
    // The scanning state stays on, so from here the caller has to clear it on each way out.
    return true;
}

std::shared_ptr<model::FileItem> makeMainGroupFileItem(model::AppContentModelItemsFactory& factory,
                                                       const std::shared_ptr<model::GroupItemInterface>& mainGroup,
                                                       const filetree::FileSystemItemPtr& node)
{
    auto item = factory.makeFileItem(node, mainGroup);
    item->setSelectionBag(mainGroup->selectionBag());
    return item;
}

std::vector<std::shared_ptr<model::FileItem>> makeMainGroupFileItems(
    model::AppContentModelItemsFactory& factory, const std::shared_ptr<model::GroupItemInterface>& mainGroup,
    const std::vector<filetree::FileSystemItemPtr>& candidates, const foundation::Operation* operation)
{
    std::vector<std::shared_ptr<model::FileItem>> items;
    items.reserve(candidates.size());
    for (const filetree::FileSystemItemPtr& node : candidates) {
        // The item is made before the cancel is looked at, so a non-empty candidate list gives at
        // least one item.
        items.push_back(makeMainGroupFileItem(factory, mainGroup, node));
        if (isOperationCancelled(operation))
            break;
    }
    return items;
}

void addToMainGroup(const std::shared_ptr<model::GroupItemInterface>& mainGroup,
                    const std::vector<std::shared_ptr<model::FileItem>>& items)
{
    // The items factory makes every main group through the category layer's constructor.
    auto* group = dynamic_cast<GroupItem*>(mainGroup.get());
    // Stops a build with assertions on when the group is null or of another type; with NDEBUG the
    // items are then silently not added.
    assert(group);
    if (group)
        group->addItems(items);
}

}  // namespace tdl::categories
