#include "autoselection/engine/AutoselectionRulesManager.h"

namespace tdl::autoselection {

const AutoselectionRulesManager& AutoselectionRulesManager::shared()
{
    static const AutoselectionRulesManager instance;
    return instance;
}

std::vector<std::unique_ptr<AutoselectionRule>> AutoselectionRulesManager::activeRules() const
{
    std::vector<std::unique_ptr<AutoselectionRule>> rules;
    return rules;
}

}  // namespace tdl::autoselection
