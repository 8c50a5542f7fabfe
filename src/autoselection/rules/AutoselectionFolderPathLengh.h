#pragma once

#include "autoselection/rules/AutoselectionLengthRule.h"

namespace tdl::autoselection {

// The length rule over the name of the file's parent folder (empty without one).
class AutoselectionFolderPathLengh final : public AutoselectionLengthRule {
public:
    AutoselectionFolderPathLengh() : AutoselectionLengthRule(folderNameKey) {}
    std::string name() const override { return "Folder Name Length"; }
};

}  // namespace tdl::autoselection
