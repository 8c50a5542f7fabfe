#pragma once

#include "autoselection/rules/AutoselectionLengthRule.h"

namespace tdl::autoselection {

// The length rule over the name of the file's parent folder (empty without one).
class AutoselectionFolderPathLength final : public AutoselectionLengthRule {
public:
    AutoselectionFolderPathLength() : AutoselectionLengthRule(folderNameKey) {}
    std::string name() const override { return "Folder Name Length"; }
};

}  // namespace tdl::autoselection
