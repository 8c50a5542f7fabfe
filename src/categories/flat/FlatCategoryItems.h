#pragma once

// The last steps every flat category takes with the files it found: each one
// becomes a file item of the category's main group, and the main group takes
// them all in one call (so its listeners hear of one addition).

#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "filetree/tree/FileSystemItem.h"
#include "filetree/tree/FolderSystemItem.h"
#include "foundation/OperationQueue.h"
#include "model/items/AppContentModelItemsFactory.h"
#include "model/items/FileItem.h"
#include "model/items/GroupItemInterface.h"
#include "model/items/ModelInfoItemInterface.h"

#include <memory>
#include <vector>

namespace tdl::categories {

// The first steps of a flat search: false when there is nothing to search,
// because the category takes no part in this scan, or there are no roots, no
// checker, or no operation where `operationRequired`. In all but the first
// case the category stops showing as scanning.
bool startFlatSearch(model::ModelInfoItemInterface& info, const std::vector<filetree::FolderSystemItemPtr>& roots,
                     const foundation::Operation* operation,
                     const filetree::FileSystemItemAcceptabilityChecker* checker, bool operationRequired);

// A file item of the main group for `node`, in the main group's bag.
std::shared_ptr<model::FileItem> makeMainGroupFileItem(model::AppContentModelItemsFactory& factory,
                                                       const std::shared_ptr<model::GroupItemInterface>& mainGroup,
                                                       const filetree::FileSystemItemPtr& node);

// The file items of `candidates`, in their order. The operation's cancel is
// looked at after each item: a cancel keeps the items made so far.
std::vector<std::shared_ptr<model::FileItem>> makeMainGroupFileItems(
    model::AppContentModelItemsFactory& factory, const std::shared_ptr<model::GroupItemInterface>& mainGroup,
    const std::vector<filetree::FileSystemItemPtr>& candidates, const foundation::Operation* operation);

// One addition of all `items` (also of none) to the main group, a GroupItem.
void addToMainGroup(const std::shared_ptr<model::GroupItemInterface>& mainGroup,
                    const std::vector<std::shared_ptr<model::FileItem>>& items);

inline bool isOperationCancelled(const foundation::Operation* operation)
{
    return operation != nullptr && operation->isCancelled();
}

}  // namespace tdl::categories
