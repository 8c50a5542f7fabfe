#pragma once

// One group of the same-name category: files that share one file name. It
// owns its files, its selection bag (below the category's main bag; the
// group is one of its listeners) and the list proxy of its file pane, keeps
// its total size, its latest modification date (kept current on every
// change) and sort keys, learns each file's duplicates group from its data
// source, and tells one weakly held listener when files come and go.
//
// Names are grouped by nameKey(): the name exactly, case included, in its
// composed (NFC) form, so that the two Unicode spellings of one name are one
// group.
//
// Its batch removal is its own, separate from GroupItem's: the remove run
// nests GroupItem's batch inside this one, so the other categories' groups
// hear of their losses first. No lock: one thread at a time.

#include "categories/common/IdentityOrderedSet.h"
#include "categories/groups/AbstractGroupItem.h"
#include "categories/samenames/SameNamesDisplayContents.h"
#include "categories/samenames/SameNamesFileItem.h"
#include "categories/samenames/SameNamesGroupChangeListener.h"
#include "categories/samenames/SameNamesGroupItemDataSource.h"
#include "model/app/AppCommonSortOption.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/selection/SelectionBagListener.h"
#include "platform/api/TextService.h"

#include <chrono>
#include <compare>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::categories {

class SameNamesGroupItem final : public AbstractGroupItem,
                                 public model::SelectionBagListener,
                                 public model::DisplayContentProvider,
                                 public std::enable_shared_from_this<SameNamesGroupItem> {
public:
    using Tracker = model::AppContentModelChangeCenter::Tracker;
    using Date = std::chrono::system_clock::time_point;
    using FileItemPtr = std::shared_ptr<SameNamesFileItem>;

    // Joins the bag's listeners and registers as the provider of the tracker's
    // id. `text` (may be null: ASCII rules only) serves the name order.
    static std::shared_ptr<SameNamesGroupItem> create(Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
                                                      std::shared_ptr<model::DisplayListModelProxyInterface> listProxy,
                                                      std::shared_ptr<const platform::TextService> text);
    ~SameNamesGroupItem() override;
    SameNamesGroupItem(const SameNamesGroupItem&) = delete;
    SameNamesGroupItem& operator=(const SameNamesGroupItem&) = delete;

    // The key under which a file name is grouped: the name in NFC. Without a
    // text service (or for a name that is not UTF-8) the name's bytes.
    static std::string nameKey(std::string_view name, const platform::TextService* text);

    // ---- fields
    const Tracker& tracker() const { return m_tracker; }
    const IdentityOrderedSet<SameNamesFileItem>& items() const { return m_items; }
    std::int64_t totalSize() const { return m_totalSize; }
    Date lastModificationDate() const { return m_lastModificationDate; }
    std::shared_ptr<SameNamesGroupItemDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<SameNamesGroupItemDataSource> source) { m_dataSource = std::move(source); }
    std::shared_ptr<SameNamesGroupChangeListener> changeListener() const { return m_changeListener.lock(); }
    void setChangeListener(std::weak_ptr<SameNamesGroupChangeListener> listener)
    {
        m_changeListener = std::move(listener);
    }
    // The first file's kind; none for an empty group.
    model::FileType fileType() const;
    // The sort name: the first file's name, "/" for an empty group.
    const std::string& sortName() const { return m_sortHelper.name; }

    // ---- files. Each one also becomes a selectable item of the group's bag.
    // One itemAdded for the whole array, also for an empty one.
    void addItems(const std::vector<FileItemPtr>& items);
    void addItem(const FileItemPtr& item);
    // A file of the group leaves it (its selection is left to the caller).
    void removeItem(SameNamesFileItem& item);
    // A same-name group holds no FileItem: nothing to do.
    void removeItem(model::FileItem&) override {}

    // As GroupItem::performBatchRemoval, with this class's own batch.
    static void performBatchRemoval(const std::function<void()>& block);
    static bool isBatchRemovalRunning();

    // Every file asks the data source for its duplicates group (none when the
    // source is gone); then the file rows are read again.
    void updateDuplicateGroups();
    // Every file has a duplicates group that at least one other file of this
    // group shares: the group is made of copies the duplicates category shows.
    bool isCoveredByDuplicates() const;

    SameNamesGroupItemDisplayContent makeDisplayContent() const;
    void markItemsChanged();
    static std::weak_ordering compare(const SameNamesGroupItem& first, const SameNamesGroupItem& second,
                                      model::AppCommonSortOption option);

    // ---- AbstractGroupItem
    const std::shared_ptr<model::SelectionBag>& selectionBag() const override { return m_selectionBag; }
    const std::shared_ptr<model::DisplayListModelProxyInterface>& listProxy() const override { return m_listProxy; }
    void removeItemsFromSelectionBag() override;
    bool holdsItem(const model::SelectionBagItem& item) const override;
    model::AppContentModelChangeCenter::Id id() const override { return m_tracker.id(); }
    bool match(const std::string& filter, std::optional<model::SelectionFilterOption> option) const override;
    static model::ListItemComparator comparator(model::AppCommonSortOption option);
    static std::shared_ptr<SameNamesGroupItem> groupOfItem(const model::SelectionBag::ItemPtr& item);

    // ---- SelectionBagListener
    void selectionChanged(model::SelectionBag& bag) override;
    void lastNotSelectedItemChanged(model::SelectionBag&) override { markItemsChanged(); }
    void maxSelectionSizeChanged(model::SelectionBag&, std::int64_t) override {}

    // ---- DisplayContentProvider: a SameNamesGroupItemDisplayContent.
    std::any currentContent() override { return makeDisplayContent(); }

private:
    struct SortHelper {
        std::string name;
        std::int64_t size = 0;
        Date modifDate{};
    };

    SameNamesGroupItem(Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
                       std::shared_ptr<model::DisplayListModelProxyInterface> listProxy,
                       std::shared_ptr<const platform::TextService> text);

    void insertFile(const FileItemPtr& item);
    void updateSortHelper();
    void updateLastModificationDate(const SameNamesFileItem& item);
    void recalculateLastModificationDate();
    void notify(SameNamesGroupChangeType change);

    std::weak_ptr<SameNamesGroupItemDataSource> m_dataSource;
    Tracker m_tracker;
    std::shared_ptr<model::SelectionBag> m_selectionBag;
    IdentityOrderedSet<SameNamesFileItem> m_items;
    std::shared_ptr<model::DisplayListModelProxyInterface> m_listProxy;
    SortHelper m_sortHelper;
    std::weak_ptr<SameNamesGroupChangeListener> m_changeListener;
    std::int64_t m_totalSize = 0;
    Date m_lastModificationDate{};
    std::shared_ptr<const platform::TextService> m_text;
};

}  // namespace tdl::categories
