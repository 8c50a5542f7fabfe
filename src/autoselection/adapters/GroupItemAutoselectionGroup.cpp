/*
 * Wraps category groups for the auto-selection engine: each file gets an adapter that points back
 * weakly to its wrapped group, so the two do not keep each other alive.
 */
#include "autoselection/adapters/GroupItemAutoselectionGroup.h"

namespace tdl::autoselection {

std::shared_ptr<GroupItemAutoselectionGroup> GroupItemAutoselectionGroup::create(
    std::shared_ptr<categories::GroupItem> group)
{
    // The group must be owned by a shared_ptr before its files are wrapped, since each file
    // adapter takes a weak pointer to it; a constructor could not supply one.
    std::shared_ptr<GroupItemAutoselectionGroup> adapter(new GroupItemAutoselectionGroup(std::move(group)));
    adapter->m_items.reserve(adapter->m_group->count());
    for (const auto& file : adapter->m_group->items())
        adapter->m_items.push_back(std::make_shared<FileItemAutoselectableItem>(file, adapter));
    return adapter;
}

// The result can be shorter than the input, so positions in the two lists need not match.
AutoselectionGroups GroupItemAutoselectionGroup::wrap(const std::vector<std::shared_ptr<categories::GroupItem>>& groups)
{
    AutoselectionGroups wrapped;
    wrapped.reserve(groups.size());
    for (const auto& group : groups)
        if (group)
            wrapped.push_back(create(group));
    return wrapped;
}

std::int64_t GroupItemAutoselectionGroup::getSelectedCountWithDuplicatesFolderContent() const
{
    // A group without a bag counts as having nothing selected.
    const auto& bag = m_group->selectionBag();
    return bag ? static_cast<std::int64_t>(bag->selectedCount()) : 0;
}

}  // namespace tdl::autoselection
