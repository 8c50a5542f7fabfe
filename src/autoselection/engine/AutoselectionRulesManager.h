#pragma once

// Hands out the rules of the rule pass in their fixed order. Stateless.

#include "autoselection/interfaces/AutoselectionRule.h"

#include <memory>
#include <vector>

namespace tdl::autoselection {

class AutoselectionRulesManager {
public:
    // The process-wide instance (it holds nothing).
    static const AutoselectionRulesManager& shared();

    // Eight new rules with their default options, on every call: nesting
    // level; full path, folder name and file name in alphabetical order;
    // full path, folder name and file name length; modification date.
    std::vector<std::unique_ptr<AutoselectionRule>> activeRules() const;
};

}  // namespace tdl::autoselection
