/*
 * Creates numbered groups of wrapped same-name files and counts their selected members on demand.
 */
#include "autoselection/samenames/SameNameAutoselectionGroupItem.h"

#include <atomic>

namespace tdl::autoselection {

namespace {

// Relaxed order is enough, as only the uniqueness of each number matters.
std::atomic<std::int64_t> g_nextId{0};

}  // namespace

std::shared_ptr<SameNameAutoselectionGroupItem> SameNameAutoselectionGroupItem::create(
    const std::vector<std::shared_ptr<categories::SameNamesFileItem>>& files)
{
    // Uses new because make_shared cannot reach the private constructor. The group is owned before
    // the loop, which hands it to each wrapper.
    std::shared_ptr<SameNameAutoselectionGroupItem> group(
        new SameNameAutoselectionGroupItem(g_nextId.fetch_add(1, std::memory_order_relaxed)));
    group->m_items.reserve(files.size());
    for (const auto& file : files)
        group->m_items.push_back(std::make_shared<SameNamesFileItemAutoselectableItem>(file, group));
    return group;
}

std::int64_t SameNameAutoselectionGroupItem::getSelectedCountWithDuplicatesFolderContent() const
{
    std::int64_t count = 0;
    for (const AutoselectableItemPtr& item : m_items)
        if (item->isSelected())
            ++count;
    return count;
}

}  // namespace tdl::autoselection
