#pragma once

#include "autoselection/rules/AutoselectionLengthRule.h"

namespace tdl::autoselection {

// The length rule over the file's name.
class AutoselectionFilePathLengh final : public AutoselectionLengthRule {
public:
    AutoselectionFilePathLengh() : AutoselectionLengthRule(fileNameKey) {}
    std::string name() const override { return "File Name Length"; }
};

}  // namespace tdl::autoselection
