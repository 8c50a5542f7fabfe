/*
 * Keeps a group's file set, list proxy, selection bag and cached totals in step as files come and
 * go. A change goes through the set first, then the list, the sort keys and the bag, and the
 * listener is told last, so that it reads finished values. Ticks travel the other way: the bag
 * calls selectionChanged(), which may rebuild the file list and announces the group's row as
 * changed. Sorting uses only the cached keys, so each change of files has to refresh them.
 */
#include "categories/samenames/SameNamesGroupItem.h"

#include "categories/common/BatchRemoval.h"
#include "foundation/AsciiText.h"
#include "platform/api/CaseInsensitiveText.h"

#include <unordered_map>
#include <utility>

namespace tdl::categories {

std::shared_ptr<SameNamesGroupItem> SameNamesGroupItem::create(
    Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
    std::shared_ptr<model::DisplayListModelProxyInterface> listProxy, std::shared_ptr<const platform::TextService> text)
{
    std::shared_ptr<SameNamesGroupItem> group(
        new SameNamesGroupItem(std::move(tracker), std::move(bag), std::move(listProxy), std::move(text)));
    // The bag's listeners and the tracker take a shared pointer to the group, so joining them has
    // to wait until the constructor is done.
    group->m_selectionBag->listeners().add(group);
    group->m_tracker.registerContentProvider(group);
    return group;
}

SameNamesGroupItem::SameNamesGroupItem(Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
                                       std::shared_ptr<model::DisplayListModelProxyInterface> listProxy,
                                       std::shared_ptr<const platform::TextService> text)
    : m_tracker(std::move(tracker)), m_selectionBag(std::move(bag)), m_listProxy(std::move(listProxy)),
      m_text(std::move(text))
{}

SameNamesGroupItem::~SameNamesGroupItem()
{
    m_tracker.unregisterContentProvider();
}

std::string SameNamesGroupItem::nameKey(std::string_view name, const platform::TextService* text)
{
    if (!text)
        return std::string(name);
    return text->normalized(name, platform::NormalizationForm::nfc);
}

model::FileType SameNamesGroupItem::fileType() const
{
    const auto& first = m_items.first();
    return first ? first->fileType() : model::FileType::none;
}

// The part shared by addItem() and addItems(). It does not check for duplicates: the caller does,
// since a file counted twice would inflate the total size. The list, the sort keys and the bag's
// own item list are also left to the caller.
void SameNamesGroupItem::insertFile(const FileItemPtr& item)
{
    m_items.insert(item);
    updateLastModificationDate(*item);
    m_totalSize = checkedSizeSum(m_totalSize, item->size());
    item->setSelectionBag(m_selectionBag);
}

void SameNamesGroupItem::addItems(const std::vector<FileItemPtr>& items)
{
    std::vector<model::DisplayListModelProxyInterface::ItemPtr> added;
    added.reserve(items.size());
    for (const FileItemPtr& item : items) {
        // This also catches a file that occurs twice in the array, as the first one is already in
        // the set by then.
        if (m_items.contains(*item))
            continue;
        insertFile(item);
        added.push_back(item);
    }
    m_listProxy->addItems(added);
    updateSortHelper();
    // The cast back is valid because the loop above put only SameNamesFileItem objects into the
    // array.
    for (const auto& item : added)
        m_selectionBag->addItemForSelect(std::static_pointer_cast<SameNamesFileItem>(item));
    // Sent even if all the files were already in the group, whereas addItem() stays silent for a
    // file it already has.
    notify(SameNamesGroupChangeType::itemAdded);
}

void SameNamesGroupItem::addItem(const FileItemPtr& item)
{
    if (m_items.contains(*item))
        return;
    insertFile(item);
    m_listProxy->addItem(item);
    updateSortHelper();
    m_selectionBag->addItemForSelect(item);
    notify(SameNamesGroupChangeType::itemAdded);
}

void SameNamesGroupItem::removeItem(SameNamesFileItem& item)
{
    if (!m_items.contains(item))
        return;
    // The set may hold the last reference, and the item is still used after it is erased.
    const FileItemPtr keep = item.shared_from_this();
    m_items.erase(item);
    m_listProxy->removeItem(item);
    // A maximum cannot be reduced by taking one file out, so it is taken again over the files that
    // remain. The size can simply be subtracted: 300 bytes less a file of 100 leaves 200.
    recalculateLastModificationDate();
    m_totalSize = checkedSizeSum(m_totalSize, -item.size());
    updateSortHelper();
    m_selectionBag->removeItemForSelect(keep);
    // As GroupItem: the bag's one-left-unticked flag is taken anew once the
    // members are counted without the file, at the end of a batch.
    if (BatchRemoval<SameNamesGroupItem>::defer(shared_from_this()))
        return;
    m_selectionBag->updateHasLastNotSelectedItem();
    notify(SameNamesGroupChangeType::itemRemoved);
}

void SameNamesGroupItem::performBatchRemoval(const std::function<void()>& block)
{
    // These are the two steps removeItem() skips when its group is deferred; a step added to the
    // end of one belongs in the other too.
    BatchRemoval<SameNamesGroupItem>::perform(block, [](SameNamesGroupItem& group) {
        group.m_selectionBag->updateHasLastNotSelectedItem();
        group.notify(SameNamesGroupChangeType::itemRemoved);
    });
}

bool SameNamesGroupItem::isBatchRemovalRunning()
{
    return BatchRemoval<SameNamesGroupItem>::isRunning();
}

// Only the bag lets go of the files: the set, the list and the totals stay as they are.
void SameNamesGroupItem::removeItemsFromSelectionBag()
{
    for (const FileItemPtr& item : m_items)
        m_selectionBag->removeItemForSelect(item);
}

bool SameNamesGroupItem::holdsItem(const model::SelectionBagItem& item) const
{
    // An item of another kind gives a null pointer here and counts as not held.
    const auto* file = dynamic_cast<const SameNamesFileItem*>(&item);
    return file && m_items.contains(*file);
}

// Must run after the set, the total size and the date have been updated, since it copies all
// three. When the first file leaves, the name becomes that of the file now first.
void SameNamesGroupItem::updateSortHelper()
{
    const auto& first = m_items.first();
    m_sortHelper.name = first ? std::string(first->content()->name()) : std::string("/");
    m_sortHelper.size = m_totalSize;
    m_sortHelper.modifDate = m_lastModificationDate;
}

void SameNamesGroupItem::updateLastModificationDate(const SameNamesFileItem& item)
{
    m_lastModificationDate = std::max(m_lastModificationDate, item.modificationDate());
}

void SameNamesGroupItem::recalculateLastModificationDate()
{
    // Starting from the clock's epoch means that the result is never earlier than that, also for
    // an empty group.
    m_lastModificationDate = Date{};
    for (const FileItemPtr& item : m_items)
        updateLastModificationDate(*item);
}

void SameNamesGroupItem::updateDuplicateGroups()
{
    const auto source = dataSource();
    for (const FileItemPtr& item : m_items)
        item->setDuplicateGroup(source ? source->duplicateGroup(*this, *item->content()) : nullptr);
    // One announcement after the loop covers all the rows.
    m_listProxy->notifyContentChanged();
}

// Counts how many files of this group fall into each duplicates group. Four files split 2 and 2
// are covered; three files split 2 and 1 are not, because the single one has its copy elsewhere.
// An empty group passes both loops and gives true.
bool SameNamesGroupItem::isCoveredByDuplicates() const
{
    std::unordered_map<const model::GroupItemInterface*, std::size_t> filesPerGroup;
    for (const FileItemPtr& item : m_items) {
        if (!item->duplicateGroup())
            return false;
        ++filesPerGroup[item->duplicateGroup().get()];
    }
    for (const auto& [group, count] : filesPerGroup)
        if (count < 2)
            return false;
    return true;
}

SameNamesGroupItemDisplayContent SameNamesGroupItem::makeDisplayContent() const
{
    SameNamesGroupItemDisplayContent content;
    content.totalDuplicatesCount = m_items.size();
    content.selectedDuplicatesCount = m_selectionBag->selectedCount();
    const auto& first = m_items.first();
    content.theMostRelevantItemUrl = first ? first->url() : std::string("/");
    content.totalSize = m_totalSize;
    content.lastModificationDate = m_lastModificationDate;
    content.fileType = fileType();
    return content;
}

void SameNamesGroupItem::markItemsChanged()
{
    for (const FileItemPtr& item : m_items)
        item->tracker().contentChanged();
}

std::weak_ordering SameNamesGroupItem::compare(const SameNamesGroupItem& first, const SameNamesGroupItem& second,
                                               model::AppCommonSortOption option)
{
    using model::AppCommonSortOption;
    const SortHelper& a = first.m_sortHelper;
    const SortHelper& b = second.m_sortHelper;
    // Serves both as the name order and as the tie-break for equal sizes.
    const auto byName = [&] { return platform::compareIgnoringCase(a.name, b.name, first.m_text.get()); };
    switch (option) {
    case AppCommonSortOption::sizeDescending: {
        // The operands are swapped to put the larger first: with a at 500 and b at 200, 200 <=>
        // 500 is less, so a comes before b.
        const auto order = b.size <=> a.size;
        return order != 0 ? std::weak_ordering(order) : byName();
    }
    case AppCommonSortOption::sizeAscending: {
        const auto order = a.size <=> b.size;
        return order != 0 ? std::weak_ordering(order) : byName();
    }
    // Comparing 0 with an ordering reverses it: less becomes greater, and equivalent stays
    // equivalent.
    case AppCommonSortOption::nameDescending: return 0 <=> byName();
    // Equal dates stay equivalent here, with no tie-break by name.
    case AppCommonSortOption::dateDescending: return std::weak_ordering(b.modifDate <=> a.modifDate);
    case AppCommonSortOption::dateAscending: return std::weak_ordering(a.modifDate <=> b.modifDate);
    case AppCommonSortOption::nameAscending:
    case AppCommonSortOption::kind: break;
    }
    return byName();
}

model::ListItemComparator SameNamesGroupItem::comparator(model::AppCommonSortOption option)
{
    return
        [option](const model::ConvertibleToBaseListDisplayItem& a, const model::ConvertibleToBaseListDisplayItem& b) {
            const auto* first = dynamic_cast<const SameNamesGroupItem*>(&a);
            const auto* second = dynamic_cast<const SameNamesGroupItem*>(&b);
            if (!first || !second)
                return std::weak_ordering::less;
            return compare(*first, *second, option);
        };
}

// Gives null for an item of another kind and also when the file's group no longer exists.
std::shared_ptr<SameNamesGroupItem> SameNamesGroupItem::groupOfItem(const model::SelectionBag::ItemPtr& item)
{
    const auto* file = dynamic_cast<const SameNamesFileItem*>(item.get());
    return file ? file->group() : nullptr;
}

bool SameNamesGroupItem::match(const std::string& filter, std::optional<model::SelectionFilterOption> option) const
{
    // The group passes this option as soon as one of its files is ticked.
    if (option == model::SelectionFilterOption::selected && m_selectionBag->selectedCount() < 1)
        return false;
    if (filter.empty())
        return true;
    // All the files share one name, so testing the first is enough.
    const auto& first = m_items.first();
    if (!first)
        return false;
    return platform::containsIgnoringCase(first->content()->name(), filter, m_text.get());
}

// Under the "selected" option a tick can change which files are listed, so the list is rebuilt and
// the listener hears of it only when the list turns empty or stops being empty. Going from 1
// visible file to 0 is reported, from 2 to 1 is not. While the list ignores the option there is no
// rebuild, and the report comes when no tick is left, the point at which match() starts to reject
// the group.
void SameNamesGroupItem::selectionChanged(model::SelectionBag& bag)
{
    if (&bag != m_selectionBag.get())
        return;
    if (m_listProxy->selectionOption() == model::SelectionFilterOption::selected) {
        if (!m_listProxy->ignoreSelectionOption()) {
            // Has to be read before the rebuild, which may change the count.
            const bool wasEmpty = m_listProxy->visibleCount() == 0;
            m_listProxy->setNeedsRebuild();
            if (wasEmpty != (m_listProxy->visibleCount() == 0))
                notify(SameNamesGroupChangeType::changedFilterVisibility);
        } else if (m_selectionBag->selectedCount() == 0) {
            notify(SameNamesGroupChangeType::changedFilterVisibility);
        }
    }
    // The row shows the number of ticked files, so it is announced whatever the filter.
    m_tracker.contentChanged();
}

void SameNamesGroupItem::notify(SameNamesGroupChangeType change)
{
    // The lock keeps the listener alive during the call; if it has gone, the change is dropped.
    if (const auto listener = m_changeListener.lock())
        listener->groupDidChange(*this, change);
}

}  // namespace tdl::categories
