/*
 * Keeps an identity set of items and, in m_visible, a cached list of those shown. A change to the
 * items, filter, option, comparator or selection only drops the cache; the next read goes through
 * visibleItems(), which filters and sorts once however many changes came before. An empty optional
 * means stale, while an empty vector is a valid result.
 */
#include "categories/common/PlainListModelProxy.h"

#include <algorithm>

namespace tdl::categories {

void PlainListModelProxy::addItem(ItemPtr item)
{
    if (item && m_items.insert(std::move(item)))
        m_visible.reset();
}

void PlainListModelProxy::addItems(const std::vector<ItemPtr>& items)
{
    for (const ItemPtr& item : items)
        if (item)
            m_items.insert(item);
    m_visible.reset();
}

void PlainListModelProxy::removeItem(const model::ConvertibleToBaseListDisplayItem& item)
{
    if (m_items.erase(item))
        m_visible.reset();
}

void PlainListModelProxy::removeItems(const std::vector<ItemPtr>& items)
{
    for (const ItemPtr& item : items)
        if (item)
            m_items.erase(*item);
    m_visible.reset();
}

void PlainListModelProxy::removeAllItems()
{
    m_items.clear();
    m_visible.reset();
}

void PlainListModelProxy::forEachVisibleItem(const std::function<void(const ItemPtr&)>& visit)
{
    // A copy: the visitor may change the list.
    const std::vector<ItemPtr> shown = visibleItems();
    for (const ItemPtr& item : shown)
        visit(item);
}

void PlainListModelProxy::setComparator(model::ListItemComparator comparator)
{
    m_comparator = std::move(comparator);
    m_visible.reset();
}

void PlainListModelProxy::setFilteringString(const std::string& filter)
{
    m_filter = filter;
    m_visible.reset();
}

void PlainListModelProxy::setSelectionOption(model::SelectionFilterOption option)
{
    m_selectionOption = option;
    m_visible.reset();
}

bool PlainListModelProxy::isItemVisible(const model::ConvertibleToBaseListDisplayItem& item) const
{
    // An item not held here is never visible, even when its text would match the filter.
    if (!m_items.contains(item))
        return false;
    return item.match(m_filter, m_ignoreSelectionOption ? std::nullopt : std::optional(m_selectionOption));
}

const std::vector<PlainListModelProxy::ItemPtr>& PlainListModelProxy::visibleItems()
{
    // The reference points into m_visible and dies with the next reset, so code that calls out
    // while iterating must copy the list first.
    if (m_visible)
        return *m_visible;
    std::vector<ItemPtr> shown;
    for (const ItemPtr& item : m_items)
        if (isItemVisible(*item))
            shown.push_back(item);
    // Items that compare equal keep the order of m_items; without a comparator the whole list
    // does.
    if (m_comparator)
        std::stable_sort(shown.begin(), shown.end(),
                         [&](const ItemPtr& a, const ItemPtr& b) { return m_comparator(*a, *b) < 0; });
    m_visible = std::move(shown);
    return *m_visible;
}

}  // namespace tdl::categories
