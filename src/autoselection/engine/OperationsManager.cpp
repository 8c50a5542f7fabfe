/*
 * Works through groups one at a time, carrying each group's unselected files through the folder,
 * name and rule passes. The first two passes read the manager's loaded folder settings, so these
 * are refreshed before either runs. A group settled by the folder pass goes no further. Otherwise
 * the files the manager names as copies are selected, and the rules then share what is left, with
 * the group's own counts deciding whether another rule may run.
 */
#include "autoselection/engine/OperationsManager.h"

#include "autoselection/engine/AutoSelectManager.h"
#include "autoselection/engine/AutoselectionRulesManager.h"

namespace tdl::autoselection {

namespace {

bool isNeverSelect(const AutoSelectManager& manager, const AutoselectableItem& item)
{
    return manager.getChoiceUsingUserAutoSelectPathsForPath(item.getFileItemPath()) == AutoSelectChoice::neverSelect;
}

}  // namespace

void OperationsManager::performForceSelectForGroups(const AutoselectionGroups& groups)
{
    for (const AutoselectionGroupPtr& group : groups)
        if (group)
            performForceSelectForItems(group->getItems());
}

void OperationsManager::performForceSelectForItems(const AutoselectableItems& items)
{
    AutoselectableItems unselected;
    for (const AutoselectableItemPtr& item : items)
        if (item && !item->isSelected())
            unselected.push_back(item);
    if (unselected.empty())
        return;

    m_manager.prepareForStartByLoadingLatestUserSettings();
    if (trySelectAllPossibleDuplicatesFromItems(unselected))
        return;

    // The first file's group stands for the whole list, so callers must pass files of one group
    // only.
    const AutoselectionGroupPtr group = unselected.front()->getGroup();
    for (const AutoselectableItemPtr& item : m_manager.getDuplicateItemsForAutoSelectFromItems(unselected))
        item->selectItemForced(false);

    // Without a group both counts read 0 and no rule runs.
    const std::int64_t limit = group ? group->getTotalCount() - 1 : -1;
    // The count is read again before each rule because the one before may have selected files. In
    // a group of 3 the limit is 2: with 1 selected the rule runs, with 2 it is skipped and the
    // last file stays.
    for (const auto& rule : AutoselectionRulesManager::shared().activeRules()) {
        const std::int64_t selected = group ? group->getSelectedCountWithDuplicatesFolderContent() : 0;
        if (selected < limit)
            rule->selectUsing(unselected, m_manager);
    }
}

bool OperationsManager::trySelectAllPossibleDuplicatesFromItems(const AutoselectableItems& items)
{
    if (items.empty() || !items.front())
        return false;
    const AutoselectionGroupPtr group = items.front()->getGroup();
    if (!group)
        return false;
    bool triggered = false;
    // Looks at the whole group, not just the files passed in, so an unselected never-folder file
    // triggers the pass even when the caller left it out.
    for (const AutoselectableItemPtr& member : group->getItems()) {
        if (member && !member->isSelected() &&
            (member->getAssociatedDuplicateFolder() || isNeverSelect(m_manager, *member))) {
            triggered = true;
            break;
        }
    }
    if (!triggered)
        return false;
    // The file that triggered lies in a never folder (no item here stands
    // for a folder) and stays unselected, so the group keeps a file.
    for (const AutoselectableItemPtr& item : items)
        if (item && !item->isSelected() && !isNeverSelect(m_manager, *item))
            item->selectItemForced(false);
    // True even if nothing was selected, as when every unselected file lies in a never folder; the
    // name and rule passes are then skipped.
    return true;
}

}  // namespace tdl::autoselection
