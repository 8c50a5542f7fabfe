#pragma once

// Forced auto-selection: decides which files of each group of copies to
// select for removal and selects them, in three stages per group:
//   1. the folder pass: when an unselected file of the group lies in a
//      never-select folder, every other unselected file outside such folders
//      is selected and the group is done;
//   2. the name pass: files in the always-select folder and files whose
//      names rank as copies of another file of the group (AutoSelectName);
//   3. the rule pass: the rules of AutoselectionRulesManager::activeRules in
//      their order, each consulted only while at least two files of the group
//      are unselected.
// It never selects the last unselected file of a group, never a file in a
// never-select folder, and never deselects a file.
//
//     OperationsManager(manager).performForceSelectForGroups(groups);
//
// Stateless; runs on the model's serial queue, normally inside one
// SelectionBag::performBatchUpdate.

#include "autoselection/interfaces/AutoselectableItem.h"
#include "autoselection/interfaces/AutoselectionGroup.h"

namespace tdl::autoselection {

class AutoSelectManager;

class OperationsManager {
public:
    explicit OperationsManager(AutoSelectManager& manager) : m_manager(manager) {}

    // For each group, in order: performForceSelectForItems with its items.
    void performForceSelectForGroups(const AutoselectionGroups& groups);
    // The three stages over the files of one group.
    void performForceSelectForItems(const AutoselectableItems& items);
    // The folder pass over the unselected files of one group (manager
    // prepared): true when it settled the group.
    bool trySelectAllPossibleDuplicatesFromItems(const AutoselectableItems& items);

private:
    AutoSelectManager& m_manager;
};

}  // namespace tdl::autoselection
