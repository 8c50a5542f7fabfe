/*
 * Computes each file's UTF-16 key once, sorts the keyed files, then walks them in order and passes
 * on for selection each unselected file after the first.
 */
#include "autoselection/rules/AutoselectionAlphabeticRule.h"

#include "autoselection/names/Utf16Text.h"

#include <algorithm>
#include <utility>

namespace tdl::autoselection {

void AutoselectionAlphabeticRule::selectUsing(const AutoselectableItems& items, const AutoSelectManager& manager)
{
    // Selected files take part in the order but are never kept.
    std::vector<std::pair<std::u16string, AutoselectableItemPtr>> keyed;
    keyed.reserve(items.size());
    for (const AutoselectableItemPtr& item : items)
        if (item)
            keyed.emplace_back(toUtf16(m_mappingFunction(*item)), item);
    const bool reverse = optionIsCase1();
    // Reversing swaps the operands rather than the result, so equal keys still keep their given
    // order.
    std::stable_sort(keyed.begin(), keyed.end(), [reverse](const auto& a, const auto& b) {
        return reverse ? b.first < a.first : a.first < b.first;
    });
    bool kept = false;
    for (const auto& [key, item] : keyed) {
        // With a (selected), b and c in order, b is kept and c selected.
        if (item->isSelected())
            continue;
        if (!kept)
            kept = true;
        else
            selectUnlessNeverSelect(*item, manager);
    }
}

}  // namespace tdl::autoselection
