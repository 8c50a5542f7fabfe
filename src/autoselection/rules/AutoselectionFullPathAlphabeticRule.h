#pragma once

#include "autoselection/rules/AutoselectionAlphabeticRule.h"

namespace tdl::autoselection {

// The alphabetic rule over the file's full path.
class AutoselectionFullPathAlphabeticRule final : public AutoselectionAlphabeticRule {
public:
    AutoselectionFullPathAlphabeticRule() : AutoselectionAlphabeticRule(fullPathKey) {}
    std::string name() const override { return "Full Path Alphabetic Order"; }
};

}  // namespace tdl::autoselection
