#pragma once

#include "autoselection/rules/AutoselectionStaticRule.h"

namespace tdl::autoselection {

class AutoselectionFileCopySuffixRule final : public AutoselectionStaticRule {
public:
    std::string name() const override { return "Copy Sufix in File name"; }
};

}  // namespace tdl::autoselection
