#pragma once

// The engine behind categories::GroupsAutoselector: wraps the groups in
// their auto-selection adapters (same-name groups through
// SameNamesModelAutoselectionPreparer) and runs a fresh OperationsManager
// over them with the one AutoSelectManager it owns.
//
//     auto autoselector = std::make_shared<GroupsAutoselectorImpl>(paths, text);
//     duplicatesModel->setAutoselector(autoselector);      // a categories::GroupsAutoselector
//
// Model serial queue only.

#include "autoselection/engine/AutoSelectManager.h"
#include "categories/common/GroupsAutoselector.h"

#include <memory>

namespace tdl::autoselection {

class GroupsAutoselectorImpl final : public categories::GroupsAutoselector {
public:
    GroupsAutoselectorImpl(std::shared_ptr<const platform::PathsGenerator> paths,
                           std::shared_ptr<const platform::TextService> text);

    void performForceSelectForGroups(const std::vector<std::shared_ptr<categories::GroupItem>>& groups) override;
    void performForceSelectForSameNameGroups(
        const std::vector<std::shared_ptr<categories::SameNamesGroupItem>>& groups) override;

    AutoSelectManager& manager() { return m_manager; }

private:
    AutoSelectManager m_manager;
};

}  // namespace tdl::autoselection
