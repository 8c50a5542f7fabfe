#pragma once

// Keeps the files at one extreme of nesting depth and selects the others:
// "Select Shallowest" (0, the default) keeps the deepest files, "Select
// Deepest" (1) the shallowest. Ties all stay.

#include "autoselection/rules/AutoselectionDynamicRule.h"

namespace tdl::autoselection {

class AutoselectionNestingRule final : public AutoselectionDynamicRule {
public:
    void selectUsing(const AutoselectableItems& items, const AutoSelectManager& manager) override;
    std::string name() const override { return "Nesting Level"; }
    std::map<std::int64_t, std::string> optionNames() const override
    {
        return {{0, "Select Shallowest"}, {1, "Select Deepest"}};
    }
};

}  // namespace tdl::autoselection
