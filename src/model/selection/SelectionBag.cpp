/*
 * Keeps the sets of selectable and selected items together with a running byte total and a count
 * of their overlap, so reading the figures needs no loop. A change of selection updates this bag,
 * passes the item to the parent and visible bags, and ends in notifyChanged(), which either
 * announces at once or files the bag in the thread's batch state for endBatch() to drain. Bulk
 * calls go through the items, whose own bags then do the work. The largest size is not kept in
 * step: changes to the selectable set raise m_sizeWasChanged, and the next currentContent()
 * recomputes it.
 */
#include "model/selection/SelectionBag.h"

#include "model/selection/SelectionBagDisplayInfoImpl.h"

#include <unordered_set>
#include <utility>

namespace tdl::model {

namespace {

// The batch of the thread that runs it: a model's batch runs within one task
// of its queue, so models on other threads neither join it nor race on it.
// Batches nest: the outermost one's end announces.
struct BatchState {
    // Batches open on this thread; above zero, notifyChanged() files bags instead of announcing
    // them.
    int depth = 0;
    // Bags changed during the batch, each once, in order of their first change.
    std::vector<std::shared_ptr<SelectionBag>> pendingBags;
    // The same bags as pendingBags, for a quick duplicate test; the strong pointers there keep
    // these raw ones valid.
    std::unordered_set<const SelectionBag*> pendingSet;
};

BatchState& batchState()
{
    thread_local BatchState state;
    return state;
}

}  // namespace

SelectionBag::SelectionBag(Tracker tracker) : m_tracker(std::move(tracker))
{}

std::shared_ptr<SelectionBag> SelectionBag::create(Tracker tracker)
{
    // The bag has to be owned by a shared_ptr before it can be registered, so registration cannot
    // happen in the constructor.
    std::shared_ptr<SelectionBag> bag(new SelectionBag(std::move(tracker)));
    bag->m_tracker.registerContentProvider(bag);
    return bag;
}

SelectionBag::~SelectionBag()
{
    m_tracker.unregisterContentProvider();
}

void SelectionBag::copyItems(SelectionBag& target, const ItemTest& test) const
{
    // Selectable items go first because select() on the target judges the last unselected item by
    // the target's selectable set, which must be complete by then.
    for (const ItemPtr& item : m_itemsForSelect) {
        if (!test || test(item))
            target.addItemForSelect(item);
    }
    for (const ItemPtr& item : m_bag) {
        if (!test || test(item))
            target.select(item);
    }
}

void SelectionBag::setHasLastNotSelectedItem(bool value)
{
    if (m_hasLastNotSelectedItem == value)
        return;
    // Stored before the listeners run, so they read the new value from the bag.
    m_hasLastNotSelectedItem = value;
    m_listeners.forEach([this](SelectionBagListener& listener) { listener.lastNotSelectedItemChanged(*this); });
}

void SelectionBag::updateHasLastNotSelectedItem()
{
    // A single unselected item would otherwise satisfy 0 + 1 == 1. With three selectable items,
    // the flag turns true at two selected.
    if (m_itemsForSelect.size() < 2)
        setHasLastNotSelectedItem(false);
    else
        setHasLastNotSelectedItem(selectedCount() + 1 == totalCount());
}

std::size_t SelectionBag::visibleSelectedCount() const
{
    return m_visibleBag ? m_visibleBag->m_selectedSelectableCount : m_selectedSelectableCount;
}

std::size_t SelectionBag::visibleTotalCount() const
{
    return m_visibleBag ? m_visibleBag->totalCount() : totalCount();
}

void SelectionBag::notifyChanged()
{
    BatchState& batch = batchState();
    if (batch.depth > 0) {
        // The strong pointer keeps a changed bag alive until the batch announces it.
        if (batch.pendingSet.insert(this).second)
            batch.pendingBags.push_back(shared_from_this());
        return;
    }
    m_tracker.contentChanged();
    m_listeners.forEach([this](SelectionBagListener& listener) { listener.selectionChanged(*this); });
}

void SelectionBag::deselectAll(const ItemTest& test)
{
    ++batchState().depth;
    // Items leave m_bag while the loop runs.
    const std::vector<ItemPtr> snapshot(m_bag.begin(), m_bag.end());
    for (const ItemPtr& item : snapshot) {
        if (!test || test(item))
            item->deselect();
    }
    endBatch();
}

void SelectionBag::selectAll(const ItemTest& test)
{
    // Counts only selected items that are still selectable: with A and B selectable and A and a
    // removed C selected, 1 < 2, so B still gets selected. An empty bag returns here too, as 0 >=
    // 0.
    if (m_selectedSelectableCount >= totalCount())
        return;
    ++batchState().depth;
    const std::vector<ItemPtr> snapshot(m_itemsForSelect.begin(), m_itemsForSelect.end());
    for (const ItemPtr& item : snapshot) {
        if (!test || test(item))
            item->select();
    }
    endBatch();
}

void SelectionBag::select(const ItemPtr& item)
{
    // With three copies and two selected, 2 + 1 >= 3 refuses the third. Returning before the calls
    // below keeps the parent and visible bags unchanged as well.
    if (m_keepsOneUnselected && m_itemsForSelect.contains(item) && !m_bag.contains(item) &&
        m_selectedSelectableCount + 1 >= m_itemsForSelect.size())
        return;
    const bool changed = m_bag.insert(item).second;
    if (changed && m_itemsForSelect.contains(item))
        ++m_selectedSelectableCount;
    // Passed on before this bag announces, so its listeners find the item already counted in the
    // parent.
    if (m_superBag)
        m_superBag->select(item);
    if (m_visibleBag)
        m_visibleBag->select(item);
    if (changed) {
        m_selectedSize += item->size();
        notifyChanged();
        updateHasLastNotSelectedItem();
    }
}

void SelectionBag::deselect(const ItemPtr& item)
{
    // Erasing an absent item gives false, which keeps the count and the byte total from being
    // lowered twice.
    const bool changed = m_bag.erase(item) > 0;
    if (changed && m_itemsForSelect.contains(item))
        --m_selectedSelectableCount;
    if (m_superBag)
        m_superBag->deselect(item);
    if (m_visibleBag)
        m_visibleBag->deselect(item);
    if (changed) {
        m_selectedSize -= item->size();
        notifyChanged();
        updateHasLastNotSelectedItem();
    }
}

void SelectionBag::addItemForSelect(const ItemPtr& item)
{
    if (m_superBag)
        m_superBag->addItemForSelect(item);
    // An item may have been selected before it became selectable; it joins the overlap count now,
    // and adding it again does not count it twice.
    if (m_itemsForSelect.insert(item).second && m_bag.contains(item))
        ++m_selectedSelectableCount;
    m_sizeWasChanged = true;
    m_isAllItemsRemoved = false;
    notifyChanged();
}

void SelectionBag::removeItemForSelect(const ItemPtr& item)
{
    const std::size_t countBefore = m_itemsForSelect.size();
    if (m_superBag)
        m_superBag->removeItemForSelect(item);
    // Only the overlap shrinks; m_bag and m_selectedSize keep the item until it is deselected.
    if (m_itemsForSelect.erase(item) > 0 && m_bag.contains(item))
        --m_selectedSelectableCount;
    // Removing from a bag that was already empty leaves the flag alone, so a bag that never had
    // items does not report that all were removed.
    if (countBefore != 0)
        m_isAllItemsRemoved = m_itemsForSelect.empty();
    m_sizeWasChanged = true;
    notifyChanged();
}

std::shared_ptr<SelectionBagDisplayInfoImpl> SelectionBag::makeDisplayInfo()
{
    return SelectionBagDisplayInfoImpl::create(m_tracker, displayContent());
}

void SelectionBag::markSizeChanged()
{
    if (m_superBag)
        m_superBag->markSizeChanged();
    m_sizeWasChanged = true;
    notifyChanged();
}

SelectionBagDisplayContent SelectionBag::displayContent() const
{
    SelectionBagDisplayContent content;
    content.selectedSize = selectedSize();
    content.maxSize = maxSelectionSize();
    content.selectedCount = selectedCount();
    content.selectedVisibleCount = visibleSelectedCount();
    content.totalVisibleCount = visibleTotalCount();
    content.isAllItemsWasRemoved = isAllItemsRemoved();
    content.totalCount = totalCount();
    content.selectedSelectableCount = selectedSelectableCount();
    return content;
}

std::any SelectionBag::currentContent()
{
    const SelectionBagDisplayContent content = displayContent();
    if (m_sizeWasChanged) {
        // Cleared before announcing, so the read that follows from this announcement does not
        // announce yet again.
        m_sizeWasChanged = false;
        notifyChanged();
        recalculateMaxSelectionSize();
    }
    return content;
}

void SelectionBag::recalculateMaxSelectionSize()
{
    std::int64_t sum = 0;
    for (const ItemPtr& item : m_itemsForSelect)
        sum += item->size();
    m_maxSelectionSize = sum;
    m_listeners.forEach(
        [this](SelectionBagListener& listener) { listener.maxSelectionSizeChanged(*this, m_maxSelectionSize); });
}

void SelectionBag::performBatchUpdate(const std::function<void()>& block)
{
    ++batchState().depth;
    block();
    endBatch();
}

bool SelectionBag::isBatchUpdating()
{
    return batchState().depth > 0;
}

void SelectionBag::endBatch()
{
    BatchState& batch = batchState();
    // An inner batch leaves the announcements to the outer one.
    if (--batch.depth > 0)
        return;
    // Emptying the shared state first lets listeners called below run batches of their own and
    // file the same bags anew.
    std::vector<std::shared_ptr<SelectionBag>> snapshot;
    snapshot.swap(batch.pendingBags);
    batch.pendingSet.clear();
    for (const auto& bag : snapshot) {
        // A listener may start another batch; what is left waits for its end.
        if (batch.depth > 0) {
            if (batch.pendingSet.insert(bag.get()).second)
                batch.pendingBags.push_back(bag);
            continue;
        }
        bag->m_tracker.contentChanged();
        bag->m_listeners.forEach([&bag](SelectionBagListener& listener) { listener.selectionChanged(*bag); });
    }
}

}  // namespace tdl::model
