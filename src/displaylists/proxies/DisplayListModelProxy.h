#pragma once

#include "displaylists/items/DisplayListItem.h"
#include "displaylists/proxies/DisplayListSnapshot.h"
#include "model/items/DisplayListModelProxyInterface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tdl::displaylists {

class DisplayItemsStore;

// The adapter between one list of model items and the outlines that show it.
// It keeps every model item it was given, the visible list (the items that
// pass the filter text and the selection option, in the comparator's order,
// rebuilt lazily at the next read once stale, else kept up incrementally) and
// the selected item. Whenever the visible list may have changed it marks its
// own id changed (or, while refreshes are held, queues itself); the change
// center then asks it for its content: an immutable DisplayListSnapshot of
// the visible rows and, while a root node it made lives, their structure of
// display items, built there so the main thread only swaps it in.
//
// Called from the model queue and the model's operation queue: every
// operation takes the proxy's recursive lock (the model items' own filter
// test runs under it). The items' display contents are read outside it.
class DisplayListModelProxy : public model::DisplayListModelProxyInterface,
                              public model::DisplayContentProvider,
                              public std::enable_shared_from_this<DisplayListModelProxy> {
public:
    using Item = model::ConvertibleToBaseListDisplayItem;

    // Registers the proxy as the provider of the tracker's id.
    static std::shared_ptr<DisplayListModelProxy> create(Tracker tracker, bool ignoreSelectionOption,
                                                         std::shared_ptr<const DisplayListsEnvironment> environment);
    ~DisplayListModelProxy() override;
    DisplayListModelProxy(const DisplayListModelProxy&) = delete;
    DisplayListModelProxy& operator=(const DisplayListModelProxy&) = delete;

    const Tracker& tracker() const { return m_tracker; }

    // ---- DisplayListModelProxyInterface
    void addItem(ItemPtr item) override;
    void addItems(const std::vector<ItemPtr>& items) override;
    void removeItem(const Item& item) override;
    void removeItems(const std::vector<ItemPtr>& items) override;
    void removeAllItems() override;
    void forEachVisibleItem(const std::function<void(const ItemPtr&)>& visit) override;
    std::size_t visibleCount() override;
    void setNeedsRebuild() override;
    void notifyContentChanged() override;
    model::SelectionFilterOption selectionOption() const override { return m_selectionOption; }
    bool ignoreSelectionOption() const override { return m_ignoreSelectionOption; }
    void setListener(std::weak_ptr<model::DisplayListModelProxyListener> listener) override;
    void setComparator(model::ListItemComparator comparator) override;
    void setFilteringString(const std::string& filter) override;
    void setSelectionOption(model::SelectionFilterOption option) override;
    void setDivider(model::SectionsDividerKind divider) override;
    bool isItemVisible(const Item& item) const override;
    // A new root node over the current snapshot.
    std::shared_ptr<model::DisplayListStructure> displayStructure() override { return makeDisplayListItem(); }

    // ---- SelectionBagListener: under the `selected` option a selection change
    // may change what the list shows; the listener decides.
    void selectionChanged(model::SelectionBag& bag) override;
    void lastNotSelectedItemChanged(model::SelectionBag&) override {}
    void maxSelectionSizeChanged(model::SelectionBag&, std::int64_t) override {}

    // ---- DisplayContentProvider: a std::shared_ptr<const DisplayListSnapshot>.
    // Prepared while a root node of the proxy lives to show it.
    std::any currentContent() override { return snapshot(hasLiveNode()); }

    // A new root node, its structure built here with its snapshot.
    std::shared_ptr<DisplayListItem> makeDisplayListItem();
    // With `prepare`, the structure is built with the snapshot (any thread);
    // without it, by the node that reads it first, on the main thread.
    std::shared_ptr<const DisplayListSnapshot> snapshot(bool prepare = false);
    std::string filteringString() const;
    model::SectionsDividerKind divider() const;
    // The selected model item's id, none when nothing is selected.
    std::optional<Id> selectedItemId() const;
    // Records the model item of the selected row; an id the proxy does not
    // hold, or none, clears the selection. Announces nothing.
    void selectItemWithId(std::optional<Id> id);

    // While held (a removal run), announcements queue: each proxy is
    // announced once at the release. Any thread.
    static void holdRefreshes();
    static void releaseRefreshes();
    static bool areRefreshesHeld();

protected:
    DisplayListModelProxy(Tracker tracker, bool ignoreSelectionOption,
                          std::shared_ptr<const DisplayListsEnvironment> environment, ListShape shape);
    template <typename Proxy> static std::shared_ptr<Proxy> registered(std::shared_ptr<Proxy> proxy)
    {
        proxy->m_tracker.registerContentProvider(proxy);
        return proxy;
    }
    // Extra facts a subclass records per row (model queue, outside the lock).
    virtual void describeRow(const Item&, DisplayRow&) const {}
    virtual bool duplicatesScanningEnabled() const { return false; }

private:
    struct Entry {
        ItemPtr item;
        std::uint64_t entry = 0;
    };

    void addLocked(const ItemPtr& item);
    bool isItemVisibleLocked(const Item& item) const;
    void rebuildIfStale();
    void rebuildVisibleList();
    void insertVisibleItem(const ItemPtr& item);
    void insertVisibleItems(const std::vector<ItemPtr>& items);
    bool eraseVisible(const Item& item);
    void reselectAfterRemoval(bool removedSelected);
    void sortVisible();
    // Whether the current list is in the order of `comparator` already, with
    // the sections the last snapshot carried (sorting it would announce nothing new).
    bool isShownInOrder(const model::ListItemComparator& comparator) const;
    // No filter and not the selected files alone.
    bool listsEveryItem() const;
    // Selects the first row unless the selected one is still listed.
    void keepSelectionVisible();
    // The release step of one queued proxy.
    void announceReleased();
    bool hasLiveNode() const;

    const Tracker m_tracker;
    const bool m_ignoreSelectionOption;
    const std::shared_ptr<const DisplayListsEnvironment> m_environment;
    const ListShape m_shape;
    const std::shared_ptr<DisplayItemsStore> m_store;

    mutable std::recursive_mutex m_lock;
    // Guarded by m_lock.
    std::unordered_map<Id, Entry, Id::Hash> m_modelItems;
    std::uint64_t m_nextEntry = 1;
    std::uint64_t m_nextSnapshot = 1;
    std::vector<ItemPtr> m_visible;
    bool m_isVisibleObjectsListChanged = false;
    model::ListItemComparator m_comparator;
    std::string m_filteringString;
    model::SectionsDividerKind m_divider = model::SectionsDividerKind::none;
    // The sections the last snapshot carried; empty before the first.
    std::optional<model::SectionsDividerKind> m_snapshotDivider;
    ItemPtr m_selectedKernelItem;
    mutable std::mutex m_listenerLock;  // guards m_listener; never held while calling out
    std::weak_ptr<model::DisplayListModelProxyListener> m_listener;
    mutable std::mutex m_nodesLock;  // guards m_nodes; never held while calling out
    std::vector<std::weak_ptr<DisplayListItem>> m_nodes;
    // Written under m_lock; read without it by the selection-bag callback,
    // which must not wait for the lock (a bag may call while a filter test
    // under this lock waits for the bag).
    std::atomic<model::SelectionFilterOption> m_selectionOption{model::SelectionFilterOption::all};
};

}  // namespace tdl::displaylists
