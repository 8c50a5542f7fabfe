#pragma once

// Measures a text key of each unselected file in user-perceived characters
// (grapheme clusters, through the manager's text service) and keeps the
// files of the extreme length: "Select Shortest" (0, the default) keeps the
// longest keys and selects every shorter one, "Select Longest" (1) keeps
// the shortest. Ties all stay.

#include "autoselection/rules/AutoselectionDynamicRule.h"
#include "autoselection/rules/RuleKeys.h"

namespace tdl::autoselection {

class AutoselectionLengthRule : public AutoselectionDynamicRule {
public:
    explicit AutoselectionLengthRule(RuleKeyFunction mappingFunction) : m_mappingFunction(std::move(mappingFunction)) {}

    void selectUsing(const AutoselectableItems& items, const AutoSelectManager& manager) override;
    std::string name() const override { return "Path Length"; }
    std::map<std::int64_t, std::string> optionNames() const override { return m_optionNames; }

private:
    RuleKeyFunction m_mappingFunction;
    std::map<std::int64_t, std::string> m_optionNames{{0, "Select Shortest"}, {1, "Select Longest"}};
};

}  // namespace tdl::autoselection
