/*
 * Gives a static rule its display name; the selection step stays the inherited empty one.
 */
#pragma once

#include "autoselection/rules/AutoselectionStaticRule.h"

namespace tdl::autoselection {

class AutoselectionFolderCopySuffixRule final : public AutoselectionStaticRule {
public:
    std::string name() const override { return "Copy Suffix in Folder name"; }
};

}  // namespace tdl::autoselection
