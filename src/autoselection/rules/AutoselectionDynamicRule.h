#pragma once

// What the dynamic rules share: the on/off switch (initially on), a
// two-case option (writing 1 gives case 1, any other value case 0) and the
// common selection step. A rule keeps at least one of the files it finds
// unselected, selects the others except those in never-select folders, and
// never deselects.

#include "autoselection/engine/AutoSelectManager.h"
#include "autoselection/interfaces/AutoselectionRule.h"

#include <cstdint>

namespace tdl::autoselection {

class AutoselectionDynamicRule : public AutoselectionRule {
public:
    std::int64_t optionRawValue() const override { return m_optionIsCase1 ? 1 : 0; }
    void setOptionRawValue(std::int64_t value) override { m_optionIsCase1 = value == 1; }
    bool selected() const override { return m_selected; }
    void setSelected(bool selected) override { m_selected = selected; }
    bool dynamic() const override { return true; }

protected:
    bool optionIsCase1() const { return m_optionIsCase1; }

    // The given files that are not selected now, in order.
    static AutoselectableItems unselectedItems(const AutoselectableItems& items)
    {
        AutoselectableItems unselected;
        for (const AutoselectableItemPtr& item : items)
            if (item && !item->isSelected())
                unselected.push_back(item);
        return unselected;
    }
    // Selects `item` unless its path lies in a never-select folder.
    static void selectUnlessNeverSelect(AutoselectableItem& item, const AutoSelectManager& manager)
    {
        if (manager.getChoiceUsingUserAutoSelectPathsForPath(item.getFileItemPath()) != AutoSelectChoice::neverSelect)
            item.selectItemForced(false);
    }

private:
    bool m_selected = true;
    bool m_optionIsCase1 = false;
};

}  // namespace tdl::autoselection
