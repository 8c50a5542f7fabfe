/*
 * Finds the nesting level to keep among the unselected files, then selects those at other levels.
 */
#include "autoselection/rules/AutoselectionNestingRule.h"

#include <algorithm>

namespace tdl::autoselection {

void AutoselectionNestingRule::selectUsing(const AutoselectableItems& items, const AutoSelectManager& manager)
{
    const AutoselectableItems unselected = unselectedItems(items);
    if (unselected.empty())
        return;
    const bool deep = optionIsCase1();
    std::int64_t extreme = unselected.front()->getLevel();
    // Case 1 takes the minimum because the kept level is the opposite of the selected one: of
    // levels 2, 5 and 5 it keeps 2.
    for (const AutoselectableItemPtr& item : unselected)
        extreme = deep ? std::min(extreme, item->getLevel()) : std::max(extreme, item->getLevel());
    for (const AutoselectableItemPtr& item : unselected)
        if (!item->isSelected() && item->getLevel() != extreme)
            selectUnlessNeverSelect(*item, manager);
}

}  // namespace tdl::autoselection
