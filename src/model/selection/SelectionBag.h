#pragma once

// The selection state of one list of model items: which items may be selected,
// which are selected, and their added sizes.
//
// Bags form a tree upward: a group's bag has the category's main bag as its
// parent (setSuperBag), so a selection made in a group is counted in the
// category too. A bag may carry a visible bag that mirrors the part of the list
// the current filter shows; the "visible" counts are read from it.
//
//     auto main = SelectionBag::create(center->makeTracker());
//     auto group = SelectionBag::create(center->makeTracker());
//     group->setSuperBag(main);
//     group->addItemForSelect(item);   // reaches `main` first
//     item->select();                  // item calls group->select(item)
//     SelectionBag::performBatchUpdate([&] { ... });  // each touched bag announced once
//
// A bag announces changes to the change center (it is the provider of its own
// tracker's id) and to its listeners. No lock: every call, including the change
// center's read of the content, runs on the model's serial queue.

#include "foundation/WeakObjects.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/selection/SelectionBagDisplayContent.h"
#include "model/selection/SelectionBagItem.h"
#include "model/selection/SelectionBagListener.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tdl::model {

class SelectionBagDisplayInfoImpl;

class SelectionBag final : public DisplayContentProvider, public std::enable_shared_from_this<SelectionBag> {
public:
    using Tracker = AppContentModelChangeCenter::Tracker;
    using ItemPtr = std::shared_ptr<SelectionBagItem>;
    using ItemTest = std::function<bool(const ItemPtr&)>;

    // A new empty bag, registered as the content provider of the tracker's id.
    static std::shared_ptr<SelectionBag> create(Tracker tracker);
    ~SelectionBag() override;
    SelectionBag(const SelectionBag&) = delete;
    SelectionBag& operator=(const SelectionBag&) = delete;

    const Tracker& tracker() const { return m_tracker; }
    foundation::WeakObjects<SelectionBagListener>& listeners() { return m_listeners; }

    const std::shared_ptr<SelectionBag>& superBag() const { return m_superBag; }
    void setSuperBag(std::shared_ptr<SelectionBag> bag) { m_superBag = std::move(bag); }
    const std::shared_ptr<SelectionBag>& visibleBag() const { return m_visibleBag; }
    void setVisibleBag(std::shared_ptr<SelectionBag> bag) { m_visibleBag = std::move(bag); }

    // Adds the selectable items that pass `test` to `target`, then selects there
    // the selected items that pass it.
    void copyItems(SelectionBag& target, const ItemTest& test) const;

    // A bag of copies of one file (a duplicates group) never selects its last
    // unselected selectable item, whichever way it is asked (a click, select
    // all, auto-selection), so a removal always leaves one copy on disk.
    bool keepsOneUnselected() const { return m_keepsOneUnselected; }
    void setKeepsOneUnselected(bool value) { m_keepsOneUnselected = value; }

    bool hasLastNotSelectedItem() const { return m_hasLastNotSelectedItem; }
    // Tells the listeners lastNotSelectedItemChanged only on a real change.
    void setHasLastNotSelectedItem(bool value);
    void updateHasLastNotSelectedItem();

    std::size_t selectedCount() const { return m_bag.size(); }
    // Selected items that are selectable in the visible bag (or in this bag
    // without one). Never more than visibleTotalCount().
    std::size_t visibleSelectedCount() const;
    // Selected items that are still selectable here. Never more than totalCount().
    std::size_t selectedSelectableCount() const { return m_selectedSelectableCount; }
    std::int64_t selectedSize() const { return m_selectedSize; }
    std::int64_t maxSelectionSize() const { return m_maxSelectionSize; }
    bool sizeWasChanged() const { return m_sizeWasChanged; }
    void setSizeWasChanged(bool value) { m_sizeWasChanged = value; }
    bool isAllItemsRemoved() const { return m_isAllItemsRemoved; }

    // Marks the tracker's id changed and tells the listeners selectionChanged;
    // inside a batch only files the bag for the batch's end.
    void notifyChanged();

