#pragma once

// Runs one rule over a small group: each file given by path, selection at
// the start and date; answers the paths the rule selected.

#include "AutoselectionTestSupport.h"
#include "autoselection/interfaces/AutoselectionRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tdl::autoselection::testing {

struct RuleFile {
    std::string path;
    bool selected = false;
    std::optional<AutoselectableItem::Date> date = day(1);
};

// `text` serves the manager (the simple test service when none).
inline std::vector<std::string> selectedByRule(AutoselectionRule& rule, const std::vector<RuleFile>& files,
                                               std::shared_ptr<const platform::TextService> text = nullptr)
{
    Fixture fixture;
    for (const RuleFile& file : files)
        fixture.add(file.path, file.date)->selected = file.selected;
    const auto manager = text ? makeManager(std::move(text)) : makeManager();
    rule.selectUsing(fixture.items(), *manager);
    std::vector<std::string> selected;
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(fixture.group->items[i]->deselectCalls, 0);
        if (!files[i].selected && fixture.group->items[i]->selected)
            selected.push_back(files[i].path);
    }
    return selected;
}

struct RuleCase {
    std::string title;
    std::int64_t option;
    std::vector<RuleFile> files;
    std::vector<std::string> selected;
};

template <typename Rule> void expectRuleCases(const std::vector<RuleCase>& cases)
{
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.title);
        Rule rule;
        rule.setOptionRawValue(c.option);
        EXPECT_EQ(selectedByRule(rule, c.files), c.selected);
    }
}

}  // namespace tdl::autoselection::testing
