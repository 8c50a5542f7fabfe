#pragma once

#include "autoselection/rules/AutoselectionLengthRule.h"

namespace tdl::autoselection {

// The length rule over the file's name.
class AutoselectionFilePathLength final : public AutoselectionLengthRule {
public:
    AutoselectionFilePathLength() : AutoselectionLengthRule(fileNameKey) {}
    std::string name() const override { return "File Name Length"; }
};

}  // namespace tdl::autoselection
