/*
 * Builds the rule list for the rule pass. The rules carry no number or priority here, so their
 * place in the returned vector is the only thing that fixes their order.
 */
#include "autoselection/engine/AutoselectionRulesManager.h"

#include "autoselection/rules/AutoselectionDateRule.h"
#include "autoselection/rules/AutoselectionFileNameAlphabeticRule.h"
#include "autoselection/rules/AutoselectionFilePathLength.h"
#include "autoselection/rules/AutoselectionFolderNameAlphabeticRule.h"
#include "autoselection/rules/AutoselectionFolderPathLength.h"
#include "autoselection/rules/AutoselectionFullPathAlphabeticRule.h"
#include "autoselection/rules/AutoselectionFullPathLength.h"
#include "autoselection/rules/AutoselectionNestingRule.h"

namespace tdl::autoselection {

// Made on the first call and kept until the process ends; the language makes that first
// construction happen once even when threads race for it.
const AutoselectionRulesManager& AutoselectionRulesManager::shared()
{
    static const AutoselectionRulesManager instance;
    return instance;
}

// The caller owns the rules, so changing one leaves the lists given to other callers untouched.
std::vector<std::unique_ptr<AutoselectionRule>> AutoselectionRulesManager::activeRules() const
{
    std::vector<std::unique_ptr<AutoselectionRule>> rules;
    // Matches the eight rules added below; a ninth would still fit, at the cost of one
    // reallocation.
    rules.reserve(8);
    // Moving a line here or below changes the order of the pass.
    rules.push_back(std::make_unique<AutoselectionNestingRule>());
    rules.push_back(std::make_unique<AutoselectionFullPathAlphabeticRule>());
    rules.push_back(std::make_unique<AutoselectionFolderNameAlphabeticRule>());
    rules.push_back(std::make_unique<AutoselectionFileNameAlphabeticRule>());
    rules.push_back(std::make_unique<AutoselectionFullPathLength>());
    rules.push_back(std::make_unique<AutoselectionFolderPathLength>());
    rules.push_back(std::make_unique<AutoselectionFilePathLength>());
    rules.push_back(std::make_unique<AutoselectionDateRule>());
    return rules;
}

}  // namespace tdl::autoselection
