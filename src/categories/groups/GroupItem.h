#pragma once

// One group of file items: a set of duplicates, a photo session, or the one
// main group of a flat category. It owns its members, its selection bag (the
// group is one of the bag's listeners) and the list proxy of its file pane,
// keeps running totals (count, size), a counted set of the members' names
// for the search, the date that stands for the group and cached sort keys,
// and tells one weakly held listener when members come or go or when it
// starts or stops showing under the selected-files view.
//
//     auto group = factory.makeGroupItem(mainBag, element, false);   // via the constructor
//     group->addItems(files);              // listener hears itemAdded once
//     GroupItem::performBatchRemoval([&] { ...files leave the tree... });
//                                          // listener hears itemRemoved once per group
//
// Members: the first member (for name, path and kind) is the oldest one still
// in the group. No lock: the callers keep a group on one thread at a time
// (the category operation that fills it, then the model queue).

#include "categories/common/IdentityOrderedSet.h"
#include "categories/groups/AbstractGroupItem.h"
#include "categories/groups/GroupChangeListener.h"
#include "categories/groups/GroupItemDisplayContent.h"
#include "model/app/AppCommonSortOption.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/items/FileItem.h"
#include "model/items/GroupItemInterface.h"
#include "model/selection/SelectionBagListener.h"
#include "platform/api/TextService.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tdl::categories {

class GroupItem final : public AbstractGroupItem,
                        public model::SelectionBagListener,
                        public model::DisplayContentProvider,
                        public std::enable_shared_from_this<GroupItem> {
public:
    using Tracker = model::AppContentModelChangeCenter::Tracker;
    using Date = std::chrono::system_clock::time_point;
    using FileItemPtr = std::shared_ptr<model::FileItem>;

    // Joins the bag's listeners and registers as the provider of the tracker's
    // id. `text` (may be null: ASCII rules only) serves the name search and order.
    static std::shared_ptr<GroupItem> create(Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
                                             std::shared_ptr<model::DisplayListModelProxyInterface> listProxy,
                                             model::GroupDateType dateType, model::GroupNameType nameType,
                                             std::shared_ptr<const platform::TextService> text);
    ~GroupItem() override;
    GroupItem(const GroupItem&) = delete;
    GroupItem& operator=(const GroupItem&) = delete;

    // ---- fields
    const Tracker& tracker() const { return m_tracker; }
    // The group's number, from the process-wide counter (0, 1, 2, ...).
    std::int64_t number() const { return m_id; }
    const IdentityOrderedSet<model::FileItem>& items() const { return m_items; }
    std::size_t count() const { return m_items.size(); }
    std::int64_t totalSize() const { return m_totalSize; }
    model::GroupDateType dateType() const { return m_dateType; }
    model::GroupNameType groupNameType() const { return m_groupNameType; }
    std::shared_ptr<GroupChangeListener> changeListener() const { return m_changeListener.lock(); }
    void setChangeListener(std::weak_ptr<GroupChangeListener> listener) { m_changeListener = std::move(listener); }
    // The first member's kind; none for an empty group.
    model::FileType fileType() const;
    // The group's date: the latest modification date of the members, or the
    // earliest creation date for a photo session; 1970 for an empty group.
    Date date() const;
    // The sort name: the first member's file name, "/" for an empty group.
    std::string sortName() const;
    // How many members carry this name, letter case ignored (ASCII).
    std::size_t nameCount(std::string_view name) const;

    // ---- members. Each one also becomes the group's selectable item in its bag.
    void addItem(const FileItemPtr& item);
    // One itemAdded for the whole array, also for an empty one.
    void addItems(const std::vector<FileItemPtr>& items);
    // A member leaves (its selection is left to the caller); others are ignored.
    void removeItem(model::FileItem& item) override;

    // Runs `block` in which files leave any number of groups; each group that
    // lost files tells its listener itemRemoved once, after the block, instead
    // of once per file. Batches belong to the thread that runs them; a batch
    // started inside another one joins it.
    static void performBatchRemoval(const std::function<void()>& block);
    static bool isBatchRemovalRunning();

    GroupItemDisplayContent providedContent() const;
    // Every member announces its row changed.
    void markItemsChanged();
    std::weak_ordering compare(const GroupItem& other, model::AppCommonSortOption option) const;

    // ---- AbstractGroupItem
    const std::shared_ptr<model::SelectionBag>& selectionBag() const override { return m_selectionBag; }
    const std::shared_ptr<model::DisplayListModelProxyInterface>& listProxy() const override { return m_listProxy; }
    void removeItemsFromSelectionBag() override;
    bool holdsItem(const model::SelectionBagItem& item) const override;
    model::AppContentModelChangeCenter::Id id() const override { return m_tracker.id(); }
    // `filter` lower-cased; no option ignores the selection.
    bool match(const std::string& filter, std::optional<model::SelectionFilterOption> option) const override;
    // `less` (first one first) when either item is not a GroupItem.
    static model::ListItemComparator comparator(model::AppCommonSortOption option);
    static std::shared_ptr<GroupItem> groupOfItem(const model::SelectionBag::ItemPtr& item);

    // ---- SelectionBagListener
    void selectionChanged(model::SelectionBag& bag) override;
    // Every member announces its row changed; in a batch removal, once at its
    // end and only if the flag then differs from what the members last showed.
    void lastNotSelectedItemChanged(model::SelectionBag&) override;
    void maxSelectionSizeChanged(model::SelectionBag&, std::int64_t) override {}

    // ---- DisplayContentProvider: a GroupItemDisplayContent.
    std::any currentContent() override { return providedContent(); }

private:
    struct SortHelper {
        std::string name;
        std::int64_t size = 0;
        Date date{};
    };

    GroupItem(Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
              std::shared_ptr<model::DisplayListModelProxyInterface> listProxy, model::GroupDateType dateType,
              model::GroupNameType nameType, std::shared_ptr<const platform::TextService> text);

    void insertMember(const FileItemPtr& item);
    void addName(const model::FileItem& item);
    void removeName(const model::FileItem& item);
    void calculateDate() const;
    const SortHelper& sortHelper() const;
    void notify(GroupChangeType change);
    void tellMembersOfLastNotSelected();

    Tracker m_tracker;
    std::shared_ptr<model::SelectionBag> m_selectionBag;
    IdentityOrderedSet<model::FileItem> m_items;
    std::shared_ptr<model::DisplayListModelProxyInterface> m_listProxy;
    // Files removed in the running batch, taken out of the list at its end.
    std::vector<model::DisplayListModelProxyInterface::ItemPtr> m_leavingInBatch;
    // The bag's one-left-unticked flag as the members were last told it.
    bool m_membersShowLastNotSelected = false;
    mutable SortHelper m_sortHelper;
    mutable bool m_sortHelperIsInvalid = true;
    std::weak_ptr<GroupChangeListener> m_changeListener;
    std::int64_t m_id;
    model::GroupDateType m_dateType;
    model::GroupNameType m_groupNameType;
    std::int64_t m_totalSize = 0;
    mutable bool m_dateIsInvalid = false;
    mutable Date m_date{};
    // ASCII-lower-cased member names, each counted once per member.
    std::unordered_map<std::string, std::size_t> m_itemNames;
    std::shared_ptr<const platform::TextService> m_text;
};

}  // namespace tdl::categories
