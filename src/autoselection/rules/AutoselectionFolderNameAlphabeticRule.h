#pragma once

#include "autoselection/rules/AutoselectionAlphabeticRule.h"

namespace tdl::autoselection {

// The alphabetic rule over the name of the file's parent folder (empty without one).
class AutoselectionFolderNameAlphabeticRule final : public AutoselectionAlphabeticRule {
public:
    AutoselectionFolderNameAlphabeticRule() : AutoselectionAlphabeticRule(folderNameKey) {}
    std::string name() const override { return "Folder Name Alphabetic Order"; }
};

}  // namespace tdl::autoselection
