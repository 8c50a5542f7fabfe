#pragma once

// A category group (duplicates, photo session) as an auto-selection group.
// Its files are wrapped once, when the adapter is made, in the group's own
// order; the counts are read from the group and its bag at every call.
// Holds the group strongly. Model serial queue only.

#include "autoselection/adapters/AutoselectableFileItemAdapter.h"
#include "autoselection/interfaces/AutoselectionGroup.h"
#include "categories/groups/GroupItem.h"

#include <memory>

namespace tdl::autoselection {

class GroupItemAutoselectionGroup final : public AutoselectionGroup,
                                          public std::enable_shared_from_this<GroupItemAutoselectionGroup> {
public:
    static std::shared_ptr<GroupItemAutoselectionGroup> create(std::shared_ptr<categories::GroupItem> group);
    // Each group wrapped, in order; null groups are skipped.
    static AutoselectionGroups wrap(const std::vector<std::shared_ptr<categories::GroupItem>>& groups);

    const std::shared_ptr<categories::GroupItem>& group() const { return m_group; }

    AutoselectableItems getItems() const override { return m_items; }
    std::int64_t getGroupID() const override { return m_group->number(); }
    std::int64_t getTotalCount() const override { return static_cast<std::int64_t>(m_group->count()); }
    // The selected files in the group's own bag.
    std::int64_t getSelectedCountWithDuplicatesFolderContent() const override;

private:
    explicit GroupItemAutoselectionGroup(std::shared_ptr<categories::GroupItem> group) : m_group(std::move(group)) {}

    std::shared_ptr<categories::GroupItem> m_group;
    AutoselectableItems m_items;
};

}  // namespace tdl::autoselection
