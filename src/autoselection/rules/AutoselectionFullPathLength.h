#pragma once

#include "autoselection/rules/AutoselectionLengthRule.h"

namespace tdl::autoselection {

// The length rule over the file's full path.
class AutoselectionFullPathLength final : public AutoselectionLengthRule {
public:
    AutoselectionFullPathLength() : AutoselectionLengthRule(fullPathKey) {}
    std::string name() const override { return "Path Length"; }
};

}  // namespace tdl::autoselection
