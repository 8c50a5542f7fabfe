#pragma once

// Keeps the unselected files with the extreme modification date: "Select
// Newest" (0, the default) keeps the latest and selects every older file,
// "Select Oldest" (1) keeps the earliest. Ties (exactly equal dates) all
// stay. When any unselected file has no date the rule selects nothing.

#include "autoselection/rules/AutoselectionDynamicRule.h"

#include <string>

namespace tdl::autoselection {

class AutoselectionDateRule final : public AutoselectionDynamicRule {
public:
    void selectUsing(const AutoselectableItems& items, const AutoSelectManager& manager) override;
    std::string name() const override { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    std::map<std::int64_t, std::string> optionNames() const override
    {
        return {{0, "Select Newest"}, {1, "Select Oldest"}};
    }

private:
    std::string m_name = "Modification Date";
};

}  // namespace tdl::autoselection
