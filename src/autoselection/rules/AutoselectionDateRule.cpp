/*
 * Works in two passes over the unselected files: the first gathers the dates and finds the
 * extreme, the second selects the files whose date differs from it.
 */
#include "autoselection/rules/AutoselectionDateRule.h"

namespace tdl::autoselection {

void AutoselectionDateRule::selectUsing(const AutoselectableItems& items, const AutoSelectManager& manager)
{
    const AutoselectableItems unselected = unselectedItems(items);
    if (unselected.empty())
        return;
    std::vector<AutoselectableItem::Date> dates;
    dates.reserve(unselected.size());
    for (const AutoselectableItemPtr& item : unselected) {
        const auto date = item->getLastModificationDate();
        // Leaves before anything is selected, so the group is never half treated.
        if (!date)
            return;
        dates.push_back(*date);
    }
    const bool oldest = optionIsCase1();
    // For dates 10, 30 and 20 the default ends at 30 and selects the other two; case 1 ends at 10.
    AutoselectableItem::Date extreme = dates.front();
    for (const AutoselectableItem::Date date : dates)
        if (oldest ? date <= extreme : date >= extreme)
            extreme = date;
    for (const AutoselectableItemPtr& item : unselected) {
        if (item->isSelected())
            continue;
        const auto date = item->getLastModificationDate();
        if (date && *date != extreme)
            selectUnlessNeverSelect(*item, manager);
    }
}

}  // namespace tdl::autoselection
