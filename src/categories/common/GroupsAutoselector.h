#pragma once

// Forced auto-selection of the grouped categories, as their models and
// requests ask for it. The engine lives in a layer above this one
// (autoselection::GroupsAutoselectorImpl); the assembly hands it to the models.
//
// Both operations select copies by the engine's folder pass, name pass and
// rules and leave at least one file of every group of copies unselected;
// they never deselect. The caller wraps a call in one
// SelectionBag::performBatchUpdate so the bags announce their changes once.
// Model serial queue only.

#include <memory>
#include <vector>

namespace tdl::categories {

class GroupItem;
class SameNamesGroupItem;

class GroupsAutoselector {
public:
    virtual ~GroupsAutoselector() = default;
    // Duplicates and photo sessions: each group is one group of copies.
    virtual void performForceSelectForGroups(const std::vector<std::shared_ptr<GroupItem>>& groups) = 0;
    // Same names: each group is first cut by the duplicates group of its
    // files; files without a duplicates group are left alone.
    virtual void performForceSelectForSameNameGroups(
        const std::vector<std::shared_ptr<SameNamesGroupItem>>& groups) = 0;
};

}  // namespace tdl::categories
