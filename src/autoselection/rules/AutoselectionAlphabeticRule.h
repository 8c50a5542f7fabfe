#pragma once

// Orders the given files by a text key, UTF-16 code unit by code unit (case
// counts, upper case first; digits as characters, so "copy10" comes before
// "copy9"), and keeps exactly one unselected file: the first in that order
// with "Select Alphabetically" (0, the default), the last with "Select
// Reverse Alphabetically" (1). Every other unselected file is selected, ties
// with the kept file included. Of equal keys the one given first is kept.

#include "autoselection/rules/AutoselectionDynamicRule.h"
#include "autoselection/rules/RuleKeys.h"

namespace tdl::autoselection {

class AutoselectionAlphabeticRule : public AutoselectionDynamicRule {
public:
    explicit AutoselectionAlphabeticRule(RuleKeyFunction mappingFunction)
        : m_mappingFunction(std::move(mappingFunction))
    {}

    void selectUsing(const AutoselectableItems& items, const AutoSelectManager& manager) override;
    std::string name() const override { return "Display Order"; }
    std::map<std::int64_t, std::string> optionNames() const override
    {
        return {{0, "Select Alphabetically"}, {1, "Select Reverse Alphabetically"}};
    }

private:
    RuleKeyFunction m_mappingFunction;
};

}  // namespace tdl::autoselection
