/*
 * Lets the category models start a forced selection without knowing the engine: both kinds of
 * groups are turned into auto-selection groups and run through the same operation.
 */
#include "autoselection/engine/GroupsAutoselectorImpl.h"

#include "autoselection/adapters/GroupItemAutoselectionGroup.h"
#include "autoselection/engine/OperationsManager.h"
#include "autoselection/samenames/SameNamesModelAutoselectionPreparer.h"

namespace tdl::autoselection {

GroupsAutoselectorImpl::GroupsAutoselectorImpl(std::shared_ptr<const platform::PathsGenerator> paths,
                                               std::shared_ptr<const platform::TextService> text)
    : m_manager(std::move(paths), std::move(text))
{}

// The operations object lives for one call, while m_manager stays, so name ranks cached for one
// set of groups serve the next.
void GroupsAutoselectorImpl::performForceSelectForGroups(
    const std::vector<std::shared_ptr<categories::GroupItem>>& groups)
{
    OperationsManager(m_manager).performForceSelectForGroups(GroupItemAutoselectionGroup::wrap(groups));
}

void GroupsAutoselectorImpl::performForceSelectForSameNameGroups(
    const std::vector<std::shared_ptr<categories::SameNamesGroupItem>>& groups)
{
    const auto prepared = SameNamesModelAutoselectionPreparer::prepareGroups(groups);
    // Copies the prepared groups into the list type that the engine takes.
    OperationsManager(m_manager).performForceSelectForGroups(AutoselectionGroups(prepared.begin(), prepared.end()));
}

}  // namespace tdl::autoselection
