/*
 * Measures the unselected files' keys, finds the length to keep and selects the files of other
 * lengths.
 */
#include "autoselection/rules/AutoselectionLengthRule.h"

#include <algorithm>

namespace tdl::autoselection {

void AutoselectionLengthRule::selectUsing(const AutoselectableItems& items, const AutoSelectManager& manager)
{
    const AutoselectableItems unselected = unselectedItems(items);
    if (unselected.empty())
        return;
    const platform::TextService& text = manager.textService();
    std::vector<std::size_t> lengths;
    lengths.reserve(unselected.size());
    // lengths[i] belongs to unselected[i]; the last loop relies on this pairing.
    for (const AutoselectableItemPtr& item : unselected)
        lengths.push_back(text.graphemeCount(m_mappingFunction(*item)));
    const bool longest = optionIsCase1();
    // The option names what is selected, so the opposite extreme is kept: of 4, 9 and 9 the
    // default selects the 4, case 1 both 9s.
    const std::size_t extreme =
        longest ? *std::min_element(lengths.begin(), lengths.end()) : *std::max_element(lengths.begin(), lengths.end());
    for (std::size_t i = 0; i < unselected.size(); ++i)
        if (!unselected[i]->isSelected() && lengths[i] != extreme)
            selectUnlessNeverSelect(*unselected[i], manager);
}

}  // namespace tdl::autoselection
