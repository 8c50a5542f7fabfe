/*
 * Gives a static rule its display name; the selection step stays the inherited empty one.
 */
#pragma once

#include "autoselection/rules/AutoselectionStaticRule.h"

namespace tdl::autoselection {

class AutoselectionFileCopySuffixRule final : public AutoselectionStaticRule {
public:
    std::string name() const override { return "Copy Suffix in File name"; }
};

}  // namespace tdl::autoselection