    void deselectAll(const ItemTest& test = {});
    void selectAll(const ItemTest& test = {});
    bool contains(const ItemPtr& item) const { return m_bag.contains(item); }
    // Passed on to the parent bag and the visible bag whether or not this bag
    // changed; refused (nothing changes anywhere) for the last unselected item
    // of a bag that keeps one unselected.
    void select(const ItemPtr& item);
    void deselect(const ItemPtr& item);

    std::size_t totalCount() const { return m_itemsForSelect.size(); }
    std::size_t visibleTotalCount() const;
    // The parent bag learns the item first.
    void addItemForSelect(const ItemPtr& item);
    // The item stays selected; taking it out of the selection is a separate deselect.
    void removeItemForSelect(const ItemPtr& item);

    // A new summary observing this bag's id, starting with the current figures.
    std::shared_ptr<SelectionBagDisplayInfoImpl> makeDisplayInfo();

    // The selected items as T, or nothing when any selected item is not a T.
    // Order unspecified.
    template <typename T> std::optional<std::vector<std::shared_ptr<T>>> selectedItems() const;

    // The remove list the items factory makes from the selected items and this
    // bag (`factory.makeRemoveList(items, bag)`); null when a selected item
    // cannot become a remove-list item (is not a RemovableItem).
    template <typename RemovableItem, typename Factory> auto makeRemoveList(Factory& factory);

    void markSizeChanged();
    SelectionBagDisplayContent displayContent() const;
    // The change center's read. When the selectable set changed since the last
    // read, this read still carries the previous largest size, recomputes it and
    // announces the bag again, so the next delivery carries the new one.
    std::any currentContent() override;
    void recalculateMaxSelectionSize();

    // Runs `block` inside a batch: bags changed in it announce themselves
    // once, when it ends. A batch belongs to the thread that runs it (a
    // model's batch runs within one task of its queue, so other models do not
    // join it); a batch inside a running one joins it, and the outermost end
    // announces.
    static void performBatchUpdate(const std::function<void()>& block);
    static bool isBatchUpdating();

private:
    explicit SelectionBag(Tracker tracker);
    static void endBatch();

    struct ItemHash {
        std::size_t operator()(const ItemPtr& item) const noexcept
        {
            return std::hash<SelectionBagItem*>{}(item.get());
        }
    };
    using ItemSet = std::unordered_set<ItemPtr, ItemHash>;

    std::shared_ptr<SelectionBag> m_superBag;
    ItemSet m_bag;             // selected
    ItemSet m_itemsForSelect;  // selectable
    std::shared_ptr<SelectionBag> m_visibleBag;
    bool m_hasLastNotSelectedItem = false;
    bool m_keepsOneUnselected = false;
    std::int64_t m_selectedSize = 0;      // bytes of m_bag
    std::int64_t m_maxSelectionSize = 0;  // bytes of m_itemsForSelect, recomputed lazily
    bool m_sizeWasChanged = true;
    bool m_isAllItemsRemoved = false;
    // Items in both m_bag and m_itemsForSelect, kept up to date so the visible
    // counts cost nothing per read.
    std::size_t m_selectedSelectableCount = 0;
    Tracker m_tracker;
    foundation::WeakObjects<SelectionBagListener> m_listeners;
};

template <typename T> std::optional<std::vector<std::shared_ptr<T>>> SelectionBag::selectedItems() const
{
    std::vector<std::shared_ptr<T>> result;
    result.reserve(m_bag.size());
    for (const ItemPtr& item : m_bag) {
        auto cast = std::dynamic_pointer_cast<T>(item);
        if (!cast)
            return std::nullopt;
        result.push_back(std::move(cast));
    }
    return result;
}

template <typename RemovableItem, typename Factory> auto SelectionBag::makeRemoveList(Factory& factory)
{
    using List = decltype(factory.makeRemoveList(std::declval<std::vector<std::shared_ptr<RemovableItem>>>(),
                                                 std::declval<std::shared_ptr<SelectionBag>>()));
    auto items = selectedItems<RemovableItem>();
    if (!items)
        return List{};
    return factory.makeRemoveList(std::move(*items), shared_from_this());
}

}  // namespace tdl::model
