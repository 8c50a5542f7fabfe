/*
 * Keeps model items by id and, beside them, the filtered and ordered list of those to show.
 * Changes of filter or order mark that list stale for the next read to rebuild, while single
 * additions and removals patch it in place if it is fresh. Changes are announced through the
 * tracker, or queued while a process-wide hold lasts. Nodes are then built from snapshots. Methods
 * holding m_lock call others that take it again, so it has to be recursive.
 */
#include "displaylists/proxies/DisplayListModelProxy.h"

#include "displaylists/proxies/DisplayItemsStore.h"
#include "displaylists/structures/DisplayStructureBuilder.h"
#include "foundation/PointerSet.h"

#include <algorithm>
#include <vector>

namespace tdl::displaylists {

namespace {

// The process-wide hold of announcements. Its mutex is taken while a proxy
// holds its own lock (proxy lock, then this one, then the change center's),
// never the other way round.
struct RefreshesHold {
    std::mutex lock;
    // A flag, not a count: one releaseRefreshes ends the hold, however many times holdRefreshes
    // was called.
    bool held = false;
    // Each queued proxy once, keyed by identity (ids of different change centers may meet).
    std::unordered_map<const DisplayListModelProxy*, std::weak_ptr<DisplayListModelProxy>> pending;
};

RefreshesHold& refreshesHold()
{
    static RefreshesHold hold;
    return hold;
}

}  // namespace

std::shared_ptr<DisplayListModelProxy> DisplayListModelProxy::create(
    Tracker tracker, bool ignoreSelectionOption, std::shared_ptr<const DisplayListsEnvironment> environment)
{
    return registered(std::shared_ptr<DisplayListModelProxy>(
        new DisplayListModelProxy(std::move(tracker), ignoreSelectionOption, std::move(environment), ListShape::flat)));
}

DisplayListModelProxy::DisplayListModelProxy(Tracker tracker, bool ignoreSelectionOption,
                                             std::shared_ptr<const DisplayListsEnvironment> environment,
                                             ListShape shape)
    : m_tracker(std::move(tracker)), m_ignoreSelectionOption(ignoreSelectionOption),
      m_environment(std::move(environment)), m_shape(shape), m_store(std::make_shared<DisplayItemsStore>())
{}

DisplayListModelProxy::~DisplayListModelProxy()
{
    m_tracker.unregisterContentProvider();
}

// ---- items

void DisplayListModelProxy::addLocked(const ItemPtr& item)
{
    // Every add takes a new entry number, also for a known id. An item added as entry 4 and again
    // as entry 9 thereby gets a new row from the store, and moves to the end of a list without a
    // comparator.
    m_modelItems[item->id()] = Entry{item, m_nextEntry++};
}

void DisplayListModelProxy::addItem(ItemPtr item)
{
    if (!item)
        return;
    std::lock_guard lock(m_lock);
    // An item added again replaces its entry: take its old place out first.
    if (m_modelItems.contains(item->id()) && !m_isVisibleObjectsListChanged)
        eraseVisible(*m_modelItems[item->id()].item);
    addLocked(item);
    insertVisibleItem(item);
}

void DisplayListModelProxy::addItems(const std::vector<ItemPtr>& items)
{
    std::lock_guard lock(m_lock);
    std::vector<ItemPtr> added;
    added.reserve(items.size());
    for (const auto& item : items) {
        if (!item)
            continue;
        if (m_modelItems.contains(item->id()) && !m_isVisibleObjectsListChanged)
            eraseVisible(*m_modelItems[item->id()].item);
        addLocked(item);
        added.push_back(item);
    }
    // One call for the whole batch, so the list is sorted and announced at most once.
    insertVisibleItems(added);
}

void DisplayListModelProxy::removeItem(const Item& item)
{
    std::lock_guard lock(m_lock);
    auto found = m_modelItems.find(item.id());
    // An item that was replaced by another with the same id is no longer ours to remove, hence the
    // comparison by address.
    if (found == m_modelItems.end() || found->second.item.get() != &item)
        return;
    const ItemPtr held = found->second.item;  // keeps the item alive until the visible list lets go
    m_modelItems.erase(found);
    // A stale list may still hold the item; the next rebuild starts from m_modelItems and leaves
    // it out.
    if (m_isVisibleObjectsListChanged)
        return;
    const bool wasSelected = m_selectedKernelItem.get() == &item;
    const bool wasVisible = eraseVisible(item);
    if (wasSelected)
        reselectAfterRemoval(true);
    // A selected item can be hidden by the filter. Its removal is announced too, because the
    // snapshot carries the selected row.
    if (wasVisible || wasSelected)
        notifyContentChanged();
}

void DisplayListModelProxy::removeItems(const std::vector<ItemPtr>& items)
{
    if (items.size() == 1) {
        removeItem(*items.front());
        return;
    }
    std::lock_guard lock(m_lock);
    std::vector<ItemPtr> removed;
    removed.reserve(items.size());
    for (const auto& item : items) {
        auto found = item ? m_modelItems.find(item->id()) : m_modelItems.end();
        if (found == m_modelItems.end() || found->second.item != item)
            continue;
        m_modelItems.erase(found);
        removed.push_back(item);
    }
    if (removed.empty() || m_isVisibleObjectsListChanged)
        return;
    bool selectedGone = false;
    // By identity, in one pass: an item that no longer passes the filter test
    // (its selection changed since it was listed) still leaves the list.
    foundation::PointerSet leaving(removed.size());
    for (const auto& item : removed) {
        leaving.insert(item.get());
        selectedGone = selectedGone || item == m_selectedKernelItem;
    }
    // Must come before reselectAfterRemoval, which takes the first visible item and could
    // otherwise pick one that is leaving.
    std::erase_if(m_visible, [&](const ItemPtr& shown) { return leaving.contains(shown.get()); });
    reselectAfterRemoval(selectedGone);
    notifyContentChanged();
}

void DisplayListModelProxy::removeAllItems()
{
    std::lock_guard lock(m_lock);
    m_modelItems.clear();
    // m_visible still holds the old items until the next read rebuilds it.
    setNeedsRebuild();
}

bool DisplayListModelProxy::eraseVisible(const Item& item)
{
    auto found =
        std::find_if(m_visible.begin(), m_visible.end(), [&](const ItemPtr& shown) { return shown.get() == &item; });
    if (found == m_visible.end())
        return false;
    m_visible.erase(found);
    return true;
}

void DisplayListModelProxy::reselectAfterRemoval(bool removedSelected)
{
    // Falls back to the first row shown, or to no selection when the list is empty.
    if (removedSelected)
        m_selectedKernelItem = m_visible.empty() ? nullptr : m_visible.front();
}

// ---- visible list

bool DisplayListModelProxy::isItemVisible(const Item& item) const
{
    std::lock_guard lock(m_lock);
    return isItemVisibleLocked(item);
}

bool DisplayListModelProxy::isItemVisibleLocked(const Item& item) const
{
    // Without filter text, and unless only selected items are wanted, everything passes and match
    // is not called. A proxy that ignores the selection option hands match no option at all.
    const auto option = m_selectionOption.load();
    if (m_filteringString.empty() && option != model::SelectionFilterOption::selected)
        return true;
    return item.match(m_filteringString, m_ignoreSelectionOption ? std::nullopt : std::optional(option));
}

void DisplayListModelProxy::sortVisible()
{
    if (m_comparator) {
        std::sort(m_visible.begin(), m_visible.end(),
                  [this](const ItemPtr& a, const ItemPtr& b) { return m_comparator(*a, *b) < 0; });
    } else {
        // Without an order the list keeps the order the items were added in.
        std::sort(m_visible.begin(), m_visible.end(), [this](const ItemPtr& a, const ItemPtr& b) {
            // Needs each visible item to be in m_modelItems still, since at() throws for a missing
            // id.
            return m_modelItems.at(a->id()).entry < m_modelItems.at(b->id()).entry;
        });
    }
}

void DisplayListModelProxy::rebuildVisibleList()
{
    m_isVisibleObjectsListChanged = false;
    m_visible.clear();
    m_visible.reserve(m_modelItems.size());
    const bool everything = listsEveryItem();
    for (const auto& [id, entry] : m_modelItems) {
        if (!everything && !isItemVisibleLocked(*entry.item))
            continue;
        m_visible.push_back(entry.item);
    }
    // The map's order means nothing to the list, so it is sorted first; only then is the front
    // item the first row, which keepSelectionVisible may select.
    sortVisible();
    keepSelectionVisible();
}

bool DisplayListModelProxy::listsEveryItem() const
{
    return m_filteringString.empty() && m_selectionOption.load() != model::SelectionFilterOption::selected;
}

void DisplayListModelProxy::keepSelectionVisible()
{
    if (m_selectedKernelItem &&
        (listsEveryItem() || std::find(m_visible.begin(), m_visible.end(), m_selectedKernelItem) != m_visible.end()))
        return;
    m_selectedKernelItem = m_visible.empty() ? nullptr : m_visible.front();
}

void DisplayListModelProxy::rebuildIfStale()
{
    if (m_isVisibleObjectsListChanged)
        rebuildVisibleList();
}

void DisplayListModelProxy::insertVisibleItem(const ItemPtr& item)
{
    // While the list is stale there is nothing to patch: the rebuild will find the item in
    // m_modelItems.
    if (m_isVisibleObjectsListChanged || !isItemVisibleLocked(*item))
        return;
    if (m_comparator) {
        // Relies on the list being sorted by m_comparator already. The item goes before its
        // equals: a new 5 put into 2, 5, 9 lands ahead of the old 5.
        auto at = std::lower_bound(m_visible.begin(), m_visible.end(), item,
                                   [this](const ItemPtr& a, const ItemPtr& b) { return m_comparator(*a, *b) < 0; });
        m_visible.insert(at, item);
    } else {
        // The end is the right place, because the item has just been given the highest entry
        // number.
        m_visible.push_back(item);
    }
    notifyContentChanged();
}

void DisplayListModelProxy::insertVisibleItems(const std::vector<ItemPtr>& items)
{
    if (items.empty())
        return;
    if (items.size() == 1) {
        insertVisibleItem(items.front());
        return;
    }
    if (m_isVisibleObjectsListChanged)
        return;
    // Appends all and sorts once, which spares shifting the list for each item. Without a
    // comparator the batch order already follows the entry numbers.
    for (const auto& item : items)
        if (isItemVisibleLocked(*item))
            m_visible.push_back(item);
    if (m_comparator)
        sortVisible();
    notifyContentChanged();
}

void DisplayListModelProxy::forEachVisibleItem(const std::function<void(const ItemPtr&)>& visit)
{
    std::lock_guard lock(m_lock);
    rebuildIfStale();
    // The visitor runs under the lock and must not add, remove or reorder items: the same thread
    // could take the lock again and change the vector being walked.
    for (const auto& item : m_visible)
        visit(item);
}

std::size_t DisplayListModelProxy::visibleCount()
{
    std::lock_guard lock(m_lock);
    rebuildIfStale();
    return m_visible.size();
}

void DisplayListModelProxy::setNeedsRebuild()
{
    std::lock_guard lock(m_lock);
    // Only marks the list, so several changes in a row cost one rebuild, at the next read.
    m_isVisibleObjectsListChanged = true;
    notifyContentChanged();
}

// ---- announcements

void DisplayListModelProxy::notifyContentChanged()
{
    std::lock_guard lock(m_lock);
    {
        auto& hold = refreshesHold();
        std::lock_guard holdLock(hold.lock);
        if (hold.held) {
            // Queued weakly: a proxy released during the hold is not kept alive by it. However
            // often a proxy changes meanwhile, it has one place here.
            hold.pending[this] = weak_from_this();
            return;
        }
    }
    m_tracker.contentChanged();
}

void DisplayListModelProxy::holdRefreshes()
{
    auto& hold = refreshesHold();
    std::lock_guard holdLock(hold.lock);
    hold.held = true;
}

bool DisplayListModelProxy::areRefreshesHeld()
{
    auto& hold = refreshesHold();
    std::lock_guard holdLock(hold.lock);
    return hold.held;
}

void DisplayListModelProxy::releaseRefreshes()
{
    // Each queued proxy once, keyed by identity (ids of different change centers may meet).
    std::unordered_map<const DisplayListModelProxy*, std::weak_ptr<DisplayListModelProxy>> pending;
    {
        auto& hold = refreshesHold();
        std::lock_guard holdLock(hold.lock);
        hold.held = false;
        // Taken out under the lock but announced after it is let go. notifyContentChanged takes
        // the proxy's lock and then this one, so calling it from inside would lock this mutex
        // twice and turn the lock order round.
        pending.swap(hold.pending);
    }
    for (const auto& [address, weak] : pending)
        if (auto proxy = weak.lock())
            proxy->announceReleased();
}

void DisplayListModelProxy::announceReleased()
{
    // notifyContentChanged queues the proxy again when a new hold began meanwhile.
    notifyContentChanged();
}

// ---- filter, order, selection

void DisplayListModelProxy::setListener(std::weak_ptr<model::DisplayListModelProxyListener> listener)
{
    std::lock_guard lock(m_listenerLock);
    m_listener = std::move(listener);
}

void DisplayListModelProxy::setComparator(model::ListItemComparator comparator)
{
    std::lock_guard lock(m_lock);
    // A page that opens reads the stored order and writes it back: sorted by
    // it already, the list would be announced again unchanged and every page
    // showing it would rebuild a second, identical structure.
    const bool unchanged = comparator && isShownInOrder(comparator);
    m_comparator = std::move(comparator);
    if (!unchanged) {
        setNeedsRebuild();
        return;
    }
    // What the rebuild would still have changed needs no snapshot: a node
    // takes its selected row from its first snapshot only.
    keepSelectionVisible();
}

bool DisplayListModelProxy::isShownInOrder(const model::ListItemComparator& comparator) const
{
    // A divider set since the last snapshot also counts as not shown, since the sections on screen
    // were made with the old one.
    if (m_isVisibleObjectsListChanged || m_snapshotDivider != m_divider)
        return false;
    // Equal neighbours count as sorted: with largest first, sizes 9, 5, 5 pass and 5, 9 fails.
    return std::is_sorted(m_visible.begin(), m_visible.end(),
                          [&](const ItemPtr& a, const ItemPtr& b) { return comparator(*a, *b) < 0; });
}

void DisplayListModelProxy::setFilteringString(const std::string& filter)
{
    std::lock_guard lock(m_lock);
    if (filter == m_filteringString)
        return;
    m_filteringString = filter;
    setNeedsRebuild();
}

std::string DisplayListModelProxy::filteringString() const
{
    std::lock_guard lock(m_lock);
    return m_filteringString;
}

void DisplayListModelProxy::setSelectionOption(model::SelectionFilterOption option)
{
    std::lock_guard lock(m_lock);
    if (option == m_selectionOption.load())
        return;
    m_selectionOption = option;
    setNeedsRebuild();
}

void DisplayListModelProxy::setDivider(model::SectionsDividerKind divider)
{
    std::lock_guard lock(m_lock);
    // Only stores the value; no announcement is made. It takes effect with the next snapshot, and
    // the next setComparator announces even if the order stays the same.
    m_divider = divider;
}

model::SectionsDividerKind DisplayListModelProxy::divider() const
{
    std::lock_guard lock(m_lock);
    return m_divider;
}

std::optional<Id> DisplayListModelProxy::selectedItemId() const
{
    std::lock_guard lock(m_lock);
    return m_selectedKernelItem ? std::optional(m_selectedKernelItem->id()) : std::nullopt;
}

void DisplayListModelProxy::selectItemWithId(std::optional<Id> id)
{
    std::lock_guard lock(m_lock);
    auto found = id ? m_modelItems.find(*id) : m_modelItems.end();
    // No id, or one that is not in the proxy, clears the selection. Nothing is announced, and the
    // item may be one the filter hides.
    m_selectedKernelItem = found == m_modelItems.end() ? nullptr : found->second.item;
}

void DisplayListModelProxy::selectionChanged(model::SelectionBag&)
{
    // Ticks decide what is listed only when the list is limited to selected items; otherwise there
    // is nothing to report.
    if (m_selectionOption.load() != model::SelectionFilterOption::selected)
        return;
    std::shared_ptr<model::DisplayListModelProxyListener> listener;
    {
        std::lock_guard lock(m_listenerLock);
        // The listener is copied out so that it is called without the lock and stays alive during
        // the call.
        listener = m_listener.lock();
    }
    if (listener)
        listener->listProxyDidChange();
}

// ---- content

std::shared_ptr<const DisplayListSnapshot> DisplayListModelProxy::snapshot(bool prepare)
{
    auto made = std::make_shared<DisplayListSnapshot>(m_tracker);
    made->shape = m_shape;
    made->duplicatesScanningEnabled = duplicatesScanningEnabled();
    made->store = m_store;
    made->environment = m_environment;
    std::vector<Entry> visible;
    {
        std::lock_guard lock(m_lock);
        rebuildIfStale();
        // Number, divider, selected row and items are read under one lock, so they describe the
        // same moment.
        made->generation = m_nextSnapshot++;
        made->divider = m_divider;
        // Remembered for isShownInOrder, which compares it with the current divider.
        m_snapshotDivider = m_divider;
        made->listsEveryItem = listsEveryItem();
        if (m_selectedKernelItem)
            made->selectedRow = m_selectedKernelItem->id();
        visible.reserve(m_visible.size());
        // Copies the entries, whose shared pointers keep the items alive once the lock is
        // released, even if they are removed meanwhile.
        for (const auto& item : m_visible)
            visible.push_back(m_modelItems.at(item->id()));
    }
    // The items' contents are read outside the lock: an item may take locks
    // of its own (its bag) that are also taken around calls into this proxy.
    made->rows.reserve(visible.size());
    for (const auto& entry : visible) {
        DisplayRow row{entry.item->id(), entry.entry, {}, std::nullopt};
        if (auto* provider = dynamic_cast<model::DisplayContentProvider*>(entry.item.get()))
            row.content = provider->currentContent();
        describeRow(*entry.item, row);
        made->rows.push_back(std::move(row));
    }
    if (prepare && DisplayStructureBuilder::buildsOffTheMainThread(*made)) {
        made->prepared = DisplayStructureBuilder::build(*made);
        // Nothing reads the rows once built; the main thread, where the
        // snapshot ends, would otherwise free every row's content.
        made->rows = {};
    }
    return made;
}

std::shared_ptr<DisplayListItem> DisplayListModelProxy::makeDisplayListItem()
{
    // The snapshot is complete before m_nodesLock is taken, so this lock is not held while the
    // items are read.
    auto node = DisplayListItem::create(m_tracker, snapshot(true));
    std::lock_guard lock(m_nodesLock);
    // Clears out released nodes at each new one, which keeps the vector from growing without end.
    std::erase_if(m_nodes, [](const auto& weak) { return weak.expired(); });
    m_nodes.push_back(node);
    return node;
}

bool DisplayListModelProxy::hasLiveNode() const
{
    std::lock_guard lock(m_nodesLock);
    // Released nodes stay in the vector until the next node is made, so its size alone would not
    // answer this.
    return std::any_of(m_nodes.begin(), m_nodes.end(), [](const auto& weak) { return !weak.expired(); });
}

}  // namespace tdl::displaylists
