#pragma once

// A rule whose selection step does nothing: it carries a name, an option
// value (any value is kept as written) and an on/off switch. Its subclasses
// name steps the engine carries out itself (copy suffixes, the always and
// never folders); none of them is in the active rule list.

#include "autoselection/interfaces/AutoselectionRule.h"

namespace tdl::autoselection {

class AutoselectionStaticRule : public AutoselectionRule {
public:
    void selectUsing(const AutoselectableItems&, const AutoSelectManager&) override {}
    std::string name() const override { return "Static Rule"; }
    std::int64_t optionRawValue() const override { return m_optionRawValue; }
    void setOptionRawValue(std::int64_t value) override { m_optionRawValue = value; }
    bool selected() const override { return m_selected; }
    void setSelected(bool selected) override { m_selected = selected; }
    std::map<std::int64_t, std::string> optionNames() const override { return {}; }
    bool dynamic() const override { return false; }

private:
    std::int64_t m_optionRawValue = 0;
    bool m_selected = true;
};

}  // namespace tdl::autoselection
