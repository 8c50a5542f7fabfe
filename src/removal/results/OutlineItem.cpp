/*
 * Flattens each outline level into its display list, clearing the old one first so that a repeated
 * build adds no duplicates.
 */
#include "removal/results/OutlineItem.h"

namespace tdl::removal {

void OutlineItem::buildDisplayItems()
{
    for (const auto& outline : m_outlines)
        outline->buildDisplayItems();
    auto& items = displayItems();
    items.clear();
    items.insert(items.end(), m_outlines.begin(), m_outlines.end());
    items.insert(items.end(), m_files.begin(), m_files.end());
}

}  // namespace tdl::removal
