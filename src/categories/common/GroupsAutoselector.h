#pragma once

// The forced auto-selection as the category models see it: the engine and
// its rules live in the layer above, which hands an implementation down
// through the model factory. A model built without one selects nothing.
//
//     SelectionBag::performBatchUpdate([&] { autoselector->forceSelectGroups(groups); });
//
// Model queue only; the callers wrap each run in one batch update of the bags.

#include <memory>
#include <vector>

namespace tdl::categories {

class GroupItem;
class SameNamesGroupItem;

class GroupsAutoselector {
public:
    virtual ~GroupsAutoselector() = default;
    // Selects the copies of each group by the auto-selection rules, leaving
    // at least one file of every group unselected.
    virtual void forceSelectGroups(const std::vector<std::shared_ptr<GroupItem>>& groups) = 0;
    // The same over the files of each same-name group that share content:
    // every group is cut by the duplicates group of its files first, and files
    // without a copy are left as they are.
    virtual void forceSelectSameNamesGroups(const std::vector<std::shared_ptr<SameNamesGroupItem>>& groups) = 0;
};

}  // namespace tdl::categories
