#pragma once

// One rule of the rule pass of forced auto-selection. A rule is made fresh
// for every run (AutoselectionRulesManager::activeRules), is used on the
// caller's thread and keeps nothing between runs.

#include "autoselection/interfaces/AutoselectableItem.h"

#include <cstdint>
#include <map>
#include <string>

namespace tdl::autoselection {

class AutoSelectManager;

class AutoselectionRule {
public:
    virtual ~AutoselectionRule() = default;
    // Selects some of the given files that are still unselected, never one
    // whose path the manager answers never-select for, and keeps at least one
    // of those still unselected. Never deselects.
    virtual void selectUsing(const AutoselectableItems& items, const AutoSelectManager& manager) = 0;
    virtual std::string name() const = 0;
    // Which direction the rule prefers.
    virtual std::int64_t optionRawValue() const = 0;
    virtual void setOptionRawValue(std::int64_t value) = 0;
    // The rule's on/off switch (nothing in the engine reads it).
    virtual bool selected() const = 0;
    virtual void setSelected(bool selected) = 0;
    // The titles of the rule's options, by option value.
    virtual std::map<std::int64_t, std::string> optionNames() const = 0;
    // Whether selectUsing acts (true) or the rule is a fixed switch (false).
    virtual bool dynamic() const = 0;
};

}  // namespace tdl::autoselection
