#pragma once

#include "autoselection/rules/AutoselectionAlphabeticRule.h"

namespace tdl::autoselection {

// The alphabetic rule over the file's name.
class AutoselectionFileNameAlphabeticRule final : public AutoselectionAlphabeticRule {
public:
    AutoselectionFileNameAlphabeticRule() : AutoselectionAlphabeticRule(fileNameKey) {}
    std::string name() const override { return "File Name Alphabetic Order"; }
};

}  // namespace tdl::autoselection
